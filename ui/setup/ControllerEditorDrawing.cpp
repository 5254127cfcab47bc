// ShowControllerInEditor, DrawControllerEditor and the fields they draw.
#include "ui/setup/ControllerEditorDrawing.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/fields/ChoiceFields.h"
#include "app/fields/NumberFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ColourTables.h"
#include "data/records/ControllerNames.h"
#include "data/records/TableRecord.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/libraries/ControllerLibrary.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/SetupText.h"

namespace {

// Puts the edited Controller on screen. The draw callback sets the number field and passes on to
// DrawControllerEditor, which makes the editor the port, draws each field from the record and
// restores the port. The waveform and period functions set no port themselves and rely on the
// caller's. The period can thus be redrawn alone after a change of rate or Table.
// RefreshControllerName works the other way: it carries a changed name out to the library row, the
// name table, the menu and the other windows.
constexpr const char* kWaveformNames[] = {"", "Sine", "Saw", "Square", "Random", "", "Table"};

// Panes that do not apply to the Controller are set in italics. The loop starts at the source pane
// because the panes before it always apply.
void SetFaces(const ControllerRecord& c) {
  for (int16_t pane = kControllerSourcePane; pane < kControllerEditorPanesUsed; ++pane)
    PaneOf(kControllerEditor, pane)->face = ControllerPaneApplies(c, pane) ? 0 : kItalicFace;
}

// Numbers count from 1; 0, a number past the library and an empty slot all give "--".
std::string TableName(int32_t number) {
  if (number < 1 || number > gTableCount || gTables[number - 1] == nullptr) return "--";
  return std::string(BoundedField(gTables[number - 1]->name));
}

// The value goes into the pane first because the choice is drawn from there.
void DrawChoice(int16_t pane, int32_t value) {
  PaneOf(kControllerEditor, pane)->value = value;
  DrawChoicePane(kControllerEditor, pane);
}

// A Controller number beyond the library draws as none rather than past the name table.
int32_t InputShown(int32_t number) { return number >= 1 && number <= gControllerCount ? number : 0; }

void DrawButtonPicture(int16_t pane, bool pressed) {
  const Rect r = PaneBounds(kControllerEditor, pane);
  if (pressed) {
    DrawPicture(kPressedButtonPicture, r);
  } else {
    // Painting this part of the window picture again removes a pressed look left from before.
    EraseToPicture(kControllerEditorPicture, r);
  }
}

void DrawSeconds(int16_t pane, bool shown, double seconds) {
  if (!shown) {
    DrawPaneText(kControllerEditor, pane, "--");
    return;
  }
  char text[32];
  // Three decimals, so 1.5 gives "1.500"; snprintf cuts longer text to fit the buffer.
  std::snprintf(text, sizeof text, "%3.3f", seconds);
  DrawPaneText(kControllerEditor, pane, text);
}

}  // namespace

void ShowControllerInEditor(RgnHandle) {
  if (EditedControllerRecord() == nullptr) return;
  PaneOf(kControllerEditor, kControllerNumberPane)->value = gEditedController + 1;
  DrawIntPane(kControllerEditor, kControllerNumberPane);
  DrawControllerEditor();
}

