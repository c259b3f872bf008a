// The checks linked with a page allocator and a memcpy that the tests
// control, in place of the platform's and memstr's, so that each check can be
// run down the paths a working allocator and copy never take: refused
// regions, regions that arrive holding garbage, and a copy that goes wrong.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memstr/libc_noexcept.hpp"
#include "platform/page_allocator.hpp"
#include "pointer_checks/checks.hpp"

namespace {

bool refuse_regions = false;
constexpr unsigned char garbage = 0xA5;

// Every region served, held until the process ends as real regions are: in
// storage no destructor frees, so a leak checker sees them still reachable.
// A whole run of this program asks for fewer; any further request fails and
// so shows in a check's lines.
constexpr std::size_t most_regions = 64;
unsigned char* served[most_regions] = {};
std::size_t served_count = 0;

unsigned char* last_served(std::size_t back = 0) {
  return served_count > back ? served[served_count - 1 - back] : nullptr;
}

// When set, the next copy of exactly this many bytes comes out wrong.
std::size_t corrupt_next_copy_of = 0;
// The bytes that copy adds 1 to: the low bytes of elements 2 and 5.
constexpr std::size_t corrupted_bytes[] = {8, 20};

}  // namespace

namespace platform {

// Regions hold garbage rather than zeros, so a check that reads a byte it
// did not set shows in its results.
void* virtual_alloc(void* /*address*/, std::size_t size, std::uint32_t /*allocation_type*/,
                    std::uint32_t /*protection*/) noexcept {
  if (refuse_regions || served_count == most_regions) return nullptr;
  auto* region = static_cast<unsigned char*>(std::malloc(size));
  if (region == nullptr) return nullptr;
  for (std::size_t i = 0; i < size; ++i) region[i] = garbage;
  served[served_count++] = region;
  return region;
}

}  // namespace platform

// Every copy in the program comes here, GoogleTest's own included, so apart
// from the one armed copy it is a plain correct one.
extern "C" void* memcpy(void* dest, const void* src, std::size_t count) MEMSTR_LIBC_NOEXCEPT {
  auto* out = static_cast<unsigned char*>(dest);
  const auto* in = static_cast<const unsigned char*>(src);
  for (std::size_t i = 0; i < count; ++i) out[i] = in[i];
  if (corrupt_next_copy_of != 0 && count == corrupt_next_copy_of) {
    corrupt_next_copy_of = 0;
    for (const std::size_t at : corrupted_bytes) ++out[at];
  }
  return dest;
}

