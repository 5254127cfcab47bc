// The Zone editor's 128 panes: their numbers, their areas and defaults, and the string tables
// the number and choice panes show.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/events/Events.h"

// The panes the contents routines address by name.
constexpr int16_t kZoneTypePane = 1;
constexpr int16_t kRecOptionPane = 2;
constexpr int16_t kPlayModePane = 3;
constexpr int16_t kPositionOptionPane = 4;
constexpr int16_t kPane5OptionPane = 5;
constexpr int16_t kZoneNumberPane = 6;
constexpr int16_t kZoneNamePane = 7;
constexpr int16_t kOutputPane = 8;
constexpr int16_t kOutputFramePane = 9;
constexpr int16_t kInputOrLinkPane = 10;
constexpr int16_t kInputFramePane = 11;
constexpr int16_t kFilterOffPane = 13;
constexpr int16_t kStartPane = 26;
constexpr int16_t kLengthPane = 28;
constexpr int16_t kRangePane = 30;
constexpr int16_t kTransposePane = 32;
constexpr int16_t kLoopPane = 34;
constexpr int16_t kPane35OptionPane = 35;
constexpr int16_t kPane36OptionPane = 36;
constexpr int16_t kEnvelopePane = 37;
constexpr int16_t kLevelPane = 39;
constexpr int16_t kPanPane = 41;
constexpr int16_t kModeParameterPane = 43;
constexpr int16_t kInputLevelPane = 45;
constexpr int16_t kOutLevelPane = 47;
constexpr int16_t kThresholdPane = 53;
constexpr int16_t kCopyOffsetPane = 61;
constexpr int16_t kCopyLengthPane = 62;
constexpr int16_t kColourBarPane = 80;
constexpr int16_t kPanelPicturePane = 83;
constexpr int16_t kZonePaneCount = 128;

// "--" then "1" to "512", 4 bytes each: every pane's table unless it has its own.
constexpr int16_t kDefaultPaneStride = 4;
constexpr int32_t kDefaultPaneEntries = 513;
// "-64" to "63", 8 bytes each: the transpose pane's table, filled by BuildTransposeStrings.
constexpr int16_t kTransposeStride = 8;
constexpr int32_t kTransposeEntries = 128;
extern char gTransposeStrings[kTransposeEntries][kTransposeStride];
// "Both", "Left", "Right", "L only", "R only": the Rec. input channel choice, 6 bytes each.
constexpr int16_t kInputChannelStride = 6;
constexpr int32_t kInputChannelEntries = 5;
extern const char gInputChannelStrings[kInputChannelEntries * kInputChannelStride];

// Main thread: entry i becomes the text of i - 64.
void BuildTransposeStrings();

// The window layout step of start-up (main thread): the 128 panes with their areas and
// defaults, the pictures, the title font. False as soon as an allocation fails.
bool LayoutZoneEditor();

// A pane's area as a rectangle in window coordinates; an empty one for a pane without area.
Rect ZonePaneRect(int16_t pane);

// Main thread, in a click handler: the click was made with Shift held.
inline bool ShiftClicked() { return (static_cast<uint16_t>(gClickModifiers) & kShiftKey) != 0; }
