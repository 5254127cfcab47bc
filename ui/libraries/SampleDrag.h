// A Sample Library row dragged out of its window: the outline as wide as the file would lie on
// the Status view, and the tracking step that shows, on every move, whether the place under the
// pointer takes the file and where in the Sample Buffer it would go. Main thread, every function.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"
#include "ui/editors/DynLSlots.h"

// The hints written into the Status window's small status line (pane 42) during a drag.
inline constexpr const char* kHintAtShownLocation = "Put Sample File at shown location";
inline constexpr const char* kHintAfterLastSample = "Put Sample File after last Sample";
inline constexpr const char* kHintAtBufferStart = "Put Sample File at start of SampleBuffer";

// The Zone editor's panes a file is dropped on whatever the zone's type: the Load zone's file
// and the DynL zone's eight slots.
inline constexpr int16_t kLoadFilePane = 55;
inline constexpr int16_t kFirstDropSlotPane = kFirstDynLSlotPane;
inline constexpr int16_t kLastDropSlotPane = kFirstDynLSlotPane + kDynSlotCount - 1;

// Whether the zone chosen for editing is a Play zone, which takes a file anywhere on the Zone
// editor.
bool EditedZoneIsPlay();

// 1 while the next hint must be written: set at every click and whenever the pointer leaves the
// Status view.
extern int32_t gSampleDropHint;
// The pointer position (local to the window it was over) the drop frame was last taken at; the
// frame is taken again only when its horizontal position changes.
extern Point gSampleDragLastPoint;

// Every click starts a drag afresh: the hint flag set and no position remembered.
void ResetSampleDrag();

// The outline's width in pixels: f x w / L with f the file's frames (its bytes per channel held
// to the Sample Buffer's bytes, over 2), w the Status view's width and L the Status range's
// length, in 64 bits; L <= 0 or no frames give 1 pixel, and it is never wider than `desktopWidth`.
int32_t SampleOutlineWidth(int64_t bytesPerChannel, int64_t bufferBytes, int32_t viewWidth, int32_t rangeLength,
                           int32_t desktopWidth);

// Drags the outline of `outline` (local to `port`, the current port) from the global
// `startPoint` over the desktop with TrackSampleDrag as its step; `port` is current afterwards.
void DragSampleOutline(WindowRef port, const Rect& outline, Point startPoint);

// The drag's step. gMouseDownModifiers takes Shift, Command, Option and Control from the
// keyboard. Over the Status view and the Sample Editor's waveform: the can-drop cursor and the
// hint for the modifiers; with Control and Option the drop frame under the pointer
// (gSampleDropFrame, kept inside the buffer) with the Status drop marker or the Sample Editor's
// cursor following it. Elsewhere on the Status window the hint and marker go. The Zone editor
// takes the file anywhere while it edits a Play zone, otherwise on its Load pane and DynL slots;
// the Presets and Zone Library lists take it; the Setup keys take it with the key hint. The port
// is left as it was.
void TrackSampleDrag();
