// Runs textbuf::Buf through a sequence of operations the input describes,
// and the model through the same, comparing every result, every field and
// every byte of every storage the input has handed out after each step. Each
// storage is a heap block of exactly cap + 1 bytes, so AddressSanitizer
// reports a byte too far.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "expect.hpp"
#include "input.hpp"
#include "textbuf/textbuf.hpp"
#include "textbuf_model.hpp"

namespace {

using fuzz::expect;
using fuzz::Input;

// Storage the buffer was given, and its mirror that the model writes.
struct Storage {
  std::vector<char> real;
  std::vector<char> mirror;
};

class Session {
 public:
  void step(Input& in) {
    // In the order fuzz/make_seeds.py names the operations.
    switch (in.byte() % 8) {
      case 0: init(in); break;
      case 1: write(in); break;
      case 2:
        expect(buf_.clear() == 0, "clear result");
        model_.empty();
        break;
      case 3:
        expect(buf_.reset() == 0, "reset result");
        model_.empty();
        break;
      case 4:
        expect(buf_.free() == 0, "free result");
        model_.free();
        break;
      case 5:
        expect(buf_.__exit__() == 0, "__exit__ result");
        model_.empty();
        break;
      case 6: expect(buf_.cstr() == real_data(), "cstr result"); break;
      case 7: expect(&buf_.__enter__() == &buf_, "__enter__ result"); break;
    }
    compare();
  }

 private:
  // A capacity from -599 to 599, and a length within it, or, when the top
  // bit of its byte is set, any length at all: the buffer documents taking a
  // length above the capacity as full. Storage, unless the input asks for
  // none, is cap + 1 bytes (one byte for a capacity below 0, which no
  // operation may touch).
  void init(Input& in) {
    const std::int64_t cap = static_cast<std::int16_t>(in.u16()) % 600;
    const std::uint8_t choice = in.byte();
    const std::uint64_t len = (choice & 0x80) != 0 ? in.u64()
                              : cap > 0            ? in.up_to(static_cast<std::size_t>(cap))
                                                   : 0;
    const bool clear_on_free = (choice & 1) != 0;
    Storage* storage = nullptr;
    if ((choice & 2) == 0) {
      const std::vector<unsigned char> bytes =
          in.bytes(static_cast<std::size_t>(std::max<std::int64_t>(cap, 0)) + 1);
      storage = &storages_.emplace_back(Storage{{bytes.begin(), bytes.end()}, {}});
      storage->mirror = storage->real;
    }
    expect(buf_.__before_init__() == 0, "__before_init__ result");
    expect(buf_.__init__(storage != nullptr ? storage->real.data() : nullptr, cap, len,
                         clear_on_free) == 0,
           "__init__ result");
    model_.init(storage != nullptr ? &storage->mirror : nullptr, cap, len, clear_on_free);
    storage_ = storage;
  }

  // A source of exactly n bytes; or none; or a count of 2^63 or more over a
  // source holding just the room left, which is all the buffer may read.
  void write(Input& in) {
    const std::uint8_t kind = in.byte() % 4;
    std::uint64_t n = 0;
    std::vector<unsigned char> source;
    if (kind == 0) {
      n = in.u16();
    } else if (kind == 1) {
      n = in.u64() | std::uint64_t{1} << 63;
      source = in.bytes(std::max<std::uint64_t>(model_.room(), 1));
    } else {
      n = in.up_to(700);
      source = in.bytes(std::max<std::uint64_t>(n, 1));
    }
    const char* from = kind == 0 ? nullptr : reinterpret_cast<const char*>(source.data());
    expect(buf_.write(from, n) == model_.write(from, n), "write result");
  }

  // The model holds storage only while it holds the mirror of storage_.
  [[nodiscard]] char* real_data() const {
    return model_.storage != nullptr && storage_ != nullptr ? storage_->real.data() : nullptr;
  }

  void compare() const {
    expect(buf_.data == real_data(), "data");
    expect(buf_.len == model_.len, "len");
    expect(buf_.cap == model_.cap, "cap");
    expect(buf_.clear_on_free == model_.clear_on_free, "clear_on_free");
    for (const Storage& storage : storages_) {
      expect(storage.real == storage.mirror, "storage bytes");
    }
  }

  textbuf::Buf buf_;
  model::Buf model_;
  Storage* storage_ = nullptr;    // the storage last given to __init__
  std::deque<Storage> storages_;  // every storage handed out, attached or not
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  Session session;
  while (!in.empty()) session.step(in);
  return 0;
}
