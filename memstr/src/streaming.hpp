#pragma once

// Stores that go around the caches, for blocks too large for them.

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

// An aligned store, streaming or cached. Streaming stores are weakly
// ordered: a run of them ends with V::streaming_done(), so that the stores
// after it (one that publishes the block to another thread, say) cannot
// overtake them.
template <class V, bool streaming>
[[gnu::always_inline]] inline void store_aligned_or_streaming(unsigned char* p,
                                                              typename V::Vec v) noexcept {
  if constexpr (streaming) {
    V::store_streaming(p, v);
  } else {
    V::store_aligned(p, v);
  }
}

}  // namespace memstr::detail
