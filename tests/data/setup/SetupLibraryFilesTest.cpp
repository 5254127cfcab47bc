// Library files of a Setup that are damaged, foreign, copied elsewhere or unnamable in the
// stored form, through Open, plain Save and Save As: what the user is told, and that no byte of
// a readable file is lost or overwritten without asking.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/data/SetupWorld.h"
#include "data/libraries/ClearLibraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/Memory.h"
#include "data/records/PatternDefaults.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryReferences.h"
#include "data/libraries/LibraryWriters.h"
#include "data/setup/DefaultSetup.h"
#include "data/setup/ReadSetupFile.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "data/records/ZoneRecord.h"
#include "tests/support/ScriptedFileDialogs.h"

namespace {

// A library kind as the tests damage it: the file's suffix, how to give the Setup one more
// record of it, and its count.
struct Kind {
  const char* suffix;
  std::function<void()> add;
  std::function<int32_t()> count;
};

bool AnyNoteSays(const RecordedDataUi& ui, const std::string& words) {
  for (const auto& [title, text] : ui.notes)
    if (title.find(words) != std::string::npos || text.find(words) != std::string::npos) return true;
  return false;
}

class SetupLibraryFiles : public SetupWorld {
protected:
  void SetUp() override {
    SetupWorld::SetUp();
    for (const Kind& kind : Kinds()) kind.add();
  }
  // The first save of the Setup into `where` (a folder made under the test's one).
  void SaveAs(const std::string& where, const std::string& name) {
    std::filesystem::create_directories(where);
    dialogs->saveAnswers.push_back(SaveFileAnswer{true, where + "/" + name, false});
    gSetupChanged = 1;
    ASSERT_EQ(SaveSetup(), 0);
  }
  void Open(const std::string& path) {
    ASSERT_TRUE(FileSpecFromPath(path, gSetupFileReply.file));
    ASSERT_TRUE(ReadSetupFile());
  }
  // Every file under the folder with its size and a digest of its bytes.
  static std::map<std::string, std::string> Contents(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      const std::vector<uint8_t> bytes = ReadBytes(entry.path().string());
      files[entry.path().string()] =
          std::to_string(bytes.size()) + " " +
          std::to_string(std::hash<std::string>{}(std::string(bytes.begin(), bytes.end())));
    }
    return files;
  }
  static const std::vector<Kind>& Kinds();
};

const std::vector<Kind>& SetupLibraryFiles::Kinds() {
  static const std::vector<Kind> kinds = {
      {"Zones", [] { LibraryWorld::AddZones(3); }, [] { return gZoneCount; }},
      {"Envelopes", [] { LibraryWorld::AddEnvelopes(2); }, [] { return gEnvelopeCount; }},
      {"Patterns",
       [] {
         auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
         InitNewPattern(*pattern, gPatternCount + 1);
         gPatterns[gPatternCount++] = pattern;
       },
       [] { return gPatternCount; }},
      {"Tables", [] { LibraryWorld::AddTables(2, 10); }, [] { return gTableCount; }},
      {"Controllers", [] {}, [] { return gControllerCount; }},
      {"MProcessors", [] { AddProgramChanger(); }, [] { return gMidiProcessorCount; }},
      {"MSnapshots", [] { CreateEmptySnapshot(); }, [] { return gMidiSnapshotCount; }},
  };
  return kinds;
}


// A library cut inside its last record keeps the records before it, says so, and a plain Save
// replaces the file only when the user agrees; the Setup file stays as it was until then.
TEST_F(SetupLibraryFiles, ACutLibraryKeepsItsWholeRecordsAndIsReplacedOnlyWhenAllowed) {
  const std::string setup = folder.path + "/Concert Setup";
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.suffix);
    ClearAllLibraries();
    BuildDefaultSetup();
    for (const Kind& k : Kinds()) k.add();
    const int32_t stored = kind.count();
    std::filesystem::remove_all(folder.path);
    SaveAs(folder.path, "Concert Setup");
    const std::string library = folder.path + "/Libraries/Concert " + kind.suffix;
    std::vector<uint8_t> bytes = ReadBytes(library);
    bytes.resize(bytes.size() - 10);
    WriteBytes(library, bytes);
    ui->notes.clear();
    ui->alerts.clear();
    Open(setup);
    EXPECT_EQ(kind.count(), stored - 1);
    EXPECT_TRUE(AnyNoteSays(*ui.operator->(), "Concert " + std::string(kind.suffix)));

    const auto before = Contents(folder.path);
    ui->yesNoAnswers.push_back(false);
    gSetupChanged = 1;
    EXPECT_NE(SaveSetup(), 0);
    EXPECT_EQ(Contents(folder.path), before);
    ASSERT_FALSE(ui->yesNoQuestions.empty());
    EXPECT_NE(ui->yesNoQuestions.back().find("Concert " + std::string(kind.suffix)),
              std::string::npos);

    ui->yesNoAnswers.push_back(true);
    EXPECT_EQ(SaveSetup(), 0);
    EXPECT_NE(ReadBytes(library), bytes);
    Open(setup);
    EXPECT_EQ(kind.count(), stored - 1);
    ui->yesNoQuestions.clear();
    gSetupChanged = 1;
    EXPECT_EQ(SaveSetup(), 0);  // read whole now: nothing to ask
    EXPECT_TRUE(ui->yesNoQuestions.empty());
  }
}

