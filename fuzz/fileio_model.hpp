#pragma once

// File handles as their contract describes them, over an in-memory file: the
// reference the fuzz target compares fileio with. Every object of a session
// shares the one file, as handles on the same file do.

#include <cstdint>
#include <vector>

namespace model {

// The file on disk: missing, or holding its bytes.
struct Disk {
  bool exists = false;
  std::vector<unsigned char> bytes;
};

inline constexpr std::int32_t invalid_request = -1;
inline constexpr std::int32_t object_closed = -2;
inline constexpr std::int32_t not_permitted = -3;
inline constexpr std::int32_t platform_failed = -4;

struct File {
  bool closed = true;
  bool readable = false;
  bool writable = false;
  bool append = false;
  std::uint32_t share_mode = 0;
  std::uint64_t position = 0;

  void init(Disk& disk, std::int32_t mode, std::uint32_t share);
  std::int32_t read(const Disk& disk, unsigned char* buffer, std::uint32_t count);
  std::int32_t write(Disk& disk, const unsigned char* bytes, std::uint32_t count);
  std::int32_t seek(const Disk& disk, std::int32_t offset, std::uint32_t origin);
  std::int32_t tell(const Disk& disk) { return seek(disk, 0, 1); }
  std::int32_t close();
  [[nodiscard]] std::int32_t flush() const;
  [[nodiscard]] std::int32_t size(const Disk& disk) const;
  std::int32_t readline(const Disk& disk, char* buffer, std::uint32_t capacity);
  std::int32_t read_all(const Disk& disk, char* buffer, std::uint32_t capacity);

  // Whether a write of `count` bytes now would store them, and so where the
  // file would end.
  [[nodiscard]] bool would_write(std::uint32_t count) const {
    return !closed && writable && count > 0;
  }
};

}  // namespace model
