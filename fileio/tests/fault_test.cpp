// Writes the system refuses, through whatever each system has to refuse them.
#include <gtest/gtest.h>

#include "fileio/fileio.hpp"
#include "platform/error.hpp"
#include "refused_writes.hpp"

namespace {

TEST(Faults, AWriteTheSystemRefusesGivesMinusFourWithItsCauseAndLeavesTheObjectOpen) {
  for (const fileio_test::RefusedWrite& refused : fileio_test::refused_writes()) {
    SCOPED_TRACE(refused.name);
    fileio::File file = refused.open();
    ASSERT_FALSE(file.closed);
    // The cause is read straight after this write, before another call on the file can replace the
    // last error.
    EXPECT_EQ(file.write("abc", 3), -4);
    EXPECT_STREQ(platform::error_kind_name(platform::last_error().kind),
                 platform::error_kind_name(refused.cause));
    EXPECT_EQ(file.write_str("abc"), -4);
    EXPECT_FALSE(file.closed);
    // Still -4 after two failures, not the -2 of a closed object, and the close after it succeeds.
    EXPECT_EQ(file.write("abc", 3), -4);
    EXPECT_EQ(file.close(), 0);
  }
}

}  // namespace
