// memstr's strlen, strcmp and strchr against the C library's, in one program
// and one run, each called through a function pointer so that the compiler
// can neither inline nor expand it. The C library's are looked up with
// dlsym(RTLD_NEXT, ...), which skips the program's own strlen.
//
// Benchmark names: <routine>/<implementation>/<bytes>, the implementation
// "ours" or "libc". Every string starts 5 bytes past a page boundary and
// holds `bytes` bytes before its terminator; strcmp compares two equal
// strings, the second 38 bytes past a page boundary, reading both whole;
// strchr looks for a byte the string does not hold, reading it whole.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "memstr/cstring.hpp"

namespace {

using Length = std::size_t (*)(const char*);
using Compare = int (*)(const char*, const char*);
using Find = const char* (*)(const char*, int);

void* c_library_routine(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  if (found == nullptr) {
    std::fprintf(stderr, "string_bench: the C library has no %s\n", name);
    std::exit(1);
  }
  return found;
}

int our_strcmp(const char* a, const char* b) { return memstr::strcmp(a, b); }
const char* our_strchr(const char* string, int character) {
  return memstr::strchr(string, character);
}

// A string of `bytes` copies of 'x' starting `offset` bytes past a page
// boundary, with room for it in a vector of whole pages.
class PlacedString {
 public:
  PlacedString(std::size_t bytes, std::size_t offset) : storage_(bytes + offset + 2 * 4096, 'x') {
    const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
    text_ = storage_.data() + (4096 - address % 4096) + offset;
    text_[bytes] = '\0';
  }
  const char* text() const { return text_; }

 private:
  std::vector<char> storage_;
  char* text_;
};

void count_bytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

constexpr std::size_t sizes[] = {16, 64, 256, 4 << 10, 64 << 10, 1 << 20};

void length(benchmark::State& state, Length function, std::size_t bytes) {
  const PlacedString string(bytes, 5);
  for (auto _ : state) benchmark::DoNotOptimize(function(string.text()));
  count_bytes(state, bytes);
}

void compare(benchmark::State& state, Compare function, std::size_t bytes) {
  const PlacedString first(bytes, 5);
  const PlacedString second(bytes, 38);
  for (auto _ : state) benchmark::DoNotOptimize(function(first.text(), second.text()));
  count_bytes(state, bytes);
}

void find(benchmark::State& state, Find function, std::size_t bytes) {
  const PlacedString string(bytes, 5);
  for (auto _ : state) benchmark::DoNotOptimize(function(string.text(), 'y'));
  count_bytes(state, bytes);
}

template <class Function, class Run>
void register_pair(const char* routine, Function ours, Run run) {
  const auto libc = reinterpret_cast<Function>(c_library_routine(routine));
  for (const std::size_t bytes : sizes) {
    for (const auto& [implementation, function] : {std::pair{"ours", ours}, {"libc", libc}}) {
      const std::string name =
          std::string(routine) + "/" + implementation + "/" + std::to_string(bytes);
      benchmark::RegisterBenchmark(name.c_str(), run, function, bytes);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  register_pair<Length>("strlen", &strlen, length);
  register_pair<Compare>("strcmp", &our_strcmp, compare);
  register_pair<Find>("strchr", &our_strchr, find);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
