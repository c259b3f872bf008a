// POSIX: the answers fsync gives where no file at hand gives them: a device
// that fails, a file system that is full or was shut down on an error, and
// the refusals of a descriptor with nothing to synchronise. This program's
// `fsync` is a substitute that, while armed, fails with the error it is given.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "open_file.hpp"
#include "platform/error.hpp"
#include "platform/file.hpp"
#include "test_support/temp_dir.hpp"

namespace {

int armed_error = 0;  // 0: fsync is the system's

}  // namespace

extern "C" int fsync(int fd) {
  if (armed_error == 0) return static_cast<int>(syscall(SYS_fsync, fd));
  errno = armed_error;
  return -1;
}

namespace {

using platform::ErrorKind;

TEST(FlushFileBuffers, SucceedsWhereOnlyAPipeOrDeviceHasNothingToSynchronise) {
  struct Case {
    const char* name;
    bool fifo;  // else a regular file
    int error;
    ErrorKind cause;  // none: the flush succeeds
  };
  const Case cases[] = {
      {"a FIFO, EINVAL", true, EINVAL, ErrorKind::none},
      {"a FIFO, EROFS", true, EROFS, ErrorKind::none},
      {"a FIFO, EIO", true, EIO, ErrorKind::io_error},
      {"a file, EIO", false, EIO, ErrorKind::io_error},
      {"a file, ENOSPC", false, ENOSPC, ErrorKind::no_space},
      {"a file, EDQUOT", false, EDQUOT, ErrorKind::no_space},
      {"a file, EROFS", false, EROFS, ErrorKind::access_denied},
      {"a file, EINVAL", false, EINVAL, ErrorKind::invalid_argument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const std::string path = dir.file("f");
    if (c.fifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    // Opened both ways, a FIFO needs no other end.
    const platform_test::OpenFile file(
        platform_test::open_path(path, platform_test::read_write, platform::open_always));
    ASSERT_TRUE(file.is_open());

    armed_error = c.error;
    const bool flushed = platform::flush_file_buffers(file.handle);
    armed_error = 0;

    EXPECT_EQ(flushed, c.cause == ErrorKind::none);
    if (!flushed) {
      EXPECT_STREQ(platform::error_kind_name(platform::last_error().kind),
                   platform::error_kind_name(c.cause));
    }
  }
}

}  // namespace
