#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t code_page_utf8 = 65001;

// Switch the console's input and output code pages. Each returns true on
// success. Where the console has no code pages (a POSIX terminal passes the
// bytes through), they succeed and do nothing.
bool set_console_cp(std::uint32_t code_page) noexcept;
bool set_console_output_cp(std::uint32_t code_page) noexcept;

}  // namespace platform
