// Runs every memstr routine on buffers and strings the input describes, and a
// copy of the same through the reference model, and compares the results and
// every byte of the buffers. Each buffer is a heap block of exactly the size
// the routine may touch, so AddressSanitizer reports a byte too far.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "expect.hpp"
#include "input.hpp"
#include "memstr/cstring.hpp"
#include "memstr/memory.hpp"
#include "memstr/vector_level.hpp"
#include "memstr_model.hpp"
#include "own_routines.hpp"

namespace {

using fuzz::expect;
using fuzz::Input;
using Bytes = std::vector<unsigned char>;
using Text = std::vector<char>;

// Blocks reach several steps of the aligned loops past the longest pairs at
// every vector width up to 64 bytes, and the lengths where copies and fills
// may go to the string instructions instead.
constexpr std::size_t largest_block = 8192;
// Strings reach several of the string kernels' groups of four 64-byte
// vectors past the first; a long one often crosses a page.
constexpr std::size_t longest_text = 2048;

Text c_string(const std::string& contents) {
  Text out(contents.begin(), contents.end());
  out.push_back('\0');
  return out;
}

// A C string 0 to 63 bytes into its heap block, after bytes of one value.
// A heap block starts at a multiple of 16, and the string kernels read the
// whole aligned vector holding a string's start, whose bytes before the
// start must not count: the offset puts the start anywhere in a vector.
class PlacedText {
 public:
  PlacedText(Input& in, const std::string& contents) : offset_(in.byte() % 64) {
    const auto filler = static_cast<char>(in.byte());
    block_.assign(offset_, filler);
    block_.insert(block_.end(), contents.begin(), contents.end());
    block_.push_back('\0');
  }
  [[nodiscard]] const char* data() const { return block_.data() + offset_; }

