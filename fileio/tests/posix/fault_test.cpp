// POSIX: failures the platform really gives on Linux: a full device, memory
// that is not mapped, a device that cannot be synchronised.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "fileio/fileio.hpp"
#include "test_support/temp_dir.hpp"

namespace {

TEST(Faults, AWriteToAFullDeviceGivesMinusFourAndLeavesTheObjectOpen) {
  fileio::File full = fileio::open("/dev/full", 1, 0);
  ASSERT_FALSE(full.closed);
  EXPECT_EQ(full.write("abc", 3), -4);
  EXPECT_EQ(full.write_str("abc"), -4);
  EXPECT_FALSE(full.closed);
  EXPECT_EQ(full.write("abc", 3), -4);
  EXPECT_EQ(full.close(), 0);
}

TEST(Faults, AFlushThePlatformCannotDoGivesMinusFour) {
  // A character device has nothing to synchronise, and says so.
  fileio::File device = fileio::open("/dev/full", 1, 0);
  ASSERT_FALSE(device.closed);
  EXPECT_EQ(device.flush(), -4);
  EXPECT_FALSE(device.closed);
  device.close();

  test_support::TempDir dir;
  fileio::File file = fileio::open(dir.file("f").c_str(), 1, 0);
  ASSERT_FALSE(file.closed);
  EXPECT_EQ(file.write_str("kept"), 4);
  EXPECT_EQ(file.flush(), 0);
  file.close();
}

TEST(Faults, AReadOfUnmappedMemoryGivesMinusFourFromReadAndReadline) {
  // Address 0 of the process's own memory is never mapped.
  fileio::File memory = fileio::open("/proc/self/mem", 0, 0);
  ASSERT_FALSE(memory.closed);
  char bytes[16];
  EXPECT_EQ(memory.read(bytes, sizeof bytes), -4);
  EXPECT_FALSE(memory.closed);
  EXPECT_EQ(memory.tell(), 0);
  std::memset(bytes, '#', sizeof bytes);
  EXPECT_EQ(memory.readline(bytes, sizeof bytes), -4);
  EXPECT_EQ(bytes[0], 0) << "the buffer holds an empty line";
  EXPECT_EQ(memory.close(), 0);
}

TEST(Faults, ReadlineReturnsTheBytesBeforeAFailureAndReportsItOnTheNextCall) {
  // Two bytes at the very end of a mapped page whose successor is unmapped,
  // low enough in memory for a 32-bit seek to reach.
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* region = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  ASSERT_NE(region, MAP_FAILED);
  char* const first_page = static_cast<char*>(region);
  ASSERT_EQ(munmap(first_page + page, page), 0);
  first_page[page - 2] = 'x';
  first_page[page - 1] = 'y';
  const auto address = reinterpret_cast<std::uintptr_t>(first_page + page - 2);
  ASSERT_LE(address, std::uintptr_t{0x7FFFFFFF});

  fileio::File memory = fileio::open("/proc/self/mem", 0, 0);
  ASSERT_FALSE(memory.closed);
  const auto position = static_cast<std::int32_t>(address);
  ASSERT_EQ(memory.seek(position, 0), position);
  char line[16];
  EXPECT_EQ(memory.readline(line, sizeof line), 2);
  EXPECT_STREQ(line, "xy");
  EXPECT_EQ(memory.readline(line, sizeof line), -4);
  EXPECT_STREQ(line, "");
  memory.close();
  munmap(first_page, page);
}

}  // namespace
