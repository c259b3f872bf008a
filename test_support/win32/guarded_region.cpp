// Windows: the guard pages are part of one reservation, committed whole and
// turned inaccessible with VirtualProtect.
#include "test_support/guarded_region.hpp"

#include <windows.h>

#include <stdexcept>

namespace test_support {
namespace {

std::size_t page_size() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
}

}  // namespace

GuardedRegion::GuardedRegion(std::size_t size) {
  const std::size_t page = page_size();
  // Rounds up to whole pages: with 4096-byte pages, 1 becomes 4096 and 4097 becomes 8192.
  const std::size_t usable = (size + page - 1) / page * page;
  void* mapping =
      VirtualAlloc(nullptr, usable + 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (mapping == nullptr) throw std::runtime_error("cannot map a guarded region");
  auto* base = static_cast<unsigned char*>(mapping);
  DWORD previous = 0;
  // VirtualProtect fails when given no place for the old protection, so previous is passed though
  // its value is not used. If either guard cannot be set, the whole region is released before
  // throwing.
  if (VirtualProtect(base, page, PAGE_NOACCESS, &previous) == 0 ||
      VirtualProtect(base + page + usable, page, PAGE_NOACCESS, &previous) == 0) {
    VirtualFree(mapping, 0, MEM_RELEASE);
    throw std::runtime_error("cannot protect the guard pages of a guarded region");
  }
  begin_ = base + page;
  end_ = begin_ + usable;
}

// MEM_RELEASE takes a size of 0 and the exact address VirtualAlloc returned, which is one page
// below begin_.
GuardedRegion::~GuardedRegion() { VirtualFree(begin_ - page_size(), 0, MEM_RELEASE); }

}  // namespace test_support
