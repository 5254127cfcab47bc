// Library loads while voices play on the offline device: a replace frees every record of its
// library, so no voice may still read them afterwards; an append keeps the notes sounding.
// Under the sanitizer build a voice left reading a freed record fails the test.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/EngineFixture.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TempFolder.h"
#include "data/libraries/ClearLibraries.h"
#include "data/records/ControllerDefaults.h"
#include "data/hooks/DataUiHooks.h"
#include "data/hooks/EngineAccess.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/LibraryReferences.h"
#include "data/libraries/LibraryWriters.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/libraries/RelinkReferences.h"
#include "data/records/SampleFileRecord.h"
#include "data/files/StandardFileReply.h"
#include "data/records/TableDefaults.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/libraries/ZoneSanitize.h"
#include "engine/EngineAccessInstall.h"
#include "engine/EngineControl.h"
#include "engine/voices/VoicePool.h"

namespace {

const OfflineDeviceLayout kStereo{1, {2}};

bool gAppend = false;
bool AnswerAppend(int) { return gAppend; }
int QuietNote(std::string_view, std::string_view, std::string_view) { return 1; }
void QuietAlert(int) {}

// With the engine stopped: every library emptied and no library file referenced.
void FreeLibraries() {
  ClearAllLibraries();
  gLibraryReferences = LibraryReferenceBlock{};
}

enum class Load { Replace, Append };

struct LoadCase {
  const char* what;
  LibraryKind kind;
  void (*load)();
  Load how;
};

class LibraryReplaceVoices : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    FreeLibraries();
    InstallOnOffEnvelope();
    InstallEngineAccess();
    DataUiHooks hooks;
    hooks.askAppendOrReplace = AnswerAppend;
    hooks.showNoteAlert = QuietNote;
    hooks.showAlert = QuietAlert;
    SetDataUiHooks(hooks);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    FreeLibraries();
    SetDataUiHooks(DataUiHooks{});
    SetEngineAccessHooks(EngineAccessHooks{});
  }

  // Three Envelopes, three Tables, "Simple Pattern", the default Controllers, one Sample
  // Library entry and two zones over the ramp: one looping on the last Envelope and Table
  // curves, one playing the Pattern.
  static void BuildLibraries() {
    for (int i = 1; i <= 2; ++i) {
      auto* e = static_cast<EnvelopeRecord*>(AllocClear(sizeof(EnvelopeRecord)));
      ASSERT_NE(e, nullptr);
      InitNewEnvelope(*e, i + 1);
      gEnvelopes[gEnvelopeCount++] = e;
    }
    for (int i = 0; i < 3; ++i) {
      TableRecord* t = AllocateTable();
      ASSERT_NE(t, nullptr);
      t->length = 128;
      for (int v = 0; v < kTableValueCount; ++v) t->values[v] = 0.5f;
      gTables[gTableCount++] = t;
    }
    ASSERT_TRUE(CreateDefaultPattern());
    InitControllerLibrary();
    auto* entry = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
    ASSERT_NE(entry, nullptr);
    entry->channels = 1;
    gSampleFiles[gSampleFileCount++] = entry;
    for (int32_t z = 0; z < 2; ++z) {
      auto* zone = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
      ASSERT_NE(zone, nullptr);
      FillNewZoneValues(*zone, z);
      VoiceZoneCopy& play = zone->play;
      play.type = kZonePlay;
      play.start = 1000 * z;
      play.length = 4096;
      play.end = play.start + play.length;
      play.absoluteStart = play.start;
      play.playMode = z == 0 ? 0 : kPlayModePattern;
      play.jumpToStart = 1;
      play.noControl = 1;
      zone->patternSetting = 1;
      zone->ampEnvelopeIndex = 2;
      zone->waveEnvelopeIndex = 2;
      zone->levelTable = 3;
      zone->panTable = 2;
      zone->loadFileNumber = 1;
      gZones[gZoneCount++] = zone;
    }
    uint32_t flags = 0;
    RelinkZoneReferences(flags);
    SanitizeZones(flags);
  }

  // One voice on each zone.
  void StartVoices() {
    for (int32_t z = 0; z < gZoneCount && z < 2; ++z) StartZoneVoice(gZones[z], 60 + z);
  }


  TempFolder folder;
  ScopedScriptedDialogs dialogs;  // a Sample Library entry asked for is cancelled
};

TEST_F(LibraryReplaceVoices, VoicesRenderAcrossEveryReplaceAndKeepNotesAcrossAppends) {
  const LoadCase cases[] = {
      {"Zones, replace", LibraryKind::Zones, LoadZoneLibraryFile, Load::Replace},
      {"Envelopes, replace", LibraryKind::Envelopes, LoadEnvelopeLibraryFile, Load::Replace},
      {"Patterns, replace", LibraryKind::Patterns, LoadPatternLibraryFile, Load::Replace},
      {"Tables, replace", LibraryKind::Tables, LoadTableLibraryFile, Load::Replace},
      {"Controllers, replace", LibraryKind::Controllers, LoadControllerLibraryFile,
       Load::Replace},
      {"Sample Library", LibraryKind::SampleFiles, LoadSampleLibraryFile, Load::Replace},
      {"Zones, append", LibraryKind::Zones, LoadZoneLibraryFile, Load::Append},
      {"Envelopes, append", LibraryKind::Envelopes, LoadEnvelopeLibraryFile, Load::Append},
      {"Patterns, append", LibraryKind::Patterns, LoadPatternLibraryFile, Load::Append},
      {"Tables, append", LibraryKind::Tables, LoadTableLibraryFile, Load::Append},
      {"Controllers, append", LibraryKind::Controllers, LoadControllerLibraryFile, Load::Append},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartEngine(kStereo, 64);
    FillRamp();
    BuildLibraries();
    gWorkingFileReply = StandardFileReply{};
    gWorkingFileReply.file = folder.File("library");
    gWorkingFileReply.replacing = true;
    ASSERT_EQ(WriteLibraryFile(c.kind), 0);

    StartVoices();
    bool heard = false;
    ASSERT_TRUE(RenderFinite(8, heard));
    EXPECT_TRUE(heard);

    gAppend = c.how == Load::Append;
    c.load();
    EXPECT_EQ(gAudioRunning.load(), 1);
    // A replace (and every Zone load) stops the engine, which drops the voices; an append of
    // another kind keeps them sounding.
    const bool kept = c.how == Load::Append && c.kind != LibraryKind::Zones;
    EXPECT_EQ(gActiveVoices != nullptr, kept);
    ASSERT_TRUE(RenderFinite(8, heard));
    EXPECT_TRUE(heard || !kept);

    // New notes play on what the load left.
    StartVoices();
    ASSERT_TRUE(RenderFinite(16, heard));
    EXPECT_TRUE(heard);

    EngineFixture::TearDown();
    FreeLibraries();
    EngineFixture::SetUp();
    InstallOnOffEnvelope();
    InstallEngineAccess();
  }
}

}  // namespace
