#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX's, declared here
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using platform::FileHandle;
using platform::invalid_file_handle;
using platform::invalid_set_file_pointer;

constexpr std::uint32_t read_write = platform::generic_read | platform::generic_write;

// Closes the handle it holds when it goes.
struct OpenFile {
  FileHandle handle;
  explicit OpenFile(FileHandle opened) : handle(opened) {}
  ~OpenFile() {
    if (handle != invalid_file_handle) platform::close_handle(handle);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  [[nodiscard]] bool is_open() const { return handle != invalid_file_handle; }
};

FileHandle open_path(const std::string& path, std::uint32_t access, std::uint32_t disposition) {
  return platform::create_file(path.c_str(), access, 0, disposition,
                               platform::file_attribute_normal);
}

std::uint32_t position(FileHandle handle) {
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

  // Without write access there is nothing to truncate with; with neither
  // right there is no handle.
  EXPECT_EQ(open_path(path, platform::generic_read, platform::truncate_existing),
            invalid_file_handle);
  EXPECT_EQ(open_path(path, 0, platform::open_existing), invalid_file_handle);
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

TEST(CreateFile, AWidePathIsUtf8AndALoneSurrogateKeepsBytesOfItsOwn) {
  struct Case {
    const char* name;
    std::u16string wide;
    std::string narrow;
  };
  // Made side by side with create_new, so no two may come out the same.
  const Case cases[] = {
      {"ASCII", u"plain", "plain"},
      {"two-byte", u"na\u00EFve", "na\xC3\xAFve"},
      {"three-byte", u"\u65E5\u672C", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"replacement character", u"\uFFFD", "\xEF\xBF\xBD"},
      {"lone high surrogate", u"\xD800z", "\xED\xA0\x80z"},
      {"lone low surrogate", u"\xDFFF", "\xED\xBF\xBF"},
      {"high surrogate at the end", u"a\xDBFF", "a\xED\xAF\xBF"},
      {"low surrogate before high", u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
  };
  test_support::TempDir dir;
  // The directory's name is ASCII, so widening its bytes gives its UTF-16.
  const std::u16string wide_dir(dir.path().begin(), dir.path().end());
  std::set<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = wide_dir + u"/" + c.wide;
    const OpenFile file(platform::create_file(path.c_str(), read_write, 0, platform::create_new,
                                              platform::file_attribute_normal));
    EXPECT_TRUE(file.is_open());
    expected.insert(c.narrow);
  }
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, expected);
}

TEST(CreateFile, AWidePathTooLongForTheSystemFailsCleanly) {
  test_support::TempDir dir;
  const std::u16string wide_dir(dir.path().begin(), dir.path().end());
  const std::u16string path = wide_dir + u"/" + std::u16string(2000, u'\u65E5');
  EXPECT_EQ(platform::create_file(path.c_str(), read_write, 0, platform::create_always,
                                  platform::file_attribute_normal),
            invalid_file_handle);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

std::atomic<int> signals_handled{0};
void count_signal(int /*signal*/) { signals_handled.fetch_add(1); }

// A signal handled without SA_RESTART cuts a write blocked on a full pipe
// short, or fails it with EINTR when nothing was written yet.
TEST(WriteFile, WritesTheWholeCountThroughInterruptedAndShortWrites) {
  test_support::TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = count_signal;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

  // Opened for reading too, a FIFO opens without waiting for a reader.
  const FileHandle writer = open_path(fifo, read_write, platform::open_existing);
  ASSERT_NE(writer, invalid_file_handle);
  const int reader = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);

  std::vector<unsigned char> sent(std::size_t{4} << 20);
  for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<unsigned char>(i % 251);
  std::vector<unsigned char> received;
  const pthread_t writing_thread = pthread_self();
  std::thread drain([&] {
    unsigned char chunk[16384];
    for (;;) {
      pthread_kill(writing_thread, SIGUSR1);
      const ssize_t got = read(reader, chunk, sizeof chunk);
      if (got <= 0) break;
      received.insert(received.end(), chunk, chunk + got);
    }
  });
  std::uint32_t written = 0;
  const bool wrote =
      platform::write_file(writer, sent.data(), static_cast<std::uint32_t>(sent.size()), written);
  platform::close_handle(writer);  // the drain sees the end once it has everything
  drain.join();
  close(reader);
  sigaction(SIGUSR1, &previous, nullptr);

  EXPECT_TRUE(wrote);
  EXPECT_EQ(written, sent.size());
  EXPECT_TRUE(received == sent) << "received " << received.size() << " bytes";
  EXPECT_GT(signals_handled.load(), 0);
}

// Linux's process files hand over about a page per read; a read of a file
// stops short of the count only at its end, as on Windows.
TEST(ReadFile, AFileGivenAPageAtATimeIsReadToItsEndInOneCall) {
  // Alternating protections give the process's map a line per page.
  const long page = sysconf(_SC_PAGESIZE);
  constexpr int pages = 128;
  const std::size_t length = static_cast<std::size_t>(page) * pages;
  void* region = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(region, MAP_FAILED);
  for (int i = 0; i < pages; i += 2) {
    mprotect(static_cast<char*>(region) + i * page, static_cast<std::size_t>(page),
             PROT_READ | PROT_WRITE);
  }
  std::vector<char> buffer(std::size_t{1} << 20);
  const int raw = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(raw, 0);
  const ssize_t first = read(raw, buffer.data(), buffer.size());
  const ssize_t second = read(raw, buffer.data(), buffer.size());
  close(raw);
  ASSERT_GT(second, 0) << "the system handed over the whole map at once";

  const OpenFile maps(
      open_path("/proc/self/maps", platform::generic_read, platform::open_existing));
  ASSERT_TRUE(maps.is_open());
  const auto count = static_cast<std::uint32_t>(buffer.size());
  std::uint32_t got = 0;
  ASSERT_TRUE(platform::read_file(maps.handle, buffer.data(), count, got));
  EXPECT_GT(got, static_cast<std::uint32_t>(first));
  ASSERT_TRUE(platform::read_file(maps.handle, buffer.data(), count, got));
  EXPECT_EQ(got, 0u) << "the first read stopped short of the end";
  munmap(region, length);
}

}  // namespace