namespace {

struct Check {
  const char* name;
  std::int32_t (*run)();
  const char* printed;          // with its regions served
  const char* printed_refused;  // with every region refused
};

const char* const no_region = "FAIL: VirtualAlloc returned NULL\n";

// clang-format off
const Check every_check[] = {
    {"test_global_write", pointer_checks::test_global_write, "", ""},
    {"test_global_write_no_decl", pointer_checks::test_global_write_no_decl, "", ""},
    {"test_global_ptr", pointer_checks::test_global_ptr, "", ""},
    {"test_global_ptr_no_decl", pointer_checks::test_global_ptr_no_decl, "", ""},
    {"test_pointer_arithmetic", pointer_checks::test_pointer_arithmetic,
     "PASS: pointer arithmetic (buf[i] = i*100)\n", no_region},
    {"test_array_decay", pointer_checks::test_array_decay, "PASS: array decay -> Hello\n",
     "PASS: array decay -> Hello\n"},
    {"test_pointer_cast", pointer_checks::test_pointer_cast,
     "PASS: pointer cast CVoid -> CUInt32T*\n", no_region},
    {"test_pointer_offset", pointer_checks::test_pointer_offset,
     "PASS: byte offset vs element offset (0x44434241)\n", no_region},
    {"test_struct_pointer", pointer_checks::test_struct_pointer,
     "PASS: struct pointer access (a=10 b=20 c=0x123456789abcdef0)\n",
     "PASS: struct pointer access (a=10 b=20 c=0x123456789abcdef0)\n"},
    {"test_memcpy_pointers", pointer_checks::test_memcpy_pointers,
     "PASS: memcpy between pointers\n", no_region},
    {"test_pointer_param", pointer_checks::test_pointer_param,
     "PASS: pointer as function parameter\n", no_region},
};
// clang-format on

std::string printed_by(std::int32_t (*run)(), std::int32_t& result) {
  testing::internal::CaptureStdout();
  result = run();
  return testing::internal::GetCapturedStdout();
}

TEST(ChecksWithSubstitutes, EveryCheckPrintsItsLinesAndReturnsZeroWithRegionsOrWithout) {
  for (const bool refused : {false, true}) {
    refuse_regions = refused;
    for (const Check& check : every_check) {
      SCOPED_TRACE(std::string(check.name) + (refused ? ", regions refused" : ", regions served"));
      std::int32_t result = -1;
      EXPECT_EQ(printed_by(check.run, result), refused ? check.printed_refused : check.printed);
      EXPECT_EQ(result, 0);
    }
  }
  refuse_regions = false;
}

TEST(ChecksWithSubstitutes, ARefusedRegionLeavesThePublishedPointerAsItWas) {
  std::uint32_t element = 7;
  pointer_checks::_g_ptr = &element;
  refuse_regions = true;
  pointer_checks::test_global_ptr();
  refuse_regions = false;
  EXPECT_EQ(pointer_checks::_g_ptr, &element);
  pointer_checks::test_global_ptr_no_decl();
}

TEST(ChecksWithSubstitutes, ChecksThatZeroTheirRegionZeroAllOfIt) {
  struct Case {
    const char* name;
    std::int32_t (*run)();
    std::size_t set_bytes;  // from the start, the bytes the check stores after zeroing
  };
  const Case cases[] = {
      {"test_global_ptr", pointer_checks::test_global_ptr, 8},
      {"test_pointer_arithmetic", pointer_checks::test_pointer_arithmetic, 32},
      {"test_pointer_cast", pointer_checks::test_pointer_cast, 4},
      {"test_pointer_offset", pointer_checks::test_pointer_offset, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t result = -1;
    printed_by(c.run, result);
    const unsigned char* region = last_served();
    ASSERT_NE(region, nullptr);
    for (std::size_t i = c.set_bytes; i < 256; ++i) EXPECT_EQ(region[i], 0) << "byte " << i;
  }
  pointer_checks::test_global_ptr_no_decl();
}

// The copy check sets eight elements of a source it does not zero and
// copies their 32 bytes: the rest of both regions keeps what it held.
TEST(ChecksWithSubstitutes, TheCopyCheckTouchesOnlyTheEightElementsItCopies) {
  std::int32_t result = -1;
  const std::size_t regions_before = served_count;
  printed_by(pointer_checks::test_memcpy_pointers, result);
  ASSERT_EQ(served_count, regions_before + 2);
  const unsigned char* source = last_served(1);
  const unsigned char* destination = last_served(0);
  for (std::size_t i = 32; i < 64; ++i) {
    EXPECT_EQ(source[i], garbage) << "source byte " << i;
    EXPECT_EQ(destination[i], garbage) << "destination byte " << i;
  }
}

TEST(ChecksWithSubstitutes, TheCopyCheckReportsEachElementTheCopyGotWrong) {
  corrupt_next_copy_of = 32;
  std::int32_t result = -1;
  const std::string printed = printed_by(pointer_checks::test_memcpy_pointers, result);
  EXPECT_EQ(corrupt_next_copy_of, 0u) << "the check made no copy of 32 bytes";
  corrupt_next_copy_of = 0;
  EXPECT_EQ(printed,
            "FAIL: dst[2] = 1003, expected 1002\n"
            "FAIL: dst[5] = 1006, expected 1005\n");
  EXPECT_EQ(result, 0);
}

}  // namespace
