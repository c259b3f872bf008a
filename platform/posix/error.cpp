// POSIX: errno values, as the file services leave them, and as they set them
// for the refusals they make themselves.
#include <cerrno>

#include "record_error.hpp"

namespace platform {

ErrorKind error_kind_of(std::uint32_t code) noexcept {
  switch (static_cast<int>(code)) {
    case 0: return ErrorKind::none;
    case ENOENT:
    case ENOTDIR:
    case ENXIO: return ErrorKind::not_found;  // a FIFO opened to write, with no reader
    case EEXIST: return ErrorKind::already_exists;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return ErrorKind::access_denied;
    case EBADF: return ErrorKind::bad_handle;
    case EINVAL:
    case EOVERFLOW: return ErrorKind::invalid_argument;
    case ESPIPE:
    case ENOTSUP: return ErrorKind::not_supported;
    case ENAMETOOLONG: return ErrorKind::name_too_long;
    case EMFILE:
    case ENFILE: return ErrorKind::too_many_open_files;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorKind::no_space;
    case EPIPE: return ErrorKind::broken_pipe;
    case EFAULT: return ErrorKind::bad_address;
    case EIO: return ErrorKind::io_error;
    default: return ErrorKind::other;
  }
}

}  // namespace platform
