/*
 * Opens narrow and wide paths through one template that constructs the object, runs
 * __before_init__ and then __init__, and drops their results, so callers learn of a failure from
 * closed.
 */
#include "fileio/fileio.hpp"

namespace fileio {
namespace {

template <typename PathChar>
BasicFile<PathChar> open_by(const PathChar* path, std::int32_t mode, std::uint32_t share_mode) {
  BasicFile<PathChar> file;
  file.__before_init__();
  file.__init__(path, mode, share_mode);
  return file;
}

}  // namespace

File open(const char* path, std::int32_t mode, std::uint32_t share_mode) noexcept {
  return open_by(path, mode, share_mode);
}

FileW openw(const char16_t* path, std::int32_t mode, std::uint32_t share_mode) noexcept {
  return open_by(path, mode, share_mode);
}

}  // namespace fileio
