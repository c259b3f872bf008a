/*
 * Computes expected results with plain loops over single elements and keeps no state between
 * calls. The three ordering comparisons share one rule for turning a differing pair of bytes into
 * a number, and the equality test builds on one of them. Searches and splitting return indexes
 * rather than pointers, so a caller can apply them to its own copy of the string. Pointers go
 * unchecked and strings must end in a zero byte, so callers have to keep null pointers away.
 */
#include "memstr_model.hpp"

namespace model {

// Wraps the difference into -128 to 127, so the sign need not follow unsigned order: 200 against
// 10 gives 190, then -66. Unequal bytes never give 0.
std::int32_t byte_difference(unsigned char a, unsigned char b) {
  std::int32_t difference = std::int32_t{a} - std::int32_t{b};
  if (difference > 127) difference -= 256;
  if (difference < -128) difference += 256;
  return difference;
}

void memset(unsigned char* dest, std::int32_t value, std::size_t count) {
  const auto low_byte = static_cast<unsigned char>(static_cast<std::uint32_t>(value) % 256);
  for (std::size_t i = 0; i < count; ++i) dest[i] = low_byte;
}

void memset32(std::uint32_t* dest, std::uint32_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) dest[i] = value;
}

void memcpy(unsigned char* dest, const unsigned char* src, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) dest[i] = src[i];
}

void memmove(unsigned char* buffer, std::size_t dest, std::size_t src, std::size_t count) {
  // Copying the source range first keeps the result right when the two ranges overlap in either
  // direction.
  const std::vector<unsigned char> before(buffer + src, buffer + src + count);
  for (std::size_t i = 0; i < count; ++i) buffer[dest + i] = before[i];
}

std::int32_t memcmp(const unsigned char* a, const unsigned char* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return byte_difference(a[i], b[i]);
  }
  return 0;
}

namespace {

unsigned char at(const char* string, std::size_t i) {
  return static_cast<unsigned char>(string[i]);
}

}  // namespace

std::size_t strlen(const char* string) {
  std::size_t n = 0;
  while (string[n] != '\0') ++n;
  return n;
}

void strcpy(char* dest, const char* source) {
  std::size_t i = 0;
  do {
    dest[i] = source[i];
  } while (source[i++] != '\0');
}

// Pads with zeros up to count, but leaves no terminator when the source has count or more
// characters.
void strncpy(char* dest, const char* source, std::size_t count) {
  std::size_t written = 0;
  while (written < count && source[written] != '\0') {
    dest[written] = source[written];
    ++written;
  }
  while (written < count) dest[written++] = '\0';
}

std::int32_t strcmp(const char* a, const char* b) {
  std::size_t i = 0;
  while (at(a, i) != 0 && at(b, i) != 0 && at(a, i) == at(b, i)) ++i;
  return byte_difference(at(a, i), at(b, i));
}

std::int32_t samestr(const char* a, const char* b) { return strcmp(a, b) == 0 ? -1 : 0; }

std::int32_t strncmp(const char* a, const char* b, std::size_t count) {
  std::size_t i = 0;
  while (at(a, i) != 0 && at(b, i) != 0 && i < count) {
    if (at(a, i) != at(b, i)) return byte_difference(at(a, i), at(b, i));
    ++i;
  }
  // All count bytes matched; "ab" and "ac" with count 1 end here.
  if (i == count) return 0;
  return byte_difference(at(a, i), at(b, i));
}

std::optional<std::size_t> strchr(const char* string, std::int32_t character) {
  const auto wanted = static_cast<unsigned char>(static_cast<std::uint32_t>(character) & 0xFF);
  std::size_t i = 0;
  for (; at(string, i) != 0; ++i) {
    if (at(string, i) == wanted) return i;
  }
  // A search for zero finds the terminator.
  if (wanted == 0) return i;
  return std::nullopt;
}

std::optional<std::size_t> strrchr(const char* string, std::int32_t character) {
  const auto wanted = static_cast<unsigned char>(static_cast<std::uint32_t>(character) & 0xFF);
  std::optional<std::size_t> last;
  std::size_t i = 0;
  for (; at(string, i) != 0; ++i) {
    if (at(string, i) == wanted) last = i;
  }
  if (wanted == 0) return i;
  return last;
}

// Counts leading repeats of accept's first character alone: "aab" with "ab" gives 2.
std::int32_t strspn(const char* string, const char* accept) {
  const unsigned char first = at(accept, 0);
  std::int32_t count = 0;
  // Without this, an empty accept would match the terminator and run past it.
  if (first == 0) return 0;
  while (at(string, static_cast<std::size_t>(count)) == first) ++count;
  return count;
}

std::int32_t atoi(const char* string) {
  // Kept exact in 64 bits and reduced modulo 2^32 at every step.
  std::int64_t value = 0;
  for (std::size_t i = 0; at(string, i) != 0; ++i) {
    // Any byte counts as a digit, signs included: "-5" goes from -3 to -25.
    value = (value * 10 + (std::int64_t{at(string, i)} - 48)) % 4294967296;
    if (value < 0) value += 4294967296;
  }
  return static_cast<std::int32_t>(value >= 2147483648 ? value - 4294967296 : value);
}

// Cuts the string in place; ",a,,b" split at "," gives 1 and 4, with no empty tokens.
std::vector<std::size_t> split(char* string, const char* delimiters) {
  // Later delimiters are ignored; with an empty list, a non-empty string is one token.
  const char delimiter = delimiters[0];
  std::vector<std::size_t> tokens;
  std::size_t i = 0;
  while (string[i] != '\0') {
    while (string[i] == delimiter && string[i] != '\0') ++i;
    if (string[i] == '\0') break;
    tokens.push_back(i);
    while (string[i] != '\0' && string[i] != delimiter) ++i;
    if (string[i] != '\0') {
      string[i] = '\0';
      ++i;
    }
  }
  return tokens;
}

}  // namespace model
