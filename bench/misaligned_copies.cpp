// A whole program for preload_bench: copies blocks of 4 to 64 KiB with
// memcpy, the destination <distance> bytes past a 64-byte boundary and the
// source on one, so that dst - src is <distance> modulo 64, <copies> times;
// prints a checksum of the last destination. Its copies are calls of
// whichever memcpy the program is bound to.
//
//   misaligned_copies <distance> <copies>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t longest = std::size_t{64} * 1024;
alignas(64) unsigned char source[longest + 64];
alignas(64) unsigned char dest[longest + 128];

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: misaligned_copies <distance> <copies>\n");
    return 2;
  }
  const auto distance = static_cast<std::size_t>(std::strtoul(argv[1], nullptr, 10)) % 64;
  const auto copies = std::strtoul(argv[2], nullptr, 10);
  for (std::size_t i = 0; i < sizeof source; ++i) source[i] = static_cast<unsigned char>(i * 7);
  // Sizes from 4 KiB to 64 KiB in a fixed pseudo-random order.
  unsigned state = 1;
  std::size_t length = 4096;
  for (unsigned long copy = 0; copy < copies; ++copy) {
    state = state * 1103515245u + 12345u;
    length = 4096 + (state >> 8) % (longest - 4096 + 1);
    memcpy(dest + distance, source, length);
  }
  unsigned long sum = 0;
  for (std::size_t i = 0; i < length; ++i) sum = sum * 31 + dest[distance + i];
  std::printf("%lu\n", sum);
  return 0;
}
