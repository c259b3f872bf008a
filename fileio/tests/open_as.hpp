#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fileio/fileio.hpp"

namespace fileio_test {

// Opens an ASCII path through the class's own kind of path.
template <typename F>
F open_as(const std::string& path, std::int32_t mode, std::uint32_t share_mode = 0);

template <>
inline fileio::File open_as<fileio::File>(const std::string& path, std::int32_t mode,
                                          std::uint32_t share_mode) {
  return fileio::open(path.c_str(), mode, share_mode);
}

template <>
inline fileio::FileW open_as<fileio::FileW>(const std::string& path, std::int32_t mode,
                                            std::uint32_t share_mode) {
  const std::u16string wide(path.begin(), path.end());
  return fileio::openw(wide.c_str(), mode, share_mode);
}

// Both classes, for the typed tests that run on each.
using BothClasses = testing::Types<fileio::File, fileio::FileW>;

}  // namespace fileio_test
