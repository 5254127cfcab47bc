// The Sample Library's list (pane 9): its rows with their marks, names and lengths, the banks of
// 512 display positions with their pop-up, the order by name or by length, and the selection
// that follows its entry through a new order. Main thread, every function.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/FileSpec.h"
#include "platform/ui/controls/Lists.h"

struct SampleFileRecord;

constexpr int16_t kSampleListPane = 9;
constexpr int16_t kSortByNamePane = 10;
constexpr int16_t kSortBySizePane = 11;
constexpr int16_t kSampleTitlePane = 12;
constexpr int16_t kSampleBankPane = 13;

extern ListRef gSampleList;
extern int32_t gSelectedSampleRow;  // the selected row within the shown bank, 0..511
extern int32_t gSortSamplesBySize;  // 1: by length, 0: by name
extern char gSampleBankLabel[2];    // "A" .. "H"

// Start-up: the empty list of several selections in pane 9, the first title and bank label.
void CreateSampleLibraryList();
// RebuildSampleList: sorts, refills the shown bank's rows and selects gSelectedSampleRow (the
// data side's hook).
void RebuildSampleLibraryList();
// Rewrites row `row` of the shown bank for its entry, with the name of `resolved`.
void UpdateSampleRow(const FileSpec& resolved, int32_t row);

// "%2d:%2d:%2d:%3d": hours, minutes, seconds and milliseconds, padded with blanks.
std::string FormatSeconds(float seconds);
// A byte of a name as the list compares it: A..Z as a..z, every other byte as it is.
uint8_t FoldSampleNameByte(uint8_t c);
// The sort comparators on two library indices: negative, 0 or positive.
int CompareSampleNames(int32_t a, int32_t b);
int CompareSampleLengths(int32_t a, int32_t b);

// Pane handlers: the two sort buttons and the bank pop-up.
void SortSamplesByName(int16_t pane);
void SortSamplesBySize(int16_t pane);
void ChooseSampleBank(int16_t pane);

// The rows the shown bank holds: 0..512.
int32_t ShownSampleRows();
// The list's selected rows, top down.
std::vector<int16_t> SelectedSampleRows();
// The library index shown in row `row` of the shown bank; -1 for a row the bank does not show.
int32_t SampleIndexOfRow(int32_t row);
// Row `row` selected alone: gSelectedSampleRow, the last clicked row and the selected marks of
// the shown bank follow it, and it is scrolled into view.
void SelectSampleRow(int32_t row);
// The shown bank's selected marks set from the list's selection.
void MarkSelectedSampleRows();

// The bank pop-up: item "A: 1-512" and then one item per whole 512 files, at most "H".
void ResetSampleBankItems();
// After a file joined the library (the data side's hook): the next bank item once the count
// reached another multiple of 512, and the file count on the status line.
void SampleFileAddedToList();
// The rows' texts (tests and the in-process checks).
std::vector<std::string> SampleLibraryRows();
