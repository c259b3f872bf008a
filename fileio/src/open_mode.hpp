#pragma once

#include <cstdint>

namespace fileio {

// What an open mode asks of the platform open, and the flags it gives the
// object.
struct OpenMode {
  std::uint32_t access;
  std::uint32_t disposition;
  bool readable;
  bool writable;
  bool append;
};

// The entry for `mode`; a mode outside 0 to 7 is mode 0.
const OpenMode& open_mode(std::int32_t mode) noexcept;

}  // namespace fileio
