// POSIX: what the POSIX file services rebuild of the Windows behaviour:
// whole writes through signals, whole reads of files the system hands over
// in pieces.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX's, declared here
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "open_file.hpp"
#include "platform/file.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using platform::FileHandle;
using platform::invalid_file_handle;
using platform_test::open_path;
using platform_test::OpenFile;
using platform_test::read_write;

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

  // Not a whole number of the drain's chunks, so that the last write finds
  // more room in the pipe than it has bytes left.
  std::vector<unsigned char> sent((std::size_t{4} << 20) + 1000);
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
  // qemu-user writes the map of the program it runs itself, into a plain
  // file that one read empties.
  if (second == 0) GTEST_SKIP() << "the system hands over the whole map in one read";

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

// Runs `call` in a child process that SIGALRM ends after two seconds, and
// gives its exit status, or -1 when it did not end by itself: a retry loop
// that never stops fails the test instead of hanging it.
int exit_status_within_two_seconds(const std::function<int()>& call) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(2);
    _exit(call());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// errno is only meaningful after a call fails: one left at EINTR by an
// earlier interrupted call must make no call that succeeded try again, be
// it a read at the end, a write of nothing or a flush.
TEST(RetriedCalls, AStaleInterruptionMakesNoCallTryAgain) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  const OpenFile file(open_path(path, read_write, platform::create_always));
  ASSERT_TRUE(file.is_open());
  const FileHandle handle = file.handle;
  struct Case {
    const char* name;
    std::function<bool()> succeeds;
  };
  const Case cases[] = {
      {"read at the end",
       [handle] {
         char byte = 0;
         std::uint32_t got = 99;
         return platform::read_file(handle, &byte, 1, got) && got == 0;
       }},
      {"write of nothing",
       [handle] {
         std::uint32_t written = 99;
         return platform::write_file(handle, "x", 0, written) && written == 0;
       }},
      {"flush", [handle] { return platform::flush_file_buffers(handle); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int status = exit_status_within_two_seconds([&c] {
      errno = EINTR;
      return c.succeeds() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
  }
}

// An open that does not wait fails on a file another process holds a lease
// on; fileio's waits for the lease to be broken, as opening a file always
// has. The holder keeps SIGIO's default action, so the break ends it and
// lets the lease go.
TEST(CreateFile, AFileLeasedByAnotherProcessOpensOnceTheLeaseIsBroken) {
  test_support::TempDir dir;
  const std::string path = dir.file("leased");
  { const OpenFile made(open_path(path, read_write, platform::create_new)); }
  int ready[2];
  ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    alarm(10);
    const int leased = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const char leased_or_not = fcntl(leased, F_SETLEASE, F_RDLCK) == 0 ? 'y' : 'n';
    write(ready[1], &leased_or_not, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char leased = 'n';
  read(ready[0], &leased, 1);
  close(ready[0]);
  if (leased != 'y') {
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    GTEST_SKIP() << "the file system gives no leases";
  }
  const int status = exit_status_within_two_seconds([&path] {
    const OpenFile opened(open_path(path, platform::generic_write, platform::open_existing));
    return opened.is_open() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  int holder_status = 0;
  waitpid(holder, &holder_status, 0);
  EXPECT_TRUE(WIFSIGNALED(holder_status) && WTERMSIG(holder_status) == SIGIO)
      << "the lease was not broken";
}

// A process whose standard input is closed gets descriptor 0 from its next
// open, which is a descriptor like any other.
TEST(CreateFile, DescriptorZeroIsAnOpenFile) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  const int status = exit_status_within_two_seconds([&path] {
    close(0);
    errno = EINTR;  // left by an earlier call: the open that gives 0 succeeded
    const FileHandle handle = open_path(path, read_write, platform::create_new);
    std::uint32_t written = 0;
    return handle != invalid_file_handle && platform::write_file(handle, "x", 1, written) &&
                   platform::close_handle(handle)
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::filesystem::file_size(path), 1u);
}

}  // namespace
