/*
 * Small whole-file helpers for tests, in binary mode so that no line ending is translated; the
 * readers report a file they cannot open as empty or -1 rather than throwing.
 */
#include "test_support/files.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace test_support {

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string file_head(const std::string& path, std::size_t count) {
  std::string head(count, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(head.data(), static_cast<std::streamsize>(count));
  // Asking for 10 bytes of a 3-byte file leaves 3; a failed open leaves none.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

std::intmax_t size_on_disk(const std::string& path) {
  std::error_code missing;
  const auto size = std::filesystem::file_size(path, missing);
  return missing ? -1 : static_cast<std::intmax_t>(size);
}

}  // namespace test_support
