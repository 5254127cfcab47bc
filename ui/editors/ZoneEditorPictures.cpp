// The Zone editor's pictures: backgrounds that frame each panel's panes and name its fields,
// the pane-83 pictures of the Rec., Load, Copy and LSes panels, and bevelled small pictures
// with a short sign for each pop-up choice and switch.
#include "ui/editors/ZoneEditorPictures.h"

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/ScratchPort.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZonePanelTable.h"

namespace {

// Paints every picture of the window in one shared scratch port of 496 by 196 and keeps a copy of
// each under its number. Each drawing routine clears its area, paints from (0, 0) and ends with
// Store, so one picture must be finished before the next begins. Field positions come from
// ZonePaneRect and PaneActiveIn, which ties the backgrounds to the pane table; the small pictures
// come from kSmallPictures. Font, pen and colours are state the routines share, so each sets what
// it relies on.
constexpr RGBColor kPanelGrey{0xD8D8, 0xD8D8, 0xD8D8};
constexpr RGBColor kFieldWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kFrameDark{0x4000, 0x4000, 0x4000};
constexpr RGBColor kLabelInk{0x3000, 0x3000, 0x3000};
constexpr RGBColor kBevelLight{0xF4F4, 0xF4F4, 0xF4F4};
constexpr RGBColor kBevelShade{0x8888, 0x8888, 0x8888};
constexpr int16_t kWindowWidth = 496;
constexpr int16_t kShortHeight = 136;
constexpr int16_t kTallHeight = 196;

struct FieldName {
  int16_t pane;
  const char* name;
};

// The names printed beside the panes; table panes and pop-ups go without.
constexpr FieldName kFieldNames[] = {
    {18, "Freq"},   {20, "Env"},    {21, "Dpt"},     {22, "Q"},
    {24, "Env"},    {25, "Dpt"},    {26, "Start"},  {28, "Length"}, {30, "Range"},   {32, "Trns"},
    {37, "Env"},    {39, "Level"},  {41, "Pan"},    {45, "In"},     {49, "Fdbk"},    {51, "Drv"},
    {55, "File"},   {59, "Session"}, {60, "Source"}, {61, "Offset"}, {62, "Length"},
    {78, "Wave 1"}, {79, "Wave 2"}, {81, "Env 4"},  {82, "Mix"},
};

// The table holds one name per pane, so the pane that DynL names differently is settled before the
// search. A pane without an entry gives nullptr, and DrawField then draws the box alone.
const char* NameOf(int16_t pane, ZonePanel panel) {
  if (panel == ZonePanel::DynL && pane == kLengthPane) return "Range";
  for (const FieldName& f : kFieldNames)
    if (f.pane == pane) return f.name;
  return nullptr;
}

Rect Offset(const Rect& r, int16_t dh, int16_t dv) {
  return MakeRect(r.left + dh, r.top + dv, r.right + dh, r.bottom + dv);
}

Rect Inset(const Rect& r, int16_t d) { return MakeRect(r.left + d, r.top + d, r.right - d, r.bottom - d); }

// One continuous pen path: light up the left edge and along the top, then shade down the right and
// back along the bottom. The second half starts where the first stopped, so the calls can't be
// reordered. Right and bottom are exclusive edges, hence the last pixel at right - 1; the pen must
// be one pixel wide, which Clear's PenNormal sees to.
void Bevel(const Rect& r) {
  RGBForeColor(kBevelLight);
  MoveTo(r.left, static_cast<int16_t>(r.bottom - 1));
  LineTo(r.left, r.top);
  LineTo(static_cast<int16_t>(r.right - 1), r.top);
  RGBForeColor(kBevelShade);
  LineTo(static_cast<int16_t>(r.right - 1), static_cast<int16_t>(r.bottom - 1));
  LineTo(r.left, static_cast<int16_t>(r.bottom - 1));
}

// A field: white inside, framed one pixel outside its pane, its name right-aligned before it.
void DrawField(const Rect& pane, const char* name) {
  // EraseRect fills with the background colour, which Clear left at panel grey.
  RGBBackColor(kFieldWhite);
  EraseRect(pane);
  RGBForeColor(kFrameDark);
  // A negative inset grows the rectangle: a pane from 10 to 20 is framed from 9 to 21. The frame
  // thus stays outside the pixels that DrawZonePicture erases when it redraws a pane.
  FrameRect(Inset(pane, -1));
  if (name == nullptr) return;
  TextFont(kTechnoFont);
  TextSize(9);
  TextFace(0);
  RGBForeColor(kLabelInk);
  // StringWidth measures in the current font, so font, size and face have to be set first. With
  // the pane at 100 and a name 20 pixels wide, the text starts at 77 and ends 3 pixels before the
  // pane.
  MoveTo(static_cast<int16_t>(pane.left - 3 - StringWidth(name)), static_cast<int16_t>(pane.bottom - 1));
  DrawString(name);
}

// The fields of a panel whose panes lie inside `within`, drawn shifted by (dh, dv), and a frame
// around all of them.
void DrawPanelFields(ZonePanel panel, const Rect& within, int16_t dh, int16_t dv) {
  Rect bounds{};
  bool any = false;
  for (int16_t pane = 1; pane < kZonePaneCount; ++pane) {
    // These panes hold pictures of their own, so they get no white field.
    if (pane == kPanelPicturePane || pane == kOutputFramePane || pane == kInputFramePane) continue;
    if (!PaneActiveIn(panel, pane)) continue;
    const Rect r = ZonePaneRect(pane);
    // The test uses window coordinates, before the shift, and drops a pane that crosses an edge by
    // even one pixel. A background 136 high thus leaves out a pane whose bottom is at 140.
    if (r.left < within.left || r.top < within.top || r.right > within.right || r.bottom > within.bottom) continue;
    const Rect shifted = Offset(r, dh, dv);
    DrawField(shifted, NameOf(pane, panel));
    // The first field seeds the bounds; starting from the zero rectangle would pull left and top
    // to 0.
    if (!any) bounds = shifted;
    any = true;
    bounds = MakeRect(bounds.left < shifted.left ? bounds.left : shifted.left,
                      bounds.top < shifted.top ? bounds.top : shifted.top,
                      bounds.right > shifted.right ? bounds.right : shifted.right,
                      bounds.bottom > shifted.bottom ? bounds.bottom : shifted.bottom);
  }
  if (!any) return;
  RGBForeColor(kBevelShade);
  // The field frames already reach one pixel beyond the panes, so a margin of 4 leaves a gap
  // between them and this outer frame.
  FrameRect(MakeRect(bounds.left - 4, bounds.top - 4, bounds.right + 4, bounds.bottom + 4));
}

// Takes the port's upper left part, so a picture has to be drawn at the origin with the same size
// as was passed to Clear.
void Store(const ScratchPort& scratch, int16_t id, int16_t width, int16_t height) {
  scratch.Keep(id, MakeRect(0, 0, width, height));
}

// Clears only the coming picture's own area. Remains of a larger earlier picture may stay outside
// it, but Store does not keep them.
void Clear(int16_t width, int16_t height) {
  PenNormal();
  RGBBackColor(kPanelGrey);
  EraseRect(MakeRect(0, 0, width, height));
}

// Window and picture share their origin here, so the fields need no shift. The height also decides
// which panes appear, since DrawPanelFields leaves out those reaching below it.
void DrawBackground(const ScratchPort& scratch, int16_t id, ZonePanel panel, int16_t height) {
  Clear(kWindowWidth, height);
  Bevel(MakeRect(0, 0, kWindowWidth, height));
  DrawPanelFields(panel, MakeRect(0, 0, kWindowWidth, height), 0, 0);
  Store(scratch, id, kWindowWidth, height);
}

// A pane-83 picture: the panel's fields inside pane 83, in the picture's own coordinates.
void DrawPanePicture(const ScratchPort& scratch, int16_t id, ZonePanel panel) {
  const Rect area = ZonePaneRect(kPanelPicturePane);
  const int16_t width = static_cast<int16_t>(area.right - area.left);
  const int16_t height = static_cast<int16_t>(area.bottom - area.top);
  Clear(width, height);
  // Moves window coordinates to the picture's own: were pane 83 at (200, 40), a field at (210, 50)
  // would be drawn at (10, 10).
  DrawPanelFields(panel, area, static_cast<int16_t>(-area.left), static_cast<int16_t>(-area.top));
  Store(scratch, id, width, height);
}

struct SmallPicture {
  int16_t id;
  int16_t width;
  int16_t height;
  const char* sign;
};

// Pop-up choices and switches (16 x 16), the label strip and the frames behind panes 9 and 11.
constexpr SmallPicture kSmallPictures[] = {
    {132, 16, 16, "?"},   {150, 16, 16, "P"},  {151, 16, 16, "R"},   {152, 16, 16, "N"},  {153, 16, 16, "L"},
    {154, 16, 16, "C"},   {155, 16, 16, "S"},  {156, 16, 16, "O"},   {157, 16, 16, "-"},  {158, 16, 16, "A"},
    {159, 16, 16, "F"},   {160, 16, 16, "D"},  {162, 16, 16, "|<"},  {163, 16, 16, "><"}, {164, 16, 16, "1"},
    {165, 16, 16, "-"},   {168, 16, 16, "C"},  {170, 16, 16, ">"},   {171, 16, 16, "<"},  {172, 16, 16, "<>"},
    {173, 16, 16, "@"},   {174, 16, 16, "X"},  {175, 16, 16, "W"},   {176, 16, 16, "?"},  {177, 16, 16, "~"},
    {178, 16, 16, "#"},   {179, 16, 16, "::"}, {187, 16, 16, "8"},   {188, 16, 16, "16"}, {189, 16, 16, "32"},
    {190, 16, 16, "128"}, {191, 16, 16, "!"},  {192, 16, 16, "-"},   {193, 16, 16, "x"},  {194, 16, 16, "-"},
    {kLabelPicture, 24, 10, ""},   {kRecInputFramePicture, 72, 32, "In"},
    {kOutputFramePicture, 72, 32, "Out"}, {kLinkFramePicture, 72, 32, "Link"},
    {kRadioMarkPicture, 16, 16, "\xE2\x97\x8F"}, {kCheckOnPicture, 16, 16, "\xE2\x9C\x93"},
    {kCheckOffPicture, 16, 16, ""},
};

void DrawSmallPicture(const ScratchPort& scratch, const SmallPicture& s) {
  const Rect r = MakeRect(0, 0, s.width, s.height);
  Clear(s.width, s.height);
  Bevel(r);
  RGBForeColor(kLabelInk);
  TextFont(kTechnoFont);
  TextSize(s.height > 16 ? 9 : 10);
  TextFace(kBoldFace);
  // In a picture 32 high the text box runs from 21 to 31, which puts the word at the foot in size
  // 9. Pictures of 16 or less start the box at 2 and use size 10.
  const int16_t top = s.height > 16 ? static_cast<int16_t>(s.height - 11) : 2;
  RGBBackColor(kPanelGrey);
  TextBox(s.sign, MakeRect(1, top, s.width - 1, s.height - 1), kTextCentre);
  // Drawn again after the text, so that the edge stays whole where a wide sign such as "128" might
  // reach it.
  Bevel(r);
  Store(scratch, s.id, s.width, s.height);
}

}  // namespace