 private:
  std::size_t offset_;
  Text block_;
};

// A second string sharing a prefix of the first, so that comparisons often
// get past the first byte.
std::string related(Input& in, const std::string& first) {
  const std::size_t shared = in.up_to(first.size());
  return first.substr(0, shared) + in.text(longest_text);
}

void fuzz_memset(Input& in) {
  const std::size_t size = in.up_to(largest_block);
  const std::size_t count = in.up_to(size);
  const std::size_t offset = in.up_to(size - count);
  const auto value = static_cast<std::int32_t>(in.u32());
  Bytes ours = in.contents(size);
  Bytes expected = ours;
  void* const result = fuzz::own_routines().memset(ours.data() + offset, value, count);
  model::memset(expected.data() + offset, value, count);
  expect(result == ours.data() + offset, "memset result");
  expect(ours == expected, "memset bytes");
}

void fuzz_memset32(Input& in) {
  const std::size_t size = in.up_to(largest_block / 4);
  const std::size_t count = in.up_to(size);
  const std::size_t offset = in.up_to(size - count);
  const std::uint32_t value = in.u32();
  std::vector<std::uint32_t> ours(size);
  for (auto& word : ours) word = in.u32();
  std::vector<std::uint32_t> expected = ours;
  std::uint32_t* const result = memstr::memset32(ours.data() + offset, value, count);
  model::memset32(expected.data() + offset, value, count);
  expect(result == ours.data() + offset, "memset32 result");
  expect(ours == expected, "memset32 words");
}

void fuzz_memcpy(Input& in) {
  const std::size_t dest_size = in.up_to(largest_block);
  const std::size_t src_size = in.up_to(largest_block);
  const std::size_t count = in.up_to(std::min(dest_size, src_size));
  const std::size_t dest_offset = in.up_to(dest_size - count);
  const std::size_t src_offset = in.up_to(src_size - count);
  const Bytes src = in.contents(src_size);
  Bytes ours = in.contents(dest_size);
  Bytes expected = ours;
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the bytes memcpy must leave
  const Bytes src_before = src;
  void* const result =
      fuzz::own_routines().memcpy(ours.data() + dest_offset, src.data() + src_offset, count);
  model::memcpy(expected.data() + dest_offset, src.data() + src_offset, count);
  expect(result == ours.data() + dest_offset, "memcpy result");
  expect(ours == expected, "memcpy destination");
  expect(src == src_before, "memcpy source");
}

// Both blocks inside one buffer, so that they overlap in either direction or
// coincide as often as not.
void fuzz_memmove(Input& in) {
  const std::size_t size = in.up_to(largest_block);
  const std::size_t count = in.up_to(size);
  const std::size_t dest = in.up_to(size - count);
  const std::size_t src = in.up_to(size - count);
  Bytes ours = in.contents(size);
  Bytes expected = ours;
  void* const result = memstr::memmove(ours.data() + dest, ours.data() + src, count);
  model::memmove(expected.data(), dest, src, count);
  expect(result == ours.data() + dest, "memmove result");
  expect(ours == expected, "memmove bytes");
}

void fuzz_memcmp(Input& in) {
  const std::size_t count = in.up_to(largest_block);
  const Bytes a = in.contents(count);
  Bytes b(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(in.up_to(count)));
  const Bytes tail = in.contents(count - b.size());
  b.insert(b.end(), tail.begin(), tail.end());
  expect(memstr::memcmp(a.data(), b.data(), count) == model::memcmp(a.data(), b.data(), count),
         "memcmp result");
}

void fuzz_strlen(Input& in) {
  const PlacedText string(in, in.text(longest_text));
  expect(fuzz::own_routines().strlen(string.data()) == model::strlen(string.data()),
         "strlen result");
}

// Null pointers for strcpy, strncpy and split: with the top bit of a byte
// set, its three low bits say which.
struct NullChoice {
  explicit NullChoice(Input& in) {
    const std::uint8_t choice = in.byte();
    bits = (choice & 0x80) != 0 ? choice & 7u : 0u;
  }
  template <typename T>
  T* first(T* pointer) const {
    return (bits & 1) != 0 ? nullptr : pointer;
  }
  template <typename T>
  T* second(T* pointer) const {
    return (bits & 2) != 0 ? nullptr : pointer;
  }
  template <typename T>
  T* third(T* pointer) const {
    return (bits & 4) != 0 ? nullptr : pointer;
  }
  [[nodiscard]] bool any(int of) const { return (bits & ((1 << of) - 1)) != 0; }
  unsigned bits = 0;
};

void fuzz_strcpy(Input& in) {
  const NullChoice nulls(in);
  const Text source = c_string(in.text(longest_text));
  const Bytes initial = in.bytes(source.size() + in.byte() % 16);
  Text ours(initial.begin(), initial.end());
  Text expected = ours;
  char* const result = memstr::strcpy(nulls.first(ours.data()), nulls.second(source.data()));
  if (nulls.any(2)) {
    expect(result == nullptr, "strcpy result with a null pointer");
  } else {
    model::strcpy(expected.data(), source.data());
    expect(result == ours.data(), "strcpy result");
  }
  expect(ours == expected, "strcpy destination");
}

void fuzz_strncpy(Input& in) {
  const NullChoice nulls(in);
  const Text source = c_string(in.text(longest_text));
  const std::size_t count = in.up_to(longest_text + 16);
  const Bytes initial = in.bytes(count + in.byte() % 16);
  Text ours(initial.begin(), initial.end());
  Text expected = ours;
  char* const dest = nulls.first(ours.data());
  char* const result = memstr::strncpy(dest, nulls.second(source.data()), count);
  if (!nulls.any(2)) model::strncpy(expected.data(), source.data(), count);
  expect(result == dest, "strncpy result");
  expect(ours == expected, "strncpy destination");
}

void fuzz_comparisons(Input& in) {
  const std::string first = in.text(longest_text);
  const PlacedText a(in, first);
  const PlacedText b(in, related(in, first));
  const std::size_t count = in.up_to(longest_text + 1);
  expect(memstr::strcmp(a.data(), b.data()) == model::strcmp(a.data(), b.data()), "strcmp result");
  expect(memstr::samestr(a.data(), b.data()) == model::samestr(a.data(), b.data()),
         "samestr result");
  expect(memstr::strncmp(a.data(), b.data(), count) == model::strncmp(a.data(), b.data(), count),
         "strncmp result");
}

const char* at_index(const char* string, std::optional<std::size_t> index) {
  return index ? string + *index : nullptr;
}

void fuzz_searches(Input& in) {
  const PlacedText string(in, in.text(longest_text));
  const auto character = static_cast<std::int32_t>(in.u32());
  const Text accept = c_string(in.text(longest_text));
  expect(memstr::strchr(string.data(), character) ==
             at_index(string.data(), model::strchr(string.data(), character)),
         "strchr result");
  expect(memstr::strrchr(string.data(), character) ==
             at_index(string.data(), model::strrchr(string.data(), character)),
         "strrchr result");
  expect(
      memstr::strspn(string.data(), accept.data()) == model::strspn(string.data(), accept.data()),
      "strspn result");
}

void fuzz_atoi(Input& in) {
  const Text string = c_string(in.text(longest_text));
  expect(memstr::atoi(string.data()) == model::atoi(string.data()), "atoi result");
}

void fuzz_split(Input& in) {
  const NullChoice nulls(in);
  Text ours = c_string(in.text(longest_text));
  const Text delimiters = c_string(in.text(longest_text));
  Text expected = ours;
  const std::vector<std::size_t> tokens =
      nulls.any(3) ? std::vector<std::size_t>{} : model::split(expected.data(), delimiters.data());
  // One slot per token and one for the closing null, each first holding a
  // pointer that split never stores.
  static char unstored;
  std::vector<char*> slots(tokens.size() + 1, &unstored);
  const std::int32_t count = memstr::split(
      nulls.first(ours.data()), nulls.second(delimiters.data()), nulls.third(slots.data()));
  expect(count == static_cast<std::int32_t>(tokens.size()), "split count");
  expect(ours == expected, "split string");
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    expect(slots[i] == ours.data() + tokens[i], "split token");
  }
  expect(slots.back() == (nulls.any(3) ? &unstored : nullptr), "split closing slot");
}

using Case = void (*)(Input&);
constexpr Case cases[] = {
    fuzz_memset, fuzz_memset32, fuzz_memcpy,      fuzz_memmove,  fuzz_memcmp, fuzz_strlen,
    fuzz_strcpy, fuzz_strncpy,  fuzz_comparisons, fuzz_searches, fuzz_atoi,   fuzz_split,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::own_routines();
  return 0;
}

// Each input runs at every level the processor has, so that each level's
// kernels meet the same calls.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const memstr::VectorLevel level : memstr::vector_levels) {
    if (!memstr::use_vector_level(level)) continue;
    Input in(data, size);
    while (!in.empty()) cases[in.byte() % std::size(cases)](in);
  }
  memstr::use_vector_level(memstr::best_vector_level());
  return 0;
}
