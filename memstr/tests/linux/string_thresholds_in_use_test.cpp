// Linux: the kernels run the string instructions only on a processor the
// system lists as running them fast.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "memstr/vector_level.hpp"
#include "ops/string_thresholds.hpp"

namespace {

TEST(StringThresholdsInUse, GiveTheStringInstructionsNoLengthWhereTheSystemListsNoErms) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line) && line.rfind("flags", 0) != 0) {
  }
  if (line.rfind("flags", 0) != 0) GTEST_SKIP() << "the system lists no processor features";
  std::istringstream flags(line.substr(line.find(':') + 1));
  bool listed = false;
  for (std::string flag; flags >> flag;) listed = listed || flag == "erms";
  if (listed) GTEST_SKIP() << "this processor runs the string instructions fast";
  for (const memstr::VectorLevel level : memstr::vector_levels) {
    if (!memstr::use_vector_level(level)) continue;
    SCOPED_TRACE(memstr::vector_level_name(level));
    const memstr::detail::StringThresholds& in_use = memstr::detail::thresholds_in_use;
    EXPECT_GE(in_use.copies.from, in_use.copies.below);
    EXPECT_GE(in_use.fills.from, in_use.fills.below);
  }
  memstr::use_vector_level(memstr::best_vector_level());
}

}  // namespace
