// The status message slot and the message texts.
//
// The slot is a sequence lock over atomic words: a poster claims it by moving the sequence
// from even to odd with compare-exchange, writes, and makes it even again; the main thread
// copies it out and keeps the copy only when the sequence did not move meanwhile. No poster
// ever waits on the main thread, and a torn message is never shown.
#include "data/hooks/StatusLine.h"

#include <cstdio>
#include <cstring>

#include "data/libraries/Libraries.h"

char gStatusText[kStatusTextBytes];
int32_t gStatusLevel = 0;
int32_t gStatusLevelShown = 0;
std::atomic<uint32_t> gStatusPostsDropped{0};

namespace {

constexpr int kTextWords = 16;  // length byte and up to 63 characters

struct StatusSlot {
  std::atomic<uint32_t> sequence;  // even: stable; odd: a poster is writing
  std::atomic<int32_t> code;
  std::atomic<int32_t> error;
  std::atomic<int32_t> presetNumber;  // 1-based number of the played Preset
  std::atomic<uint32_t> text[kTextWords];
};

StatusSlot gStatusSlot;
uint32_t gStatusTaken = 0;  // main thread: sequence of the last message taken

struct StatusEntry {
  int32_t level;
  const char* head;
  const char* failureHead;  // null: the head whatever the error
  const char* joiner;       // null: the head alone; else head, joiner, then the text if usesText
  bool usesText;
};

const StatusEntry* FindEntry(int32_t code) noexcept {
  static const StatusEntry kEntries[] = {
      {0, nullptr, nullptr, nullptr, false},
      {2, "%d - Loaded: ", "%d - Failed to load", " ", true},
      {2, "%d - Loaded:", "%d - Failed to load", " sample collection!", false},
      {2, "%d - Done loading", "%d - Failed to load", " session ", true},
      {2, "Recording saved:", "Recording not saved:", " ", true},
      {2, "%d - Done filling buffer", "%d - Could not fill buffer", " with ", true},
      {1, "Key Map Active!", nullptr, nullptr, false},
      {1, "Normal keyboard", nullptr, nullptr, false},
      {1, "Grabbing output buffer...", nullptr, nullptr, false},
      {1, "Standby grabbing output buffer...", nullptr, nullptr, false},
      {1, "Preparing copy of output buffer...", nullptr, nullptr, false},
      {1, "Ready...", nullptr, nullptr, false},
      {1, "Sample buffer cleared...", nullptr, nullptr, false},
      {2, "No Sample file defined...", nullptr, nullptr, false},
      {2, "%d - Playing: ", "%d - Failed to play", " ", true},
      {2, "%d - Stopped playing ", nullptr, " ", true},
      {1, "Load Zone sample region cleared!", nullptr, nullptr, false},
      {2, "%d - No change in Sample Buffer...", nullptr, nullptr, false},
      {1, "Recording audio data...", nullptr, nullptr, false},
      {1, "Audio device has stopped....", nullptr, nullptr, false},
      {4, "Audio device overload!", nullptr, nullptr, false},
      {0, nullptr, nullptr, nullptr, false},
      {1, "Audio device error....", nullptr, nullptr, false},
      {1, "Audio memory not locked in RAM...", nullptr, nullptr, false},
      {1, "No audio device - running silent", nullptr, nullptr, false},
  };
  constexpr int32_t kCount = sizeof(kEntries) / sizeof(kEntries[0]);
  if (code < 0 || code >= kCount || kEntries[code].head == nullptr) return nullptr;
  return &kEntries[code];
}

bool ShowsPresetNumber(const StatusEntry& entry) noexcept {
  return std::strstr(entry.head, "%d") != nullptr;
}

// Appends `text` to `out` (NUL-terminated, `used` bytes so far), replacing "%d" by `number`.
size_t Append(char* out, size_t used, const char* text, size_t length, int32_t number) noexcept {
  for (size_t i = 0; i < length && used + 1 < kStatusTextBytes; ++i) {
    if (text[i] == '%' && i + 1 < length && text[i + 1] == 'd') {
      char digits[16];
      const int written = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
      for (int d = 0; d < written && used + 1 < kStatusTextBytes; ++d) out[used++] = digits[d];
      ++i;
    } else {
      out[used++] = text[i];
    }
  }
  out[used] = '\0';
  return used;
}

}  // namespace

