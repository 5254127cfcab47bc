// The Sample Library's keys and Command-L.
#include "ui/libraries/SampleLibraryKeys.h"

#include "app/audition/Audition.h"
#include "app/menus/EditCommands.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileName.h"
#include "engine/voices/AuditionState.h"
#include "ui/libraries/SampleFileLoads.h"
#include "ui/libraries/SampleLibraryList.h"

namespace {

// Handles the keys of the Sample Library window and Command-L. Keys work on the shown bank alone
// and go through SelectSampleRow, which keeps list, marks and gSelectedSampleRow together.
constexpr uint8_t kDeleteKey = 8;
constexpr uint8_t kUpArrowKey = 30;
constexpr uint8_t kDownArrowKey = 31;
constexpr uint8_t kSpaceKey = 32;

// A step past either end of the bank does nothing; it neither wraps nor changes bank.
void StepSelectedRow(int32_t step) {
  const int32_t row = gSelectedSampleRow + step;
  if (row >= 0 && row < ShownSampleRows()) SelectSampleRow(row);
}

}  // namespace

bool SampleLibraryKeyDown(uint8_t c) {
  switch (c) {
    case kUpArrowKey: StepSelectedRow(-1); return true;
    case kDownArrowKey: StepSelectedRow(1); return true;
    case kSpaceKey:
      if (gAuditionVoiceActive.load(std::memory_order_acquire) != 0) StopAudition();
      else StartAudition(0);
      return true;
    case kDeleteKey: ClearCommand(); return true;
    default: break;
  }
  // The search starts at the top each time, so typing a letter again finds the same row.
  for (int32_t r = 0; r < ShownSampleRows(); ++r) {
    const std::string_view name = SampleFileName(*gSampleFiles[SampleIndexOfRow(r)]);
    if (name.empty() || FoldSampleNameByte(static_cast<uint8_t>(name.front())) != FoldSampleNameByte(c)) continue;
    SelectSampleRow(r);
    RebuildSampleLibraryList();
    return true;
  }
  return false;
}

void LoadLastClickedSample() {
  // A last click outside the shown rows gives -1, which the check below rejects.
  const int32_t index = SampleIndexOfRow(ListLastClick(gSampleList));
  if (index >= 0 && index < gSampleFileCount) LoadSampleIntoBuffer(gSampleFiles[index], 0);
}
