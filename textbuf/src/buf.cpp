#include "textbuf/textbuf.hpp"

namespace textbuf {

// A lifecycle operation of the object, called on it, although it does nothing in this class.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
std::int32_t Buf::__before_init__() noexcept { return 0; }

std::int32_t Buf::__init__(char* storage, std::int64_t capacity, std::uint64_t length,
                           bool clear_storage_on_free) noexcept {
  data = storage;
  cap = capacity;
  len = length;
  clear_on_free = clear_storage_on_free;
  return 0;
}

std::uint64_t Buf::write(const char* source, std::uint64_t n) noexcept {
  if (data == nullptr || source == nullptr || n == 0) return 0;
  // A len above cap breaks the invariant; taking it as full keeps the write
  // inside the storage instead of wrapping the room around.
  if (cap <= 0 || len >= static_cast<std::uint64_t>(cap)) return 0;
  const std::uint64_t room = static_cast<std::uint64_t>(cap) - len;
  if (n > room) n = room;
  char* out = data + len;
  for (std::uint64_t i = 0; i < n; ++i) out[i] = source[i];
  len += n;
  data[len] = '\0';
  return n;
}

char* Buf::cstr() const noexcept { return data; }

std::int32_t Buf::clear() noexcept {
  len = 0;
  if (data != nullptr && cap > 0) data[0] = '\0';
  return 0;
}

std::int32_t Buf::reset() noexcept { return clear(); }

std::int32_t Buf::free() noexcept {
  if (clear_on_free && data != nullptr) {
    // A negative cap leaves no byte of storage for the terminator.
    if (cap >= 0) data[0] = '\0';
    clear_on_free = false;
  }
  data = nullptr;
  len = 0;
  cap = 0;
  return 0;
}

Buf& Buf::__enter__() noexcept { return *this; }

std::int32_t Buf::__exit__() noexcept { return reset(); }

}  // namespace textbuf
