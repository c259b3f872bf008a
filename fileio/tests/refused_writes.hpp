#pragma once

#include <vector>

#include "fileio/fileio.hpp"
#include "platform/error.hpp"

namespace fileio_test {

// An object open for writing on something whose writes the system really
// refuses, and the cause it gives. Each system's fault tests supply theirs.
struct RefusedWrite {
  const char* name;
  fileio::File (*open)();
  platform::ErrorKind cause;
};

std::vector<RefusedWrite> refused_writes();

}  // namespace fileio_test
