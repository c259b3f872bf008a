#include "bench_support.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "memstr/vector_level.hpp"

namespace bench {

namespace {

// The program's name, for its error messages.
const char* program() { return program_invocation_short_name; }

[[noreturn]] void out_of_memory() {
  std::fprintf(stderr, "%s: out of memory\n", program());
  std::exit(1);
}

struct Free {
  void operator()(unsigned char* p) const { std::free(p); }
};
using Block = std::unique_ptr<unsigned char, Free>;

Block page_aligned(std::size_t size) {
  Block block(static_cast<unsigned char*>(std::aligned_alloc(4096, (size + 4095) / 4096 * 4096)));
  if (block == nullptr) out_of_memory();
  std::memset(block.get(), Arena::byte, size);
  return block;
}

// Takes --level=<name> out of the arguments and selects that level.
bool select_level(int& argc, char** argv) {
  const char* prefix = "--level=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix, std::strlen(prefix)) != 0) continue;
    const std::string wanted = argv[i] + std::strlen(prefix);
    bool selected = false;
    for (const memstr::VectorLevel level : memstr::vector_levels) {
      if (wanted == memstr::vector_level_name(level)) selected = memstr::use_vector_level(level);
    }
    if (!selected) {
      std::fprintf(stderr, "%s: level %s is unknown or not supported here\n", program(),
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

void* c_library_routine(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  if (found == nullptr) {
    std::fprintf(stderr, "%s: the C library has no %s\n", program(), name);
    std::exit(1);
  }
  return found;
}

const Arena& arena() {
  static const Block first = page_aligned(Arena::size);
  static const Block second = page_aligned(Arena::size);
  static const Arena blocks{first.get(), second.get()};
  return blocks;
}

std::string fixed_case_name(const std::string& routine, const char* implementation,
                            std::size_t offset, std::size_t size) {
  return routine + "/" + implementation + "/offset:" + std::to_string(offset) + "/" +
         std::to_string(size);
}

std::string mix_case_name(const std::string& routine, const char* implementation, Mix mix) {
  return routine + "/" + implementation + "/random:" + std::to_string(mix.low) + "-" +
         std::to_string(mix.high);
}

std::vector<MixCall> mix_calls(Mix mix, std::size_t granule, std::size_t positions) {
  std::mt19937 random(static_cast<std::uint32_t>(mix.low * 1000 + mix.high));
  std::uniform_int_distribution<std::size_t> size(mix.low, mix.high);
  std::uniform_int_distribution<std::size_t> position(0, positions - 1);
  std::vector<MixCall> calls(calls_per_mix);
  for (MixCall& call : calls) {
    call = {static_cast<std::uint16_t>(size(random) / granule * granule),
            static_cast<std::uint16_t>(position(random) * granule),
            static_cast<std::uint16_t>(position(random) * granule)};
  }
  return calls;
}

double fastest(const std::vector<double>& times) {
  return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

void set_bytes(benchmark::State& state, std::size_t per_call) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(per_call));
}

int run_benchmarks(int argc, char** argv) {
  if (!select_level(argc, argv)) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
