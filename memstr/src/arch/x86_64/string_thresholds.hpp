#pragma once

// x86-64: which processor this is, as its thresholds
// (ops/string_thresholds.hpp) are chosen by, and the choice itself, apart
// from CPUID so that a test can ask it of any processor.

#include "memstr/vector_level.hpp"
#include "ops/string_thresholds.hpp"

namespace memstr::detail {

enum class Vendor { amd, intel, other };

struct ProcessorModel {
  Vendor vendor = Vendor::other;
  // As the vendors number them: the base family plus the extended family
  // from family 15 on, the extended model above the base model's 4 bits.
  unsigned family = 0;
  unsigned model = 0;
  // ERMS: the string instructions run fast from a few hundred bytes on.
  bool fast_strings = false;
};

// The CPUID words a processor is told by.
struct CpuidIdentity {
  // Leaf 0: the vendor's name, twelve characters in EBX, EDX and ECX.
  unsigned vendor_ebx = 0;
  unsigned vendor_edx = 0;
  unsigned vendor_ecx = 0;
  // Leaf 1, EAX: stepping, model, family and their extensions.
  unsigned signature = 0;
  // Leaf 7, subleaf 0, EBX: features, ERMS among them.
  unsigned leaf7_ebx = 0;
};

// The processor those words describe.
ProcessorModel identify(const CpuidIdentity& cpuid) noexcept;

// This processor, from CPUID.
ProcessorModel this_processor() noexcept;

// The thresholds for `level` on `processor`: its row of the table where it
// has one and reports fast string instructions, else the loops.
const StringThresholds& thresholds_for(const ProcessorModel& processor, VectorLevel level) noexcept;

}  // namespace memstr::detail
