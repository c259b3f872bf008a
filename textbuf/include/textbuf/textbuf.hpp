#pragma once

// An append-only byte buffer over storage the caller supplies. Its contents
// stay terminated as a C string; what does not fit is dropped. The buffer
// never allocates or releases memory: the storage stays the caller's.

#include <cstdint>

namespace textbuf {

// A plain record: the fields are set by __init__ and nothing else writes the
// storage but the operations below. Copying the record shares the storage.
//
// The lifecycle operations keep their double-underscore names, which are part
// of the interface; the lint about reserved names is silenced for them alone.
struct Buf {
  char* data = nullptr;        // the caller's storage, or null; holds at least cap + 1 bytes
  std::uint64_t len = 0;       // bytes held from data[0]; len <= cap
  std::int64_t cap = 0;        // the most content bytes the buffer may hold
  bool clear_on_free = false;  // free stores the terminator into data[0]

  // Does nothing; returns 0.
  std::int32_t __before_init__() noexcept;

  // Stores the four values unchanged, capacity before length; writes nothing
  // into the storage and tests nothing. Returns 0.
  std::int32_t __init__(char* storage, std::int64_t capacity, std::uint64_t length,
                        bool clear_storage_on_free) noexcept;

  // Appends up to `n` bytes from `source` in ascending order, as many as the
  // room left allows, and stores the terminator after them. Returns the bytes
  // stored: 0 when there is no storage or source, `n` is 0 or the buffer is
  // full (len not below cap), and then nothing is written, not even the
  // terminator.
  std::uint64_t write(const char* source, std::uint64_t n) noexcept;

  // `data`, for use as a C string; null once the storage is detached.
  [[nodiscard]] char* cstr() const noexcept;

  // Empties the buffer: len becomes 0 and, when there is storage and cap is
  // above 0, data[0] the terminator. Returns 0. The two are the same.
  std::int32_t clear() noexcept;
  std::int32_t reset() noexcept;

  // Detaches the storage without releasing it: data becomes null, len and cap
  // 0. With clear_on_free set and storage present, clear_on_free is cleared
  // first and, unless cap is negative, data[0] becomes the terminator.
  // Returns 0.
  std::int32_t free() noexcept;

  // The buffer itself, for use in a scope.
  Buf& __enter__() noexcept;

  // Ends a scope: resets the buffer, leaving the storage attached. Returns 0.
  std::int32_t __exit__() noexcept;
};

}  // namespace textbuf
