// The auxiliary player's command queue and its mix into a device pair.
#include "engine/players/AuxPlayer.h"

#include <algorithm>

#include "platform/realtime/EngineLock.h"

namespace {

// More commands than a queue holds in one buffer means callbacks that only queue callbacks.
constexpr int32_t kMostCommandsPerMix = 4 * kAuxQueueLength;

void Append(AuxPlayer& player, const AuxCommand& command) noexcept {
  // When the queue is full the new command is the one lost; those already waiting keep their
  // order.
  if (player.queueCount >= kAuxQueueLength) {
    ++player.queueDropped;
    return;
  }
  // The index wraps: head 30 with 5 queued writes slot 35 % 32 = 3.
  player.queue[(player.queueHead + player.queueCount) % kAuxQueueLength] = command;
  ++player.queueCount;
}

// Gain, callback and drop count survive, and the ring is not touched, so a full flush must empty
// the ring as well.
void Silence(AuxPlayer& player) noexcept {
  player.queueHead = 0;
  player.queueCount = 0;
  player.samples = nullptr;
  player.frames = 0;
  player.position = 0;
}

// Runs the next command; false when none is queued.
bool RunNextCommand(AuxPlayer& player) noexcept {
  if (player.queueCount == 0) return false;
  // The command is copied and taken off the queue before it runs, because a callback may append to
  // the queue or empty it.
  const AuxCommand command = player.queue[player.queueHead];
  player.queueHead = (player.queueHead + 1) % kAuxQueueLength;
  --player.queueCount;
  switch (command.kind) {
    case AuxCommandKind::Buffer:
      // An unusable buffer is skipped and the next command follows. The mix relies on this check
      // for a frame count above zero.
      if (command.samples && command.frames > 0 &&
          (command.channels == 1 || command.channels == 2)) {
        player.samples = command.samples;
        player.frames = command.frames;
        player.channels = command.channels;
        player.position = 0;
      }
      break;
    case AuxCommandKind::Volume:
      player.gain = AuxVolumeGain(command.volume);
      break;
    case AuxCommandKind::Callback:
      if (player.callback) player.callback(player);
      break;
  }
  return true;
}

}  // namespace

float AuxVolumeGain(int32_t volume) noexcept {
  // Volume 64 gives 0.5 and 127 gives about 0.992, so a volume command cannot reach the gain of 1
  // that a new player starts with.
  return static_cast<float>(std::clamp(volume, 0, 127)) / 128.0f;
}

void MakeAuxPlayer(AuxPlayer& player, AuxPlayerCallback callback) noexcept {
  // The ring is emptied here without the engine lock, so the audio thread must not be running this
  // player yet.
  AuxCommand discarded;
  while (PopRequest(player.ring, discarded)) {
  }
  Silence(player);
  player.callback = callback;
  player.queueDropped = 0;
  player.gain = 1.0f;
  player.made = true;
}

bool QueueAuxCommand(AuxPlayer& player, const AuxCommand& command) noexcept {
  // The command only enters the ring; it takes effect after DrainAuxCommands has moved it to the
  // player's queue.
  return PushRequest(player.ring, command);
}

bool QueueAuxBuffer(AuxPlayer& player, const int16_t* samples, int32_t frames,
                    int32_t channels) noexcept {
  return QueueAuxCommand(player, {AuxCommandKind::Buffer, samples, frames, channels, 0});
}

bool QueueAuxVolume(AuxPlayer& player, int32_t volume) noexcept {
  return QueueAuxCommand(player, {AuxCommandKind::Volume, nullptr, 0, 0, volume});
}

bool QueueAuxCallback(AuxPlayer& player) noexcept {
  return QueueAuxCommand(player, {AuxCommandKind::Callback, nullptr, 0, 0, 0});
}

void QueueFromCallback(AuxPlayer& player, const AuxCommand& command) noexcept {
  Append(player, command);
}

void QuietFromCallback(AuxPlayer& player) noexcept { Silence(player); }

void QuietAuxPlayer(AuxPlayer& player) noexcept {
  LockEngine();
  // The audio thread drains the ring only under the lock, so here the main thread may too.
  AuxCommand discarded;
  while (PopRequest(player.ring, discarded)) {
  }
  // Ring and queue are emptied under the same hold. Otherwise a command left in the ring would be
  // drained into the queue and played after the quiet.
  Silence(player);
  UnlockEngine();
}

void DrainAuxCommands(AuxPlayer& player) noexcept {
  AuxCommand command;
  while (PopRequest(player.ring, command)) Append(player, command);
}

void MixAuxPlayer(AuxPlayer& player, float* left, int32_t leftStride, float* right,
                  int32_t rightStride, int32_t frames) noexcept {
  constexpr float kScale = 1.0f / 32767.0f;
  int32_t done = 0;
  int32_t commands = 0;
  // Commands after a buffer's last frame run at once, so a callback at the end of a block
  // runs in that block.
  while (true) {
    if (!player.samples) {
      // The limit is 128 commands per call. Reaching it leaves the rest queued for the next call.
      if (commands++ >= kMostCommandsPerMix || !RunNextCommand(player)) return;
      continue;
    }
    if (done >= frames) return;
    // A run ends at the block's end or the buffer's, whichever is nearer. With 100 frames left in
    // a block of 256, 100 are mixed, the commands run, and a following buffer starts at frame 100.
    const int32_t n = std::min(frames - done, player.frames - player.position);
    const float g = player.gain * kScale;
    const int16_t* s = player.samples + int64_t{player.position} * player.channels;
    for (int32_t i = 0; i < n; ++i) {
      const int64_t d = done + i;
      const float l = s[i * player.channels];
      // For mono the offset is 0, so both sides get the same sample; for stereo it is 1, the right
      // sample.
      const float r = s[i * player.channels + player.channels - 1];
      left[d * leftStride] += l * g;
      right[d * rightStride] += r * g;
    }
    player.position += n;
    done += n;
    // Clearing the pointer sends the next turn of the loop to the command queue.
    if (player.position >= player.frames) player.samples = nullptr;
  }
}
