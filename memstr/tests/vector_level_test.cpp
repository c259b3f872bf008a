#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "memstr/vector_level.hpp"

namespace {

using memstr::VectorLevel;

TEST(VectorLevel, EachLevelIsNamedForItsInstructionSet) {
  struct Case {
    VectorLevel level;
    const char* name;
  };
  const Case cases[] = {{VectorLevel::portable16, "portable16"},
                        {VectorLevel::portable32, "portable32"},
                        {VectorLevel::portable64, "portable64"},
                        {VectorLevel::sse2, "sse2"},
                        {VectorLevel::avx2, "avx2"},
                        {VectorLevel::avx512, "avx512"},
                        {VectorLevel::neon, "neon"}};
  ASSERT_EQ(std::size(cases), std::size(memstr::vector_levels));
  for (const Case& c : cases) EXPECT_EQ(std::string(memstr::vector_level_name(c.level)), c.name);
}

// The portable levels are built for every processor; the best level is one
// of the processor family's own wherever the processor has one.
TEST(VectorLevel, ThePortableLevelsAreAlwaysTakenAndNeverBestBesideABetterOne) {
  if (memstr::vector_level_is_fixed()) {
    GTEST_SKIP() << "this build is fixed at "
                 << memstr::vector_level_name(memstr::best_vector_level());
  }
  const VectorLevel best = memstr::best_vector_level();
  const VectorLevel portable[] = {VectorLevel::portable16, VectorLevel::portable32,
                                  VectorLevel::portable64};
  bool better_one = false;
  for (const VectorLevel level : memstr::vector_levels) {
    SCOPED_TRACE(memstr::vector_level_name(level));
    const bool is_portable =
        std::find(std::begin(portable), std::end(portable), level) != std::end(portable);
    const bool taken = memstr::use_vector_level(level);
    if (is_portable) {
      EXPECT_TRUE(taken);
    }
    better_one = better_one || (taken && !is_portable);
  }
  EXPECT_TRUE(memstr::use_vector_level(best));
  if (better_one) {
    EXPECT_EQ(std::find(std::begin(portable), std::end(portable), best), std::end(portable))
        << memstr::vector_level_name(best);
  }
}

// A build fixed at a level runs that level whatever the processor, the
// build's promise being that it has it, and takes no other.
TEST(VectorLevel, ABuildFixedAtALevelTakesThatLevelAlone) {
  if (!memstr::vector_level_is_fixed()) GTEST_SKIP() << "this build chooses its level";
  const VectorLevel fixed = memstr::best_vector_level();
  for (const VectorLevel level : memstr::vector_levels) {
    SCOPED_TRACE(memstr::vector_level_name(level));
    EXPECT_EQ(memstr::use_vector_level(level), level == fixed);
  }
  EXPECT_EQ(memstr::best_vector_level(), fixed);
}

// A level read from outside (a setting, a command line) may be a number no
// level has: it is refused and named by nothing.
TEST(VectorLevel, AValueThatIsNoLevelIsRefusedAndHasNoName) {
  const auto no_level = static_cast<VectorLevel>(99);
  EXPECT_FALSE(memstr::use_vector_level(no_level));
  EXPECT_EQ(std::string(memstr::vector_level_name(no_level)), "");
}

}  // namespace
