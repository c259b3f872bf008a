// The C-string routines that write: strcpy and strncpy with the source
// string's terminator at every distance below 64 bytes from a guard page and
// the destination against the other guard with canaries around it, and split
// on a string, a delimiter string and a token array that each end against a
// guard. Results are checked against plain loops.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "memstr/cstring.hpp"
#include "string_boundary_support.hpp"

namespace {

using namespace boundary;

using StringWriteBoundaries = AtEveryLevel;
INSTANTIATE_TEST_SUITE_P(Levels, StringWriteBoundaries, testing::ValuesIn(memstr::vector_levels),
                         level_name);

Placement other(Placement placement) {
  return placement == Placement::low ? Placement::high : Placement::low;
}

const unsigned char* bytes_of(const char* string) {
  return reinterpret_cast<const unsigned char*>(string);
}

TEST_P(StringWriteBoundaries, StrcpyWritesTheStringAndItsTerminatorOnly) {
  const GuardedRegion sources(small_region_size);
  const GuardedRegion destinations(small_region_size);
  for_each_string_case([&](std::size_t alignment, std::size_t length, Placement placement) {
    const char* source = place_string(sources, alignment, length, placement, 6);
    unsigned char* dest =
        place(destinations, (alignment * 7 + 3) % alignments, length + 1, other(placement));
    fill_with_canaries(destinations, dest, length + 1);
    char* text = reinterpret_cast<char*>(dest);
    ASSERT_EQ(memstr::strcpy(text, source), text);
    const auto wrong = first_wrong_byte(destinations, dest, length + 1, bytes_of(source));
    ASSERT_FALSE(wrong) << "byte " << *wrong << " wrong";
  });
}

TEST_P(StringWriteBoundaries, StrncpyWritesExactlyCountBytes) {
  const GuardedRegion sources(small_region_size);
  const GuardedRegion destinations(small_region_size);
  for_each_string_case([&](std::size_t alignment, std::size_t length, Placement placement) {
    const char* source = place_string(sources, alignment, length, placement, 7);
    for (const std::size_t count : {length / 2, length, length + 1, length + 17}) {
      std::vector<unsigned char> expected(count, 0);
      for (std::size_t i = 0; i < count && i < length; ++i) expected[i] = bytes_of(source)[i];
      unsigned char* dest =
          place(destinations, (alignment * 7 + 3) % alignments, count, other(placement));
      fill_with_canaries(destinations, dest, count);
      char* text = reinterpret_cast<char*>(dest);
      ASSERT_EQ(memstr::strncpy(text, source, count), text) << "count " << count;
      const auto wrong = first_wrong_byte(destinations, dest, count, expected.data());
      ASSERT_FALSE(wrong) << "count " << count << ": byte " << *wrong << " wrong";
    }
  });
}

// Where split's tokens start, and the string after it has cut them apart.
struct Cut {
  std::vector<std::size_t> starts;
  std::string bytes;
};

Cut reference_split(const char* string, std::size_t length, unsigned char delimiter) {
  Cut cut{{}, std::string(string, length + 1)};
  const auto is_delimiter = [&](std::size_t i) {
    return delimiter != 0 && static_cast<unsigned char>(cut.bytes[i]) == delimiter;
  };
  std::size_t i = 0;
  while (true) {
    while (is_delimiter(i)) ++i;
    if (cut.bytes[i] == '\0') return cut;
    cut.starts.push_back(i);
    while (cut.bytes[i] != '\0' && !is_delimiter(i)) ++i;
    if (cut.bytes[i] != '\0') cut.bytes[i++] = '\0';
  }
}

TEST_P(StringWriteBoundaries, SplitCutsOnlyInsideTheString) {
  const GuardedRegion strings(small_region_size);
  const GuardedRegion delimiter_strings(small_region_size);
  const GuardedRegion token_arrays(small_region_size);
  const char* comma = string_at_end(delimiter_strings, ",");
  const char* none = comma + 1;
  for_each_string_case([&](std::size_t alignment, std::size_t length, Placement placement) {
    for (const char* delimiters : {comma, none}) {
      char* string = place_string(strings, alignment, length, placement, 8, ',');
      // Runs of delimiters of varying length, at either end too.
      for (std::size_t i = 0; i < length; ++i) {
        if ((i * i + alignment) % 5 < 2) string[i] = ',';
      }
      const Cut cut = reference_split(string, length, static_cast<unsigned char>(*delimiters));
      // The array ends at the guard: room for the tokens and the null after them.
      char** tokens = reinterpret_cast<char**>(token_arrays.end()) - (cut.starts.size() + 1);
      ASSERT_EQ(memstr::split(string, delimiters, tokens),
                static_cast<std::int32_t>(cut.starts.size()));
      for (std::size_t t = 0; t < cut.starts.size(); ++t) {
        ASSERT_EQ(tokens[t], string + cut.starts[t]) << "token " << t;
      }
      ASSERT_EQ(tokens[cut.starts.size()], nullptr);
      ASSERT_EQ(std::string(string, length + 1), cut.bytes);
    }
  });
}

}  // namespace
