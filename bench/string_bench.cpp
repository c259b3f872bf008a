// memstr's strlen, strcmp, strchr and strrchr against the C library's, in
// one program and one run, each called through a function pointer so that the compiler
// can neither inline nor expand it. The C library's are looked up with
// dlsym(RTLD_NEXT, ...), which skips the program's own strlen, and reached
// through a stub that jumps through their address, as a program's PLT entry
// does.
//
// The cases are those of bench_support.hpp, the implementation "ours" or
// "libc", the size the number of bytes before the terminator. Every string
// lies in the arena, whose bytes are none of them 0, so each benchmark only
// writes the terminators it needs (and puts the arena's byte back after
// it). strchr and strrchr look for a byte the string does not hold, so that
// they read the whole string; strcmp compares two equal strings, reading both whole.
//
// strcmp's second string lies in the other block, 2048 + 5 bytes further
// into it than the first string into its own: the two do not share their
// offset within a page, and their alignments differ by 5 bytes, not a
// multiple of any vector's width.
//
// A mix places 8 terminators in a block, spaced the mix's largest size plus
// 13 bytes apart; each call picks one of them and a size, and its string
// ends at that terminator. Sizes are uniform and the strings' alignments
// vary with them; with 13 the spacing is odd, so for strcmp, whose two
// strings end at terminators picked independently in two such blocks, the
// alignment of one string against the other varies too.
//
// --level=<name> runs our routines at that instruction-set level.

#include <cstddef>
#include <utility>
#include <vector>

#include "bench_support.hpp"
#include "memstr/cstring.hpp"

namespace {

using bench::Arena;
using bench::Mix;

using Length = std::size_t (*)(const char*);
using Compare = int (*)(const char*, const char*);
using Find = const char* (*)(const char*, int);

constexpr std::size_t second_skew = 2048 + 5;
constexpr int absent = Arena::byte + 1;

char* first_block() { return reinterpret_cast<char*>(bench::arena().first); }
char* second_block() { return reinterpret_cast<char*>(bench::arena().second) + second_skew; }

// Terminators written into a block of the arena for one run of a
// benchmark, and the arena's byte written back over them after it, so that
// every other benchmark finds the arena as it was.
class Terminators {
 public:
  Terminators(char* block, std::vector<std::size_t> positions)
      : block_(block), positions_(std::move(positions)) {
    for (const std::size_t position : positions_) block_[position] = '\0';
  }
  ~Terminators() {
    for (const std::size_t position : positions_) block_[position] = static_cast<char>(Arena::byte);
  }
  Terminators(const Terminators&) = delete;
  Terminators& operator=(const Terminators&) = delete;

 private:
  char* block_;
  std::vector<std::size_t> positions_;
};

void length_fixed(benchmark::State& state, Length length, std::size_t size, std::size_t offset) {
  char* block = first_block();
  const Terminators end(block, {offset + size});
  for (auto _ : state) benchmark::DoNotOptimize(length(block + offset));
  bench::set_bytes(state, size);
}

void compare_fixed(benchmark::State& state, Compare compare, std::size_t size, std::size_t offset) {
  char* first = first_block();
  char* second = second_block();
  const Terminators first_end(first, {offset + size});
  const Terminators second_end(second, {offset + size});
  for (auto _ : state) benchmark::DoNotOptimize(compare(first + offset, second + offset));
  bench::set_bytes(state, size);
}

void find_fixed(benchmark::State& state, Find find, std::size_t size, std::size_t offset) {
  char* block = first_block();
  const Terminators end(block, {offset + size});
  for (auto _ : state) benchmark::DoNotOptimize(find(block + offset, absent));
  bench::set_bytes(state, size);
}

// Where the strings of a mix end. The first terminator lies the mix's
// largest size into its block and the others are spaced more than that
// apart, so that a string of any size in the mix, ending at any of them,
// starts within the block and holds no other.
class MixLayout {
 public:
  static constexpr std::size_t count = 8;
  explicit MixLayout(Mix mix) : first_(mix.high), spacing_(mix.high + 13) {}
  [[nodiscard]] std::vector<std::size_t> terminators() const {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < count; ++i) positions.push_back(first_ + i * spacing_);
    return positions;
  }
  // Where the string of `size` bytes before terminator `i` starts.
  [[nodiscard]] std::size_t start(std::size_t i, std::size_t size) const {
    return first_ + i * spacing_ - size;
  }

 private:
  std::size_t first_;
  std::size_t spacing_;
};

std::vector<bench::MixCall> terminator_calls(Mix mix) {
  return bench::mix_calls(mix, 1, MixLayout::count);
}

void length_mix(benchmark::State& state, Length length, Mix mix) {
  const MixLayout layout(mix);
  char* block = first_block();
  const Terminators ends(block, layout.terminators());
  bench::run_mix(state, terminator_calls(mix), [&](std::size_t size, std::size_t i, std::size_t) {
    benchmark::DoNotOptimize(length(block + layout.start(i, size)));
  });
}

void compare_mix(benchmark::State& state, Compare compare, Mix mix) {
  const MixLayout layout(mix);
  char* first = first_block();
  char* second = second_block();
  const Terminators first_ends(first, layout.terminators());
  const Terminators second_ends(second, layout.terminators());
  bench::run_mix(state, terminator_calls(mix), [&](std::size_t size, std::size_t i, std::size_t j) {
    benchmark::DoNotOptimize(
        compare(first + layout.start(i, size), second + layout.start(j, size)));
  });
}

void find_mix(benchmark::State& state, Find find, Mix mix) {
  const MixLayout layout(mix);
  char* block = first_block();
  const Terminators ends(block, layout.terminators());
  bench::run_mix(state, terminator_calls(mix), [&](std::size_t size, std::size_t i, std::size_t) {
    benchmark::DoNotOptimize(find(block + layout.start(i, size), absent));
  });
}

}  // namespace

int main(int argc, char** argv) {
  using bench::c_library;
  bench::register_routine<Length>("strlen", "libc", &strlen, c_library<Length>("strlen"),
                                  length_fixed, length_mix);
  bench::register_routine<Compare>("strcmp", "libc", &memstr::strcmp, c_library<Compare>("strcmp"),
                                   compare_fixed, compare_mix);
  bench::register_routine<Find>("strchr", "libc", static_cast<Find>(&memstr::strchr),
                                c_library<Find>("strchr"), find_fixed, find_mix);
  bench::register_routine<Find>("strrchr", "libc", static_cast<Find>(&memstr::strrchr),
                                c_library<Find>("strrchr"), find_fixed, find_mix);
  return bench::run_benchmarks(argc, argv);
}
