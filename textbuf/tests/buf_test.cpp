/*
 * Checks Buf through a table of operation sequences, two small tests of a fresh buffer, and
 * compile-time assertions on the record's form. Each table case fills in a Buf, plays its steps
 * through run, compares every return value, and then compares the fields left behind. Storage
 * comes in three kinds: a guarded block whose bytes are compared afterwards, a page that cannot be
 * accessed, or none. The inaccessible page is shared by the cases that use it, while the guarded
 * block and the Buf are built anew for each case.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/page_allocator.hpp"
#include "textbuf/textbuf.hpp"

namespace {

using namespace std::string_view_literals;
using textbuf::Buf;

// The record's form is part of the interface: these fields, in this order,
// with these types, and nothing run when an object is made or goes away.
static_assert(std::is_standard_layout_v<Buf> && std::is_trivially_copyable_v<Buf>);
// Comparing offsets pins the order of the fields without fixing their sizes or padding; offsetof
// is dependable here because the assertion above requires standard layout.
static_assert(offsetof(Buf, data) < offsetof(Buf, len) && offsetof(Buf, len) < offsetof(Buf, cap) &&
              offsetof(Buf, cap) < offsetof(Buf, clear_on_free));
static_assert(std::is_same_v<decltype(Buf::data), char*> &&
              std::is_same_v<decltype(Buf::len), std::uint64_t> &&
              std::is_same_v<decltype(Buf::cap), std::int64_t> &&
              std::is_same_v<decltype(Buf::clear_on_free), bool>);

// The two fill bytes differ from each other and from all text the cases write, so a changed byte
// shows up whether it lies inside the storage or beside it.
constexpr char unwritten = '.';
constexpr char canary = '#';

// Exactly `size` bytes of storage, filled with `unwritten`, between runs of
// canary bytes that a write past either end would overwrite.
class GuardedStorage {
 public:
  // For size 6 the string holds 16 + 6 + 16 = 38 bytes, and the loop turns indexes 16 to 21 from
  // canary into unwritten.
  explicit GuardedStorage(std::size_t size) : bytes_(guard + size + guard, canary), size_(size) {
    for (std::size_t i = 0; i < size; ++i) bytes_[guard + i] = unwritten;
  }
  // Points into the string this object owns, so a Buf given this pointer must not use it after the
  // object is gone.
  char* data() { return bytes_.data() + guard; }
  // The view is cut by length, not at a terminator, so bytes after an embedded null are compared
  // too.
  [[nodiscard]] std::string_view contents() const {
    return std::string_view(bytes_).substr(guard, size_);
  }
  void expect_guards_intact() const {
    const std::string_view all(bytes_);
    EXPECT_EQ(all.substr(0, guard), std::string(guard, canary)) << "bytes before the storage";
    EXPECT_EQ(all.substr(guard + size_), std::string(guard, canary)) << "bytes after the storage";
  }

 private:
  static constexpr std::size_t guard = 16;
  std::string bytes_;
  std::size_t size_;
};

// Storage that faults on any read or write: an operation that must not touch
// the storage proves it by not crashing.
char* unreadable_storage() {
  // The static initializer runs once, so later calls return the same page. A failed allocation
  // gives null, which the table test checks before using the pointer.
  static char* const page = static_cast<char*>(platform::virtual_alloc(
      nullptr, 1, platform::mem_reserve | platform::mem_commit, platform::page_noaccess));
  return page;
}

enum class Op { write, clear, reset, exit, free };

// One call together with the return value expected from it; source and n matter to write alone.
struct Step {
  Op op;
  const char* source;
  std::uint64_t n;
  std::uint64_t result;
};

// The last argument is the count the buffer should report, which is below n when the write is cut
// or refused.
Step write(const char* source, std::uint64_t n, std::uint64_t stored) {
  return {Op::write, source, n, stored};
}
constexpr Step clear{Op::clear, nullptr, 0, 0};
constexpr Step reset{Op::reset, nullptr, 0, 0};
constexpr Step exit_scope{Op::exit, nullptr, 0, 0};
constexpr Step free_storage{Op::free, nullptr, 0, 0};

// Status codes are widened to the type write returns, so one comparison serves all operations; a
// negative status would become a huge number and fail against the expected 0.
std::uint64_t run(Buf& buf, const Step& step) {
  switch (step.op) {
    case Op::write: return buf.write(step.source, step.n);
    case Op::clear: return static_cast<std::uint64_t>(buf.clear());
    case Op::reset: return static_cast<std::uint64_t>(buf.reset());
    case Op::exit: return static_cast<std::uint64_t>(buf.__exit__());
    case Op::free: return static_cast<std::uint64_t>(buf.free());
  }
  // Reached only when op holds no listed enumerator; all bits set matches no result the table
  // expects.
  return ~std::uint64_t{0};
}

enum class Storage { guarded, unreadable, none };

// In the first case cap is 5: "abc" leaves len 3 and room 2, so "def" stores "de" and returns 2,
// and "ghi" returns 0. After "abc" and clear, the six bytes read null, b, c, null and two
// unwritten ones, since clear changes only the first.
TEST(Buf, OperationSequencesLeaveTheDocumentedFieldsAndStorage) {
  struct Case {
    const char* name;
    Storage storage;  // guarded storage holds exactly cap + 1 bytes
    std::int64_t cap;
    std::uint64_t len;
    bool clear_on_free;
    std::vector<Step> steps;
    bool attached;  // data is still the storage afterwards (else null, with cap 0)
    std::uint64_t len_after;
    bool clear_on_free_after;
    std::string_view contents;  // of guarded storage afterwards
  };
  // The formatter would give every field of a case a line of its own.
  // clang-format off
  const Case cases[] = {
      {"writes are cut at capacity, then the full buffer takes nothing", Storage::guarded, 5, 0,
       false, {write("abc", 3, 3), write("def", 3, 2), write("ghi", 3, 0)}, true, 5, false,
       "abcde\0"sv},
      {"a write of exactly the room left fills the buffer", Storage::guarded, 3, 0, false,
       {write("abc", 3, 3), write("d", 1, 0)}, true, 3, false, "abc\0"sv},
      {"n 0 stores nothing, not even the terminator", Storage::guarded, 5, 0, false,
       {write("abc", 0, 0)}, true, 0, false, "......"sv},
      {"a null source stores nothing", Storage::guarded, 5, 0, false, {write(nullptr, 3, 0)},
       true, 0, false, "......"sv},
      {"writing starts at the length __init__ was given, and __init__ writes nothing",
       Storage::guarded, 5, 2, false, {write("abc", 3, 3)}, true, 5, false, "..abc\0"sv},
      {"a buffer full from __init__ stores nothing, not even the terminator", Storage::guarded,
       3, 3, false, {write("abc", 3, 0)}, true, 3, false, "...."sv},
      {"a length above the capacity makes the buffer full", Storage::guarded, 2, 4, false,
       {write("abc", 3, 0)}, true, 4, false, "..."sv},
      {"clear empties the buffer and terminates its first byte", Storage::guarded, 5, 0, false,
       {write("abc", 3, 3), clear}, true, 0, false, "\0bc\0.."sv},
      {"reset does what clear does", Storage::guarded, 5, 0, false, {write("abc", 3, 3), reset},
       true, 0, false, "\0bc\0.."sv},
      {"a write after clear starts at the beginning", Storage::guarded, 5, 0, false,
       {write("abc", 3, 3), clear, write("xy", 2, 2)}, true, 2, false, "xy\0\0.."sv},
      {"__exit__ resets and leaves the storage attached", Storage::guarded, 5, 0, false,
       {write("abc", 3, 3), exit_scope}, true, 0, false, "\0bc\0.."sv},
      {"free with clear_on_free empties the first byte and detaches the storage",
       Storage::guarded, 5, 0, true, {write("abc", 3, 3), free_storage, write("x", 1, 0), clear},
       false, 0, false, "\0bc\0.."sv},
      {"free without clear_on_free leaves the storage as it was", Storage::guarded, 5, 0, false,
       {write("abc", 3, 3), free_storage}, false, 0, false, "abc\0.."sv},
      {"with cap 0 no operation touches the storage", Storage::unreadable, 0, 0, false,
       {write("abc", 3, 0), clear, reset, exit_scope, free_storage}, false, 0, false, {}},
      {"with a negative cap no operation touches the storage", Storage::unreadable, -1, 0, false,
       {write("abc", 3, 0), clear, reset, exit_scope}, true, 0, false, {}},
      {"with a negative cap free with clear_on_free touches no storage either",
       Storage::unreadable, -1, 0, true, {free_storage}, false, 0, false, {}},
      {"without storage nothing is written and free keeps clear_on_free", Storage::none, 5, 0,
       true, {write("abc", 3, 0), clear, free_storage}, false, 0, true, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A cap of 0 or below gets one byte, which also keeps a negative cap from being converted to a
    // huge size.
    GuardedStorage guarded(c.cap > 0 ? static_cast<std::size_t>(c.cap) + 1 : 1);
    char* storage = c.storage == Storage::guarded      ? guarded.data()
                    : c.storage == Storage::unreadable ? unreadable_storage()
                                                       : nullptr;
    // Stops the test if the page could not be had; with a null pointer the operations would return
    // early and the no-touch cases would prove nothing.
    ASSERT_TRUE(c.storage == Storage::none || storage != nullptr);

    Buf buf;
    EXPECT_EQ(buf.__before_init__(), 0);
    EXPECT_EQ(buf.__init__(storage, c.cap, c.len, c.clear_on_free), 0);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      // A mismatch is recorded and the remaining steps still run, so the final state is checked as
      // well.
      EXPECT_EQ(run(buf, c.steps[i]), c.steps[i].result);
    }

    EXPECT_EQ(buf.data, c.attached ? storage : nullptr);
    EXPECT_EQ(buf.cstr(), buf.data);
    EXPECT_EQ(buf.len, c.len_after);
    // Only free changes cap after __init__, so a case still attached must show the value it
    // started with, even a negative one.
    EXPECT_EQ(buf.cap, c.attached ? c.cap : 0);
    EXPECT_EQ(buf.clear_on_free, c.clear_on_free_after);
    if (c.storage == Storage::guarded) {
      // Covers all cap + 1 bytes, so both the terminator's place and the bytes that must stay
      // unwritten are checked.
      EXPECT_EQ(guarded.contents(), c.contents);
      guarded.expect_guards_intact();
    }
  }
}

// Skips __init__ on purpose: the default field values alone must make write return 0 and let clear
// run without storage.
TEST(Buf, AFreshBufferHasNoStorageAndTakesNothing) {
  Buf buf;
  EXPECT_EQ(buf.data, nullptr);
  EXPECT_EQ(buf.len, 0u);
  EXPECT_EQ(buf.cap, 0);
  EXPECT_FALSE(buf.clear_on_free);
  EXPECT_EQ(buf.write("abc", 3), 0u);
  EXPECT_EQ(buf.clear(), 0);
  EXPECT_EQ(buf.cstr(), nullptr);
}

TEST(Buf, EnterGivesTheBufferItself) {
  Buf buf;
  // Comparing addresses tells the buffer itself from a copy, whose fields would be equal.
  EXPECT_EQ(&buf.__enter__(), &buf);
}

}  // namespace
