// The memory dialog: the lengths of the Output Buffer, the Sample Buffer and each bus ring,
// edited in seconds or kSamples within the memory the program may lock, applied by OK.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/controls/Dialogs.h"
#include "platform/ui/events/Events.h"

// The dialog's items: 1 ends it without applying, 2 applies, 3 cancels, 4 to 6 the Output
// Buffer, Sample Buffer and bus ring lengths, 7 the memory available, 8 to 10 their units.
constexpr int16_t kMemoryEndItem = 1;
constexpr int16_t kMemoryOkItem = 2;
constexpr int16_t kMemoryCancelItem = 3;
constexpr int16_t kOutputLengthItem = 4;
constexpr int16_t kSampleLengthItem = 5;
constexpr int16_t kBusLengthItem = 6;
constexpr int16_t kAvailableItem = 7;
constexpr int16_t kFirstUnitsItem = 8;
constexpr int16_t kLastUnitsItem = 10;

// Main thread: the budget in milliseconds of one stereo 16-bit buffer; set when the dialog opens.
extern int32_t gMemoryAvailableMs;

// Main thread, every function below.
// The Settings menu's command: runs the dialog until OK applies or another way out restores
// the stored lengths. MIDI is held and the voices released while it is up.
void ShowMemoryDialog();
bool MemoryDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit);
// The most a field may take with the other two lengths as they are; never below its least.
int32_t MemoryFieldMaximum(int16_t item);
int32_t MemoryFieldMinimum(int16_t item);
// The number a length field shows: "%4.2f" seconds, or "%5d" kSamples (frames / 1024).
std::string MemoryLengthText(int32_t ms);
// The available item's text.
std::string AvailableMemoryText();
void DrawOutputBufferLength(DialogRef dialog, int16_t item);
void DrawSampleBufferLength(DialogRef dialog, int16_t item);
void DrawBusLength(DialogRef dialog, int16_t item);
void DrawAvailableMemory(DialogRef dialog, int16_t item);
void DrawMemoryUnits(DialogRef dialog, int16_t item);
