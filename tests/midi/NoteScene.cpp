// The MIDI test scene.
#include "NoteScene.h"

#include <atomic>

#include "ProcessorLibrary.h"

#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ControllerSource.h"
#include "data/records/PresetDefaults.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/SetupChanged.h"
#include "engine/players/DiskStream.h"
#include "engine/control/ModulationSlots.h"
#include "engine/control/SaturateRequest.h"
#include "engine/devices/AudioDevices.h"
#include "engine/exports/OutputBufferExports.h"
#include "engine/memory/SampleBufferClear.h"
#include "engine/memory/AudioMemory.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/voices/CopyRequest.h"
#include "engine/voices/FollowPlayed.h"
#include "engine/voices/NoteOn.h"
#include "engine/render/OutputMix.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneRequests.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/dispatch/MidiLearn.h"
#include "midi/processors/MidiProcessors.h"
#include "midi/queues/MidiOutput.h"
#include "midi/queues/MidiQueues.h"
#include "midi/queues/MidiState.h"
#include "midi/input/RemoteControl.h"
#include "platform/audio/OfflineDevice.h"

// Builds a playing engine for each test out of static records and takes it down again. SetUp
// configures the offline device, fills the zones, the Preset and the global state while no audio
// runs, and starts audio last. A test then maps keys, adds Controllers, posts MIDI and calls
// Render, after which the active voice list shows the outcome. LogChannelDispatch swaps the
// dispatcher for one that records channel messages. Engine globals point into the arrays here, so
// TearDown stops audio before it releases memory and clears those pointers.
ZoneRecord gSceneZones[kSceneZones];

namespace {
ControllerRecord gSceneControllers[kSceneControllers];
}  // namespace

namespace {
PresetActivityBlock gSceneActivity;

// Writes both indexes, so neither end of the ring may be in use; SetUp calls it before StartAudio.
template <typename Ring>
void EmptyRing(Ring& ring) {
  ring.writeIndex = 0;
  ring.readIndex = 0;
  ring.dropped = 0;
}
}  // namespace

void NoteScene::SetUp() {
  gMemoryBudget = 0xFFFFFFFFu;
  const OfflineDeviceLayout stereo{1, {2}};
  const OfflineDeviceLayout none{0, {}};
  // A failed assertion leaves SetUp at once; Google Test then skips the test body but still runs
  // TearDown.
  ASSERT_TRUE(ConfigureOfflineDevice(stereo, none, kSceneFrames));
  gOutputFrames = kSceneFrames;
  SetOfflineStartBuffers(0);
  for (auto& pair : gOutputPairs) pair.store(0);
  gOutputPairs[0].store(1);
  ResetOutputLevels();
  ASSERT_EQ(AllocateAudioMemory({1000, 3000, 100}), 1);
  InitEnvelopeLibrary();
  BuildBuiltinTables();
  for (int32_t i = 0; i < kSceneZones; ++i) {
    FillNewZoneValues(gSceneZones[i], i);
    gSceneZones[i].play.id = 100 + i;
    gZones[i] = &gSceneZones[i];
  }
  gZoneCount = kSceneZones;
  gControllerCount = 0;
  FillNewPreset(gCurrentPreset, "Scene", 0, &gSceneActivity);
  // Every layer starts on channel 15, so a message on a lower channel reaches just the layers that
  // Map has moved there.
  for (int32_t l = 0; l < kVoiceLayerCount; ++l) gCurrentPreset.layerChannel[l] = 15;
  gEditedPreset = &gCurrentPreset;
  for (auto& flag : gSustainFlags) flag = 0;
  for (auto& flag : gSostenutoFlags) flag = 0;
  gMaxVoices = 16;
  gConfiguredMaxVoices = 16;
  gControlChannel = 0;
  gReleaseOnPresetChange = 0;
  gSaveOutputRequest = 0;
  gSaturateRequest = 0;
  gClearBufferRequest = 0;
  gDiskStream.playing = 0;
  for (auto& request : gStreamStopRequests) request = 0;
  for (auto& preset : gPresets) preset = nullptr;
  gEditedPresetNumber = 0;
  gCurrentPresetNumber = 0;
  gShownPresetNumber = 0;
  gPresetModified = 0;
  gVoiceSerial = 0;
  gZoneRequest.active = 0;
  gZoneRequest.key = -1;
  EmptyRing(gZoneKind6Ring);
  EmptyRing(gZoneKind2Ring);
  EmptyRing(gCopyRequests);
  gFollowPlayedLayer = 0;
  gZoneToEdit = 0;
  gMidiThru = 0;
  gMidiDestination = 0;
  gMidiLearn = 0;
  gDispatchCount = 0;
  ResetEventQueue(gMidiOutQueue);
  ResetMidiQueues();
  ClearMidiState();
  ResetRemoteControl();
  ClearProcessors();
  InstallMidiDispatch();
  StartAudio();
  ASSERT_EQ(gAudioRunning.load(), 1);
}

