// Windows: places the stand-in python312.dll where a case needs it.
#include "stand_in.hpp"

#include <filesystem>

namespace interp_demo_tests {

void remove_interpreter_directory() { std::filesystem::remove_all(interpreter_directory); }

void install_stand_in(const std::string& directory) {
  std::filesystem::create_directories(directory);
  std::filesystem::copy_file(PYTHON312_STAND_IN, std::filesystem::path(directory) / "python312.dll",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace interp_demo_tests
