// POSIX: the guard pages are part of one anonymous mapping, turned
// inaccessible with mprotect.
#include "test_support/guarded_region.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

namespace test_support {
namespace {

// mmap returns page-aligned memory and mprotect works on whole pages, so the sizes and offsets
// below are multiples of this.
std::size_t page_size() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

}  // namespace

GuardedRegion::GuardedRegion(std::size_t size) {
  const std::size_t page = page_size();
  // Rounds up to whole pages: with 4096-byte pages, 4096 stays 4096 and 4097 becomes 8192.
  const std::size_t usable = (size + page - 1) / page * page;
  void* mapping = mmap(nullptr, usable + 2 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) throw std::runtime_error("cannot map a guarded region");
  begin_ = static_cast<unsigned char*>(mapping) + page;
  end_ = begin_ + usable;
  // The mapping starts out wholly inaccessible, so opening the middle leaves a guard page at each
  // end. The destructor does not run when a constructor throws, hence the munmap here.
  if (mprotect(begin_, usable, PROT_READ | PROT_WRITE) != 0) {
    munmap(mapping, usable + 2 * page);
    throw std::runtime_error("cannot open a guarded region for reading and writing");
  }
}

GuardedRegion::~GuardedRegion() {
  const std::size_t page = page_size();
  munmap(begin_ - page, static_cast<std::size_t>(end_ - begin_) + 2 * page);
}

}  // namespace test_support