void NoteScene::TearDown() {
  StopAudio();
  ReleaseAudioMemory();
  SetMidiDispatchHook(nullptr);
  ClearProcessors();
  for (auto& zone : gZones) zone = nullptr;
  gZoneCount = 0;
  for (auto& controller : gControllers) controller = nullptr;
  gControllerCount = 0;
  // Drops pointers to Presets that lived in a test's own body, such as the local copy the dispatch
  // test puts in gPresets[4].
  for (auto& preset : gPresets) preset = nullptr;
}

// The first Controller has index 0, number 1 and id 501. The record is cleared before use because
// a test that sets gControllerCount back to 0 gets the same slots again. At most kSceneControllers
// fit at a time.
ControllerRecord& NoteScene::AddController(int32_t kind, int32_t source) {
  ControllerRecord& c = gSceneControllers[gControllerCount];
  c = ControllerRecord{};
  c.kind = kind;
  c.id = 500 + gControllerCount + 1;
  c.source = source >= 0 ? ControllerRecordSource(source) : 0;
  c.rate = 0.5f;
  c.amount = 1.0f;
  gControllers[gControllerCount++] = &c;
  return c;
}

// Adds one bit to the source's routing mask and keeps the routes already there. Voices take their
// copy when they start, so the route has to be set before the note is posted.
void NoteScene::RouteToSlot(int32_t layer, int32_t k, int32_t slot) {
  int32_t& mask = gCurrentPreset.routing[layer][ControllerSourceOfController(k)];
  mask = static_cast<int32_t>(static_cast<uint32_t>(mask) | RoutingBit(kSlotDestination[slot]));
}

const ControllerRecord& NoteScene::HeldCopy(const Voice& voice, int32_t slot) {
  // A fatal assertion needs a void function, so a wrong slot is reported here and the test goes
  // on.
  EXPECT_EQ(voice.Slots[slot].active, 1) << "slot " << slot;
  return voice.Slots[slot].controller;
}

namespace {

constexpr int32_t kLogRoom = 8192;
MidiEvent gLoggedEvents[kLogRoom];
std::atomic<int32_t> gLoggedCount{0};  // written by the audio thread, read after its buffers

// Empties the whole channel queue in one buffer, where the dispatcher stops after two messages.
// The processors work first, so channel messages they queue are logged in the same pass.
void LoggingDispatch() noexcept {
  WorkMidiProcessors();
  MidiEvent event;
  while (PopEvent(gChannelQueue, event)) {
    const int32_t n = gLoggedCount.load(std::memory_order_relaxed);
    // The count goes on past the room while the events are dropped, which lets the reader notice
    // an overflow.
    if (n < kLogRoom) gLoggedEvents[n] = event;
    // Released after the event is written; the acquiring load in DispatchedChannelMessages
    // therefore sees complete entries.
    gLoggedCount.store(n + 1, std::memory_order_release);
  }
}

}  // namespace

void NoteScene::LogChannelDispatch() {
  gLoggedCount.store(0);
  SetMidiDispatchHook(LoggingDispatch);
}

std::span<const MidiEvent> NoteScene::DispatchedChannelMessages() {
  const int32_t n = gLoggedCount.load(std::memory_order_acquire);
  EXPECT_LE(n, kLogRoom) << "the dispatch log overflowed";
  return {gLoggedEvents, static_cast<size_t>(n < kLogRoom ? n : kLogRoom)};
}

// keyZone holds the zone's index plus one: Map(1, 1, 0, 127, 1) stores 2 for each key, beside a
// pointer to gSceneZones[1]. Keys outside lo..hi keep their earlier mapping, but the channel
// changes for the whole layer.
void NoteScene::Map(int32_t layer, int32_t channel, int32_t lo, int32_t hi, int32_t zone) {
  gCurrentPreset.layerChannel[layer] = channel;
  for (int32_t k = lo; k <= hi; ++k) {
    gCurrentPreset.keyZone[layer][k] = static_cast<int16_t>(zone + 1);
    gCurrentPreset.keyZonePointer[layer][k] = &gSceneZones[zone];
    gCurrentPreset.rangeKey[layer][k] = static_cast<uint8_t>(lo);
  }
}

void NoteScene::Render(int32_t buffers) { ASSERT_EQ(RenderOfflineBuffers(buffers), buffers); }

int32_t NoteScene::ActiveCount() {
  int32_t n = 0;
  // The bound ends the walk if the list ever loops; the result is then kVoiceCount + 1.
  for (Voice* v = gActiveVoices; v && n <= kVoiceCount; v = v->Next) ++n;
  return n;
}

// Returns null when the list has no voice at `index`, so tests check ActiveCount first where that
// matters.
Voice* NoteScene::Active(int32_t index) {
  Voice* v = gActiveVoices;
  for (int32_t i = 0; v && i < index; ++i) v = v->Next;
  return v;
}
