// Storage and calls of the engine's hooks into other layers.
#include "engine/EngineHooks.h"

#include <atomic>

namespace {
std::atomic<MidiDispatchHook> gMidiDispatch{nullptr};  // written by the main thread
KeyboardLatchHook gKeyboardLatch = nullptr;             // main thread only
AudioSetupHook gDevicesListed = nullptr;                // main thread only
AudioSetupHook gDevicesChosen = nullptr;                // main thread only
}  // namespace

void SetMidiDispatchHook(MidiDispatchHook hook) noexcept {
  gMidiDispatch.store(hook, std::memory_order_release);
}

void SetKeyboardLatchHook(KeyboardLatchHook hook) noexcept { gKeyboardLatch = hook; }

void SetAudioSetupHooks(AudioSetupHook devicesListed, AudioSetupHook devicesChosen) noexcept {
  gDevicesListed = devicesListed;
  gDevicesChosen = devicesChosen;
}

void RunMidiDispatch() noexcept {
  if (const MidiDispatchHook dispatch = gMidiDispatch.load(std::memory_order_acquire)) dispatch();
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
