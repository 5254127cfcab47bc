// EnvelopePopup.
#include "ui/setup/EnvelopePopup.h"

#include <string>

#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/EnvelopeRecord.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/libraries/EnvelopeLibrary.h"
#include "ui/setup/EnvelopeEditorDrawing.h"

namespace {

// Lets a slot take its Envelope from a pop-up menu. EnvelopePopup turns the chosen item into a
// library index, writes the slot under the engine lock, and then brings the pane and the library
// rows into line. InLibrary checks an index before its record is used, and the New and Edit items
// end in ShowInEnvelopeEditor.
constexpr int16_t kNewItem = 1;
constexpr int16_t kEditItem = 2;
constexpr int16_t kFirstEnvelopeItem = 4;

bool InLibrary(int32_t index) { return index >= 0 && index < gEnvelopeCount && gEnvelopes[index] != nullptr; }

void SetRow(int32_t index, bool used) {
  SetEnvelopeLibraryRow(index, (used ? "\xa5 " : "  ") + std::string(BoundedField(gEnvelopes[index]->name)));
}

// The Envelope editor on `index`, brought to the front; its fields drawn anew when it was open.
void ShowInEnvelopeEditor(int32_t index) {
  // Set before drawing, because ShowEnvelopeInEditor reads the selection from this global.
  gEditedEnvelope = index;
  if (gWindows[kEnvelopeEditorWindow].open != 0) ShowEnvelopeInEditor(nullptr);
  ShowWindowInFront(kEnvelopeEditorWindow);
}

}  // namespace

void EnvelopePopup(WindowNumber window, int16_t pane, EnvelopeRecord** record, int32_t* number,
                   int32_t* index) {
  const int32_t old = *number;
  // Number 3 is item 6, after the items ahead of the Envelopes; 0 marks no item.
  const int16_t marked = InLibrary(old - 1) ? static_cast<int16_t>(old + kFirstEnvelopeItem - 1) : 0;
  const Point at = GetGlobalMouse();
  const int32_t choice = PopUpMenuSelect(kEnvelopeMenuId, at.v, at.h, marked);
  // The high 16 bits carry the menu's id and the low 16 the item, so a result without this id
  // leaves the slot as it was.
  if (choice >> 16 != kEnvelopeMenuId) return;
  const int16_t item = static_cast<int16_t>(choice & 0xFFFF);
  if (item == kEditItem) {
    // The index comes from a file: the editor gets an Envelope of the library.
    const int32_t shown = *index < 0 ? 0 : *index >= gEnvelopeCount ? gEnvelopeCount - 1 : *index;
    if (InLibrary(shown)) ShowInEnvelopeEditor(shown);
    return;
  }
  int32_t chosen = item - kFirstEnvelopeItem;
  // For the New item the subtraction gives -3, which the new Envelope's index replaces; a negative
  // answer leaves the slot unchanged.
  if (item == kNewItem && (chosen = EnvelopeLibraryNew()) < 0) return;
  // Also stops item 3, whose index would be -1.
  if (!InLibrary(chosen)) return;
  EnvelopeRecord* envelope = gEnvelopes[chosen];
  {
    const EngineLockHold hold;
    *record = envelope;
    *number = chosen + 1;
    *index = chosen;
  }
  if (Pane* p = PaneOf(window, pane)) p->value = chosen + 1;
  // Asked after the slot is written, so the old Envelope loses its mark only if it is no longer
  // used elsewhere.
  if (old != chosen + 1 && InLibrary(old - 1) && !IsEnvelopeUsed(old - 1)) SetRow(old - 1, false);
  SetRow(chosen, true);
  DrawPaneText(window, pane, std::string(BoundedField(envelope->name)).c_str());
  if (item == kNewItem) ShowInEnvelopeEditor(chosen);
}
