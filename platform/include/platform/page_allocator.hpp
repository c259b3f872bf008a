#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Allocation types and page protections, with the values of the Windows
// virtual-memory services so callers can state them the same way everywhere.
inline constexpr std::uint32_t mem_commit = 0x1000;
inline constexpr std::uint32_t mem_reserve = 0x2000;
inline constexpr std::uint32_t page_noaccess = 0x01;
inline constexpr std::uint32_t page_readonly = 0x02;
inline constexpr std::uint32_t page_readwrite = 0x04;

// Reserves and commits a zero-filled region of at least `size` bytes with the
// given protection, at `address` when it is not null. Returns the region's
// start, or null on failure (size 0, an allocation type without mem_commit,
// an unknown protection, no memory). Regions are never released.
void* virtual_alloc(void* address, std::size_t size, std::uint32_t allocation_type,
                    std::uint32_t protection) noexcept;

}  // namespace platform
