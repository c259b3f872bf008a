// memstr's memory routines against the C library's, in one program and one
// run. Ours carry the C names memcpy and memset or live in namespace memstr;
// the C library's are looked up with dlsym(RTLD_NEXT, ...), which skips the
// program's own definitions. Every routine is called through a function
// pointer, so the compiler can neither inline nor expand any of them.
//
// Benchmark names: <routine>/<implementation>/<case>, the implementation
// being "ours" or "libc" (for memset32: "memset", our memset of the same
// bytes), the case one of
//   offset:<k>/<bytes>   a fixed size, every block starting k bytes past a
//                        page boundary (a source half a page past one, so
//                        that source and destination do not share their
//                        offset within a page, where loads would wait on
//                        earlier stores to the same offset)
//   random:<low>-<high>  sizes drawn uniformly from low to high bytes at
//                        random offsets, all within the first-level cache
// memmove moves its block 64 bytes up within one buffer (overlapping it from
// 65 bytes on); memcmp compares equal blocks, reading both whole.
//
// --level=<sse2|avx2> runs our routines at that instruction-set level.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "memstr/memory.hpp"
#include "memstr/vector_level.hpp"

namespace {

using Copy = void* (*)(void*, const void*, std::size_t);
using Fill = void* (*)(void*, int, std::size_t);
using Fill32 = std::uint32_t* (*)(std::uint32_t*, std::uint32_t, std::size_t);
using Compare = int (*)(const void*, const void*, std::size_t);

template <class Function>
Function c_library(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  if (found == nullptr) {
    std::fprintf(stderr, "memory_bench: the C library has no %s\n", name);
    std::exit(1);
  }
  return reinterpret_cast<Function>(found);
}

// Page-aligned memory, written once before use so that no page fault lands
// in a timed loop.
class Buffer {
 public:
  explicit Buffer(std::size_t size)
      : bytes_(static_cast<unsigned char*>(std::aligned_alloc(4096, round_up(size)))) {
    if (bytes_ == nullptr) {
      std::fprintf(stderr, "memory_bench: out of memory\n");
      std::exit(1);
    }
    for (std::size_t i = 0; i < size; ++i) bytes_.get()[i] = 0x5A;
  }
  unsigned char* get() const { return bytes_.get(); }

 private:
  static std::size_t round_up(std::size_t size) { return (size + 4095) / 4096 * 4096; }
  struct Free {
    void operator()(unsigned char* p) const { std::free(p); }
  };
  std::unique_ptr<unsigned char, Free> bytes_;
};

// The two blocks every benchmark works in. Both hold the same byte
// throughout (the fills store it too), so memcmp finds blocks at any offsets
// equal and compares them whole. Allocated once, so that ours and the C library's run on the
// very same addresses: where blocks lie shifts the timings by more than
// the routines differ, and buffers allocated anew for each repetition
// would land in different places.
struct Arena {
  static constexpr std::size_t size = (16 << 20) + 3 * 4096;
  Buffer first{size};
  Buffer second{size};
};
const Arena& arena() {
  static const Arena blocks;
  return blocks;
}

constexpr std::size_t fixed_sizes[] = {1,   2,   4,       8,       16,       32,      64,
                                       128, 256, 1 << 10, 4 << 10, 64 << 10, 1 << 20, 16 << 20};
constexpr std::size_t offsets[] = {0, 1, 33};
constexpr std::size_t source_skew = 2048;
constexpr std::size_t move_distance = 64;

void set_bytes(benchmark::State& state, std::size_t per_call) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(per_call));
}

void copy_fixed(benchmark::State& state, Copy copy, std::size_t size, std::size_t offset) {
  unsigned char* dest = arena().first.get() + offset;
  const unsigned char* source = arena().second.get() + source_skew + offset;
  for (auto _ : state) {
    copy(dest, source, size);
    benchmark::ClobberMemory();
  }
  set_bytes(state, size);
}

