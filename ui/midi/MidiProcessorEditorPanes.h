// The Midi Processor editor's panes, pictures and window size, and the record it shows.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "data/records/MidiProcessorRecord.h"

constexpr WindowNumber kProcessorEditor = kMidiProcessorEditorWindow;

constexpr int16_t kProcessorNumberPane = 1;
constexpr int16_t kProcessorNamePane = 2;
constexpr int16_t kProcessorOnPane = 3;
constexpr int16_t kNoteSidePane = 4;
constexpr int16_t kNoteInChannelPane = 5;
constexpr int16_t kForwardKeyPane = 6;
constexpr int16_t kBackwardKeyPane = 7;
constexpr int16_t kAutoStepDelayPane = 8;
constexpr int16_t kNoteOutChannelPane = 9;
constexpr int16_t kNoteOutputPane = 10;
constexpr int16_t kPolyKeyFramePane = 11;
constexpr int16_t kPolyKeyPane = 12;
constexpr int16_t kNoteTablePane = 13;
constexpr int16_t kWrapPane = 14;
constexpr int16_t kPolyTriggerPane = 15;
constexpr int16_t kControllerSidePane = 16;
constexpr int16_t kControlInChannelPane = 17;
constexpr int16_t kControlOutChannelPane = 18;
constexpr int16_t kControlInputPane = 19;
constexpr int16_t kControlOutputPane = 20;
constexpr int16_t kThresholdOrTablePane = 21;
constexpr int16_t kPassThroughPane = 22;
constexpr int16_t kModePane = 23;
constexpr int16_t kHoldTimePane = 24;

constexpr int16_t kProcessorEditorPicture = 201;
constexpr int16_t kProcessorPressedPicture = 352;
constexpr int16_t kProcessorDimmedPicture = 353;
constexpr int16_t kPolyKeyFramePicture = 354;
constexpr int16_t kProcessorEditorWidth = 330;
constexpr int16_t kProcessorEditorHeight = 306;

// MENU 174 (sources of panes 10 and 19), 175 (outputs of pane 20) and 141 (mode).
constexpr int16_t kProcessorSourceMenuId = 174;
constexpr int16_t kProcessorOutputMenuId = 175;
constexpr int16_t kProcessorModeMenuId = 141;
constexpr int16_t kPolyPressureSourceItem = 2;
constexpr int16_t kNoteSourceItem = 7;
constexpr int16_t kRotaryItem = 3;

// Main thread: gMidiProcessors[gEditedMidiProcessor], or null outside the library.
MidiProcessorRecord* EditedMidiProcessorRecord();
