/*
 * Calls the routines directly to see what the printed report cannot show: which elements were
 * written, which were left alone, and what the module variables hold afterwards. Those variables
 * outlive a test, so each test first sets the one it relies on.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "pointer_checks/checks.hpp"

namespace {

TEST(FillArray, StoresTheValueIntoExactlyCountElements) {
  struct Case {
    std::int32_t count;
    int filled;
  };
  // The third count is the lowest std::int32_t, spelled as a subtraction because 2147483648 does
  // not fit an int.
  const Case cases[] = {{0, 0}, {-1, 0}, {-2147483647 - 1, 0}, {1, 1}, {8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    // Two elements beyond the largest count must keep their 7, so an overrun at count 8 shows.
    std::int32_t values[10];
    for (std::int32_t& v : values) v = 7;
    EXPECT_EQ(pointer_checks::fill_array(values, c.count, -3), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(values[i], i < c.filled ? -3 : 7) << "element " << i;
  }
}

TEST(GlobalChecks, TheHidingAssignmentLeavesTheModuleVariableAlone) {
  pointer_checks::_g_val = 0;
  pointer_checks::test_global_write();
  EXPECT_EQ(pointer_checks::_g_val, 42);
  pointer_checks::test_global_write_no_decl();
  EXPECT_EQ(pointer_checks::_g_val, 42);
}

TEST(GlobalChecks, ThePointerIsPublishedThenClearedWhileItsRegionStays) {
  pointer_checks::test_global_ptr();
  // Keeps the address, which the module variable loses when it is cleared below.
  std::uint32_t* region = pointer_checks::_g_ptr;
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region[0], 0xAABBCCDDu);
  EXPECT_EQ(region[1], 0x11223344u);
  // The region's 256 bytes are 64 elements; those after the first two must still be zero.
  for (int i = 2; i < 64; ++i) EXPECT_EQ(region[i], 0u) << "element " << i;
  pointer_checks::test_global_ptr_no_decl();
  EXPECT_EQ(pointer_checks::_g_ptr, nullptr);
  region[63] = 1;  // still allocated: writable after the pointer is cleared
  EXPECT_EQ(region[63], 1u);
}

}  // namespace
