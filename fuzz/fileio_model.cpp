// The model follows the documented contract, rule by rule, over a vector of
// bytes and a 64-bit position; it shares nothing with fileio's own code.
#include "fileio_model.hpp"

#include <algorithm>
#include <cstddef>

namespace model {
namespace {

// Modes beyond 0 to 7 are mode 0.
std::int32_t known_mode(std::int32_t mode) { return mode >= 0 && mode <= 7 ? mode : 0; }

// Modes 1, 2 and 6 only write; 3, 4, 5 and 7 read and write; 0 only reads.
bool mode_reads(std::int32_t mode) { return mode != 1 && mode != 2 && mode != 6; }
bool mode_writes(std::int32_t mode) { return mode != 0; }
// Modes 2 and 5 move to the end once the file is open.
bool mode_appends(std::int32_t mode) { return mode == 2 || mode == 5; }

// Whether the open finds or makes the file, and what it leaves on disk:
// 0 and 3 need the file; 6 and 7 need it missing; 1 and 4 empty or make it;
// 2 and 5 take it as it is or make it.
bool open_on(Disk& disk, std::int32_t mode) {
  if ((mode == 0 || mode == 3) && !disk.exists) return false;
  if ((mode == 6 || mode == 7) && disk.exists) return false;
  if (mode == 1 || mode == 4) disk.bytes.clear();
  disk.exists = true;
  return true;
}

constexpr std::uint64_t four_gib = std::uint64_t{1} << 32;

// Counts, positions and sizes are handed back in 32 bits, read as signed.
std::int32_t as_result(std::uint64_t value) {
  const std::uint64_t low = value % four_gib;
  return low < (four_gib >> 1) ? static_cast<std::int32_t>(low)
                               : static_cast<std::int32_t>(static_cast<std::int64_t>(low) -
                                                           static_cast<std::int64_t>(four_gib));
}

}  // namespace

void File::init(Disk& disk, std::int32_t mode, std::uint32_t share) {
  const std::int32_t known = known_mode(mode);
  readable = mode_reads(known);
  writable = mode_writes(known);
  append = mode_appends(known);
  share_mode = share;
  position = 0;
  closed = !open_on(disk, known);
  if (closed || !append) return;
  // An end beyond 32 bits cannot be reached, and the open fails; the end
  // 0xFFFFFFFF is reached, though its value reads as a failure.
  if (disk.bytes.size() >= four_gib) {
    closed = true;
    return;
  }
  position = disk.bytes.size();
}

std::int32_t File::read(const Disk& disk, unsigned char* buffer, std::uint32_t count) {
  if (closed) return object_closed;
  if (!readable) return not_permitted;
  if (position >= disk.bytes.size()) return 0;  // at or past the end
  const std::uint64_t got = std::min<std::uint64_t>(count, disk.bytes.size() - position);
  std::copy_n(disk.bytes.begin() + static_cast<std::ptrdiff_t>(position), got, buffer);
  position += got;
  return as_result(got);
}

std::int32_t File::write(Disk& disk, const unsigned char* bytes, std::uint32_t count) {
  if (closed) return object_closed;
  if (!writable) return not_permitted;
  if (count == 0) return 0;
  // Writing beyond the end leaves zero bytes in the gap.
  if (disk.bytes.size() < position + count) disk.bytes.resize(position + count, 0);
  std::copy_n(bytes, count, disk.bytes.begin() + static_cast<std::ptrdiff_t>(position));
  position += count;
  return as_result(count);
}

std::int32_t File::seek(const Disk& disk, std::int32_t offset, std::uint32_t origin) {
  if (closed) return object_closed;
  if (origin > 2) return platform_failed;
  const std::int64_t from = origin == 0   ? 0
                            : origin == 1 ? static_cast<std::int64_t>(position)
                                          : static_cast<std::int64_t>(disk.bytes.size());
  const std::int64_t target = from + offset;
  // Before the start or beyond 32 bits: a failure, and the position stays.
  if (target < 0 || target >= static_cast<std::int64_t>(four_gib)) return platform_failed;
  position = static_cast<std::uint64_t>(target);
  // The last 32-bit position is the platform's failure value too.
  return position == four_gib - 1 ? platform_failed : as_result(position);
}

std::int32_t File::close() {
  if (closed) return object_closed;
  closed = true;
  return 0;
}

// Flushing needs write access.
std::int32_t File::flush() const {
  if (closed) return object_closed;
  return writable ? 0 : platform_failed;
}

std::int32_t File::size(const Disk& disk) const {
  return closed ? invalid_request : as_result(disk.bytes.size());
}

std::int32_t File::readline(const Disk& disk, char* buffer, std::uint32_t capacity) {
  if (closed) return object_closed;
  if (!readable) return not_permitted;
  if (capacity < 2) return invalid_request;
  // Up to and including the next line feed, at most capacity - 1 bytes.
  const auto start = disk.bytes.begin() + static_cast<std::ptrdiff_t>(
                                              std::min<std::uint64_t>(position, disk.bytes.size()));
  const auto line_end = std::find(start, disk.bytes.end(), '\n');
  const auto through_feed = line_end == disk.bytes.end() ? line_end : line_end + 1;
  const std::uint64_t length =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(through_feed - start), capacity - 1);
  std::copy_n(start, length, buffer);
  buffer[length] = '\0';
  position += length;
  return as_result(length);
}

std::int32_t File::read_all(const Disk& disk, char* buffer, std::uint32_t capacity) {
  if (closed) return object_closed;
  if (!readable) return not_permitted;
  if (capacity < 2) return invalid_request;
  // As much of the file from its start as capacity - 1 bytes hold; the
  // position ends past what was read.
  const std::uint64_t length = std::min<std::uint64_t>(disk.bytes.size(), capacity - 1);
  std::copy_n(disk.bytes.begin(), length, buffer);
  buffer[length] = '\0';
  position = length;
  return as_result(length);
}

}  // namespace model
