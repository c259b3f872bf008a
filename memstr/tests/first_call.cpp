// Makes the first call of the process to the routine its argument names, on a
// block or string long enough for the routine's kernel, then the same call
// again, and checks both against the result and the bytes worked out here by
// plain loops. Exits with 0 when all agree.
//
// The kernels in use start out as choosers that pick the processor's level,
// install it and hand the call on; only a process's first call of a kernel
// takes that path, so only a fresh process shows a fault in the hand-over,
// such as two arguments passed on in the wrong order. One run per routine.
//
// Nothing may call a kernel before the first call: the C runtime's start-up
// and the shared libraries may call memset, memcpy and strlen, which are the
// module's here, and any one of them long enough (or any strlen at all)
// installs every kernel. So the run reads where each kernel pointer leads
// before and after the first call, and fails if the first call did not move
// them all from their choosers. Until then the program writes its inputs by
// loops, built without the compiler's library builtins so that they stay
// loops, and calls nothing of the module.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "dispatch/kernels.hpp"
#include "memstr/cstring.hpp"
#include "memstr/memory.hpp"
#include "memstr/vector_level.hpp"

namespace {

// Room for two blocks of the longest case with space around them, whose
// every byte is compared: a store outside a block shows too.
constexpr std::size_t region_size = 1024;
constexpr std::size_t region_words = region_size / 4;

// The region is words, so that memset32 can be given an aligned word array;
// the byte routines see it through unsigned char, which may alias anything.
struct Region {
  alignas(64) std::uint32_t words[region_words];
  unsigned char* bytes() { return reinterpret_cast<unsigned char*>(words); }
  char* text() { return reinterpret_cast<char*>(words); }
};

// Fills the region with bytes that differ from their neighbours, so that a
// block copied from the wrong place or by a byte too few shows.
void scramble(Region& region) {
  unsigned char* const bytes = region.bytes();
  for (std::size_t i = 0; i < region_size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
}

// A string of `length` bytes of `letter` at `start`, terminated.
void write_string(unsigned char* start, std::size_t length, unsigned char letter) {
  for (std::size_t i = 0; i < length; ++i) start[i] = letter;
  start[length] = 0;
}

// 'k' at bytes 150 and 330 of a string of 400 from byte 3.
void string_with_two_ks(Region& region) {
  scramble(region);
  write_string(region.bytes() + 3, 400, 'a');
  region.bytes()[3 + 150] = 'k';
  region.bytes()[3 + 330] = 'k';
}

// An offset from the region's start, or -1 for a null pointer.
std::int64_t offset_in(Region& region, const void* at) {
  if (at == nullptr) return -1;
  return static_cast<const unsigned char*>(at) - region.bytes();
}

// Each case: the routine, the kernel its long calls take, the inputs it is
// given, the call with its result as a number (a difference, or an offset
// from the region's start), and the same call done by plain loops.
struct Case {
  const char* routine;
  const char* kernel;
  void (*prepare)(Region&);
  std::int64_t (*call)(Region&);
  std::int64_t (*model)(Region&);
};

// Past the short limit, and at 32-byte vectors past the kernels' pairs too.
constexpr std::size_t length = 300;

const Case cases[] = {
    {"memcpy", "copy", scramble,
     [](Region& r) { return offset_in(r, memcpy(r.bytes() + 515, r.bytes() + 5, length)); },
     [](Region& r) -> std::int64_t {
       for (std::size_t i = 0; i < length; ++i) r.bytes()[515 + i] = r.bytes()[5 + i];
       return 515;
     }},
    // Overlapping, destination above the source: a copy that runs the wrong
    // way, or from the wrong block, smears.
    {"memmove", "move", scramble,
     [](Region& r) { return offset_in(r, memstr::memmove(r.bytes() + 9, r.bytes() + 2, length)); },
     [](Region& r) -> std::int64_t {
       for (std::size_t i = length; i-- > 0;) r.bytes()[9 + i] = r.bytes()[2 + i];
       return 9;
     }},
    {"memset", "fill", scramble,
     [](Region& r) { return offset_in(r, memset(r.bytes() + 3, 0xA5, length)); },
     [](Region& r) -> std::int64_t {
       for (std::size_t i = 0; i < length; ++i) r.bytes()[3 + i] = 0xA5;
       return 3;
     }},
    {"memset32", "fill", scramble,
     [](Region& r) { return offset_in(r, memstr::memset32(r.words + 1, 0x11223344, length / 4)); },
     [](Region& r) -> std::int64_t {
       for (std::size_t i = 0; i < length / 4; ++i) r.words[1 + i] = 0x11223344;
       return 4;
     }},
    // The blocks differ first at byte 200, 0x00 against 0xC3: 61 one way
    // round, -61 the other.
    {"memcmp", "compare",
     [](Region& r) {
       scramble(r);
       for (std::size_t i = 0; i < length; ++i) r.bytes()[513 + i] = r.bytes()[1 + i];
       r.bytes()[1 + 200] = 0x00;
       r.bytes()[513 + 200] = 0xC3;
     },
     [](Region& r) -> std::int64_t {
       return memstr::memcmp(r.bytes() + 1, r.bytes() + 513, length);
     },
     [](Region&) -> std::int64_t { return 61; }},
    {"strlen", "string_length",
     [](Region& r) {
       scramble(r);
       write_string(r.bytes() + 7, length, 'x');
     },
     [](Region& r) -> std::int64_t { return static_cast<std::int64_t>(strlen(r.text() + 7)); },
     [](Region&) { return static_cast<std::int64_t>(length); }},
    // The first string ends at byte 250 where the second holds 0xC3: 61 one
    // way round, -61 the other.
    {"strcmp", "string_compare",
     [](Region& r) {
       scramble(r);
       write_string(r.bytes() + 5, 250, 'q');
       write_string(r.bytes() + 611, length, 'q');
       r.bytes()[611 + 250] = 0xC3;
     },
     [](Region& r) -> std::int64_t { return memstr::strcmp(r.text() + 5, r.text() + 611); },
     [](Region&) -> std::int64_t { return 61; }},
    // The character carries bits above its low byte, which the routines
    // ignore.
    {"strchr", "find_byte", string_with_two_ks,
     [](Region& r) { return offset_in(r, memstr::strchr(r.text() + 3, 0x100 + 'k')); },
     [](Region&) -> std::int64_t { return 3 + 150; }},
    {"strrchr", "find_last_byte", string_with_two_ks,
     [](Region& r) { return offset_in(r, memstr::strrchr(r.text() + 3, 0x100 + 'k')); },
     [](Region&) -> std::int64_t { return 3 + 330; }},
};

bool same_text(const char* a, const char* b) {
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

// The kernels' names, in the order of the kernel table.
constexpr const char* kernel_names[] = {
#define MEMSTR_KERNEL_NAME(name, result, parameters) #name,
    MEMSTR_KERNEL_TABLE(MEMSTR_KERNEL_NAME)
#undef MEMSTR_KERNEL_NAME
};

// Where each kernel pointer leads, in the same order.
struct KernelsInUse {
  static constexpr std::size_t count = std::size(kernel_names);
  std::uintptr_t at[count];
};

KernelsInUse kernels_in_use() {
  using memstr::detail::active_kernels;
  using memstr::detail::in_use;
  return {{
#define MEMSTR_KERNEL_ADDRESS(name, result, parameters) \
  reinterpret_cast<std::uintptr_t>(in_use(active_kernels.name)),
      MEMSTR_KERNEL_TABLE(MEMSTR_KERNEL_ADDRESS)
#undef MEMSTR_KERNEL_ADDRESS
  }};
}

// A kernel no case reaches would go untested here, so every run fails
// until one does.
bool every_kernel_has_a_case() {
  bool all = true;
  for (const char* kernel : kernel_names) {
    bool found = false;
    for (const Case& c : cases) found = found || same_text(c.kernel, kernel);
    if (!found) std::printf("no case reaches the kernel %s\n", kernel);
    all = all && found;
  }
  return all;
}

// Whether `seen` holds the bytes of `expected`; prints the first few that
// differ.
bool same_bytes(const char* which, Region& seen, Region& expected) {
  std::size_t differences = 0;
  for (std::size_t i = 0; i < region_size; ++i) {
    if (seen.bytes()[i] == expected.bytes()[i]) continue;
    if (++differences <= 8) {
      std::printf("%s: byte %zu is 0x%02x, expected 0x%02x\n", which, i, seen.bytes()[i],
                  expected.bytes()[i]);
    }
  }
  return differences == 0;
}

Region first;
Region later;
Region expected;

int run(const Case& c) {
  c.prepare(first);
  const KernelsInUse before = kernels_in_use();
  const std::int64_t first_result = c.call(first);
  const KernelsInUse after = kernels_in_use();

  // A build fixed at a level has no choosers to move: there the run checks
  // the calls alone.
  bool chosen_by_this_call = true;
  for (std::size_t i = 0; i < KernelsInUse::count; ++i) {
    chosen_by_this_call = chosen_by_this_call && before.at[i] != after.at[i];
  }
  if (!chosen_by_this_call && !memstr::vector_level_is_fixed()) {
    std::printf("%s: the kernels were chosen before its first call; this run shows nothing\n",
                c.routine);
    return 1;
  }

  c.prepare(later);
  const std::int64_t later_result = c.call(later);
  c.prepare(expected);
  const std::int64_t expected_result = c.model(expected);

  std::printf("%s: first call %lld, later call %lld, expected %lld\n", c.routine,
              static_cast<long long>(first_result), static_cast<long long>(later_result),
              static_cast<long long>(expected_result));
  bool agree = first_result == expected_result && later_result == expected_result;
  agree = same_bytes("first call", first, expected) && agree;
  agree = same_bytes("later call", later, expected) && agree;
  return agree ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: first_call ROUTINE\n");
    return 2;
  }
  for (const Case& c : cases) {
    if (!same_text(argv[1], c.routine)) continue;
    const int status = run(c);
    return every_kernel_has_a_case() ? status : 1;
  }
  std::printf("first_call: no routine %s\n", argv[1]);
  return 2;
}
