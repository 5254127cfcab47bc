// The Sample Library's tests' fixture: the window with its own code on the offscreen desktop,
// its list made as start-up makes it, the data side's list hooks answered by it, temporary
// sample and Trash folders, entries made in memory or from files sox writes, and readers of
// the rows and alerts.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/alerts/Alerts.h"
#include "app/menus/MenuHooks.h"
#include "data/files/FileSpecImage.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/samples/SampleLibraryView.h"
#include "engine/players/AuxPlayer.h"
#include "engine/players/Preview.h"
#include "engine/players/SoundChannels.h"
#include "platform/realtime/EngineLock.h"
#include "platform/files/FileDialogs.h"
#include "tests/support/SoxFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/libraries/ListWindowFixture.h"
#include "ui/libraries/SampleLibraryList.h"
#include "ui/presets/PresetFileLinks.h"

class SampleLibraryTest : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    const char* old = std::getenv("XDG_DATA_HOME");
    savedDataHome_ = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", data_.path.c_str(), 1);
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    hooks.rebuildSampleList = RebuildSampleLibraryList;
    hooks.sampleFileAdded = SampleFileAddedToList;
    hooks.linkSampleFileToPreset = LinkSampleFileToClickedPreset;
    SetDataUiHooks(hooks);
    CreateSampleLibraryList();
    ResetSampleLibraryView();
    RebuildSampleLibraryList();
    ShowWindowInFront(kSampleLibraryWindow);
    Pump();
  }
  void TearDown() override {
    SetFileDialogProcs({});
    if (savedDataHome_) ::setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    ListWindowTest::TearDown();
  }

  // An entry made in memory, without a file: enough for its row and its place in the order.
  static SampleFileRecord* Entry(const std::string& name, int32_t bytesPerChannel, int32_t channels = 1,
                                 bool missing = false) {
    auto* e = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
    EncodeFileSpecImage(FileSpec{"/nowhere", name}, std::span<uint8_t, kFileSpecImageSize>(e->file));
    e->bytesPerChannel = bytesPerChannel;
    e->channels = channels;
    e->isAIFF = 1;
    e->missing = missing ? 1 : 0;
    gSampleFiles[gSampleFileCount] = e;
    gSampleSortIndex[gSampleFileCount] = gSampleFileCount;
    ++gSampleFileCount;
    return e;
  }
  // A 44,100 Hz 16-bit AIFF file of `frames` frames made by sox in the samples folder.
  std::string Aiff(const std::string& name, int frames = 4410, int channels = 1) const {
    const std::string path = samples_.Path(name);
    if (!MakeSineAiff(path, frames, channels)) ADD_FAILURE() << "sox could not make " << path;
    return path;
  }
  // Adds the file as a desktop drop does.
  static SampleFileRecord* Add(const std::string& path) {
    FileSpecFromPath(path, gBufferFileReply.file);
    return AddSampleFile(nullptr);
  }
  // The add dialog answering with these paths.
  static void ChooseFiles(std::vector<std::string> paths) {
    static std::vector<std::string> chosen;
    chosen = std::move(paths);
    FileDialogProcs procs;
    procs.open = [](const OpenFileRequest&) { return OpenFileAnswer{!chosen.empty(), chosen}; };
    SetFileDialogProcs(procs);
  }
  // Runs `act` with Returns queued for its alerts; how many alerts it showed.
  template <typename Act>
  static int AlertsShown(Act act, int keys = 4) {
    NoteAlertByCode(0);
    for (int i = 0; i < keys; ++i) PostKey(13);
    act();
    int left = 0;
    for (EventRecord e; TakeInputEvent(e);) ++left;
    return keys - left;
  }
  // The buffer the preview queued: its frames and channels (0 when none).
  static std::pair<int32_t, int32_t> QueuedPreview() {
    const EngineLockHold hold;
    DrainAuxCommands(gPreviewPlayer);
    for (int32_t i = 0; i < gPreviewPlayer.queueCount; ++i) {
      const AuxCommand& c = gPreviewPlayer.queue[(gPreviewPlayer.queueHead + i) % kAuxQueueLength];
      if (c.kind == AuxCommandKind::Buffer) return {c.frames, c.channels};
    }
    return {0, 0};
  }
  static std::vector<std::string> Rows() { return SampleLibraryRows(); }
  // The names of the library's entries in library order.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < gSampleFileCount; ++i)
      names.emplace_back(reinterpret_cast<const char*>(gSampleFiles[i]->file + 7), gSampleFiles[i]->file[6]);
    return names;
  }
  static void SelectRows(const std::vector<int16_t>& rows) {
    for (int16_t r = 0; r < ListRowCount(gSampleList); ++r) SetListSelect(gSampleList, r, false);
    for (const int16_t r : rows) SetListSelect(gSampleList, r, true);
  }

  TempFolder samples_;
  TempFolder data_;
  std::optional<std::string> savedDataHome_;
};
