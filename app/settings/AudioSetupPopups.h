// The Audio Setup window's pop-ups: the device lists, the pair lists of a device, the buffer
// size lists with the sizes a device takes, and the Zone editor's input and output menus.
#pragma once

#include <cstdint>

// Main thread, every function below; the window must exist (a missing window does nothing).

// The device pop-ups from the item maps: one item per mapped device, its name taken literally;
// the pending settings are taken anew at the next command.
void FillDevicePopupItems() noexcept;
// The device pop-ups emptied (the table is listed anew).
void EmptyDevicePopupItems() noexcept;
// The device pop-ups on the selected devices, the pair pop-ups on the live pairs and the size
// pop-ups on the sizes InitAudioSetupControls left.
void ShowAudioSetupControls() noexcept;
// The size pop-up of one side (1470 input, 1471 output) on the device's size, with the sizes
// the device does not take disabled; the size is written to gInputBufferSize or
// gOutputBufferSize.
void UpdateBufferSizePopup(int32_t device, int32_t isInput);
// Shows `frames` in a size pop-up: its item among the choices, else item 7 with the number.
void ShowBufferSizeItem(int16_t popUp, int32_t frames);
// The pair pop-ups of one side on the device's whole pairs. With keepPairs 0 the live pairs
// become the device's defaults (pair n for input or output n while the device has n pairs;
// the input side also switches the follower off) and the pair count its pairs.
void BuildInputPairPopups(int32_t device, int32_t keepPairs);
void BuildOutputPairPopups(int32_t device, int32_t keepPairs);
// The Zone editor's input and output menus name the live pairs: "A: 1 + 2" or "A: None".
void UpdateZoneInputMenu() noexcept;
void UpdateZoneOutputMenu() noexcept;

// The names of the four inputs and outputs in those menus, NUL-terminated.
constexpr int32_t kZoneMenuNameBytes = 16;
extern char gZoneInputNames[4][kZoneMenuNameBytes];
extern char gZoneOutputNames[4][kZoneMenuNameBytes];
