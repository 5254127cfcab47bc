// vornx-render on Setup files: a Setup built and saved here plays as the tone scene does, a
// Setup saved by the renderer saves again to the same bytes, and a damaged file leaves the
// default Setup with its alert on stderr.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RenderProgram.h"
#include "data/libraries/ClearLibraries.h"
#include "data/setup/DefaultSetup.h"
#include "data/setup/KeyboardMap.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/PresetCodec.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupFileImage.h"
#include "data/setup/SetupSession.h"
#include "data/files/StandardFileReply.h"
#include "data/records/ZoneRecord.h"
#include "data/records/ZoneUnits.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/EnvelopeLibrary.h"
#include "tests/support/ScriptedFileDialogs.h"

namespace {

// One note: `key` from tick 0 to 960 at 480 per quarter, 120 bpm (one second).
std::vector<uint8_t> OneNote(uint8_t key) {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 13,
          0x00, 0x90, key, 100, 0x87, 0x40, 0x80, key, 0, 0x00, 0xFF, 0x2F, 0x00};
}
const std::vector<uint8_t> kOneNote = OneNote(60);

constexpr int32_t kToneFrames = 88200;

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The default Setup with the tone scene's mapping: layer 0, channel 1, every key on zone 1,
// whose region is the two seconds of the tone; `edit` changes it before it is saved.
void SaveToneSceneSetup(const std::string& path, const std::function<void()>& edit = {}) {
  gMemoryBudget = 0xFFFFFFFFu;
  ASSERT_EQ(AllocateAudioMemory({1000, 5000, 1000}), 1);
  InitEnvelopeLibrary();
  ClearAllLibraries();
  BuildDefaultSetup();
  ZoneRecord& zone = *gZones[0];
  zone.play.start = zone.play.absoluteStart = 0;
  zone.play.length = zone.play.baseLength = zone.play.end = kToneFrames;
  zone.lengthUnits = UnitsOfFrames(kToneFrames);
  zone.lengthRemainder = RemainderOfFrames(kToneFrames);
  PresetRecord& preset = *gPresets[0];
  for (int k = 0; k < 128; ++k) {
    preset.keyZone[0][k] = 1;
    preset.rangeKey[0][k] = 0;
  }
  preset.layerChannel[0] = 0;
  if (edit) edit();
  gSetupChanged = 1;
  {
    ScopedScriptedDialogs dialogs;
    dialogs->saveAnswers.push_back(SaveFileAnswer{true, path, false});
    EXPECT_EQ(SaveSetup(), 0);
  }
  ClearAllLibraries();
  ReleaseAudioMemory();
  gSetupFileReply = StandardFileReply{};
  gSetupHasCurrentFile = 0;
  gSetupChanged = gPresetModified = 0;
}

// Block 5 of two saves differs only in run-time fields (replacing flags, aliases of files
// replaced under new inodes, the previous map image): everything before and after it is equal.
void ExpectSameButReferences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                             size_t presets) {
  ASSERT_EQ(a.size(), b.size());
  const size_t references = kSetupPresetsOffset + presets * kPresetRecordSize;
  const size_t tail = kKeyboardMapImageSize + kSnapSetsBlockSize + kEnvironmentListSize +
                      kSampleEditorViewMemoriesSize;
  ASSERT_GT(a.size(), references + kSetupReferencesSize + tail);
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + references, b.begin()));
  EXPECT_TRUE(std::equal(a.end() - tail, a.end(), b.end() - tail));
}

}  // namespace

TEST_F(CommandLine, ASavedToneSceneSetupRendersAsTheToneScene) {
  WriteFile("one.mid", kOneNote);
  SaveToneSceneSetup(Path("Tone Setup"));
  const ProgramRun scene = Render("--midi " + Path("one.mid") + " --out " + Path("scene.wav"));
  ASSERT_EQ(scene.exitCode, 0) << scene.output;
  const ProgramRun setup = Render("--setup '" + Path("Tone Setup") + "' --midi " + Path("one.mid") +
                                  " --out " + Path("setup.wav"));
  ASSERT_EQ(setup.exitCode, 0) << setup.output;
  const std::vector<uint8_t> expected = Bytes(Path("scene.wav"));
  ASSERT_GT(expected.size(), 44u + 4 * 44100u);
  EXPECT_TRUE(Bytes(Path("setup.wav")) == expected);
  EXPECT_NE(setup.output.find("voice_seconds=1."), std::string::npos) << setup.output;
}

