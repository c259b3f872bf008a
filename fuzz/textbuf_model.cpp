#include "textbuf_model.hpp"

namespace model {

void Buf::init(std::vector<char>* mirror, std::int64_t capacity, std::uint64_t length,
               bool clear_storage_on_free) {
  storage = mirror;
  cap = capacity;
  len = length;
  clear_on_free = clear_storage_on_free;
}

std::uint64_t Buf::room() const {
  if (cap <= 0) return 0;
  const auto most = static_cast<std::uint64_t>(cap);
  return len < most ? most - len : 0;
}

std::uint64_t Buf::write(const char* source, std::uint64_t n) {
  if (storage == nullptr || source == nullptr || n == 0 || room() == 0) return 0;
  const std::uint64_t stored = n < room() ? n : room();
  for (std::uint64_t i = 0; i < stored; ++i) (*storage)[len + i] = source[i];
  len += stored;
  (*storage)[len] = '\0';
  return stored;
}

void Buf::empty() {
  len = 0;
  if (storage != nullptr && cap > 0) (*storage)[0] = '\0';
}

void Buf::free() {
  if (clear_on_free && storage != nullptr) {
    (*storage)[0] = '\0';
    clear_on_free = false;
  }
  storage = nullptr;
  len = 0;
  cap = 0;
}

}  // namespace model
