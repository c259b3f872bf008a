/*
 * Exercises the file functions through real files in temporary directories, checking both what a
 * call returns and what is left on disk. Most tests open through open_path and keep the handle in
 * an OpenFile, declared after the TempDir so that it closes before the directory object goes.
 * Where systems may differ, a constant from test_support decides what is expected; everything else
 * must hold alike on each system. The tests cover dispositions, access rights, positions, wide
 * names, error causes, empty writes and closing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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

// Moving by 0 from the current position returns that position and leaves it where it was, so tests
// can check it between steps without disturbing them.
std::uint32_t position(platform::FileHandle handle) {
  return platform::set_file_pointer(handle, 0, platform::file_current);
}

// Crosses each disposition with a missing and an existing file. Whether the open succeeded is not
// enough: the size afterwards tells a file that was kept from one that was emptied, and a refused
// open from one that still left a file behind.
TEST(CreateFile, EachDispositionOpensCreatesOrEmptiesAsOnWindows) {
  struct Case {
    const char* name;
    std::uint32_t disposition;
    bool exists;
    bool opens;
    std::intmax_t size_after;  // -1: no file
  };
  // An existing file starts with three bytes, so 3 means its content was kept and 0 that it was
  // emptied or newly made. The last two rows pass values that are none of the five dispositions:
  // these must fail without emptying the existing file or creating the missing one.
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
    // A new directory for each row, so that a file made by one case cannot count as existing in
    // the next.
    test_support::TempDir dir;
    const std::string path = dir.file("f");
    if (c.exists) test_support::write_file(path, "abc");
    const OpenFile file(open_path(path, read_write, c.disposition));
    EXPECT_EQ(file.is_open(), c.opens);
    EXPECT_EQ(test_support::size_on_disk(path), c.size_after);
  }
}

// Tries each of the nine pairs of access and disposition, since a system may refuse a directory
// for writing yet open it for reading. The last check makes sure that the dispositions able to
// create or empty a file left the directory in place.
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

// Holds two handles on one file at once, one for each right, which works because open_path shares
// reading and writing. The refused calls come first, so the read that follows also shows that they
// moved nothing.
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

  // The reader is still at position 0, so asking for eight bytes gives the three that exist: a
  // short count at the end of the file is a success.
  ASSERT_TRUE(platform::read_file(reader.handle, bytes, sizeof bytes, count));
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(std::string(bytes, 3), "abc");
  // Set to a value no read here can give, so that the 0 expected below must have been stored by
  // the call at the end of the file.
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
  // Neither the refused writes nor the refused truncating open may have touched the content.
  EXPECT_EQ(test_support::file_contents(path), "abc");
}

// The steps share one handle and depend on their order, as each starts where the one before left
// the position. With ten bytes in the file: 0 + 3 = 3, 3 + 2 = 5, 10 - 4 = 6. The next three would
// land at -1 and the fourth has an unknown origin, so the position stays at 6. Last, 10 + 5 = 15.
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
    // Asked separately from the result, because a failed move returns only the failure value and
    // does not tell where the position is.
    EXPECT_EQ(position(file.handle), step.position_after);
  }
  std::int64_t size = 0;
  ASSERT_TRUE(platform::get_file_size(file.handle, size));
  EXPECT_EQ(size, 10) << "positioning past the end does not extend the file";
}

// The result is a 32-bit number, so a position that does not fit must be refused even though the
// file reaches that far. The file is 0x140000000 bytes long, which puts its end out of reach while
// positions below 0xFFFFFFFF can still be reported.
TEST(SetFilePointer, APositionBeyondThirtyTwoBitsFailsWithoutMoving) {
  test_support::TempDir dir;
  const std::string path = dir.file("sparse");
  test_support::write_file(path, "");
  constexpr std::int64_t five_gib = std::int64_t{5} << 30;
  // Sets the length without writing data, so a file system with sparse files needs hardly any
  // space for it.
  std::filesystem::resize_file(path, five_gib);
  const OpenFile file(open_path(path, platform::generic_read, platform::open_existing));
  ASSERT_TRUE(file.is_open());

  std::int64_t size = 0;
  ASSERT_TRUE(platform::get_file_size(file.handle, size));
  EXPECT_EQ(size, five_gib);
  EXPECT_EQ(platform::set_file_pointer(file.handle, 0x7FFFFFFF, platform::file_begin), 0x7FFFFFFFu);
  // A distance is a signed 32-bit number, so getting this high takes two moves: 0x7FFFFFFF +
  // 0x7FFFFFFF = 0xFFFFFFFE.
  EXPECT_EQ(platform::set_file_pointer(file.handle, 0x7FFFFFFF, platform::file_current),
            0xFFFFFFFEu);
  // From 0xFFFFFFFE, two more would be 0x100000000, the first value that needs a 33rd bit. Kept to
  // its low 32 bits it would look like a successful move to 0.
  EXPECT_EQ(platform::set_file_pointer(file.handle, 2, platform::file_current),
            invalid_set_file_pointer);
  EXPECT_EQ(position(file.handle), 0xFFFFFFFEu);
  EXPECT_EQ(platform::set_file_pointer(file.handle, 0, platform::file_end),
            invalid_set_file_pointer);
  EXPECT_EQ(position(file.handle), 0xFFFFFFFEu);
  // Only the resulting position has to fit, not the end it is counted from: 0x140000000 -
  // 0x80000000 = 0xC0000000. The distance is the lowest 32-bit integer, written as a subtraction
  // because the literal 0x80000000 would be unsigned.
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
  // Each of the 40000 units takes three bytes in UTF-8, 120000 in all. With create_always, a name
  // that had been cut to fit would leave a file, which the check for an empty directory below
  // would find.
  EXPECT_EQ(platform::create_file(path.c_str(), read_write, 0, platform::create_always,
                                  platform::file_attribute_normal),
            invalid_file_handle);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace

namespace {

using platform::ErrorKind;

// Each failure leaves the same kind of cause on every system.
TEST(LastError, EachFailureLeavesItsCauseInTheSharedVocabulary) {
  // The cases run in order against one existing file and two handles with one right each. Their
  // lambdas capture these by reference, so the directory, handles and buffers must be declared
  // before the table and outlive the loop.
  test_support::TempDir dir;
  const std::string existing = dir.file("existing");
  test_support::write_file(existing, "abc");
  const OpenFile reader(open_path(existing, platform::generic_read, platform::open_existing));
  const OpenFile writer(open_path(existing, platform::generic_write, platform::open_existing));
  ASSERT_TRUE(reader.is_open());
  ASSERT_TRUE(writer.is_open());
  struct Case {
    const char* name;
    std::function<bool()> fails;  // true when the call reported failure
    ErrorKind cause;
  };
  char bytes[4] = {};
  std::uint32_t count = 0;
  const Case cases[] = {
      {"a missing file",
       [&] {
         return open_path(dir.file("missing"), read_write, platform::open_existing) ==
                invalid_file_handle;
       },
       ErrorKind::not_found},
      {"a file in a missing directory",
       [&] {
         // open_always creates a missing file but not a missing directory, so the cause is still
         // not_found.
         return open_path(dir.file("missing/f"), read_write, platform::open_always) ==
                invalid_file_handle;
       },
       ErrorKind::not_found},
      {"a new file that exists",
       [&] { return open_path(existing, read_write, platform::create_new) == invalid_file_handle; },
       ErrorKind::already_exists},
      {"a directory",
       [&] {
         return open_path(dir.path(), platform::generic_read, platform::open_existing) ==
                invalid_file_handle;
       },
       ErrorKind::access_denied},
      {"truncating without write access",
       [&] {
         // The file exists and may be read, so the missing write right is the only thing left to
         // refuse.
         return open_path(existing, platform::generic_read, platform::truncate_existing) ==
                invalid_file_handle;
       },
       ErrorKind::access_denied},
      {"writing through a handle that may only read",
       [&] { return !platform::write_file(reader.handle, "x", 1, count); },
       ErrorKind::access_denied},
      {"reading through a handle that may only write",
       [&] { return !platform::read_file(writer.handle, bytes, 1, count); },
       ErrorKind::access_denied},
      {"flushing a handle that may only read",
       [&] { return !platform::flush_file_buffers(reader.handle); }, ErrorKind::access_denied},
      {"a position before the start",
       [&] {
         return platform::set_file_pointer(reader.handle, -1, platform::file_begin) ==
                invalid_set_file_pointer;
       },
       ErrorKind::invalid_argument},
      {"an unknown origin",
       [&] { return platform::set_file_pointer(reader.handle, 0, 3) == invalid_set_file_pointer; },
       ErrorKind::invalid_argument},
      {"the size through an invalid handle",
       [&] {
         std::int64_t size = 0;
         return !platform::get_file_size(invalid_file_handle, size);
       },
       ErrorKind::bad_handle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the test if the call succeeded, since last_error() would then still hold the cause of
    // an earlier case.
    ASSERT_TRUE(c.fails());
    // Copied before any other platform call, so that it can be compared with what last_error()
    // gives after a later success.
    const platform::SystemError error = platform::last_error();
    // Comparing names rather than enumerators makes a mismatch print readable words.
    EXPECT_STREQ(platform::error_kind_name(error.kind), platform::error_kind_name(c.cause))
        << "system code " << error.code;
    EXPECT_NE(error.code, 0u);
    // A move to the start succeeds and returns 0. It is there to show that success leaves the
    // recorded error alone.
    ASSERT_EQ(platform::set_file_pointer(reader.handle, 0, platform::file_begin), 0u);
    EXPECT_EQ(platform::last_error().kind, error.kind) << "a call that succeeded changed it";
  }
}

TEST(LastError, APositionBeyondThirtyTwoBitsIsAnInvalidArgument) {
  test_support::TempDir dir;
  const std::string path = dir.file("large");
  test_support::write_file(path, "");
  // The end is at 0x100000001. Cut to 32 bits that would be 1, which looks like a valid position,
  // so a lost upper half cannot pass for the expected failure.
  std::filesystem::resize_file(path, (std::uintmax_t{4} << 30) + 1);
  const OpenFile file(open_path(path, platform::generic_read, platform::open_existing));
  ASSERT_TRUE(file.is_open());
  ASSERT_EQ(platform::set_file_pointer(file.handle, 0, platform::file_end),
            invalid_set_file_pointer);
  EXPECT_EQ(platform::last_error().kind, ErrorKind::invalid_argument);
}

}  // namespace

namespace {

// Made side by side with create_new, so that two wide names coming out as
// one name on disk would fail the second open.
TEST(CreateFile, EachWidePathNamesAFileOfItsOwnFoundAgainByTheSameUnits) {
  struct Case {
    const char* name;
    std::u16string units;
    // True for units with an unpaired surrogate; only these names may be refused, and only where
    // the system is known to do so.
    bool lone_surrogate;
  };
  // U+FFFD has a row of its own because a conversion that replaced lone surrogates with it would
  // make those names collide with this one. The lone high surrogate and its "a" are separate
  // literals because a hex escape takes in all hex digits that follow, and "a" is one.
  const Case cases[] = {
      {"ASCII", u"plain", false},
      {"two-byte", u"na\u00EFve", false},
      {"three-byte", u"\u65E5\u672C", false},
      {"surrogate pair", u"\U0001F600", false},
      {"replacement character", u"\uFFFD", false},
      {"lone high surrogate",
       u"\xD800"
       u"a",
       true},
      {"lone low surrogate", u"\xDFFF", true},
      {"high surrogate at the end", u"a\xDBFF", true},
      {"low surrogate before high", u"\xDC00\xD800", true},
  };
  test_support::TempDir dir;
  // The directory's name is ASCII, so widening its bytes gives its UTF-16.
  const std::u16string wide_dir = std::u16string(dir.path().begin(), dir.path().end()) + u"/";
  // Points at the rows whose files were made, so that the second pass skips the names the system
  // refused.
  std::vector<const Case*> created;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = wide_dir + c.units;
    const OpenFile file(platform::create_file(path.c_str(), read_write, 0, platform::create_new,
                                              platform::file_attribute_normal));
    if (!file.is_open() && c.lone_surrogate && test_support::may_refuse_lone_surrogate_names) {
      continue;
    }
    ASSERT_TRUE(file.is_open());
    std::uint32_t written = 0;
    // Each file holds its own case name with the terminating 0, so "ASCII" is written as six
    // bytes. The content later tells which name the file was created under.
    ASSERT_TRUE(platform::write_file(
        file.handle, c.name, 1 + static_cast<std::uint32_t>(std::char_traits<char>::length(c.name)),
        written));
    created.push_back(&c);
  }
  // The empty braces become a default-constructed directory_iterator, which is the end of the
  // sequence.
  const auto files = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  EXPECT_EQ(static_cast<std::size_t>(files), created.size()) << "a refused name made a file";
  // Starts only after all the files exist, so a name that led to another's file would show the
  // wrong content. Each handle from the first pass closed at the end of its iteration, which the
  // share mode of 0 needs before a file is opened again on Windows.
  for (const Case* c : created) {
    SCOPED_TRACE(c->name);
    const std::u16string path = wide_dir + c->units;
    const OpenFile file(platform::create_file(path.c_str(), platform::generic_read, 0,
                                              platform::open_existing,
                                              platform::file_attribute_normal));
    ASSERT_TRUE(file.is_open());
    char content[64] = {};
    std::uint32_t got = 0;
    // Reads at most 63 bytes into the zero-filled array, so the last byte stays 0 and the content
    // can be compared as a string.
    ASSERT_TRUE(platform::read_file(file.handle, content, sizeof content - 1, got));
    EXPECT_STREQ(content, c->name);
  }
}

}  // namespace

namespace {

// The buffer does hold a byte, so only the count keeps it from being written. Starting written at
// 99 shows that the call itself stores the 0, and the position and the content must stay as they
// were.
TEST(WriteFile, ACountOfZeroSucceedsAndWritesNothing) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  test_support::write_file(path, "abc");
  const OpenFile file(open_path(path, read_write, platform::open_existing));
  ASSERT_TRUE(file.is_open());
  std::uint32_t written = 99;
  EXPECT_TRUE(platform::write_file(file.handle, "x", 0, written));
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(position(file.handle), 0u);
  EXPECT_EQ(test_support::file_contents(path), "abc");
}

}  // namespace

namespace {

// Keeps the bare handle, as an OpenFile would close it once more on leaving. Nothing is opened
// between the two closes, because a system may give a freed handle value to the next open and the
// second close would then succeed.
TEST(CloseHandle, SucceedsOnceForAnOpenHandle) {
  test_support::TempDir dir;
  const platform::FileHandle handle = open_path(dir.file("f"), read_write, platform::create_new);
  ASSERT_NE(handle, invalid_file_handle);
  EXPECT_TRUE(platform::close_handle(handle));
  EXPECT_FALSE(platform::close_handle(handle)) << "closed already";
  EXPECT_EQ(platform::last_error().kind, platform::ErrorKind::bad_handle);
}

}  // namespace
