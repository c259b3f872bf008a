// Windows: the kernel's file services, called with the interface's values
// unchanged; no security attributes, no template file, no overlapped I/O.
// Two calls are checked first, where the documented behaviour is not what
// every implementation gives: a truncation without write access, and a
// position beyond 32 bits.
#include "platform/file.hpp"

#include <windows.h>

#include <type_traits>

#include "record_error.hpp"

namespace platform {
namespace {

static_assert(std::is_same_v<FileHandle, HANDLE>);
// Wide paths are UTF-16 code units on both sides of the call.
static_assert(sizeof(char16_t) == sizeof(wchar_t));

// Truncating needs write access, Windows documents; Wine empties the file
// for a handle that may only read.
// Keeps the system's error as the cause of the failure the caller reports.
bool failed() {
  record_error(GetLastError());
  return false;
}

FileHandle opened_or_failed(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) failed();
  return handle;
}

bool truncates_without_write_access(std::uint32_t access, std::uint32_t disposition) {
  return disposition == truncate_existing && (access & generic_write) == 0;
}

// SetFilePointer with a high part, which gives the whole new position. Its
// low part alone cannot tell 0xFFFFFFFF from a failure: the error code can.
bool move_file_pointer(HANDLE handle, std::int64_t distance, DWORD origin, std::int64_t& position) {
  const auto bits = static_cast<std::uint64_t>(distance);
  LONG high = static_cast<LONG>(bits >> 32);
  SetLastError(NO_ERROR);
  const DWORD low = SetFilePointer(handle, static_cast<LONG>(bits & 0xFFFFFFFF), &high, origin);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
  const std::uint64_t high_bits = static_cast<DWORD>(high);
  position = static_cast<std::int64_t>(high_bits << 32 | low);
  return true;
}

}  // namespace

FileHandle create_file(const char* path, std::uint32_t access, std::uint32_t share_mode,
                       std::uint32_t disposition, std::uint32_t attributes) noexcept {
  if (truncates_without_write_access(access, disposition)) {
    record_error(ERROR_ACCESS_DENIED);
    return invalid_file_handle;
  }
  return opened_or_failed(
      CreateFileA(path, access, share_mode, nullptr, disposition, attributes, nullptr));
}

FileHandle create_file(const char16_t* path, std::uint32_t access, std::uint32_t share_mode,
                       std::uint32_t disposition, std::uint32_t attributes) noexcept {
  if (truncates_without_write_access(access, disposition)) {
    record_error(ERROR_ACCESS_DENIED);
    return invalid_file_handle;
  }
  return opened_or_failed(CreateFileW(reinterpret_cast<const wchar_t*>(path), access, share_mode,
                                      nullptr, disposition, attributes, nullptr));
}

bool read_file(FileHandle handle, void* buffer, std::uint32_t count,
               std::uint32_t& bytes_read) noexcept {
  DWORD done = 0;
  const bool succeeded = ReadFile(handle, buffer, count, &done, nullptr) != 0;
  bytes_read = done;
  return succeeded || failed();
}

bool write_file(FileHandle handle, const void* buffer, std::uint32_t count,
                std::uint32_t& bytes_written) noexcept {
  DWORD done = 0;
  const bool succeeded = WriteFile(handle, buffer, count, &done, nullptr) != 0;
  bytes_written = done;
  return succeeded || failed();
}

std::uint32_t set_file_pointer(FileHandle handle, std::int32_t distance,
                               std::uint32_t origin) noexcept {
  // Without a high part Windows documents a failure for a position beyond 32
  // bits, and Wine moves there and gives its low bits instead; with one, both
  // move, and the position is put back.
  std::int64_t before = 0;
  std::int64_t after = 0;
  if (!move_file_pointer(handle, 0, FILE_CURRENT, before) ||
      !move_file_pointer(handle, distance, origin, after)) {
    failed();
    return invalid_set_file_pointer;
  }
  if (after > std::int64_t{0xFFFFFFFF}) {
    std::int64_t restored = 0;
    move_file_pointer(handle, before, FILE_BEGIN, restored);
    record_error(ERROR_INVALID_PARAMETER);  // what SetFilePointer documents without a high part
    return invalid_set_file_pointer;
  }
  return static_cast<std::uint32_t>(after);
}

bool get_file_size(FileHandle handle, std::int64_t& size) noexcept {
  LARGE_INTEGER queried;
  if (GetFileSizeEx(handle, &queried) == 0) return failed();
  size = queried.QuadPart;
  return true;
}

bool flush_file_buffers(FileHandle handle) noexcept {
  return FlushFileBuffers(handle) != 0 || failed();
}

bool close_handle(FileHandle handle) noexcept { return CloseHandle(handle) != 0 || failed(); }

}  // namespace platform
