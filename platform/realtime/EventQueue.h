// The bounded event queue with several producer threads and one consumer thread.
// Each cell carries a sequence number; a full queue drops the new event and counts it.
// `Limit` (at most `Capacity`) is the most events it holds pending.
#pragma once

#include <atomic>
#include <cstdint>

// Cell `turn` holds the cell's sequence number minus its index, so that zero-initialised
// storage is an empty queue: a cell is free for position p when turn == p - index and holds
// the event of position p when turn == p - index + 1.
template <typename T, uint32_t Capacity, uint32_t Limit = Capacity>
struct EventQueue {
  static_assert(Capacity > 1 && (Capacity & (Capacity - 1)) == 0, "capacity is a power of two");
  static_assert(Limit > 0 && Limit <= Capacity, "the limit fits the cells");
  struct Cell {
    std::atomic<uint32_t> turn;
    T value;
  };
  Cell cells[Capacity];
  std::atomic<uint32_t> enqueuePosition;  // claimed by producers with compare-exchange
  std::atomic<uint32_t> dequeuePosition;  // written by the consumer only
  std::atomic<uint32_t> dropped;          // events refused because the queue was full
};

// Any producer thread: appends an event; false (and counted) when the queue is full.
// The consumer's position only grows, so a stale reading of it can only make the queue look
// fuller than it is: the limit is never passed.
template <typename T, uint32_t Capacity, uint32_t Limit>
bool PushEvent(EventQueue<T, Capacity, Limit>& queue, const T& event) noexcept {
  uint32_t position = queue.enqueuePosition.load(std::memory_order_relaxed);
  for (;;) {
    auto& cell = queue.cells[position % Capacity];
    const uint32_t base = position - position % Capacity;
    const uint32_t turn = cell.turn.load(std::memory_order_acquire);
    const int32_t ahead = static_cast<int32_t>(turn - base);
    const bool atLimit =
        position - queue.dequeuePosition.load(std::memory_order_acquire) >= Limit;
    if (ahead == 0 && !atLimit) {
      if (queue.enqueuePosition.compare_exchange_weak(position, position + 1,
                                                       std::memory_order_relaxed)) {
        cell.value = event;
        cell.turn.store(base + 1, std::memory_order_release);
        return true;
      }
    } else if (ahead < 0 || (ahead == 0 && atLimit)) {
      queue.dropped.fetch_add(1, std::memory_order_relaxed);
      return false;
    } else {
      position = queue.enqueuePosition.load(std::memory_order_relaxed);
    }
  }
}

// The consumer thread: takes the oldest event; false when the queue is empty.
template <typename T, uint32_t Capacity, uint32_t Limit>
bool PopEvent(EventQueue<T, Capacity, Limit>& queue, T& event) noexcept {
  const uint32_t position = queue.dequeuePosition.load(std::memory_order_relaxed);
  auto& cell = queue.cells[position % Capacity];
  const uint32_t base = position - position % Capacity;
  if (cell.turn.load(std::memory_order_acquire) != base + 1) return false;
  event = cell.value;
  cell.turn.store(base + Capacity, std::memory_order_release);
  queue.dequeuePosition.store(position + 1, std::memory_order_relaxed);
  return true;
}

// Any thread: events waiting; a snapshot that may be out of date as soon as it is read.
template <typename T, uint32_t Capacity, uint32_t Limit>
uint32_t PendingEvents(const EventQueue<T, Capacity, Limit>& queue) noexcept {
  return queue.enqueuePosition.load(std::memory_order_acquire) -
         queue.dequeuePosition.load(std::memory_order_acquire);
}

// No producer or consumer running (start-up): empties the queue and its drop count.
template <typename T, uint32_t Capacity, uint32_t Limit>
void ResetEventQueue(EventQueue<T, Capacity, Limit>& queue) noexcept {
  for (auto& cell : queue.cells) cell.turn.store(0, std::memory_order_relaxed);
  queue.enqueuePosition.store(0, std::memory_order_relaxed);
  queue.dequeuePosition.store(0, std::memory_order_relaxed);
  queue.dropped.store(0, std::memory_order_release);
}
