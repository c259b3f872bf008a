/*
 * Remembers the latest error separately for each thread. record_error translates a system code and
 * stores kind and code together, last_error returns a copy of that pair, and error_kind_name gives
 * the kind as text. Nothing here resets the record, so it stands until the same thread records
 * again.
 */
#include "platform/error.hpp"
#include "record_error.hpp"

namespace platform {
namespace {

// One record per thread needs no lock, and a failure elsewhere cannot overwrite it.
thread_local SystemError last{};

}  // namespace

void record_error(std::uint32_t code) noexcept { last = {error_kind_of(code), code}; }

SystemError last_error() noexcept { return last; }

const char* error_kind_name(ErrorKind kind) noexcept {
  switch (kind) {
    case ErrorKind::none: return "none";
    case ErrorKind::not_found: return "not_found";
    case ErrorKind::already_exists: return "already_exists";
    case ErrorKind::access_denied: return "access_denied";
    case ErrorKind::sharing_violation: return "sharing_violation";
    case ErrorKind::bad_handle: return "bad_handle";
    case ErrorKind::invalid_argument: return "invalid_argument";
    case ErrorKind::not_supported: return "not_supported";
    case ErrorKind::name_too_long: return "name_too_long";
    case ErrorKind::too_many_open_files: return "too_many_open_files";
    case ErrorKind::no_space: return "no_space";
    case ErrorKind::broken_pipe: return "broken_pipe";
    case ErrorKind::bad_address: return "bad_address";
    case ErrorKind::io_error: return "io_error";
    case ErrorKind::other: return "other";
  }
  // Reached only by a value that matches no enumerator.
  return "other";
}

}  // namespace platform
