// The Sample Library's rows, banks, order and selection.
#include "ui/libraries/SampleLibraryList.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryKinds.h"
#include "data/libraries/LibraryReferences.h"
#include "data/records/SampleFileName.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleLibraryView.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/libraries/ListWindowParts.h"
#include "ui/libraries/SampleFileUsers.h"
#include "ui/sample/StatusLines.h"

// Shows one bank of the sample files as list rows and keeps sort order, bank and selection in
// step. Sorting leaves gSampleFiles in place: gSampleSortIndex gives the library index for each
// display position, and gSampleBankStart is the first position shown. A list row therefore leads
// to a file through SampleIndexOfRow. Changes of order or bank set this state first and then call
// RebuildSampleLibraryList, which sorts, refills the rows and selects one again. The selection
// lives in the list, in gSelectedSampleRow and in each entry's selected mark.
ListRef gSampleList = kNoList;
int32_t gSelectedSampleRow = 0;
int32_t gSortSamplesBySize = 0;
char gSampleBankLabel[2] = "A";

namespace {

constexpr int16_t kCellHeight = 14;
const Rect kListView = MakeRect(51, 39, 352, 249);
constexpr int32_t kBankCount = 8;
constexpr const char* kBankItems[kBankCount - 1] = {"B: 513-1024",  "C: 1025-1536", "D: 1537-2048",
                                                    "E: 2049-2560", "F: 2561-3072", "G: 3073-3584",
                                                    "H: 3585-4096"};
constexpr uint8_t kUsedMissingMark = 0xBF;
constexpr uint8_t kUsedMark = 0xA5;
constexpr uint8_t kStereoMark = 0xB0;
constexpr int32_t kBytesPerKSample = 2048;
constexpr float kBytesPerSecond = 88200.0f;

// Clamped so that loops and lookups stay inside the file and sort arrays whatever the counter
// holds.
int32_t Count() { return std::clamp<int32_t>(gSampleFileCount, 0, kMaxSampleFiles); }

// The bank that holds display position `position`.
int32_t BankOf(int32_t position) { return std::clamp<int32_t>(position / kSampleBankSize, 0, kBankCount - 1); }

// Null for an index outside the library; the comparators then see an empty name or a length of 0.
const SampleFileRecord* EntryAt(int32_t index) {
  return index >= 0 && index < Count() ? gSampleFiles[index] : nullptr;
}

std::string_view NameOf(int32_t index) {
  const SampleFileRecord* entry = EntryAt(index);
  return entry != nullptr ? SampleFileName(*entry) : std::string_view{};
}

// The row of an entry: two marks, the name padded to 31 and the length (Mac Roman bytes).
std::string RowText(const SampleFileRecord& entry, int32_t fileNumber, std::string_view name) {
  // Two marks and the terminator that the %s below needs.
  char marks[3];
  const bool used = IsSampleFileUsed(fileNumber);
  if (entry.missing != 0) marks[0] = static_cast<char>(used ? kUsedMissingMark : '-');
  else marks[0] = static_cast<char>(used ? kUsedMark : ' ');
  marks[1] = static_cast<char>(entry.channels == 2 ? kStereoMark : ' ');
  marks[2] = '\0';
  // Copied because a string_view need not end in a zero byte. The 31 in the format is a minimum
  // width: a longer name is shown whole and pushes its length to the right.
  const std::string shown(name.substr(0, kStr63Length));
  char text[160];
  // A channel of 88200 bytes shows as 43 in K samples (88200 / 2048, rounded down) or as one
  // second.
  if (gPreferences.showLengthInKSamples != 0)
    std::snprintf(text, sizeof text, "%s %-31s %d", marks, shown.c_str(),
                  static_cast<int>(entry.bytesPerChannel / kBytesPerKSample));
  else
    std::snprintf(text, sizeof text, "%s %-31s %s", marks, shown.c_str(),
                  FormatSeconds(static_cast<float>(entry.bytesPerChannel) / kBytesPerSecond).c_str());
  return text;
}

void DrawSampleList() {
  const WindowRef previous = UseListPort(kSampleLibraryWindow, kSampleListPane);
  DrawList(gSampleList);
  SetPort(previous);
}

void ShowBank(int32_t bank) {
  // Set before the label test below, so the start is rounded to its bank even when the letter
  // stays the same.
  gSampleBankStart = bank * kSampleBankSize;
  const char label = static_cast<char>('A' + bank);
  if (gSampleBankLabel[0] == label) return;
  gSampleBankLabel[0] = label;
  // Before the window exists only the letter is stored.
  if (gWindows[kSampleLibraryWindow].window == kNoWindow) return;
  const WindowRef previous = GetPort();
  DrawPaneText(kSampleLibraryWindow, kSampleBankPane, gSampleBankLabel);
  SetPort(previous);
}

void SortPositions() {
  const int32_t count = Count();
  // Starting from library order makes the stable sort leave files with equal names or lengths in
  // that order, whichever order was shown before.
  for (int32_t p = 0; p < count; ++p) gSampleSortIndex[p] = p;
  const auto compare = gSortSamplesBySize != 0 ? CompareSampleLengths : CompareSampleNames;
  std::stable_sort(gSampleSortIndex, gSampleSortIndex + count,
                   [compare](int32_t a, int32_t b) { return compare(a, b) < 0; });
}

// The sort buttons: the order's button lit, the selection following its marked entry.
void SortBy(int32_t bySize) {
  SetPaneState(kSampleLibraryWindow, bySize != 0 ? kSortByNamePane : kSortBySizePane, kPaneNormal);
  SetPaneState(kSampleLibraryWindow, bySize != 0 ? kSortBySizePane : kSortByNamePane, kPaneHilited);
  gSortSamplesBySize = bySize;
  // Needed before the search below, which looks for the marked entry at its new position.
  SortPositions();
  // With several marked entries the last one found wins. Its row can lie beyond the bank: start
  // 512 and position 1100 give row 588, which the rebuild clamps to the bank's last row, 511.
  for (int32_t p = std::max(gSampleBankStart, 0); p < Count(); ++p) {
    const SampleFileRecord* entry = EntryAt(gSampleSortIndex[p]);
    if (entry != nullptr && entry->selected != 0) gSelectedSampleRow = p - gSampleBankStart;
  }
  RebuildSampleLibraryList();
}

}  // namespace

