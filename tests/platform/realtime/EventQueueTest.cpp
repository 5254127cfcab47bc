/*
 * Fills, drains and races fixed-size event queues to show that accepted events come out in order
 * and refused ones are counted. A push or pop reports success by its result, and the dropped
 * counter makes up the difference. Each test has its own static queue, so positions and counts do
 * not carry over.
 */
#include "platform/realtime/EventQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {
struct Event {
  int32_t producer;
  int32_t serial;
};
}  // namespace

TEST(EventQueue, FullQueueDropsTheNewEventAndCountsIt) {
  static EventQueue<Event, 8> queue;
  for (int32_t i = 0; i < 8; ++i) EXPECT_TRUE(PushEvent(queue, Event{0, i}));
  EXPECT_FALSE(PushEvent(queue, Event{0, 8}));
  EXPECT_EQ(queue.dropped.load(), 1u);
  Event event{};
  for (int32_t i = 0; i < 8; ++i) {
    ASSERT_TRUE(PopEvent(queue, event));
    EXPECT_EQ(event.serial, i);
  }
  EXPECT_FALSE(PopEvent(queue, event));
  // The refused serial 8 has left nothing behind: the next event delivered is 9.
  EXPECT_TRUE(PushEvent(queue, Event{0, 9}));
  ASSERT_TRUE(PopEvent(queue, event));
  EXPECT_EQ(event.serial, 9);
}

TEST(EventQueue, ALimitBelowTheCellsKeepsTheQueueThatShort) {
  static EventQueue<Event, 8, 7> queue;
  Event event{};
  for (int32_t round = 0; round < 3; ++round) {  // the limit holds wherever the positions stand
    for (int32_t i = 0; i < 7; ++i) ASSERT_TRUE(PushEvent(queue, Event{0, i}));
    EXPECT_FALSE(PushEvent(queue, Event{0, 7}));
    EXPECT_EQ(PendingEvents(queue), 7u);
    ASSERT_TRUE(PopEvent(queue, event));
    EXPECT_TRUE(PushEvent(queue, Event{0, 8}));
    EXPECT_FALSE(PushEvent(queue, Event{0, 9}));
    while (PopEvent(queue, event)) {
    }
  }
  // Each of the three rounds refuses two events, the eighth and the one after the refill, which
  // makes six.
  EXPECT_EQ(queue.dropped.load(), 6u);
  ResetEventQueue(queue);
  EXPECT_EQ(queue.dropped.load(), 0u);
  EXPECT_EQ(PendingEvents(queue), 0u);
  EXPECT_FALSE(PopEvent(queue, event));
  EXPECT_TRUE(PushEvent(queue, Event{1, 1}));
  ASSERT_TRUE(PopEvent(queue, event));
  EXPECT_EQ(event.producer, 1);
}

TEST(EventQueue, SeveralProducersLoseNothingUncountedAndKeepEachOrder) {
  static EventQueue<Event, 256> queue;
  constexpr int32_t kProducers = 4;
  constexpr int32_t kPosts = 50000;
  std::atomic<int32_t> running{kProducers};
  std::vector<Event> received;
  received.reserve(kProducers * kPosts);
  std::thread consumer([&] {
    Event event;
    for (;;) {
      if (PopEvent(queue, event)) {
        received.push_back(event);
      } else if (running.load() == 0) {
        while (PopEvent(queue, event)) received.push_back(event);
        break;
      }
    }
  });
  std::vector<std::thread> producers;
  for (int32_t p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int32_t i = 0; i < kPosts; ++i) PushEvent(queue, Event{p, i});
      // A producer signs off after its last push. Once the consumer reads zero here, the accepted
      // events are all in the queue, and one more drain takes the rest.
      running.fetch_sub(1);
    });
  }
  for (auto& t : producers) t.join();
  consumer.join();
  EXPECT_EQ(static_cast<int64_t>(received.size()) + queue.dropped.load(), kProducers * kPosts);
  // Starting at -1 lets serial 0 pass. Drops may leave gaps in a producer's serials, but a repeat
  // or a step back fails.
  int32_t last[kProducers] = {-1, -1, -1, -1};
  for (const Event& e : received) {
    ASSERT_GE(e.producer, 0);
    ASSERT_LT(e.producer, kProducers);
    ASSERT_GT(e.serial, last[e.producer]);
    last[e.producer] = e.serial;
  }
}
