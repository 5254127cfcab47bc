// The size of the MIDI state matrix, row = status - 0x80, column = first data byte: the live
// MIDI state and every Midi Snapshot have this layout.
#pragma once

constexpr int kMidiStateRows = 128;
constexpr int kMidiStateColumns = 128;
