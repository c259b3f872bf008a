#pragma once

// A program calls the C library's routines through its procedure linkage
// table: a direct call to an entry that jumps through the routine's address
// in memory. The benchmarks call the C library's routines the same way, so
// that it pays the one indirect jump a program pays for it, as ours pay the
// jump through their own pointer.

namespace bench {

// The address of a stub that jumps through a slot holding `routine`, as a
// PLT entry jumps through its GOT slot: one `jmp *slot(%rip)`, nothing
// else. Each call takes a new stub; exits when none is left.
void* plt_stub(void* routine);

}  // namespace bench
