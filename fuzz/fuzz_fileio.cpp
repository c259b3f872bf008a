// Runs two fileio objects on one real file through a sequence of operations
// the input describes, and the model through the same, comparing every
// result, the objects' fields and the bytes read after each step, and the
// file on disk at the end. The file lives in a temporary directory of this
// process, starts each input missing or holding bytes from the input, and
// stays below 64 KiB.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "expect.hpp"
#include "fileio/fileio.hpp"
#include "fileio_model.hpp"
#include "input.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using fuzz::expect;
using fuzz::Input;

constexpr std::uint64_t largest_file = 65535;

// The file's name as a C string (UTF-8) and as UTF-16: both reach one file.
struct Paths {
  std::string narrow;
  std::u16string wide;
};

const Paths& paths() {
  static const test_support::TempDir directory;
  static const Paths both = [] {
    const std::string& dir = directory.path();
    expect(std::all_of(dir.begin(), dir.end(), [](char c) { return c > 0; }),
           "the temporary directory's path is ASCII");
    return Paths{dir + "/fuzzed-\xC3\xA9.bin",
                 std::u16string(dir.begin(), dir.end()) + u"/fuzzed-\u00E9.bin"};
  }();
  return both;
}

using AnyFile = std::variant<fileio::File, fileio::FileW>;

struct Slot {
  AnyFile file;
  model::File model;
};

class Session {
 public:
  explicit Session(Input& in) {
    std::filesystem::remove(paths().narrow);
    disk_.exists = (in.byte() & 1) != 0;
    if (disk_.exists) {
      disk_.bytes = in.bytes(in.up_to(4096));
      test_support::write_file(paths().narrow, std::string(disk_.bytes.begin(), disk_.bytes.end()));
    }
  }

  void step(Input& in) {
    const std::uint8_t choice = in.byte();
    Slot& slot = slots_[choice & 1];
    // In the order fuzz/make_seeds.py names the operations.
    switch ((choice >> 1) % 13) {
      case 0: open(in, slot, (choice & 0x80) != 0); break;
      case 1: read(in, slot); break;
      case 2: write(in, slot); break;
      case 3: write_str(in, slot); break;
      case 4: seek(in, slot); break;
      case 5:
        expect(call(slot, [](auto& f) { return f.tell(); }) == slot.model.tell(disk_), "tell");
        break;
      case 6:
        expect(call(slot, [](auto& f) { return f.size(); }) == slot.model.size(disk_), "size");
        break;
      case 7:
        expect(call(slot, [](auto& f) { return f.flush(); }) == slot.model.flush(), "flush");
        break;
      case 8: readline(in, slot); break;
      case 9: read_all(in, slot); break;
      case 10:
        expect(call(slot, [](auto& f) { return f.close(); }) == slot.model.close(), "close");
        break;
      case 11:
        expect(call(slot, [](auto& f) { return f.__exit__(); }) == 0, "__exit__");
        slot.model.close();
        break;
      case 12:
        expect(std::visit([](auto& f) { return &f.__enter__() == &f; }, slot.file), "__enter__");
        break;
    }
    compare(slot);
  }

  // Closes what is open and compares the file with the model.
  void finish() {
    for (Slot& slot : slots_) {
      expect(call(slot, [](auto& f) { return f.close(); }) == slot.model.close(), "close");
    }
    const std::intmax_t size = test_support::size_on_disk(paths().narrow);
    expect((size >= 0) == disk_.exists, "whether the file exists");
    const std::string contents = test_support::file_contents(paths().narrow);
    expect(std::equal(contents.begin(), contents.end(), disk_.bytes.begin(), disk_.bytes.end(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }),
           "the file's bytes");
  }

 private:
  template <typename Operation>
  static std::int32_t call(Slot& slot, Operation operation) {
    return std::visit(operation, slot.file);
  }

  // Any mode, mostly 0 to 7, through either kind of path. What the slot held
  // is closed first, as a caller done with an object would.
  void open(Input& in, Slot& slot, bool wide) {
    const std::uint8_t choice = in.byte();
    const std::int32_t mode = choice < 0xF0 ? choice % 8 : static_cast<std::int32_t>(in.u32());
    const std::uint32_t share = in.u32();
    expect(call(slot, [](auto& f) { return f.__exit__(); }) == 0, "__exit__ before open");
    slot.model.close();
    if (wide) {
      slot.file = fileio::openw(paths().wide.c_str(), mode, share);
    } else {
      slot.file = fileio::open(paths().narrow.c_str(), mode, share);
    }
    slot.model.init(disk_, mode, share);
  }

