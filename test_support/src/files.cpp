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

std::intmax_t size_on_disk(const std::string& path) {
  std::error_code missing;
  const auto size = std::filesystem::file_size(path, missing);
  return missing ? -1 : static_cast<std::intmax_t>(size);
}

}  // namespace test_support
