#pragma once

#include <cstdint>

#include "platform/error.hpp"

namespace platform {

// Keeps the system's error `code`, translated, as this thread's last_error().
// The translation is each system's own (posix/error.cpp, win32/error.cpp).
void record_error(std::uint32_t code) noexcept;

// The kind a system error code means.
ErrorKind error_kind_of(std::uint32_t code) noexcept;

}  // namespace platform
