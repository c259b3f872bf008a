#pragma once

#include <cstdint>

namespace pointer_checks {

// Module-level state the checks write from inside their routines.
extern std::int32_t _g_val;    // 0 at start; 42 once test_global_write has run
extern std::uint32_t* _g_ptr;  // null at start; a region while check 1b holds it

// Each check prints its own PASS or FAIL lines (none for the check 1 and 1b
// routines, whose results main prints) and returns 0. A region the allocator
// refuses makes checks 2, 4, 5, 7 and 8 print one FAIL line and return.
std::int32_t test_global_write();
std::int32_t test_global_write_no_decl();
std::int32_t test_global_ptr();
std::int32_t test_global_ptr_no_decl();
std::int32_t test_pointer_arithmetic();
std::int32_t test_array_decay();
std::int32_t test_pointer_cast();
std::int32_t test_pointer_offset();
std::int32_t test_struct_pointer();
std::int32_t test_memcpy_pointers();
std::int32_t test_pointer_param();

// Stores `value` into values[0] .. values[count - 1] in ascending order; a
// count of 0 or less stores nothing. Returns 0.
std::int32_t fill_array(std::int32_t* values, std::int32_t count, std::int32_t value);

// The whole run of the program: switches the console to UTF-8, prints the
// banner, runs every check under its header and prints the closing line.
void print_report();

}  // namespace pointer_checks
