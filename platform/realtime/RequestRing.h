// The request ring: one producer thread, one consumer thread, a fixed number of entries.
// A full ring drops the new request and counts it; it never overwrites an unread one.
#pragma once

#include <atomic>
#include <cstdint>

// Indices run freely and wrap at 2^32; the ring holds writeIndex - readIndex entries.
// Zero-initialised storage is an empty ring.
template <typename T, uint32_t Capacity = 16>
struct RequestRing {
  static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0, "capacity is a power of two");
  T entries[Capacity];
  std::atomic<uint32_t> writeIndex;  // written by the producer only
  std::atomic<uint32_t> readIndex;   // written by the consumer only
  std::atomic<uint32_t> dropped;     // requests refused because the ring was full (producer)
};

// Producer thread: appends a request; false (and counted) when the ring is full.
template <typename T, uint32_t Capacity>
bool PushRequest(RequestRing<T, Capacity>& ring, const T& request) noexcept {
  const uint32_t write = ring.writeIndex.load(std::memory_order_relaxed);
  const uint32_t read = ring.readIndex.load(std::memory_order_acquire);
  if (write - read >= Capacity) {
    ring.dropped.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  ring.entries[write % Capacity] = request;
  ring.writeIndex.store(write + 1, std::memory_order_release);
  return true;
}

// Consumer thread: takes the oldest request; false when the ring is empty.
template <typename T, uint32_t Capacity>
bool PopRequest(RequestRing<T, Capacity>& ring, T& request) noexcept {
  const uint32_t read = ring.readIndex.load(std::memory_order_relaxed);
  const uint32_t write = ring.writeIndex.load(std::memory_order_acquire);
  if (read == write) return false;
  request = ring.entries[read % Capacity];
  ring.readIndex.store(read + 1, std::memory_order_release);
  return true;
}
