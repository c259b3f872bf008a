// POSIX: the dynamic loader has no per-process directory to add; a program
// finds its shared libraries through the run path recorded in it when it was
// linked.
#include "platform/library_directory.hpp"

namespace platform {

bool set_dll_directory(const char* /*directory*/) noexcept { return true; }

}  // namespace platform
