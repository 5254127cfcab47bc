// Meta Control's recalls and blends, cell by cell.
#include "ui/midi/MetaControlSend.h"

#include <algorithm>
#include <cmath>

#include "app/windows/WindowRegistry.h"
#include "data/hooks/MidiAccess.h"
#include "data/libraries/MetaControlState.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupChanged.h"
#include "midi/queues/MidiDoors.h"
#include "ui/sample/StatusWindow.h"
#include "ui/setup/MouseControlSliders.h"
#include "ui/setup/MouseControlState.h"

namespace {

// Compares wanted MIDI cells with gMetaControlSentState and posts messages for the differences,
// recording what went out. A row stands for a status byte and a column for the first data byte, so
// one pair of loops covers the channel messages. Recalls take the cells of a single snapshot,
// notes and programs included; blends mix four snapshots by weight and leave notes and programs
// alone. Both finish by updating the sliders and the Status window once, after the last message.
constexpr int kNoteRows = 32;            // note-off and note-on, 16 channels each
constexpr int kFirstControllerRow = 48;  // Bn
constexpr int kFirstProgramRow = 64;     // Cn
constexpr int kFirstPressureRow = 80;    // Dn
constexpr int kChannelMessageRows = 112; // up to En; the rows above are system statuses
constexpr int kSustain = 64;
constexpr int kSostenuto = 66;
constexpr uint8_t kHighestDataByte = 127;

uint8_t DataByte(uint8_t cell) { return std::min(cell, kHighestDataByte); }
// Row 49, for example, gives 0xB1: a controller on channel 2.
uint8_t StatusOf(int row) { return static_cast<uint8_t>(0x80 + row); }

bool IsProgramRow(int row) { return row >= kFirstProgramRow && row < kFirstPressureRow; }

bool IsBlended(int row, int column, BlendForm form) {
  if (row < kNoteRows || IsProgramRow(row) || row >= kChannelMessageRows) return false;
  if (column != kSustain && column != kSostenuto) return true;
  if (form == BlendForm::kMouse) return row != kFirstControllerRow;
  // Program rows were turned away above, so for these two columns only rows 80..111 remain
  // blended.
  return row >= kFirstProgramRow;
}

// The Mouse Control sliders take up what was sent, and the Status window shows it.
void ShowSentMidi() {
  if (MouseControlOpen() && gPreferences.slidersFollowMidi != 0) FollowMidiOnSliders();
  if (gWindows[kStatusWindow].open != 0) RefreshStatusWindow();
}

const MidiSnapshotRecord& CornerSnapshot(const SnapSetCorner& corner) {
  return corner.snapshot != nullptr ? *corner.snapshot : gEmptyMidiSnapshot;
}

}  // namespace

void RecallSnapshot(const MidiSnapshotRecord& snapshot) {
  for (int row = 0; row < kNoteRows; ++row)
    for (int column = 0; column < kMidiStateColumns; ++column) {
      const uint8_t value = DataByte(snapshot.cells[row][column]);
      uint8_t& sent = gMetaControlSentState[row][column];
      if (value == sent) continue;
      const auto key = static_cast<uint8_t>(column);
      // Going from velocity 80 to 100 posts 0 and then 100. When either side is 0, the single post
      // below is enough.
      if (value != 0 && sent != 0) PostNote(StatusOf(row), key, 0);
      PostNote(StatusOf(row), key, value);
      sent = value;
    }
  for (int row = kNoteRows; row < kChannelMessageRows; ++row)
    for (int column = 0; column < kMidiStateColumns; ++column) {
      const uint8_t value = DataByte(snapshot.cells[row][column]);
      uint8_t& sent = gMetaControlSentState[row][column];
      if (value == sent) continue;
      if (IsProgramRow(row)) {
        // A zero cell names no program; subtracting one from it would wrap to 255.
        if (value == 0) continue;
        PostChannelMessage(StatusOf(row), static_cast<uint8_t>(column), static_cast<uint8_t>(value - 1));
        sent = static_cast<uint8_t>(value - 1);
        continue;
      }
      PostChannelMessage(StatusOf(row), static_cast<uint8_t>(column), value);
      sent = value;
    }
  ShowSentMidi();
}

void CornerWeights(double h, double v, double side, double (&weights)[kSnapSetCorners]) {
  const double corners[kSnapSetCorners][2] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
  double sum = 0;
  for (int i = 0; i < kSnapSetCorners; ++i) {
    // A corner further away than one side gets a negative weight. At corner A the raw weights are
    // 1, 0, -0.414 and 0, their sum is 0.586, and the results are about 1.71, 0, -0.71 and 0.
    // Inside the square the sum stays positive, so the division below holds.
    weights[i] = 1 - std::hypot(h - corners[i][0], v - corners[i][1]) / side;
    sum += weights[i];
  }
  for (double& w : weights) w /= sum;
}

bool BlendSnapSet(const SnapSetRecord& set, const double (&weights)[kSnapSetCorners], BlendForm form) {
  if (std::all_of(std::begin(set.corners), std::end(set.corners),
                  [](const SnapSetCorner& c) { return c.snapshot == nullptr; }))
    return false;
  const MidiSnapshotRecord* corners[kSnapSetCorners];
  for (int i = 0; i < kSnapSetCorners; ++i) corners[i] = &CornerSnapshot(set.corners[i]);
  for (int row = kNoteRows; row < kChannelMessageRows; ++row)
    for (int column = 0; column < kMidiStateColumns; ++column) {
      if (!IsBlended(row, column, form)) continue;
      double value = 0;
      int lowest = 255;
      int highest = 0;
      for (int i = 0; i < kSnapSetCorners; ++i) {
        const int cell = corners[i]->cells[row][column];
        value += weights[i] * cell;
        lowest = std::min(lowest, cell);
        highest = std::max(highest, cell);
      }
      // Weights below 0 or above 1 can overshoot. At corner A, with 100 there and 0 in the other
      // corners, the sum is about 170.7, which is held to 100. The held value lies within 0..255,
      // so the cast to a byte loses nothing before DataByte caps it at 127.
      const int held = std::clamp(static_cast<int>(value), lowest, highest);
      const uint8_t sent = DataByte(static_cast<uint8_t>(held));
      // Skipping equal values keeps a small mouse move from sending every cell again.
      if (sent == gMetaControlSentState[row][column]) continue;
      PostChannelMessage(StatusOf(row), static_cast<uint8_t>(column), sent);
      gMetaControlSentState[row][column] = sent;
    }
  ShowSentMidi();
  return true;
}

void StoreMidiStateInSnapshot(MidiSnapshotRecord& snapshot) {
  CopyLiveMidiState(snapshot.cells);
  gSetupChanged = 1;
}
