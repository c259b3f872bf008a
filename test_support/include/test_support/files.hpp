#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace test_support {

// Makes or replaces the file at `path` holding exactly `bytes`.
void write_file(const std::string& path, const std::string& bytes);

// Everything the file at `path` holds; empty when there is none.
std::string file_contents(const std::string& path);

// The first `count` bytes of the file at `path`, or fewer where it ends.
std::string file_head(const std::string& path, std::size_t count);

// The size of the file at `path`, or -1 when there is none.
std::intmax_t size_on_disk(const std::string& path);

}  // namespace test_support
