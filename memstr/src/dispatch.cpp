#include "kernels.hpp"
#include "memstr/vector_level.hpp"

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

void install(const Kernels& set) noexcept {
  active_kernels.copy.store(set.copy, std::memory_order_relaxed);
  active_kernels.move.store(set.move, std::memory_order_relaxed);
  active_kernels.fill.store(set.fill, std::memory_order_relaxed);
  active_kernels.compare.store(set.compare, std::memory_order_relaxed);
}

// Threads that race here all install the same set. A level chosen through
// use_vector_level before the first call is replaced, which only tests and
// benchmarks do, after calls have been made.
const Kernels& choose_kernels() noexcept {
  const Kernels& best = kernels_of(best_vector_level());
  install(best);
  return best;
}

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

}  // namespace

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
  detail::install(detail::kernels_of(level));
  return true;
}

}  // namespace memstr