// The Setup's first Midi Processor maps every key an octave up through Table 1: its note and
// note off play and end as the key an octave up does without it.
TEST_F(CommandLine, ASetupWhoseProcessorMapsKeysRendersTheMappedPitches) {
  WriteFile("60.mid", OneNote(60));
  WriteFile("72.mid", OneNote(72));
  SaveToneSceneSetup(Path("Plain Setup"));
  SaveToneSceneSetup(Path("Mapped Setup"), [] {
    TableRecord& octaveUp = *gTables[0];
    octaveUp.length = 128;
    for (int i = 0; i < 128; ++i) octaveUp.values[i] = static_cast<float>(i + 12);
    MidiProcessorRecord& mapper = *gMidiProcessors[0];
    mapper.enabled = 1;
    mapper.noteOutKind = kNoteOnKind;
    mapper.noteOutChoice = 134;
    mapper.noteOutData1 = -1;
    mapper.noteTableNumber = 1;
    mapper.noteTable = &octaveUp;
  });
  const ProgramRun direct = Render("--setup '" + Path("Plain Setup") + "' --midi " + Path("72.mid") +
                                   " --out " + Path("direct.wav"));
  ASSERT_EQ(direct.exitCode, 0) << direct.output;
  const ProgramRun mapped = Render("--setup '" + Path("Mapped Setup") + "' --midi " +
                                   Path("60.mid") + " --out " + Path("mapped.wav"));
  ASSERT_EQ(mapped.exitCode, 0) << mapped.output;
  const ProgramRun unmapped = Render("--setup '" + Path("Plain Setup") + "' --midi " +
                                     Path("60.mid") + " --out " + Path("unmapped.wav"));
  ASSERT_EQ(unmapped.exitCode, 0) << unmapped.output;
  const std::vector<uint8_t> expected = Bytes(Path("direct.wav"));
  ASSERT_GT(expected.size(), 44u + 4 * 44100u);
  EXPECT_TRUE(Bytes(Path("mapped.wav")) == expected);
  EXPECT_FALSE(Bytes(Path("unmapped.wav")) == expected);
  EXPECT_NE(mapped.output.find("voice_seconds=1."), std::string::npos) << mapped.output;
}

// The first read settles what a new Setup leaves open (the Preset's region length 0 becomes the
// whole Sample Buffer, the Midi Processor's step position its first step); from then on a
// read and a save change nothing.
TEST_F(CommandLine, ASetupSavedByTheRendererSavesAgainToTheSameBytes) {
  WriteFile("none", {0, 0, 0, 0});
  for (const auto& [from, to] : {std::pair{"none", "A"}, {"A", "B"}, {"B", "C"}}) {
    const ProgramRun run = Render("--setup " + Path(from) + " --save-setup " + Path(to));
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  ExpectSameButReferences(Bytes(Path("B")), Bytes(Path("C")), 1);
  for (const char* kind : {"Zones", "Envelopes", "Patterns", "Tables", "Controllers", "Samples",
                           "MProcessors", "MSnapshots"}) {
    const std::vector<uint8_t> b = Bytes(Path(std::string("Libraries/B ") + kind));
    ASSERT_FALSE(b.empty()) << kind;
    EXPECT_TRUE(b == Bytes(Path(std::string("Libraries/C ") + kind))) << kind;
  }
  // Saved over itself, the file keeps its bytes too.
  const ProgramRun again = Render("--setup " + Path("C") + " --save-setup " + Path("C"));
  ASSERT_EQ(again.exitCode, 0) << again.output;
  ExpectSameButReferences(Bytes(Path("B")), Bytes(Path("C")), 1);
}

TEST_F(CommandLine, ADamagedSetupLeavesTheDefaultSetupAndSaysWhy) {
  WriteFile("one.mid", kOneNote);
  WriteFile("none", {0, 0, 0, 0});
  ASSERT_EQ(Render("--setup " + Path("none") + " --save-setup " + Path("A")).exitCode, 0);
  std::vector<uint8_t> cut = Bytes(Path("A"));
  cut.resize(kSetupPresetsOffset + 100);  // ends inside Preset 1
  WriteFile("cut", cut);
  const struct {
    const char* file;
    const char* says;
    const char* savedAs;  // named as long as "A": the aliases keep their sizes
  } cases[] = {{"none", "Old File Format! You need to use Vorn v2.5x", "X"},
               {"cut", "File Error!", "Y"}};
  for (const auto& c : cases) {
    const ProgramRun run = Render("--setup " + Path(c.file) + " --midi " + Path("one.mid") +
                                  " --save-setup " + Path(c.savedAs));
    EXPECT_EQ(run.exitCode, 0) << c.file << ": " << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.file << ": " << run.output;
    // The default Setup's Preset maps no key: the note plays nothing.
    EXPECT_NE(run.output.find("voice_seconds=0.000000"), std::string::npos) << run.output;
    ExpectSameButReferences(Bytes(Path("A")), Bytes(Path(c.savedAs)), 1);
  }
}
