#pragma once

// A string that fills its heap block exactly, for the programs that run the
// string routines under valgrind: their whole-vector reads past its
// terminator then leave the block.

#include <cstddef>
#include <cstdlib>

// A heap block of `length` + 1 bytes holding a string of `length` letters;
// the program exits with 1 where there is no memory for it.
inline char* heap_string(std::size_t length) {
  auto* string = static_cast<char*>(std::malloc(length + 1));
  if (string == nullptr) std::exit(1);
  for (std::size_t i = 0; i < length; ++i) string[i] = static_cast<char>('a' + i % 26);
  string[length] = '\0';
  return string;
}
