// The offline render: scene, event posting and the buffer loop.
#include "tools/RenderSession.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <numbers>

#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/ZoneSanitize.h"
#include "data/records/BuiltinTables.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleLibraryEntries.h"
#include "engine/loading/LoadJobs.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/players/SoundChannels.h"
#include "engine/voices/ZoneRequests.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/PresetDefaults.h"
#include "data/records/PresetRecord.h"
#include "data/records/PatternDefaults.h"
#include "data/records/ZoneDefaults.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/AudioStartup.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/render/OutputMix.h"
#include "engine/memory/SetupAudioMemory.h"
#include "engine/voices/VoicePool.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiEvent.h"
#include "midi/queues/MidiQueues.h"
#include "platform/audio/AudioBackends.h"
#include "platform/audio/OfflineBackend.h"
#include "platform/audio/OfflineDevice.h"
#include "data/setup/Preferences.h"
#include "data/setup/PreferenceSettings.h"
#include "tools/AnalysisFields.h"
#include "tools/MidiLog.h"
#include "tools/RenderJobTick.h"
#include "tools/SampleLoad.h"
#include "tools/SceneModulators.h"
#include "tools/SetupScene.h"
#include "tools/ZoneFields.h"

namespace {

// Renders a MIDI song offline through the real engine. RenderSong allocates the audio memory,
// opens the offline device, fills the Sample Buffer, builds a zone and Preset scene or loads a
// Setup, then for each buffer posts the events that fall in it and renders it. The scene lives in
// engine globals such as gZones, gCurrentPreset and gSampleBuffer, so renders run one after
// another, with TearDownScene clearing up between them. The helpers return false with a message
// and leave a half-built scene behind, which RenderSong hands to TearDownScene.
constexpr int32_t kMaxRenderZones = 64;
constexpr double kRate = 44100.0;
constexpr double kToneAmplitude = 0.5;
// 317,520,000 frames. Held in memory as stereo floats that is about 2.5 GB, so RenderSong compares
// against this before it reserves the output.
constexpr int64_t kMostFrames = int64_t{2} * 3600 * 44100;
constexpr size_t kMidiLogEntries = size_t{1} << 20;

ZoneRecord gRenderZones[kMaxRenderZones];  // zones after the first, which gZones owns
// FillNewPreset gets its address, so it has static storage and stays valid after BuildPreset
// returns.
PresetActivityBlock gRenderActivity;
// The follower and tracker settings before the render, put back after it.
InputFollowerSettings gFollowersBefore[2];
PitchTrackerSettings gTrackersBefore[2];

// CPU time of the calling thread alone; time spent waiting does not count. A single reading means
// little, so callers subtract two of them.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FillTone(double hz) {
  for (int32_t i = 0; i < kRenderSampleFrames; ++i) {
    // The phase comes from the frame index instead of a running sum, so rounding errors do not
    // build up. The peak is 0.5 × 32767 = 16383.5, which rounds to 16384 and fits 16 bits.
    const double s = kToneAmplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * i / kRate);
    gSampleBuffer[2 * i] = gSampleBuffer[2 * i + 1] = static_cast<int16_t>(std::lround(s));
  }
}

// Counted in frames of gSampleBuffer, not in values: frame f lies at elements 2f and 2f + 1.
struct Region {
  int32_t start;
  int32_t length;  // at least 1
};

// Writes the region into all the play fields that describe it, so that they agree. The end is
// exclusive: start 1000 and length 500 give end 1500. BuildZones calls this before it applies the
// option fields, which can therefore still change the result.
void SetRegion(ZoneRecord& zone, const Region& region) {
  zone.play.start = region.start;
  zone.play.absoluteStart = region.start;
  zone.play.length = region.length;
  zone.play.baseLength = region.length;
  zone.play.end = region.start + region.length;
  zone.play.range = kRenderSampleFrames;
  zone.play.levelPrevious = zone.play.level;
}

