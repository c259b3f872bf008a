// The routines the preload library exports against the C library's routines
// of the same names, found past this program with dlsym(RTLD_NEXT): the same
// call on the same bytes must return the same result and leave the same
// bytes, in blocks at every alignment against guard pages; memcpy of
// overlapping blocks must leave what the C library's memmove leaves, as its
// memcpy does. They are checked as this program links them (the objects the
// library is made of) at every level, and in the built library, loaded
// beside the C library, at the level it chooses.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "memstr/vector_level.hpp"
#include "twin_regions.hpp"

namespace {

using namespace preload_test;

using Copy = void*(void*, const void*, std::size_t);
using Fill = void*(void*, int, std::size_t);
using Length = std::size_t(const char*);
using Find = const char*(const char*, int);
using StringCopy = char*(char*, const char*);
using BoundedStringCopy = char*(char*, const char*, std::size_t);

// The exported routines, each under its C name, from one place.
struct Routines {
  Copy* memcpy;
  Copy* memmove;
  Fill* memset;
  Length* strlen;
  Find* strchr;
  Find* strrchr;
  StringCopy* strcpy;
  BoundedStringCopy* strncpy;
};

template <class Lookup>
Routines look_up(Lookup lookup) {
  return {reinterpret_cast<Copy*>(lookup("memcpy")),
          reinterpret_cast<Copy*>(lookup("memmove")),
          reinterpret_cast<Fill*>(lookup("memset")),
          reinterpret_cast<Length*>(lookup("strlen")),
          reinterpret_cast<Find*>(lookup("strchr")),
          reinterpret_cast<Find*>(lookup("strrchr")),
          reinterpret_cast<StringCopy*>(lookup("strcpy")),
          reinterpret_cast<BoundedStringCopy*>(lookup("strncpy"))};
}

// This program's own definitions: memstr's objects and the library's.
Routines linked() { return {memcpy, memmove, memset, strlen, strchr, strrchr, strcpy, strncpy}; }

// The built library, loaded beside the C library without taking its place:
// the one MEMSTR_PRELOAD_LIBRARY names in the environment, as each library
// built for one x86-64 level is checked, else the baseline one.
Routines loaded() {
  const char* const named = std::getenv("MEMSTR_PRELOAD_LIBRARY");
  static void* const library =
      dlopen(named != nullptr ? named : MEMSTR_PRELOAD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return {};
  return look_up([](const char* name) { return dlsym(library, name); });
}

Routines c_library() {
  return look_up([](const char* name) { return dlsym(RTLD_NEXT, name); });
}

// What is checked: the linked routines at one level, or the built library at
// the level it chooses for itself.
struct Subject {
  const char* name;
  std::optional<memstr::VectorLevel> level;
};
constexpr Subject subjects[] = {{"linked_portable64", memstr::VectorLevel::portable64},
                                {"linked_sse2", memstr::VectorLevel::sse2},
                                {"linked_avx2", memstr::VectorLevel::avx2},
                                {"linked_avx512", memstr::VectorLevel::avx512},
                                {"linked_neon", memstr::VectorLevel::neon},
                                {"built_library", std::nullopt}};

class MatchesTheCLibrary : public testing::TestWithParam<Subject> {
 protected:
  void SetUp() override {
    const std::optional<memstr::VectorLevel> level = GetParam().level;
    if (!level) {
      ours = loaded();
      ASSERT_NE(ours.memcpy, nullptr) << dlerror();
    } else if (!memstr::use_vector_level(*level)) {
      if (memstr::vector_level_is_fixed()) {
        GTEST_SKIP() << "this build is fixed at "
                     << memstr::vector_level_name(memstr::best_vector_level());
      }
      GTEST_SKIP() << "this processor has no " << memstr::vector_level_name(*level);
    }
  }
  void TearDown() override { memstr::use_vector_level(memstr::best_vector_level()); }

  Routines ours = linked();
  const Routines theirs = c_library();
};
INSTANTIATE_TEST_SUITE_P(Subjects, MatchesTheCLibrary, testing::ValuesIn(subjects),
                         [](const testing::TestParamInfo<Subject>& info) {
                           return info.param.name;
                         });

// Copies between two regions, each block against either guard, at every
// pair of alignments.
void expect_disjoint_copies_match(Copy* ours, Copy* theirs) {
  TwinRegions sources(8192, 1);
  TwinRegions destinations(8192, 2);
  for (const Placement from_placement : placements) {
    const Placement to_placement =
        from_placement == Placement::low ? Placement::high : Placement::low;
    for (std::size_t from = 0; from < alignments; ++from) {
      for (std::size_t to = 0; to < alignments; ++to) {
        for (const std::size_t length : sampled_lengths()) {
          const std::size_t source = sources.place(from, length, from_placement);
          const std::size_t dest = destinations.place(to, length, to_placement);
          unsigned char* our_dest = destinations.ours() + dest;
          ASSERT_EQ(ours(our_dest, sources.ours() + source, length), our_dest);
          theirs(destinations.theirs() + dest, sources.theirs() + source, length);
          const auto differs = destinations.compare_and_restore(dest, length);
          ASSERT_FALSE(differs) << "source alignment " << from << " " << name(from_placement)
                                << ", destination alignment " << to << " " << name(to_placement)
                                << ", length " << length << ": differs at " << *differs - dest;
        }
      }
    }
  }
}

TEST_P(MatchesTheCLibrary, Memcpy) { expect_disjoint_copies_match(ours.memcpy, theirs.memcpy); }

TEST_P(MatchesTheCLibrary, MemmoveOfDisjointBlocks) {
  expect_disjoint_copies_match(ours.memmove, theirs.memmove);
}

// Long copies at the distances (modulo 64) where one of the blocks is badly
// aligned whatever the other is.
TEST_P(MatchesTheCLibrary, LongCopiesAtAwkwardDistances) {
  const std::size_t longest = std::size_t{64} * 1024 + 64;
  TwinRegions sources(longest + 2 * alignments, 3);
  TwinRegions destinations(longest + 2 * alignments, 4);
  struct Pair {
    Copy* ours;
    Copy* theirs;
  };
  const Pair routines[] = {{ours.memcpy, theirs.memcpy}, {ours.memmove, theirs.memmove}};
  constexpr std::size_t lengths[] = {4095, 4096, 4097, 16384 + 17, 65535, 65536 + 33};
  constexpr std::size_t distances[] = {0, 1, 15, 17, 31, 32, 33, 63};
  constexpr std::size_t source_alignments[] = {0, 5, 32};
  for (const Pair& routine : routines) {
    for (const std::size_t length : lengths) {
      for (const std::size_t distance : distances) {
        for (const std::size_t from : source_alignments) {
          const std::size_t to = (from + distance) % alignments;
          routine.ours(destinations.ours() + to, sources.ours() + from, length);
          routine.theirs(destinations.theirs() + to, sources.theirs() + from, length);
          const auto differs = destinations.compare_and_restore(to, length);
          ASSERT_FALSE(differs) << "length " << length << ", source alignment " << from
                                << ", destination alignment " << to;
        }
      }
    }
  }
}

// Both blocks in one region, the destination `distance` bytes from the
// source either way; `ours` must leave the bytes `memmove` leaves.
void expect_overlapping_copies_match(Copy* ours, Copy* memmove) {
  TwinRegions region(4096, 5);
  constexpr std::size_t source_alignments[] = {0, 1, 31, 63};
  for (const std::size_t from : source_alignments) {
    for (std::ptrdiff_t distance = -80; distance <= 80; ++distance) {
      for (const std::size_t length : sampled_lengths()) {
        const std::size_t source = 96 + from;
        const auto dest = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(source) + distance);
        ASSERT_EQ(ours(region.ours() + dest, region.ours() + source, length), region.ours() + dest);
        memmove(region.theirs() + dest, region.theirs() + source, length);
        const std::size_t low = distance < 0 ? dest : source;
        const std::size_t span = length + (distance < 0 ? source - dest : dest - source);
        const auto differs = region.compare_and_restore(low, span);
        ASSERT_FALSE(differs) << "source alignment " << from << ", distance " << distance
                              << ", length " << length;
      }
    }
  }
}

TEST_P(MatchesTheCLibrary, MemmoveOfOverlappingBlocks) {
  expect_overlapping_copies_match(ours.memmove, theirs.memmove);
}

// glibc's memcpy is its memmove: a program that copies overlapping blocks
// with memcpy gets memmove's bytes, and must keep them with the library.
TEST_P(MatchesTheCLibrary, MemcpyOfOverlappingBlocksAsMemmove) {
  expect_overlapping_copies_match(ours.memcpy, theirs.memmove);
}

// Overlapping copies beyond the short lengths: the aligned loop, the string
// instruction's lengths (2 KiB to 2 MiB at SSE2) and the streaming ones
// (12 MiB and more), at distances within a vector, a cache line and a page.
TEST_P(MatchesTheCLibrary, LongOverlappingCopiesAsMemmove) {
  constexpr std::size_t longest = (std::size_t{12} << 20) + 5;
  constexpr std::size_t lengths[] = {
      400, 2047, 2048 + 1, std::size_t{64} * 1024 + 33, (std::size_t{2} << 20) - 1, longest};
  constexpr std::size_t farthest = 4097;
  constexpr std::ptrdiff_t distances[] = {-4097, -64, -33, -1, 1, 33, 64, 4097};
  TwinRegions region(longest + 2 * (farthest + alignments), 10);
  Copy* const routines[] = {ours.memcpy, ours.memmove};
  for (Copy* const routine : routines) {
    for (const std::size_t length : lengths) {
      for (const std::ptrdiff_t distance : distances) {
        const std::size_t source = farthest + alignments + 5;
        const auto dest = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(source) + distance);
        ASSERT_EQ(routine(region.ours() + dest, region.ours() + source, length),
                  region.ours() + dest);
        theirs.memmove(region.theirs() + dest, region.theirs() + source, length);
        const std::size_t low = distance < 0 ? dest : source;
        const std::size_t span = length + (distance < 0 ? source - dest : dest - source);
        const auto differs = region.compare_and_restore(low, span);
        ASSERT_FALSE(differs) << (routine == ours.memcpy ? "memcpy" : "memmove") << ", distance "
                              << distance << ", length " << length << ": differs at "
                              << *differs - low;
      }
    }
  }
}

