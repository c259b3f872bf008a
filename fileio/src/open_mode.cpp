/*
 * Turns a mode number into the access, disposition and flags of an open by indexing a constant
 * table, so a row's place in the table is its mode number.
 */
#include "open_mode.hpp"

#include "platform/file.hpp"

namespace fileio {
namespace {

using platform::create_always;
using platform::create_new;
using platform::generic_read;
using platform::generic_write;
using platform::open_always;
using platform::open_existing;

constexpr std::uint32_t read_write = generic_read | generic_write;

constexpr OpenMode modes[] = {
    {generic_read, open_existing, true, false, false},   // 0
    {generic_write, create_always, false, true, false},  // 1
    {generic_write, open_always, false, true, true},     // 2
    {read_write, open_existing, true, true, false},      // 3
    {read_write, create_always, true, true, false},      // 4
    {read_write, open_always, true, true, true},         // 5
    {generic_write, create_new, false, true, false},     // 6
    {read_write, create_new, true, true, false},         // 7
};

}  // namespace

const OpenMode& open_mode(std::int32_t mode) noexcept {
  constexpr std::int32_t count = sizeof modes / sizeof modes[0];
  // Both bounds are tested before indexing, so -1 and 8 alike give row 0, which reads an existing
  // file and creates nothing.
  return modes[mode >= 0 && mode < count ? mode : 0];
}

}  // namespace fileio
