// POSIX: a terminal shows the bytes it is sent in its own encoding; there is
// no per-process code page to switch.
#include "platform/console.hpp"

namespace platform {

bool set_console_cp(std::uint32_t /*code_page*/) noexcept { return true; }

bool set_console_output_cp(std::uint32_t /*code_page*/) noexcept { return true; }

}  // namespace platform
