// Calls memstr's routines through its headers and checks their results, on
// text in a heap block, where valgrind sees the string routines' reads past
// a terminator (install_test/run runs it so, with and without memstr's
// suppressions).

#include <cstdio>
#include <cstdlib>

#include "memstr/cstring.hpp"
#include "memstr/memory.hpp"

int main() {
  static const char line[] = "install,consume";
  auto* text = static_cast<char*>(std::malloc(sizeof line));
  if (text == nullptr) return 1;
  memcpy(text, line, sizeof line);
  char* tokens[4] = {};
  const bool parsed = memstr::split(text, ",", tokens) == 2 &&
                      memstr::strcmp(tokens[1], "consume") == 0 && memstr::atoi("42") == 42 &&
                      strlen(tokens[0]) == 7;
  std::free(text);
  std::puts(parsed ? "memstr: ok" : "memstr: wrong results");
  return parsed ? 0 : 1;
}
