// Each building block of the routines' size ladders over the lengths it is
// for, so that a fault names one block: a head/tail pair of blocks B over
// [B::size, 2 * B::size], the first/middle/last bytes over 0 to 3, the
// aligned loops over [N, 3N) for their step of N bytes at every alignment of
// the destination below the vector width, the string instructions between
// their cache lines over [2L, 4L) for a line of L bytes at every alignment
// below it. The blocks are templates over a
// level's vector operations; this file runs them at the processor family's
// baseline level, and the boundary
// suites run every level's kernels built from them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "arch/generic/portable.hpp"
#include "arch/generic/string_loops.hpp"
#include "baseline.hpp"
#include "blocks/align.hpp"
#include "blocks/block_types.hpp"
#include "blocks/head_tail.hpp"
#include "kernels/compare.hpp"
#include "kernels/copy.hpp"
#include "kernels/fill.hpp"
#include "ops/length_range.hpp"
#include "string_instructions.hpp"

namespace {

using memstr::detail::Baseline;
using memstr::detail::Portable;
using memstr::detail::Vectors;
using memstr::detail::Word;

constexpr unsigned char canary = 0xA5;
// Room before and after each block, checked to be left alone.
constexpr std::size_t margin = 64;

// A buffer whose block starts `alignment` bytes past a 64-byte boundary,
// with `margin` canary bytes on each side.
class Buffer {
 public:
  Buffer(std::size_t length, std::size_t alignment)
      : bytes_(length + alignment + 3 * margin, canary), length_(length) {
    const auto address = reinterpret_cast<std::uintptr_t>(bytes_.data());
    offset_ = margin + (margin - address % margin) + alignment;
  }
  unsigned char* block() { return bytes_.data() + offset_; }
  // Fills the block with bytes that depend on the seed and are never the
  // canary.
  void fill(std::uint32_t seed) {
    for (std::size_t i = 0; i < length_; ++i) {
      seed = seed * 1103515245u + 12345u;
      const auto byte = static_cast<unsigned char>(seed >> 16);
      block()[i] = byte == canary ? 0x5A : byte;
    }
  }
  // Whether the block holds `expected` and every byte around it the canary;
  // the first wrong byte's offset from the block otherwise.
  [[nodiscard]] std::string first_wrong(const unsigned char* expected) {
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
      const auto at = static_cast<std::ptrdiff_t>(i) - static_cast<std::ptrdiff_t>(offset_);
      const bool inside = at >= 0 && at < static_cast<std::ptrdiff_t>(length_);
      const unsigned char want = inside ? expected[at] : canary;
      if (bytes_[i] != want) return "wrong byte at offset " + std::to_string(at);
    }
    return "";
  }

 private:
  std::vector<unsigned char> bytes_;
  std::size_t length_;
  std::size_t offset_ = 0;
};

// A source and a destination of `count` bytes in one buffer, `shift` bytes
// apart, the destination the upper one if `upwards`; and what the buffer
// must hold after the copy.
struct Overlap {
  Overlap(std::size_t count, std::size_t shift, bool upwards, std::size_t alignment)
      : buffer(count + shift, alignment) {
    buffer.fill(static_cast<std::uint32_t>(count * 31 + shift));
    unsigned char* low = buffer.block();
    source = upwards ? low : low + shift;
    dest = upwards ? low + shift : low;
    expected.assign(low, low + count + shift);
    const std::size_t dest_offset = upwards ? shift : 0;
    for (std::size_t i = 0; i < count; ++i) expected[dest_offset + i] = source[i];
  }
  [[nodiscard]] std::string first_wrong() { return buffer.first_wrong(expected.data()); }

  Buffer buffer;
  unsigned char* source = nullptr;
  unsigned char* dest = nullptr;
  std::vector<unsigned char> expected;
};

std::int32_t reference_compare(const unsigned char* a, const unsigned char* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return static_cast<std::int8_t>(static_cast<std::uint8_t>(a[i] - b[i]));
  }
  return 0;
}

// `count` bytes of the 4-byte pattern repeated from the start.
std::vector<unsigned char> pattern_bytes(std::uint32_t pattern, std::size_t count) {
  std::vector<unsigned char> bytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<unsigned char>(pattern >> (i % 4 * 8));
  }
  return bytes;
}

