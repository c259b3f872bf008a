// Links memstr and names none of its routines: the program still carries
// memstr's memset, memcpy and strlen, which install_test/run finds among the
// symbols it defines.

int main() { return 0; }
