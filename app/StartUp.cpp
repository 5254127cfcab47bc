// RunVornX: start-up, the event loop and shutdown.
#include "app/StartUp.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/InitWindows.h"
#include "app/settings/AudioSetupWindow.h"
#include "app/MainEventLoop.h"
#include "app/MemoryBudget.h"
#include "app/PeriodicTask.h"
#include "app/alerts/Alerts.h"
#include "app/placeholders/LibraryWindowsPlaceholder.h"
#include "app/drags/SampleLibraryDrops.h"
#include "app/environments/Environments.h"
#include "app/events/AppleEvents.h"
#include "app/menus/OptionsToggles.h"
#include "app/menus/PopupMenus.h"
#include "app/toolbar/Toolbar.h"
#include "app/placeholders/SampleWindowsPlaceholder.h"
#include "app/windows/ListWindowHooks.h"
#include "app/windows/MidiSnapshotEditorHooks.h"
#include "app/windows/SampleEditorHooks.h"
#include "app/windows/StatusWindowHooks.h"
#include "app/windows/WindowActions.h"
#include "app/windows/ZoneEditorHooks.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/records/BuiltinTables.h"
#include "data/records/KeyNames.h"
#include "data/records/ControllerDefaults.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/PatternDefaults.h"
#include "data/records/Random.h"
#include "data/records/TableDefaults.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupSession.h"
#include "engine/AudioStartup.h"
#include "engine/EngineAccessInstall.h"
#include "engine/EngineControl.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/loading/LoadJobs.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/SoundChannels.h"
#include "engine/memory/SetupAudioMemory.h"
#include "midi/setup/MidiAccessInstall.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/setup/MidiSetup.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/events/KeyTranslation.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/QuitSignals.h"
#include "platform/ui/session/InstanceSocket.h"
#include "platform/ui/services/ToolkitDialogs.h"

bool gBuiltinTablesFail = false;

namespace {

constexpr int kDesktopWidth = 1280;
constexpr int kDesktopHeight = 900;
constexpr int kLessMemoryAlert = 8;
constexpr int kFatalMemoryAlert = 10;
constexpr int kAudioOutputAlert = 17;
constexpr uint32_t kPeriodUs = 5000;

// A typed character beyond ASCII as its Mac Roman byte; "?" when Mac Roman has none.
uint8_t TypedMacRoman(char32_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  for (int b = 0x80; b <= 0xFF; ++b)
    if (MacRomanToUnicode(static_cast<uint8_t>(b)) == c) return static_cast<uint8_t>(b);
  return '?';
}

// The hooks nothing below the windows installs for itself.
void InstallLayerHooks() {
  InstallEngineAccess();
  InstallMidiAccess();
  InstallMidiDispatch();
  InstallToolkitDialogs(true);
  SetTypedTextEncoder(TypedMacRoman);
  SetShownTextDecoder(MacRomanToUnicode);
  SetStatusGeometryHook(gStatusWindowHooks.computeStatusGeometry);
}

// The audio memory of the preferences' lengths; when they cannot be had, the least lengths
// (alert 8 says so). False, after alert 10, when not even those fit.
bool AllocateStartupAudioMemory() {
  const AudioMemoryLengths saved{gPreferences.outputBufferMs, gPreferences.sampleBufferMs, gPreferences.busMs};
  if (AllocateAudioMemory(saved) != 0) return true;
  if (AllocateAudioMemory(AudioMemoryLengths{kMinOutputBufferMs, kMinSampleBufferMs, kMinBusMs}) != 0) {
    ShowAlert(kLessMemoryAlert);
    return true;
  }
  ShowAlert(kFatalMemoryAlert);
  return false;
}

// The lists of the windows and the data each starts with, in their order. False when the Zone
// editor could not make the default zone, which the editors and the engine rely on.
bool CreateStartupLists() {
  if (gStatusWindowHooks.computeStatusGeometry != nullptr) gStatusWindowHooks.computeStatusGeometry();
  if (gSampleEditorHooks.initSampleEditor != nullptr) gSampleEditorHooks.initSampleEditor();
  else InitSampleEditorZone();
  if (gZoneEditorHooks.initZoneEditor != nullptr && !gZoneEditorHooks.initZoneEditor()) return false;
  CreateLibraryList(kZoneLibraryWindow);
  CreateDefaultPattern();
  CreateLibraryList(kPatternLibraryWindow);
  CreateLibraryList(kPresetsWindow);
  CreateLibraryList(kEnvelopeLibraryWindow);
  CreateRandomsTable();
  CreateLibraryList(kTableLibraryWindow);
  CreateLibraryList(kMidiSnapshotLibraryWindow);
  CreateLibraryList(kSampleLibraryWindow);
  CreateLibraryList(kControllerLibraryWindow);
  CreateLibraryList(kMidiProcessorLibraryWindow);
  CreatePresetChanger();
  CreateLibraryList(kParameterLibraryWindow);
  InitControllerLibrary();
  AddProgramChanger();
  CreateEmptySnapshot();
  if (gMidiSnapshotEditorHooks.createList != nullptr) gMidiSnapshotEditorHooks.createList();
  return true;
}

// Shutdown from its second step: preferences, windows, the players and the audio memory. MIDI
// closes first, since its threads write into what is freed after.
void ShutDownAfterAudio() {
  CloseMidi();
  WritePreferences();
  HideAllWindows();
  DisposeSoundChannels();
}

void CloseShell() {
  CloseInstanceSocket();
  RemoveQuitSignals();
  RemovePeriodicTask();
  gAppReady = 0;
  DisposeAudioSetupWindow();
  CloseDesktop();
}

// The documents named on the command line, made absolute against the current folder.
std::vector<std::string> DocumentArguments(int argc, char** argv) {
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(argv[i], error);
    if (error) {
      std::fprintf(stderr, "Vorn X: \"%s\" cannot be located.\n", argv[i]);
      continue;
    }
    paths.push_back(path.lexically_normal().string());
  }
  return paths;
}

