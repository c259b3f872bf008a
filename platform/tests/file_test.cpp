#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "open_file.hpp"
#include "platform/file.hpp"
#include "test_support/files.hpp"
#include "test_support/system_differences.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using platform::invalid_file_handle;
using platform::invalid_set_file_pointer;
using platform_test::open_path;
using platform_test::OpenFile;
using platform_test::read_write;

std::uint32_t position(platform::FileHandle handle) {
  return platform::set_file_pointer(handle, 0, platform::file_current);
}

TEST(CreateFile, EachDispositionOpensCreatesOrEmptiesAsOnWindows) {
  struct Case {
    const char* name;
    std::uint32_t disposition;
    bool exists;
    bool opens;
    std::intmax_t size_after;  // -1: no file
  };
  const Case cases[] = {
      {"create_new, missing", platform::create_new, false, true, 0},
      {"create_new, existing", platform::create_new, true, false, 3},
      {"create_always, missing", platform::create_always, false, true, 0},
      {"create_always, existing", platform::create_always, true, true, 0},
      {"open_existing, missing", platform::open_existing, false, false, -1},
      {"open_existing, existing", platform::open_existing, true, true, 3},
      {"open_always, missing", platform::open_always, false, true, 0},
      {"open_always, existing", platform::open_always, true, true, 3},
      {"truncate_existing, missing", platform::truncate_existing, false, false, -1},
      {"truncate_existing, existing", platform::truncate_existing, true, true, 0},
      {"no disposition", 0, true, false, 3},
      {"unknown disposition", 6, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const std::string path = dir.file("f");
    if (c.exists) test_support::write_file(path, "abc");
    const OpenFile file(open_path(path, read_write, c.disposition));
    EXPECT_EQ(file.is_open(), c.opens);
    EXPECT_EQ(test_support::size_on_disk(path), c.size_after);
  }
}

TEST(CreateFile, ADirectoryDoesNotOpenAsAFile) {
  test_support::TempDir dir;
  const std::uint32_t accesses[] = {platform::generic_read, platform::generic_write, read_write};
  const std::uint32_t dispositions[] = {platform::open_existing, platform::open_always,
                                        platform::create_always};
  for (const std::uint32_t access : accesses) {
    for (const std::uint32_t disposition : dispositions) {
      SCOPED_TRACE("access " + std::to_string(access) + ", disposition " +
                   std::to_string(disposition));
      const OpenFile file(open_path(dir.path(), access, disposition));
      EXPECT_FALSE(file.is_open());
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

TEST(FileAccess, OnlyTheRightsTheHandleWasOpenedWithAreGranted) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  test_support::write_file(path, "abc");
  const OpenFile reader(open_path(path, platform::generic_read, platform::open_existing));
  const OpenFile writer(open_path(path, platform::generic_write, platform::open_existing));
  ASSERT_TRUE(reader.is_open());
  ASSERT_TRUE(writer.is_open());
  char bytes[8] = {};
  std::uint32_t count = 99;

  // Refused whatever the count, as on Windows.
  for (const std::uint32_t n : {1u, 0u}) {
    SCOPED_TRACE("count " + std::to_string(n));
    EXPECT_FALSE(platform::write_file(reader.handle, "x", n, count));
    EXPECT_FALSE(platform::read_file(writer.handle, bytes, n, count));
  }
  EXPECT_FALSE(platform::flush_file_buffers(reader.handle));
  EXPECT_TRUE(platform::flush_file_buffers(writer.handle));

  ASSERT_TRUE(platform::read_file(reader.handle, bytes, sizeof bytes, count));
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(std::string(bytes, 3), "abc");
  count = 99;
  EXPECT_TRUE(platform::read_file(reader.handle, bytes, sizeof bytes, count)) << "end of file";
  EXPECT_EQ(count, 0u);

  // Without write access there is nothing to truncate with.
  EXPECT_EQ(open_path(path, platform::generic_read, platform::truncate_existing),
            invalid_file_handle);
  // With neither right, Windows opens a handle good only for querying the
  // file, which POSIX does not have.
  const OpenFile no_rights(open_path(path, 0, platform::open_existing));
  EXPECT_EQ(no_rights.is_open(), test_support::opens_without_read_or_write_access);
  if (no_rights.is_open()) {
    EXPECT_FALSE(platform::read_file(no_rights.handle, bytes, 1, count));
    EXPECT_FALSE(platform::write_file(no_rights.handle, "x", 1, count));
  }
  EXPECT_EQ(test_support::file_contents(path), "abc");
}

TEST(SetFilePointer, MovesFromEachOriginAndFailsWithoutMovingBeforeTheStart) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  test_support::write_file(path, "0123456789");
  const OpenFile file(open_path(path, read_write, platform::open_existing));
  ASSERT_TRUE(file.is_open());
  struct Step {
    std::int32_t distance;
    std::uint32_t origin;
    std::uint32_t result;
    std::uint32_t position_after;
  };
  const Step steps[] = {
      {3, platform::file_begin, 3, 3},
      {2, platform::file_current, 5, 5},
      {-4, platform::file_end, 6, 6},
      {-7, platform::file_current, invalid_set_file_pointer, 6},
      {-11, platform::file_end, invalid_set_file_pointer, 6},
      {-1, platform::file_begin, invalid_set_file_pointer, 6},
      {0, 3, invalid_set_file_pointer, 6},
      {5, platform::file_end, 15, 15},  // past the end
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("distance " + std::to_string(step.distance) + " from " +
                 std::to_string(step.origin));
    EXPECT_EQ(platform::set_file_pointer(file.handle, step.distance, step.origin), step.result);
    EXPECT_EQ(position(file.handle), step.position_after);
  }
  std::int64_t size = 0;
  ASSERT_TRUE(platform::get_file_size(file.handle, size));
  EXPECT_EQ(size, 10) << "positioning past the end does not extend the file";
}

TEST(SetFilePointer, APositionBeyondThirtyTwoBitsFailsWithoutMoving) {
  test_support::TempDir dir;
  const std::string path = dir.file("sparse");
  test_support::write_file(path, "");
  constexpr std::int64_t five_gib = std::int64_t{5} << 30;
  std::filesystem::resize_file(path, five_gib);
  const OpenFile file(open_path(path, platform::generic_read, platform::open_existing));
  ASSERT_TRUE(file.is_open());

  std::int64_t size = 0;
  ASSERT_TRUE(platform::get_file_size(file.handle, size));
  EXPECT_EQ(size, five_gib);
  EXPECT_EQ(platform::set_file_pointer(file.handle, 0x7FFFFFFF, platform::file_begin), 0x7FFFFFFFu);
  EXPECT_EQ(platform::set_file_pointer(file.handle, 0x7FFFFFFF, platform::file_current),
            0xFFFFFFFEu);
  EXPECT_EQ(platform::set_file_pointer(file.handle, 2, platform::file_current),
            invalid_set_file_pointer);
  EXPECT_EQ(position(file.handle), 0xFFFFFFFEu);
  EXPECT_EQ(platform::set_file_pointer(file.handle, 0, platform::file_end),
            invalid_set_file_pointer);
  EXPECT_EQ(position(file.handle), 0xFFFFFFFEu);
  EXPECT_EQ(platform::set_file_pointer(file.handle, -0x7FFFFFFF - 1, platform::file_end),
            0xC0000000u);
}

TEST(CreateFile, AWidePathTooLongForTheSystemFailsCleanly) {
  test_support::TempDir dir;
  const std::u16string wide_dir(dir.path().begin(), dir.path().end());
  // Far beyond every limit: Windows takes no path of more than 32767 units,
  // and Wine, which keeps names as UTF-8, shortens a name that is merely too
  // long for the host until it fits, and opens that.
  const std::u16string path = wide_dir + u"/" + std::u16string(40000, u'\u65E5');
  EXPECT_EQ(platform::create_file(path.c_str(), read_write, 0, platform::create_always,
                                  platform::file_attribute_normal),
            invalid_file_handle);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
