#pragma once

#include <cstddef>

namespace test_support {

// Read-write memory with an inaccessible page directly below and directly
// above it, so that any access even one byte outside faults. The usable span
// is a whole number of pages and starts on a page boundary.
class GuardedRegion {
 public:
  // At least `size` usable bytes. Throws std::runtime_error when the memory
  // cannot be mapped.
  explicit GuardedRegion(std::size_t size);
  ~GuardedRegion();
  GuardedRegion(const GuardedRegion&) = delete;
  GuardedRegion& operator=(const GuardedRegion&) = delete;

  [[nodiscard]] unsigned char* begin() const noexcept { return begin_; }
  [[nodiscard]] unsigned char* end() const noexcept { return end_; }

 private:
  unsigned char* begin_;
  unsigned char* end_;
};

}  // namespace test_support
