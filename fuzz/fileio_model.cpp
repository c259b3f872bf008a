#include "fileio_model.hpp"

#include <algorithm>

namespace model {
namespace {

enum class Disposition { create_new, create_always, open_existing, open_always };

struct Mode {
  Disposition disposition;
  bool readable;
  bool writable;
  bool append;
};

// Modes 0 to 7; any other is mode 0.
const Mode& mode_entry(std::int32_t mode) {
  static const Mode table[] = {
      {Disposition::open_existing, true, false, false},
      {Disposition::create_always, false, true, false},
      {Disposition::open_always, false, true, true},
      {Disposition::open_existing, true, true, false},
      {Disposition::create_always, true, true, false},
      {Disposition::open_always, true, true, true},
      {Disposition::create_new, false, true, false},
      {Disposition::create_new, true, true, false},
  };
  return mode >= 0 && mode <= 7 ? table[mode] : table[0];
}

bool opens(Disk& disk, Disposition disposition) {
  switch (disposition) {
    case Disposition::create_new:
      if (disk.exists) return false;
      break;
    case Disposition::create_always: disk.bytes.clear(); break;
    case Disposition::open_existing:
      if (!disk.exists) return false;
      break;
    case Disposition::open_always: break;
  }
  disk.exists = true;
  return true;
}

// Results travel as signed 32-bit values: from 2 GiB up they are negative.
std::int32_t as_result(std::uint64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

void File::init(Disk& disk, std::int32_t mode, std::uint32_t share) {
  const Mode& entry = mode_entry(mode);
  readable = entry.readable;
  writable = entry.writable;
  append = entry.append;
  share_mode = share;
  position = 0;
  closed = !opens(disk, entry.disposition);
  if (!closed && append) position = disk.bytes.size();
}

std::int32_t File::read(const Disk& disk, unsigned char* buffer, std::uint32_t count) {
  if (closed) return object_closed;
  if (!readable) return not_permitted;
  std::uint32_t got = 0;
  while (got < count && position < disk.bytes.size()) buffer[got++] = disk.bytes[position++];
  return as_result(got);
}

std::int32_t File::write(Disk& disk, const unsigned char* bytes, std::uint32_t count) {
  if (closed) return object_closed;
  if (!writable) return not_permitted;
  for (std::uint32_t i = 0; i < count; ++i) {
    // A write past the end first fills the gap with zeros.
    if (position >= disk.bytes.size()) disk.bytes.resize(position + 1, 0);
    disk.bytes[position++] = bytes[i];
  }
  return as_result(count);
}

std::int32_t File::seek(const Disk& disk, std::int32_t offset, std::uint32_t origin) {
  if (closed) return object_closed;
  std::int64_t base = 0;
  switch (origin) {
    case 0: base = 0; break;
    case 1: base = static_cast<std::int64_t>(position); break;
    case 2: base = static_cast<std::int64_t>(disk.bytes.size()); break;
    default: return platform_failed;
  }
  const std::int64_t target = base + offset;
  if (target < 0 || target > 0xFFFFFFFF) return platform_failed;
  position = static_cast<std::uint64_t>(target);
  // The platform's failure value is also the position 0xFFFFFFFF: the
  // position moves, and the result reads as a failure.
  return target == 0xFFFFFFFF ? platform_failed : as_result(position);
}

std::int32_t File::close() {
  if (closed) return object_closed;
  closed = true;
  return 0;
}

// The platform refuses to flush a handle without write access.
std::int32_t File::flush() const {
  if (closed) return object_closed;
  return writable ? 0 : platform_failed;
}

std::int32_t File::size(const Disk& disk) const {
  if (closed) return invalid_request;
  return as_result(disk.bytes.size());
}

std::int32_t File::readline(const Disk& disk, char* buffer, std::uint32_t capacity) {
  if (closed) return object_closed;
  if (!readable) return not_permitted;
  if (capacity < 2) return invalid_request;
  std::uint32_t stored = 0;
  while (stored < capacity - 1 && position < disk.bytes.size()) {
    const auto byte = static_cast<char>(disk.bytes[position++]);
    buffer[stored++] = byte;
    if (byte == '\n') break;
  }
  buffer[stored] = '\0';
  return as_result(stored);
}

std::int32_t File::read_all(const Disk& disk, char* buffer, std::uint32_t capacity) {
  if (closed) return object_closed;
  if (!readable) return not_permitted;
  if (capacity < 2) return invalid_request;
  const auto file_size = static_cast<std::uint32_t>(disk.bytes.size());
  const std::uint32_t wanted = std::min(file_size, capacity - 1);
  position = 0;
  const std::int32_t got = read(disk, reinterpret_cast<unsigned char*>(buffer), wanted);
  buffer[got] = '\0';
  return got;
}

}  // namespace model
