#pragma once

// The bounded byte buffer as its contract describes it: the reference the
// fuzz target compares textbuf::Buf with. It writes into a mirror of the
// caller's storage, so the real storage is left to the real buffer.

#include <cstdint>
#include <vector>

namespace model {

struct Buf {
  std::vector<char>* storage = nullptr;  // the mirror, or null for no storage
  std::uint64_t len = 0;
  std::int64_t cap = 0;
  bool clear_on_free = false;

  void init(std::vector<char>* mirror, std::int64_t capacity, std::uint64_t length,
            bool clear_storage_on_free);
  std::uint64_t write(const char* source, std::uint64_t n);
  // clear, reset and the end of a scope.
  void empty();
  void free();
  // What write stores at most: cap - len, and 0 when len is not below cap (a
  // len above cap breaks the invariant and counts as full).
  [[nodiscard]] std::uint64_t room() const;
};

}  // namespace model