TEST_P(MatchesTheCLibrary, Memset) {
  TwinRegions region(8192, 6);
  // Only the low 8 bits of the value are stored.
  for (const int value : {0, 0x5A, 0x80, 0x1FF, -1, -0x7F}) {
    for (const Placement placement : placements) {
      for (std::size_t alignment = 0; alignment < alignments; ++alignment) {
        for (const std::size_t length : sampled_lengths()) {
          const std::size_t dest = region.place(alignment, length, placement);
          ASSERT_EQ(ours.memset(region.ours() + dest, value, length), region.ours() + dest);
          theirs.memset(region.theirs() + dest, value, length);
          const auto differs = region.compare_and_restore(dest, length);
          ASSERT_FALSE(differs) << "value " << value << ", alignment " << alignment << " "
                                << name(placement) << ", length " << length;
        }
      }
    }
  }
}

// A string of `length` bytes and its terminator at `offset` in both regions.
void terminate_strings(TwinRegions& region, std::size_t offset, std::size_t length) {
  region.ours()[offset + length] = 0;
  region.theirs()[offset + length] = 0;
}

// The bytes searched for in a string: the terminator, a byte it lacks, its
// first, middle and last bytes, and the last byte passed as a negative int
// and with bits above the low 8 set.
std::vector<int> characters_to_find(const unsigned char* string, std::size_t length) {
  bool present[256] = {};
  for (std::size_t i = 0; i < length; ++i) present[string[i]] = true;
  std::vector<int> characters{0};
  for (int byte = 1; byte < 256; ++byte) {
    if (!present[byte]) {
      characters.push_back(byte);
      break;
    }
  }
  if (length > 0) {
    const unsigned char last = string[length - 1];
    for (const int character : {int{string[0]}, int{string[length / 2]}, int{last},
                                int{static_cast<signed char>(last)}, last + 0x300}) {
      characters.push_back(character);
    }
  }
  return characters;
}

