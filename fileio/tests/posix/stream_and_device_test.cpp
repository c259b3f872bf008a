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

// Ends the test program, failing it, when the calls made while it lives have
// not returned within the bound: an open that waits for a FIFO's other end
// waits for ever.
class Deadline {
 public:
  explicit Deadline(const char* what) {
    guarded = what;
    struct sigaction action {};
    action.sa_handler = expire;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &previous_);
    alarm(5);
  }
  ~Deadline() {
    alarm(0);
    sigaction(SIGALRM, &previous_, nullptr);
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  static void expire(int /*signal*/) {
    constexpr char message[] = "did not return within 5 seconds: ";
    write(STDERR_FILENO, message, sizeof message - 1);
    write(STDERR_FILENO, guarded, std::char_traits<char>::length(guarded));
    write(STDERR_FILENO, "\n", 1);
    _exit(1);
  }
  static inline const char* guarded = "";
  struct sigaction previous_ {};
};

// The bytes waiting in `fd`, read without waiting for more.
std::string waiting_in(int fd) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, 1000) != 1 || (ready.revents & POLLIN) == 0) return {};
  char bytes[256];
  const ssize_t got = read(fd, bytes, sizeof bytes);
  return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : std::string();
}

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
  // Opens a writer, which puts `bytes` into the FIFO. It needs a reader to
  // open without waiting, and to write without SIGPIPE: one is held meanwhile.
  void open_writer(const std::string& bytes) {
    const int held = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    write(writer, bytes.data(), bytes.size());
    close(held);
  }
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
class StreamsAndDevices : public testing::Test {};
TYPED_TEST_SUITE(StreamsAndDevices, fileio_test::BothClasses);

enum class Peer { none, reader, writer };

TYPED_TEST(StreamsAndDevices, AFifoOpensAtOnceInEveryModeWithOrWithoutItsOtherEnd) {
  struct Case {
    std::int32_t mode;
    Peer peer;
    ErrorKind refusal;      // none: the open succeeds
    const char* read_back;  // after writing "x" where writable; nullptr: not read
  };
  // With nothing at the other end, a reader reads the end of file, a writer
  // is refused, and a reader and writer is its own other end.
  const Case cases[] = {
      {0, Peer::none, ErrorKind::none, ""},
      {1, Peer::none, ErrorKind::not_found, nullptr},
      {2, Peer::none, ErrorKind::not_found, nullptr},
      {3, Peer::none, ErrorKind::none, "x"},
      {4, Peer::none, ErrorKind::none, "x"},
      {5, Peer::none, ErrorKind::none, "x"},
      {6, Peer::none, ErrorKind::already_exists, nullptr},
      {7, Peer::none, ErrorKind::already_exists, nullptr},
      {9, Peer::none, ErrorKind::none, ""},
      {0, Peer::writer, ErrorKind::none, "w"},
      {1, Peer::reader, ErrorKind::none, nullptr},
      {2, Peer::reader, ErrorKind::none, nullptr},
      {6, Peer::reader, ErrorKind::already_exists, nullptr},
  };
  const char* const peer_names[] = {"no other end", "a reader", "a writer"};
  for (const Case& c : cases) {
    const std::string name =
        "mode " + std::to_string(c.mode) + ", " + peer_names[static_cast<int>(c.peer)];
    SCOPED_TRACE(name);
    Fifo fifo;
    if (c.peer == Peer::reader) fifo.open_reader();
    if (c.peer == Peer::writer) fifo.open_writer("w");
    const Deadline deadline(name.c_str());
    TypeParam file = open_as<TypeParam>(fifo.path, c.mode);
    EXPECT_EQ(file.closed, c.refusal != ErrorKind::none);
    if (file.closed) {
      EXPECT_STREQ(platform::error_kind_name(platform::last_error().kind),
                   platform::error_kind_name(c.refusal));
      continue;
    }
    if (file.writable) {
      EXPECT_EQ(file.write_str("x"), 1);
    }
    if (c.peer == Peer::reader) {
      EXPECT_EQ(waiting_in(fifo.reader), "x");
    }
    if (c.read_back != nullptr) {
      char bytes[8] = {};
      EXPECT_EQ(file.read(bytes, sizeof bytes - 1),
                static_cast<std::int32_t>(std::char_traits<char>::length(c.read_back)));
      EXPECT_STREQ(bytes, c.read_back);
    }
    EXPECT_EQ(file.close(), 0);
  }
}

