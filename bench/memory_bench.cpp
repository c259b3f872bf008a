// memstr's memory routines against the C library's, in one program and one
// run. Ours carry the C names memcpy and memset or live in namespace memstr;
// the C library's are looked up with dlsym(RTLD_NEXT, ...), which skips the
// program's own definitions, and reached through a stub that jumps through
// their address, as a program's PLT entry does. Every routine is called
// through a function pointer, so the compiler can neither inline nor expand
// any of them.
//
// The cases are those of bench_support.hpp, the implementation "ours" or
// "libc" (for memset32: "memset", our memset of the same bytes). A fixed
// case's destination starts k bytes past a page boundary and its source
// half a page further, so that the two do not share their offset within a
// page, where loads would wait on earlier stores to the same offset. A mix
// draws both offsets from the first 2 KiB of its blocks.
// memmove moves its block 64 bytes up within one buffer (overlapping it from
// 65 bytes on); memcmp compares equal blocks, reading both whole.
//
// The distance cases copy with the destination at each distance from the
// source modulo 64: memcpy between the two blocks, memmove up within one
// (64 bytes plus the distance, so that it copies backwards).
//
// --level=<name> runs our routines at that instruction-set level.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.hpp"
#include "memstr/memory.hpp"

namespace {

using bench::arena;
using bench::Arena;
using bench::Mix;
using bench::set_bytes;

using Copy = void* (*)(void*, const void*, std::size_t);
using Fill = void* (*)(void*, int, std::size_t);
using Fill32 = std::uint32_t* (*)(std::uint32_t*, std::uint32_t, std::size_t);
using Compare = int (*)(const void*, const void*, std::size_t);

// The fills store the byte the blocks already hold, so memcmp finds blocks
// at any offsets equal and compares them whole.
constexpr int fill_byte = Arena::byte;
constexpr std::uint32_t fill_word = Arena::byte * 0x01010101u;
constexpr std::size_t source_skew = 2048;
constexpr std::size_t move_distance = 64;

// Every copy and move case: `size` bytes from `source` to `dest`, over and
// over.
void time_copies(benchmark::State& state, Copy copy, unsigned char* dest,
                 const unsigned char* source, std::size_t size) {
  for (auto _ : state) {
    copy(dest, source, size);
    benchmark::ClobberMemory();
  }
  set_bytes(state, size);
}

void copy_fixed(benchmark::State& state, Copy copy, std::size_t size, std::size_t offset) {
  time_copies(state, copy, arena().first + offset, arena().second + source_skew + offset, size);
}

void move_fixed(benchmark::State& state, Copy move, std::size_t size, std::size_t offset) {
  unsigned char* source = arena().first + offset;
  time_copies(state, move, source + move_distance, source, size);
}

void fill_fixed(benchmark::State& state, Fill fill, std::size_t size, std::size_t offset) {
  unsigned char* dest = arena().first + offset;
  for (auto _ : state) {
    fill(dest, fill_byte, size);
    benchmark::ClobberMemory();
  }
  set_bytes(state, size);
}

void fill32_fixed(benchmark::State& state, Fill32 fill, std::size_t size, std::size_t offset) {
  auto* words = reinterpret_cast<std::uint32_t*>(arena().first + offset);
  for (auto _ : state) {
    fill(words, fill_word, size / 4);
    benchmark::ClobberMemory();
  }
  set_bytes(state, size);
}

void compare_fixed(benchmark::State& state, Compare compare, std::size_t size, std::size_t offset) {
  const unsigned char* first = arena().first + offset;
  const unsigned char* second = arena().second + source_skew + offset;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compare(first, second, size));
  }
  set_bytes(state, size);
}

constexpr std::size_t distances[] = {0, 1, 15, 16, 31, 32, 63};
constexpr std::size_t distance_sizes[] = {2 << 10, 4 << 10, 16 << 10, 64 << 10};

std::string distance_case_name(const std::string& routine, const char* implementation,
                               std::size_t distance, std::size_t size) {
  return routine + "/" + implementation + "/distance:" + std::to_string(distance) + "/" +
         std::to_string(size);
}

// Where a distance case's source starts past a 64-byte boundary: for
// distance 0, both blocks are misaligned.
std::size_t source_misalignment(std::size_t distance) { return distance == 0 ? 1 : 0; }

void copy_at_distance(benchmark::State& state, Copy copy, std::size_t size, std::size_t distance) {
  const std::size_t misalignment = source_misalignment(distance);
  time_copies(state, copy, arena().first + distance + misalignment,
              arena().second + source_skew + misalignment, size);
}

void move_at_distance(benchmark::State& state, Copy move, std::size_t size, std::size_t distance) {
  unsigned char* source = arena().first + source_misalignment(distance);
  time_copies(state, move, source + move_distance + distance, source, size);
}