// A byte pattern fits every count; a word pattern only multiples of 4.
struct Pattern {
  std::uint32_t value;
  std::size_t count_multiple;
};
constexpr Pattern patterns[] = {{0x5C5C5C5Cu, 1}, {0x04030201u, 4}};

// Pairs of differing bytes, whose differences the comparisons must give as
// signed bytes.
constexpr unsigned char differing[][2] = {{0x00, 0xC3}, {0xC3, 0x00}, {0x7F, 0x80}, {0x01, 0x02}};

// The levels whose blocks run here: the processor family's baseline, and
// the portable level at each width (at 16 bytes only where it is not the
// baseline itself), which proves the blocks at widths the processor lacks.
template <class V>
constexpr bool is_portable = false;
template <std::size_t N>
constexpr bool is_portable<Portable<N>> = true;

template <class V>
std::string level_name() {
  return (is_portable<V> ? "Portable" : "Baseline") + std::to_string(V::width);
}

// --- The head/tail pair of each block.

template <class B>
class HeadTail : public testing::Test {};
using Blocks =
    testing::Types<Word<std::uint32_t>, Word<std::uint64_t>, Vectors<Baseline, 1>,
                   Vectors<Baseline, 2>, Vectors<Baseline, 4>, Vectors<Portable<32>, 1>,
                   Vectors<Portable<32>, 2>, Vectors<Portable<64>, 1>, Vectors<Portable<64>, 2>>;
template <class B>
struct BlockLevel {};
template <class V, std::size_t n>
struct BlockLevel<Vectors<V, n>> {
  static std::string name() { return level_name<V>() + "x" + std::to_string(n); }
};
class BlockName {
 public:
  template <class B>
  static std::string GetName(int /*index*/) {
    if constexpr (requires { BlockLevel<B>::name(); }) {
      return BlockLevel<B>::name();
    } else {
      return "Word" + std::to_string(B::size);
    }
  }
};
TYPED_TEST_SUITE(HeadTail, Blocks, BlockName);

TYPED_TEST(HeadTail, CopiesEveryLengthItCoversAndNothingAround) {
  using B = TypeParam;
  for (std::size_t count = B::size; count <= 2 * B::size; ++count) {
    for (const std::size_t alignment : {0u, 1u, 7u}) {
      SCOPED_TRACE(testing::Message() << "count " << count << ", alignment " << alignment);
      Buffer source(count, alignment + 3);
      Buffer dest(count, alignment);
      source.fill(static_cast<std::uint32_t>(count));
      memstr::detail::copy_head_tail<B>(dest.block(), source.block(), count);
      ASSERT_EQ(dest.first_wrong(source.block()), "");
    }
  }
}

TYPED_TEST(HeadTail, CopiesBlocksThatOverlapEitherWay) {
  using B = TypeParam;
  for (std::size_t count = B::size; count <= 2 * B::size; ++count) {
    for (std::size_t shift = 1; shift <= count; ++shift) {
      for (const bool upwards : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << "count " << count << ", shift " << shift << (upwards ? " up" : " down"));
        Overlap overlap(count, shift, upwards, 0);
        memstr::detail::copy_head_tail<B>(overlap.dest, overlap.source, count);
        ASSERT_EQ(overlap.first_wrong(), "");
      }
    }
  }
}

TYPED_TEST(HeadTail, FillsWithThePatternRepeatedFromTheStart) {
  using B = TypeParam;
  for (const Pattern& pattern : patterns) {
    for (std::size_t count = B::size; count <= 2 * B::size; count += pattern.count_multiple) {
      SCOPED_TRACE(testing::Message() << "count " << count << ", pattern " << pattern.value);
      Buffer dest(count, 3);
      memstr::detail::fill_head_tail<B>(dest.block(), count, pattern.value);
      ASSERT_EQ(dest.first_wrong(pattern_bytes(pattern.value, count).data()), "");
    }
  }
}

