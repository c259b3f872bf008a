/*
 * Runs the interp_demo program once per case and expects the same output, silent stderr and zero
 * exit status whatever its arguments or environment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/run_program.hpp"

namespace {

using test_support::Environment;

TEST(InterpDemoProgram, PrintsTheTextOf12345AloneAndExitsZero) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Environment environment;
  };
  // Handed to Python as a command line, the last case's arguments would print 0 instead of 12345.
  const Case cases[] = {
      {"inherited environment", {}, Environment::inherited},
      {"empty environment", {}, Environment::empty},
      {"arguments are ignored", {"-c", "print(0)"}, Environment::inherited},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test_support::ProgramResult run =
        test_support::run_program(INTERP_DEMO_PROGRAM, c.args, c.environment);
    EXPECT_EQ(run.out, "12345\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
  }
}

}  // namespace
