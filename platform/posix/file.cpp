// POSIX: a handle carries the file descriptor and whether it is a regular
// file; the Windows behaviour callers rely on (dispositions, access checks,
// whole writes, failed writes to a pipe whose reader has gone, 32-bit
// positioning) is built over open, read, write, lseek and fsync.
#include "platform/file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "record_error.hpp"
#include "sigpipe_held.hpp"
#include "utf16_to_utf8.hpp"

namespace platform {
namespace {

static_assert(sizeof(off_t) == 8, "positions and sizes must be 64-bit");

// A handle is the descriptor, with the bit above its 32 set for one that is
// not a regular file (a pipe, FIFO, socket or device): such a descriptor may
// give less than a read asks before its end, and a write to it may find that
// its reader has gone. A regular file's handle is its descriptor as it is.
constexpr std::uintptr_t stream_bit = std::uintptr_t{1} << 32;

FileHandle handle_from_fd(int fd, bool regular_file) {
  const auto bits = static_cast<std::uintptr_t>(fd) | (regular_file ? 0 : stream_bit);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the descriptor is carried in the handle's bits
  return reinterpret_cast<FileHandle>(bits);
}

// A value that cannot be a descriptor, invalid_file_handle among them, gives
// -1, on which every call fails.
int fd_from_handle(FileHandle handle) {
  const auto bits = reinterpret_cast<std::uintptr_t>(handle) & ~stream_bit;
  return std::in_range<int>(bits) ? static_cast<int>(bits) : -1;
}

bool is_stream(FileHandle handle) {
  return (reinterpret_cast<std::uintptr_t>(handle) & stream_bit) != 0;
}

// Writes until all `count` bytes are written or a write fails.
bool write_all(int fd, const unsigned char* bytes, std::uint32_t count,
               std::uint32_t& bytes_written) {
  bytes_written = 0;
  // The first call is made even for no bytes, so that a handle without write
  // access is refused whatever the count.
  for (;;) {
    const ssize_t put = write(fd, bytes + bytes_written, count - bytes_written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    if (put == 0 && count > 0) {
      errno = EIO;
      return false;
    }
    bytes_written += static_cast<std::uint32_t>(put);
    if (bytes_written == count) return true;
  }
}

// Keeps `code` as the cause of the failure the caller reports.
bool failed(int code) {
  record_error(static_cast<std::uint32_t>(code));
  return false;
}

// A failed read or write: EBADF on a descriptor that is open means one
// opened without the access the call needs, which Windows calls a denial.
bool failed_transfer(int fd) {
  const int cause = errno;
  return failed(cause == EBADF && fcntl(fd, F_GETFD) >= 0 ? EACCES : cause);
}

// Opens again where a signal handler interrupted the open.
int open_retrying(const char* path, int flags) {
  int fd = -1;
  do {
    fd = open(path, flags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A FIFO's open waits for its other end, for ever if none comes, where
// Windows never waits: opened without blocking, a reader opens with no writer
// (and reads the end of file) and a writer with no reader fails with ENXIO.
// A file whose lease another process holds refuses such an open; waiting for
// the lease's break, as Windows waits for an oplock's, is what opening it
// always did.
int open_without_waiting_for_a_peer(const char* path, int flags) {
  const int fd = open_retrying(path, flags | O_NONBLOCK);
  return fd < 0 && errno == EWOULDBLOCK ? open_retrying(path, flags) : fd;
}

// Reads and writes wait for a pipe's other end, as on Windows.
bool made_blocking_again(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

FileHandle failed_open(int code) {
  failed(code);
  return invalid_file_handle;
}

std::uint32_t failed_move(int code) {
  failed(code);
  return invalid_set_file_pointer;
}

// The open's flags, or the errno value of why the request cannot be opened.
int open_flags(std::uint32_t access, std::uint32_t disposition, int& flags) {
  const bool read = (access & generic_read) != 0;
  const bool write = (access & generic_write) != 0;
  if (read && write) {
    flags = O_RDWR;
  } else if (write) {
    flags = O_WRONLY;
  } else if (read) {
    flags = O_RDONLY;
  } else {
    return EINVAL;  // every POSIX descriptor reads or writes
  }
  switch (disposition) {
    case create_new: flags |= O_CREAT | O_EXCL; return 0;
    case create_always: flags |= O_CREAT | O_TRUNC; return 0;
    case open_existing: return 0;
    case open_always: flags |= O_CREAT; return 0;
    case truncate_existing:  // Windows truncates only through write access
      flags |= O_TRUNC;
      return write ? 0 : EACCES;
    default: return EINVAL;
  }
}

}  // namespace

FileHandle create_file(const char* path, std::uint32_t access, std::uint32_t /*share_mode*/,
                       std::uint32_t disposition, std::uint32_t /*attributes*/) noexcept {
  int flags = 0;
  if (const int refused = open_flags(access, disposition, flags)) return failed_open(refused);
  const int fd = open_without_waiting_for_a_peer(path, flags | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failed_open(errno);
  struct stat status {};
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode) || !made_blocking_again(fd)) {
    const int cause = S_ISDIR(status.st_mode) ? EISDIR : errno;
    close(fd);
    return failed_open(cause);
  }
  return handle_from_fd(fd, S_ISREG(status.st_mode));
}

FileHandle create_file(const char16_t* path, std::uint32_t access, std::uint32_t share_mode,
                       std::uint32_t disposition, std::uint32_t attributes) noexcept {
  // A longer name would be refused by the kernel anyway.
  char utf8_path[PATH_MAX];
  if (!utf16_to_utf8(path, utf8_path, sizeof utf8_path)) {
    return failed_open(path == nullptr ? EFAULT : ENAMETOOLONG);
  }
  return create_file(utf8_path, access, share_mode, disposition, attributes);
}

bool read_file(FileHandle handle, void* buffer, std::uint32_t count,
               std::uint32_t& bytes_read) noexcept {
  const int fd = fd_from_handle(handle);
  auto* bytes = static_cast<unsigned char*>(buffer);
  bytes_read = 0;
  // A file, unlike a pipe or a device, fills the whole count up to its end,
  // as on Windows; Linux hands over at most about 2 GiB per call, and some
  // files a page at a time. An error after some bytes arrived leaves them
  // reported; the next read meets the error again.
  for (;;) {
    const ssize_t got = read(fd, bytes + bytes_read, count - bytes_read);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return bytes_read > 0 || failed_transfer(fd);
    bytes_read += static_cast<std::uint32_t>(got);
    if (got == 0 || bytes_read == count || is_stream(handle)) return true;
  }
}

bool write_file(FileHandle handle, const void* buffer, std::uint32_t count,
                std::uint32_t& bytes_written) noexcept {
  const int fd = fd_from_handle(handle);
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  if (!is_stream(handle)) return write_all(fd, bytes, count, bytes_written) || failed_transfer(fd);
  // A write that finds the reader gone raises SIGPIPE, which would end the
  // process; its failure is the report.
  const SigpipeHeld held;
  if (write_all(fd, bytes, count, bytes_written)) return true;
  if (errno == EPIPE) held.discard_raised();
  return failed_transfer(fd);
}

std::uint32_t set_file_pointer(FileHandle handle, std::int32_t distance,
                               std::uint32_t origin) noexcept {
  int whence = SEEK_SET;
  switch (origin) {
    case file_begin: whence = SEEK_SET; break;
    case file_current: whence = SEEK_CUR; break;
    case file_end: whence = SEEK_END; break;
    default: return failed_move(EINVAL);
  }
  const int fd = fd_from_handle(handle);
  // Only a move that can end beyond 32 bits needs the old position to put
  // back: one from the start by a 32-bit distance cannot, and one by nothing
  // from the current position does not move. Sparing the query keeps those
  // (every seek to the start, every tell) to one system call.
  const bool may_need_restoring = whence == SEEK_END || (whence == SEEK_CUR && distance != 0);
  off_t before = 0;
  if (may_need_restoring) {
    before = lseek(fd, 0, SEEK_CUR);
    if (before < 0) return failed_move(errno);
  }
  const off_t after = lseek(fd, distance, whence);  // before the start: fails, stays put
  if (after < 0) return failed_move(errno);
  if (after > off_t{0xFFFFFFFF}) {
    if (may_need_restoring) lseek(fd, before, SEEK_SET);
    return failed_move(EINVAL);  // what Windows gives for a position beyond its low part
  }
  return static_cast<std::uint32_t>(after);
}

bool get_file_size(FileHandle handle, std::int64_t& size) noexcept {
  struct stat status {};
  if (fstat(fd_from_handle(handle), &status) != 0) return failed(errno);
  // What POSIX gives any other file (0 for a pipe or a terminal, something
  // else for a block device) is not what reading it holds.
  if (!S_ISREG(status.st_mode)) return failed(ENOTSUP);
  size = status.st_size;
  return true;
}

bool flush_file_buffers(FileHandle handle) noexcept {
  const int fd = fd_from_handle(handle);
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return failed(errno);
  if ((flags & O_ACCMODE) == O_RDONLY) return failed(EACCES);
  int result = 0;
  do {
    result = fsync(fd);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return true;
  // A pipe, FIFO, socket or device without synchronisation holds nothing to
  // write through, and says so with EINVAL or EROFS; from a regular file
  // those are failures (EROFS where its file system was shut down on an error).
  const bool nothing_to_synchronise = is_stream(handle) && (errno == EINVAL || errno == EROFS);
  return nothing_to_synchronise || failed(errno);
}

bool close_handle(FileHandle handle) noexcept {
  return close(fd_from_handle(handle)) == 0 || failed(errno);
}

}  // namespace platform