// The tone, or the sample file; the region the default zone covers.
bool FillSampleBuffer(const RenderOptions& options, const RenderMaterial& material,
                      Region& region, std::string& message) {
  if (!material.sample) {
    FillTone(options.toneHz);
    region = {0, kRenderSampleFrames};
    return true;
  }
  int32_t loaded = 0;
  if (!LoadSampleFile(*material.sample, options.sampleFrame, loaded, message)) return false;
  // Nothing is loaded when the file has no frames or sampleFrame lies outside the buffer, and that
  // is not an error. The region then still gets length 1, as Region requires.
  region = {options.sampleFrame, loaded > 0 ? loaded : 1};
  return true;
}

// The offline device as the one audio device, with a stereo input when there is input.
bool OpenOfflineDevice(int32_t frames, bool withInput) {
  // One buffer of two channels, which is why FeedInput and the render loop use only buffers[0] and
  // step through it in left and right pairs.
  const OfflineDeviceLayout stereo{1, {2}};
  const OfflineDeviceLayout none{0, {}};
  if (!ConfigureOfflineDevice(stereo, withInput ? stereo : none, frames)) return false;
  const AudioBackend* backends[] = {&gOfflineBackend};
  SetAudioBackends(backends, 1);
  gPreferencesLoaded = 0;
  return InitAudio() == 1;
}

// The input of buffer `b`: the next frames of `input`, silence after its end.
void FeedInput(std::span<const float> input, int64_t b, int32_t frames) {
  AudioBuffer& buffer = OfflineInputList().buffers[0];
  // Index of the buffer's first value in the interleaved input. Buffer 3 at 512 frames starts at 2
  // × 3 × 512 = 3072 and takes 1024 values.
  const size_t first = static_cast<size_t>(2 * b * frames);
  for (size_t i = 0; i < static_cast<size_t>(2 * frames); ++i) {
    // Every value is written, also past the end of the input, so nothing of the previous buffer is
    // heard again.
    buffer.data[i] = first + i < input.size() ? input[first + i] : 0.0f;
  }
}

// Makes zone 1 with CreateDefaultZone and the others as copies of it in gRenderZones, then applies
// each zone's own settings. On failure the zones made so far stay in gZones for TearDownScene.
bool BuildZones(const RenderOptions& options, const Region& region, std::string& message) {
  // The pattern modes play the default Pattern, as in the program's default Setup.
  if (!CreateDefaultPattern()) {
    message = "no memory for the default pattern";
    return false;
  }
  if (!CreateDefaultZone()) {
    message = "no memory for the default zone";
    return false;
  }
  SetRegion(*gZones[0], region);
  // Copied before any option field is applied, so a setting for zone 1 does not spread to the
  // later zones.
  const ZoneRecord base = *gZones[0];
  const size_t count = options.zones.empty() ? 1 : options.zones.size();
  // Checked before the loop, because i indexes gRenderZones directly.
  if (count > kMaxRenderZones) {
    message = "at most 64 zones";
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    ZoneRecord& zone = i == 0 ? *gZones[0] : gRenderZones[i];
    if (i > 0) {
      zone = base;
      // The copy still carries zone 1's identity, so its index, link and id are renumbered. For i
      // = 2 the index and link become 2, the id becomes the base id + 2, and gZoneCount becomes 3.
      zone.index = static_cast<int32_t>(i);
      zone.play.linkedZone = static_cast<int32_t>(i);
      zone.play.id = base.play.id + static_cast<int32_t>(i);
      gZones[i] = &zone;
      gZoneCount = static_cast<int32_t>(i + 1);
    }
    if (options.zones.empty()) continue;
    for (const ZoneFieldSetting& s : options.zones[i]) {
      if (!SetZoneField(zone, s.field, s.value, message)) return false;
    }
  }
  return true;
}