// A count larger than the records the file holds keeps every record there is (the sanitizer
// build also sees that none is leaked).
TEST_F(SetupLibraryFiles, ACountBeyondTheRecordsKeepsTheRecordsThereAre) {
  SaveAs(folder.path, "Concert Setup");
  const int32_t zones = gZoneCount;
  const std::string library = folder.path + "/Libraries/Concert Zones";
  std::vector<uint8_t> bytes = ReadBytes(library);
  bytes[19] = static_cast<uint8_t>(zones + 5);
  WriteBytes(library, bytes);
  Open(folder.path + "/Concert Setup");
  EXPECT_EQ(gZoneCount, zones);
  EXPECT_TRUE(AnyNoteSays(*ui.operator->(), "Concert Zones"));
}

// A file that is no library in a library's place: Open names it, a plain Save says why it
// cannot write and that Save As can, and writes nothing; Save As then keeps everything.
TEST_F(SetupLibraryFiles, AForeignFileIsNamedOnOpenAndNeverReplacedByAPlainSave) {
  SaveAs(folder.path, "Concert Setup");
  const std::string library = folder.path + "/Libraries/Concert Envelopes";
  const std::vector<uint8_t> foreign = {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'b', 'r', 'a',
                                        'r', 'y', ' ', 'f', 'i', 'l', 'e', '!', '\n'};
  WriteBytes(library, foreign);
  Open(folder.path + "/Concert Setup");
  EXPECT_TRUE(AnyNoteSays(*ui.operator->(), "Concert Envelopes"));
  EXPECT_EQ(gEnvelopeCount, 1);

  const auto before = Contents(folder.path);
  ui->notes.clear();
  gSetupChanged = 1;
  EXPECT_NE(SaveSetup(), 0);
  EXPECT_EQ(Contents(folder.path), before);
  EXPECT_TRUE(AnyNoteSays(*ui.operator->(), "Concert Envelopes"));
  EXPECT_TRUE(AnyNoteSays(*ui.operator->(), "Save As"));
  EXPECT_TRUE(ui->fileErrors.empty());

  gSaveAsRequested = 1;
  SaveAs(folder.path + "/New", "Other Setup");
  gSaveAsRequested = 0;
  EXPECT_EQ(ReadBytes(library), foreign);
  EXPECT_TRUE(PathExists(folder.path + "/New/Libraries/Other Envelopes"));
}

// A Setup folder copied whole is read and saved (twice) from its own copies: the original's
// bytes are untouched.
TEST_F(SetupLibraryFiles, ACopiedSetupFolderUsesItsOwnLibraries) {
  const std::string a = folder.path + "/A";
  const std::string b = folder.path + "/B";
  SaveAs(a, "Concert Setup");
  std::filesystem::copy(a, b, std::filesystem::copy_options::recursive);
  const auto original = Contents(a);
  Open(b + "/Concert Setup");
  for (int pass = 0; pass < 2; ++pass) {
    SetField(gZones[0]->name, pass == 0 ? "Copied once" : "Copied twice");
    gSetupChanged = 1;
    ASSERT_EQ(SaveSetup(), 0);
  }
  EXPECT_EQ(Contents(a), original);
  EXPECT_EQ(gLibraryReferences.slots[0].reply.file.folder, b + "/Libraries");
  Open(b + "/Concert Setup");
  EXPECT_EQ(BoundedField(gZones[0]->name), "Copied twice");
}

// Names are stored in Mac Roman: a library named after a Setup is named as the stored name
// reads back, and a Save As name the stored form cannot keep is refused before anything is
// written.
TEST_F(SetupLibraryFiles, NamesOutsideTheStoredFormAreRefusedOrNamedAsStored) {
  EXPECT_EQ(LibraryFileNameFor("\xE6\x97\xA5\xE6\x9C\xAC Setup", " Zones"), "?? Zones");
  EXPECT_EQ(LibraryFileNameFor("Caf\xC3\xA9 Setup", " Zones"), "Caf\xC3\xA9 Zones");
  dialogs->saveAnswers.push_back(
      SaveFileAnswer{true, folder.path + "/\xE6\x97\xA5\xE6\x9C\xAC Setup", false});
  gSetupChanged = 1;
  EXPECT_NE(SaveSetup(), 0);
  EXPECT_TRUE(NamesIn(folder.path).empty());
  EXPECT_TRUE(AnyNoteSays(*ui.operator->(), "\xE6\x97\xA5\xE6\x9C\xAC Setup"));
  EXPECT_EQ(gSetupHasCurrentFile, 0);

  Work("\xE6\x97\xA5\xE6\x9C\xAC Zones");
  dialogs->saveAnswers.push_back(
      SaveFileAnswer{true, folder.path + "/\xE6\x97\xA5\xE6\x9C\xAC Zones", false});
  EXPECT_EQ(SaveZoneLibraryAs(), -1);
  EXPECT_TRUE(NamesIn(folder.path).empty());
}

}  // namespace
