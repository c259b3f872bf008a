#pragma once

// Unbuffered file handles: every read and write is one platform call, and
// readline one call per byte. Every operation reports failure by a negative
// result; none throws, logs or prints.

#include <cstdint>

#include "platform/file.hpp"

namespace fileio {

// Results below zero. Anything else is a count, a position, a size or 0.
// A capacity below 2, a text for write_str of 4 GiB or more, or no size to give.
inline constexpr std::int32_t invalid_request = -1;
inline constexpr std::int32_t object_closed = -2;    // every operation but size on a closed object
inline constexpr std::int32_t not_permitted = -3;    // reading or writing outside the open mode
inline constexpr std::int32_t platform_failed = -4;  // a read, write, seek or flush failed

// A file opened by a path of PathChar: a C string (char) or UTF-16 code units
// (char16_t). A plain record that never closes its handle by itself: the
// caller closes it with close or __exit__. Copying copies the handle, and
// only one copy may be closed.
//
// Open modes: 0 read an existing file; 1 write, emptying or creating;
// 2 write at the end, creating; 3 read and write an existing file; 4 read and
// write, emptying or creating; 5 read and write at the end, creating; 6 write
// a new file; 7 read and write a new file. Any other mode is mode 0.
//
// Positions and sizes are 32-bit: nothing beyond the first 4 GiB can be
// positioned to, and positions and sizes from 2 GiB up come back negative.
template <typename PathChar>
struct BasicFile {
  platform::FileHandle handle = platform::invalid_file_handle;
  bool closed = true;  // holds no usable handle: never opened, failed to open, or closed
  bool readable = false;
  bool writable = false;
  bool append = false;           // the open moved the position to the end
  std::uint32_t share_mode = 0;  // handed to the platform open unchanged

  // Does nothing; returns 0.
  std::int32_t __before_init__() noexcept;

  // Sets the flags from the mode and opens the file; returns 0 whether or not
  // the open succeeded, which only `closed` tells. A null path does not open,
  // nor does an append mode on a file whose end lies beyond 32 bits; on a
  // pipe, FIFO or terminal, which has no end to move to, it does, and every
  // write appends. The open never waits for a pipe's other end: one to write
  // with no reader fails.
  std::int32_t __init__(const PathChar* path, std::int32_t mode, std::uint32_t share) noexcept;

  // Up to `count` bytes from the position; 0 at end of file.
  std::int32_t read(void* buffer, std::uint32_t count) noexcept;
  // All `count` bytes at the position, or platform_failed.
  std::int32_t write(const void* buffer, std::uint32_t count) noexcept;
  // The bytes of the C string before its terminator, as write; a text too
  // long for a 32-bit count gives invalid_request and writes nothing.
  std::int32_t write_str(const char* text) noexcept;

  // Moves by `offset` from the start (origin 0), the position (1) or the end
  // (2) and gives the new position. Past the end is allowed; before the
  // start fails and the position stays.
  std::int32_t seek(std::int32_t offset, std::uint32_t origin) noexcept;
  std::int32_t tell() noexcept;

  // Releases the handle; 0, or object_closed if it was closed already.
  std::int32_t close() noexcept;
  // Writes buffered data through to the device; platform_failed when the
  // platform refuses, as it does for an object opened without write access.
  // A pipe or a device with nothing to write through flushes successfully.
  std::int32_t flush() noexcept;
  // The low 32 bits of the file's size; invalid_request when closed, or where
  // the platform has no size: a pipe, and on POSIX anything but a file.
  std::int32_t size() noexcept;

  // Reads up to and including the next line feed, but no more than
  // capacity - 1 bytes, and terminates them; gives the bytes stored, 0 at end
  // of file. A platform failure before the first byte gives platform_failed
  // and an empty string; after it, the bytes so far are the line and the
  // next call meets the failure.
  std::int32_t readline(char* buffer, std::uint32_t capacity) noexcept;
  // Reads from the start of the file, whatever the position, as much of it
  // as capacity - 1 bytes hold (the whole size counts, also beyond 4 GiB), in
  // one platform call (which may give fewer), and terminates the bytes read.
  // The position ends just past them. Without a size, or with a size of 0
  // (as of many /proc files), capacity - 1 bytes are asked for: a pipe gives
  // what it holds, an empty file nothing.
  std::int32_t read_all(char* buffer, std::uint32_t capacity) noexcept;

  BasicFile& __enter__() noexcept { return *this; }
  // Closes the object; always 0.
  std::int32_t __exit__() noexcept;
};

extern template struct BasicFile<char>;
extern template struct BasicFile<char16_t>;

using File = BasicFile<char>;
using FileW = BasicFile<char16_t>;

// A new object, initialised with the arguments. A failed open is not
// reported here: the object is closed, and its operations say so.
File open(const char* path, std::int32_t mode, std::uint32_t share_mode) noexcept;
FileW openw(const char16_t* path, std::int32_t mode, std::uint32_t share_mode) noexcept;

}  // namespace fileio