TEST_P(MatchesTheCLibrary, StrlenStrchrAndStrrchr) {
  TwinRegions region(8192, 7);
  for (const Placement placement : placements) {
    for (std::size_t alignment = 0; alignment < alignments; ++alignment) {
      for (const std::size_t length : sampled_lengths()) {
        const std::size_t offset = region.place(alignment, length + 1, placement);
        terminate_strings(region, offset, length);
        const auto* our_string = reinterpret_cast<const char*>(region.ours() + offset);
        const auto* their_string = reinterpret_cast<const char*>(region.theirs() + offset);
        SCOPED_TRACE(testing::Message() << "alignment " << alignment << " " << name(placement)
                                        << ", length " << length);
        ASSERT_EQ(ours.strlen(our_string), theirs.strlen(their_string));
        for (const int character : characters_to_find(region.ours() + offset, length)) {
          const char* first = ours.strchr(our_string, character);
          const char* last = ours.strrchr(our_string, character);
          const char* their_first = theirs.strchr(their_string, character);
          const char* their_last = theirs.strrchr(their_string, character);
          ASSERT_EQ(first == nullptr ? -1 : first - our_string,
                    their_first == nullptr ? -1 : their_first - their_string)
              << "strchr of " << character;
          ASSERT_EQ(last == nullptr ? -1 : last - our_string,
                    their_last == nullptr ? -1 : their_last - their_string)
              << "strrchr of " << character;
        }
        region.compare_and_restore(offset, length + 1);
      }
    }
  }
}

