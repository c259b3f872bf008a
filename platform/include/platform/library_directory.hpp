#pragma once

namespace platform {

// Adds `directory` to the places the process loads shared libraries from,
// ahead of the system's own. Returns true on success. Where libraries are
// found only through the search path recorded in the program at build time
// (POSIX), it succeeds and does nothing.
bool set_dll_directory(const char* directory) noexcept;

}  // namespace platform
