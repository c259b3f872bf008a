#pragma once

#include <cstdint>
#include <string>

#include "platform/file.hpp"

namespace platform_test {

inline constexpr std::uint32_t read_write = platform::generic_read | platform::generic_write;

// Closes the handle it holds when it goes.
struct OpenFile {
  platform::FileHandle handle;
  explicit OpenFile(platform::FileHandle opened) : handle(opened) {}
  ~OpenFile() {
    if (handle != platform::invalid_file_handle) platform::close_handle(handle);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  [[nodiscard]] bool is_open() const { return handle != platform::invalid_file_handle; }
};

// Opens with the normal attribute, letting other opens read and write
// meanwhile: Windows refuses a second open of a file held with share mode 0.
inline platform::FileHandle open_path(const std::string& path, std::uint32_t access,
                                      std::uint32_t disposition) {
  return platform::create_file(path.c_str(), access,
                               platform::file_share_read | platform::file_share_write, disposition,
                               platform::file_attribute_normal);
}

}  // namespace platform_test
