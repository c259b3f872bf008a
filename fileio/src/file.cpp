#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "fileio/fileio.hpp"
#include "open_mode.hpp"
#include "platform/error.hpp"

namespace fileio {
namespace {

// Counts, positions and sizes travel as signed 32-bit results; those from
// 2 GiB up come back negative.
std::int32_t as_result(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// Fails when the end lies beyond 32 bits. The failure value is also the
// position 0xFFFFFFFF, which is the end of a file of exactly that size. A
// pipe, FIFO or terminal has no position at all: every write to it appends.
bool move_to_end(platform::FileHandle handle) {
  constexpr std::uint32_t ambiguous = platform::invalid_set_file_pointer;
  if (platform::set_file_pointer(handle, 0, platform::file_end) != ambiguous) return true;
  if (platform::last_error().kind == platform::ErrorKind::not_supported) return true;
  std::int64_t bytes = 0;
  return platform::get_file_size(handle, bytes) && bytes == std::int64_t{ambiguous};
}

}  // namespace

template <typename PathChar>
std::int32_t BasicFile<PathChar>::__before_init__() noexcept {
  return 0;
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::__init__(const PathChar* path, std::int32_t mode,
                                           std::uint32_t share) noexcept {
  closed = true;
  share_mode = share;
  const OpenMode& chosen = open_mode(mode);
  readable = chosen.readable;
  writable = chosen.writable;
  append = chosen.append;
  handle = path == nullptr
               ? platform::invalid_file_handle
               : platform::create_file(path, chosen.access, share_mode, chosen.disposition,
                                       platform::file_attribute_normal);
  if (handle == platform::invalid_file_handle) return 0;
  closed = false;
  // Appending from the start would overwrite the file: an open that cannot
  // reach the end fails.
  if (append && !move_to_end(handle)) close();
  return 0;
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::read(void* buffer, std::uint32_t count) noexcept {
  if (closed) return object_closed;
  if (!readable) return not_permitted;
  std::uint32_t got = 0;
  if (!platform::read_file(handle, buffer, count, got)) return platform_failed;
  return as_result(got);
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::write(const void* buffer, std::uint32_t count) noexcept {
  if (closed) return object_closed;
  if (!writable) return not_permitted;
  std::uint32_t put = 0;
  if (!platform::write_file(handle, buffer, count, put)) return platform_failed;
  return as_result(put);
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::write_str(const char* text) noexcept {
  if (closed) return object_closed;
  if (!writable) return not_permitted;
  // Counts are 32-bit: a longer text is refused whole, never cut to the low
  // bits of its length.
  const std::size_t length = std::char_traits<char>::length(text);
  if (length > std::numeric_limits<std::uint32_t>::max()) return invalid_request;
  return write(text, static_cast<std::uint32_t>(length));
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::seek(std::int32_t offset, std::uint32_t origin) noexcept {
  if (closed) return object_closed;
  const std::uint32_t position = platform::set_file_pointer(handle, offset, origin);
  if (position == platform::invalid_set_file_pointer) return platform_failed;
  return as_result(position);
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::tell() noexcept {
  return seek(0, platform::file_current);
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::close() noexcept {
  if (closed) return object_closed;
  platform::close_handle(handle);
  closed = true;
  return 0;
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::flush() noexcept {
  if (closed) return object_closed;
  return platform::flush_file_buffers(handle) ? 0 : platform_failed;
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::size() noexcept {
  if (closed) return invalid_request;
  std::int64_t bytes = 0;
  if (!platform::get_file_size(handle, bytes)) return invalid_request;
  return as_result(static_cast<std::uint32_t>(bytes));
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::readline(char* buffer, std::uint32_t capacity) noexcept {
  if (closed) return object_closed;
  if (!readable) return not_permitted;
  if (capacity < 2) return invalid_request;
  std::uint32_t stored = 0;
  bool failed = false;
  while (stored < capacity - 1) {
    std::uint32_t got = 0;
    if (!platform::read_file(handle, buffer + stored, 1, got)) {
      failed = true;
      break;
    }
    if (got == 0) break;
    if (buffer[stored++] == '\n') break;
  }
  buffer[stored] = 0;
  return failed && stored == 0 ? platform_failed : as_result(stored);
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::read_all(char* buffer, std::uint32_t capacity) noexcept {
  if (closed) return object_closed;
  if (!readable) return not_permitted;
  if (capacity < 2) return invalid_request;
  // The whole size decides, not the 32 bits size() gives. Where there is none
  // (a pipe, FIFO or device), or it is 0, which is also what many files of
  // Linux's /proc give whatever they hold, the capacity decides: a file that
  // is really empty reads as empty all the same.
  std::int64_t file_size = 0;
  const bool sized = platform::get_file_size(handle, file_size) && file_size > 0;
  const std::uint32_t room = capacity - 1;
  const std::uint32_t wanted =
      sized ? static_cast<std::uint32_t>(std::min(file_size, std::int64_t{room})) : room;
  seek(0, platform::file_begin);
  std::uint32_t got = 0;
  if (!platform::read_file(handle, buffer, wanted, got)) return platform_failed;
  buffer[got] = 0;
  return as_result(got);
}

template <typename PathChar>
std::int32_t BasicFile<PathChar>::__exit__() noexcept {
  close();
  return 0;
}

template struct BasicFile<char>;
template struct BasicFile<char16_t>;

}  // namespace fileio
