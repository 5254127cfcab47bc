// ReadSetupFile, OpenOtherSetup and FixOldSetupPreferences.
#include "data/setup/ReadSetupFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/setup/ApplyLoadedSetup.h"
#include "data/libraries/ClearLibraries.h"
#include "data/records/ControllerDefaults.h"
#include "data/hooks/DataUiHooks.h"
#include "data/setup/DefaultSetup.h"
#include "data/hooks/EngineAccess.h"
#include "data/samples/ExportNames.h"
#include "data/libraries/Libraries.h"
#include "data/hooks/MidiAccess.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/PatternDefaults.h"
#include "data/setup/Preferences.h"
#include "data/setup/SaveQuestion.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupFileImage.h"
#include "data/codecs/SnapSetCodec.h"
#include "data/codecs/SampleEditorViewMemoryCodec.h"
#include "data/setup/SetupLibraryFallback.h"
#include "data/setup/SetupSession.h"
#include "data/records/TableDefaults.h"
#include "data/records/ZoneDefaults.h"
#include "platform/files/FileDialogs.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

namespace {

// Reading a Setup goes in two stages. The file is first read and decoded into a scratch image
// while the current Setup stays untouched; then the engine is stopped, the libraries are emptied
// and the image moves into the globals. A refusal therefore ends before the first global changes,
// while a later failure has to end in the default Setup. OpenOtherSetup puts the save question and
// the file dialog in front and hands its choice over through gSetupFileReply.
constexpr int kOldFormatAlert = 95;
// The largest Setup file: every Preset present and every alias at its largest.
constexpr uint64_t kLargestSetupFile = kSetupPresetsOffset + uint64_t{kMaxPresets} * 42544 +
                                       kSetupReferencesSize + 8 * uint64_t{65535} +
                                       kKeyboardMapImageSize + kSnapSetsBlockSize +
                                       kEnvironmentListSize + kSampleEditorViewMemoriesSize;

// The file's bytes as far as they go, at most the largest Setup file. A read error is an
// error, whatever had arrived before it; a file shorter than it was said to be is simply short.
int ReadWholeFile(const FileSpec& file, std::vector<uint8_t>& bytes) {
  int fd = -1;
  if (const int err = OpenForReading(file, fd); err != kNoErr) return err;
  uint64_t size = 0;
  int err = FileSizeOf(fd, size);
  if (err == kNoErr) {
    // The size is capped before the buffer is allocated, so an oversized file costs no more memory
    // than the largest Setup. The second resize drops the part that did not arrive.
    bytes.resize(static_cast<size_t>(std::min(size, kLargestSetupFile)));
    size_t got = 0;
    err = ReadUpTo(fd, bytes, got);
    bytes.resize(got);
  }
  CloseFile(fd);
  return err;
}

// The checked image takes the place of what ClearAllLibraries emptied.
void StoreImage(SetupFileImage& image) {
  gPreferences = image.preferences;
  for (int slot = 0; slot < kMaxPresets; ++slot) {
    gPresets[slot] = image.presets[slot];
    // The Preset now belongs to gPresets; left in the image, it would be freed by the image's
    // destructor.
    image.presets[slot] = nullptr;
  }
  for (int slot = 0; slot < kLibraryReferenceSlots; ++slot) {
    LibraryReferenceSlot& reference = gLibraryReferences.slots[slot];
    reference.reply = image.replies[slot];
    reference.alias = std::move(image.aliases[slot]);
    reference.noFile = false;
    reference.readPartly = false;
  }
  std::memcpy(gSetupKeyboardMapImage, image.previousKeyMap, kKeyboardMapImageSize);
  // A map that arrived whole replaces the image just copied from the file with its own encoding,
  // made after the default digit keys are filled in so that the two match. Otherwise gKeyboardMap
  // is left alone.
  if (image.keyMapRead) {
    gKeyboardMap = image.keyMap;
    FillDefaultDigitKeys(gKeyboardMap);
    EncodeKeyboardMap(gKeyboardMap, gSetupKeyboardMapImage);
  }
  std::copy(image.snapSets, image.snapSets + image.snapSetsRead, gSnapSets);
  // The count of whole Snap Sets is also the index of the first one cut: with 5 read, 0 to 4 are
  // copied above and the cut bytes go to 5. The test keeps that index inside the array when all
  // arrived.
  if (image.snapSetsRead < kMaxSnapSets)
    DecodeCutSnapSetRecord(image.cutSnapSet, gSnapSets[image.snapSetsRead]);
  if (image.environmentsRead) gEnvironments = image.environments;
  std::copy(image.viewMemories.begin(), image.viewMemories.end(), gSampleEditorViewMemories);
  if (image.viewMemories.size() < kViewMemoryCount)
    DecodeCutSampleEditorViewMemory(image.cutViewMemory, gSampleEditorViewMemories[image.viewMemories.size()]);
}

void FinishRead() {
  SetAudioStoppedFlag(0);
  gAppReady = 1;
}

}  // namespace

