// The status line: any thread posts a numbered message into one slot (a later post replaces
// one not yet shown); the main thread turns the slot into gStatusText for the Status window.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

enum StatusMessageCode : int32_t {
  kStatusFileLoaded = 1,
  kStatusCollectionLoaded = 2,
  kStatusSessionLoaded = 3,
  kStatusRecordingSaved = 4,  // also when saving failed or was cancelled
  kStatusBufferFilled = 5,
  kStatusKeyMapActive = 6,
  kStatusNormalKeyboard = 7,
  kStatusGrabbing = 8,
  kStatusStandbyGrabbing = 9,
  kStatusPreparingCopy = 10,
  kStatusReady = 11,
  kStatusBufferCleared = 12,
  kStatusNoSampleFile = 13,
  kStatusPlayingFile = 14,
  kStatusStoppedPlaying = 15,
  kStatusLoadRegionCleared = 16,
  kStatusNoChange = 17,
  kStatusRecording = 18,
  kStatusDeviceStopped = 19,
  kStatusDeviceOverload = 20,
  kStatusDeviceError = 22,
  kStatusMemoryNotLocked = 23,
  kStatusRunningSilent = 24,
};

constexpr int kStatusTextBytes = 256;
constexpr int kStatusArgumentLimit = 63;  // characters of the text argument that are kept

// Main thread: the pending message as NUL-terminated Mac Roman text.
extern char gStatusText[kStatusTextBytes];
// Main thread: what the next refresh draws: 0 nothing, 1 small line, 2 large line,
// 3 only the play-position readout, 4 small line reporting an overload.
extern int32_t gStatusLevel;
// Main thread: the level of the last message taken; it outlives the drawing.
extern int32_t gStatusLevelShown;
// Posts lost because another poster held the slot for too long (any thread).
extern std::atomic<uint32_t> gStatusPostsDropped;

// Main thread and the audio server's notification thread: posts message `code` with the
// system error `error` (0 and -39 mean success) and the text argument (cut at 63 characters;
// empty when the code uses none). Codes that show the played Preset's number are posted from
// the main thread only. A code without a text changes nothing. Never call it from the audio
// callback.
void PostStatusMessage(int32_t code, int32_t error, std::string_view text) noexcept;

// Main thread: when a message was posted since the last call, formats it into gStatusText,
// sets gStatusLevel and gStatusLevelShown to its level and returns true.
bool TakeStatusMessage() noexcept;
