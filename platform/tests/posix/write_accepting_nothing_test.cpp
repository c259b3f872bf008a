// POSIX: a write that the system answers by accepting no bytes, as no file
// at hand does but a device's driver may. write_file must fail then, not
// report the count written nor ask again for ever. This program's `write`
// is a substitute that, while armed, answers from a script.
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "open_file.hpp"
#include "platform/error.hpp"
#include "platform/file.hpp"
#include "test_support/temp_dir.hpp"

namespace {

// While armed, each call writes at most the next number of bytes of the
// script for real; past its end every call fails, so that a loop that
// would not stop ends.
struct WriteScript {
  const std::size_t* accepted = nullptr;
  std::size_t length = 0;
  std::size_t calls = 0;
};
WriteScript* armed = nullptr;

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, std::size_t count) {
  if (armed == nullptr) return syscall(SYS_write, fd, buffer, count);
  const std::size_t call = armed->calls++;
  if (call >= armed->length) {
    errno = ENOSPC;
    return -1;
  }
  const std::size_t accepted = armed->accepted[call] < count ? armed->accepted[call] : count;
  return accepted == 0 ? 0 : syscall(SYS_write, fd, buffer, accepted);
}

namespace {

TEST(WriteFile, AWriteThatAcceptsNoBytesFailsAsADeviceErrorAfterWhatWasWritten) {
  struct Case {
    const char* name;
    std::size_t accepted[2];
    std::size_t calls;  // how many writes the script answers
    std::uint32_t written;
  };
  const Case cases[] = {
      {"nothing at once", {0, 0}, 1, 0},
      {"two bytes, then nothing", {2, 0}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const std::string path = dir.file("f");
    const platform_test::OpenFile file(
        platform_test::open_path(path, platform_test::read_write, platform::create_always));
    ASSERT_TRUE(file.is_open());

    WriteScript script{c.accepted, c.calls};
    std::uint32_t written = 99;
    armed = &script;
    const bool wrote = platform::write_file(file.handle, "abcdef", 6, written);
    const platform::ErrorKind cause = platform::last_error().kind;
    armed = nullptr;

    EXPECT_FALSE(wrote);
    EXPECT_EQ(cause, platform::ErrorKind::io_error) << platform::error_kind_name(cause);
    EXPECT_EQ(script.calls, c.calls) << "writes asked";
    EXPECT_EQ(written, c.written);
    std::ifstream in(path, std::ios::binary);
    const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(held, std::string("abcdef", c.written));
  }
}

}  // namespace
