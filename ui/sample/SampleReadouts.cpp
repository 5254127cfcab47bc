// DrawSampleEditorReadouts and DrawSampleCursorReadout.
#include "ui/sample/SampleReadouts.h"

#include "app/fields/NumberFields.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/Preferences.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleView.h"

namespace {

// Shows frame counts as pairs of numbers in the Sample Editor's panes. SplitReadout turns a count
// into a whole part and a remainder in the preferred unit, and DrawNumber puts them into two panes
// and frames those. DrawRow builds start, length and end from it, and the cursor readout uses it
// once with a different frame. PrepareText sets font, pen and colours before text is measured or
// drawn, and is called again between groups because the drawing in between changes the port's
// settings.
constexpr RGBColor kFieldColour{65535, 65535, 65535};
constexpr int16_t kRemainderOffset = 3;  // the remainder panes follow their whole parts by 3

bool InKSamples() { return gPreferences.showLengthInKSamples != 0; }
const char* UnitWord() { return InKSamples() ? "Samples" : "Seconds"; }

Rect Grown(const Rect& r, int by) { return MakeRect(r.left - by, r.top - by, r.right + by, r.bottom + by); }

void Label(const char* text, int h, int baseline) {
  MoveTo(static_cast<int16_t>(h), static_cast<int16_t>(baseline));
  DrawString(text);
}

// One number in its two panes, each framed by `frame` (the field's rectangle made larger or
// moved); returns the frame of the whole part.
Rect DrawNumber(int16_t pane, int16_t remainderPane, int32_t frames, Rect (*frame)(const Rect&)) {
  const ReadoutParts parts = SplitReadout(frames, InKSamples());
  const int16_t panes[2] = {pane, remainderPane};
  const int32_t values[2] = {parts.whole, parts.remainder};
  for (int k = 0; k < 2; ++k) {
    Pane* p = PaneOf(kSampleEditorWindow, panes[k]);
    // A missing pane is skipped alone; the other half of the number is still drawn.
    if (p == nullptr) continue;
    p->value = values[k];
    RGBBackColor(kFieldColour);
    RGBForeColor(kSampleBlack);
    DrawIntPane(kSampleEditorWindow, panes[k]);
    // The field colour is needed just for the number. The window colour must be back before the
    // next erase, which fills with the background colour.
    RGBBackColor(kSampleWindowColour);
    PenNormal();
    RGBForeColor(kSampleBlack);
    FrameRect(frame(SampleEditorPaneRect(panes[k])));
  }
  return frame(SampleEditorPaneRect(pane));
}

Rect GrownByOne(const Rect& r) { return Grown(r, 1); }
Rect MovedUp(const Rect& r) { return MakeRect(r.left, r.top - 1, r.right, r.bottom - 1); }

void PrepareText() {
  PenNormal();
  RGBForeColor(kSampleBlack);
  RGBBackColor(kSampleWindowColour);
  TextFont(kHelveticaFont);
  TextSize(10);
  TextFace(0);
}

// One row of start, length and end: its label and markers left of the fields, the unit word
// right of the last remainder. The row's background is erased first, so that nothing drawn
// before shows through the smoothed text.
void EraseRow(int16_t firstPane, int labelGap) {
  const Rect first = Grown(SampleEditorPaneRect(firstPane), 1);
  // Three whole parts come first and their three remainders after them, so a row starting at pane
  // 22 ends with pane 27.
  const Rect last = Grown(SampleEditorPaneRect(static_cast<int16_t>(firstPane + 2 + kRemainderOffset)), 1);
  // The width of "Seconds" is used whichever unit is shown, so the erased area does not depend on
  // the preference. StringWidth measures in the current font, so PrepareText has to come first.
  EraseRect(MakeRect(first.left - labelGap, first.top, last.right + 6 + StringWidth("Seconds") + 2, first.bottom));
}

int64_t EndOf(int32_t start, int32_t length) { return int64_t{start} + length; }

void DrawRow(int16_t firstPane, const char* label, int labelGap, int32_t start, int32_t length) {
  EraseRow(firstPane, labelGap);
  const auto number = [](int16_t pane, int64_t frames) {
    return DrawNumber(pane, static_cast<int16_t>(pane + kRemainderOffset), static_cast<int32_t>(frames), GrownByOne);
  };
  const Rect startFrame = number(firstPane, start);
  const Rect lengthFrame = number(static_cast<int16_t>(firstPane + 1), length);
  const Rect endFrame = number(static_cast<int16_t>(firstPane + 2), EndOf(start, length));
  const Rect last = Grown(SampleEditorPaneRect(static_cast<int16_t>(firstPane + 2 + kRemainderOffset)), 1);
  // The start field's baseline serves the whole row, so its fields must stand at the same height.
  const int baseline = startFrame.bottom - 2;
  Label(label, startFrame.left - labelGap, baseline);
  Label("->", startFrame.left - 10, baseline);
  Label("<->", lengthFrame.left - 16, baseline);
  Label("<-", endFrame.left - 10, baseline);
  // Taking 1 off undoes the growth of the frame, which puts the word 6 pixels from the field
  // itself, as in the cursor readout.
  Label(UnitWord(), last.right - 1 + 6, baseline);
}

void DrawLevelField(int16_t pane, int32_t value) {
  Pane* p = PaneOf(kSampleEditorWindow, pane);
  if (p == nullptr) return;
  p->value = value;
  RGBBackColor(kFieldColour);
  DrawIntPane(kSampleEditorWindow, pane);
  RGBBackColor(kSampleWindowColour);
}

}  // namespace

