// Windows: failures the platform really gives: a pipe whose other end has
// gone, memory the system cannot write a read into, a flush without write
// access. Linux's full device and process memory file have no counterpart.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fileio/fileio.hpp"
#include "platform/page_allocator.hpp"
#include "refused_writes.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"
#include "win32/pipe_server.hpp"

namespace {

using fileio_test::PipeServer;

// A File writing into a named pipe whose server end has closed.
fileio::File pipe_without_server() {
  PipeServer server(PIPE_ACCESS_DUPLEX);
  fileio::File pipe = fileio::open(server.name().c_str(), 3, 0);
  if (!pipe.closed && pipe.write("abc", 3) != 3) pipe.close();
  return pipe;
}

}  // namespace

std::vector<fileio_test::RefusedWrite> fileio_test::refused_writes() {
  return {
      {"a pipe whose other end has gone", pipe_without_server, platform::ErrorKind::broken_pipe}};
}

namespace {

TEST(Faults, AFlushThePlatformCannotDoGivesMinusFour) {
  // FlushFileBuffers needs write access, and says so.
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  test_support::write_file(path, "kept");
  fileio::File reader = fileio::open(path.c_str(), 0, 0);
  ASSERT_FALSE(reader.closed);
  EXPECT_EQ(reader.flush(), -4);
  EXPECT_FALSE(reader.closed);
  reader.close();

  fileio::File writer = fileio::open(path.c_str(), 2, 0);
  ASSERT_FALSE(writer.closed);
  EXPECT_EQ(writer.write_str("!"), 1);
  EXPECT_EQ(writer.flush(), 0);
  writer.close();
  EXPECT_EQ(test_support::file_contents(path), "kept!");
}

TEST(Faults, AReadIntoMemoryThatCannotBeWrittenGivesMinusFourWithoutMoving) {
  char* const no_access = static_cast<char*>(platform::virtual_alloc(
      nullptr, 1, platform::mem_reserve | platform::mem_commit, platform::page_noaccess));
  ASSERT_NE(no_access, nullptr);
  test_support::TempDir dir;
  const std::string path = dir.file("f");
  test_support::write_file(path, "0123456789");
  fileio::File file = fileio::open(path.c_str(), 0, 0);
  ASSERT_FALSE(file.closed);
  EXPECT_EQ(file.read(no_access, 4), -4);
  EXPECT_FALSE(file.closed);
  EXPECT_EQ(file.tell(), 0);
  char bytes[4];
  EXPECT_EQ(file.read(bytes, sizeof bytes), 4) << "the file reads on";
  EXPECT_EQ(file.close(), 0);
}

TEST(Faults, ReadlineReturnsTheBytesBeforeAFailureAndReportsItOnTheNextCall) {
  // Two bytes wait in a pipe whose writer has gone: the read after them
  // fails.
  PipeServer server(PIPE_ACCESS_OUTBOUND);
  ASSERT_TRUE(server.is_open());
  fileio::File pipe = fileio::open(server.name().c_str(), 0, 0);
  ASSERT_FALSE(pipe.closed);
  ASSERT_TRUE(server.write("xy"));
  server.close();
  char line[16];
  EXPECT_EQ(pipe.readline(line, sizeof line), 2);
  EXPECT_STREQ(line, "xy");
  std::memset(line, '#', sizeof line);
  EXPECT_EQ(pipe.readline(line, sizeof line), -4);
  EXPECT_EQ(line[0], 0) << "the buffer holds an empty line";
  EXPECT_EQ(pipe.read(line, sizeof line), -4);
  EXPECT_FALSE(pipe.closed);
  pipe.close();
}

}  // namespace