TYPED_TEST(HeadTail, ComparesUpToTheFirstDifference) {
  using B = TypeParam;
  for (std::size_t count = B::size; count <= 2 * B::size; ++count) {
    Buffer first(count, 1);
    Buffer second(count, 6);
    first.fill(static_cast<std::uint32_t>(count));
    second.fill(static_cast<std::uint32_t>(count));
    unsigned char* a = first.block();
    unsigned char* b = second.block();
    // The bytes on either side of the blocks differ: a comparison that
    // reads them, or takes its result from them, finds a difference where
    // there is none.
    b[-1] = static_cast<unsigned char>(a[-1] ^ 0x55);
    b[count] = static_cast<unsigned char>(a[count] ^ 0x55);
    ASSERT_EQ(memstr::detail::compare_head_tail<B>(a, b, count), 0) << "count " << count;
    for (std::size_t at = 0; at < count; ++at) {
      const auto& pair = differing[at % std::size(differing)];
      SCOPED_TRACE(testing::Message() << "count " << count << ", difference at " << at);
      const unsigned char kept = a[at];
      a[at] = pair[0];
      b[at] = pair[1];
      // A later difference must not hide the first.
      if (at + 1 < count) b[count - 1] ^= 0x40;
      ASSERT_EQ(memstr::detail::compare_head_tail<B>(a, b, count), reference_compare(a, b, count));
      if (at + 1 < count) b[count - 1] ^= 0x40;
      a[at] = b[at] = kept;
    }
  }
}

TEST(FirstMiddleLast, CopiesFillsAndComparesZeroToThreeBytes) {
  for (std::size_t count = 0; count <= 3; ++count) {
    SCOPED_TRACE(testing::Message() << "count " << count);
    Buffer source(count, 0);
    Buffer dest(count, 1);
    source.fill(7);
    memstr::detail::copy_first_middle_last(dest.block(), source.block(), count);
    ASSERT_EQ(dest.first_wrong(source.block()), "");

    Buffer filled(count, 2);
    memstr::detail::fill_first_middle_last(filled.block(), count, 0x5C5C5C5Cu);
    ASSERT_EQ(filled.first_wrong(pattern_bytes(0x5C5C5C5Cu, count).data()), "");

    ASSERT_EQ(memstr::detail::compare_first_middle_last(source.block(), dest.block(), count), 0);
    for (std::size_t at = 0; at < count; ++at) {
      unsigned char* b = dest.block();
      b[count - 1] ^= 0x40;
      b[at] = static_cast<unsigned char>(source.block()[at] + 0x81);
      ASSERT_EQ(memstr::detail::compare_first_middle_last(source.block(), b, count),
                reference_compare(source.block(), b, count))
          << "difference at " << at;
      memstr::detail::copy_first_middle_last(b, source.block(), count);
    }
  }
}

// memset32's first, middle and last word: each of 1 to 3 words in place,
// with the pattern's bytes in order, and nothing around them.
TEST(FirstMiddleLast, FillsZeroToThreeWords) {
  constexpr std::uint32_t pattern = 0xC3008107u;
  for (std::size_t words = 0; words <= 3; ++words) {
    SCOPED_TRACE(testing::Message() << "words " << words);
    Buffer filled(words * 4, 1);
    memstr::detail::fill_first_middle_last_words(filled.block(), words, pattern);
    ASSERT_EQ(filled.first_wrong(pattern_bytes(pattern, words * 4).data()), "");
  }
}

// --- The page test the string routines make before reading a whole block
// where a string starts.

// A block fits up to ending exactly at its page's end.
TEST(Align, ABlockFitsInItsPageUpToEndingAtThePageEnd) {
  constexpr std::size_t page = memstr::detail::page_size;
  alignas(page) static unsigned char pages[2 * page];
  for (const std::size_t size : {std::size_t{1}, std::size_t{16}, std::size_t{32}}) {
    struct Case {
      std::size_t offset;
      bool fits;
    };
    const Case cases[] = {{0, true}, {page - size, true}, {page - size + 1, size == 1}};
    for (const Case& c : cases) {
      EXPECT_EQ(memstr::detail::fits_in_page(pages + c.offset, size), c.fits)
          << size << " bytes at offset " << c.offset;
    }
  }
}

// --- The aligned loops, with the blocks before and after their steps.

template <class V>
class AlignedLoop : public testing::Test {
 protected:
  static constexpr std::size_t step = memstr::detail::LoopStep<V>::size;
  static constexpr std::size_t width = V::width;
};
using Levels =
    std::conditional_t<std::is_same_v<Baseline, Portable<16>>,
                       testing::Types<Baseline, Portable<32>, Portable<64>>,
                       testing::Types<Baseline, Portable<16>, Portable<32>, Portable<64>>>;
