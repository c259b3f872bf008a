/*
 * Starts the program named by ECHO_PROGRAM through run_program and compares its captured output,
 * exit status and view of PATH with what was passed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/run_program.hpp"

namespace {

TEST(RunProgram, PassesEveryArgumentThroughUnchanged) {
  const std::vector<std::string> cases[] = {
      {},
      {"plain"},
      {"two words", "", "\ttab"},
      {"\"quoted\"", "a\"b", "\\\"", "back\\slash", "trailing\\", "trailing\\\\"},
      {"line\nbreak"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    std::string expected;
    // The 0 byte after each argument keeps boundaries and empty arguments visible: "a", "" gives
    // a, 0, 0.
    for (const std::string& arg : args) expected += arg + '\0';
    const test_support::ProgramResult run = test_support::run_program(ECHO_PROGRAM, args);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.exit_status, static_cast<int>(args.size()));
  }
}

TEST(RunProgram, GivesTheProgramAnEmptyEnvironmentWhenAsked) {
  // Needs PATH to be set in the environment the tests themselves run in.
  EXPECT_EQ(test_support::run_program(ECHO_PROGRAM).err, "PATH set");
  EXPECT_EQ(test_support::run_program(ECHO_PROGRAM, {}, test_support::Environment::empty).err,
            "no PATH");
}

}  // namespace