void RegisterZoneEditorPictures() {
  const ScratchPort scratch(kWindowWidth, kTallHeight);
  // Without a port nothing is drawn and no picture is stored.
  if (!scratch.Open()) return;
  DrawBackground(scratch, kPlayBackground, ZonePanel::Play, kShortHeight);
  DrawBackground(scratch, kPlayFilterBackground, ZonePanel::PlayFilter, kTallHeight);
  DrawBackground(scratch, kWaveMixBackground, ZonePanel::WaveMix, kShortHeight);
  DrawBackground(scratch, kWaveMixFilterBackground, ZonePanel::WaveMixFilter, kTallHeight);
  DrawBackground(scratch, kDynLBackground, ZonePanel::DynL, kTallHeight);
  DrawPanePicture(scratch, kRecPicture, ZonePanel::Rec);
  DrawPanePicture(scratch, kLoadPicture, ZonePanel::Load);
  DrawPanePicture(scratch, kCopyPicture, ZonePanel::Copy);
  DrawPanePicture(scratch, kLSesPicture, ZonePanel::LSes);
  for (const SmallPicture& s : kSmallPictures) DrawSmallPicture(scratch, s);
  // The last small picture leaves a bold face and a grey background; pen, colours and face go back
  // to plain values. Font and size are not reset.
  PenNormal();
  RGBForeColor(RGBColor{0, 0, 0});
  RGBBackColor(kFieldWhite);
  TextFace(0);
}
