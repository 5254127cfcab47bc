// The cursors of drags and of the Sample editor, drawn as the program's own images: 132 where a
// dragged item cannot be dropped, 133 where it can, 134 to 138 the open and closed hand, the
// two zoom glasses and the cross hair, 139 the I-beam of the Sample editor's waveform.
#pragma once

constexpr int kCannotDropCursor = 132;
constexpr int kCanDropCursor = 133;
constexpr int kOpenHandCursor = 134;
constexpr int kClosedHandCursor = 135;
constexpr int kZoomInCursor = 136;
constexpr int kZoomOutCursor = 137;
constexpr int kCrossHairCursor = 138;
constexpr int kIBeamCursor = 139;

// Registers the eight cursors with the platform (main thread; the Zone Library's layout).
void RegisterDragCursors();
