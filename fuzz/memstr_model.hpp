#pragma once

// The memory and C-string routines as their contracts describe them, written
// for clarity over speed: the reference the fuzz target compares the module
// with. Positions are indexes, never pointers, so that a result can be
// compared between two copies of the same buffer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {

// (a - b) modulo 256, read as a signed byte.
std::int32_t byte_difference(unsigned char a, unsigned char b);

void memset(unsigned char* dest, std::int32_t value, std::size_t count);
void memset32(std::uint32_t* dest, std::uint32_t value, std::size_t count);
void memcpy(unsigned char* dest, const unsigned char* src, std::size_t count);
// The destination ends up holding what the source held before the call.
void memmove(unsigned char* buffer, std::size_t dest, std::size_t src, std::size_t count);
std::int32_t memcmp(const unsigned char* a, const unsigned char* b, std::size_t count);

std::size_t strlen(const char* string);
void strcpy(char* dest, const char* source);
void strncpy(char* dest, const char* source, std::size_t count);
std::int32_t strcmp(const char* a, const char* b);
std::int32_t samestr(const char* a, const char* b);
std::int32_t strncmp(const char* a, const char* b, std::size_t count);
// The index found, or none.
std::optional<std::size_t> strchr(const char* string, std::int32_t character);
std::optional<std::size_t> strrchr(const char* string, std::int32_t character);
std::int32_t strspn(const char* string, const char* accept);
std::int32_t atoi(const char* string);
// Cuts `string` in place; gives the index of each token's first byte.
std::vector<std::size_t> split(char* string, const char* delimiters);

}  // namespace model
