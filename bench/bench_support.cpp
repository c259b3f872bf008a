#include "bench_support.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>

#include "memstr/vector_level.hpp"
#include "plt_stub.hpp"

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

// With --list-levels among the arguments, prints the levels this processor
// supports and returns true.
bool list_levels(int argc, char** argv) {
  bool wanted = false;
  for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], "--list-levels") == 0;
  if (!wanted) return false;
  for (const memstr::VectorLevel level : memstr::vector_levels) {
    if (memstr::use_vector_level(level)) std::printf("%s\n", memstr::vector_level_name(level));
  }
  return true;
}

// Call sizes as published fleet-wide measurements of the memory routines
// find them: half the calls at 32 bytes or less, three quarters at 128 or
// less, a tail to 4 KiB. A bucket's sizes are uniform from low to high; the
// weights are percentages of all calls.
struct SizeBucket {
  std::size_t low;
  std::size_t high;
  double weight;
};
constexpr SizeBucket measured_call_sizes[] = {{0, 8, 20},    {9, 16, 15},    {17, 32, 15},
                                              {33, 64, 13},  {65, 128, 12},  {129, 256, 10},
                                              {257, 512, 7}, {513, 1024, 5}, {1025, 4096, 3}};

class MeasuredSizes {
 public:
  MeasuredSizes() {
    std::vector<double> weights;
    for (const SizeBucket& bucket : measured_call_sizes) weights.push_back(bucket.weight);
    bucket_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
  }
  std::size_t operator()(std::mt19937& random) {
    const SizeBucket& bucket = measured_call_sizes[bucket_(random)];
    return std::uniform_int_distribution<std::size_t>(bucket.low, bucket.high)(random);
  }

 private:
  std::discrete_distribution<std::size_t> bucket_;
};

// How far the run has got: each case's repetitions run in an order of
// their own, and the first of them runs the case several times, more
// iterations each time, until it takes long enough. Every later repetition
// runs the count the first settled on, once.
struct Progress {
  std::vector<benchmark::IterationCount> settled;  // per case; 0 before its first run
  std::size_t done = 0;
  std::size_t total = 0;  // 0 when none is shown
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point shown = start;
};
Progress& progress() {
  static Progress state;
  return state;
}

void show_progress() {
  Progress& p = progress();
  const auto now = std::chrono::steady_clock::now();
  if (p.total == 0 || (now - p.shown < std::chrono::seconds(1) && p.done != p.total)) return;
  p.shown = now;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - p.start).count();
  std::fprintf(stderr, "\r%s: repetition %zu of %zu, %lld:%02lld elapsed", program(), p.done,
               p.total, static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
  if (p.done == p.total) std::fputc('\n', stderr);
}

// Takes --progress=<n> out of the arguments.
void take_progress_total(int& argc, char** argv) {
  const char* prefix = "--progress=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix, std::strlen(prefix)) != 0) continue;
    progress().total = std::strtoull(argv[i] + std::strlen(prefix), nullptr, 10);
    for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return;
  }
}

}  // namespace

std::size_t new_case() {
  progress().settled.push_back(0);
  return progress().settled.size() - 1;
}

void count_repetition(std::size_t index, const benchmark::State& state) {
  Progress& p = progress();
  benchmark::IterationCount& settled = p.settled[index];
  // A first run, or a later repetition; a first repetition's longer runs
  // only settle its count.
  const bool counts = settled == 0 || state.max_iterations == settled;
  settled = state.max_iterations;
  if (!counts) return;
  ++p.done;
  show_progress();
}

void* c_library_routine(const char* name) {
  static std::map<std::string, void*> stubs;
  if (const auto known = stubs.find(name); known != stubs.end()) return known->second;
  void* found = dlsym(RTLD_NEXT, name);
  if (found == nullptr) {
    std::fprintf(stderr, "%s: the C library has no %s\n", program(), name);
    std::exit(1);
  }
  // dlsym gives what an indirect function resolved to, the variant a
  // program's calls reach; the C library exports no name for it.
  Dl_info library{};
  if (dladdr(found, &library) != 0 && library.dli_fname != nullptr) {
    char offset[32];
    std::snprintf(offset, sizeof offset, "%#tx",
                  static_cast<const char*>(found) - static_cast<const char*>(library.dli_fbase));
    if (stubs.empty()) benchmark::AddCustomContext("libc_file", library.dli_fname);
    benchmark::AddCustomContext(std::string("libc_offset:") + name, offset);
  }
  return stubs[name] = plt_stub(found);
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
  const std::string sizes =
      mix.measured ? "measured" : std::to_string(mix.low) + "-" + std::to_string(mix.high);
  return routine + "/" + implementation + "/random:" + sizes;
}

std::vector<MixCall> mix_calls(Mix mix, std::size_t granule, std::size_t positions) {
  std::mt19937 random(static_cast<std::uint32_t>(mix.low * 1000 + mix.high));
  std::uniform_int_distribution<std::size_t> uniform_size(mix.low, mix.high);
  MeasuredSizes measured_size;
  std::uniform_int_distribution<std::size_t> position(0, positions - 1);
  std::vector<MixCall> calls(calls_per_mix);
  for (MixCall& call : calls) {
    const std::size_t size = mix.measured ? measured_size(random) : uniform_size(random);
    call = {static_cast<std::uint16_t>(size / granule * granule),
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
  if (list_levels(argc, argv)) return 0;
  if (!select_level(argc, argv)) return 1;
  // The C library chooses its variants by these, before the program starts.
  if (const char* tunables = std::getenv("GLIBC_TUNABLES"); tunables != nullptr) {
    benchmark::AddCustomContext("glibc_tunables", tunables);
  }
  take_progress_total(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
