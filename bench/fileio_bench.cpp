// fileio's reads and writes against the POSIX calls they are built on, in one
// program and one run, on a file in a temporary directory: /dev/shm when it
// is writable, so that memory and not a device sets the pace, else $TMPDIR
// or /tmp (the directory is in the output's context).
//
// Benchmark names: <operation>/<implementation>/<bytes>, the implementation
// "fileio" or "raw", the operation one of
//   read       read the file's <bytes> bytes from its start
//   write      write <bytes> bytes over the file's start
//   read_all   File::read_all of the whole file, against the calls it makes:
//              fstat for the size, lseek to the start, one read
// Every read and write iteration first moves the descriptor back to the
// start with the same lseek on both sides, so the two differ only by the
// layer. fileio's File is opened apart from the raw descriptor, on the same
// file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
  int raw() const { return raw_; }
  // The descriptor in the File's handle, which on POSIX carries it as is.
  int file_descriptor() const {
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

void check(benchmark::State& state, std::int64_t result, std::uint32_t size) {
  if (result != static_cast<std::int64_t>(size)) state.SkipWithError("short transfer");
}

void done(benchmark::State& state, std::uint32_t size) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void fileio_read(benchmark::State& state, std::uint32_t size) {
  ScratchFile scratch(size);
  std::vector<char> buffer(size);
  for (auto _ : state) {
    rewind(scratch.file_descriptor());
    check(state, scratch.file().read(buffer.data(), size), size);
    benchmark::DoNotOptimize(buffer.data());
  }
  done(state, size);
}

void raw_read(benchmark::State& state, std::uint32_t size) {
  ScratchFile scratch(size);
  std::vector<char> buffer(size);
  for (auto _ : state) {
    rewind(scratch.raw());
    check(state, read(scratch.raw(), buffer.data(), size), size);
    benchmark::DoNotOptimize(buffer.data());
  }
  done(state, size);
}

void fileio_write(benchmark::State& state, std::uint32_t size) {
  ScratchFile scratch(size);
  const std::vector<char> buffer(size, 'y');
  for (auto _ : state) {
    rewind(scratch.file_descriptor());
    check(state, scratch.file().write(buffer.data(), size), size);
  }
  done(state, size);
}

void raw_write(benchmark::State& state, std::uint32_t size) {
  ScratchFile scratch(size);
  const std::vector<char> buffer(size, 'y');
  for (auto _ : state) {
    rewind(scratch.raw());
    check(state, write(scratch.raw(), buffer.data(), size), size);
  }
  done(state, size);
}

void fileio_read_all(benchmark::State& state, std::uint32_t size) {
  ScratchFile scratch(size);
  std::vector<char> buffer(size + 1);
  for (auto _ : state) {
    check(state, scratch.file().read_all(buffer.data(), size + 1), size);
    benchmark::DoNotOptimize(buffer.data());
  }
  done(state, size);
}

// What read_all does, in the system's own calls: the size, the start, one
// read of the size, a terminator.
void raw_read_all(benchmark::State& state, std::uint32_t size) {
  ScratchFile scratch(size);
  std::vector<char> buffer(size + 1);
  for (auto _ : state) {
    struct stat status {};
    if (fstat(scratch.raw(), &status) != 0) fail("fileio_bench: fstat");
    rewind(scratch.raw());
    const ssize_t got =
        read(scratch.raw(), buffer.data(), static_cast<std::size_t>(status.st_size));
    if (got >= 0) buffer[static_cast<std::size_t>(got)] = 0;
    check(state, got, size);
    benchmark::DoNotOptimize(buffer.data());
  }
  done(state, size);
}

using Body = void (*)(benchmark::State&, std::uint32_t);

std::string name(const char* operation, const char* implementation, std::uint32_t size) {
  std::string full = operation;
  full.append("/").append(implementation).append("/").append(std::to_string(size));
  return full;
}

void register_operation(const char* operation, Body fileio_body, Body raw_body) {
  for (const std::uint32_t size : sizes) {
    benchmark::RegisterBenchmark(name(operation, "fileio", size).c_str(), fileio_body, size);
    benchmark::RegisterBenchmark(name(operation, "raw", size).c_str(), raw_body, size);
  }
}

}  // namespace

int main(int argc, char** argv) {
  register_operation("read", fileio_read, raw_read);
  register_operation("write", fileio_write, raw_write);
  register_operation("read_all", fileio_read_all, raw_read_all);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("directory", directory());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rmdir(directory().c_str());
  return 0;
}
