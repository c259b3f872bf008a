#include "twin_regions.hpp"

#include <random>

namespace preload_test {

const char* name(Placement placement) {
  return placement == Placement::low ? "against the lower guard" : "against the upper guard";
}

TwinRegions::TwinRegions(std::size_t size, unsigned seed)
    : ours_(size),
      theirs_(size),
      original_(size),
      size_(static_cast<std::size_t>(ours_.end() - ours_.begin())) {
  std::minstd_rand random(seed);
  for (std::size_t i = 0; i < size_; ++i) {
    const auto byte = static_cast<unsigned char>(random() >> 7);
    original_.begin()[i] = byte == 0 ? 1 : byte;
    ours_.begin()[i] = original_.begin()[i];
    theirs_.begin()[i] = original_.begin()[i];
  }
}

std::size_t TwinRegions::place(std::size_t alignment, std::size_t length,
                               Placement placement) const noexcept {
  return placement == Placement::low ? alignment : size_ - length - alignment;
}

std::optional<std::size_t> TwinRegions::compare_and_restore(std::size_t offset,
                                                            std::size_t length) {
  const std::size_t first = offset < alignments ? 0 : offset - alignments;
  const std::size_t end =
      size_ - offset - length < alignments ? size_ : offset + length + alignments;
  std::optional<std::size_t> differs;
  for (std::size_t i = first; i < end; ++i) {
    if (!differs && ours_.begin()[i] != theirs_.begin()[i]) differs = i;
    ours_.begin()[i] = original_.begin()[i];
    theirs_.begin()[i] = original_.begin()[i];
  }
  return differs;
}

std::vector<std::size_t> sampled_lengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= 600; ++length) {
    const std::size_t remainder = length % 32;
    if (length <= 130 || remainder <= 1 || remainder == 31 || length % 7 == 0) {
      lengths.push_back(length);
    }
  }
  return lengths;
}

}  // namespace preload_test
