// Storage and calls of the engine's hooks into other layers.
#include "engine/EngineHooks.h"

#include <atomic>

namespace {
std::atomic<MidiDispatchHook> gMidiDispatch{nullptr};  // written by the main thread
std::atomic<MidiPostHook> gPostNote{nullptr};            // written by the main thread
std::atomic<MidiPostHook> gPostChannelMessage{nullptr};  // written by the main thread
KeyboardLatchHook gKeyboardLatch = nullptr;             // main thread only
AudioSetupHook gDevicesListed = nullptr;                // main thread only
AudioSetupHook gDevicesChosen = nullptr;                // main thread only
}  // namespace

void SetMidiDispatchHook(MidiDispatchHook hook) noexcept {
  gMidiDispatch.store(hook, std::memory_order_release);
}

void SetMidiPostHooks(MidiPostHook note, MidiPostHook channelMessage) noexcept {
  gPostNote.store(note, std::memory_order_release);
  gPostChannelMessage.store(channelMessage, std::memory_order_release);
}

void SetKeyboardLatchHook(KeyboardLatchHook hook) noexcept { gKeyboardLatch = hook; }

void SetAudioSetupHooks(AudioSetupHook devicesListed, AudioSetupHook devicesChosen) noexcept {
  gDevicesListed = devicesListed;
  gDevicesChosen = devicesChosen;
}

void RunMidiDispatch() noexcept {
  if (const MidiDispatchHook dispatch = gMidiDispatch.load(std::memory_order_acquire)) dispatch();
}

void PostEngineNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept {
  if (const MidiPostHook post = gPostNote.load(std::memory_order_acquire)) post(status, key, velocity);
}

void PostEngineChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  if (const MidiPostHook post = gPostChannelMessage.load(std::memory_order_acquire))
    post(status, data1, data2);
}

void ClearKeyboardLatches() noexcept {
  if (gKeyboardLatch) gKeyboardLatch();
}

void RunDevicesListedHook() noexcept {
  if (gDevicesListed) gDevicesListed();
}

void RunDevicesChosenHook() noexcept {
  if (gDevicesChosen) gDevicesChosen();
}
