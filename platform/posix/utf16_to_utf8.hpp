#pragma once

#include <cstddef>

namespace platform {

// Encodes the terminated UTF-16 text at `text` as UTF-8 into `out`, with a
// terminating 0 byte. A surrogate that is not part of a pair is encoded as
// its own code point would be (three bytes, ED A0 80 to ED BF BF), so every
// sequence of code units keeps a distinct encoding: names that differ on
// Windows differ here too. Returns false, with `out` unspecified, when `text`
// is null or the encoding and its terminator need more than `capacity` bytes.
bool utf16_to_utf8(const char16_t* text, char* out, std::size_t capacity) noexcept;

}  // namespace platform
