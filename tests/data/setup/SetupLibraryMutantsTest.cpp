// A Setup file and every library file, cut and mutated at their fields (the count, every word
// of the records: lengths, alias sizes, Pattern chain ends), read by a Setup and by Load Library:
// each is read whole, kept in part with the damage note, or refused, never a crash, a leak (the
// sanitizer build), a count beyond the library's room, or a live record changed by a refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/codecs/MacRoman.h"
#include "data/files/StandardFileReply.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/records/Memory.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/setup/ReadSetupFile.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupFileImage.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "data/records/ZoneRecord.h"
#include "tests/data/SetupWorld.h"
#include "tests/support/Mutants.h"
#include "tests/support/RunProgram.h"

namespace {

constexpr size_t kMagicBytes = 16;

// The count at 16, then every word of the records after it.
std::vector<MutantField> LibraryFields(size_t size) {
  std::vector<MutantField> fields{{kMagicBytes, 4}};
  for (size_t at = kMagicBytes + 4; at + 4 <= size; at += 4) fields.push_back({at, 4});
  return fields;
}

bool NoteSays(const RecordedDataUi& ui, const char* words) {
  for (const auto& [title, text] : ui.notes)
    if (title.find(words) != std::string::npos || text.find(words) != std::string::npos) return true;
  return false;
}

int32_t SimplePatterns() {
  int32_t n = 0;
  for (int32_t i = 0; i < gPatternCount; ++i)
    if (BoundedField(gPatterns[i]->name) == "Simple Pattern") ++n;
  return n;
}

class SetupMutants : public SetupWorld {
protected:
  void SetUp() override {
    SetupWorld::SetUp();
    LibraryWorld::AddZones(1);
    LibraryWorld::AddEnvelopes(1);
    LibraryWorld::AddTables(1, 6);
    auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
    InitNewPattern(*pattern, gPatternCount + 1);
    gPatterns[gPatternCount++] = pattern;
    AddProgramChanger();
    CreateEmptySnapshot();
    ASSERT_EQ(RunProgram({"sox", "-D", "-n", "-r", "44100", "-b", "16", "-c", "2",
                          folder.Path("sound.aif"), "synth", "100s", "sine", "440"})
                  .status,
              0);
    gBufferFileReply.file = folder.File("sound.aif");
    ASSERT_NE(AddSampleFile(nullptr), nullptr);
    dialogs->saveAnswers.push_back(SaveFileAnswer{true, folder.Path("Concert Setup"), false});
    gSetupChanged = 1;
    ASSERT_EQ(SaveSetup(), 0);
  }

  // Opens the Setup with `bytes` as the library `suffix` and classifies what its reader did.
  void Try(const std::string& suffix, const std::vector<uint8_t>& bytes, MutantTally& tally) {
    WriteBytes(folder.Path("Libraries/Concert " + suffix), bytes);
    ui->notes.clear();
    ui->alerts.clear();
    ASSERT_TRUE(FileSpecFromPath(folder.Path("Concert Setup"), gSetupFileReply.file));
    ASSERT_TRUE(ReadSetupFile());
    if (NoteSays(*ui.operator->(), "is not a")) ++tally.refused;
    else if (NoteSays(*ui.operator->(), "could not be read whole")) ++tally.mended;
    else ++tally.whole;
    CheckLibraries();
  }
  void CheckLibraries() {
    const struct {
      int32_t count, most;
    } counts[] = {{gZoneCount, kMaxZones},         {gEnvelopeCount, kMaxEnvelopes},
                  {gPatternCount, kMaxPatterns},   {gTableCount, kMaxTables},
                  {gSampleFileCount, kMaxSampleFiles}, {gControllerCount, kMaxControllers},
                  {gMidiProcessorCount, kMaxMidiProcessors},
                  {gMidiSnapshotCount, kMaxMidiSnapshots}};
    for (const auto& c : counts) {
      ASSERT_GE(c.count, 0);
      ASSERT_LE(c.count, c.most);
    }
    // A count of 0 or less is a whole file of no records; only Patterns always keep one.
    ASSERT_GE(gPatternCount, 1);
    ASSERT_LE(SimplePatterns(), 1);  // the built-in Pattern is made once, never twice
  }
};

class SetupLibraryMutants : public SetupMutants, public testing::WithParamInterface<const char*> {};

// The Setup file itself: the version word, the preferences block, the presence map, the
// Presets, the reference block with its alias sizes and aliases, and the blocks after it.
TEST_F(SetupMutants, EveryCutAndMutantOfTheSetupIsReadMendedOrRefused) {
  const std::string path = folder.Path("Concert Setup");
  const std::vector<uint8_t> image = ReadBytes(path);
  ASSERT_GT(image.size(), kSetupPresetsOffset);
  std::vector<MutantField> fields;
  for (size_t at = 0; at + 4 <= image.size(); at += 4)
    if (at < kSetupPresetsOffset + 512 || image.size() - at < 8192 || at % 64 == 0)
      fields.push_back({at, 4});
  MutantTally tally;
  const auto read = [&](const std::vector<uint8_t>& bytes) {
    WriteBytes(path, bytes);
    ui->notes.clear();
    ui->alerts.clear();
    ASSERT_TRUE(FileSpecFromPath(path, gSetupFileReply.file));
    const std::vector<ZoneRecord*> zones(gZones, gZones + gZoneCount);
    const bool accepted = ReadSetupFile();
    if (!accepted) {
      // A refused Setup leaves the running one as it was.
      ASSERT_EQ(std::vector<ZoneRecord*>(gZones, gZones + gZoneCount), zones);
      ++tally.refused;
    } else if (!ui->alerts.empty() || !ui->notes.empty()) ++tally.mended;
    else ++tally.whole;
    CheckLibraries();
  };
  for (const size_t length : CutLengths(image.size(), 997)) {
    read({image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length)});
    if (HasFatalFailure()) return;
  }
  Mutator mutator(52);
  for (int i = 0, n = MutantCount(300); i < n; ++i) {
    read(mutator.Next(image, fields));
    if (HasFatalFailure()) return;
  }
  std::printf("%s\n", tally.Line("setup file").c_str());
}

