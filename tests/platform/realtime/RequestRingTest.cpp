/*
 * Pushes and pops a ring of requests, within one thread and then between one producer and one
 * consumer. Accepted requests must come out in order, and refused ones must show in the dropped
 * count. Each test has its own static ring, so its indices and count start fresh.
 */
#include "platform/realtime/RequestRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(RequestRing, HoldsSixteenThenDropsAndCountsWithoutOverwriting) {
  static RequestRing<int32_t> ring;
  for (int32_t i = 0; i < 16; ++i) EXPECT_TRUE(PushRequest(ring, i));
  EXPECT_FALSE(PushRequest(ring, 99));
  EXPECT_FALSE(PushRequest(ring, 100));
  EXPECT_EQ(ring.dropped.load(), 2u);
  int32_t value = -1;
  ASSERT_TRUE(PopRequest(ring, value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(PushRequest(ring, 16));
  for (int32_t expected = 1; expected <= 16; ++expected) {
    ASSERT_TRUE(PopRequest(ring, value));
    EXPECT_EQ(value, expected);
  }
  EXPECT_FALSE(PopRequest(ring, value));
}

TEST(RequestRing, IndicesKeepWorkingAcrossTheirWrap) {
  static RequestRing<int32_t> ring;
  // Equal indices mean an empty ring, here eight steps short of 2^32. Sixteen pushes carry the
  // write index past zero to 8, and 8 - 0xFFFFFFF8 is still 16 in unsigned arithmetic, so the ring
  // must count as full.
  ring.writeIndex = 0xFFFFFFF8u;
  ring.readIndex = 0xFFFFFFF8u;
  for (int32_t i = 0; i < 16; ++i) EXPECT_TRUE(PushRequest(ring, i));
  EXPECT_FALSE(PushRequest(ring, 16));
  int32_t value = -1;
  for (int32_t i = 0; i < 16; ++i) {
    ASSERT_TRUE(PopRequest(ring, value));
    EXPECT_EQ(value, i);
  }
  EXPECT_FALSE(PopRequest(ring, value));
}

TEST(RequestRing, AcrossThreadsDeliveredPlusDroppedIsPostedInOrder) {
  static RequestRing<int32_t> ring;
  constexpr int32_t kPosts = 200000;
  std::vector<int32_t> received;
  received.reserve(kPosts);
  std::atomic<bool> done{false};
  std::thread consumer([&] {
    int32_t value;
    for (;;) {
      if (PopRequest(ring, value)) {
        received.push_back(value);
      } else if (done.load()) {
        while (PopRequest(ring, value)) received.push_back(value);
        break;
      }
    }
  });
  int32_t accepted = 0;
  for (int32_t i = 0; i < kPosts; ++i) accepted += PushRequest(ring, i) ? 1 : 0;
  // Set after the last push, so a consumer that sees it needs just one more drain to have
  // everything.
  done = true;
  consumer.join();
  EXPECT_EQ(static_cast<int64_t>(received.size()) + ring.dropped.load(), kPosts);
  EXPECT_EQ(static_cast<int32_t>(received.size()), accepted);
  for (size_t i = 1; i < received.size(); ++i) ASSERT_LT(received[i - 1], received[i]);
}