// The open does not wait, but what follows it does, as before: a read for
// bytes a writer has yet to send, and a write larger than the pipe holds.
TYPED_TEST(StreamsAndDevices, ReadsAndWritesOfAFifoStillWaitForItsOtherEnd) {
  const Deadline deadline("a read or write of a FIFO");
  Fifo to_read;
  to_read.open_writer("");
  TypeParam reader = open_as<TypeParam>(to_read.path, 0);
  ASSERT_FALSE(reader.closed);
  std::thread late_writer([fd = to_read.writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    write(fd, "late", 4);
  });
  char bytes[8] = {};
  EXPECT_EQ(reader.read(bytes, sizeof bytes - 1), 4);
  EXPECT_STREQ(bytes, "late");
  late_writer.join();
  reader.close();

  Fifo to_write;
  to_write.open_reader();
  TypeParam writer = open_as<TypeParam>(to_write.path, 1);
  ASSERT_FALSE(writer.closed);
  const std::string block(std::size_t{1} << 20, 'b');
  std::size_t drained = 0;
  std::thread slow_reader([&drained, fd = to_write.reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    char chunk[65536];
    for (;;) {
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, 1000) != 1) break;
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got <= 0) break;
      drained += static_cast<std::size_t>(got);
    }
  });
  EXPECT_EQ(writer.write(block.data(), static_cast<std::uint32_t>(block.size())),
            static_cast<std::int32_t>(block.size()));
  writer.close();
  slow_reader.join();
  EXPECT_EQ(drained, block.size());
}

// Whatever POSIX gives as their size, pipes, FIFOs and devices have none,
// and many /proc files give 0 whatever they hold: read_all reads them for
// its capacity, as it reads an empty file, which gives nothing.
TYPED_TEST(StreamsAndDevices, ReadAllOfAFileWithoutATrueSizeReadsForTheCapacity) {
  std::ifstream version_file("/proc/version", std::ios::binary);
  const std::string version((std::istreambuf_iterator<char>(version_file)),
                            std::istreambuf_iterator<char>());
  ASSERT_GT(version.size(), 16u);
  Fifo fifo;
  fifo.open_writer("hello");
  Pipe pipe;
  ASSERT_EQ(write(pipe.ends[1], "hello", 5), 5);
  const test_support::TempDir dir;
  const std::string empty = dir.file("empty");
  test_support::write_file(empty, "");
  struct Case {
    const char* name;
    std::string path;
    std::uint32_t capacity;
    std::string stored;
    std::int32_t size;
  };
  const Case cases[] = {
      {"a FIFO holding hello", fifo.path, 64, "hello", -1},
      {"a pipe holding hello", pipe.read_path(), 64, "hello", -1},
      {"a FIFO with no writer", dir.file("lone-fifo"), 64, "", -1},
      {"/dev/null", "/dev/null", 64, "", -1},
      {"/dev/zero", "/dev/zero", 9, std::string(8, '\0'), -1},
      {"/proc/version", "/proc/version", 4096, version, 0},
      {"/proc/version, in part", "/proc/version", 9, version.substr(0, 8), 0},
      {"an empty file", empty, 64, "", 0},
  };
  ASSERT_EQ(mkfifo(dir.file("lone-fifo").c_str(), 0600), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Deadline deadline(c.name);
    TypeParam file = open_as<TypeParam>(c.path, 0);
    ASSERT_FALSE(file.closed);
    EXPECT_EQ(file.size(), c.size);
    std::string buffer(c.capacity + 1, '#');
    ASSERT_EQ(file.read_all(buffer.data(), c.capacity), static_cast<std::int32_t>(c.stored.size()));
    EXPECT_EQ(buffer.substr(0, c.stored.size()), c.stored);
    EXPECT_EQ(buffer[c.stored.size()], '\0');
    file.close();
  }
}

// A pipe or a terminal has no end to move to: every write appends.
TYPED_TEST(StreamsAndDevices, AnAppendOpenOfAPipeOrATerminalKeepsTheObject) {
  for (const std::int32_t mode : {2, 5}) {
    {
      SCOPED_TRACE("a pipe, mode " + std::to_string(mode));
      const Pipe pipe;
      TypeParam file = open_as<TypeParam>(pipe.write_path(), mode);
      ASSERT_FALSE(file.closed) << platform::error_kind_name(platform::last_error().kind);
      EXPECT_EQ(file.write_str("x"), 1);
      EXPECT_EQ(waiting_in(pipe.ends[0]), "x");
      file.close();
    }
    {
      SCOPED_TRACE("a terminal, mode " + std::to_string(mode));
      const Terminal terminal;
      ASSERT_FALSE(terminal.path.empty());
      TypeParam file = open_as<TypeParam>(terminal.path, mode);
      ASSERT_FALSE(file.closed) << platform::error_kind_name(platform::last_error().kind);
      EXPECT_EQ(file.write_str("x"), 1);
      EXPECT_EQ(waiting_in(terminal.master), "x");
      file.close();
    }
  }
}

// fsync refuses what has nothing to synchronise; a flush of it succeeds.
TYPED_TEST(StreamsAndDevices, AFlushAfterACompleteWriteToAPipeOrADeviceSucceeds) {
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