void move_fixed(benchmark::State& state, Copy move, std::size_t size, std::size_t offset) {
  unsigned char* source = arena().first.get() + offset;
  for (auto _ : state) {
    move(source + move_distance, source, size);
    benchmark::ClobberMemory();
  }
  set_bytes(state, size);
}

void fill_fixed(benchmark::State& state, Fill fill, std::size_t size, std::size_t offset) {
  unsigned char* dest = arena().first.get() + offset;
  for (auto _ : state) {
    fill(dest, 0x5A, size);
    benchmark::ClobberMemory();
  }
  set_bytes(state, size);
}

void fill32_fixed(benchmark::State& state, Fill32 fill, std::size_t size, std::size_t offset) {
  auto* words = reinterpret_cast<std::uint32_t*>(arena().first.get() + offset);
  for (auto _ : state) {
    fill(words, 0x5A5A5A5Au, size / 4);
    benchmark::ClobberMemory();
  }
  set_bytes(state, size);
}

void compare_fixed(benchmark::State& state, Compare compare, std::size_t size, std::size_t offset) {
  const unsigned char* first = arena().first.get() + offset;
  const unsigned char* second = arena().second.get() + source_skew + offset;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compare(first, second, size));
  }
  set_bytes(state, size);
}

// One call of a random mix: its size and the offsets of its two blocks.
struct Call {
  std::uint16_t size;
  std::uint16_t first;
  std::uint16_t second;
};

// Enough calls that the branch predictors cannot learn the sequence, few
// enough that the table and the buffers stay within the first-level cache.
constexpr std::size_t calls_per_mix = 2048;
constexpr std::size_t mix_span = 2048;  // offsets are drawn from 0 to this

std::vector<Call> random_calls(std::size_t low, std::size_t high, std::size_t granule) {
  std::mt19937 random(static_cast<std::uint32_t>(low * 1000 + high));
  std::uniform_int_distribution<std::size_t> size(low, high);
  std::uniform_int_distribution<std::size_t> offset(0, mix_span / granule - 1);
  std::vector<Call> calls(calls_per_mix);
  for (Call& call : calls) {
    call = {static_cast<std::uint16_t>(size(random) / granule * granule),
            static_cast<std::uint16_t>(offset(random) * granule),
            static_cast<std::uint16_t>(offset(random) * granule)};
  }
  return calls;
}