bool ReadSetupFile() {
  std::vector<uint8_t> bytes;
  if (const int err = ReadWholeFile(gSetupFileReply.file, bytes); err != kNoErr) {
    ReportFileError(err);
    return false;
  }
  SetupFileImage image;
  const SetupImageResult read = ReadSetupImage(bytes, image);
  if (read.status == SetupImageStatus::WrongVersion) {
    ShowAlert(kOldFormatAlert);
    return false;
  }
  // Both flags change before the voices are released and the engine stops, and the libraries are
  // emptied last, when nothing should be playing from them.
  SetAudioStoppedFlag(1);
  gAppReady = 0;
  gSetupVersion = image.version;
  gRecordingsFolder = gSetupFileReply.file.folder;
  ReleaseActiveVoices();
  StopEngine();
  ClearAllLibraries();
  // The old Setup is already gone here, so the default one takes its place and the result is true;
  // OpenOtherSetup then keeps the new file reply.
  if (read.status == SetupImageStatus::Failed) {
    ReportFileError(read.error);
    BuildDefaultSetup();
    FinishRead();
    return true;
  }
  StoreImage(image);
  // Cleared before the libraries are read and the Setup is applied, so a change flagged by those
  // steps would not be lost.
  gSetupChanged = 0;
  gPresetModified = 0;
  ReadSetupLibrariesOrFallBack();
  if (gSetupVersion != kSetupVersion) FixOldSetupPreferences();
  ApplyLoadedSetup();
  RestartMidiMonitor();
  // After an older version is read this is 0, which makes the next SaveSetup ask for a file
  // instead of writing over the old one.
  gSetupHasCurrentFile = gSetupVersion == kSetupVersion ? 1 : 0;
  SetSetupWindowTitle(gSetupFileReply.file.name);
  FinishRead();
  return true;
}

void FixOldSetupPreferences() {
  PreferencesRecord& p = gPreferences;
  GatherAudioDevicePreferences();
  p.inputDevicePairs = 1;
  p.outputDevicePairs = 1;
  const uint8_t firstPairOnly[kBusPairs] = {1, 0, 0, 0};
  std::memcpy(p.inputPairs, firstPairOnly, sizeof firstPairOnly);
  std::memcpy(p.outputPairs, firstPairOnly, sizeof firstPairOnly);
}

void OpenOtherSetup() {
  if (!OfferToSaveSetup("Open other Setup", StoreOnSave::AskFirst)) return;
  // Copied after the save question, since a Save As there may have changed the reply.
  // ReadSetupFile takes its file from this global, so it must be overwritten before the outcome is
  // known.
  const StandardFileReply kept = gSetupFileReply;
  // Setup files are known by their version word: the dialog lists every file.
  OpenFileRequest request;
  request.title = "Open other Setup";
  request.folder = gSetupFileReply.file.folder;
  const OpenFileAnswer answer = AskOpenFile(request);
  FileSpec chosen;
  if (!answer.chosen || answer.paths.empty() || !FileSpecFromPath(answer.paths.front(), chosen)) {
    gSetupFileReply = kept;
    return;
  }
  gSetupFileReply.file = chosen;
  gSetupFileReply.good = true;
  if (!ReadSetupFile()) gSetupFileReply = kept;
}
