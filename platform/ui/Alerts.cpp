// The standard alert's layout and icons, run as one of the program's own dialogs.
#include "platform/ui/Alerts.h"

#include <algorithm>

#include "platform/ui/Desktop.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Ports.h"
#include "platform/ui/Text.h"

namespace {

// Builds a six-item dialog of fixed size from an alert definition, runs it until a button is hit
// and returns that button's number. Items 1 to 3 are the buttons, 4 and 5 the title and text, 6
// the icon. The icon's draw procedure gets no alert, so the kind reaches it through gShownKind.
constexpr int16_t kAlertWidth = 420;
constexpr int16_t kAlertHeight = 150;
constexpr int16_t kButtonWidth = 88;
constexpr int16_t kButtonHeight = 20;
// Item numbers start at 1, so this is items[5] in the array below.
constexpr int16_t kIconItem = 6;

AlertKind gShownKind = AlertKind::kNote;

// The icons are drawn by the program: a framed "i", a triangle with "!", a filled stop sign.
void DrawAlertIcon(DialogRef d, int16_t item) {
  const Rect r = GetDialogItemRect(d, item);
  TextFace(kBoldFace);
  TextSize(20);
  if (gShownKind == AlertKind::kStop) {
    PaintOval(r);
    // Set only after the oval is filled, so that the fill itself is not drawn in xor; PenNormal
    // below ends the mode.
    PenMode(kSrcXor);
  } else if (gShownKind == AlertKind::kCaution) {
    const Point corners[3] = {{r.bottom, r.left}, {r.top, static_cast<int16_t>((r.left + r.right) / 2)},
                              {r.bottom, r.right}};
    RgnHandle triangle = NewRgn();
    PolygonRgn(triangle, corners, 3);
    FrameRgn(triangle);
    DisposeRgn(triangle);
  } else {
    FrameRect(r);
  }
  const char* sign = gShownKind == AlertKind::kNote ? "i" : "!";
  // Centres the sign by its measured width: in the icon's 16 to 48 a sign 8 wide starts at 28.
  MoveTo(static_cast<int16_t>((r.left + r.right - StringWidth(sign)) / 2), static_cast<int16_t>(r.bottom - 6));
  DrawString(sign);
  PenNormal();
  TextSize(12);
  TextFace(0);
}

}  // namespace

int16_t RunStandardAlert(const AlertDefinition& alert) {
  const Rect screen = ScreenLimits();
  const int16_t left = static_cast<int16_t>((screen.left + screen.right - kAlertWidth) / 2);
  // A third of the free height goes above the alert: with 1080 lines, 930 are free and the top
  // lies at 310.
  const int16_t top = static_cast<int16_t>(screen.top + (screen.bottom - screen.top - kAlertHeight) / 3);
  // Counting stops at the first null, so a button after a gap is not shown.
  int buttonCount = 0;
  while (buttonCount < 3 && alert.buttons[buttonCount] != nullptr) ++buttonCount;
  DialogItemDefinition items[6];
  for (int i = 0; i < 3; ++i) {
    // Buttons run from right to left: the first spans 316 to 404, the second 216 to 304, the third
    // 116 to 204.
    const int16_t right = static_cast<int16_t>(kAlertWidth - 16 - i * (kButtonWidth + 12));
    items[i].kind = DialogItemKind::kButton;
    items[i].rect = MakeRect(right - kButtonWidth, kAlertHeight - 16 - kButtonHeight, right, kAlertHeight - 16);
    // An alert without buttons still gets an "OK" as item 1, so there is a way to end the loop
    // below.
    items[i].text = i < buttonCount ? alert.buttons[i] : (i == 0 ? "OK" : "");
    items[i].enabled = i < std::max(buttonCount, 1);
    // An absent button lies outside the window.
    if (!items[i].enabled) items[i].rect = MakeRect(-100, -100, -90, -90);
  }
  items[3] = {DialogItemKind::kStaticText, MakeRect(68, 14, kAlertWidth - 16, 32), alert.title, false};
  items[4] = {DialogItemKind::kStaticText, MakeRect(68, 38, kAlertWidth - 16, kAlertHeight - 48), alert.text, false};
  items[5] = {DialogItemKind::kUserItem, MakeRect(16, 14, 48, 46), "", false};
  DialogDefinition definition;
  definition.title = "";
  definition.content = MakeRect(left, top, left + kAlertWidth, top + kAlertHeight);
  definition.items = items;
  definition.itemCount = 6;
  definition.defaultItem = alert.defaultItem;
  definition.cancelItem = alert.cancelItem;
  const DialogRef d = NewDialog(definition);
  // No button has number 0, so the caller can tell this from an answer.
  if (d == kNoDialog) return 0;
  gShownKind = alert.kind;
  SetDialogUserItem(d, kIconItem, DrawAlertIcon);
  int16_t hit = 0;
  do {
    // A hit outside the buttons shown, such as the text or the icon, goes round again.
    ModalDialog(d, alert.filter, &hit);
  } while (hit < 1 || hit > std::max(buttonCount, 1));
  DisposeDialog(d);
  return hit;
}
