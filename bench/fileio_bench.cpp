// fileio's reads and writes against the POSIX calls they are built on, in one
// program and one run, on a file in a temporary directory: /dev/shm when it
// is writable, so that memory and not a device sets the pace, else $TMPDIR
// or /tmp (the directory is in the output's context).
//
// Benchmark names: <operation>/<bytes>, the operation one of
//   read       read the file's <bytes> bytes from its start
//   write      write <bytes> bytes over the file's start
//   read_all   File::read_all of the whole file, against the calls it makes:
//              fstat for the size, lseek to the start, one read
// Each iteration makes the fileio call and the raw one, in turn first, and
// times each apart, so that both meet the same load on a shared machine; the
// counters fileio_ns and raw_ns are their median times per call, ratio the
// first over the second. Every read and write first moves back to the start with
// the same lseek on both sides (on the File's own descriptor, not through
// File::seek, which makes two calls), so the two differ only by the layer.
// The File is opened apart from the raw descriptor, on the same file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "alternating_pair.hpp"
#include "fileio/fileio.hpp"

namespace {

constexpr std::uint32_t sizes[] = {1, 64, 4 << 10, 64 << 10, 1 << 20};
constexpr std::int32_t read_existing_for_writing = 3;  // fileio's open mode 3: read and write

[[noreturn]] void fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

std::string make_directory() {
  const char* parent = std::getenv("TMPDIR");
  if (access("/dev/shm", W_OK) == 0) {
    parent = "/dev/shm";
  } else if (parent == nullptr) {
    parent = "/tmp";
  }
  std::string pattern = parent;
  pattern.append("/fileio_bench.XXXXXX");
  if (mkdtemp(pattern.data()) == nullptr) fail("fileio_bench: mkdtemp");
  return pattern;
}

const std::string& directory() {
  static const std::string made = make_directory();
  return made;
}

// A file of `size` bytes opened twice: as a fileio File and as a raw
// descriptor. Removed when the benchmark is done with it.
class ScratchFile {
 public:
  explicit ScratchFile(std::uint32_t size) : path_(directory() + "/" + std::to_string(size)) {
    const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    const std::vector<char> bytes(size, 'x');
    if (fd < 0 || write(fd, bytes.data(), size) != static_cast<ssize_t>(size)) {
      fail("fileio_bench: creating the file");
    }
    close(fd);
    raw_ = open(path_.c_str(), O_RDWR);
    file_ = fileio::open(path_.c_str(), read_existing_for_writing, 0);
    if (raw_ < 0 || file_.closed) fail("fileio_bench: opening the file");
  }
  ~ScratchFile() {
    file_.close();
    close(raw_);
    unlink(path_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  fileio::File& file() { return file_; }
  [[nodiscard]] int raw() const { return raw_; }
  // The descriptor in the File's handle, which on POSIX carries it as is.
  [[nodiscard]] int file_descriptor() const {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(file_.handle));
  }

 private:
  std::string path_;
  fileio::File file_;
  int raw_ = -1;
};

void rewind(int fd) {
  if (lseek(fd, 0, SEEK_SET) != 0) fail("fileio_bench: lseek");
}

using Clock = std::chrono::steady_clock;

// The time `transfer(scratch, buffer)` takes, which must move `size` bytes.
template <class Transfer>
Clock::duration timed(benchmark::State& state, std::uint32_t size, ScratchFile& scratch,
                      std::vector<char>& buffer, Transfer transfer) {
  const Clock::time_point start = Clock::now();
  const std::int64_t moved = transfer(scratch, buffer.data());
  const Clock::time_point end = Clock::now();
  if (moved != static_cast<std::int64_t>(size)) state.SkipWithError("short transfer");
  return end - start;
}

// Times both transfers on a file of `size` bytes, alternating which goes
// first. The buffer has room for read_all's terminator.
template <class FileioTransfer, class RawTransfer>
void compare(benchmark::State& state, std::uint32_t size, FileioTransfer fileio_transfer,
             RawTransfer raw_transfer) {
  ScratchFile scratch(size);
  std::vector<char> buffer(size + 1, 'y');
  bench::time_alternating_pair<std::chrono::duration<double, std::nano>>(
      state, "fileio_ns", [&] { return timed(state, size, scratch, buffer, fileio_transfer); },
      "raw_ns", [&] { return timed(state, size, scratch, buffer, raw_transfer); });
}

// A read or a write of the file's first `size` bytes: File's member
// `file_call` against the system's `raw_call`.
template <auto file_call, auto raw_call>
void from_start_both(benchmark::State& state, std::uint32_t size) {
  compare(
      state, size,
      [size](ScratchFile& scratch, char* buffer) {
        rewind(scratch.file_descriptor());
        return (scratch.file().*file_call)(buffer, size);
      },
      [size](ScratchFile& scratch, char* buffer) {
        rewind(scratch.raw());
        return raw_call(scratch.raw(), buffer, size);
      });
}

// The raw side is what read_all does, in the system's own calls: the size,
// the start, one read of the size, a terminator.
void read_all_both(benchmark::State& state, std::uint32_t size) {
  compare(
      state, size,
      [size](ScratchFile& scratch, char* buffer) {
        return scratch.file().read_all(buffer, size + 1);
      },
      [](ScratchFile& scratch, char* buffer) {
        struct stat status {};
        if (fstat(scratch.raw(), &status) != 0) fail("fileio_bench: fstat");
        rewind(scratch.raw());
        const ssize_t got = read(scratch.raw(), buffer, static_cast<std::size_t>(status.st_size));
        if (got >= 0) buffer[got] = 0;
        return got;
      });
}

using Body = void (*)(benchmark::State&, std::uint32_t);

void register_operation(const char* operation, Body body) {
  for (const std::uint32_t size : sizes) {
    std::string name = operation;
    name.append("/").append(std::to_string(size));
    benchmark::RegisterBenchmark(name.c_str(), body, size);
  }
}

}  // namespace

int main(int argc, char** argv) {
  register_operation("read", from_start_both<&fileio::File::read, ::read>);
  register_operation("write", from_start_both<&fileio::File::write, ::write>);
  register_operation("read_all", read_all_both);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("directory", directory());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rmdir(directory().c_str());
  return 0;
}