void BuildPreset(const RenderOptions& options) {
  FillNewPreset(gCurrentPreset, "Render", 0, &gRenderActivity);
  // BuildScene reads this pointer afterwards to add the routes, so it has to be set here.
  gEditedPreset.store(&gCurrentPreset);
  std::vector<LayerMapping> maps = options.maps;
  // Without mappings, zone 1 covers keys 0 to 127.
  if (maps.empty()) maps.push_back({0, 0, 0, 127, 1});
  for (const LayerMapping& m : maps) {
    // Mappings are applied in order, so where two share a layer the later one sets the channel and
    // wins on the keys they have in common.
    gCurrentPreset.layerChannel[m.layer] = m.channel;
    for (int32_t k = m.lowKey; k <= m.highKey; ++k) {
      gCurrentPreset.keyZone[m.layer][k] = static_cast<int16_t>(m.zone);
      // Zone numbers count from 1 and gZones from 0: zone 3 is gZones[2].
      gCurrentPreset.keyZonePointer[m.layer][k] = gZones[m.zone - 1];
      gCurrentPreset.rangeKey[m.layer][k] = static_cast<uint8_t>(m.lowKey);
    }
  }
  if (options.unison) {
    for (auto& layer : gCurrentPreset.keyPitch) {
      // 6000 cents is 60 semitones. Every key of every layer gets the same value, so the pitch no
      // longer follows the key.
      for (float& cents : layer) cents = 6000.0f;
    }
  }
}

void Post(const SmfEvent& e) {
  const uint8_t kind = MessageKind(e.status);
  if (kind == kNoteOff || kind == kNoteOn) {
    PostLoggedNote(e.status, e.data1, e.data2);
  } else if (kind == kProgramChange || kind == kChannelPressure) {
    // These messages have a single data byte and the reader leaves data2 at 0, so data1 goes in
    // both places: program 5 is posted as 5, 5.
    PostLoggedChannelMessage(e.status, e.data1, e.data1);
  } else {
    PostLoggedChannelMessage(e.status, e.data1, e.data2);
  }
}

// The follower input and the follower and tracker fields of the options, over the scene's.
void ApplyAnalysisSettings(const RenderOptions& options) {
  // A negative pair means the option was not given, and the scene's input pair stays.
  if (options.followerPair >= 0) gFollowerInputPair.store(options.followerPair);
  for (const AnalysisSetting& s : options.followers)
    *FollowerField(gInputFollowers[s.index], s.field) = s.value;
  for (const AnalysisSetting& s : options.trackers)
    *TrackerField(gPitchTrackers[s.index], s.field) = s.value;
  // Built from the thresholds, so it has to come after the follower fields are set.
  BuildLevelVelocityTable(gInputFollowers[0].threshold, gInputFollowers[1].threshold);
}

// The files of --library-sample as Sample Library entries 1..n, entered as the Sample
// Library enters a file.
bool EnterLibrarySamples(const RenderOptions& options, std::string& message) {
  for (const std::string& path : options.librarySamples) {
    std::error_code ignored;
    const std::string absolute = std::filesystem::absolute(path, ignored).lexically_normal();
    if (!FileSpecFromPath(absolute, gBufferFileReply.file) || !AddSampleFile(nullptr)) {
      message = "cannot enter " + path + " in the Sample Library";
      return false;
    }
  }
  return true;
}

// The zones' Load files and DynL slots fetched by their entry numbers, as after a load.
void LinkZoneSampleFiles() {
  for (int32_t z = 0; z < gZoneCount; ++z) {
    // A slot counts as filled when it has a file number above 0. The flags are set before the
    // refetch below, and the library entries must already exist by then.
    for (DynLoadSlot& slot : gZones[z]->dynSlots) slot.filePresent = slot.fileNumber > 0;
  }
  RefetchSampleFilePointers();
}

// The zones and Preset of the options; a Setup brings its own.
bool BuildScene(const RenderOptions& options, const Region& region, std::string& message) {
  gRecordingsFolder = options.recordingsFolder;
  if (options.setupPath.empty()) {
    // The order matters: the samples take their entry numbers first, the zones' fields then name
    // those numbers, and LinkZoneSampleFiles joins the two. BuildPreset comes last because it
    // stores pointers to the zones.
    if (!EnterLibrarySamples(options, message) || !BuildZones(options, region, message)) return false;
    LinkZoneSampleFiles();
    BuildPreset(options);
  }
  if (!AddSceneModulators(options, message)) return false;
  // The routes come on top of the Preset's own, the Setup's as well as the tone scene's.
  PresetRecord* preset = gEditedPreset.load();
  for (const RouteSetting& route : options.routes) {
    if (!preset) break;
    int32_t& mask = preset->routing[route.layer][route.source];
    // Adds the route's bits to those already set, so 0x1 with 0x4 gives 0x5. The OR is done
    // unsigned because the field is signed and may use its top bit.
    mask = static_cast<int32_t>(static_cast<uint32_t>(mask) | route.mask);
  }
  return true;
}

