// Appends to a textbuf::Buf past its capacity and checks what it kept.

#include <cstdio>
#include <cstring>

#include "textbuf/textbuf.hpp"

int main() {
  char storage[6] = {};
  textbuf::Buf buf;
  buf.__init__(storage, 5, 0, false);
  const bool kept = buf.write("abc", 3) == 3 && buf.write("defg", 4) == 2 &&
                    std::strcmp(buf.cstr(), "abcde") == 0;
  std::puts(kept ? "textbuf: ok" : "textbuf: wrong results");
  return kept ? 0 : 1;
}
