// POSIX: the console has no code pages and the loader no directory to add,
// so these services do nothing and report success, as callers expect of
// them on every system.
#include <gtest/gtest.h>

#include "platform/console.hpp"
#include "platform/library_directory.hpp"

namespace {

TEST(ServicesWithNothingToDo, ReportSuccess) {
  EXPECT_TRUE(platform::set_console_cp(platform::code_page_utf8));
  EXPECT_TRUE(platform::set_console_output_cp(platform::code_page_utf8));
  EXPECT_TRUE(platform::set_dll_directory("/nonexistent"));
}

}  // namespace