// The Setup, its Sample Buffer silent but for what FillSampleBuffer puts in.
bool LoadSetup(const RenderOptions& options, std::string& message) {
  if (!LoadSetupScene(options.setupPath, options.saveSetupPath, message)) return false;
  // FillTone writes kRenderSampleFrames frames without looking at the buffer's size, so a shorter
  // buffer has to be refused here.
  if (gSampleFrames < kRenderSampleFrames) {
    message = "the Setup's Sample Buffer is shorter than two seconds";
    return false;
  }
  std::fill_n(gSampleBuffer, 2 * int64_t{gSampleFrames}, int16_t{0});
  return true;
}

// Called on success and on failures at several stages, so it copes with a scene that is only
// partly built: records are freed only where the counts and pointers show that they exist.
void TearDownScene(const RenderOptions& options) {
  // Audio stops before the hooks, zones and records that rendering uses are taken away.
  StopAudio();
  SetMidiDispatchHook(nullptr);
  SetMidiPostHooks(nullptr, nullptr);
  gFollowerInputPair.store(0);
  std::copy_n(gFollowersBefore, 2, gInputFollowers);
  std::copy_n(gTrackersBefore, 2, gPitchTrackers);
  if (!options.setupPath.empty()) {
    ClearSetupScene();
  } else {
    FreeSceneModulators();
    // Only the first zone was allocated. The others live in gRenderZones and just have their
    // pointers cleared below.
    if (gZoneCount > 0 && gZones[0]) FreeMemory(gZones[0]);
    if (gPatternCount > 0 && gPatterns[0]) FreeMemory(gPatterns[0]);
    gPatterns[0] = nullptr;
    gPatternCount = 0;
    for (int32_t i = 0; i < gSampleFileCount; ++i) FreeSampleFileRecord(gSampleFiles[i]);
    gSampleFileCount = 0;
  }
  gRecordingsFolder.clear();
  AbandonZoneSampleList();
  gZoneRequest.active.store(0, std::memory_order_release);
  DisposeSoundChannels();
  for (auto& zone : gZones) zone = nullptr;
  gZoneCount = 0;
  SetAudioBackends(nullptr, 0);
  gAudioDeviceCount = 0;
}

}  // namespace

