/*
 * Prints the report in a fixed order. Checks 1 and 1b are called step by step, because their
 * results lie in the module variables and must be printed between the calls; the others run from a
 * table and print their own lines. Return values are not looked at, so a failed check does not
 * stop the run.
 */
#include <cstdio>

#include "platform/console.hpp"
#include "pointer_checks/checks.hpp"

namespace pointer_checks {
namespace {

struct Check {
  const char* header;
  std::int32_t (*run)();
};

// Table order is also the order of allocation requests, which the failure tests identify by
// number: moving an entry shifts their mask bits.
constexpr Check numbered_checks[] = {
    {"--- Test 2: pointer arithmetic ---\n", test_pointer_arithmetic},
    {"--- Test 3: array decay ---\n", test_array_decay},
    {"--- Test 4: pointer cast ---\n", test_pointer_cast},
    {"--- Test 5: pointer offset (byte vs element) ---\n", test_pointer_offset},
    {"--- Test 6: struct pointer access ---\n", test_struct_pointer},
    {"--- Test 7: memcpy between pointers ---\n", test_memcpy_pointers},
    {"--- Test 8: pointer as function parameter ---\n", test_pointer_param},
};

}  // namespace

void print_report() {
  // The results are ignored: without a console these calls fail on Windows, and the report is
  // still written.
  platform::set_console_cp(platform::code_page_utf8);
  platform::set_console_output_cp(platform::code_page_utf8);
  std::printf("=== Tavrik: 指针操作基准测试 ===\n\n");

  std::printf("--- Test 1: global declaration ---\n");
  // Starting from 0 means the 42 printed below must come from the call.
  _g_val = 0;
  test_global_write();
  std::printf("After test_global_write(): _g_val = %d (expect 42)\n", _g_val);
  test_global_write_no_decl();
  std::printf("After test_global_write_no_decl(): _g_val = %d (expect 42, not 99)\n", _g_val);
  std::printf("\n");

  std::printf("--- Test 1b: global pointer ---\n");
  test_global_ptr();
  // Null here means the region was refused: the two element lines are left out and the report goes
  // on.
  if (_g_ptr != nullptr) {
    std::printf("_g_ptr[0] = 0x%x (expect 0xAABBCCDD)\n", _g_ptr[0]);
    std::printf("_g_ptr[1] = 0x%x (expect 0x11223344)\n", _g_ptr[1]);
  }
  test_global_ptr_no_decl();
  std::printf("After test_global_ptr_no_decl(): _g_ptr = %p (expect NULL/0)\n",
              static_cast<void*>(_g_ptr));
  std::printf("\n");

  for (const Check& check : numbered_checks) {
    std::printf("%s", check.header);
    check.run();
    std::printf("\n");
  }

  std::printf("=== Tavrik Complete ===\n");
}

}  // namespace pointer_checks
