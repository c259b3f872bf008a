// Linux: whether the kernels take the processor for one with fast string
// operations, which decides where they copy and fill with the string
// instructions, agrees with the features the system lists for it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ops/fast_strings.hpp"

namespace {

TEST(FastStringInstructions, AgreeWithTheFeaturesTheSystemListsForTheProcessor) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line) && line.rfind("flags", 0) != 0) {
  }
  if (line.rfind("flags", 0) != 0) GTEST_SKIP() << "the system lists no processor features";
  std::istringstream flags(line.substr(line.find(':') + 1));
  bool listed = false;
  for (std::string flag; flags >> flag;) listed = listed || flag == "erms";
  EXPECT_EQ(memstr::detail::fast_string_instructions(), listed);
  EXPECT_EQ(memstr::detail::fast_string_instructions(), listed) << "asked again";
}

}  // namespace