bool RenderSong(const RenderOptions& options, const SmfSong& song, const RenderMaterial& material,
                RenderResult& result, std::string& message, AudioFileStream* out) {
  const int32_t n = options.bufferFrames;
  const bool withInput = !material.input.empty();
  // Saved before anything can change them, as TearDownScene copies them back on every path that
  // reaches it.
  std::copy_n(gInputFollowers, 2, gFollowersBefore);
  std::copy_n(gPitchTrackers, 2, gTrackersBefore);
  gMemoryBudget = 0xFFFFFFFFu;
  // A Setup starts from the shortest lengths a Setup may hold, as the program does.
  const AudioMemoryLengths lengths =
      options.setupPath.empty() ? AudioMemoryLengths{100, kRenderSampleFrames * 10 / 441, 100}
                                : AudioMemoryLengths{kMinOutputBufferMs, kMinSampleBufferMs, kMinBusMs};
  // For the tone scene the Sample Buffer length is converted from frames to milliseconds at 44.1
  // frames each: 88200 × 10 / 441 = 2000.
  if (AllocateAudioMemory(lengths) != 1) {
    message = "the audio memory could not be allocated";
    return false;
  }
  if (!OpenOfflineDevice(n, withInput)) {
    message = "the offline device does not take this buffer size";
    TearDownScene(options);
    return false;
  }
  BuildBuiltinTables();
  InitEnvelopeLibrary();
  // Has to come before FillSampleBuffer, because LoadSetup clears the whole Sample Buffer and
  // would wipe out the tone or sample.
  if (!options.setupPath.empty() && !LoadSetup(options, message)) {
    TearDownScene(options);
    return false;
  }
  Region region{};
  // FillSampleBuffer sets the region that BuildScene then gives to the zones, so the two cannot
  // change places.
  if (!FillSampleBuffer(options, material, region, message) ||
      !BuildScene(options, region, message)) {
    TearDownScene(options);
    return false;
  }
  gMaxVoices.store(options.maxVoices);
  ResetMidiQueues();
  gRejectedPosts.store(0);
  InstallMidiDispatch();
  StartMidiLog(options.midiLogPath.empty() ? 0 : kMidiLogEntries);
  SetMidiPostHooks(PostLoggedNote, PostLoggedChannelMessage);
  ApplyAnalysisSettings(options);
  StartAudio();
  StartLoadJobs();

  // An event on frame f needs f + 1 frames to be reached. With the last event at 1.0 s this is
  // 44101, and a tail of 2 s makes wanted 132301.
  const int64_t lastFrame =
      song.events.empty() ? 0 : std::llround(song.events.back().seconds * kRate) + 1;
  const int64_t wanted = lastFrame + std::llround(options.tailSeconds * kRate);
  if (wanted > kMostFrames) {
    message = "the song and tail last more than two hours";
    TearDownScene(options);
    return false;
  }
  // Rounded up to whole buffers: 132301 frames at 512 a buffer take 259 buffers, or 132608 frames.
  const int64_t buffers = (wanted + n - 1) / n;
  result = RenderResult{};
  if (!out) result.samples.reserve(static_cast<size_t>(buffers * n * 2));
  size_t next = 0;
  int64_t playingBuffers = 0;
  int64_t jobTicks = 0;
  for (int64_t b = 0; b < buffers; ++b) {
    const int64_t bufferEnd = (b + 1) * n;
    SetMidiLogBuffer(b);
    // Takes the events whose rounded frame lies before the buffer's end and posts them ahead of
    // its rendering. At 512 frames, an event on frame 511 goes to buffer 0 and one on frame 512 to
    // buffer 1. The scan only moves forward, so it relies on the events being in time order.
    while (next < song.events.size() &&
           std::llround(song.events[next].seconds * kRate) < bufferEnd) {
      Post(song.events[next++]);
      ++result.midiEvents;
    }
    if (withInput) FeedInput(material.input, b, n);
    playingBuffers += gPlayingVoiceCount.load();
    const double before = ThreadCpuSeconds();
    // The CPU clock is read right around this call, so posting, input and output copying stay out
    // of cpuSeconds.
    RenderOfflineBuffers(1);
    result.cpuSeconds += ThreadCpuSeconds() - before;
    const std::span<const float> pair(OfflineOutputList().buffers[0].data, 2 * static_cast<size_t>(n));
    if (out) AppendAudioSamples(*out, pair);
    else result.samples.insert(result.samples.end(), pair.begin(), pair.end());
    for (const float s : pair) {
      const float magnitude = std::fabs(s);
      if (magnitude > result.peak) result.peak = magnitude;
      // Counts values, not frames, so one frame can add 2. A value of exactly 1.0 is not counted.
      if (magnitude > 1.0f) ++result.clipped;
    }
    // Catches up with the ticks due by the end of this buffer, which may be none or several. They
    // follow the rendered frames rather than the clock on the wall, so the speed of the machine
    // does not shift them.
    for (const int64_t due = RenderJobTicksDue(bufferEnd); jobTicks < due; ++jobTicks)
      RunRenderJobTick();
  }
  result.frames = buffers * n;
  // For example 4 voices over 100 buffers of 441 frames give 400 × 441 / 44100 = 4 voice seconds.
  result.voiceSeconds = static_cast<double>(playingBuffers) * n / kRate;
  result.midiDropped = gNoteQueue.dropped.load() + gChannelQueue.dropped.load() +
                       gRejectedPosts.load();
  // Stopped here already, so that the log and the Sample Buffer are read while nothing is
  // rendering.
  StopAudio();
  if (!options.midiLogPath.empty() && !WriteMidiLog(options.midiLogPath, message)) {
    TearDownScene(options);
    return false;
  }
  if (!options.writeBufferPath.empty()) {
    // The whole buffer at two values a frame, copied before the scene is torn down.
    result.sampleBuffer.assign(gSampleBuffer, gSampleBuffer + 2 * int64_t{gSampleFrames});
  }
  TearDownScene(options);
  return true;
}
