/*
 * Carries out the numbered pointer checks, each of which reaches memory through a pointer in its
 * own way and prints what it found. Those that need a region request a new one and leave it
 * allocated, so no check depends on another having run. The array and struct checks work on locals
 * and cannot be refused memory. The outcome is only in the printed lines: the return value is 0 on
 * failure too.
 */
#include <cstdio>

#include "memstr/memory.hpp"
#include "pointer_checks/checks.hpp"
#include "region.hpp"

namespace pointer_checks {
namespace {

// The report tests match this text exactly, so the wording here and there must change together.
void report_no_region() { std::printf("FAIL: VirtualAlloc returned NULL\n"); }

struct CheckRecord {
  std::int32_t a;
  std::int32_t b;
  std::uint64_t c;
};

}  // namespace

std::int32_t test_pointer_arithmetic() {
  auto* buf = static_cast<std::uint32_t*>(detail::request_region(256));
  if (buf == nullptr) {
    report_no_region();
    return 0;
  }
  // memset counts bytes: 256 bytes are 64 elements, of which the loops below use the first 8.
  memset(buf, 0, 256);
  for (std::uint32_t i = 0; i < 8; ++i) buf[i] = i * 100;
  bool failed = false;
  for (std::uint32_t i = 0; i < 8; ++i) {
    // The index scales by the element size: buf[3] lies at byte 12 and must hold 300. Each
    // mismatch prints its own line, and PASS appears only when there was none.
    if (buf[i] != i * 100) {
      std::printf("FAIL: buf[%d] = 0x%x, expected 0x%x\n", static_cast<int>(i), buf[i], i * 100);
      failed = true;
    }
  }
  if (!failed) std::printf("PASS: pointer arithmetic (buf[i] = i*100)\n");
  return 0;
}

std::int32_t test_array_decay() {
  char text[32];
  memset(text, 0, sizeof text);
  const char greeting[] = "Hello";
  for (int i = 0; i < 5; ++i) text[i] = greeting[i];
  // The loop copies the five letters without their terminator, and %s below needs one to stop at.
  text[5] = '\0';
  const char* as_string = text;
  std::printf("PASS: array decay -> %s\n", as_string);
  return 0;
}

std::int32_t test_pointer_cast() {
  void* region = detail::request_region(256);
  if (region == nullptr) {
    report_no_region();
    return 0;
  }
  memset(region, 0, 256);
  auto* words = static_cast<std::uint32_t*>(region);
  words[0] = 0xDEADBEEF;
  const std::uint32_t got = words[0];
  if (got == 0xDEADBEEF) {
    std::printf("PASS: pointer cast CVoid -> CUInt32T*\n");
  } else {
    std::printf("FAIL: pointer cast, got 0x%x\n", got);
  }
  return 0;
}

std::int32_t test_pointer_offset() {
  void* region = detail::request_region(256);
  if (region == nullptr) {
    report_no_region();
    return 0;
  }
  memset(region, 0, 256);
  auto* bytes = static_cast<unsigned char*>(region);
  bytes[0] = 0x41;
  bytes[1] = 0x42;
  bytes[2] = 0x43;
  bytes[3] = 0x44;
  // Element 0 covers bytes 0 to 3. On a little-endian machine the byte at the lowest address is
  // the least significant, so 41 42 43 44 reads as 0x44434241; a big-endian one would read
  // 0x41424344 and print FAIL.
  const std::uint32_t word = static_cast<const std::uint32_t*>(region)[0];
  if (word == 0x44434241) {
    std::printf("PASS: byte offset vs element offset (0x%x)\n", word);
  } else {
    std::printf("FAIL: expected 0x44434241, got 0x%x\n", word);
  }
  return 0;
}

std::int32_t test_struct_pointer() {
  CheckRecord record{10, 20, 0x123456789ABCDEF0};
  const CheckRecord* p = &record;
  const bool holds = p->a == 10 && p->b == 20 && p->c == 0x123456789ABCDEF0;
  // Both formats must take the same three arguments. The cast is there because %llx expects
  // unsigned long long, which std::uint64_t need not be.
  std::printf(holds ? "PASS: struct pointer access (a=%d b=%d c=0x%llx)\n"
                    : "FAIL: struct pointer access (a=%d b=%d c=0x%llx)\n",
              p->a, p->b, static_cast<unsigned long long>(p->c));
  return 0;
}

std::int32_t test_memcpy_pointers() {
  void* src_region = detail::request_region(64);
  void* dst_region = detail::request_region(64);
  // Both requests are made before either result is tested. A refused source therefore still uses
  // up two requests, which keeps the request numbers of later checks fixed, and a double refusal
  // prints one line.
  if (src_region == nullptr || dst_region == nullptr) {
    report_no_region();
    return 0;
  }
  auto* src = static_cast<std::int32_t*>(src_region);
  for (std::int32_t i = 0; i < 8; ++i) src[i] = 1000 + i;
  // 32 bytes are the eight 4-byte elements just written, half of the region.
  memcpy(dst_region, src_region, 32);
  const auto* dst = static_cast<const std::uint32_t*>(dst_region);
  bool failed = false;
  for (std::uint32_t i = 0; i < 8; ++i) {
    if (dst[i] != 1000 + i) {
      std::printf("FAIL: dst[%d] = %u, expected %u\n", static_cast<int>(i), dst[i], 1000 + i);
      failed = true;
    }
  }
  if (!failed) std::printf("PASS: memcpy between pointers\n");
  return 0;
}

std::int32_t fill_array(std::int32_t* values, std::int32_t count, std::int32_t value) {
  // The signed comparison makes a zero or negative count end the loop at once, before `values` is
  // touched.
  for (std::int32_t i = 0; i < count; ++i) values[i] = value;
  return 0;
}

std::int32_t test_pointer_param() {
  void* region = detail::request_region(64);
  if (region == nullptr) {
    report_no_region();
    return 0;
  }
  auto* values = static_cast<std::int32_t*>(region);
  // 0xCAFEBABE is above the largest std::int32_t, so the stored value is negative with the same 32
  // bits.
  const auto pattern = static_cast<std::int32_t>(0xCAFEBABEu);
  fill_array(values, 8, pattern);
  bool all_equal = true;
  for (int i = 0; i < 8; ++i) all_equal = all_equal && values[i] == pattern;
  std::printf(all_equal ? "PASS: pointer as function parameter\n"
                        : "FAIL: pointer as function parameter\n");
  return 0;
}

}  // namespace pointer_checks
