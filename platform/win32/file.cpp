// Windows: the kernel's file services, called with the interface's values
// unchanged; no security attributes, no template file, no overlapped I/O.
#include "platform/file.hpp"

#include <windows.h>

#include <type_traits>

namespace platform {

static_assert(std::is_same_v<FileHandle, HANDLE>);
// Wide paths are UTF-16 code units on both sides of the call.
static_assert(sizeof(char16_t) == sizeof(wchar_t));

FileHandle create_file(const char* path, std::uint32_t access, std::uint32_t share_mode,
                       std::uint32_t disposition, std::uint32_t attributes) noexcept {
  return CreateFileA(path, access, share_mode, nullptr, disposition, attributes, nullptr);
}

FileHandle create_file(const char16_t* path, std::uint32_t access, std::uint32_t share_mode,
                       std::uint32_t disposition, std::uint32_t attributes) noexcept {
  return CreateFileW(reinterpret_cast<const wchar_t*>(path), access, share_mode, nullptr,
                     disposition, attributes, nullptr);
}

bool read_file(FileHandle handle, void* buffer, std::uint32_t count,
               std::uint32_t& bytes_read) noexcept {
  DWORD done = 0;
  const bool succeeded = ReadFile(handle, buffer, count, &done, nullptr) != 0;
  bytes_read = done;
  return succeeded;
}

bool write_file(FileHandle handle, const void* buffer, std::uint32_t count,
                std::uint32_t& bytes_written) noexcept {
  DWORD done = 0;
  const bool succeeded = WriteFile(handle, buffer, count, &done, nullptr) != 0;
  bytes_written = done;
  return succeeded;
}

std::uint32_t set_file_pointer(FileHandle handle, std::int32_t distance,
                               std::uint32_t origin) noexcept {
  return SetFilePointer(handle, distance, nullptr, origin);
}

bool get_file_size(FileHandle handle, std::int64_t& size) noexcept {
  LARGE_INTEGER queried;
  if (GetFileSizeEx(handle, &queried) == 0) return false;
  size = queried.QuadPart;
  return true;
}

bool flush_file_buffers(FileHandle handle) noexcept { return FlushFileBuffers(handle) != 0; }

bool close_handle(FileHandle handle) noexcept { return CloseHandle(handle) != 0; }

}  // namespace platform
