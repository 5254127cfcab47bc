// ShowEnvelopeInEditor, DrawEnvelopeFields and RefreshEnvelopeName.
#include "ui/setup/EnvelopeEditorDrawing.h"

#include <string>

#include "app/fields/NumberFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/libraries/EnvelopeLibrary.h"
#include "ui/setup/EnvelopeEditorPanes.h"

// Shows the Envelope that gEditedEnvelope selects. A full draw sets the number pane and then calls
// DrawEnvelopeFields, which copies the record's settings into the panes and draws them; choosing
// another number calls that second step alone. RefreshEnvelopeName carries a changed name to the
// library row and the menu. All three do nothing when EditedEnvelopeRecord gives null.
void ShowEnvelopeInEditor(RgnHandle) {
  if (EditedEnvelopeRecord() == nullptr) return;
  PaneOf(kEnvelopeEditor, kEnvelopeNumberPane)->value = gEditedEnvelope + 1;
  DrawIntPane(kEnvelopeEditor, kEnvelopeNumberPane);
  DrawEnvelopeFields();
}

void DrawEnvelopeFields() {
  const EnvelopeRecord* e = EditedEnvelopeRecord();
  if (e == nullptr || gWindows[kEnvelopeEditor].window == kNoWindow) return;
  const WindowRef previous = GetPort();
  DrawPaneText(kEnvelopeEditor, kEnvelopeNamePane, std::string(BoundedField(e->name)).c_str());
  const struct {
    int16_t pane;
    int32_t value;
  } kFields[] = {{kAttackPane, e->attack}, {kDecayPane, e->decay}, {kSustainPane, e->sustain}, {kReleasePane, e->release}};
  for (const auto& f : kFields) {
    PaneOf(kEnvelopeEditor, f.pane)->value = f.value;
    DrawIntPane(kEnvelopeEditor, f.pane);
  }
  SetPort(previous);
}

void RefreshEnvelopeName() {
  EnvelopeRecord* e = EditedEnvelopeRecord();
  if (e == nullptr) return;
  // Closes the name with a zero byte before it is read for the row and the menu.
  e->name[sizeof e->name - 1] = 0;
  const std::string name(BoundedField(e->name));
  SetEnvelopeLibraryRow(gEditedEnvelope, (IsEnvelopeUsed(gEditedEnvelope) ? "\xa5 " : "  ") + name);
  // Envelopes start at menu item 4, so index 0 is item 4 and index 2 is item 6.
  SetMenuItemText(kEnvelopeMenuId, static_cast<int16_t>(gEditedEnvelope + 4), name);
  const WindowRef previous = GetPort();
  for (WindowNumber shown : {kEnvelopeLibraryWindow, kZoneEditorWindow}) {
    if (gWindows[shown].open == 0 || gWindows[shown].window == kNoWindow) continue;
    SetPort(gWindows[shown].window);
    InvalRect(GetPortBounds());
  }
  SetPort(previous);
  // The editor's window, when there is one, ends up as the current port instead of the previous
  // one.
  if (gWindows[kEnvelopeEditor].window != kNoWindow) SetPort(gWindows[kEnvelopeEditor].window);
}
