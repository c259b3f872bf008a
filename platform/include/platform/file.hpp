#pragma once

// File services, modelled on the Windows ones so that the Windows build can
// pass its calls through: access rights, share mode, creation disposition and
// attributes on open; a success flag and a byte count from reads and writes;
// the new position, which must fit in 32 bits, or invalid_set_file_pointer,
// from positioning. After a call fails, last_error() says why.

#include <cstdint>

#include "platform/error.hpp"

namespace platform {

// Pointer-sized, as on Windows. A failed open gives invalid_file_handle.
using FileHandle = void*;
// NOLINTNEXTLINE(performance-no-int-to-ptr): a handle is a number in a pointer, as on Windows
inline const FileHandle invalid_file_handle = reinterpret_cast<FileHandle>(~std::uintptr_t{0});

// Access rights.
inline constexpr std::uint32_t generic_read = 0x80000000;
inline constexpr std::uint32_t generic_write = 0x40000000;

// Share modes: what other opens of the same file may do meanwhile.
inline constexpr std::uint32_t file_share_read = 0x1;
inline constexpr std::uint32_t file_share_write = 0x2;
inline constexpr std::uint32_t file_share_delete = 0x4;

// Creation dispositions.
inline constexpr std::uint32_t create_new = 1;         // fails if the file exists
inline constexpr std::uint32_t create_always = 2;      // creates, or empties an existing file
inline constexpr std::uint32_t open_existing = 3;      // fails if the file is missing
inline constexpr std::uint32_t open_always = 4;        // opens, or creates a missing file
inline constexpr std::uint32_t truncate_existing = 5;  // empties; fails if missing

inline constexpr std::uint32_t file_attribute_normal = 0x80;

// Origins for set_file_pointer.
inline constexpr std::uint32_t file_begin = 0;
inline constexpr std::uint32_t file_current = 1;
inline constexpr std::uint32_t file_end = 2;
inline constexpr std::uint32_t invalid_set_file_pointer = 0xFFFFFFFF;

// Opens a file (never a directory) by a C-string path or a UTF-16 path. The
// access must hold generic_read, generic_write or both, and truncate_existing
// fails without generic_write, as Windows documents. The share mode binds
// only where the system has one (POSIX has none and ignores it); attributes
// other than file_attribute_normal are not promised anywhere. The open never
// waits for a pipe's other end: a FIFO opened to write with no reader fails
// (not_found), as a named pipe with no server does on Windows.
FileHandle create_file(const char* path, std::uint32_t access, std::uint32_t share_mode,
                       std::uint32_t disposition, std::uint32_t attributes) noexcept;
FileHandle create_file(const char16_t* path, std::uint32_t access, std::uint32_t share_mode,
                       std::uint32_t disposition, std::uint32_t attributes) noexcept;

// One synchronous read of up to `count` bytes. A read at end of file succeeds
// with bytes_read 0; on a file it stops short only there, while a pipe or a
// device gives what it has. Fails on a handle opened without generic_read,
// whatever the count.
bool read_file(FileHandle handle, void* buffer, std::uint32_t count,
               std::uint32_t& bytes_read) noexcept;

// One synchronous write: succeeds having written all `count` bytes, or fails.
// Fails on a handle opened without generic_write, whatever the count.
bool write_file(FileHandle handle, const void* buffer, std::uint32_t count,
                std::uint32_t& bytes_written) noexcept;

// Moves the position by the signed `distance` from `origin` and returns the
// new position, or invalid_set_file_pointer when it fails: an unknown origin,
// a position before the start or one beyond 32 bits, each leaving the
// position where it was. Past the end is allowed. A new position of exactly
// 0xFFFFFFFF cannot be told from a failure.
std::uint32_t set_file_pointer(FileHandle handle, std::int32_t distance,
                               std::uint32_t origin) noexcept;

// The file's size in bytes. Fails where there is none: on POSIX for anything
// but a regular file (not_supported), since the size POSIX gives a pipe,
// terminal or device says nothing of what reading it gives; on Windows where
// the system says so, as Wine does for a pipe.
bool get_file_size(FileHandle handle, std::int64_t& size) noexcept;

// Writes the file's buffered data through to the device. Fails on a handle
// opened without generic_write. A pipe or a device with nothing to write
// through succeeds.
bool flush_file_buffers(FileHandle handle) noexcept;

bool close_handle(FileHandle handle) noexcept;

}  // namespace platform
