// The export tests' world.
#include "ExportsFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "data/samples/ExportNames.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/samples/RecordingPreferences.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/samples/SampleSelection.h"
#include "data/setup/SetupChanged.h"
#include "data/hooks/StatusLine.h"
#include "engine/memory/AudioMemory.h"
#include "engine/exports/OutputGrab.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "platform/files/FileFaults.h"

// Gives each export test a temporary home, a settable calendar and two sample buffers owned by the
// fixture, which the engine's globals point into. SetUp saves the environment before changing it
// and resets the request, reply and counter globals; TearDown detaches the globals from the
// buffers and restores the environment. Tests compare exported bytes with BigEndianFrames, which
// computes the same frames from their formulas.
CalendarTime gTestCalendarTime{2024, 12, 25, 9, 5};

namespace {

// Reads the global at each call, so a test can change the date after SetUp.
CalendarTime TestCalendar() noexcept { return gTestCalendarTime; }

// Copies the value, since a later setenv may invalidate getenv's pointer. An unset variable gives
// nullopt, which Restore tells apart from one set to an empty string.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) ::setenv(name, value->c_str(), 1);
  else ::unsetenv(name);
}

}  // namespace

void ExportsFixture::SetUp() {
  savedHome_ = Env("HOME");
  savedConfig_ = Env("XDG_CONFIG_HOME");
  ::setenv("HOME", home.path.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::create_directory(Documents());

  gTestCalendarTime = CalendarTime{2024, 12, 25, 9, 5};
  SetCalendarSource(TestCalendar);

  sampleBuffer.resize(2 * kTestSampleFrames);
  for (int32_t k = 0; k < kTestSampleFrames; ++k) {
    // Starting at 1 keeps frame 0 from looking like silence; the last frame, 99, holds 100 and
    // -100.
    sampleBuffer[2 * k] = static_cast<int16_t>(k + 1);
    sampleBuffer[2 * k + 1] = static_cast<int16_t>(-(k + 1));
  }
  // The engine gets a raw pointer, so a test must not resize the vector afterwards.
  gSampleBuffer = sampleBuffer.data();
  gSampleFrames = kTestSampleFrames;
  gSampleBufferBytes = 4 * kTestSampleFrames;
  outputBuffer.resize(2 * kTestOutputFrames);
  gOutputBuffer = outputBuffer.data();
  gOutputBufferFrames = kTestOutputFrames;
  // Writes into outputBuffer, so it has to follow the resize.
  SetGrabbed(0);
  gOutputSaveInProgress.store(0);

  gBufferFileReply = StandardFileReply{};
  gRecordingFileReply = StandardFileReply{};
  gSetupFileReply = StandardFileReply{};
  gRecordingsFolder.clear();
  gRecordingSaveRequest.pending.store(0);
  gRecordingCounter = 0;
  gSampleSelection = SampleSelection{};
  gSetupChanged = 0;
  SetWriteRecordingsPreference(true);
  SetStoredRecordingCounter(0);
  TakeStatusMessage();
}

void ExportsFixture::TearDown() {
  for (int32_t i = 0; i < gSampleFileCount; ++i) {
    FreeSampleFileRecord(gSampleFiles[i]);
    gSampleFiles[i] = nullptr;
  }
  gSampleFileCount = 0;
  // The vectors die with the fixture, so the globals must let go of them here.
  gSampleBuffer = nullptr;
  gSampleFrames = 0;
  gSampleBufferBytes = 0;
  gOutputBuffer = nullptr;
  gOutputBufferFrames = 0;
  gOutputGrabPosition.store(0);
  gRecordingSaveRequest.pending.store(0);
  SetFileFaultPlan(FileFaultPlan{});
  SetCalendarSource(nullptr);
  Restore("HOME", savedHome_);
  Restore("XDG_CONFIG_HOME", savedConfig_);
}

// Rewrites the whole buffer whatever `grabbed` is, undoing a test's own edits. Frame 10 holds 1010
// and -3.
void ExportsFixture::SetGrabbed(int32_t grabbed) {
  for (int32_t k = 0; k < kTestOutputFrames; ++k) {
    outputBuffer[2 * k] = static_cast<int16_t>(1000 + k);
    outputBuffer[2 * k + 1] = static_cast<int16_t>(7 - k);
  }
  gOutputGrabPosition.store(grabbed);
}

std::vector<uint8_t> ExportsFixture::BigEndianFrames(int32_t first, int32_t count,
                                                     int32_t leftBase, int32_t leftStep,
                                                     int32_t rightBase, int32_t rightStep) {
  std::vector<uint8_t> bytes;
  for (int32_t k = first; k < first + count; ++k) {
    for (const int32_t v : {leftBase + leftStep * k, rightBase + rightStep * k}) {
      // The cast wraps negatives into two's complement: -3 becomes 0xFFFD and is stored as FF FD.
      const uint16_t u = static_cast<uint16_t>(v);
      bytes.push_back(static_cast<uint8_t>(u >> 8));
      bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    }
  }
  return bytes;
}