void DrawControllerEditor() {
  const ControllerRecord* record = EditedControllerRecord();
  if (record == nullptr || gWindows[kControllerEditor].window == kNoWindow) return;
  const ControllerRecord& c = *record;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kControllerEditor].window);
  PaneOf(kControllerEditor, kControllerNamePane)->face = 0;
  DrawPaneText(kControllerEditor, kControllerNamePane, std::string(BoundedField(c.name)).c_str());
  RGBForeColor(gControllerColours[ColourEntryOf(gEditedController + 1)]);
  PaintRect(PaneBounds(kControllerEditor, kControllerColourPane));
  // Back to black, or the texts that follow would take the Controller's colour.
  RGBForeColor(RGBColor{0, 0, 0});
  // The faces must be set before the fields below are drawn, since they decide how the text looks.
  SetFaces(c);
  const bool modulator = c.kind == kControllerModulator;
  DrawButtonPicture(kMidiKindPane, !modulator);
  DrawButtonPicture(kModulatorKindPane, modulator);
  DrawButtonPicture(kOneShotPane, c.oneShot != 0);
  // A source outside the name table's range is drawn as entry 0 instead of reading past the table.
  DrawChoice(kControllerSourcePane, c.source >= 0 && c.source <= kMaxControllerRecordSource ? c.source : 0);
  DrawControllerWaveform();
  DrawFloatPane(kControllerEditor, kRatePane, 127.0 * c.rate);
  // At a rate of 0 the quotient is not finite, but the flag is false then and "--" is drawn in its
  // place.
  DrawSeconds(kStartDelayPane, c.rate > 0.0f, c.startPhase * kSecondsPer64Frames / c.rate);
  DrawControllerPeriod();
  DrawChoice(kRateInputPane, InputShown(c.rateInputNumber));
  DrawPaneText(kControllerEditor, kRateCurvePane, TableName(c.rateCurveTable).c_str());
  DrawChoice(kAmountInputPane, InputShown(c.amountInputNumber));
  DrawPaneText(kControllerEditor, kAmountCurvePane, TableName(c.amountCurveTable).c_str());
  DrawPaneText(kControllerEditor, kWaveTablePane, TableName(c.waveTableNumber).c_str());
  DrawChoice(kTableSelectInputPane, InputShown(c.tableSelectInputNumber));
  DrawPaneText(kControllerEditor, kTableSelectCurvePane, TableName(c.tableSelectCurveTable).c_str());
  SetPort(previous);
}

void DrawControllerWaveform() {
  const ControllerRecord* c = EditedControllerRecord();
  if (c == nullptr) return;
  // The range test also guards the array index. Item 5 is the menu's divider and has no name.
  const bool known = c->waveform >= kWaveformSine && c->waveform <= kWaveformTable && c->waveform != 5;
  DrawPaneText(kControllerEditor, kWaveformPane, known ? kWaveformNames[c->waveform] : "--");
}

void DrawControllerPeriod() {
  const ControllerRecord* c = EditedControllerRecord();
  if (c == nullptr) return;
  // Without a linked Table the default one supplies the length. A length of 128 at rate 1.0 gives
  // 128 * 64 / 44100, shown as 0.186 seconds.
  const TableRecord* table = c->steppedTable != nullptr ? c->steppedTable : &gDefaultTable;
  const bool shown = c->kind == kControllerModulator && c->rate > 0.0f;
  DrawSeconds(kPeriodPane, shown, shown ? kSecondsPer64Frames * table->length / c->rate : 0.0);
}

void RefreshControllerName() {
  ControllerRecord* c = EditedControllerRecord();
  if (c == nullptr) return;
  // Ends the name before anything below reads it as text.
  c->name[sizeof c->name - 1] = 0;
  const int32_t number = gEditedController + 1;
  const std::string name(BoundedField(c->name));
  // Byte A5 is the bullet in Mac Roman and marks a Controller in use; the two spaces keep unused
  // names aligned with it.
  SetControllerLibraryRow(gEditedController, (IsControllerUsed(number) ? "\xa5 " : "  ") + name);
  // The name table is indexed by number, not by index, which leaves entry 0 for no Controller.
  std::snprintf(gControllerNames[number], kControllerNameSize, "%s", name.c_str());
  // Controller 1 sits at menu item 4 and Controller 2 at item 5, so three items come before the
  // names.
  SetMenuItemText(kControllerMenuId, static_cast<int16_t>(gEditedController + 4), name);
  const WindowRef previous = GetPort();
  for (WindowNumber shown : {kControllerLibraryWindow, kSetupWindow}) {
    if (gWindows[shown].open == 0 || gWindows[shown].window == kNoWindow) continue;
    SetPort(gWindows[shown].window);
    InvalRect(GetPortBounds());
  }
  SetPort(previous);
  // The port ends up on the editor when its window exists, not on the port the caller had.
  if (gWindows[kControllerEditor].window != kNoWindow) SetPort(gWindows[kControllerEditor].window);
}
