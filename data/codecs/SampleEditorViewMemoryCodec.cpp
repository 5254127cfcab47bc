// Reading and writing a view memory's image.
#include "data/codecs/SampleEditorViewMemoryCodec.h"

#include <algorithm>
#include <array>
#include <memory>

#include "data/codecs/ByteCodec.h"
#include "data/codecs/ZoneCodec.h"

namespace {

// Each offset is the one before it plus the size of that field, with `used` in the first 4 bytes.
// A rect takes 8 bytes, so 4 + 8 puts the peaks at 12. Changing the size of one field moves all
// that follow and makes existing images unreadable.
constexpr size_t kRectAt = 4;
// Two 16-bit peaks a column, 4 bytes together; the 8,192 bytes up to the next offset hold 2,048
// columns.
constexpr size_t kPeaksAt = 12;
constexpr size_t kFramesPerColumnAt = 8204;
constexpr size_t kDrawnViewStartAt = 8208;
constexpr size_t kSelectedAt = 8212;
// Three 16-bit parts a column, 6 bytes together: 2,048 columns take 12,288 bytes and end at 22548.
constexpr size_t kColoursAt = 10260;
constexpr size_t kMarkerAt = 22548;
constexpr size_t kMarkerOffsetAt = 22556;
constexpr size_t kViewStartAt = 22560;
constexpr size_t kReserved0At = 22564;
constexpr size_t kViewLengthAt = 22568;
constexpr size_t kReserved1At = 22572;
constexpr size_t kClipboardFileAt = 22592;
constexpr size_t kClipboardFramesAt = 22596;
constexpr size_t kUndoFileAt = 22600;
constexpr size_t kUndoStateAt = 22604;
constexpr size_t kUndoStartAt = 22608;
constexpr size_t kUndoCountAt = 22612;
constexpr size_t kSelectionExistsAt = 22616;
constexpr size_t kSelectionRectAt = 22620;
constexpr size_t kSelectionStartAt = 22628;
constexpr size_t kSelectionLengthAt = 22632;
constexpr size_t kCursorColumnAt = 22636;
constexpr size_t kPlayColumnAt = 22640;
constexpr size_t kCursorAt = 22644;
constexpr size_t kLineShownAt = 22648;
constexpr size_t kReturnCursorAt = 22652;
constexpr size_t kReturnColumnAt = 22656;
constexpr size_t kZoneAt = 22660;
// Stops the build when the zone's image changes size or the zone moves. It checks only the end of
// the layout, so a wrong offset further up passes unnoticed.
static_assert(kZoneAt + kZoneRecordSize == kSampleEditorViewMemorySize);

// Takes 8 bytes in the order top, left, bottom, right; GetRect has to read them in the same order.
void PutRect(ByteWriter& w, size_t at, const Rect& r) {
  w.I16(at, r.top);
  w.I16(at + 2, r.left);
  w.I16(at + 4, r.bottom);
  w.I16(at + 6, r.right);
}

Rect GetRect(const ByteReader& r, size_t at) {
  // The values are given by position, so this relies on Rect declaring top, left, bottom and right
  // in that order.
  return Rect{r.I16(at), r.I16(at + 2), r.I16(at + 4), r.I16(at + 6)};
}

}  // namespace

// Nothing clears `out` as a whole first; only EncodeZoneRecord clears its own part. The writes
// here therefore have to cover all bytes ahead of the zone, reserved fields included, or old
// buffer contents would reach the file.
void EncodeSampleEditorViewMemory(const SampleEditorViewMemory& memory,
                                  std::span<uint8_t, kSampleEditorViewMemorySize> out) {
  const SampleEditorState& s = memory.state;
  ByteWriter w(out);
  w.I32(0, memory.used);
  PutRect(w, kRectAt, s.waveformRect);
  // One pass fills three separate tables. Column 10 puts its peaks at 52 and 54, its selected flag
  // at 8222 and its colour at 10320, 10322 and 10324.
  for (int c = 0; c < kSampleColumns; ++c) {
    w.I16(kPeaksAt + 4 * c, s.columnPeaks[c][0]);
    w.I16(kPeaksAt + 4 * c + 2, s.columnPeaks[c][1]);
    w.U8(kSelectedAt + c, s.columnSelected[c]);
    w.U16(kColoursAt + 6 * c, s.columnColour[c].red);
    w.U16(kColoursAt + 6 * c + 2, s.columnColour[c].green);
    w.U16(kColoursAt + 6 * c + 4, s.columnColour[c].blue);
  }
  w.I32(kFramesPerColumnAt, s.framesPerColumn);
  w.I32(kDrawnViewStartAt, s.drawnViewStart);
  PutRect(w, kMarkerAt, s.overviewMarker);
  w.I32(kMarkerOffsetAt, s.markerOffset);
  w.I32(kViewStartAt, s.viewStart);
  w.I32(kReserved0At, s.reserved0);
  w.I32(kViewLengthAt, s.viewLength);
  for (int i = 0; i < 5; ++i) w.I32(kReserved1At + 4 * i, s.reserved1[i]);
  w.I32(kClipboardFileAt, s.clipboardFile);
  w.I32(kClipboardFramesAt, s.clipboardFrames);
  w.I32(kUndoFileAt, s.undo.file);
  w.I32(kUndoStateAt, s.undo.state);
  w.I32(kUndoStartAt, s.undo.start);
  w.I32(kUndoCountAt, s.undo.count);
  w.I32(kSelectionExistsAt, s.selection.exists);
  PutRect(w, kSelectionRectAt, s.selection.rect);
  w.I32(kSelectionStartAt, s.selection.startFrame);
  w.I32(kSelectionLengthAt, s.selection.lengthFrames);
  w.I32(kCursorColumnAt, s.cursorColumn);
  w.I32(kPlayColumnAt, s.playColumn);
  w.I32(kCursorAt, s.cursor);
  w.I32(kLineShownAt, s.playLineShown);
  w.I32(kReturnCursorAt, s.recordReturn.cursor);
  w.I32(kReturnColumnAt, s.recordReturn.cursorColumn);
  // Both numbers are template arguments, so the result is a fixed-size span that matches the zone
  // encoder's parameter at compile time.
  EncodeZoneRecord(s.zone, out.subspan<kZoneAt, kZoneRecordSize>());
}

