// Windows: the console's input and output code pages. A process without a
// console (its output on a pipe or a file) has none to switch, and the calls
// fail.
#include "platform/console.hpp"

#include <windows.h>

namespace platform {

bool set_console_cp(std::uint32_t code_page) noexcept { return SetConsoleCP(code_page) != 0; }

bool set_console_output_cp(std::uint32_t code_page) noexcept {
  return SetConsoleOutputCP(code_page) != 0;
}

}  // namespace platform
