#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/run_program.hpp"

namespace {

// The type letters nm lists for the symbol `name`, one per listing line.
std::string symbol_types(const std::string& listing, const std::string& name) {
  std::istringstream lines(listing);
  std::string types;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    const std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
    if (fields.size() >= 2 && fields.back() == name) types += fields[fields.size() - 2];
  }
  return types;
}

TEST(TavrikProgram, DefinesTheModulesLinkLevelNamesInItsCode) {
  const test_support::ProgramResult run = test_support::run_program(NM_PROGRAM, {TAVRIK_PROGRAM});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  for (const std::string name : {"memset", "memcpy", "strlen"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(symbol_types(run.out, name), "T");
  }
}

}  // namespace
