// The three players, their making and disposal, and their mix into device pair 1.
#include "engine/players/SoundChannels.h"

#include "engine/EngineControl.h"
#include "engine/devices/DevicePairs.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/DiskStream.h"
#include "engine/players/OneShot.h"
#include "engine/players/Preview.h"

// Keeps the three players as globals whose made flag decides whether they are mixed.
// CreateSoundChannels binds each to its callback; after that, every buffer takes their waiting
// commands and adds their sound to the output. Disposal unmakes the players before it frees the
// preview, closes the stream and releases the audio memory, so that no player is left set up on
// storage that is gone.
AuxPlayer gPreviewPlayer;
AuxPlayer gStreamPlayer;
AuxPlayer gOneShotPlayer;

bool CreateSoundChannels() noexcept {
  MakeAuxPlayer(gPreviewPlayer, PreviewDoneCallback);
  MakeAuxPlayer(gStreamPlayer, StreamCallback);
  MakeAuxPlayer(gOneShotPlayer, OneShotCallback);
  return true;
}

void ShutDownAudio() noexcept { StopAudio(); }

void DisposeSoundChannels() noexcept {
  for (AuxPlayer* player : {&gPreviewPlayer, &gStreamPlayer, &gOneShotPlayer}) {
    if (!player->made) continue;
    QuietAuxPlayer(*player);
    player->callback = nullptr;
    player->made = false;
  }
  // Stands outside the loop, so a preview still held is freed even when its player was never made.
  if (gPreviewActive.load(std::memory_order_acquire) != 0) StopPreview();
  CloseDiskStream();
  gOneShot.playing.store(0, std::memory_order_release);
  ReleaseAudioMemory();
}

void DrainSoundChannels() noexcept {
  DrainAuxCommands(gPreviewPlayer);
  DrainAuxCommands(gStreamPlayer);
  DrainAuxCommands(gOneShotPlayer);
}

void MixSoundChannels(AudioBufferList& output, int32_t frames) noexcept {
  PairPlace place;
  if (!FindPair(output, 0, place)) return;
  // Left and right may lie in different buffers, so each side has its own start and channel count.
  // In one interleaved stereo buffer they start at data + 0 and data + 1, both with 2 channels.
  float* left = place.left->data + place.leftChannel;
  float* right = place.right->data + place.rightChannel;
  for (AuxPlayer* player : {&gPreviewPlayer, &gStreamPlayer, &gOneShotPlayer}) {
    if (player->made) {
      MixAuxPlayer(*player, left, place.left->channels, right, place.right->channels, frames);
    }
  }
}
