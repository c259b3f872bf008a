#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct ProgramResult {
  std::string out;  // everything the program wrote to standard output
  std::string err;  // everything it wrote to standard error
  int exit_status;  // its exit status, or -1 when it did not exit normally
  // When it did not: the signal (POSIX) or the exception code (Windows) that
  // ended it; 0 when it exited.
  std::uint32_t ended_by;
};

enum class Environment { inherited, empty };

// Runs the program at `path` with `args` and no standard input, and waits for
// it to end.
ProgramResult run_program(const std::string& path, const std::vector<std::string>& args = {},
                          Environment environment = Environment::inherited);

}  // namespace test_support
