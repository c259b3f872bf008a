// POSIX: the longest text a 32-bit count holds, written into a pipe whose
// reader counts it, so that 4 GiB cross without filling a disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>

#include "fileio/fileio.hpp"
#include "test_support/long_text.hpp"

namespace {

TEST(File, WriteStrWritesWholeTheLongestTextAThirtyTwoBitCountHolds) {
  constexpr std::uint64_t longest = std::numeric_limits<std::uint32_t>::max();
  const test_support::LongText text(longest);
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  // A larger pipe takes the 4 GiB in fewer transfers; the default also works.
  fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
  std::uint64_t received = 0;
  std::atomic<bool> written{false};
  // The reader moves what arrives into /dev/null without copying it out. It
  // stops at the pipe's end, or once the write has returned and the pipe is
  // empty: a write end that a fault left open would otherwise keep it, and
  // the test, waiting for ever.
  std::thread reader([&received, &written, from = ends[0]] {
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (;;) {
      const bool finished = written.load();
      pollfd arrival{from, POLLIN, 0};
      if (poll(&arrival, 1, finished ? 0 : 50) == 0) {
        if (finished) break;
        continue;
      }
      const ssize_t got = splice(from, nullptr, sink, nullptr, 1 << 20, SPLICE_F_NONBLOCK);
      if (got <= 0) break;
      received += static_cast<std::uint64_t>(got);
    }
    close(sink);
    close(from);
  });
  fileio::File file = fileio::open(("/proc/self/fd/" + std::to_string(ends[1])).c_str(), 1, 0);
  close(ends[1]);
  EXPECT_FALSE(file.closed);
  // The count written comes back as a 32-bit result, negative from 2 GiB.
  EXPECT_EQ(file.write_str(text.c_str()), -1);
  written = true;
  file.close();
  reader.join();
  EXPECT_EQ(received, longest);
}

}  // namespace
