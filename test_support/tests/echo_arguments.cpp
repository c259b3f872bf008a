// The program the run_program tests start: writes each argument to standard
// output followed by a 0 byte, writes to standard error whether PATH is set,
// and exits with the number of arguments.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::fputs(argv[i], stdout);
    std::fputc('\0', stdout);
  }
  std::fputs(std::getenv("PATH") != nullptr ? "PATH set" : "no PATH", stderr);
  return argc - 1;
}