// Runs `call` over a random mix, each with its size and its two offsets.
template <class Body>
void run_mix(benchmark::State& state, std::size_t low, std::size_t high, std::size_t granule,
             Body call) {
  const std::vector<Call> calls = random_calls(low, high, granule);
  std::size_t bytes = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const Call& c = calls[next];
    call(c.size, c.first, c.second);
    benchmark::ClobberMemory();
    bytes += c.size;
    next = (next + 1) % calls_per_mix;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void copy_mix(benchmark::State& state, Copy copy, std::size_t low, std::size_t high) {
  unsigned char* dest = arena().first.get();
  const unsigned char* source = arena().second.get() + source_skew;
  run_mix(state, low, high, 1, [&](std::size_t size, std::size_t from, std::size_t to) {
    copy(dest + to, source + from, size);
  });
}

// Both blocks in one buffer: the mix moves up and down, overlapping or not.
void move_mix(benchmark::State& state, Copy move, std::size_t low, std::size_t high) {
  unsigned char* buffer = arena().first.get();
  run_mix(state, low, high, 1, [&](std::size_t size, std::size_t from, std::size_t to) {
    move(buffer + to, buffer + from, size);
  });
}

void fill_mix(benchmark::State& state, Fill fill, std::size_t low, std::size_t high) {
  unsigned char* dest = arena().first.get();
  run_mix(state, low, high, 1,
          [&](std::size_t size, std::size_t, std::size_t to) { fill(dest + to, 0x5A, size); });
}

void fill32_mix(benchmark::State& state, Fill32 fill, std::size_t low, std::size_t high) {
  unsigned char* dest = arena().first.get();
  run_mix(state, low, high, 4, [&](std::size_t size, std::size_t, std::size_t to) {
    fill(reinterpret_cast<std::uint32_t*>(dest + to), 0x5A5A5A5Au, size / 4);
  });
}

void compare_mix(benchmark::State& state, Compare compare, std::size_t low, std::size_t high) {
  const unsigned char* first = arena().first.get();
  const unsigned char* second = arena().second.get() + source_skew;
  run_mix(state, low, high, 1, [&](std::size_t size, std::size_t a, std::size_t b) {
    benchmark::DoNotOptimize(compare(first + a, second + b, size));
  });
}

struct Mix {
  std::size_t low;
  std::size_t high;
};
constexpr Mix mixes[] = {{0, 64}, {64, 256}, {0, 512}};

template <class Function, class Fixed, class Random>
void register_routine(const std::string& routine, const char* other, Function ours, Function theirs,
                      Fixed fixed, Random random) {
  const std::pair<const char*, Function> implementations[] = {{"ours", ours}, {other, theirs}};
  for (const std::size_t offset : offsets) {
    for (const std::size_t size : fixed_sizes) {
      for (const auto& [name, function] : implementations) {
        const std::string full =
            routine + "/" + name + "/offset:" + std::to_string(offset) + "/" + std::to_string(size);
        benchmark::RegisterBenchmark(full.c_str(), fixed, function, size, offset);
      }
    }
  }
  for (const Mix mix : mixes) {
    for (const auto& [name, function] : implementations) {
      const std::string full = routine + "/" + name + "/random:" + std::to_string(mix.low) + "-" +
                               std::to_string(mix.high);
      benchmark::RegisterBenchmark(full.c_str(), random, function, mix.low, mix.high);
    }
  }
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
  for (const std::size_t offset : offsets) {
    const std::size_t word_offset = (offset + 3) / 4 * 4;
    for (const std::size_t size : fixed_sizes) {
      if (size < 4) continue;
      for (const auto& [name, function] : implementations) {
        const std::string full = std::string("memset32/") + name +
                                 "/offset:" + std::to_string(word_offset) + "/" +
                                 std::to_string(size);
        benchmark::RegisterBenchmark(full.c_str(), fill32_fixed, function, size, word_offset);
      }
    }
  }
  for (const Mix mix : mixes) {
    for (const auto& [name, function] : implementations) {
      const std::string full = std::string("memset32/") + name +
                               "/random:" + std::to_string(mix.low) + "-" +
                               std::to_string(mix.high);
      benchmark::RegisterBenchmark(full.c_str(), fill32_mix, function, mix.low, mix.high);
    }
  }
}

// Takes --level=<name> out of the arguments and selects that level.
bool select_level(int& argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* prefix = "--level=";
    if (std::strncmp(argv[i], prefix, std::strlen(prefix)) != 0) continue;
    const std::string wanted = argv[i] + std::strlen(prefix);
    bool selected = false;
    for (const memstr::VectorLevel level : memstr::vector_levels) {
      if (wanted == memstr::vector_level_name(level)) selected = memstr::use_vector_level(level);
    }
    if (!selected) {
      std::fprintf(stderr, "memory_bench: level %s is unknown or not supported here\n",
                   wanted.c_str());
      return false;
    }
    for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
    --argc;
    benchmark::AddCustomContext("memstr_level", wanted);
    return true;
  }
  benchmark::AddCustomContext("memstr_level",
                              memstr::vector_level_name(memstr::best_vector_level()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!select_level(argc, argv)) return 1;
  register_routine<Fill>("memset", "libc", memset, c_library<Fill>("memset"), fill_fixed, fill_mix);
  register_memset32();
  register_routine<Copy>("memcpy", "libc", memcpy, c_library<Copy>("memcpy"), copy_fixed, copy_mix);
  register_routine<Copy>("memmove", "libc", memstr::memmove, c_library<Copy>("memmove"), move_fixed,
                         move_mix);
  register_routine<Compare>("memcmp", "libc", memstr::memcmp, c_library<Compare>("memcmp"),
                            compare_fixed, compare_mix);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
