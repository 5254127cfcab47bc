// Centred item text of the dialogs.
#include "app/fields/DialogItemText.h"

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"

// Sets the dialog's port and text style before measuring, because the width depends on the font in
// force, then draws over the erased item.
void DrawCentredItemText(DialogRef dialog, int16_t item, std::string_view text) {
  const Rect r = GetDialogItemRect(dialog, item);
  SetPort(GetDialogWindow(dialog));
  TextFont(21);
  TextSize(10);
  TextFace(0);
  EraseRect(r);
  const int16_t width = StringWidth(text);
  const int16_t itemWidth = static_cast<int16_t>(r.right - r.left);
  // Text 13 wide in an item 40 wide starts 13 pixels in.
  const int16_t h = width < itemWidth ? static_cast<int16_t>(r.left + (itemWidth - width) / 2) : r.left;
  MoveTo(h, static_cast<int16_t>(r.bottom - 4));
  DrawString(text);
}
