// One auxiliary player: a queue of buffer, volume and callback commands played into device
// pair 1 after the buses, with callbacks run at the frame where a buffer ends.
#pragma once

#include <cstdint>

#include "platform/realtime/RequestRing.h"

struct AuxPlayer;

// Runs on the audio thread when a callback command is reached; it may queue more commands with
// QueueFromCallback, which then follow without a gap.
using AuxPlayerCallback = void (*)(AuxPlayer& player) noexcept;

enum class AuxCommandKind : uint8_t { Buffer, Volume, Callback };

struct AuxCommand {
  AuxCommandKind kind;
  const int16_t* samples;  // Buffer: native 16-bit frames, interleaved when stereo
  int32_t frames;          // Buffer: frames to play
  int32_t channels;        // Buffer: 1 or 2
  int32_t volume;          // Volume: 0..127, 128 the gain of 1
};

constexpr int32_t kAuxQueueLength = 32;

struct AuxPlayer {
  // Filled by the main thread, drained by the audio thread at the start of each buffer.
  RequestRing<AuxCommand> ring;
  AuxPlayerCallback callback;  // set before audio starts
  bool made;  // set by CreateSoundChannels and cleared by DisposeSoundChannels, audio stopped
  // Audio thread only (and the main thread under gEngineLock): the commands not yet reached,
  // the buffer being played and the gain.
  AuxCommand queue[kAuxQueueLength];
  int32_t queueHead;
  int32_t queueCount;
  uint32_t queueDropped;  // commands refused because the queue was full
  const int16_t* samples;
  int32_t frames;
  int32_t channels;
  int32_t position;  // frames of the current buffer already played
  float gain;
};

// Main thread: the player made with its callback, silent, nothing queued.
void MakeAuxPlayer(AuxPlayer& player, AuxPlayerCallback callback) noexcept;

// Main thread: queues a command; false (and counted in the ring) when the ring is full.
bool QueueAuxCommand(AuxPlayer& player, const AuxCommand& command) noexcept;
bool QueueAuxBuffer(AuxPlayer& player, const int16_t* samples, int32_t frames,
                    int32_t channels) noexcept;
bool QueueAuxVolume(AuxPlayer& player, int32_t volume) noexcept;
bool QueueAuxCallback(AuxPlayer& player) noexcept;

// Audio thread, inside a callback of this player: appends a command after those queued.
void QueueFromCallback(AuxPlayer& player, const AuxCommand& command) noexcept;

// Audio thread, inside a callback of this player: flush and quiet, so nothing more is played.
void QuietFromCallback(AuxPlayer& player) noexcept;

// Main thread: flush and quiet at once. Takes gEngineLock, stops the buffer being played and
// discards every command not yet reached; on return no buffer of the player is read.
void QuietAuxPlayer(AuxPlayer& player) noexcept;

// Audio thread, under gEngineLock: moves the commands the main thread queued into the
// player's own queue.
void DrainAuxCommands(AuxPlayer& player) noexcept;

// Audio thread, under gEngineLock: adds `frames` frames of the player to the two channels
// (`stride` floats between frames), running commands and callbacks as buffers end.
void MixAuxPlayer(AuxPlayer& player, float* left, int32_t leftStride, float* right,
                  int32_t rightStride, int32_t frames) noexcept;

// Any thread: the gain of a volume byte, clamped to 0..127.
float AuxVolumeGain(int32_t volume) noexcept;
