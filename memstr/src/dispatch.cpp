#include "kernels.hpp"
#include "memstr/vector_level.hpp"
#include "string_kernels.hpp"

namespace memstr {
namespace detail {
namespace {

bool supported(VectorLevel level) noexcept {
  if (level == VectorLevel::sse2) return true;
  // The processor's features are read by an initialiser that may not have
  // run yet; this reads them now. The check includes the operating system's
  // support for the wider registers.
  __builtin_cpu_init();
  return static_cast<bool>(__builtin_cpu_supports("avx2"));
}

const Kernels& kernels_of(VectorLevel level) noexcept {
  return level == VectorLevel::avx2 ? avx2_kernels : sse2_kernels;
}
const StringKernels& string_kernels_of(VectorLevel level) noexcept {
  return level == VectorLevel::avx2 ? avx2_string_kernels : sse2_string_kernels;
}

void install(VectorLevel level) noexcept {
  const Kernels& set = kernels_of(level);
  active_kernels.copy.store(set.copy, std::memory_order_relaxed);
  active_kernels.move.store(set.move, std::memory_order_relaxed);
  active_kernels.fill.store(set.fill, std::memory_order_relaxed);
  active_kernels.compare.store(set.compare, std::memory_order_relaxed);
  const StringKernels& strings = string_kernels_of(level);
  active_string_kernels.length.store(strings.length, std::memory_order_relaxed);
  active_string_kernels.compare.store(strings.compare, std::memory_order_relaxed);
  active_string_kernels.find.store(strings.find, std::memory_order_relaxed);
}

// Threads that race here all install the same sets. A level chosen through
// use_vector_level before the first call is replaced, which only tests and
// benchmarks do, after calls have been made.
VectorLevel choose_level() noexcept {
  const VectorLevel best = best_vector_level();
  install(best);
  return best;
}
const Kernels& choose_kernels() noexcept { return kernels_of(choose_level()); }
const StringKernels& choose_string_kernels() noexcept { return string_kernels_of(choose_level()); }

void* copy_on_first_call(void* dest, const void* src, std::size_t count) noexcept {
  return choose_kernels().copy(dest, src, count);
}
void* move_on_first_call(void* dest, const void* src, std::size_t count) noexcept {
  return choose_kernels().move(dest, src, count);
}
void* fill_on_first_call(void* dest, std::size_t count, std::uint32_t pattern) noexcept {
  return choose_kernels().fill(dest, count, pattern);
}
std::int32_t compare_on_first_call(const void* a, const void* b, std::size_t count) noexcept {
  return choose_kernels().compare(a, b, count);
}

std::size_t length_on_first_call(const char* string) noexcept {
  return choose_string_kernels().length(string);
}
std::int32_t string_compare_on_first_call(const char* a, const char* b) noexcept {
  return choose_string_kernels().compare(a, b);
}
const char* find_on_first_call(const char* string, unsigned char byte) noexcept {
  return choose_string_kernels().find(string, byte);
}

}  // namespace

constinit ActiveStringKernels active_string_kernels{
    length_on_first_call, string_compare_on_first_call, find_on_first_call};
constinit ActiveKernels active_kernels{copy_on_first_call, move_on_first_call, fill_on_first_call,
                                       compare_on_first_call};

}  // namespace detail

const char* vector_level_name(VectorLevel level) noexcept {
  return level == VectorLevel::avx2 ? "avx2" : "sse2";
}

VectorLevel best_vector_level() noexcept {
  return detail::supported(VectorLevel::avx2) ? VectorLevel::avx2 : VectorLevel::sse2;
}

bool use_vector_level(VectorLevel level) noexcept {
  if (!detail::supported(level)) return false;
  detail::install(level);
  return true;
}

}  // namespace memstr
