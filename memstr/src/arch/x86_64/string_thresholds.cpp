// x86-64: where copies and fills run the string instructions and stream, by
// processor model, as measured on each; a processor nobody measured keeps
// the vector loops at every length, which never run many times slower than
// the string instructions, as those do on some processors.
#include "arch/x86_64/string_thresholds.hpp"

#include <cpuid.h>

#include <cstddef>
#include <cstdint>

#include "dispatch/processor.hpp"

namespace memstr::detail {
namespace {

constexpr std::size_t kib = 1024;
constexpr std::size_t mib = 1024 * kib;

// The thresholds of one processor model at each level with a loop the
// string instructions compete with.
struct ModelRow {
  Vendor vendor;
  unsigned family;
  unsigned model_from;
  unsigned model_to;
  StringThresholds sse2;
  StringThresholds avx2;
  StringThresholds avx512;
};

constexpr StringThresholds loops_only{};

// Zen 3: rep movsb copies 2 KiB to 1 MiB up to a quarter faster than
// 16-byte stores at every distance between the blocks (not so at 1 KiB,
// nor everywhere at 4 MiB); rep stosq fills 4 KiB to 4 MiB 1.3 to 1.4
// times as fast (not so at 2 KiB). The 32-byte loop copies and fills 2 KiB
// to 1 MiB as fast as they do or up to twice as fast.
constexpr StringThresholds zen3_sse2{{2 * kib, 2 * mib}, 0, {4 * kib, SIZE_MAX}};

// Zen 5: rep movsb copies from 28 KiB on in 0.54 to 0.82 of the 32-byte
// loop's time, and in less than the 64-byte loop's, where the destination
// does not lie just past the source modulo 4096 (at such distances it
// gains only at 0); below 20 KiB it loses, up to 2.5 times slower at 2 KiB.
// Measured up to 8 MiB, where copies are near streaming. Between, where a
// block and its source stop fitting in the 48 KiB first-level cache
// together (on a family 1Ah model 2, the destination 2048 or 3968 bytes
// past the source modulo 4096, at three alignments): against the 32-byte
// loop it takes 0.98 to 1.33 times its time at 20 KiB and 0.44 to 0.95
// from 22 KiB on; against the 64-byte loop 1.2 to 1.7 at 20 KiB, 1.0 to
// 1.2 at 22 KiB, 0.84 to 1.27 at 24 KiB (slower only where the two blocks
// lie alike against a cache line) and 0.71 to 0.83 at 26 KiB. rep stosq
// fills no faster than the 32-byte loop below 4 MiB: never. Against the
// 16-byte loop, 1.5 to 2 times slower than the 32-byte one, rep movsb
// copies faster from 2 KiB on (bench/compare at 2 KiB: 1.5-1.6 times the C
// library's time with it, 2.0-2.9 without), and rep stosq fills as fast or
// a little faster from 8 KiB on.
constexpr StringThresholds zen5_avx2{{22 * kib, 8 * mib}, 64, {}};
constexpr StringThresholds zen5_avx512{{24 * kib, 8 * mib}, 64, {}};
constexpr StringThresholds zen5_sse2{{2 * kib, 8 * mib}, 64, {8 * kib, SIZE_MAX}};

// Family and model numbers from AMD's own listing of its processors.
constexpr ModelRow rows[] = {
    // Zen 3: EPYC 7003 (Milan), Ryzen 5000 and 6000.
    {Vendor::amd, 0x19, 0x00, 0x0f, zen3_sse2, loops_only, loops_only},
    {Vendor::amd, 0x19, 0x20, 0x2f, zen3_sse2, loops_only, loops_only},
    {Vendor::amd, 0x19, 0x40, 0x5f, zen3_sse2, loops_only, loops_only},
    // Zen 4: EPYC 9004 (Genoa, Bergamo), Ryzen 7000. glibc's rep movsb took
    // 20 to 25 times a vector loop's time for 4 to 64 KiB copies whose
    // destination lay 1 or 15 bytes past the source modulo 64: never.
    {Vendor::amd, 0x19, 0x10, 0x1f, loops_only, loops_only, loops_only},
    {Vendor::amd, 0x19, 0x60, 0x7f, loops_only, loops_only, loops_only},
    {Vendor::amd, 0x19, 0xa0, 0xaf, loops_only, loops_only, loops_only},
    // Zen 5: every model of family 1Ah.
    {Vendor::amd, 0x1a, 0x00, 0xff, zen5_sse2, zen5_avx2, zen5_avx512},
};

}  // namespace

ProcessorModel identify(const CpuidIdentity& cpuid) noexcept {
  ProcessorModel processor;
  // The vendor's name, in EBX, EDX and ECX: "AuthenticAMD", "GenuineIntel".
  const auto named = [&](unsigned b, unsigned d, unsigned c) {
    return cpuid.vendor_ebx == b && cpuid.vendor_edx == d && cpuid.vendor_ecx == c;
  };
  if (named(0x68747541, 0x69746e65, 0x444d4163)) processor.vendor = Vendor::amd;
  if (named(0x756e6547, 0x49656e69, 0x6c65746e)) processor.vendor = Vendor::intel;
  const unsigned a = cpuid.signature;
  const unsigned base_family = (a >> 8) & 0xf;
  const unsigned base_model = (a >> 4) & 0xf;
  processor.family = base_family == 0xf ? base_family + ((a >> 20) & 0xff) : base_family;
  processor.model =
      base_family == 0xf || base_family == 0x6 ? ((a >> 16) & 0xf) << 4 | base_model : base_model;
  constexpr unsigned erms = 1U << 9;
  processor.fast_strings = (cpuid.leaf7_ebx & erms) != 0;
  return processor;
}

ProcessorModel this_processor() noexcept {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  if (__get_cpuid(0, &a, &b, &c, &d) == 0) return {};
  CpuidIdentity cpuid{.vendor_ebx = b, .vendor_edx = d, .vendor_ecx = c};
  __get_cpuid(1, &a, &b, &c, &d);
  cpuid.signature = a;
  b = 0;
  __get_cpuid_count(7, 0, &a, &b, &c, &d);
  cpuid.leaf7_ebx = b;
  return identify(cpuid);
}

const StringThresholds& thresholds_for(const ProcessorModel& processor,
                                       VectorLevel level) noexcept {
  if (!processor.fast_strings) return loops_only;
  for (const ModelRow& row : rows) {
    if (row.vendor != processor.vendor || row.family != processor.family ||
        processor.model < row.model_from || processor.model > row.model_to) {
      continue;
    }
    switch (level) {
      case VectorLevel::sse2: return row.sse2;
      case VectorLevel::avx2: return row.avx2;
      case VectorLevel::avx512: return row.avx512;
      default: return loops_only;
    }
  }
  return loops_only;
}

const StringThresholds& string_thresholds(VectorLevel level) noexcept {
  return thresholds_for(this_processor(), level);
}

}  // namespace memstr::detail
