/*
 * Runs the built programs and compares their whole output. The ordinary program must match a
 * stored report; a second one, whose allocator fails requests chosen by a bit mask, must match a
 * report predicted from the same mask. Two more tests guard the prediction itself: one counts
 * chosen lines against figures written by hand, the other compares the prediction for no failures
 * with the stored report.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support/run_program.hpp"

namespace {

// Uses the same %p conversion as the program, so the text agrees as long as test and program use
// the same C library.
std::string null_pointer_text() {
  char text[32];
  std::snprintf(text, sizeof text, "%p", static_cast<void*>(nullptr));
  return text;
}

// The stored report, as printed with glibc. Each C library renders a null
// pointer's %p its own way ("(nil)" with glibc, 0000000000000000 on
// Windows), so that one line takes the rendering of the library in use.
std::string stored_report() {
  // Binary mode keeps the stored line endings, as the comparison is byte for byte.
  std::ifstream in(EXPECTED_REPORT_FILE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string report = text.str();
  const std::string glibc_null = "_g_ptr = (nil) ";
  const std::size_t at = report.find(glibc_null);
  // Without the marker the text is returned as it is. A file that cannot be opened gives an empty
  // report, which then fails the comparison.
  if (at != std::string::npos) {
    report.replace(at, glibc_null.size(), "_g_ptr = " + null_pointer_text() + " ");
  }
  return report;
}

TEST(TavrikProgram, PrintsTheWholeReportAndExitsZero) {
  const test_support::ProgramResult run = test_support::run_program(TAVRIK_PROGRAM);
  EXPECT_EQ(run.out, stored_report());
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

TEST(TavrikProgram, IgnoresItsArguments) {
  const test_support::ProgramResult run = test_support::run_program(TAVRIK_PROGRAM, {"-x", "42"});
  EXPECT_EQ(run.out, stored_report());
  EXPECT_EQ(run.exit_status, 0);
}

// The allocation requests of a run, in the order the checks make them.
enum Request : unsigned {
  // Bit n stands for the run's n-th request, counted from 0, as the failing allocator reads its
  // mask. Checks 3 and 6 request nothing and have no bit, while check 7 has two.
  check_1b = 1u << 0,
  check_2 = 1u << 1,
  check_4 = 1u << 2,
  check_5 = 1u << 3,
  check_7_source = 1u << 4,
  check_7_destination = 1u << 5,
  check_8 = 1u << 6,
  // 2^7 - 1 = 127, the seven bits above all set.
  every_request = (1u << 7) - 1,
};

// The report the program must print when the requests in `failing` fail,
// built from the documented rules rather than stored per case.
std::string expected_report(unsigned failing) {
  const std::string no_region = "FAIL: VirtualAlloc returned NULL\n";
  // One failed request among those given is enough. For check 7 `requests` is 16 | 32 = 48, so a
  // `failing` of 32 leaves 32 and gives the single FAIL line.
  auto outcome = [&](unsigned requests, const std::string& pass) {
    return (failing & requests) != 0 ? no_region : pass;
  };
  std::string report =
      "=== Tavrik: 指针操作基准测试 ===\n\n"
      "--- Test 1: global declaration ---\n"
      "After test_global_write(): _g_val = 42 (expect 42)\n"
      "After test_global_write_no_decl(): _g_val = 42 (expect 42, not 99)\n"
      "\n"
      "--- Test 1b: global pointer ---\n";
  // A refusal in check 1b removes its element lines and adds no FAIL line, unlike the checks that
  // go through `outcome`.
  if ((failing & check_1b) == 0) {
    report +=
        "_g_ptr[0] = 0xaabbccdd (expect 0xAABBCCDD)\n"
        "_g_ptr[1] = 0x11223344 (expect 0x11223344)\n";
  }
  // Printed whether or not the region was granted, since the pointer is null by then in both
  // cases.
  report +=
      "After test_global_ptr_no_decl(): _g_ptr = " + null_pointer_text() + " (expect NULL/0)\n\n";
  report += "--- Test 2: pointer arithmetic ---\n" +
            outcome(check_2, "PASS: pointer arithmetic (buf[i] = i*100)\n") + "\n";
  report += "--- Test 3: array decay ---\nPASS: array decay -> Hello\n\n";
  report += "--- Test 4: pointer cast ---\n" +
            outcome(check_4, "PASS: pointer cast CVoid -> CUInt32T*\n") + "\n";
  report += "--- Test 5: pointer offset (byte vs element) ---\n" +
            outcome(check_5, "PASS: byte offset vs element offset (0x44434241)\n") + "\n";
  report +=
      "--- Test 6: struct pointer access ---\n"
      "PASS: struct pointer access (a=10 b=20 c=0x123456789abcdef0)\n\n";
  report += "--- Test 7: memcpy between pointers ---\n" +
            outcome(check_7_source | check_7_destination, "PASS: memcpy between pointers\n") + "\n";
  report += "--- Test 8: pointer as function parameter ---\n" +
            outcome(check_8, "PASS: pointer as function parameter\n") + "\n";
  report += "=== Tavrik Complete ===\n";
  return report;
}

TEST(TavrikProgram, EveryCombinationOfFailedAllocationsGivesThePredictedReport) {
  // Masks 0 to 127 give 128 runs, one for each subset of the seven requests. The mask is passed in
  // decimal, which the program's strtoul with base 0 reads as such.
  for (unsigned failing = 0; failing <= every_request; ++failing) {
    SCOPED_TRACE("failing requests mask " + std::to_string(failing));
    const test_support::ProgramResult run =
        test_support::run_program(FAILING_ALLOCATIONS_PROGRAM, {std::to_string(failing)});
    EXPECT_EQ(run.out, expected_report(failing));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
  }
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search resumes one character after the last match began, so overlapping matches would
  // count too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(TavrikProgram, FailedAllocationsShowInTheReportAsDocumented) {
  struct Case {
    const char* name;
    unsigned failing;
    std::size_t no_region_lines;
    bool element_lines;
  };
  // Figures worked out by hand, independent of expected_report. With every request refused, seven
  // failures give 5 lines: check 1b prints none, and the two of check 7 share one.
  const Case cases[] = {
      {"check 1b only: its element lines go, its null line stays", check_1b, 0, false},
      {"check 7 destination only: one line for the check", check_7_destination, 1, true},
      {"both regions of check 7: still one line", check_7_source | check_7_destination, 1, true},
      {"every request", every_request, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out =
        test_support::run_program(FAILING_ALLOCATIONS_PROGRAM, {std::to_string(c.failing)}).out;
    EXPECT_EQ(count_of(out, "FAIL: VirtualAlloc returned NULL\n"), c.no_region_lines);
    // The program prints lower-case hex, so this matches the value read from the region and not
    // the upper-case "expect" text beside it.
    EXPECT_EQ(count_of(out, "_g_ptr[0] = 0xaabbccdd"), c.element_lines ? 1u : 0u);
    EXPECT_EQ(count_of(out, "After test_global_ptr_no_decl(): _g_ptr = "), 1u);
    EXPECT_EQ(count_of(out, "=== Tavrik Complete ===\n"), 1u);
  }
}

// Runs no program: a failure here means the prediction and the stored file disagree, whatever the
// program prints.
TEST(TavrikProgram, PredictedReportWithNothingFailingIsTheStoredOne) {
  EXPECT_EQ(expected_report(0), stored_report());
}

}  // namespace
