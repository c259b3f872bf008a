// Linux: which level's string routines run shows in the bytes strlen reads,
// which a hardware watchpoint counts. strlen reads one vector where a string
// starts when that vector stays in its page, so at an empty string it reads
// the level's width and no more: bytes 16 to 31 are read only at levels
// wider than 16 bytes.
#include <gtest/gtest.h>
#include <linux/hw_breakpoint.h>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "memstr/cstring.hpp"
#include "memstr/vector_level.hpp"

namespace {

using memstr::VectorLevel;

// Counts this thread's reads and writes of the 8 bytes at `address`, or
// holds no counter where the system gives none to the process.
class AccessCounter {
 public:
  explicit AccessCounter(const void* address) {
    perf_event_attr attr{};
    attr.type = PERF_TYPE_BREAKPOINT;
    attr.size = sizeof attr;
    attr.bp_type = HW_BREAKPOINT_RW;
    attr.bp_addr = reinterpret_cast<std::uintptr_t>(address);
    attr.bp_len = HW_BREAKPOINT_LEN_8;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  }
  AccessCounter(const AccessCounter&) = delete;
  AccessCounter& operator=(const AccessCounter&) = delete;
  ~AccessCounter() {
    if (fd_ >= 0) close(fd_);
  }
  [[nodiscard]] bool available() const { return fd_ >= 0; }
  [[nodiscard]] std::uint64_t count() const {
    std::uint64_t accesses = 0;
    if (read(fd_, &accesses, sizeof accesses) != sizeof accesses) return ~std::uint64_t{0};
    return accesses;
  }

 private:
  int fd_ = -1;
};

TEST(VectorLevelInUse, StrlenReadsAVectorOfTheChosenLevelsWidth) {
  alignas(64) static char text[64] = {};
  struct Case {
    VectorLevel level;
    bool reads_bytes_16_to_23;
  };
  const Case cases[] = {{VectorLevel::portable16, false}, {VectorLevel::portable32, true},
                        {VectorLevel::portable64, true},  {VectorLevel::sse2, false},
                        {VectorLevel::avx2, true},        {VectorLevel::avx512, true},
                        {VectorLevel::neon, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(memstr::vector_level_name(c.level));
    if (!memstr::use_vector_level(c.level)) continue;
    const AccessCounter counter(text + 16);
    if (!counter.available()) {
      memstr::use_vector_level(memstr::best_vector_level());
      GTEST_SKIP() << "no hardware watchpoint for this process: " << std::strerror(errno);
    }
    EXPECT_EQ(strlen(text), 0u);
    EXPECT_EQ(counter.count() != 0, c.reads_bytes_16_to_23);
  }
  memstr::use_vector_level(memstr::best_vector_level());
}

}  // namespace
