// The standard alert's layout and icons, run as one of the program's own dialogs.
#include "platform/ui/controls/Alerts.h"

#include <algorithm>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"

namespace {

// Runs an alert as a modal dialog whose height follows its wrapped title and text, and returns the
// number of the item that ended it. The text is measured first, since the window's height, its
// place on the screen and the buttons' positions all derive from it. The dialog is then made, the
// icon's kind and draw procedure are set, and updates are held for other windows if the alert asks
// for it.
constexpr int16_t kAlertWidth = 420;
constexpr int16_t kAlertHeight = 150;  // the least height
constexpr int16_t kTextColumn = 68;
// 336 pixels. Measuring and layout must use the same width, or the lines would wrap differently
// from the height reserved for them.
constexpr int16_t kTextWidth = kAlertWidth - 16 - kTextColumn;
constexpr int16_t kTitleTop = 14;
constexpr int16_t kTextGap = 6;
constexpr int16_t kButtonWidth = 88;
constexpr int16_t kButtonHeight = 20;
constexpr int16_t kIconItem = 6;

// Read by DrawAlertIcon, which is handed only the dialog and the item number.
AlertKind gShownKind = AlertKind::kNote;

// The icons are drawn by the program: a framed "i", a triangle with "!", a filled stop sign.
void DrawAlertIcon(DialogRef d, int16_t item) {
  const Rect r = GetDialogItemRect(d, item);
  TextFace(kBoldFace);
  TextSize(20);
  if (gShownKind == AlertKind::kStop) {
    PaintOval(r);
    PenMode(kSrcXor);
  } else if (gShownKind == AlertKind::kCaution) {
    // Points are given as v, h: for the icon's rectangle the corners are (46, 16), (14, 32) and
    // (46, 48), with the tip on top.
    const Point corners[3] = {{r.bottom, r.left}, {r.top, static_cast<int16_t>((r.left + r.right) / 2)},
                              {r.bottom, r.right}};
    // The region belongs to this branch and is disposed of once its frame is drawn.
    RgnHandle triangle = NewRgn();
    PolygonRgn(triangle, corners, 3);
    FrameRgn(triangle);
    DisposeRgn(triangle);
  } else {
    FrameRect(r);
  }
  const char* sign = gShownKind == AlertKind::kNote ? "i" : "!";
  MoveTo(static_cast<int16_t>((r.left + r.right - StringWidth(sign)) / 2), static_cast<int16_t>(r.bottom - 6));
  DrawString(sign);
  PenNormal();
  TextSize(12);
  TextFace(0);
}

}  // namespace

int16_t RunStandardAlert(const AlertDefinition& alert) {
  const Rect screen = ScreenLimits();
  // The dialog draws in Helvetica 12 plain; the title and the text wrap within their column.
  const int titleHeight = std::max<int>(18, TextBoxHeight(alert.title, kTextWidth, kHelveticaFont, 12, 0));
  // A title of one line takes the least height of 18, which puts the text at 14 + 18 + 6 = 38.
  const int textTop = kTitleTop + titleHeight + kTextGap;
  const int textHeight = TextBoxHeight(alert.text, kTextWidth, kHelveticaFont, 12, 0);
  const int screenHeight = screen.bottom - screen.top;
  // A text 30 high needs 38 + 30 + 52 = 120 and gets the least height, 150; one 200 high gets 290.
  // The upper bound is never below 150, even on a lower screen, because std::clamp requires its
  // bounds in order. A text too long for the screen gets only the room that is left.
  const auto alertHeight = static_cast<int16_t>(
      std::clamp(textTop + textHeight + 16 + kButtonHeight + 16, static_cast<int>(kAlertHeight),
                 std::max<int>(kAlertHeight, screenHeight)));
  const int16_t left = static_cast<int16_t>((screen.left + screen.right - kAlertWidth) / 2);
  // On a screen lower than the alert the difference is negative; the top then stays at the
  // screen's top edge, which keeps the title in view.
  const int16_t top = static_cast<int16_t>(screen.top + std::max(0, (screenHeight - alertHeight) / 3));
  int buttonCount = 0;
  while (buttonCount < 3 && alert.buttons[buttonCount] != nullptr) ++buttonCount;
  DialogItemDefinition items[6];
  for (int i = 0; i < 3; ++i) {
    const int16_t right = static_cast<int16_t>(kAlertWidth - 16 - i * (kButtonWidth + 12));
    items[i].kind = DialogItemKind::kButton;
    // Placed from the bottom edge, so the buttons move down as the alert grows: at height 290 they
    // span 254 to 274.
    items[i].rect = MakeRect(right - kButtonWidth, alertHeight - 16 - kButtonHeight, right, alertHeight - 16);
    items[i].text = i < buttonCount ? alert.buttons[i] : (i == 0 ? "OK" : "");
    items[i].enabled = i < std::max(buttonCount, 1);
    // An absent button lies outside the window.
    if (!items[i].enabled) items[i].rect = MakeRect(-100, -100, -90, -90);
  }
  items[3] = {DialogItemKind::kStaticText, MakeRect(kTextColumn, kTitleTop, kAlertWidth - 16, kTitleTop + titleHeight),
              alert.title, false};
  // The text ends 8 pixels above the buttons: at height 290 it runs from 38 to 246, enough for the
  // 200 measured.
  items[4] = {DialogItemKind::kStaticText,
              MakeRect(kTextColumn, textTop, kAlertWidth - 16, alertHeight - 24 - kButtonHeight), alert.text, false};
  items[5] = {DialogItemKind::kUserItem, MakeRect(16, 14, 48, 46), "", false};
  DialogDefinition definition;
  definition.title = "";
  definition.content = MakeRect(left, top, left + kAlertWidth, top + alertHeight);
  definition.items = items;
  definition.itemCount = 6;
  definition.defaultItem = alert.defaultItem;
  definition.cancelItem = alert.cancelItem;
  const DialogRef d = NewDialog(definition);
  // Returns before updates are held, so there is nothing to undo here.
  if (d == kNoDialog) return 0;
  gShownKind = alert.kind;
  SetDialogUserItem(d, kIconItem, DrawAlertIcon);
  // Needs the dialog's window, so it comes after NewDialog; the call with kNoWindow after the loop
  // is its counterpart and must be reached on every way out from here.
  if (alert.holdOtherUpdates) OfferUpdatesOnlyFor(GetDialogWindow(d));
  int16_t hit = 0;
  do {
    // The buttons are items 1 to 3, so the item number is passed on as the button's number; 0
    // means no item yet and goes round again.
    ModalDialog(d, alert.filter, &hit);
  } while (hit < 1);
  if (alert.holdOtherUpdates) OfferUpdatesOnlyFor(kNoWindow);
  DisposeDialog(d);
  return hit;
}