DecodeResult DecodeSampleEditorViewMemory(std::span<const uint8_t> image, SampleEditorViewMemory& out) {
  if (image.size() < kSampleEditorViewMemorySize) return ShortImage();
  // Read whole into scratch, so that a zone the decoder refuses changes nothing.
  auto scratch = std::make_unique<SampleEditorViewMemory>();
  SampleEditorState& s = scratch->state;
  // The zone is decoded first because its result becomes the result of the whole call: a failure
  // ends the read here, and its notes of mended fields are returned at the end. The fields read
  // below add no notes.
  const DecodeResult zone = DecodeZoneRecord(image.subspan(kZoneAt, kZoneRecordSize), s.zone);
  if (!zone.ok()) return zone;
  const ByteReader r(image);
  scratch->used = r.I32(0);
  s.waveformRect = GetRect(r, kRectAt);
  // No shared field list ties this to the encoder, so a change to an offset, width or order has to
  // be made in both functions.
  for (int c = 0; c < kSampleColumns; ++c) {
    s.columnPeaks[c][0] = r.I16(kPeaksAt + 4 * c);
    s.columnPeaks[c][1] = r.I16(kPeaksAt + 4 * c + 2);
    s.columnSelected[c] = r.U8(kSelectedAt + c);
    s.columnColour[c] = RGBColor{r.U16(kColoursAt + 6 * c), r.U16(kColoursAt + 6 * c + 2), r.U16(kColoursAt + 6 * c + 4)};
  }
  s.framesPerColumn = r.I32(kFramesPerColumnAt);
  s.drawnViewStart = r.I32(kDrawnViewStartAt);
  s.overviewMarker = GetRect(r, kMarkerAt);
  s.markerOffset = r.I32(kMarkerOffsetAt);
  s.viewStart = r.I32(kViewStartAt);
  s.reserved0 = r.I32(kReserved0At);
  s.viewLength = r.I32(kViewLengthAt);
  for (int i = 0; i < 5; ++i) s.reserved1[i] = r.I32(kReserved1At + 4 * i);
  s.clipboardFile = r.I32(kClipboardFileAt);
  s.clipboardFrames = r.I32(kClipboardFramesAt);
  s.undo.file = r.I32(kUndoFileAt);
  s.undo.state = r.I32(kUndoStateAt);
  s.undo.start = r.I32(kUndoStartAt);
  s.undo.count = r.I32(kUndoCountAt);
  s.selection.exists = r.I32(kSelectionExistsAt);
  s.selection.rect = GetRect(r, kSelectionRectAt);
  s.selection.startFrame = r.I32(kSelectionStartAt);
  s.selection.lengthFrames = r.I32(kSelectionLengthAt);
  s.cursorColumn = r.I32(kCursorColumnAt);
  s.playColumn = r.I32(kPlayColumnAt);
  s.cursor = r.I32(kCursorAt);
  s.playLineShown = r.I32(kLineShownAt);
  s.recordReturn.cursor = r.I32(kReturnCursorAt);
  s.recordReturn.cursorColumn = r.I32(kReturnColumnAt);
  // The only write to `out`, reached once everything has been read. It replaces the whole view
  // memory, pointers in the zone included.
  out = *scratch;
  return zone;
}

// An empty image brings nothing and a full one belongs to DecodeSampleEditorViewMemory, so both
// leave `memory` alone. The upper limit also keeps the copy below inside the buffer.
void DecodeCutSampleEditorViewMemory(std::span<const uint8_t> arrived, SampleEditorViewMemory& memory) {
  if (arrived.empty() || arrived.size() >= kSampleEditorViewMemorySize) return;
  auto image = std::make_unique<std::array<uint8_t, kSampleEditorViewMemorySize>>();
  // Fills the buffer with what `memory` holds now, so the part that did not arrive decodes back to
  // the present values. It must come before the copy, which it would otherwise overwrite.
  EncodeSampleEditorViewMemory(memory, *image);
  // The cut can fall inside a field. With 8,206 bytes, the upper two bytes of framesPerColumn are
  // new and the lower two old: an arriving 65,536 over a held 5 gives 65,541.
  std::copy(arrived.begin(), arrived.end(), image->begin());
  // The zone makes this round trip even when the cut came before it, so its pointers turn null,
  // while a dyn slot that held a file keeps filePresent. The image is full size here, so it cannot
  // count as short; notes of mends are dropped.
  DecodeSampleEditorViewMemory(*image, memory);
}
