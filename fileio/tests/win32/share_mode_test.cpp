// Windows: the share mode an object was opened with binds every other open of
// the file while the object holds it. POSIX has no share modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fileio/fileio.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"

namespace {

constexpr std::uint32_t share_read = platform::file_share_read;
constexpr std::uint32_t share_read_write = platform::file_share_read | platform::file_share_write;

TEST(ShareMode, ASecondOpenOfAFileHeldWithShareModeZeroFailsAndLeavesTheObjectClosed) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  // Widening byte by byte gives the same path only while it is ASCII.
  const std::u16string wide_path(path.begin(), path.end());
  test_support::write_file(path, "held");
  fileio::File holder = fileio::open(path.c_str(), 0, 0);
  ASSERT_FALSE(holder.closed);

  // Mode 1 would empty the file: the refusal comes first.
  for (const std::int32_t mode : {0, 1, 3}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    // Sharing everything here leaves the holder's share mode 0 as the only ground for refusal.
    fileio::File second = fileio::open(path.c_str(), mode, share_read_write);
    EXPECT_TRUE(second.closed);
    char byte = 0;
    // Mode 1 gives no read access even when open, yet the result is still -2: being closed is
    // reported first.
    EXPECT_EQ(second.read(&byte, 1), -2);
    EXPECT_EQ(second.close(), -2);
    fileio::FileW wide = fileio::openw(wide_path.c_str(), mode, share_read_write);
    EXPECT_TRUE(wide.closed);
  }
  EXPECT_EQ(test_support::file_contents(path), "") << "nothing else opens it either";

  holder.close();
  // Share mode 0 tolerates no other handle, so this open also shows that the failed ones left none
  // behind.
  fileio::File after = fileio::open(path.c_str(), 0, 0);
  EXPECT_FALSE(after.closed) << "the file is free once the holder closes";
  // This object shares nothing either, so it must close before the contents can be read.
  after.close();
  // Only this check proves that mode 1 emptied nothing, since the refused read above gave an empty
  // string too.
  EXPECT_EQ(test_support::file_contents(path), "held");
}

TEST(ShareMode, WithShareReadASecondReaderOpensAndAWriterDoesNot) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  test_support::write_file(path, "shared");
  fileio::File holder = fileio::open(path.c_str(), 0, share_read);
  ASSERT_FALSE(holder.closed);

  // Windows checks both ways: this share mode must also admit the read access the holder already
  // has.
  fileio::File reader = fileio::open(path.c_str(), 0, share_read);
  ASSERT_FALSE(reader.closed);
  char text[16];
  EXPECT_EQ(reader.read_all(text, sizeof text), 6);
  EXPECT_STREQ(text, "shared");
  reader.close();

  fileio::File writer = fileio::open(path.c_str(), 2, share_read_write);
  EXPECT_TRUE(writer.closed) << "the holder shares reading only";
  holder.close();
}

}  // namespace
