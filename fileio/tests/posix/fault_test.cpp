// POSIX: failures the platform really gives on Linux: a full device, memory
// that is not mapped, a pipe whose reader has gone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX's, declared here
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "fileio/fileio.hpp"
#include "platform/error.hpp"
#include "refused_writes.hpp"
#include "test_support/temp_dir.hpp"

namespace {

bool sigpipe_pending() {
  sigset_t pending;
  sigemptyset(&pending);
  return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

bool sigpipe_blocked() {
  sigset_t mask;
  sigemptyset(&mask);
  return pthread_sigmask(SIG_SETMASK, nullptr, &mask) == 0 && sigismember(&mask, SIGPIPE) == 1;
}

// A File writing into a FIFO whose only reader has closed it.
fileio::File fifo_without_reader() {
  const test_support::TempDir dir;
  const std::string fifo = dir.file("fifo");
  if (mkfifo(fifo.c_str(), 0600) != 0) return {};
  // Without a reader, opening a FIFO for writing would wait for one.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  fileio::File writer = fileio::open(fifo.c_str(), 1, 0);
  if (reader >= 0) close(reader);
  return writer;
}

// A File writing into a pipe whose read end belonged to a process that has
// exited.
fileio::File pipe_without_reader() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {};
  const pid_t reader = fork();
  if (reader == 0) _exit(0);
  close(ends[0]);
  int status = 0;
  waitpid(reader, &status, 0);
  fileio::File writer = fileio::open(("/proc/self/fd/" + std::to_string(ends[1])).c_str(), 1, 0);
  close(ends[1]);
  return writer;
}

fileio::File full_device() { return fileio::open("/dev/full", 1, 0); }

}  // namespace

std::vector<fileio_test::RefusedWrite> fileio_test::refused_writes() {
  return {
      {"a full device", full_device, platform::ErrorKind::no_space},
      {"a FIFO whose reader has gone", fifo_without_reader, platform::ErrorKind::broken_pipe},
      {"a pipe whose reader has exited", pipe_without_reader, platform::ErrorKind::broken_pipe}};
}

namespace {

// SIGPIPE keeps its default disposition, which ends the process: the test
// program itself would die if a write raised it.
TEST(Faults, AWriteToAPipeWhoseReaderHasGoneGivesMinusFourAndTheProcessGoesOn) {
  struct sigaction default_action {};
  struct sigaction previous {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ASSERT_EQ(sigaction(SIGPIPE, &default_action, &previous), 0);
  ASSERT_FALSE(sigpipe_blocked());
  for (fileio::File (*open)() : {fifo_without_reader, pipe_without_reader}) {
    fileio::File writer = open();
    ASSERT_FALSE(writer.closed);
    EXPECT_EQ(writer.write("abc", 3), -4);
    EXPECT_EQ(writer.write_str("abc"), -4);
    writer.close();
    EXPECT_FALSE(sigpipe_pending()) << "the write left its signal behind";
    EXPECT_FALSE(sigpipe_blocked()) << "the caller's signal mask changed";
    struct sigaction now {};
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the caller's disposition changed";
  }
  sigaction(SIGPIPE, &previous, nullptr);
}

TEST(Faults, ASigpipeTheCallerHadPendingStaysPendingThroughAFailedWrite) {
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  sigset_t previous;
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &sigpipe, &previous), 0);
  for (fileio::File (*open)() : {fifo_without_reader, pipe_without_reader}) {
    ASSERT_EQ(raise(SIGPIPE), 0);
    fileio::File writer = open();
    ASSERT_FALSE(writer.closed);
    EXPECT_EQ(writer.write("abc", 3), -4);
    writer.close();
    EXPECT_TRUE(sigpipe_pending());
    EXPECT_TRUE(sigpipe_blocked());
    const timespec no_wait{};
    EXPECT_EQ(sigtimedwait(&sigpipe, nullptr, &no_wait), SIGPIPE);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TEST(Faults, AReadOfUnmappedMemoryGivesMinusFourFromReadAndReadline) {
  // Address 0 of the process's own memory is never mapped.
  fileio::File memory = fileio::open("/proc/self/mem", 0, 0);
  ASSERT_FALSE(memory.closed);
  char bytes[16];
  EXPECT_EQ(memory.read(bytes, sizeof bytes), -4);
  EXPECT_FALSE(memory.closed);
  EXPECT_EQ(memory.tell(), 0);
  std::memset(bytes, '#', sizeof bytes);
  EXPECT_EQ(memory.readline(bytes, sizeof bytes), -4);
  EXPECT_EQ(bytes[0], 0) << "the buffer holds an empty line";
  EXPECT_EQ(memory.close(), 0);
}

// `size` bytes of new memory below 2 GiB, where a 32-bit seek reaches: at
// the first of a few addresses there that nothing holds yet. x86-64's
// MAP_32BIT asks for the same but is x86's alone.
void* map_below_2_gib(std::size_t size) {
  for (std::uintptr_t at = 0x10000000; at < 0x80000000; at += 0x10000000) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the address asked for is a number
    void* region = mmap(reinterpret_cast<void*>(at), size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (region != MAP_FAILED) return region;
  }
  return MAP_FAILED;
}

TEST(Faults, ReadlineReturnsTheBytesBeforeAFailureAndReportsItOnTheNextCall) {
  // Two bytes at the very end of a mapped page whose successor is unmapped,
  // low enough in memory for a 32-bit seek to reach.
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* region = map_below_2_gib(2 * page);
  ASSERT_NE(region, MAP_FAILED);
  char* const first_page = static_cast<char*>(region);
  ASSERT_EQ(munmap(first_page + page, page), 0);
  first_page[page - 2] = 'x';
  first_page[page - 1] = 'y';
  const auto address = reinterpret_cast<std::uintptr_t>(first_page + page - 2);
  ASSERT_LE(address, std::uintptr_t{0x7FFFFFFF});

  fileio::File memory = fileio::open("/proc/self/mem", 0, 0);
  ASSERT_FALSE(memory.closed);
  const auto position = static_cast<std::int32_t>(address);
  ASSERT_EQ(memory.seek(position, 0), position);
  char line[16];
  EXPECT_EQ(memory.readline(line, sizeof line), 2);
  EXPECT_STREQ(line, "xy");
  EXPECT_EQ(memory.readline(line, sizeof line), -4);
  EXPECT_STREQ(line, "");
  memory.close();
  munmap(first_page, page);
}

}  // namespace
