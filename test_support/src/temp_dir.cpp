#include "test_support/temp_dir.hpp"

#include <filesystem>

namespace test_support {

// Each system makes the directory its own way; removing it is the same.
TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace test_support
