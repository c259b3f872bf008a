// Windows: every test of the suite starts as on a machine with the
// interpreter installed where the program looks for it, the stand-in alone
// in D:\Python312. The shared tests need no more; the loading tests set up
// each case's own places.
#include <gtest/gtest.h>

#include "stand_in.hpp"

namespace {

class InterpreterInstalled : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    interp_demo_tests::remove_interpreter_directory();
    interp_demo_tests::install_stand_in(interp_demo_tests::interpreter_directory);
  }
};

// GoogleTest owns the listener and calls it before each test it runs.
[[maybe_unused]] const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new InterpreterInstalled);
  return true;
}();

}  // namespace