class LevelName {
 public:
  template <class V>
  static std::string GetName(int /*index*/) {
    return level_name<V>();
  }
};
TYPED_TEST_SUITE(AlignedLoop, Levels, LevelName);

TYPED_TEST(AlignedLoop, TheFirstStepStartsPastTheFirstByteAtTheNextVectorBoundary) {
  constexpr std::size_t width = TestFixture::width;
  for (std::size_t alignment = 0; alignment < 2 * width; ++alignment) {
    Buffer buffer(1, alignment);
    const std::size_t distance = memstr::detail::distance_to_next_boundary(buffer.block(), width);
    EXPECT_EQ(distance, width - alignment % width) << "alignment " << alignment;
  }
}

// The loops take the fewest steps that, with the first vector and the
// tail, cover the block: forward from the first boundary until the next
// step would start at or past the tail; backward from the last boundary
// until the next would start at or below the start, which the head covers.
TYPED_TEST(AlignedLoop, TakesTheFewestStepsThatCoverTheBlockBetweenItsEnds) {
  using V = TypeParam;
  constexpr std::size_t step = TestFixture::step;
  constexpr std::size_t width = TestFixture::width;
  for (std::size_t count = step; count < 4 * step; ++count) {
    for (std::size_t alignment = 0; alignment < width; ++alignment) {
      SCOPED_TRACE(testing::Message() << "count " << count << ", alignment " << alignment);
      Buffer buffer(count, alignment);
      const std::size_t tail = count - step;
      const std::size_t first = memstr::detail::distance_to_next_boundary(buffer.block(), width);
      std::vector<std::size_t> forward;
      memstr::detail::loop_forward<V>(buffer.block(), count, [&](std::size_t at) {
        forward.push_back(at);
        return true;
      });
      std::vector<std::size_t> backward;
      memstr::detail::loop_backward<V>(buffer.block(), count,
                                       [&](std::size_t at) { backward.push_back(at); });

      std::vector<std::size_t> forward_wanted;
      for (std::size_t at = first; at < tail; at += step) forward_wanted.push_back(at);
      EXPECT_EQ(forward, forward_wanted);
      const std::size_t last_boundary = (alignment + count) / width * width - alignment;
      std::vector<std::size_t> backward_wanted;
      for (std::size_t at = last_boundary; at > step; at -= step) {
        backward_wanted.push_back(at - step);
      }
      EXPECT_EQ(backward, backward_wanted);
    }
  }
}

// Copies every length in [from, below) to a destination at every offset
// from an `alignments` boundary, from a source `source_shift` further on,
// through `copy`, and checks every byte of the destination.
template <class Copy>
void check_copies(std::size_t from, std::size_t below, std::size_t alignments,
                  std::size_t source_shift, Copy copy) {
  for (std::size_t count = from; count < below; ++count) {
    for (std::size_t alignment = 0; alignment < alignments; ++alignment) {
      SCOPED_TRACE(testing::Message() << "count " << count << ", alignment " << alignment);
      Buffer source(count, (alignment + source_shift) % alignments);
      Buffer dest(count, alignment);
      source.fill(static_cast<std::uint32_t>(count + alignment));
      copy(dest.block(), source.block(), count);
      ASSERT_EQ(dest.first_wrong(source.block()), "");
    }
  }
}

TYPED_TEST(AlignedLoop, CopiesForwardEveryLengthAtEveryAlignment) {
  using V = TypeParam;
  constexpr std::size_t step = TestFixture::step;
  constexpr std::size_t width = TestFixture::width;
  check_copies(step, 3 * step, width, 5, memstr::detail::copy_forward<V, false>);
  check_copies(step, 3 * step, width, 5, memstr::detail::copy_forward<V, true>);
}

TYPED_TEST(AlignedLoop, CopiesBackwardEveryLengthAtEveryAlignment) {
  using V = TypeParam;
  constexpr std::size_t step = TestFixture::step;
  constexpr std::size_t width = TestFixture::width;
  check_copies(step, 3 * step, width, 11, memstr::detail::copy_backward<V>);
}