TEST_P(SetupLibraryMutants, EveryCutAndMutantIsReadWholeKeptInPartOrRefused) {
  const std::string suffix = GetParam();
  const std::string path = folder.Path("Libraries/Concert " + suffix);
  const std::vector<uint8_t> image = ReadBytes(path);
  ASSERT_GT(image.size(), kMagicBytes) << path;
  MutantTally tally;
  for (const size_t length : CutLengths(image.size())) {
    Try(suffix, std::vector<uint8_t>(image.begin(), image.begin() + length), tally);
    if (HasFatalFailure()) return;
  }
  const std::vector<MutantField> fields = LibraryFields(image.size());
  Mutator mutator(52);
  for (int i = 0, mutants = MutantCount(150); i < mutants; ++i) {
    Try(suffix, mutator.Next(image, fields), tally);
    if (HasFatalFailure()) return;
  }
  std::printf("%s\n", tally.Line("library " + suffix).c_str());
}

// Load Library with the same mutants, appending and replacing in turn: a file whose magic is
// not the kind's changes no record of the live library.
struct Loader {
  const char* suffix;
  void (*load)();
  std::vector<const void*> (*records)();
};

template <typename Record, size_t N>
std::vector<const void*> Records(Record* const (&slots)[N], int32_t count) {
  return std::vector<const void*>(slots, slots + std::clamp<int32_t>(count, 0, N));
}

const Loader kLoaders[] = {
    {"Zones", LoadZoneLibraryFile, [] { return Records(gZones, gZoneCount); }},
    {"Envelopes", LoadEnvelopeLibraryFile, [] { return Records(gEnvelopes, gEnvelopeCount); }},
    {"Patterns", LoadPatternLibraryFile, [] { return Records(gPatterns, gPatternCount); }},
    {"Tables", LoadTableLibraryFile, [] { return Records(gTables, gTableCount); }},
    {"Controllers", LoadControllerLibraryFile,
     [] { return Records(gControllers, gControllerCount); }},
    {"Samples", LoadSampleLibraryFile, [] { return Records(gSampleFiles, gSampleFileCount); }},
};

class LibraryLoadMutants : public SetupLibraryMutants {};

TEST_P(LibraryLoadMutants, AForeignFileChangesNoLiveRecordAndTheRestLoadOrAreRefused) {
  const Loader& loader = kLoaders[std::stoi(GetParam())];
  SCOPED_TRACE(loader.suffix);
  const std::string path = folder.Path(std::string("Libraries/Concert ") + loader.suffix);
  const std::vector<uint8_t> image = ReadBytes(path);
  ASSERT_GT(image.size(), kMagicBytes);
  const size_t magicEnd = std::find(image.begin(), image.end(), 0) - image.begin() + 1;
  MutantTally tally;
  Mutator mutator(16);
  const std::vector<MutantField> fields = LibraryFields(image.size());
  const std::vector<size_t> cuts = CutLengths(image.size());
  const int mutants = MutantCount(150);
  for (size_t i = 0; i < cuts.size() + static_cast<size_t>(mutants); ++i) {
    const std::vector<uint8_t> bytes =
        i < cuts.size() ? std::vector<uint8_t>(image.begin(), image.begin() + cuts[i])
                        : mutator.Next(image, fields);
    WriteBytes(folder.Path("mutant"), bytes);
    Work("mutant");
    ui->notes.clear();
    ui->alerts.clear();
    ui->fileErrors.clear();
    ui->appendAnswers = {i % 2 == 0};
    const std::vector<const void*> before = loader.records();
    loader.load();
    const bool foreign =
        bytes.size() < magicEnd || !std::equal(image.begin(), image.begin() + magicEnd, bytes.begin());
    if (foreign) {
      ASSERT_EQ(loader.records(), before) << "mutant " << i;
    }
    const bool told = !ui->notes.empty() || !ui->alerts.empty() || !ui->fileErrors.empty();
    if (loader.records() == before) ++tally.refused;
    else if (told) ++tally.mended;
    else ++tally.whole;
    // Appends fill the library: start each from the Setup's own libraries again.
    if (gZoneCount > 8 || gEnvelopeCount > 8 || gPatternCount > 8 || gTableCount > 8 ||
        gControllerCount > 8) {
      ASSERT_TRUE(FileSpecFromPath(folder.Path("Concert Setup"), gSetupFileReply.file));
      ASSERT_TRUE(ReadSetupFile());
    }
  }
  std::printf("%s\n", tally.Line(std::string("load ") + loader.suffix).c_str());
}

INSTANTIATE_TEST_SUITE_P(EachKind, LibraryLoadMutants,
                         testing::Values("0", "1", "2", "3", "4", "5"));

INSTANTIATE_TEST_SUITE_P(EachKind, SetupLibraryMutants,
                         testing::Values("Zones", "Envelopes", "Patterns", "Tables", "Samples",
                                         "MSnapshots", "Controllers", "MProcessors"));

}  // namespace
