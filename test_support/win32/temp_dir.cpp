// Windows: the directory is made under GetTempPathA's, with a name from the
// process id and a counter, the next one tried while a name is taken.
#include "test_support/temp_dir.hpp"

#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace test_support {

TempDir::TempDir() {
  char base[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof base, base);
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("GetTempPathA failed");
  static std::atomic<unsigned> made{0};
  const std::string prefix =
      std::string(base, length) + "tavrik-" + std::to_string(GetCurrentProcessId()) + "-";
  for (;;) {
    std::string candidate = prefix + std::to_string(made.fetch_add(1));
    if (CreateDirectoryA(candidate.c_str(), nullptr) != 0) {
      path_ = std::move(candidate);
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      throw std::runtime_error("cannot make " + candidate);
    }
  }
}

}  // namespace test_support
