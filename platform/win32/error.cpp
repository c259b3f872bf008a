// Windows: GetLastError() values, as the kernel's file services leave them.
#include <windows.h>

#include "record_error.hpp"

namespace platform {

// Many system codes fold into one kind, so callers can branch on a cause without knowing Windows
// values. A code with no case of its own becomes `other`, which still tells a failure from `none`.
ErrorKind error_kind_of(std::uint32_t code) noexcept {
  switch (code) {
    case ERROR_SUCCESS: return ErrorKind::none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ErrorKind::not_found;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return ErrorKind::already_exists;
    // Also the code create_file records when it refuses to truncate without write access.
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return ErrorKind::access_denied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return ErrorKind::sharing_violation;
    case ERROR_INVALID_HANDLE: return ErrorKind::bad_handle;
    // set_file_pointer records this code for a position beyond 32 bits, so that refusal and a seek
    // before the start of the file give the same kind.
    case ERROR_INVALID_PARAMETER:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK:
    case ERROR_INVALID_NAME: return ErrorKind::invalid_argument;
    case ERROR_INVALID_FUNCTION:  // Wine's answer to positioning or sizing a pipe
    case ERROR_SEEK_ON_DEVICE: return ErrorKind::not_supported;
    case ERROR_FILENAME_EXCED_RANGE: return ErrorKind::name_too_long;
    case ERROR_TOO_MANY_OPEN_FILES: return ErrorKind::too_many_open_files;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ErrorKind::no_space;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED: return ErrorKind::broken_pipe;
    // Despite its name this code concerns an invalid memory address, not permissions, hence its
    // separation from ERROR_ACCESS_DENIED.
    case ERROR_NOACCESS: return ErrorKind::bad_address;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_CRC: return ErrorKind::io_error;
    default: return ErrorKind::other;
  }
}

}  // namespace platform