template <class Body>
void register_distances(const std::string& routine, Copy ours, Copy theirs, Body body) {
  const std::pair<const char*, Copy> implementations[] = {{"ours", ours}, {"libc", theirs}};
  for (const std::size_t distance : distances) {
    for (const std::size_t size : distance_sizes) {
      for (const auto& [name, function] : implementations) {
        bench::register_case(distance_case_name(routine, name, distance, size), body, function,
                             size, distance);
      }
    }
  }
}

// The mixes' offsets are drawn from 0 to this, in steps of `granule` bytes.
constexpr std::size_t mix_span = 2048;

std::vector<bench::MixCall> offset_calls(Mix mix, std::size_t granule) {
  return bench::mix_calls(mix, granule, mix_span / granule);
}

void copy_mix(benchmark::State& state, Copy copy, Mix mix) {
  unsigned char* dest = arena().first;
  const unsigned char* source = arena().second + source_skew;
  bench::run_mix(state, offset_calls(mix, 1),
                 [&](std::size_t size, std::size_t from, std::size_t to) {
                   copy(dest + to, source + from, size);
                 });
}

// Both blocks in one buffer: the mix moves up and down, overlapping or not.
void move_mix(benchmark::State& state, Copy move, Mix mix) {
  unsigned char* buffer = arena().first;
  bench::run_mix(state, offset_calls(mix, 1),
                 [&](std::size_t size, std::size_t from, std::size_t to) {
                   move(buffer + to, buffer + from, size);
                 });
}

void fill_mix(benchmark::State& state, Fill fill, Mix mix) {
  unsigned char* dest = arena().first;
  bench::run_mix(state, offset_calls(mix, 1), [&](std::size_t size, std::size_t, std::size_t to) {
    fill(dest + to, fill_byte, size);
  });
}

void fill32_mix(benchmark::State& state, Fill32 fill, Mix mix) {
  unsigned char* dest = arena().first;
  bench::run_mix(state, offset_calls(mix, 4), [&](std::size_t size, std::size_t, std::size_t to) {
    fill(reinterpret_cast<std::uint32_t*>(dest + to), fill_word, size / 4);
  });
}

void compare_mix(benchmark::State& state, Compare compare, Mix mix) {
  const unsigned char* first = arena().first;
  const unsigned char* second = arena().second + source_skew;
  bench::run_mix(state, offset_calls(mix, 1), [&](std::size_t size, std::size_t a, std::size_t b) {
    benchmark::DoNotOptimize(compare(first + a, second + b, size));
  });
}

// memset32 is measured against our memset of the same bytes, at 4-byte
// aligned offsets (a uint32_t pointer is 4-aligned by its type). Both are
// called through a forwarding function of the same shape, so that neither
// pays for one the other does not.
void register_memset32() {
  const Fill32 ours = [](std::uint32_t* dest, std::uint32_t value, std::size_t count) {
    return memstr::memset32(dest, value, count);
  };
  const Fill32 as_bytes = [](std::uint32_t* dest, std::uint32_t value, std::size_t count) {
    return static_cast<std::uint32_t*>(memset(dest, static_cast<int>(value & 0xFF), count * 4));
  };
  const std::pair<const char*, Fill32> implementations[] = {{"ours", ours}, {"memset", as_bytes}};
  for (const std::size_t offset : bench::offsets) {
    const std::size_t word_offset = (offset + 3) / 4 * 4;
    for (const std::size_t size : bench::fixed_sizes) {
      if (size < 4) continue;
      for (const auto& [name, function] : implementations) {
        bench::register_case(bench::fixed_case_name("memset32", name, word_offset, size),
                             fill32_fixed, function, size, word_offset);
      }
    }
  }
  for (const Mix mix : bench::mixes) {
    for (const auto& [name, function] : implementations) {
      bench::register_case(bench::mix_case_name("memset32", name, mix), fill32_mix, function, mix);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  using bench::c_library;
  bench::register_routine<Fill>("memset", "libc", memset, c_library<Fill>("memset"), fill_fixed,
                                fill_mix);
  register_memset32();
  bench::register_routine<Copy>("memcpy", "libc", memcpy, c_library<Copy>("memcpy"), copy_fixed,
                                copy_mix);
  bench::register_routine<Copy>("memmove", "libc", memstr::memmove, c_library<Copy>("memmove"),
                                move_fixed, move_mix);
  register_distances("memcpy", memcpy, c_library<Copy>("memcpy"), copy_at_distance);
  register_distances("memmove", memstr::memmove, c_library<Copy>("memmove"), move_at_distance);
  bench::register_routine<Compare>("memcmp", "libc", memstr::memcmp, c_library<Compare>("memcmp"),
                                   compare_fixed, compare_mix);
  return bench::run_benchmarks(argc, argv);
}
