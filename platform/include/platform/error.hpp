#pragma once

// Why a platform call failed. Each service still reports failure its own way
// (a false, a null, invalid_file_handle, invalid_set_file_pointer); after a
// file service fails, last_error() gives the cause, in kinds that mean the
// same on every system, with the system's own code beside it.

#include <cstdint>

namespace platform {

enum class ErrorKind : std::uint8_t {
  none,                 // no file service has failed in this thread
  not_found,            // the file, a directory on its path, or a written pipe's reader is missing
  already_exists,       // a new file was asked for and one is there
  access_denied,        // the system, or the handle's access rights, refuse it; a directory
  sharing_violation,    // another open's share mode refuses it (Windows)
  bad_handle,           // the handle does not stand for an open file
  invalid_argument,     // a value the call does not take: an origin, a position, an access
  not_supported,        // no position or size to give or set: a pipe, FIFO, terminal, device
  name_too_long,        // the path is longer than the system takes
  too_many_open_files,  // the process or the system has no handle to spare
  no_space,             // the device or the quota is full
  broken_pipe,          // the other end of a pipe has gone
  bad_address,          // a buffer the system cannot read or write
  io_error,             // the device failed
  other,                // a cause none of the above names
};

struct SystemError {
  ErrorKind kind = ErrorKind::none;
  std::uint32_t code = 0;  // the system's own: errno on POSIX, GetLastError() on Windows
};

// The cause of the last file service call of this thread that failed; calls
// that succeed leave it as it is.
SystemError last_error() noexcept;

// The kind's name as written above, for diagnostics.
const char* error_kind_name(ErrorKind kind) noexcept;

}  // namespace platform
