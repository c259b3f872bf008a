// Calls memstr's routines through its headers and checks their results.

#include <cstdio>

#include "memstr/cstring.hpp"
#include "memstr/memory.hpp"

int main() {
  char text[] = "install,consume";
  char* tokens[4] = {};
  const bool parsed = memstr::split(text, ",", tokens) == 2 &&
                      memstr::strcmp(tokens[1], "consume") == 0 && memstr::atoi("42") == 42 &&
                      strlen(tokens[0]) == 7;
  std::puts(parsed ? "memstr: ok" : "memstr: wrong results");
  return parsed ? 0 : 1;
}