// Forward for a destination below its source, backward for one above: the
// directions memmove takes them in.
TYPED_TEST(AlignedLoop, CopiesOverlappingBlocksInTheirDirection) {
  using V = TypeParam;
  constexpr std::size_t step = TestFixture::step;
  constexpr std::size_t width = TestFixture::width;
  for (std::size_t count = step; count < 3 * step; count += 3) {
    for (const std::size_t shift :
         {std::size_t{1}, width - 1, width, step - 1, step + 1, count - 1}) {
      for (const bool upwards : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << "count " << count << ", shift " << shift << (upwards ? " up" : " down"));
        Overlap overlap(count, shift, upwards, shift % width);
        if (upwards) {
          memstr::detail::copy_backward<V>(overlap.dest, overlap.source, count);
        } else {
          memstr::detail::copy_forward<V, false>(overlap.dest, overlap.source, count);
        }
        ASSERT_EQ(overlap.first_wrong(), "");
      }
    }
  }
}

template <class V, bool streaming>
void check_fill_forward() {
  constexpr std::size_t step = memstr::detail::LoopStep<V>::size;
  constexpr std::size_t width = V::width;
  for (const Pattern& pattern : patterns) {
    for (std::size_t count = step; count < 3 * step; count += pattern.count_multiple) {
      for (std::size_t alignment = 0; alignment < width; ++alignment) {
        SCOPED_TRACE(testing::Message() << "count " << count << ", alignment " << alignment
                                        << ", pattern " << pattern.value);
        Buffer dest(count, alignment);
        memstr::detail::fill_forward<V, streaming>(dest.block(), count, pattern.value);
        ASSERT_EQ(dest.first_wrong(pattern_bytes(pattern.value, count).data()), "");
      }
    }
  }
}

TYPED_TEST(AlignedLoop, FillsEveryLengthAtEveryAlignmentWithThePatternInOrder) {
  using V = TypeParam;
  check_fill_forward<V, false>();
  check_fill_forward<V, true>();
}

TYPED_TEST(AlignedLoop, ComparesUpToTheFirstDifferenceInAnyStepOrTheTail) {
  using V = TypeParam;
  constexpr std::size_t step = TestFixture::step;
  constexpr std::size_t width = TestFixture::width;
  // Every difference of 16 lengths and alignments per vector width: at
  // every one of a 64-byte level the test would take minutes.
  constexpr std::size_t stride = width / 16;
  for (std::size_t count = step; count < 3 * step; count += stride) {
    for (std::size_t alignment = 0; alignment < width; alignment += stride) {
      Buffer first(count, alignment);
      Buffer second(count, (alignment + 9) % width);
      first.fill(static_cast<std::uint32_t>(count));
      second.fill(static_cast<std::uint32_t>(count));
      unsigned char* a = first.block();
      unsigned char* b = second.block();
      ASSERT_EQ(memstr::detail::compare_forward<V>(a, b, count), 0)
          << "count " << count << ", alignment " << alignment;
      for (std::size_t at = 0; at < count; ++at) {
        const auto& pair = differing[(at + alignment) % std::size(differing)];
        const unsigned char kept = a[at];
        a[at] = pair[0];
        b[at] = pair[1];
        if (at + 1 < count) b[count - 1] ^= 0x40;
        ASSERT_EQ(memstr::detail::compare_forward<V>(a, b, count), reference_compare(a, b, count))
            << "count " << count << ", alignment " << alignment << ", difference at " << at;
        if (at + 1 < count) b[count - 1] ^= 0x40;
        a[at] = b[at] = kept;
      }
    }
  }
}

// --- The string instructions, between a first and a last cache line.

constexpr std::size_t line = memstr::detail::cache_line;
constexpr std::size_t width = Baseline::width;

TEST(StringInstructions, CopyEveryLengthAtEveryAlignment) {
  check_copies(2 * line, 4 * line, line, 7, memstr::detail::copy_by_string_instruction<Baseline>);
}

// memcpy hands it a destination below an overlapping source as it does the
// aligned loop.
TEST(StringInstructions, CopyADestinationBelowAnOverlappingSource) {
  for (std::size_t count = 2 * line; count < 4 * line; count += 5) {
    for (const std::size_t shift : {std::size_t{1}, width, line - 1, line + 1, count - 1}) {
      SCOPED_TRACE(testing::Message() << "count " << count << ", shift " << shift);
      Overlap overlap(count, shift, false, shift % line);
      memstr::detail::copy_by_string_instruction<Baseline>(overlap.dest, overlap.source, count);
      ASSERT_EQ(overlap.first_wrong(), "");
    }
  }
}

