/*
 * Checks the file objects against real files in temporary directories, and reads the outcome back
 * from disk as well as from the object. Tests of modes, large ends and defaults run for both
 * classes through open_as, while the others name their class. Where a leftover file would change
 * the next case, the loop makes a new directory each time. In the expected codes -2 is a closed
 * object, -3 a right the mode lacks, -4 a call that failed, and -1 a missing size, a capacity too
 * small or a text too long.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "fileio/fileio.hpp"
#include "open_as.hpp"
#include "test_support/files.hpp"
#include "test_support/long_text.hpp"
#include "test_support/system_differences.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using fileio::File;
using fileio::FileW;
using fileio_test::open_as;

// Ten different digits, each equal to its offset, so a read or write at the wrong place shows in
// the contents.
const std::string ten_bytes = "0123456789";

// Does not occur in the contents the buffer tests read, so a stored byte cannot pass for an
// untouched one.
constexpr char canary = '#';

// Room for `capacity` bytes followed by guard bytes a call must not touch.
struct GuardedBuffer {
  static constexpr std::size_t guard = 16;
  std::vector<char> bytes;
  explicit GuardedBuffer(std::uint32_t capacity) : bytes(capacity + guard, canary) {}
  char* data() { return bytes.data(); }
  // Assigns the full size, guard included, so damage from one call is not blamed on the next.
  void reset() { bytes.assign(bytes.size(), canary); }
  // Everything from byte `from` on is still the canary.
  void expect_untouched_from(std::size_t from) const {
    // Usually starts inside the capacity: with capacity 10 and a 3-byte line plus terminator,
    // bytes 4 to 25 are checked.
    for (std::size_t i = from; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], canary) << "byte " << i;
  }
};

// Holds no state; it only gives the typed tests a name to be instantiated under, once for File and
// once for FileW.
template <typename F>
class FileClasses : public testing::Test {};
TYPED_TEST_SUITE(FileClasses, fileio_test::BothClasses);

// Modes 0 to 7 each appear with the file missing and with it present, because that is what
// separates the dispositions: on an existing file mode 1 empties it, mode 2 keeps it and starts at
// 10, and mode 6 refuses it.
TYPED_TEST(FileClasses, EachModeOpensCreatesOrEmptiesAndSetsTheFlagsOfItsRow) {
  struct Case {
    std::int32_t mode;
    bool exists;
    bool opens;
    bool readable;
    bool writable;
    bool append;
    std::int32_t position;     // what tell gives after the open
    std::intmax_t size_after;  // on disk; -1: no file
  };
  const Case cases[] = {
      {0, false, false, true, false, false, -2, -1}, {0, true, true, true, false, false, 0, 10},
      {1, false, true, false, true, false, 0, 0},    {1, true, true, false, true, false, 0, 0},
      {2, false, true, false, true, true, 0, 0},     {2, true, true, false, true, true, 10, 10},
      {3, false, false, true, true, false, -2, -1},  {3, true, true, true, true, false, 0, 10},
      {4, false, true, true, true, false, 0, 0},     {4, true, true, true, true, false, 0, 0},
      {5, false, true, true, true, true, 0, 0},      {5, true, true, true, true, true, 10, 10},
      {6, false, true, false, true, false, 0, 0},    {6, true, false, false, true, false, -2, 10},
      {7, false, true, true, true, false, 0, 0},     {7, true, false, true, true, false, -2, 10},
      {8, true, true, true, false, false, 0, 10},  // any other mode is mode 0
      {9, false, false, true, false, false, -2, -1}, {9, true, true, true, false, false, 0, 10},
      {-1, true, true, true, false, false, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.exists ? ", existing" : ", missing"));
    test_support::TempDir dir;
    const std::string path = dir.file("f");
    if (c.exists) test_support::write_file(path, ten_bytes);
    // Share mode 7 differs from the helper's default of 0, so the comparison below shows that the
    // argument was stored.
    TypeParam file = open_as<TypeParam>(path, c.mode, 7);
    EXPECT_EQ(file.closed, !c.opens);
    // The flags follow the mode even when the open fails: mode 0 on a missing file gives an object
    // that is closed yet readable.
    EXPECT_EQ(file.readable, c.readable);
    EXPECT_EQ(file.writable, c.writable);
    EXPECT_EQ(file.append, c.append);
    EXPECT_EQ(file.share_mode, 7u);
    EXPECT_EQ(file.tell(), c.position);
    // A refused open can still have a file on disk, as mode 6 does with its ten bytes, so the
    // expected size depends on opens and not on size_after alone.
    EXPECT_EQ(file.size(), c.opens ? c.size_after : -1);
    EXPECT_EQ(file.close(), c.opens ? 0 : -2);
    // Asks the disk and not the object, which shows that a refused mode 6 kept the old contents
    // and a refused mode 0 or 3 created nothing.
    EXPECT_EQ(test_support::size_on_disk(path), c.size_after);
  }
}

TYPED_TEST(FileClasses, AnAppendModeMovesToTheEndOnceAndWritesWhereThePositionIs) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  test_support::write_file(path, ten_bytes);
  TypeParam appending = open_as<TypeParam>(path, 2);
  EXPECT_EQ(appending.write_str("x"), 1);
  EXPECT_EQ(appending.size(), 11);
  appending.close();
  EXPECT_EQ(test_support::file_contents(path), ten_bytes + "x");

  // The file now holds 11 bytes and the object starts at 11. After the rewind the A replaces the
  // first digit; if each write went to the end, it would follow the x instead.
  TypeParam updating = open_as<TypeParam>(path, 5);
  EXPECT_EQ(updating.seek(0, 0), 0);
  EXPECT_EQ(updating.write("A", 1), 1);
  updating.close();
  EXPECT_EQ(test_support::file_contents(path), "A123456789x");
}

// The order matters, because state_names is indexed by these values.
enum class State { never_opened, closed_after_use, read_only, write_only };

// Gives each row a new object and file, makes one call, then checks that the buffer, the position
// and the file on disk are as they were.
TEST(File, OperationsTheStateOrModeRefusesGiveTheirCodesAndTouchNothing) {
  using Operation = std::int32_t (*)(File&, char*);
  struct Case {
    State state;
    const char* operation;
    Operation run;
    std::int32_t expected;
  };
  // None of these lambdas captures anything, which is what lets them convert to the plain function
  // pointer Operation.
  const Operation read = [](File& f, char* b) { return f.read(b, 4); };
  const Operation write = [](File& f, char*) { return f.write("xy", 2); };
  const Operation write_str = [](File& f, char*) { return f.write_str("xy"); };
  const Operation seek = [](File& f, char*) { return f.seek(1, 0); };
  const Operation tell = [](File& f, char*) { return f.tell(); };
  const Operation close = [](File& f, char*) { return f.close(); };
  const Operation flush = [](File& f, char*) { return f.flush(); };
  const Operation size = [](File& f, char*) { return f.size(); };
  const Operation readline = [](File& f, char* b) { return f.readline(b, 8); };
  // Capacity 1 would hold the terminator alone. It is refused just as 0 is, and not even a
  // terminator is stored.
  const Operation readline_1 = [](File& f, char* b) { return f.readline(b, 1); };
  const Operation readline_0 = [](File& f, char* b) { return f.readline(b, 0); };
  const Operation read_all = [](File& f, char* b) { return f.read_all(b, 8); };
  const Operation read_all_1 = [](File& f, char* b) { return f.read_all(b, 1); };
  const Operation read_all_0 = [](File& f, char* b) { return f.read_all(b, 0); };
  const Operation exit = [](File& f, char*) { return f.__exit__(); };
  // Rows where two refusals apply fix the order of the checks. With capacity 0, readline gives -2
  // on a closed object, -3 on a write-only one and -1 on a readable one, so the state comes first,
  // then the right, then the capacity.
  const Case cases[] = {
      {State::never_opened, "read", read, -2},
      {State::never_opened, "write", write, -2},
      {State::never_opened, "write_str", write_str, -2},
      {State::never_opened, "seek", seek, -2},
      {State::never_opened, "tell", tell, -2},
      {State::never_opened, "close", close, -2},
      {State::never_opened, "flush", flush, -2},
      {State::never_opened, "size", size, -1},
      {State::never_opened, "readline", readline, -2},
      {State::never_opened, "readline, capacity 0", readline_0, -2},
      {State::never_opened, "read_all", read_all, -2},
      {State::never_opened, "read_all, capacity 0", read_all_0, -2},
      {State::never_opened, "__exit__", exit, 0},
      {State::closed_after_use, "read", read, -2},
      {State::closed_after_use, "write", write, -2},
      {State::closed_after_use, "seek", seek, -2},
      {State::closed_after_use, "close", close, -2},
      {State::closed_after_use, "size", size, -1},
      {State::closed_after_use, "__exit__", exit, 0},
      {State::read_only, "write", write, -3},
      {State::read_only, "write_str", write_str, -3},
      {State::read_only, "flush", flush, -4},  // the platform wants write access
      {State::read_only, "readline, capacity 1", readline_1, -1},
      {State::read_only, "readline, capacity 0", readline_0, -1},
      {State::read_only, "read_all, capacity 1", read_all_1, -1},
      {State::read_only, "read_all, capacity 0", read_all_0, -1},
      {State::write_only, "read", read, -3},
      {State::write_only, "readline", readline, -3},
      {State::write_only, "readline, capacity 0", readline_0, -3},
      {State::write_only, "read_all", read_all, -3},
      {State::write_only, "read_all, capacity 0", read_all_0, -3},
  };
  const char* const state_names[] = {"never opened", "closed after use", "read-only", "write-only"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(state_names[static_cast<int>(c.state)]) + ", " + c.operation);
    test_support::TempDir dir;
    const std::string path = dir.file("f");
    test_support::write_file(path, ten_bytes);
    File file;
    switch (c.state) {
      // Mode 0 does not create a file, so this is an object whose open was tried and failed, not a
      // default one.
      case State::never_opened: file = fileio::open(dir.file("missing").c_str(), 0, 0); break;
      case State::closed_after_use:
        file = fileio::open(path.c_str(), 3, 0);
        file.close();
        break;
      case State::read_only: file = fileio::open(path.c_str(), 0, 0); break;
      // Mode 2 and not 1, because mode 1 would empty the file and the final check of its contents
      // would fail.
      case State::write_only: file = fileio::open(path.c_str(), 2, 0); break;
    }
    // Gives -2 for the closed states, 0 for the read-only object and 10 for the write-only one;
    // the call under test must leave that answer the same.
    const std::int32_t position = file.tell();
    GuardedBuffer buffer(8);
    EXPECT_EQ(c.run(file, buffer.data()), c.expected);
    buffer.expect_untouched_from(0);
    EXPECT_EQ(file.tell(), position);
    file.close();
    EXPECT_EQ(test_support::file_contents(path), ten_bytes);
  }
}

TYPED_TEST(FileClasses, ADefaultObjectIsClosedWithNoRightsAndTheLifecycleCallsGiveZero) {
  TypeParam file;
  EXPECT_EQ(file.handle, platform::invalid_file_handle);
  EXPECT_TRUE(file.closed);
  EXPECT_FALSE(file.readable);
  EXPECT_FALSE(file.writable);
  EXPECT_FALSE(file.append);
  EXPECT_EQ(file.share_mode, 0u);
  char byte = 0;
  EXPECT_EQ(file.read(&byte, 1), -2);
  EXPECT_EQ(file.size(), -1);
  EXPECT_EQ(file.close(), -2);

  EXPECT_EQ(file.__before_init__(), 0);
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  const std::u16string wide_path(path.begin(), path.end());
  // The classes take different character types, so the pointer is picked at compile time. Both
  // strings live to the end of the test, and the pointer with them.
  const auto* opened = [&] {
    if constexpr (std::is_same_v<TypeParam, File>) {
      return path.c_str();
    } else {
      return wide_path.c_str();
    }
  }();
  // __init__ gives 0 whether or not the file opened, so closed is what tells the outcome. The same
  // object is used twice: mode 0 fails on the missing file, then mode 1 creates it.
  EXPECT_EQ(file.__init__(opened, 0, 0), 0) << "a failed open";
  EXPECT_TRUE(file.closed);
  EXPECT_EQ(file.__init__(opened, 1, 0), 0) << "a successful open";
  EXPECT_FALSE(file.closed);
  EXPECT_EQ(file.close(), 0);
}

TEST(File, EnterGivesTheObjectAndExitClosesIt) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  File file = fileio::open(path.c_str(), 1, 0);
  ASSERT_FALSE(file.closed);
  File& scoped = file.__enter__();
  // __enter__ must give a reference to the same object. With a copy, the __exit__ through scoped
  // would leave file.closed false.
  EXPECT_EQ(&scoped, &file);
  EXPECT_EQ(scoped.write_str("in scope"), 8);
  EXPECT_EQ(scoped.__exit__(), 0);
  EXPECT_TRUE(file.closed);
  // A repeated __exit__ still gives 0, while a repeated close gives -2.
  EXPECT_EQ(file.__exit__(), 0);
  EXPECT_EQ(file.close(), -2);
  EXPECT_EQ(test_support::file_contents(path), "in scope");
}

TEST(File, ReadGivesUpToTheCountThenZeroAtTheEnd) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  test_support::write_file(path, ten_bytes);
  File file = fileio::open(path.c_str(), 0, 0);
  GuardedBuffer buffer(16);
  EXPECT_EQ(file.read(buffer.data(), 4), 4);
  // Asks for 16 bytes with 6 left, and a short count is not an error. Bytes 4 to 19 lie within the
  // 32 of the buffer, so even a full read would stay inside it.
  EXPECT_EQ(file.read(buffer.data() + 4, 16), 6);
  EXPECT_EQ(std::string(buffer.data(), 10), ten_bytes);
  buffer.expect_untouched_from(10);
  // The end of the file gives 0, which sets it apart from the negative codes of a failure.
  EXPECT_EQ(file.read(buffer.data(), 16), 0);
  file.close();
}

TEST(File, ReadlineStoresOneTerminatedLineAtATimeWithinTheCapacity) {
  struct Case {
    const char* name;
    std::string content;
    std::uint32_t capacity;
    std::vector<std::string> lines;  // then 0 and an empty string
  };
  // The capacity counts the terminator, so a call stores at most one byte less: capacity 3 cuts
  // abcdef into pieces of two. With abc and a line feed, capacity 4 is used up by three letters
  // and the terminator, so the line feed comes alone on the next call, while 5 takes it along.
  const Case cases[] = {
      {"lines", "ab\ncd", 10, {"ab\n", "cd"}},
      {"long line in pieces", "abcdef", 3, {"ab", "cd", "ef"}},
      {"line feed left for the next call", "abc\n", 4, {"abc", "\n"}},
      {"line feed just fits", "abc\n", 5, {"abc\n"}},
      {"empty lines", "\n\nx", 2, {"\n", "\n", "x"}},
      {"a zero byte is a byte", std::string("a\0b\n", 4), 10, {std::string("a\0b\n", 4)}},
      {"empty file", "", 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const std::string path = dir.file("f");
    test_support::write_file(path, c.content);
    File file = fileio::open(path.c_str(), 0, 0);
    GuardedBuffer buffer(c.capacity);
    std::vector<std::string> lines = c.lines;
    // Adds the call made at the end of the file, which must give 0 and store only a terminator.
    // For the empty file it is the one call made.
    lines.emplace_back();
    for (const std::string& line : lines) {
      // Without this, the rest of a longer earlier line would look like an overrun by a shorter
      // one.
      buffer.reset();
      const std::int32_t stored = file.readline(buffer.data(), c.capacity);
      // Stops the test on a wrong count, since stored is used as an index below and could be
      // negative.
      ASSERT_EQ(stored, static_cast<std::int32_t>(line.size()));
      // Built from a length and not up to the first zero, because one of the lines has a zero byte
      // inside it.
      EXPECT_EQ(std::string(buffer.data(), line.size()), line);
      EXPECT_EQ(buffer.data()[stored], 0);
      buffer.expect_untouched_from(line.size() + 1);
    }
    file.close();
  }
}

TEST(File, ReadAllReadsFromTheStartWhateverThePosition) {
  struct Case {
    std::string content;
    std::uint32_t capacity;
    std::string stored;
  };
  // Capacity 11 is the smallest that takes all ten digits and the terminator; 5 leaves room for
  // four and 2 for one.
  const Case cases[] = {
      {ten_bytes, 5, "0123"},      {ten_bytes, 2, "0"}, {ten_bytes, 11, ten_bytes},
      {ten_bytes, 100, ten_bytes}, {"", 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("capacity " + std::to_string(c.capacity) + ", " +
                 std::to_string(c.content.size()) + " bytes");
    test_support::TempDir dir;
    const std::string path = dir.file("f");
    test_support::write_file(path, c.content);
    File file = fileio::open(path.c_str(), 0, 0);
    char skipped[7];
    // Moves the position to 7, so a read_all that went on from there would give 789 and not the
    // start. In the empty file it stays at 0.
    file.read(skipped, sizeof skipped);
    GuardedBuffer buffer(c.capacity);
    ASSERT_EQ(file.read_all(buffer.data(), c.capacity), static_cast<std::int32_t>(c.stored.size()));
    EXPECT_EQ(std::string(buffer.data()), c.stored);
    buffer.expect_untouched_from(c.stored.size() + 1);
    // The position ends after the bytes stored and not at the end of the file: capacity 5 leaves
    // it at 4.
    EXPECT_EQ(file.tell(), static_cast<std::int32_t>(c.stored.size()));
    file.close();
  }
}

TEST(File, SeekMovesFromEachOriginAndAWritePastTheEndExtendsTheFile) {
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  test_support::write_file(path, ten_bytes);
  File file = fileio::open(path.c_str(), 3, 0);
  struct Step {
    std::int32_t offset;
    std::uint32_t origin;
    std::int32_t result;
    std::int32_t position_after;
  };
  // The steps share one object, so their order matters: 3 from the start, 2 further to 5, then 4
  // back from the end at 10 to 6. Going back 7 from there would give -1, so it fails with -4 and
  // the position stays 6, as it does for the unknown origin 3. The last step goes past the end, to
  // 15.
  const Step steps[] = {
      {3, 0, 3, 3},   {2, 1, 5, 5},  {-4, 2, 6, 6},  {-7, 1, -4, 6},
      {-1, 0, -4, 6}, {0, 3, -4, 6}, {5, 2, 15, 15},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("offset " + std::to_string(step.offset) + " from " + std::to_string(step.origin));
    EXPECT_EQ(file.seek(step.offset, step.origin), step.result);
    EXPECT_EQ(file.tell(), step.position_after);
  }
  // Standing at 15 has not made the file longer. The one-byte write there makes it 16, and bytes
  // 10 to 14 read as zeros.
  EXPECT_EQ(file.size(), 10);
  EXPECT_EQ(file.write("x", 1), 1);
  EXPECT_EQ(file.size(), 16);
  file.close();
  EXPECT_EQ(test_support::file_contents(path), ten_bytes + std::string(5, '\0') + "x");
}

TEST(File, PositionsAndSizesAreTheLowThirtyTwoBitsAsSigned) {
  test_support::TempDir dir;
  const std::string three_gib = dir.file("3g");
  const std::string past_four_gib = dir.file("4g5");
  test_support::write_file(three_gib, "");
  test_support::write_file(past_four_gib, "");
  // Resizing gives the files their length without the test having to write gigabytes.
  std::filesystem::resize_file(three_gib, std::uintmax_t{3} << 30);
  std::filesystem::resize_file(past_four_gib, (std::uintmax_t{4} << 30) + 5);

  File large = fileio::open(three_gib.c_str(), 0, 0);
  // 3 GiB is 3221225472, and less 4294967296 that is -1073741824, so a negative size need not be a
  // failure.
  EXPECT_EQ(large.size(), -1073741824);
  EXPECT_EQ(large.seek(0x7FFFFFFF, 0), 0x7FFFFFFF);
  // One past 2147483647 is the lowest 32-bit value when read as signed. It is written as a
  // difference because 2147483648 does not fit an int.
  EXPECT_EQ(large.seek(1, 1), -2147483647 - 1) << "2 GiB is a position, not a failure";
  large.close();

  File larger = fileio::open(past_four_gib.c_str(), 0, 0);
  EXPECT_EQ(larger.size(), 5);
  EXPECT_EQ(larger.seek(0, 2), -4) << "the end lies beyond 32 bits";
  larger.close();
}

TEST(File, ReadAllOfAFileOfFourGibOrMoreFillsTheCapacity) {
  const std::uintmax_t four_gib = std::uintmax_t{4} << 30;
  // The low 32 bits of these sizes are 0 and 10. A read_all that trusted them would stop after 0
  // or 10 bytes, not 99.
  const std::uintmax_t sizes[] = {four_gib, four_gib + 10};
  for (const std::uintmax_t size : sizes) {
    SCOPED_TRACE("4 GiB + " + std::to_string(size - four_gib));
    test_support::TempDir dir;
    const std::string path = dir.file("large");
    test_support::write_file(path, "HEAD");
    std::filesystem::resize_file(path, size);
    File file = fileio::open(path.c_str(), 0, 0);
    ASSERT_FALSE(file.closed);
    GuardedBuffer buffer(100);
    ASSERT_EQ(file.read_all(buffer.data(), 100), 99);
    // Compares the terminator as well: 4 bytes of HEAD, 95 zeros from the file and the zero that
    // read_all adds make 100.
    EXPECT_EQ(std::string(buffer.data(), 100), "HEAD" + std::string(96, '\0'));
    buffer.expect_untouched_from(100);
    EXPECT_EQ(file.tell(), 99);
    file.close();
  }
}

// Cut to 32 bits, an end at 4 GiB would become 0 and one at 5 GiB would become 1 GiB, and TAIL
// would land on existing data. The open has to fail instead.
TYPED_TEST(FileClasses, AnAppendOpenFailsWhereTheEndCannotBeReachedAndLeavesTheFileAlone) {
  const std::uintmax_t four_gib = std::uintmax_t{4} << 30;
  struct Case {
    std::int32_t mode;
    std::uintmax_t size;
    bool opens;
  };
  // 4 GiB - 1 is the last end a 32-bit position reaches, although its value
  // is also the platform's failure value.
  const Case cases[] = {
      {2, four_gib - 1, true}, {2, four_gib, false}, {2, four_gib + (1u << 30), false},
      {5, four_gib - 1, true}, {5, four_gib, false}, {5, four_gib + (1u << 30), false},
  };
  for (const Case& c : cases) {
    // For 4 GiB - 1 the unsigned difference wraps round, and the cast to a signed type turns it
    // into -1 for the trace.
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", 4 GiB + " +
                 std::to_string(static_cast<std::intmax_t>(c.size - four_gib)));
    test_support::TempDir dir;
    const std::string path = dir.file("large");
    test_support::write_file(path, "HEAD");
    std::filesystem::resize_file(path, c.size);
    TypeParam file = open_as<TypeParam>(path, c.mode);
    EXPECT_EQ(file.closed, !c.opens);
    EXPECT_EQ(file.write("TAIL", 4), c.opens ? 4 : -2);
    EXPECT_EQ(file.close(), c.opens ? 0 : -2);
    // The write that starts at 4 GiB - 1 ends at 4 GiB + 3, so the limit holds for where a write
    // begins and not for where it ends.
    EXPECT_EQ(test_support::size_on_disk(path),
              static_cast<std::intmax_t>(c.size + (c.opens ? 4 : 0)));
    EXPECT_EQ(test_support::file_head(path, 4), "HEAD");
  }
}

TEST(File, WriteStrRefusesATextTooLongForAThirtyTwoBitCountAndWritesNothing) {
  // Cut to 32 bits these lengths are 0 and 3, so a count taken without a check would write nothing
  // or three bytes and look like a success.
  const std::uint64_t lengths[] = {std::uint64_t{1} << 32, (std::uint64_t{1} << 32) + 3};
  for (const std::uint64_t length : lengths) {
    SCOPED_TRACE("4 GiB + " + std::to_string(length - (std::uint64_t{1} << 32)));
    const test_support::LongText text(length);
    test_support::TempDir dir;
    const std::string path = dir.file("f");
    File file = fileio::open(path.c_str(), 1, 0);
    ASSERT_FALSE(file.closed);
    EXPECT_EQ(file.write_str(text.c_str()), -1);
    EXPECT_EQ(file.tell(), 0);
    file.close();
    // The size is 0 and not -1, because mode 1 created the file before the text was refused.
    EXPECT_EQ(test_support::size_on_disk(path), 0);
  }
}

TEST(File, ANullPathOpensNothing) {
  // Apart from 0, these are modes that create a missing file, so a null path must stop them too.
  for (const std::int32_t mode : {0, 1, 2, 4}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    File narrow = fileio::open(nullptr, mode, 0);
    FileW wide = fileio::openw(nullptr, mode, 0);
    EXPECT_TRUE(narrow.closed);
    EXPECT_TRUE(wide.closed);
    EXPECT_EQ(narrow.write("x", 1), -2);
    EXPECT_EQ(wide.close(), -2);
  }
}

TEST(FileW, NonAsciiNamesAndLoneSurrogatesNameFilesOfTheirOwn) {
  test_support::TempDir dir;
  // Widens char by char, which is correct only while the temporary directory's path is ASCII.
  const std::u16string wide_dir = std::u16string(dir.path().begin(), dir.path().end()) + u"/";
  struct Name {
    std::u16string units;
    bool lone_surrogate;
  };
  const Name names[] = {
      {u"na\u00EFve-\u65E5\u672C-\U0001F600.txt", false},
      {u"\xD800", true},   // a high surrogate without its low half
      {u"\xDC00", true},   // a low one without its high half
      {u"\uFFFD", false},  // what a lossy conversion would put in place of either
  };
  std::vector<std::u16string> created_names;
  for (const Name& name : names) {
    SCOPED_TRACE("name of " + std::to_string(name.units.size()) + " units, first " +
                 std::to_string(static_cast<unsigned>(name.units[0])));
    const std::u16string path = wide_dir + name.units;
    // Mode 6 takes only new names. If both lone surrogates were turned into U+FFFD, the second
    // would find its file already there and fail to open.
    FileW created = fileio::openw(path.c_str(), 6, 0);
    // Under Wine a lone surrogate fails to open and creates nothing, which
    // is sound too; POSIX and Windows itself keep it.
    if (created.closed && name.lone_surrogate && test_support::may_refuse_lone_surrogate_names) {
      continue;
    }
    ASSERT_FALSE(created.closed) << "a name that is not new";
    EXPECT_EQ(created.write("name", 4), 4);
    // Stores the name's own units in the file, two bytes each, so that the contents tell later
    // which name created it.
    EXPECT_EQ(created.write(name.units.data(), static_cast<std::uint32_t>(name.units.size() * 2)),
              static_cast<std::int32_t>(name.units.size() * 2));
    created.close();
    created_names.push_back(name.units);
  }
  // The empty braces become a default directory_iterator, which is the end of any listing.
  const auto files = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  EXPECT_EQ(static_cast<std::size_t>(files), created_names.size()) << "a refused name made a file";
  // Reopens only after all the names have been created, so a file that a later name had
  // overwritten would show the wrong contents here.
  for (const std::u16string& name : created_names) {
    const std::u16string path = wide_dir + name;
    FileW reopened = fileio::openw(path.c_str(), 0, 0);
    ASSERT_FALSE(reopened.closed);
    // The longest name has 15 units, so its file holds 4 + 30 bytes, and 64 leaves room for them
    // and the terminator.
    std::array<char, 64> content{};
    const std::int32_t stored =
        reopened.read_all(content.data(), static_cast<std::uint32_t>(content.size()));
    // Uses the stored count because ASCII units contain a zero byte, which would end a C string
    // early.
    EXPECT_EQ(std::string(content.data(), static_cast<std::size_t>(stored)),
              "name" + std::string(reinterpret_cast<const char*>(name.data()), name.size() * 2));
    reopened.close();
  }
}

}  // namespace
