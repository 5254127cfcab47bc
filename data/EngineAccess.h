// How the library loaders stop and start the sound engine without depending on it: the engine
// installs its StopAudio and StartAudio here. Main thread only.
#pragma once

struct EngineAccessHooks {
  void (*stopAudio)() noexcept = nullptr;   // every voice dropped, callbacks removed
  void (*startAudio)() noexcept = nullptr;  // callbacks installed, MIDI dispatched again
  bool (*audioRunning)() noexcept = nullptr;
};

// A null member leaves the engine alone (nothing installed: no engine is running).
void SetEngineAccessHooks(const EngineAccessHooks& hooks);

// Stops a running engine; true when it was running (and so must be started again).
bool StopEngineForLoad();
// Starts the engine again when `wasRunning`.
void StartEngineAfterLoad(bool wasRunning);
