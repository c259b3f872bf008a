#include "memstr/memory.hpp"
#include "pointer_checks/checks.hpp"
#include "region.hpp"

namespace pointer_checks {

std::int32_t _g_val = 0;
std::uint32_t* _g_ptr = nullptr;

std::int32_t test_global_write() {
  _g_val = 42;
  return 0;
}

std::int32_t test_global_write_no_decl() {
  // A local of the same name hides the module-level variable: the store
  // below must not reach it.
  [[maybe_unused]] std::int32_t _g_val = 99;
  return 0;
}

std::int32_t test_global_ptr() {
  void* region = detail::request_region(256);
  if (region == nullptr) return 0;
  memset(region, 0, 256);
  _g_ptr = static_cast<std::uint32_t*>(region);
  _g_ptr[0] = 0xAABBCCDD;
  _g_ptr[1] = 0x11223344;
  return 0;
}

std::int32_t test_global_ptr_no_decl() {
  _g_ptr = nullptr;
  return 0;
}

}  // namespace pointer_checks
