// DrawMidiProcessorEditor, DrawMidiProcessorFields and the pieces they draw.
#include "ui/midi/MidiProcessorEditorDrawing.h"

#include <cmath>
#include <string>

#include "app/fields/ChoiceFields.h"
#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/TableRecord.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/ZoneEditorTexts.h"
#include "ui/libraries/MidiProcessorLibrary.h"
#include "ui/midi/MidiProcessorCodes.h"
#include "ui/midi/MidiProcessorEditorPanes.h"
#include "ui/setup/SetupText.h"

namespace {

// Paints the edited processor's record into the editor window and keeps two menus in step with it.
// DrawMidiProcessorEditor draws the number and then calls DrawMidiProcessorFields, which works
// through the panes and leaves the parts that handlers also redraw alone, such as the threshold or
// the hold time, to functions of their own. Values travel through the panes: a helper stores the
// value in the pane and then asks for that pane to be drawn. Nothing is drawn while the window is
// closed, and the caller's port is put back afterwards.
constexpr RGBColor kLabelLight{47840, 47840, 47840};
constexpr RGBColor kLabelDark{21626, 21626, 21626};
constexpr RGBColor kBlack{0, 0, 0};
constexpr int16_t kLabelCentre = 281;
constexpr int16_t kLabelBaseline = 240;
// Also the index of the terminator UpdateMidiProcessorCell writes, so the name field must hold at
// least 16 bytes.
constexpr int16_t kShownNameLength = 15;
// Indexed directly by the mode, so the order must match the mode constants and not the menu, where
// Normal comes first.
constexpr const char* kModeNames[] = {"Activity", "Normal", "Rotary"};

bool EditorOpen() { return gWindows[kProcessorEditor].window != kNoWindow; }

// Panes exist only between the layout and shutdown; a library cleared after shutdown finds none.
void SetValue(int16_t pane, int32_t value) {
  if (Pane* p = PaneOf(kProcessorEditor, pane)) p->value = value;
}

void DrawInt(int16_t pane, int32_t value) {
  SetValue(pane, value);
  DrawIntPane(kProcessorEditor, pane);
}

// A source code inside the name table as its entry; any other code draws a blank.
void DrawSource(int16_t pane, int32_t code) {
  if (code < 0 || code > kNoteCode) {
    DrawPaneText(kProcessorEditor, pane, "");
    return;
  }
  SetValue(pane, code);
  DrawChoicePane(kProcessorEditor, pane);
}

void DrawKey(int16_t pane, int32_t key) {
  // A key outside 0..127 is shown as entry 0 to keep the table lookup in range; the record keeps
  // its own value.
  SetValue(pane, key < 0 || key > 127 ? 0 : key);
  DrawChoicePane(kProcessorEditor, pane);
}

void DrawSides(const MidiProcessorRecord& p) {
  const bool controller = p.side == kMidiProcessorControllerSide;
  DrawProcessorButton(kNoteSidePane, !controller);
  DrawProcessorButton(kControllerSidePane, controller);
  // Poly pressure (129) and note (134) are the two sources the controller side does not take, so
  // their entries follow the side whenever the fields are drawn.
  if (controller) {
    DisableMenuItem(kProcessorSourceMenuId, kPolyPressureSourceItem);
    DisableMenuItem(kProcessorSourceMenuId, kNoteSourceItem);
  } else {
    EnableMenuItem(kProcessorSourceMenuId, kPolyPressureSourceItem);
    EnableMenuItem(kProcessorSourceMenuId, kNoteSourceItem);
  }
}

void DrawNoteOutput(const MidiProcessorRecord& p) {
  DrawSource(kNoteOutputPane, p.noteOutChoice);
  const Rect frame = PaneBounds(kProcessorEditor, kPolyKeyFramePane);
  if (p.noteOutChoice == kPolyPressureCode) {
    // The frame goes first because its picture covers the key pane inside it; drawn second, it
    // would erase the number.
    DrawPicture(kPolyKeyFramePicture, frame);
    DrawInt(kPolyKeyPane, p.noteOutData1);
  } else {
    // Wipes the frame and key left by an earlier poly-pressure output.
    EraseToPicture(kProcessorEditorPicture, frame);
  }
}

void DrawStepFields(const MidiProcessorRecord& p) {
  // A note output has no step keys or delay; EditTriggerKey and EditAutoStepDelay refuse clicks
  // under the same condition.
  if (p.noteOutChoice == kNoteCode) {
    for (int16_t pane : {kForwardKeyPane, kBackwardKeyPane, kAutoStepDelayPane}) DrawPaneText(kProcessorEditor, pane, "--");
    return;
  }
  DrawKey(kForwardKeyPane, p.nextKey);
  DrawKey(kBackwardKeyPane, p.previousKey);
  DrawInt(kAutoStepDelayPane, p.autoStepDelay);
}

}  // namespace

