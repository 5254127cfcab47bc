// ShowAboutBox and its version line.
#include "app/dialogs/AboutBox.h"

#include <iterator>

#include "app/windows/WindowActions.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"

// Shows a modal box from a constant item table, with one item drawn by a callback. ShowAboutBox
// creates the dialog, attaches DrawAboutText, draws, waits for one reported item and disposes of
// the dialog.
const char* const kAboutVersionLine = "version 1.25 created Nov 16 2005";

namespace {

constexpr int16_t kVersionItem = 2;
constexpr int16_t kVersionSize = 9;
constexpr int16_t kVersionIndent = 60;
constexpr int16_t kVersionRaise = 5;

// Items are numbered from 1 by their place in this table, so kVersionItem must follow any
// reordering.
constexpr DialogItemDefinition kItems[] = {
    {DialogItemKind::kButton, {126, 236, 146, 306}, "OK"},
    {DialogItemKind::kUserItem, {66, 16, 86, 316}, ""},
    {DialogItemKind::kStaticText, {16, 16, 40, 316}, "Vorn X"},
    {DialogItemKind::kStaticText, {42, 16, 62, 316}, "A live-sampling instrument"},
    {DialogItemKind::kStaticText, {92, 16, 120, 316}, ""},
};

const DialogDefinition kAboutBox{"About Vorn X", {160, 200, 316, 532}, kItems,
                                 static_cast<int16_t>(std::size(kItems)), 1, 0};

}  // namespace

const DialogDefinition& AboutBoxDefinition() { return kAboutBox; }

void DrawAboutText(DialogRef dialog, int16_t item) {
  const Rect r = GetDialogItemRect(dialog, item);
  TextSize(kVersionSize);
  TextFont(kHelveticaFont);
  // For the item at left 16 and bottom 86, the text starts at 76 with its baseline at 81.
  MoveTo(static_cast<int16_t>(r.left + kVersionIndent), static_cast<int16_t>(r.bottom - kVersionRaise));
  DrawString(kAboutVersionLine);
}

void ShowAboutBox() {
  const DialogRef dialog = NewDialog(AboutBoxDefinition());
  if (dialog == kNoDialog) return;
  // Attached before DrawDialog, so that the first drawing already includes the version line.
  SetDialogUserItem(dialog, kVersionItem, DrawAboutText);
  DrawDialog(dialog);
  int16_t item = 0;
  ModalDialog(dialog, DialogClickFilter, &item);
  DisposeDialog(dialog);
}