  void read(Input& in, Slot& slot) {
    const auto count = static_cast<std::uint32_t>(in.up_to(1100));
    std::vector<unsigned char> ours(count, 0xA5);
    std::vector<unsigned char> expected = ours;
    const std::int32_t got = call(slot, [&](auto& f) { return f.read(ours.data(), count); });
    expect(got == slot.model.read(disk_, expected.data(), count), "read result");
    expect(ours == expected, "bytes read");
  }

  // Writes that would take the file past its limit are left out.
  void write(Input& in, Slot& slot) {
    const std::vector<unsigned char> bytes = in.bytes(in.up_to(1100));
    const auto count = static_cast<std::uint32_t>(bytes.size());
    if (!fits(slot, count)) return;
    const std::int32_t put = call(slot, [&](auto& f) { return f.write(bytes.data(), count); });
    expect(put == slot.model.write(disk_, bytes.data(), count), "write result");
  }

  void write_str(Input& in, Slot& slot) {
    const std::string text = in.text(255);
    const auto count = static_cast<std::uint32_t>(text.size());
    if (!fits(slot, count)) return;
    const std::int32_t put = call(slot, [&](auto& f) { return f.write_str(text.c_str()); });
    expect(
        put == slot.model.write(disk_, reinterpret_cast<const unsigned char*>(text.data()), count),
        "write_str result");
  }

  [[nodiscard]] static bool fits(const Slot& slot, std::uint32_t count) {
    return !slot.model.would_write(count) || slot.model.position + count <= largest_file;
  }

  // Offsets mostly within a few files' length, sometimes any 32-bit value;
  // origins mostly 0 to 2, sometimes any.
  void seek(Input& in, Slot& slot) {
    const std::uint8_t choice = in.byte();
    const std::int32_t offset = (choice & 0x80) != 0
                                    ? static_cast<std::int32_t>(in.u32())
                                    : std::int32_t{static_cast<std::int16_t>(in.u16())} * 2;
    const std::uint32_t origin = (choice & 0x40) != 0 ? in.u32() : choice % 3u;
    const std::int32_t position = call(slot, [&](auto& f) { return f.seek(offset, origin); });
    expect(position == slot.model.seek(disk_, offset, origin), "seek result");
  }

  // Capacities 0 to 299, so that 0, 1 and short lines come up often.
  void readline(Input& in, Slot& slot) {
    const auto capacity = static_cast<std::uint32_t>(in.up_to(299));
    std::vector<char> ours(capacity, '#');
    std::vector<char> expected = ours;
    const std::int32_t got = call(slot, [&](auto& f) { return f.readline(ours.data(), capacity); });
    expect(got == slot.model.readline(disk_, expected.data(), capacity), "readline result");
    expect(ours == expected, "readline bytes");
  }

  void read_all(Input& in, Slot& slot) {
    const auto capacity = static_cast<std::uint32_t>(in.up_to(largest_file));
    std::vector<char> ours(capacity, '#');
    std::vector<char> expected = ours;
    const std::int32_t got = call(slot, [&](auto& f) { return f.read_all(ours.data(), capacity); });
    expect(got == slot.model.read_all(disk_, expected.data(), capacity), "read_all result");
    expect(ours == expected, "read_all bytes");
  }

  static void compare(Slot& slot) {
    std::visit(
        [&](const auto& f) {
          expect(f.closed == slot.model.closed, "closed");
          expect(f.readable == slot.model.readable, "readable");
          expect(f.writable == slot.model.writable, "writable");
          expect(f.append == slot.model.append, "append");
          expect(f.share_mode == slot.model.share_mode, "share_mode");
        },
        slot.file);
  }

  model::Disk disk_;
  std::array<Slot, 2> slots_{};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  paths();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  Session session(in);
  while (!in.empty()) session.step(in);
  session.finish();
  return 0;
}