MidiProcessorRecord* EditedMidiProcessorRecord() {
  // The index is tested against both the count and the array's capacity before it is used. The
  // slot itself may still be null, so callers test the result.
  if (gEditedMidiProcessor < 0 || gEditedMidiProcessor >= gMidiProcessorCount || gEditedMidiProcessor >= kMaxMidiProcessors)
    return nullptr;
  return gMidiProcessors[gEditedMidiProcessor];
}

const char* ProcessorModeName(int32_t mode) {
  return mode >= kMidiProcessorModeActivity && mode <= kMidiProcessorModeRotary ? kModeNames[mode] : "";
}

std::string TableNameOf(int32_t number) {
  // Table numbers start at 1: number 1 is gTables[0], and 0 means no Table. An empty slot also
  // reads "--".
  if (number < 1 || number > gTableCount || gTables[number - 1] == nullptr) return "--";
  return std::string(BoundedField(gTables[number - 1]->name));
}

// The region is ignored and everything is redrawn, so StepMidiProcessor can pass nullptr.
void DrawMidiProcessorEditor(RgnHandle) {
  if (EditedMidiProcessorRecord() == nullptr || !EditorOpen()) return;
  const WindowRef previous = GetPort();
  DrawInt(kProcessorNumberPane, gEditedMidiProcessor + 1);
  DrawMidiProcessorFields();
  SetPort(previous);
}

void DrawMidiProcessorFields() {
  const MidiProcessorRecord* record = EditedMidiProcessorRecord();
  if (record == nullptr || !EditorOpen()) return;
  const MidiProcessorRecord& p = *record;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kProcessorEditor].window);
  DrawPaneText(kProcessorEditor, kProcessorNamePane, std::string(BoundedField(p.name)).c_str());
  DrawProcessorButton(kProcessorOnPane, p.enabled != 0);
  DrawSides(p);
  DrawProcessorButton(kPolyTriggerPane, p.noteTriggers == 0);
  DrawProcessorButton(kWrapPane, p.wrap != 0, p.noteTriggers == 0);
  DrawNoteOutput(p);
  DrawPaneText(kProcessorEditor, kNoteTablePane, TableNameOf(p.noteTableNumber).c_str());
  // Channels are stored as 0..15 and shown as 1..16, the same offset EditProcessorChannel removes
  // when it writes.
  DrawInt(kNoteInChannelPane, p.noteInChannel + 1);
  DrawInt(kNoteOutChannelPane, p.noteOutChannel + 1);
  DrawStepFields(p);
  DrawSource(kControlInputPane, p.controlInChoice);
  DrawInt(kControlInChannelPane, p.controlInChannel + 1);
  DrawInt(kControlOutChannelPane, p.controlOutChannel + 1);
  DrawPaneText(kProcessorEditor, kControlOutputPane, OutputText(p.controlOutChoice).c_str());
  // Besides its pane and label this sets whether Rotary can be chosen, so it must run whenever the
  // controller-side output changes.
  DrawThresholdOrTable();
  DrawProcessorButton(kPassThroughPane, p.passInput != 0);
  DrawPaneText(kProcessorEditor, kModePane, ProcessorModeName(p.mode));
  DrawHoldTime();
  SetPort(previous);
}

