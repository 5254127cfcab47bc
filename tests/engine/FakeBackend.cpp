// The fake back ends.
#include "FakeBackend.h"

#include <cstdio>

#include "platform/audio/AudioBackends.h"

// Stands in for two audio back ends whose behaviour a test sets through plain state structs. The
// back end functions take no state argument, so each fake has thin wrappers that pass its own
// struct to the shared List and Open. A test calls UseFakeBackends first, then fills in devices
// and results, and reads the call counts afterwards.
FakeBackendState gFakeA;
FakeBackendState gFakeB;

namespace {

int32_t List(FakeBackendState& state, AudioDeviceInfo* devices, int32_t room) {
  int32_t count = 0;
  for (const AudioDeviceInfo& info : state.devices) {
    // Stops when the caller's array is full: with room for 1 and two devices, only the first is
    // listed.
    if (count == room) break;
    devices[count] = info;
    // The position in the list replaces any number the test put in.
    devices[count].number = count;
    ++count;
  }
  return count;
}

int32_t Open(FakeBackendState& state, AudioStreamSetup& setup) {
  // Counted and recorded before the result is decided, so failed opens show up too, and lastSetup
  // keeps the size asked for even when giveFrames changes it.
  ++state.opens;
  state.lastSetup = setup;
  if (state.openResult != 0) return state.openResult;
  if (state.giveFrames) setup.frames = state.giveFrames;
  return 0;
}

int32_t ListA(AudioDeviceInfo* d, int32_t room) noexcept { return List(gFakeA, d, room); }
int32_t OpenA(AudioStreamSetup& s, AudioIOProc) noexcept { return Open(gFakeA, s); }
// The comma counts the call and then returns 0.
int32_t StartA() noexcept { return ++gFakeA.starts, 0; }
void StopA() noexcept { ++gFakeA.stops; }
int32_t AliveA() noexcept { return gFakeA.alive; }
void ForgetA() noexcept {}
int32_t ListB(AudioDeviceInfo* d, int32_t room) noexcept { return List(gFakeB, d, room); }
int32_t OpenB(AudioStreamSetup& s, AudioIOProc) noexcept { return Open(gFakeB, s); }
int32_t StartB() noexcept { return ++gFakeB.starts, 0; }
void StopB() noexcept { ++gFakeB.stops; }
int32_t AliveB() noexcept { return gFakeB.alive; }
void ForgetB() noexcept {}

}  // namespace

const AudioBackend gFakeBackendA{"fakea", 0, ListA, OpenA, StartA, StopA, AliveA, ForgetA};
const AudioBackend gFakeBackendB{"fakeb", 1, ListB, OpenB, StartB, StopB, AliveB, ForgetB};

AudioDeviceInfo FakeDevice(const char* name, int32_t in, int32_t out, int32_t rate,
                           int32_t frames, bool fixed) {
  AudioDeviceInfo info{};
  std::snprintf(info.name, sizeof info.name, "%s", name);
  // At most 200 bytes of the name go into the id, so names that differ only after that share one.
  std::snprintf(info.id, sizeof info.id, "fake:%.200s", name);
  info.inputChannels = in;
  info.outputChannels = out;
  info.sampleRate = rate;
  info.bufferFrames = frames;
  info.minFrames = fixed ? frames : 64;
  info.maxFrames = fixed ? frames : 2048;
  info.fixedFrames = fixed ? 1 : 0;
  return info;
}

void UseFakeBackends() {
  gFakeA = FakeBackendState{};
  gFakeB = FakeBackendState{};
  const AudioBackend* list[] = {&gFakeBackendA, &gFakeBackendB};
  SetAudioBackends(list, 2);
}
