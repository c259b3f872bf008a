#pragma once

// What memory_bench and string_bench share: the C library's routines, the
// memory every case runs in, the cases themselves and their names, the
// random mixes, and the --level option.
//
// Every routine is measured in the same cases, each named
// <routine>/<implementation>/<case>, the implementation being "ours" or the
// routine it is measured against, the case one of
//   offset:<k>/<bytes>   a fixed size, starting k bytes past a page boundary
//   random:<low>-<high>  sizes drawn uniformly from low to high bytes at
//                        varying alignments, all within the first-level
//                        cache
//   random:measured      the same, sizes drawn from measured call sizes
//                        (see measured_call_sizes in bench_support.cpp)
// and, for memcpy and memmove only,
//   distance:<d>/<bytes> a fixed size, the destination d bytes past the
//                        source modulo 64 (for 0: both 1 byte past a
//                        64-byte boundary)

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The C library's routine `name`, skipping the program's own definitions of
// that name, reached through a PLT stub (plt_stub.hpp) as a program reaches
// it; exits when there is none. Records where in the C library the routine
// lies in the results' context, as libc_file and libc_offset:<name>, so that
// the variant its resolver chose can be named from the library's symbols.
void* c_library_routine(const char* name);
template <class Function>
Function c_library(const char* name) {
  return reinterpret_cast<Function>(c_library_routine(name));
}

// Two page-aligned blocks of `size` bytes, allocated once, every byte
// `byte` before any benchmark runs (so that no page fault lands in a timed
// loop). Ours and the C library's run on the very same addresses: where
// blocks lie shifts the timings by more than the routines differ, and
// buffers allocated anew for each repetition would land in different
// places. A benchmark that writes other bytes into them restores them.
struct Arena {
  static constexpr std::size_t size = (64 << 20) + 3 * 4096;
  static constexpr unsigned char byte = 0x5A;
  unsigned char* first;
  unsigned char* second;
};
const Arena& arena();

inline constexpr std::size_t fixed_sizes[] = {
    1,   2,       4,       8,        16,      32,       64,       128,
    256, 1 << 10, 4 << 10, 64 << 10, 1 << 20, 16 << 20, 32 << 20, 64 << 20};
inline constexpr std::size_t offsets[] = {0, 1, 33};

// Sizes from low to high bytes, uniform or, when `measured`, as calls of
// the memory routines are found to be.
struct Mix {
  std::size_t low;
  std::size_t high;
  bool measured;
};
inline constexpr Mix mixes[] = {{0, 64, false}, {64, 256, false}, {0, 512, false}, {0, 4096, true}};

std::string fixed_case_name(const std::string& routine, const char* implementation,
                            std::size_t offset, std::size_t size);
std::string mix_case_name(const std::string& routine, const char* implementation, Mix mix);

// One call of a random mix: its size and two positions, which each
// benchmark turns into its own addresses.
struct MixCall {
  std::uint16_t size;
  std::uint16_t first;
  std::uint16_t second;
};

// Enough calls that the branch predictors cannot learn the sequence, few
// enough that the table stays within the first-level cache beside the
// blocks the calls work in.
inline constexpr std::size_t calls_per_mix = 2048;

// calls_per_mix calls, the same for every run of the same mix: sizes
// from mix.low to mix.high rounded down to a multiple of `granule`,
// positions uniform multiples of `granule` below `granule` * `positions`.
std::vector<MixCall> mix_calls(Mix mix, std::size_t granule, std::size_t positions);

// Counts `per_call` bytes for each iteration.
void set_bytes(benchmark::State& state, std::size_t per_call);

// Runs `call(size, first, second)` over `calls` in turn, counting their
// sizes as the bytes processed.
template <class Body>
void run_mix(benchmark::State& state, const std::vector<MixCall>& calls, Body call) {
  std::size_t bytes = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const MixCall& c = calls[next];
    call(c.size, c.first, c.second);
    benchmark::ClobberMemory();
    bytes += c.size;
    next = (next + 1) % calls.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The fastest of a case's repetitions. On a shared machine other work slows
// some repetitions down, at random, and a median moves when that work comes
// and goes over the run; the fastest repetitions meet the least of it, so
// their ratio shows the difference the code makes.
double fastest(const std::vector<double>& times);

// A new number for each registered case, and counts the repetition of case
// `index` that `state` runs, for the progress shown (see run_benchmarks).
std::size_t new_case();
void count_repetition(std::size_t index, const benchmark::State& state);

// Registers `body(state, arguments...)` as the case `name`, with the fastest
// repetition reported beside the median.
template <class Body, class... Arguments>
void register_case(const std::string& name, Body body, Arguments... arguments) {
  const std::size_t index = new_case();
  benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
    count_repetition(index, state);
    body(state, arguments...);
  })->ComputeStatistics("fastest", fastest);
}

// Registers every fixed case, as fixed(state, function, size, offset), and
// every mix, as random(state, function, mix), of ours and of `theirs`
// (named `other`), each case of the two side by side.
template <class Function, class Fixed, class Random>
void register_routine(const std::string& routine, const char* other, Function ours, Function theirs,
                      Fixed fixed, Random random) {
  const std::pair<const char*, Function> implementations[] = {{"ours", ours}, {other, theirs}};
  for (const std::size_t offset : offsets) {
    for (const std::size_t size : fixed_sizes) {
      for (const auto& [name, function] : implementations) {
        register_case(fixed_case_name(routine, name, offset, size), fixed, function, size, offset);
      }
    }
  }
  for (const Mix mix : mixes) {
    for (const auto& [name, function] : implementations) {
      register_case(mix_case_name(routine, name, mix), random, function, mix);
    }
  }
}

// Runs the registered benchmarks under the program's options, of which
// --level=<name> selects the level our routines run at (by default the
// widest this processor has) and is recorded in the results' context as
// memstr_level, --progress=<n> shows on standard error how many of n
// repetitions have run and for how long, and --list-levels prints the names
// of the levels this processor supports, one a line, and runs nothing.
// Returns the program's exit status.
int run_benchmarks(int argc, char** argv);

}  // namespace bench
