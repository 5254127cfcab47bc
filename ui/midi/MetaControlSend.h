// What Meta Control sends: a corner's snapshot recalled, the four corners of a Snap Set blended
// by weights, and the live MIDI state stored into a snapshot. Everything goes out through
// PostNote and PostChannelMessage in row and column order, only rows 0..111 (the channel
// messages) and only data bytes 0..127; gMetaControlSentState keeps what was sent. Main thread.
#pragma once

#include <cstdint>

#include "data/records/MidiSnapshotRecord.h"
#include "data/records/SnapSetRecord.h"

// The cells a blend leaves alone: by mouse sustain and sostenuto of channel 1, by remote X/Y
// columns 64 and 66 of every poly pressure and controller row.
enum class BlendForm : uint8_t { kMouse, kRemote };

// Every note (rows 0..31), pressure, controller, program and pitch bend cell of `snapshot` that
// differs from the sent state is sent and stored: a note that changes between two velocities
// is released first; a program cell (program + 1) sends its program only when above 0. Then
// the sliders follow and the Status window refreshes, once.
void RecallSnapshot(const MidiSnapshotRecord& snapshot);

// The weights of corners A, B, C, D: (1 - distance / side) each, divided by their sum, for a
// point in a square of `side` whose top-left corner is at 0, 0.
void CornerWeights(double h, double v, double side, double (&weights)[kSnapSetCorners]);

// Poly pressure, controllers, channel pressure and pitch bend blended from the four corners
// (an absent corner counts as the built-in empty snapshot; nothing at all when every corner is
// absent), each value held to the range of its four cells; the values that changed are sent.
// Then the sliders follow and the Status window refreshes, once. True when the set was blended.
bool BlendSnapSet(const SnapSetRecord& set, const double (&weights)[kSnapSetCorners], BlendForm form);

// The whole live MIDI state copied into `snapshot`; the Setup has changed.
void StoreMidiStateInSnapshot(MidiSnapshotRecord& snapshot);
