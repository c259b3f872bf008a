/*
 * Checks that virtual_alloc returns memory usable at once, with the requested protection, and
 * returns null for requests it does not serve. Contents and writes are tested directly; forbidden
 * accesses are tested as deaths of a child process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/page_allocator.hpp"

namespace {

constexpr std::uint32_t reserve_and_commit = platform::mem_reserve | platform::mem_commit;

TEST(VirtualAlloc, GivesZeroFilledWritableRegions) {
  // One byte, part of a page and 1 MiB. Zeros are counted before the first write, and the last
  // byte is touched to show that the whole size is usable.
  for (const std::size_t size : {std::size_t{1}, std::size_t{256}, std::size_t{1} << 20}) {
    SCOPED_TRACE("size " + std::to_string(size));
    auto* region = static_cast<unsigned char*>(
        platform::virtual_alloc(nullptr, size, reserve_and_commit, platform::page_readwrite));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(std::count(region, region + size, 0), static_cast<std::ptrdiff_t>(size));
    region[0] = 0x5A;
    EXPECT_EQ(region[0], 0x5A);
    region[size - 1] = 0xA5;
    EXPECT_EQ(region[size - 1], 0xA5);
  }
}

// EXPECT_DEATH runs its statement in a child process, so the fault does not end the test itself.
// The pointers are volatile so that the compiler cannot drop an access whose result goes unused.
TEST(VirtualAllocDeathTest, GivesRegionsWithTheRequestedProtection) {
  auto* readonly = static_cast<volatile unsigned char*>(
      platform::virtual_alloc(nullptr, 4096, reserve_and_commit, platform::page_readonly));
  ASSERT_NE(readonly, nullptr);
  EXPECT_EQ(readonly[0], 0);
  EXPECT_EQ(readonly[4095], 0);
  EXPECT_DEATH(readonly[0] = 1, "");

  auto* noaccess = static_cast<volatile unsigned char*>(
      platform::virtual_alloc(nullptr, 4096, reserve_and_commit, platform::page_noaccess));
  ASSERT_NE(noaccess, nullptr);
  EXPECT_DEATH(static_cast<void>(noaccess[0]), "");
}

// Both systems refuse these the same way; a reservation without a commit in
// particular would give pages that fault on first touch.
TEST(VirtualAlloc, RefusesRequestsItCannotServeAsUsableMemory) {
  // Each row departs from a valid request in one argument, so a non-null result points at the
  // check that failed.
  struct Case {
    const char* name;
    std::size_t size;
    std::uint32_t allocation_type;
    std::uint32_t protection;
  };
  const Case cases[] = {
      {"size 0", 0, reserve_and_commit, platform::page_readwrite},
      {"reservation only", 4096, platform::mem_reserve, platform::page_readwrite},
      {"no allocation type", 4096, 0, platform::page_readwrite},
      {"no protection", 4096, reserve_and_commit, 0},
      {"two protections at once", 4096, reserve_and_commit,
       platform::page_readonly | platform::page_readwrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::virtual_alloc(nullptr, c.size, c.allocation_type, c.protection), nullptr);
  }
}

}  // namespace
