// POSIX: files that are not regular files: FIFOs with and without their
// other end, pipes, terminals, devices and Linux's /proc files, which give
// no size, or a size that says nothing of what they hold.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX's, declared here
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): posix_openpt and ptsname are POSIX's
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "fileio/fileio.hpp"
#include "open_as.hpp"
#include "platform/error.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using fileio_test::open_as;
using platform::ErrorKind;

// A FIFO in a directory of its own, and the ends the test holds of it.
struct Fifo {
  test_support::TempDir dir;
  std::string path = dir.file("fifo");
  int reader = -1;
  int writer = -1;
  Fifo() { mkfifo(path.c_str(), 0600); }
  ~Fifo() {
    if (reader >= 0) close(reader);
    if (writer >= 0) close(writer);
  }
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;
  void open_reader() { reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
};

// The two ends of a pipe, each also reachable by a path.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { pipe2(ends, O_CLOEXEC); }
  ~Pipe() {
    close(ends[0]);
    close(ends[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  [[nodiscard]] std::string read_path() const { return "/proc/self/fd/" + std::to_string(ends[0]); }
  [[nodiscard]] std::string write_path() const {
    return "/proc/self/fd/" + std::to_string(ends[1]);
  }
};

// A terminal: the master end the test holds, and the path of the other.
struct Terminal {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  std::string path;
  Terminal() {
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) path = ptsname(master);
  }
  ~Terminal() {
    if (master >= 0) close(master);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
};

template <typename F>
class SpecialFiles : public testing::Test {};
TYPED_TEST_SUITE(SpecialFiles, fileio_test::BothClasses);

// fsync refuses what has nothing to synchronise; a flush of it succeeds.
TYPED_TEST(SpecialFiles, AFlushAfterACompleteWriteToAPipeOrADeviceSucceeds) {
  Fifo fifo;
  fifo.open_reader();
  const Pipe pipe;
  const Terminal terminal;
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"a FIFO", fifo.path},      {"a pipe", pipe.write_path()}, {"/dev/null", "/dev/null"},
      {"/dev/zero", "/dev/zero"}, {"a terminal", terminal.path},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeParam file = open_as<TypeParam>(c.path, 1);
    ASSERT_FALSE(file.closed);
    EXPECT_EQ(file.write_str("abc"), 3);
    EXPECT_EQ(file.flush(), 0);
    EXPECT_EQ(file.close(), 0);
  }
}

}  // namespace
