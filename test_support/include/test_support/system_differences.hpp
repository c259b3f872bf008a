#pragma once

// What the system the tests run on does its own way, for the few shared
// tests whose expectations differ between systems. Each test that reads one
// says why.

namespace test_support {

// An open asking for neither read nor write access: Windows gives a handle
// that can query the file but neither read nor write it; POSIX has no such
// descriptor, and the open fails.
extern const bool opens_without_read_or_write_access;

// A UTF-16 file name holding a surrogate without its other half: POSIX
// stores it (as three bytes of its own), and so do Windows file systems,
// which take any 16-bit units; Wine, which keeps names as UTF-8 on the host,
// refuses the open. Where this is true, the open may fail, creating nothing.
extern const bool may_refuse_lone_surrogate_names;

}  // namespace test_support
