#pragma once

#include <cstdint>
#include <string>

namespace test_support {

// Makes or replaces the file at `path` holding exactly `bytes`.
void write_file(const std::string& path, const std::string& bytes);

// Everything the file at `path` holds; empty when there is none.
std::string file_contents(const std::string& path);

// The size of the file at `path`, or -1 when there is none.
std::intmax_t size_on_disk(const std::string& path);

}  // namespace test_support
