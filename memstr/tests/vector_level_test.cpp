#include <gtest/gtest.h>

#include <string>

#include "memstr/vector_level.hpp"

namespace {

using memstr::VectorLevel;

TEST(VectorLevel, EachLevelIsNamedForItsInstructionSet) {
  EXPECT_EQ(std::string(memstr::vector_level_name(VectorLevel::sse2)), "sse2");
  EXPECT_EQ(std::string(memstr::vector_level_name(VectorLevel::avx2)), "avx2");
}

// SSE2 is part of x86-64, so it is always taken; AVX2 exactly when the
// processor has it, and then it is the best level.
TEST(VectorLevel, ALevelIsTakenExactlyWhenTheProcessorHasIt) {
  const VectorLevel best = memstr::best_vector_level();
  EXPECT_TRUE(memstr::use_vector_level(VectorLevel::sse2));
  EXPECT_EQ(memstr::use_vector_level(VectorLevel::avx2), best == VectorLevel::avx2);
  EXPECT_TRUE(memstr::use_vector_level(best));
}

// A level read from outside (a setting, a command line) may be a number no
// level has: it is refused and named by nothing.
TEST(VectorLevel, AValueThatIsNoLevelIsRefusedAndHasNoName) {
  const auto no_level = static_cast<VectorLevel>(99);
  EXPECT_FALSE(memstr::use_vector_level(no_level));
  EXPECT_EQ(std::string(memstr::vector_level_name(no_level)), "");
}

}  // namespace