void CreateSampleLibraryList() {
  const WindowRef previous = UseListPort(kSampleLibraryWindow, kSampleListPane);
  ListDefinition definition;
  definition.window = gWindows[kSampleLibraryWindow].window;
  definition.view = kListView;
  definition.cellHeight = kCellHeight;
  definition.several = true;
  // A start-up after another in the same process (tests) makes the windows anew.
  if (gSampleList != kNoList) DisposeList(gSampleList);
  gSampleList = NewList(definition);
  const LibraryKindInfo& kind = KindInfo(LibraryKind::SampleFiles);
  gLibraryReferences.slots[kind.referenceSlot].reply.file.name = kind.untitled;
  gSampleBankLabel[0] = 'A';
  gSelectedSampleRow = 0;
  gSortSamplesBySize = 0;
  SetPort(previous);
}

int32_t ShownSampleRows() {
  // With 1100 files and a bank start of 1024 the bank shows 76 rows; a start past the last file
  // gives 0.
  return std::clamp<int32_t>(Count() - std::max(gSampleBankStart, 0), 0, kSampleBankSize);
}

int32_t SampleIndexOfRow(int32_t row) {
  if (row < 0 || row >= ShownSampleRows()) return -1;
  // Row 5 of bank B is display position 517, and the sort index turns that into a library index.
  return gSampleSortIndex[gSampleBankStart + row];
}

void RebuildSampleLibraryList() {
  const int32_t count = Count();
  // Read before the rows are deleted and put back after the refill, since Command-L and the click
  // code rely on it.
  const int16_t lastClick = ListLastClick(gSampleList);
  // Drawing stays off while rows are removed and added, so the list appears once in its final
  // state. Each way out has to turn it on again.
  SetListDrawing(gSampleList, false);
  DeleteListRows(gSampleList, ListRowCount(gSampleList), 0);
  // Removals can leave the shown bank past the last file: the last bank with rows is shown. A
  // library read sets the bank start alone: the label follows it here.
  if (count == 0) ShowBank(0);
  else if (gSampleBankStart < 0 || gSampleBankStart >= count) ShowBank(BankOf(count - 1));
  else ShowBank(BankOf(gSampleBankStart));
  // With no files there is no row to select, and the clamp below would get an upper limit of -1.
  if (count == 0) {
    SetListDrawing(gSampleList, true);
    DrawSampleList();
    return;
  }
  // The bank start is settled by now, and the index must be in order before the rows are filled
  // from it.
  SortPositions();
  const int32_t rows = ShownSampleRows();
  AddListRows(gSampleList, static_cast<int16_t>(rows), 0);
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t index = gSampleSortIndex[gSampleBankStart + r];
    SetListCellText(gSampleList, static_cast<int16_t>(r), RowText(*gSampleFiles[index], index + 1, NameOf(index)));
  }
  // Removals or a shorter bank can leave the old row past the end. At least one row exists here,
  // as the bank start lies below the count.
  gSelectedSampleRow = std::clamp<int32_t>(gSelectedSampleRow, 0, rows - 1);
  // The new rows carry no selection, so the entry's mark and the list's are both set for this row.
  gSampleFiles[SampleIndexOfRow(gSelectedSampleRow)]->selected = 1;
  SetListSelect(gSampleList, static_cast<int16_t>(gSelectedSampleRow), true);
  SetListLastClick(gSampleList, lastClick);
  const WindowRef previous = UseListPort(kSampleLibraryWindow, kSampleListPane);
  SetListDrawing(gSampleList, true);
  ListAutoScroll(gSampleList);
  SetPort(previous);
}

