#include "boundary_support.hpp"

#include <random>

namespace memstr {

void PrintTo(VectorLevel level, std::ostream* out) { *out << vector_level_name(level); }

}  // namespace memstr

namespace boundary {

void AtEveryLevel::SetUp() {
  if (memstr::use_vector_level(GetParam())) return;
  if (memstr::vector_level_is_fixed()) {
    GTEST_SKIP() << "this build is fixed at "
                 << memstr::vector_level_name(memstr::best_vector_level());
  }
  GTEST_SKIP() << "this processor has no " << memstr::vector_level_name(GetParam());
}

void AtEveryLevel::TearDown() { memstr::use_vector_level(memstr::best_vector_level()); }

std::string level_name(const testing::TestParamInfo<memstr::VectorLevel>& info) {
  return memstr::vector_level_name(info.param);
}

const char* name(Placement placement) {
  return placement == Placement::low ? "against the lower guard" : "against the upper guard";
}

unsigned char* place(const GuardedRegion& region, std::size_t alignment, std::size_t length,
                     Placement placement) {
  if (placement == Placement::low) return region.begin() + alignment;
  // The region ends on a page boundary, so this gap gives the alignment.
  const std::size_t gap = (alignments - (length + alignment) % alignments) % alignments;
  return region.end() - length - gap;
}

std::vector<std::size_t> sampled_lengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= longest_small_length; ++length) {
    const std::size_t remainder = length % 32;
    if (length <= 128 || remainder <= 1 || remainder == 31 || length % 7 == 0) {
      lengths.push_back(length);
    }
  }
  return lengths;
}

void fill_random(unsigned char* first, std::size_t count, std::uint32_t seed) {
  std::minstd_rand random(seed);
  for (std::size_t i = 0; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(random() >> 7);
    first[i] = byte == canary ? static_cast<unsigned char>(canary ^ 1) : byte;
  }
}

CanarySpans canary_spans(const GuardedRegion& region, const unsigned char* block,
                         std::size_t length) {
  const auto below = static_cast<std::size_t>(block - region.begin());
  const auto above = static_cast<std::size_t>(region.end() - block) - length;
  return {below < canary_span ? below : canary_span, above < canary_span ? above : canary_span};
}

void fill_with_canaries(const GuardedRegion& region, unsigned char* block, std::size_t length) {
  const CanarySpans spans = canary_spans(region, block, length);
  for (unsigned char* p = block - spans.before; p < block + length + spans.after; ++p) {
    *p = canary;
  }
}

std::optional<std::ptrdiff_t> first_wrong_byte(const GuardedRegion& region,
                                               const unsigned char* block, std::size_t length,
                                               const unsigned char* expected) {
  const CanarySpans spans = canary_spans(region, block, length);
  for (const unsigned char* p = block - spans.before; p < block; ++p) {
    if (*p != canary) return p - block;
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (block[i] != expected[i]) return static_cast<std::ptrdiff_t>(i);
  }
  for (const unsigned char* p = block + length; p < block + length + spans.after; ++p) {
    if (*p != canary) return p - block;
  }
  return std::nullopt;
}

void copy_bytes(unsigned char* dest, const unsigned char* source, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) dest[i] = source[i];
}

std::vector<unsigned char> repeated(const unsigned char* pattern, std::size_t period,
                                    std::size_t length) {
  std::vector<unsigned char> bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = pattern[i % period];
  return bytes;
}

}  // namespace boundary
