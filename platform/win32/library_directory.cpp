// Windows: the process's DLL search directory.
#include "platform/library_directory.hpp"

#include <windows.h>

namespace platform {

bool set_dll_directory(const char* directory) noexcept { return SetDllDirectoryA(directory) != 0; }

}  // namespace platform