// The name comes from the resolved file, converted to Mac Roman and cut to 63 bytes, and not from
// the record. Only the text changes: the row keeps its place until the next rebuild. A row outside
// the shown bank returns early and leaves gSetupChanged alone.
void UpdateSampleRow(const FileSpec& resolved, int32_t row) {
  const int32_t index = SampleIndexOfRow(row);
  if (index < 0) return;
  const WindowRef previous = UseListPort(kSampleLibraryWindow, kSampleListPane);
  const std::string name = CutToStr63(Utf8ToMacRoman(resolved.name));
  SetListCellText(gSampleList, static_cast<int16_t>(row), RowText(*gSampleFiles[index], index + 1, name));
  SetPort(previous);
  gSetupChanged = 1;
}

// Fractions are cut, not rounded: 3661.5 seconds gives 1 hour, 1 minute, 1 second and 500
// milliseconds.
std::string FormatSeconds(float seconds) {
  const int s = static_cast<int>(seconds);
  const int ms = static_cast<int>(1000.0f * (seconds - static_cast<float>(s)));
  char text[48];
  std::snprintf(text, sizeof text, "%2d:%2d:%2d:%3d", s / 3600, (s % 3600) / 60, s % 60, ms);
  return text;
}

uint8_t FoldSampleNameByte(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; }

int CompareSampleNames(int32_t a, int32_t b) {
  const std::string_view x = NameOf(a);
  const std::string_view y = NameOf(b);
  const size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so Mac Roman characters from 0x80 up sort after the ASCII
    // letters.
    const uint8_t p = FoldSampleNameByte(static_cast<uint8_t>(x[i]));
    const uint8_t q = FoldSampleNameByte(static_cast<uint8_t>(y[i]));
    if (p != q) return p < q ? -1 : 1;
  }
  // When one name begins the other, the shorter comes first: "Kick" before "Kick 2".
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

int CompareSampleLengths(int32_t a, int32_t b) {
  const SampleFileRecord* x = EntryAt(a);
  const SampleFileRecord* y = EntryAt(b);
  const int32_t p = x != nullptr ? x->bytesPerChannel : 0;
  const int32_t q = y != nullptr ? y->bytesPerChannel : 0;
  // Compared instead of subtracted, so no pair of lengths can overflow.
  return p < q ? -1 : (p > q ? 1 : 0);
}

void SortSamplesByName(int16_t) { SortBy(0); }

void SortSamplesBySize(int16_t) { SortBy(1); }

void ChooseSampleBank(int16_t) {
  // Menu items count from 1 and banks from 0, hence the + 1 here and the - 1 below.
  const auto current = static_cast<int16_t>(BankOf(gSampleBankStart) + 1);
  // The low word of the result is the item and the high word the menu; 0 means nothing was chosen.
  const int32_t chosen = PopUpMenuSelect(kSampleBankMenuId, gClickPoint.v, gClickPoint.h, current) & 0xFFFF;
  if (chosen < 1 || chosen > kBankCount) return;
  ShowBank(chosen - 1);
  // ShowBank moves only the start and the label. gSelectedSampleRow is kept, so the same row
  // number is selected in the new bank, or its last row if it is shorter.
  RebuildSampleLibraryList();
}

std::vector<int16_t> SelectedSampleRows() {
  std::vector<int16_t> rows;
  // GetNextSelectedRow moves r to the next selected row, counting r itself; without the ++r it
  // would find the same row for ever.
  for (int16_t r = 0; GetNextSelectedRow(gSampleList, &r); ++r) rows.push_back(r);
  return rows;
}

void MarkSelectedSampleRows() {
  // Marks in other banks keep their values.
  for (int32_t r = 0; r < ShownSampleRows(); ++r)
    gSampleFiles[SampleIndexOfRow(r)]->selected = ListCellSelected(gSampleList, static_cast<int16_t>(r)) ? 1 : 0;
}

void SelectSampleRow(int32_t row) {
  if (row < 0 || row >= ShownSampleRows()) return;
  const WindowRef previous = UseListPort(kSampleLibraryWindow, kSampleListPane);
  // The list changes first, because MarkSelectedSampleRows reads the marks from it.
  SelectOnlyRow(gSampleList, row);
  SetListLastClick(gSampleList, static_cast<int16_t>(row));
  SetPort(previous);
  gSelectedSampleRow = row;
  MarkSelectedSampleRows();
}

void ResetSampleBankItems() {
  // 1100 files give 2 items, B and C. A full library of 4096 would give 8, so the clamp keeps to
  // the 7 entries of kBankItems.
  const int32_t banks = std::clamp<int32_t>(Count() / kSampleBankSize, 0, kBankCount - 1);
  SetSampleBankItems(std::span<const char* const>(kBankItems, static_cast<size_t>(banks)));
}

void SampleFileAddedToList() {
  if (Count() % kSampleBankSize == 0) ResetSampleBankItems();
  ShowBank(0);
  ShowSampleFileCount(Count());
}

std::vector<std::string> SampleLibraryRows() { return ListRowTexts(gSampleList); }
