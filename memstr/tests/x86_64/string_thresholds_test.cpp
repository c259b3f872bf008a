// x86-64: the thresholds each processor model gets at each level, from its
// row of the table or, for a processor nobody measured, the loops.
#include "arch/x86_64/string_thresholds.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "memstr/vector_level.hpp"
#include "ops/string_thresholds.hpp"

namespace {

using memstr::VectorLevel;
using memstr::detail::ProcessorModel;
using memstr::detail::Vendor;

constexpr std::size_t kib = 1024;
constexpr std::size_t mib = 1024 * kib;
constexpr std::size_t page = 4096;
constexpr std::size_t streaming = 24 * mib;

// Looks up hand-made processor models, so the results do not depend on the machine running the
// test. Vendor, family, model, ERMS and level all bear on the choice, and where no row fits the
// lookup must give the same values as a default StringThresholds.
TEST(StringThresholds, EachProcessorModelGetsItsMeasuredRowAndEveryOtherTheLoops) {
  using memstr::detail::StringThresholds;
  struct Case {
    const char* name;
    ProcessorModel processor;
    VectorLevel level;
    StringThresholds wanted;
  };
  // Empty braces leave each member at its default, so a case that wants the loops follows any
  // change to the defaults of StringThresholds.
  constexpr StringThresholds loops{};
  // In order: the copy lengths from and below, copy_distance_from, then the fill range, which {}
  // leaves at its default. This row therefore sets values for copies only.
  constexpr StringThresholds zen5_avx2{{22 * kib, 8 * mib}, 64, {}};
  constexpr StringThresholds zen5_avx512{{24 * kib, 8 * mib}, 64, {}};
  // Some cases change one key of a case that has a row and must then get the loops: family 0x1a,
  // model 0x02 at AVX-512 loses its row without ERMS, and family 0x19, model 0x21 at SSE2 loses it
  // under Vendor::intel. Model 0x61 shows that family 0x19 alone is not enough.
  const Case cases[] = {
      {"Zen 3 at SSE2",
       {Vendor::amd, 0x19, 0x21, true},
       VectorLevel::sse2,
       {{2 * kib, 2 * mib}, 0, {4 * kib, SIZE_MAX}}},
      {"Zen 3 at AVX2", {Vendor::amd, 0x19, 0x01, true}, VectorLevel::avx2, loops},
      {"Zen 4 at SSE2", {Vendor::amd, 0x19, 0x61, true}, VectorLevel::sse2, loops},
      {"Zen 4 at AVX-512", {Vendor::amd, 0x19, 0x11, true}, VectorLevel::avx512, loops},
      {"Zen 5 at SSE2",
       {Vendor::amd, 0x1a, 0x02, true},
       VectorLevel::sse2,
       {{2 * kib, 8 * mib}, 64, {8 * kib, SIZE_MAX}}},
      {"Zen 5 at AVX2", {Vendor::amd, 0x1a, 0x44, true}, VectorLevel::avx2, zen5_avx2},
      {"Zen 5 at AVX-512", {Vendor::amd, 0x1a, 0x02, true}, VectorLevel::avx512, zen5_avx512},
      {"Zen 5 at a portable level",
       {Vendor::amd, 0x1a, 0x02, true},
       VectorLevel::portable64,
       loops},
      {"Zen 5 reporting no ERMS", {Vendor::amd, 0x1a, 0x02, false}, VectorLevel::avx512, loops},
      {"a Zen 3 model number of another vendor",
       {Vendor::intel, 0x19, 0x21, true},
       VectorLevel::sse2,
       loops},
      {"an Intel processor", {Vendor::intel, 0x6, 0x8f, true}, VectorLevel::avx512, loops},
      {"a processor of no known vendor",
       {Vendor::other, 0x1a, 0x02, true},
       VectorLevel::avx2,
       loops},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StringThresholds& t = memstr::detail::thresholds_for(c.processor, c.level);
    EXPECT_EQ(t.copies.from, c.wanted.copies.from);
    EXPECT_EQ(t.copies.below, c.wanted.copies.below);
    EXPECT_EQ(t.copy_distance_from, c.wanted.copy_distance_from);
    EXPECT_EQ(t.fills.from, c.wanted.fills.from);
    EXPECT_EQ(t.fills.below, c.wanted.fills.below);
    // Compared with a fixed 24 MiB and not with c.wanted, which leaves this member at its default:
    // a changed default would otherwise match itself.
    EXPECT_EQ(t.streaming_footprint, streaming);
  }
}

// The words CPUID gives on each processor, as its vendor documents them:
// the extended family counts from base family 15 on, the extended model for
// families 6 and 15 only.
TEST(StringThresholds, AProcessorIsToldByItsVendorFamilyModelAndErms) {
  using memstr::detail::CpuidIdentity;
  struct Case {
    const char* name;
    CpuidIdentity cpuid;
    ProcessorModel wanted;
  };
  // The name's words in reading order, which is EBX, EDX, ECX as CPUID returns them, each with its
  // first letter in the lowest byte.
  constexpr unsigned amd[] = {0x68747541, 0x69746e65, 0x444d4163};    // "AuthenticAMD"
  constexpr unsigned intel[] = {0x756e6547, 0x49656e69, 0x6c65746e};  // "GenuineIntel"
  constexpr unsigned hygon[] = {0x6f677948, 0x6e65476e, 0x656e6975};  // "HygonGenuine"
  // Both bits belong to the same feature word. The first case sets AVX2 without ERMS and wants
  // fast_strings false, so a test of the wrong bit, or of any bit at all, fails.
  constexpr unsigned erms = 1U << 9;
  constexpr unsigned avx2 = 1U << 5;
  // For example, 0x00a20f10 has base family 0xf and extended family 0x0a, which add up to 0x19;
  // extended model 2 goes above base model 1, giving 0x21. In 0x00010543 the base family is 5, so
  // the extended model 1 is dropped and the model is 0x04, not 0x14. The last case needs all three
  // name words to match before a vendor is recognised.
  const Case cases[] = {
      {"EPYC 7001 (Zen)",
       {amd[0], amd[1], amd[2], 0x00800f12, avx2},
       {Vendor::amd, 0x17, 0x01, false}},
      {"EPYC 7763 (Zen 3)",
       {amd[0], amd[1], amd[2], 0x00a00f11, avx2 | erms},
       {Vendor::amd, 0x19, 0x01, true}},
      {"Ryzen 5000 (Zen 3)",
       {amd[0], amd[1], amd[2], 0x00a20f10, erms},
       {Vendor::amd, 0x19, 0x21, true}},
      {"EPYC 9005 (Zen 5)",
       {amd[0], amd[1], amd[2], 0x00b00f21, erms},
       {Vendor::amd, 0x1a, 0x02, true}},
      {"Ryzen 9000 (Zen 5)",
       {amd[0], amd[1], amd[2], 0x00b40f40, erms},
       {Vendor::amd, 0x1a, 0x44, true}},
      {"Xeon Scalable (Skylake)",
       {intel[0], intel[1], intel[2], 0x00050654, erms},
       {Vendor::intel, 0x6, 0x55, true}},
      {"Pentium 4 (Prescott)",
       {intel[0], intel[1], intel[2], 0x00000f41, 0},
       {Vendor::intel, 0xf, 0x04, false}},
      {"an extended model beside family 5, which does not count",
       {intel[0], intel[1], intel[2], 0x00010543, 0},
       {Vendor::intel, 0x5, 0x04, false}},
      {"Hygon Dhyana, of AMD's family 17h design",
       {hygon[0], hygon[1], hygon[2], 0x00900f01, erms},
       {Vendor::other, 0x18, 0x00, true}},
      {"AMD's name with one word of Intel's",
       {amd[0], intel[1], amd[2], 0x00b00f21, erms},
       {Vendor::other, 0x1a, 0x02, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessorModel p = memstr::detail::identify(c.cpuid);
    EXPECT_EQ(p.vendor, c.wanted.vendor);
    EXPECT_EQ(p.family, c.wanted.family);
    EXPECT_EQ(p.model, c.wanted.model);
    EXPECT_EQ(p.fast_strings, c.wanted.fast_strings);
  }
}

// A copy's length and the destination's distance past the source, modulo
// the address space, against a row that avoids the distances just past 0.
TEST(StringThresholds, CopiesRunTheStringInstructionAtTheRowsLengthsAndDistances) {
  using memstr::detail::thresholds_in_use;
  struct Case {
    const char* name;
    std::size_t count;
    std::size_t distance;
    bool wanted;
  };
  // The lower length is included and the upper one is not. Distances count by their remainder
  // within a page: page + 63 leaves 63 and is refused, SIZE_MAX leaves 4095 and is taken, and a
  // remainder of 0 is taken although it is below 64.
  const Case cases[] = {
      {"the shortest, far apart", 28 * kib, 2048, true},
      {"one byte shorter", 28 * kib - 1, 2048, false},
      {"the longest", 8 * mib - 1, 2048, true},
      {"past the longest", 8 * mib, 2048, false},
      {"the same offset in their pages", 28 * kib, 0, true},
      {"the same offset, pages apart", 28 * kib, 3 * page, true},
      {"just past the source", 28 * kib, 1, false},
      {"just past the source, pages apart", 28 * kib, page + 63, false},
      {"the least distance the row takes", 28 * kib, 64, true},
      {"just below the source", 28 * kib, SIZE_MAX, true},
  };
  // This row is shared by the whole process, so it is kept here and put back at the end for the
  // tests that follow.
  const memstr::detail::StringThresholds saved = thresholds_in_use;
  // A row of the test's own, so that the expected answers hold on whatever processor runs it.
  thresholds_in_use = {{28 * kib, 8 * mib}, 64, {}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(memstr::detail::copies_by_string_instruction(c.count, c.distance), c.wanted);
  }
  // Only the distance rule changes: the same length and distance were refused in the loop above.
  thresholds_in_use.copy_distance_from = 0;
  EXPECT_TRUE(memstr::detail::copies_by_string_instruction(28 * kib, 1))
      << "a row with no least distance takes every one";
  // The checks above are EXPECT, which carries on after a failure; an ASSERT would return early
  // and leave the altered row in use.
  thresholds_in_use = saved;
}

}  // namespace
