// Remove, Trash and Select All of the Sample Library.
#include "ui/libraries/SampleFileRemoval.h"

#include <algorithm>
#include <vector>

#include "app/alerts/Alerts.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/setup/SetupChanged.h"
#include "platform/files/FileErrors.h"
#include "platform/files/Trash.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/libraries/ListWindowParts.h"
#include "ui/libraries/SampleFileUsers.h"
#include "ui/libraries/SampleLibraryList.h"

namespace {

constexpr int kTrashQuestion = 73;
constexpr int kTrashFailedAlert = 77;

std::vector<int32_t> IndicesOf(const std::vector<int16_t>& rows) {
  std::vector<int32_t> indices;
  for (const int16_t r : rows)
    if (const int32_t index = SampleIndexOfRow(r); index >= 0) indices.push_back(index);
  return indices;
}

// Trashes one entry's file; the result of the file layer (-43 when the alias finds nothing).
int TrashFileOf(int32_t index) {
  FileSpec file;
  if (!SampleFileEntryLocation(*gSampleFiles[index], file)) return kFileNotFoundErr;
  return MoveToTrash(file);
}

// Entries with these library indices leave the library as if removed one after the other from
// the lowest index up: each removal moves the later entries down and renumbers every reference
// (ForgetSampleFile); the records are freed once nothing refers to them.
void TakeOutSampleFiles(std::vector<int32_t> indices) {
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  std::vector<SampleFileRecord*> removed;
  for (size_t k = 0; k < indices.size(); ++k) {
    const int32_t count = std::min(gSampleFileCount, kMaxSampleFiles);
    const int32_t at = indices[k] - static_cast<int32_t>(k);
    if (at < 0 || at >= count) continue;
    removed.push_back(gSampleFiles[at]);
    std::copy(gSampleFiles + at + 1, gSampleFiles + count, gSampleFiles + at);
    gSampleFiles[count - 1] = nullptr;
    gSampleFileCount = count - 1;
    ForgetSampleFile(at + 1);
  }
  for (SampleFileRecord* entry : removed) FreeSampleFileRecord(entry);
}

}  // namespace

void RemoveSampleFiles() {
  const std::vector<int16_t> rows = SelectedSampleRows();
  if (rows.empty()) return;
  TakeOutSampleFiles(IndicesOf(rows));
  if (rows.size() == 1) gSelectedSampleRow = rows.front();
  else gSelectedSampleRow -= static_cast<int32_t>(rows.size()) - 1;
  if (gSelectedSampleRow < 0 || gSelectedSampleRow >= gSampleFileCount) gSelectedSampleRow = 0;
  ResetSampleBankItems();
  RebuildSampleLibraryList();
  gSetupChanged = 1;
}

void TrashSampleFiles(int16_t) {
  const std::vector<int16_t> rows = SelectedSampleRows();
  if (rows.empty()) return;
  gSelectedSampleRow = rows.front();
  if (!QuestionByCode(kTrashQuestion)) return;
  const std::vector<int32_t> indices = IndicesOf(rows);
  std::vector<int32_t> trashed;
  for (const int32_t index : indices) {
    const int err = TrashFileOf(index);
    if (err == kNoErr) trashed.push_back(index);
    else if (err == kDifferentVolumeErr || indices.size() == 1) NoteAlertByCode(kTrashFailedAlert);
  }
  TakeOutSampleFiles(trashed);
  ResetSampleBankItems();
  RebuildSampleLibraryList();
  gSetupChanged = 1;
}

void SelectAllSampleFiles() {
  const WindowRef previous = UseListPort(kSampleLibraryWindow, kSampleListPane);
  for (int32_t r = 0; r < ShownSampleRows(); ++r) SetListSelect(gSampleList, static_cast<int16_t>(r), true);
  SetPort(previous);
  MarkSelectedSampleRows();
}