void PostStatusMessage(int32_t code, int32_t error, std::string_view text) noexcept {
  const StatusEntry* entry = FindEntry(code);
  if (!entry) return;
  const int32_t presetNumber = ShowsPresetNumber(*entry) ? gEditedPresetNumber + 1 : 0;
  uint8_t bytes[kTextWords * 4] = {};
  size_t length = text.size() < kStatusArgumentLimit ? text.size() : kStatusArgumentLimit;
  const void* nul = length ? std::memchr(text.data(), '\0', length) : nullptr;
  if (nul) length = static_cast<size_t>(static_cast<const char*>(nul) - text.data());
  bytes[0] = static_cast<uint8_t>(length);
  if (length) std::memcpy(bytes + 1, text.data(), length);

  constexpr int kAttempts = 4096;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    uint32_t sequence = gStatusSlot.sequence.load(std::memory_order_relaxed);
    if (sequence & 1u) continue;
    if (!gStatusSlot.sequence.compare_exchange_weak(sequence, sequence + 1,
                                                    std::memory_order_acquire)) {
      continue;
    }
    std::atomic_thread_fence(std::memory_order_release);
    gStatusSlot.code.store(code, std::memory_order_relaxed);
    gStatusSlot.error.store(error, std::memory_order_relaxed);
    gStatusSlot.presetNumber.store(presetNumber, std::memory_order_relaxed);
    for (int w = 0; w < kTextWords; ++w) {
      uint32_t word;
      std::memcpy(&word, bytes + 4 * w, 4);
      gStatusSlot.text[w].store(word, std::memory_order_relaxed);
    }
    gStatusSlot.sequence.store(sequence + 2, std::memory_order_release);
    return;
  }
  gStatusPostsDropped.fetch_add(1, std::memory_order_relaxed);
}

bool TakeStatusMessage() noexcept {
  int32_t code = 0, error = 0, presetNumber = 0;
  uint8_t bytes[kTextWords * 4];
  uint32_t sequence = 0;
  bool stable = false;
  for (int attempt = 0; attempt < 4096 && !stable; ++attempt) {
    sequence = gStatusSlot.sequence.load(std::memory_order_acquire);
    if (sequence == gStatusTaken) return false;
    if (sequence & 1u) continue;
    code = gStatusSlot.code.load(std::memory_order_relaxed);
    error = gStatusSlot.error.load(std::memory_order_relaxed);
    presetNumber = gStatusSlot.presetNumber.load(std::memory_order_relaxed);
    for (int w = 0; w < kTextWords; ++w) {
      const uint32_t word = gStatusSlot.text[w].load(std::memory_order_relaxed);
      std::memcpy(bytes + 4 * w, &word, 4);
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    stable = gStatusSlot.sequence.load(std::memory_order_relaxed) == sequence;
  }
  if (!stable) return false;  // a poster is still writing: taken on the next refresh
  gStatusTaken = sequence;
  const StatusEntry* entry = FindEntry(code);
  if (!entry) return false;

  const bool failed = error != 0 && error != -39;
  const char* head = failed && entry->failureHead ? entry->failureHead : entry->head;
  size_t used = Append(gStatusText, 0, head, std::strlen(head), presetNumber);
  if (entry->joiner) {
    used = Append(gStatusText, used, entry->joiner, std::strlen(entry->joiner), 0);
    if (entry->usesText) {
      const size_t length = bytes[0] < kStatusArgumentLimit ? bytes[0] : kStatusArgumentLimit;
      for (size_t i = 0; i < length && used + 1 < kStatusTextBytes; ++i) {
        gStatusText[used++] = static_cast<char>(bytes[1 + i]);
      }
      gStatusText[used] = '\0';
    }
  }
  gStatusLevel = entry->level;
  gStatusLevelShown = entry->level;
  return true;
}
