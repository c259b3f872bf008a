#include "own_routines.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "memstr/cstring.hpp"
#include "memstr/memory.hpp"

// The sanitizer's interceptors, under the runtime's own names; null where the
// runtime has none.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" void* __interceptor_memset(void*, int, std::size_t) __attribute__((weak));
extern "C" void* __interceptor_memcpy(void*, const void*, std::size_t) __attribute__((weak));
extern "C" std::size_t __interceptor_strlen(const char*) __attribute__((weak));
// NOLINTEND(bugprone-reserved-identifier)

namespace fuzz {
namespace {

void* address_of(auto* function) { return reinterpret_cast<void*>(function); }

// The program's own definition of `name`, the one every module binds to: it
// lies in the program itself, under its own name, is what a lookup from any
// shared library finds, and is neither the interceptor nor the next
// definition in the search order, the C library's.
void expect_own(const char* name, void* ours, void* interceptor) {
  Dl_info where{};
  Dl_info program{};
  const bool located =
      dladdr(ours, &where) != 0 && dladdr(reinterpret_cast<void*>(&own_routines), &program) != 0;
  const char* problem = nullptr;
  if (!located || std::strcmp(where.dli_fname, program.dli_fname) != 0) {
    problem = "is not defined in the program";
  } else if (where.dli_sname == nullptr || std::strcmp(where.dli_sname, name) != 0) {
    problem = "is not the program's symbol of that name";
  } else if (ours == interceptor) {
    problem = "is the sanitizer's interceptor";
  } else if (dlsym(RTLD_DEFAULT, name) != ours) {
    problem = "is not what shared libraries bind to";
  } else if (dlsym(RTLD_NEXT, name) == ours) {
    problem = "is also the C library's";
  }
  if (problem != nullptr) {
    std::fprintf(stderr, "fuzz: %s %s\n", name, problem);
    std::abort();
  }
}

OwnRoutines checked() {
  const OwnRoutines routines{&::memset, &::memcpy, &::strlen};
  expect_own("memset", address_of(routines.memset), address_of(&__interceptor_memset));
  expect_own("memcpy", address_of(routines.memcpy), address_of(&__interceptor_memcpy));
  expect_own("strlen", address_of(routines.strlen), address_of(&__interceptor_strlen));
  return routines;
}

}  // namespace

const OwnRoutines& own_routines() {
  static const OwnRoutines routines = checked();
  return routines;
}

}  // namespace fuzz