// The running instance takes the documents (or comes to the front): what it answered.
int HandOverToRunningInstance(InstanceClaim claim, int result) {
  if (claim == InstanceClaim::kHandOverFailed) {
    std::fputs("Vorn X: the running instance did not answer.\n", stderr);
    return 1;
  }
  std::printf("Vorn X: the running instance answered %d.\n", result);
  return result == 0 ? 0 : 1;
}

}  // namespace

int RunVornX(int argc, char** argv) {
  const std::vector<std::string> documents = DocumentArguments(argc, argv);
  int answer = 0;
  const InstanceClaim claim = ClaimSingleInstance(documents, answer);
  if (claim == InstanceClaim::kHandedOver || claim == InstanceClaim::kHandOverFailed)
    return HandOverToRunningInstance(claim, answer);
  if (claim == InstanceClaim::kNoSocket)
    std::fputs("Vorn X: no instance socket; later launches start a program of their own.\n", stderr);
  gMemoryBudget = ComputeMemoryBudget(PhysicalMemoryBytes());
  HoldQuitSignals();
  if (!OpenDesktop(kDesktopWidth, kDesktopHeight)) {
    std::fputs("Vorn X: the window system cannot be started.\n", stderr);
    CloseInstanceSocket();
    RemoveQuitSignals();
    return 1;
  }
  // A quit signal during start-up waits in the queue for the loop's first pass.
  if (!InstallQuitSignals()) std::fputs("Vorn X: SIGINT and SIGTERM keep their default action.\n", stderr);
  InstallLayerHooks();
  if (!InitWindows()) {
    CloseShell();
    return 1;
  }
  InitCursor();
  BuildKeyNames();
  BuildPopupMenus();
  bool failed = false;
  if (gBuiltinTablesFail) {
    gRunState = 0;
    failed = true;
  } else {
    BuildBuiltinTables();
  }
  const bool memory = AllocateStartupAudioMemory();
  if (!memory || InitAudio() == 0) {
    if (memory) ShowAlert(kAudioOutputAlert);
    ShutDownAfterAudio();
    CloseShell();
    return 1;
  }
  if (!CreateStartupLists()) {
    // Ends as a failed window layout does: nothing is written.
    ShutDownAudio();
    DisposeSoundChannels();
    CloseShell();
    return 1;
  }
  StartLoadJobs();
  gSampleViewLength = gSampleFrames;
  SetRandomSeed(static_cast<uint32_t>(std::time(nullptr)));
  gDropWindow = -1;
  gDropPane = -1;
  gAppReady = 1;
  InstallDragHandlers();
  InitEnvironments();
  InstallPeriodicTask(PeriodicTask, kPeriodUs);
  if (gSavedDeviceWasMissing != 0) {
    SelectEnvironment(0);
  } else {
    HiliteEnvironmentButton(0);
  }
  gPreferences.toolbarShown = gPreferences.toolbarShown != 0 ? 0 : 1;
  ToggleWindowToolbar();
  InitMidi();
  if (const int err = InstallAppleEventHandlers(); err != 0)
    std::fprintf(stderr, "Vorn X: the high-level event handlers stopped at error %d.\n", err);
  if (!documents.empty()) PostHighLevelEvent(kOpenDocumentsMessage, documents);
  MainEventLoop();
  ShutDownAudio();
  ShutDownAfterAudio();
  CloseShell();
  return failed ? 1 : 0;
}
