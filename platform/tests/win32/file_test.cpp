// Windows: the POSIX backend's rebuilt behaviour (whole writes through
// signals, whole reads of files handed over in pieces) has nothing to
// rebuild here.
#include <gtest/gtest.h>

namespace {

TEST(WriteFile, WritesTheWholeCountThroughInterruptedAndShortWrites) {
  GTEST_SKIP() << "no signal interrupts a Windows write: WriteFile to a file or a pipe "
                  "completes or fails";
}

TEST(ReadFile, AFileGivenAPageAtATimeIsReadToItsEndInOneCall) {
  GTEST_SKIP() << "Windows has no file that is handed over a page at a time, like Linux's "
                  "/proc files";
}

}  // namespace
