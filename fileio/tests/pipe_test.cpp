// A pipe, which has neither a size nor a position, behaves alike on both
// systems: a FIFO on POSIX, a named pipe on Windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fileio/fileio.hpp"
#include "open_as.hpp"
#include "pipe_peer.hpp"
#include "platform/error.hpp"

namespace {

using fileio_test::open_as;
using fileio_test::PipePeer;

template <typename F>
class Pipe : public testing::Test {};
TYPED_TEST_SUITE(Pipe, fileio_test::BothClasses);

TYPED_TEST(Pipe, HasNoSizeAndReadAllGivesWhatItHoldsUpToTheCapacity) {
  struct Case {
    std::uint32_t capacity;
    const char* stored;
  };
  const Case cases[] = {{64, "hello"}, {6, "hello"}, {3, "he"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("capacity " + std::to_string(c.capacity));
    PipePeer peer;
    ASSERT_TRUE(peer.is_open());
    TypeParam reader = open_as<TypeParam>(peer.path(), 0);
    ASSERT_FALSE(reader.closed);
    ASSERT_TRUE(peer.send("hello"));
    EXPECT_EQ(reader.size(), -1);
    EXPECT_STREQ(platform::error_kind_name(platform::last_error().kind), "not_supported");
    char buffer[64];
    const std::string stored = c.stored;
    EXPECT_EQ(reader.read_all(buffer, c.capacity), static_cast<std::int32_t>(stored.size()));
    EXPECT_EQ(std::string(buffer), stored);
    reader.close();
  }
}

TYPED_TEST(Pipe, AnAppendOpenKeepsTheObjectAndEveryWriteAndFlushReachesTheFarEnd) {
  for (const std::int32_t mode : {2, 5}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    PipePeer peer;
    ASSERT_TRUE(peer.is_open());
    TypeParam writer = open_as<TypeParam>(peer.path(), mode);
    ASSERT_FALSE(writer.closed) << platform::error_kind_name(platform::last_error().kind);
    EXPECT_TRUE(writer.append);
    EXPECT_EQ(writer.write_str("abc"), 3);
    EXPECT_EQ(writer.write("de", 2), 2);
    EXPECT_EQ(peer.received(), "abcde");
    // Windows' flush of a pipe waits until the far end has read everything.
    EXPECT_EQ(writer.flush(), 0);
    EXPECT_EQ(writer.close(), 0);
  }
}

}  // namespace