TEST(StringInstructions, FillEveryLengthAtEveryAlignmentWithThePatternInOrder) {
  for (const Pattern& pattern : patterns) {
    for (std::size_t count = 2 * line; count < 4 * line; count += pattern.count_multiple) {
      for (std::size_t alignment = 0; alignment < line; ++alignment) {
        SCOPED_TRACE(testing::Message() << "count " << count << ", alignment " << alignment
                                        << ", pattern " << pattern.value);
        Buffer dest(count, alignment);
        memstr::detail::fill_by_string_instruction<Baseline>(dest.block(), count, pattern.value);
        ASSERT_EQ(dest.first_wrong(pattern_bytes(pattern.value, count).data()), "");
      }
    }
  }
}

// Each level's ranges of lengths for the string instructions are half-open,
// and the default one holds no length.
TEST(StringInstructions, ALengthRangeHoldsFromItsStartToBeforeItsEnd) {
  constexpr memstr::detail::LengthRange range{2048, 4096};
  struct Case {
    std::size_t count;
    bool held;
  };
  const Case cases[] = {{0, false}, {2047, false}, {2048, true}, {4095, true}, {4096, false}};
  for (const Case& c : cases) EXPECT_EQ(range.holds(c.count), c.held) << c.count;
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{1} << 40}) {
    EXPECT_FALSE(memstr::detail::LengthRange{}.holds(count)) << count;
  }
}

// The instructions themselves and the loops that stand in for them on
// other compilers and processors: a copy forward, also onto a source it
// overlaps from below, and words stored from any alignment.
struct StringPrimitives {
  const char* name;
  void (*copy_bytes_forward)(unsigned char*, const unsigned char*, std::size_t);
  void (*store_words)(unsigned char*, std::uint64_t, std::size_t);
};

const StringPrimitives string_primitives[] = {
    {"instructions",
     [](unsigned char* out, const unsigned char* in, std::size_t count) {
       memstr::detail::copy_bytes_forward(out, in, count);
     },
     [](unsigned char* out, std::uint64_t word, std::size_t count) {
       memstr::detail::store_words(out, word, count);
     }},
    {"portable loops", memstr::detail::portable::copy_bytes_forward,
     memstr::detail::portable::store_words},
};

TEST(StringInstructions, CopyForwardAndStoreWordsAsTheirPortableLoopsDo) {
  for (const StringPrimitives& primitives : string_primitives) {
    SCOPED_TRACE(primitives.name);
    for (std::size_t count = 0; count < 2 * line; count += 3) {
      for (const std::size_t shift : {std::size_t{0}, std::size_t{1}, std::size_t{8}, line}) {
        SCOPED_TRACE(testing::Message() << "copy of " << count << ", shift " << shift);
        if (shift == 0) {
          Buffer source(count, 3);
          source.fill(static_cast<std::uint32_t>(count));
          Buffer dest(count, 5);
          primitives.copy_bytes_forward(dest.block(), source.block(), count);
          ASSERT_EQ(dest.first_wrong(source.block()), "");
        } else {
          Overlap overlap(count, shift, false, shift % width);
          primitives.copy_bytes_forward(overlap.dest, overlap.source, count);
          ASSERT_EQ(overlap.first_wrong(), "");
        }
      }
    }
    const std::uint64_t word = 0x0807060504030201u;
    for (std::size_t words = 0; words < 24; ++words) {
      for (std::size_t alignment = 0; alignment < 8; ++alignment) {
        SCOPED_TRACE(testing::Message() << words << " words at alignment " << alignment);
        std::vector<unsigned char> expected(8 * words);
        for (std::size_t i = 0; i < expected.size(); ++i) {
          expected[i] = static_cast<unsigned char>(i % 8 + 1);
        }
        Buffer dest(8 * words, alignment);
        primitives.store_words(dest.block(), word, words);
        ASSERT_EQ(dest.first_wrong(expected.data()), "");
      }
    }
  }
}

}  // namespace
