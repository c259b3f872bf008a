#pragma once

// Scans of a terminated string for one byte, shared by the searching and
// splitting routines. Each starts at `at`, compares bytes as unsigned values
// and stops at the terminator at the latest, so neither ever reads past it;
// `Char` is char or const char, and the result points into the same string.

namespace memstr::detail {

// The first position from `at` holding `byte`, or the terminator. A `byte` of
// 0 finds the terminator.
template <typename Char>
Char* find_byte_or_end(Char* at, unsigned char byte) noexcept {
  while (*at != '\0' && static_cast<unsigned char>(*at) != byte) ++at;
  return at;
}

// The first position from `at` not holding `byte`: the end of the run of
// `byte` that starts there.
template <typename Char>
Char* skip_byte_run(Char* at, unsigned char byte) noexcept {
  while (*at != '\0' && static_cast<unsigned char>(*at) == byte) ++at;
  return at;
}

}  // namespace memstr::detail
