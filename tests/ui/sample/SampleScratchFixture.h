// The Sample Editor's fixture with a private scratch folder of its own under a temporary
// XDG_CACHE_HOME, nothing to undo and an empty clipboard before and after, and no planned file
// failure left behind.
#pragma once

#include <cstdlib>
#include <string>

#include "data/samples/SampleEditorState.h"
#include "platform/files/FileFaults.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/sample/SampleEditorFixture.h"

class SampleScratchTest : public SampleEditorTest {
 protected:
  void SetUp() override {
    SampleEditorTest::SetUp();
    setenv("XDG_CACHE_HOME", cache_.path.c_str(), 1);
    gSampleUndo = SampleUndoRecord{};
    gSampleClipboardFrames = 0;
  }
  void TearDown() override {
    SetFileFaultPlan(FileFaultPlan{});
    gSampleUndo = SampleUndoRecord{};
    gSampleClipboardFrames = 0;
    SampleEditorTest::TearDown();
  }
  // The scratch folder and one of its files.
  std::string Folder() const { return cache_.path + "/Vorn X"; }
  std::string FilePath(const char* name) const { return Folder() + "/" + name; }

  TempFolder cache_;
};
