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
// Every read and write iteration first moves back to the start with the same
// lseek on both sides (on the File's own descriptor, not through File::seek,
// which makes two calls), so the two differ only by the layer. The File is
// opened apart from the raw descriptor, on the same file.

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

// Times `transfer(scratch, buffer)`, which must move `size` bytes, on a file
// of that size. The buffer has room for read_all's terminator.
template <class Transfer>
void measure(benchmark::State& state, std::uint32_t size, Transfer transfer) {
  ScratchFile scratch(size);
  std::vector<char> buffer(size + 1, 'y');
  for (auto _ : state) {
    const std::int64_t moved = transfer(scratch, buffer.data());
    if (moved != static_cast<std::int64_t>(size)) state.SkipWithError("short transfer");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void fileio_read(benchmark::State& state, std::uint32_t size) {
  measure(state, size, [size](ScratchFile& scratch, char* buffer) {
    rewind(scratch.file_descriptor());
    return scratch.file().read(buffer, size);
  });
}

void raw_read(benchmark::State& state, std::uint32_t size) {
  measure(state, size, [size](ScratchFile& scratch, char* buffer) {
    rewind(scratch.raw());
    return read(scratch.raw(), buffer, size);
  });
}

void fileio_write(benchmark::State& state, std::uint32_t size) {
  measure(state, size, [size](ScratchFile& scratch, char* buffer) {
    rewind(scratch.file_descriptor());
    return scratch.file().write(buffer, size);
  });
}

void raw_write(benchmark::State& state, std::uint32_t size) {
  measure(state, size, [size](ScratchFile& scratch, char* buffer) {
    rewind(scratch.raw());
    return write(scratch.raw(), buffer, size);
  });
}

void fileio_read_all(benchmark::State& state, std::uint32_t size) {
  measure(state, size, [size](ScratchFile& scratch, char* buffer) {
    return scratch.file().read_all(buffer, size + 1);
  });
}

// What read_all does, in the system's own calls: the size, the start, one
// read of the size, a terminator.
void raw_read_all(benchmark::State& state, std::uint32_t size) {
  measure(state, size, [](ScratchFile& scratch, char* buffer) {
    struct stat status {};
    if (fstat(scratch.raw(), &status) != 0) fail("fileio_bench: fstat");
    rewind(scratch.raw());
    const ssize_t got = read(scratch.raw(), buffer, static_cast<std::size_t>(status.st_size));
    if (got >= 0) buffer[got] = 0;
    return got;
  });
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