ReadoutParts SplitReadout(int32_t frames, bool kSamples) {
  if (kSamples) {
    // For example, 5,000 frames show as 4 and 904.
    const int32_t whole = frames / 1024;
    return {whole, frames - 1024 * whole};
  }
  const int32_t whole = frames / 44100;
  // For example, 66,150 frames are 1.5 seconds and show as 1 and 500.
  const float seconds = static_cast<float>(frames) / 44100.0f;
  return {whole, static_cast<int32_t>(1000.0f * (seconds - static_cast<float>(whole)))};
}

void DrawSampleEditorReadouts() {
  // Must come before the view is read, so that the numbers describe a view inside the buffer.
  ClampSampleViewToBuffer();
  const SampleEditorState& s = gSampleEditorState;
  PrepareText();
  const Rect wave = SampleEditorPaneRect(kWaveformPane);
  const int32_t s1 = FramesPerColumn(s.viewLength, wave.right - wave.left - 1);
  // The start is rounded down to a whole column: with 100 frames per column, a drawn start of
  // 12,345 shows as 12,300. This needs s1 to be at least 1.
  const int32_t shown = s1 * (s.drawnViewStart / s1);
  DrawRow(kViewStartPane, "Zoom", 42, shown, s.viewLength);
  PrepareText();
  // Without a selection the row is erased all the same, or the numbers of the last one would stay
  // on screen.
  if (s.selection.exists != 0) DrawRow(kSelectionStartPane, "Selection", 62, s.selection.startFrame, s.selection.lengthFrames);
  else EraseRow(kSelectionStartPane, 62);
  PrepareText();
  DrawLevelField(kNormaliseLevelPane, gNormaliseLevel);
  DrawLevelField(kClipLevelPane, gClipLevel);
  DrawLevelField(kSilenceThresholdPane, gSilenceThreshold);
  PrepareText();
}

void DrawSampleCursorReadout() {
  ClampSampleViewToBuffer();
  // DrawSampleEditorReadouts draws in the port its caller has set; this readout enters the port
  // itself.
  OnSampleEditorPort([] {
    PrepareText();
    const Rect field = MovedUp(SampleEditorPaneRect(kCursorPane));
    const Rect last = MovedUp(SampleEditorPaneRect(kCursorRemainderPane));
    // The frame sits one pixel above the field, so one more row is erased at the bottom to cover
    // the field's own last line.
    EraseRect(MakeRect(field.left - 20, field.top, last.right + 6 + StringWidth("Seconds") + 2, field.bottom + 1));
    DrawNumber(kCursorPane, kCursorRemainderPane, gSampleEditorState.cursor, MovedUp);
    const int baseline = field.bottom - 2;
    Label("Loc", field.left - 20, baseline);
    Label(UnitWord(), last.right + 6, baseline);
    PrepareText();
  });
}
