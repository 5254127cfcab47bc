// Saving a Setup with the engine's hooks installed: a playing preview stops and the streams'
// stop requests are cleared, on the first save and on a later one.
#include "data/hooks/EngineAccess.h"
#include "data/libraries/ClearLibraries.h"
#include "data/setup/DefaultSetup.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "data/files/StandardFileReply.h"
#include "engine/EngineAccessInstall.h"
#include "engine/players/DiskStream.h"
#include "engine/players/Preview.h"
#include "platform/files/FileOps.h"
#include "tests/engine/players/PlayerFixture.h"
#include "tests/support/ScriptedFileDialogs.h"

namespace {

struct SetupSaveTest : PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    InstallEngineAccess();
    ClearAllLibraries();
    BuildDefaultSetup();
  }
  void TearDown() override {
    ClearAllLibraries();
    gSetupFileReply = StandardFileReply{};
    gSetupHasCurrentFile = 0;
    gSetupChanged = gPresetModified = 0;
    SetEngineAccessHooks(EngineAccessHooks{});
    PlayerFixture::TearDown();
  }
  // A preview playing and stop requests waiting, as the save finds them.
  void PlayAndRequestStops() {
    WriteBytes(folder.Path("raw"), SoundBytes(40000, 2));
    int fd = -1;
    ASSERT_EQ(OpenForReading(folder.File("raw"), fd), 0);
    PreviewStereoFile(fd, 40000 * 4, 127);
    std::vector<float> out;
    Render(4, out);
    ASSERT_EQ(gPreviewActive.load(), 1);
    gStreamStopRequests[2].store(1);
    gStreamStopRequests[15].store(1);
  }
  ScopedScriptedDialogs dialogs;
};

TEST_F(SetupSaveTest, SavingStopsThePreviewAndClearsTheStopRequests) {
  for (const char* save : {"first save", "plain save"}) {
    SCOPED_TRACE(save);
    PlayAndRequestStops();
    dialogs->saveAnswers.push_back(SaveFileAnswer{true, folder.path + "/Live Setup", false});
    gSetupChanged = 1;
    ASSERT_EQ(SaveSetup(), 0);
    EXPECT_EQ(gPreviewActive.load(), 0);
    for (const auto& request : gStreamStopRequests) EXPECT_EQ(request.load(), 0);
    std::vector<float> out;
    Render(2, out);
    for (float s : out) ASSERT_EQ(s, 0.0f);
  }
  EXPECT_EQ(dialogs->saveRequests.size(), 1u);  // the second was a plain save
}

}  // namespace
