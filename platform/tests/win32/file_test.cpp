// Windows: UTF-16 paths reach the file system as they are. The POSIX
// backend's rebuilt behaviour (whole writes through signals, whole reads of
// files handed over in pieces) has nothing to rebuild here.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "open_file.hpp"
#include "platform/file.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using platform_test::OpenFile;
using platform_test::read_write;

TEST(CreateFile, AWidePathNamesTheFileByItsOwnUnits) {
  struct Case {
    const char* name;
    std::u16string wide;
    bool lone_surrogate;
  };
  // Made side by side with create_new, so no two may come out the same.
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
  };
  test_support::TempDir dir;
  // The directory's name is ASCII, so widening its bytes gives its UTF-16.
  const std::u16string wide_dir(dir.path().begin(), dir.path().end());
  std::set<std::u16string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = wide_dir + u"/" + c.wide;
    const OpenFile file(platform::create_file(path.c_str(), read_write, 0, platform::create_new,
                                              platform::file_attribute_normal));
    // Windows file systems take any 16-bit units; Wine keeps names as UTF-8
    // on the host and refuses a lone surrogate. Either is sound; a file under
    // some other name is not, and the listing below would show it.
    if (c.lone_surrogate && !file.is_open()) continue;
    EXPECT_TRUE(file.is_open());
    expected.insert(c.wide);
  }
  std::set<std::u16string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::wstring name = entry.path().filename().native();
    found.insert(std::u16string(name.begin(), name.end()));
  }
  EXPECT_EQ(found, expected);
}

TEST(WriteFile, WritesTheWholeCountThroughInterruptedAndShortWrites) {
  GTEST_SKIP() << "no signal interrupts a Windows write: WriteFile to a file or a pipe "
                  "completes or fails";
}

TEST(ReadFile, AFileGivenAPageAtATimeIsReadToItsEndInOneCall) {
  GTEST_SKIP() << "Windows has no file that is handed over a page at a time, like Linux's "
                  "/proc files";
}

}  // namespace
