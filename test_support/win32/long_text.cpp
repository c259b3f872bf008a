// Windows: the blocks are views of one section backed by the paging file,
// mapped where a reservation of the whole span was.
#include "test_support/long_text.hpp"

#include <windows.h>

#include <cstring>
#include <stdexcept>

namespace test_support {
namespace {

// Maps the views one after another at `base`; false when one of them cannot
// be mapped there, with every view mapped so far unmapped again.
bool map_blocks(HANDLE section, char* base, std::uint64_t whole_blocks) {
  for (std::uint64_t block = 0; block <= whole_blocks; ++block) {
    const DWORD offset = block == whole_blocks ? DWORD{LongText::block_size} : 0;
    if (MapViewOfFileEx(section, FILE_MAP_READ, 0, offset, LongText::block_size,
                        base + block * LongText::block_size) == nullptr) {
      for (std::uint64_t mapped = 0; mapped < block; ++mapped) {
        UnmapViewOfFile(base + mapped * LongText::block_size);
      }
      return false;
    }
  }
  return true;
}

}  // namespace

LongText::LongText(std::uint64_t length) {
  const std::uint64_t whole_blocks = length / block_size;
  span_ = (whole_blocks + 1) * block_size;
  HANDLE section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      DWORD{2 * block_size}, nullptr);
  if (section == nullptr) throw std::runtime_error("cannot make the section of a long text");
  // The section's first block is all 'x'; its second holds the rest of the
  // text and then zero bytes.
  void* filling = MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 2 * block_size);
  if (filling == nullptr) {
    CloseHandle(section);
    throw std::runtime_error("cannot fill the section of a long text");
  }
  std::memset(filling, 'x', block_size + length % block_size);
  UnmapViewOfFile(filling);

  // A span is found free by reserving and releasing it; another thread may
  // take part of it before the views are in place, so a few tries are made.
  char* base = nullptr;
  for (int attempt = 0; attempt < 8 && base == nullptr; ++attempt) {
    void* reserved = VirtualAlloc(nullptr, span_, MEM_RESERVE, PAGE_NOACCESS);
    if (reserved == nullptr) break;
    VirtualFree(reserved, 0, MEM_RELEASE);
    if (map_blocks(section, static_cast<char*>(reserved), whole_blocks)) {
      base = static_cast<char*>(reserved);
    }
  }
  CloseHandle(section);  // the views keep the section
  if (base == nullptr) throw std::runtime_error("cannot map the blocks of a long text");
  text_ = base;
}

LongText::~LongText() {
  for (std::uint64_t offset = 0; offset < span_; offset += block_size) {
    UnmapViewOfFile(text_ + offset);
  }
}

}  // namespace test_support