TEST_P(MatchesTheCLibrary, StrcpyAndStrncpy) {
  TwinRegions sources(4096, 8);
  TwinRegions destinations(4096, 9);
  for (std::size_t from = 0; from < alignments; from += 3) {
    for (std::size_t to = 0; to < alignments; ++to) {
      for (std::size_t length = 0; length <= 300; length += length < 70 ? 1 : 13) {
        const std::size_t source = sources.place(from, length + 1, Placement::high);
        terminate_strings(sources, source, length);
        const auto* our_source = reinterpret_cast<const char*>(sources.ours() + source);
        const auto* their_source = reinterpret_cast<const char*>(sources.theirs() + source);
        SCOPED_TRACE(testing::Message() << "source alignment " << from << ", destination alignment "
                                        << to << ", length " << length);
        const std::size_t dest = destinations.place(to, length + 1, Placement::high);
        auto* our_dest = reinterpret_cast<char*>(destinations.ours() + dest);
        ASSERT_EQ(ours.strcpy(our_dest, our_source), our_dest);
        theirs.strcpy(reinterpret_cast<char*>(destinations.theirs() + dest), their_source);
        ASSERT_FALSE(destinations.compare_and_restore(dest, length + 1)) << "strcpy";
        // Counts short of the string, exactly it, and past it, which pads.
        for (const std::size_t count :
             {std::size_t{0}, length / 2, length, length + 1, length + 40}) {
          const std::size_t bounded = destinations.place(to, count, Placement::high);
          auto* our_bounded = reinterpret_cast<char*>(destinations.ours() + bounded);
          ASSERT_EQ(ours.strncpy(our_bounded, our_source, count), our_bounded);
          theirs.strncpy(reinterpret_cast<char*>(destinations.theirs() + bounded), their_source,
                         count);
          ASSERT_FALSE(destinations.compare_and_restore(bounded, count)) << "strncpy of " << count;
        }
        sources.compare_and_restore(source, length + 1);
      }
    }
  }
}

}  // namespace
