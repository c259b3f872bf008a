#include "textbuf_model.hpp"

#include <algorithm>
#include <cstddef>

#include "expect.hpp"

namespace model {

namespace {

constexpr std::string_view terminator("\0", 1);

// Wide enough for cap - len and cap + 1 with every operand's full range.
__extension__ using Wide = __int128;

}  // namespace

void Buf::init(std::vector<char>* mirror, std::int64_t capacity, std::uint64_t length,
               bool clear_storage_on_free) {
  storage = mirror;
  cap = capacity;
  len = length;
  clear_on_free = clear_storage_on_free;
}

std::uint64_t Buf::room() const {
  const Wide left = static_cast<Wide>(cap) - static_cast<Wide>(len);
  return left > 0 ? static_cast<std::uint64_t>(left) : 0;
}

// NOLINTNEXTLINE(readability-make-member-function-const): see the declaration
void Buf::put(std::uint64_t offset, std::string_view bytes) {
  const Wide documented_size = static_cast<Wide>(cap) + 1;
  fuzz::expect(static_cast<Wide>(offset) + static_cast<Wide>(bytes.size()) <= documented_size,
               "the model's store stays inside cap + 1 bytes");
  std::copy(bytes.begin(), bytes.end(), storage->begin() + static_cast<std::ptrdiff_t>(offset));
}

// Nothing happens without storage, a source and a count; otherwise what
// fits of the n bytes goes after the content, and the terminator after it.
std::uint64_t Buf::write(const char* source, std::uint64_t n) {
  if (storage == nullptr || source == nullptr || n == 0) return 0;
  const std::uint64_t taken = std::min(n, room());
  if (taken == 0) return 0;
  put(len, std::string_view(source, taken));
  len += taken;
  put(len, terminator);
  return taken;
}

// The buffer holds nothing afterwards; its first byte is the terminator
// only where the storage has a content byte to give up.
void Buf::empty() {
  len = 0;
  if (storage != nullptr && cap >= 1) put(0, terminator);
}

// Asked to, free empties the first byte of storage that has one (cap + 1
// bytes, none for a negative cap) and the request is used up; storage or
// not, the buffer is left with none.
void Buf::free() {
  if (storage != nullptr && clear_on_free) {
    if (cap >= 0) put(0, terminator);
    clear_on_free = false;
  }
  storage = nullptr;
  len = 0;
  cap = 0;
}

}  // namespace model