void DrawThresholdOrTable() {
  const MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr || !EditorOpen()) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kProcessorEditor].window);
  if (IsNoteOutput(p->controlOutChoice)) {
    DrawThresholdLabel("Threshold");
    DrawInt(kThresholdOrTablePane, p->threshold);
    DisableMenuItem(kProcessorModeMenuId, kRotaryItem);
  } else {
    DrawThresholdLabel("CTab");
    DrawPaneText(kProcessorEditor, kThresholdOrTablePane, TableNameOf(p->controlTableNumber).c_str());
    EnableMenuItem(kProcessorModeMenuId, kRotaryItem);
  }
  SetPort(previous);
}

void DrawHoldTime() {
  const MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr || !EditorOpen()) return;
  const WindowRef previous = GetPort();
  Pane* hold = PaneOf(kProcessorEditor, kHoldTimePane);
  hold->face = p->mode == kMidiProcessorModeActivity ? 0 : kItalicFace;
  // Seconds become whole milliseconds for the pane, so 1.5 is stored as 1500, the same unit
  // EditHoldTime uses.
  hold->value = static_cast<int32_t>(std::lround(p->holdTime * 1000.0f));
  DrawMilliPane(kProcessorEditor, kHoldTimePane);
  SetPort(previous);
}

void DrawThresholdLabel(std::string_view text) {
  if (!EditorOpen()) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kProcessorEditor].window);
  // The two labels differ in width, so the background is restored first or the ends of the longer
  // one would remain.
  EraseToPicture(kProcessorEditorPicture, MakeRect(249, 229, 313, 243));
  TextFont(gTechnoFont);
  TextSize(10);
  TextFace(0);
  // Centres the text on x 281: a label 40 pixels wide starts at 281 - 20 = 261.
  const auto left = static_cast<int16_t>(kLabelCentre - StringWidth(text) / 2);
  RGBForeColor(kLabelLight);
  MoveTo(left, kLabelBaseline);
  DrawString(text);
  RGBForeColor(kLabelDark);
  // The dark copy lies one pixel up and to the left of the light one, which gives an engraved
  // look. It must come second to stay on top.
  MoveTo(static_cast<int16_t>(left - 1), kLabelBaseline - 1);
  DrawString(text);
  // Puts the pen back to black so that later drawing in this window does not come out grey.
  RGBForeColor(kBlack);
  SetPort(previous);
}

// The dimmed flag counts only for a checked button; an unchecked one is plain background, so the
// two off states look alike.
void DrawProcessorButton(int16_t pane, bool checked, bool dimmed) {
  if (!EditorOpen()) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kProcessorEditor].window);
  const Rect r = PaneBounds(kProcessorEditor, pane);
  if (checked)
    DrawPicture(dimmed ? kProcessorDimmedPicture : kProcessorPressedPicture, r);
  else
    EraseToPicture(kProcessorEditorPicture, r);
  SetPort(previous);
}

void UpdateMidiProcessorCell() {
  MidiProcessorRecord* p = EditedMidiProcessorRecord();
  if (p == nullptr) return;
  // Cuts the name in the record itself, before the Library row is written from it.
  p->name[kShownNameLength] = 0;
  SetListWindowRow(kMidiProcessorLibrary, gEditedMidiProcessor, p->enabled != 0);
  const WindowSlot& library = gWindows[kMidiProcessorLibraryWindow];
  if (library.open != 0) InvalWindow(library.window);
}

void ShowMidiProcessorInEditor() {
  // The pane takes the number even while the window is closed; an open window is only invalidated
  // here and is repainted by its draw callback.
  SetValue(kProcessorNumberPane, gEditedMidiProcessor + 1);
  if (!EditorOpen()) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kProcessorEditor].window);
  InvalWindow(gWindows[kProcessorEditor].window);
  SetPort(previous);
}
