#pragma once

// The bounded byte buffer as its contract describes it: the reference the
// fuzz target compares textbuf::Buf with. The model keeps its own image of
// the caller's storage, which the target hands it as a mirror, and changes
// it only as the contract says each operation changes the storage; the real
// storage is left to the real buffer.

#include <cstdint>
#include <string_view>
#include <vector>

namespace model {

struct Buf {
  std::vector<char>* storage = nullptr;  // the image, or null while no storage is attached
  std::uint64_t len = 0;
  std::int64_t cap = 0;
  bool clear_on_free = false;

  void init(std::vector<char>* mirror, std::int64_t capacity, std::uint64_t length,
            bool clear_storage_on_free);
  std::uint64_t write(const char* source, std::uint64_t n);
  // clear, reset and the end of a scope.
  void empty();
  void free();
  // How many more content bytes the buffer takes: cap - len worked out
  // without wrapping, and none when that is not above 0.
  [[nodiscard]] std::uint64_t room() const;

 private:
  // Stores `bytes` into the image from `offset`; the run aborts if that
  // reaches past the cap + 1 bytes the storage is documented to hold. Not
  // const: the image it changes is the model's own state.
  // NOLINTNEXTLINE(readability-make-member-function-const)
  void put(std::uint64_t offset, std::string_view bytes);
};

}  // namespace model
