// POSIX: the blocks are views of one memory file, mapped over a reservation.
#include "test_support/long_text.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace test_support {

LongText::LongText(std::uint64_t length) {
  const std::uint64_t whole_blocks = length / block_size;
  span_ = (whole_blocks + 1) * block_size;
  const int file = memfd_create("long-text", MFD_CLOEXEC);
  if (file < 0 || ftruncate(file, 2 * block_size) != 0) {
    if (file >= 0) close(file);
    throw std::runtime_error("cannot make the memory file of a long text");
  }
  // The file's first block is all 'x'; its second holds the rest of the text
  // and then zero bytes.
  void* filling = mmap(nullptr, 2 * block_size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  if (filling == MAP_FAILED) {
    close(file);
    throw std::runtime_error("cannot fill the memory file of a long text");
  }
  std::memset(filling, 'x', block_size + length % block_size);
  munmap(filling, 2 * block_size);

  void* reserved =
      mmap(nullptr, span_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) {
    close(file);
    throw std::runtime_error("cannot reserve the span of a long text");
  }
  auto* base = static_cast<char*>(reserved);
  for (std::uint64_t block = 0; block <= whole_blocks; ++block) {
    const off_t offset = block == whole_blocks ? off_t{block_size} : 0;
    if (mmap(base + block * block_size, block_size, PROT_READ, MAP_SHARED | MAP_FIXED, file,
             offset) == MAP_FAILED) {
      munmap(base, span_);
      close(file);
      throw std::runtime_error("cannot map a block of a long text");
    }
  }
  close(file);
  text_ = base;
}

LongText::~LongText() { munmap(const_cast<char*>(text_), span_); }

}  // namespace test_support
