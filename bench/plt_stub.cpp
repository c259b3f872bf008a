#include "plt_stub.hpp"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>

// Stub i jumps through bench_plt_slots[i]; the stubs lie 16 bytes apart, as
// a PLT's entries do. The .irp list holds one index per slot.
extern "C" {
void* bench_plt_slots[16];
extern char bench_plt_stubs[];
}

asm(R"(
  .pushsection .text,"ax",@progbits
  .balign 16
  .globl bench_plt_stubs
  .hidden bench_plt_stubs
bench_plt_stubs:
  .irp index, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
  .balign 16
  jmp *bench_plt_slots+8*\index(%rip)
  .endr
  .popsection
)");

namespace bench {

void* plt_stub(void* routine) {
  constexpr std::size_t stub_size = 16;
  static std::size_t used = 0;
  if (used == std::size(bench_plt_slots)) {
    std::fprintf(stderr, "%s: more C library routines than the %zu PLT stubs\n",
                 program_invocation_short_name, std::size(bench_plt_slots));
    std::exit(1);
  }
  bench_plt_slots[used] = routine;
  return bench_plt_stubs + used++ * stub_size;
}

}  // namespace bench
