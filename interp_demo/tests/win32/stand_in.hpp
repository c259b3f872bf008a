#pragma once

#include <string>

namespace interp_demo_tests {

// D:\Python312 by its path on the build machine: drive D: of the suite's Wine
// prefix is a folder of that prefix (run-with-drive-d).
inline const std::string interpreter_directory = DRIVE_D "/Python312";

// Leaves no D:\Python312, nor anything that was in it.
void remove_interpreter_directory();

// Copies the stand-in python312.dll into `directory`, made if missing.
void install_stand_in(const std::string& directory);

}  // namespace interp_demo_tests
