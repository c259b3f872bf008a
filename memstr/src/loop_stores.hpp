#pragma once

// The stores of the kernels' long loops: 4 vectors per step, aligned to the
// vector width so that none straddles two cache lines, and cached or
// streaming (around the caches) for blocks too large for them.

#include <cstddef>

namespace memstr::detail {

// Copies and fills that touch at least this many bytes (source and
// destination together) store with streaming stores. A block that size
// and its source no longer fit in a common last-level cache, so caching it
// only evicts other data, and streaming stores also skip reading each
// destination line before writing it. On an AMD Zen 3 with a 32 MiB
// last-level cache, streaming overtakes cached stores for copies from about
// 12 MiB and for fills from about 24 MiB.
inline constexpr std::size_t streaming_footprint = std::size_t{24} << 20;

// One step: a, b, c and d from `out` on, which is aligned to the width.
template <class V, bool streaming>
[[gnu::always_inline]] inline void store_step(unsigned char* out, typename V::Vec a,
                                              typename V::Vec b, typename V::Vec c,
                                              typename V::Vec d) noexcept {
  constexpr std::size_t w = V::width;
  if constexpr (streaming) {
    V::store_streaming(out, a);
    V::store_streaming(out + w, b);
    V::store_streaming(out + 2 * w, c);
    V::store_streaming(out + 3 * w, d);
  } else {
    V::store_aligned(out, a);
    V::store_aligned(out + w, b);
    V::store_aligned(out + 2 * w, c);
    V::store_aligned(out + 3 * w, d);
  }
}

// The 4 vectors before or after a loop's steps, from `p` on at any
// alignment.
template <class V>
[[gnu::always_inline]] inline void store_four(unsigned char* p, typename V::Vec a,
                                              typename V::Vec b, typename V::Vec c,
                                              typename V::Vec d) noexcept {
  constexpr std::size_t w = V::width;
  V::store(p, a);
  V::store(p + w, b);
  V::store(p + 2 * w, c);
  V::store(p + 3 * w, d);
}

// Ends a loop's steps. Streaming stores are weakly ordered: this keeps the
// stores after it (one that publishes the block to another thread, say) from
// overtaking them.
template <class V, bool streaming>
[[gnu::always_inline]] inline void finish_steps() noexcept {
  if constexpr (streaming) V::streaming_done();
}

}  // namespace memstr::detail
