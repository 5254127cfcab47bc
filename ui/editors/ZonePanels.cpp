// Panel switching of the Zone editor: pane states, background, window size and the draw
// callback the registry calls for update events.
#include "ui/editors/ZonePanels.h"

#include <initializer_list>

#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/ColourTables.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"
#include "ui/editors/ZoneColourBar.h"
#include "ui/editors/ZoneColours.h"
#include "ui/editors/ZoneContents.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZonePanelTable.h"
#include "ui/editors/ZoneShiftDisplay.h"

namespace {

// Puts the Zone editor window into one of nine panels and draws it. A ZonePanel picks a row of
// kPanelCode: its switcher sets the pane states and installs the draw callback in gWindows, and
// its contents routine fills the panes. SelectZonePanel only prepares the window, while
// ShowZonePanel prepares and draws it at once; later update events arrive through the installed
// callback and end in DrawPanel. Both drawing paths take the zone from gShownZone, which has to be
// set beforehand.
struct PanelCode {
  void (*switcher)();
  WindowDrawProc draw;
  void (*contents)();
};

// In ZonePanel order.
constexpr PanelCode kPanelCode[kZonePanelCount] = {
    {ShowPlayPanel, DrawZoneEditorPlay, DrawPlayPanel},
    {ShowPlayFilterPanel, DrawZoneEditorPlayFilter, DrawPlayFilterSection},
    {ShowWaveMixPanel, DrawZoneEditorWaveMix, DrawWaveMixPanel},
    {ShowWaveMixFilterPanel, DrawZoneEditorWaveMixFilter, DrawWaveMixFilterSection},
    {ShowRecPanel, DrawZoneEditorRec, DrawRecPanel},
    {ShowLoadPanel, DrawZoneEditorLoad, DrawLoadPanel},
    {ShowDynLPanel, DrawZoneEditorDynL, DrawDynLPanel},
    {ShowCopyPanel, DrawZoneEditorCopy, DrawCopyPanel},
    {ShowLSesPanel, DrawZoneEditorLSes, DrawLSesPanel},
};

// The enumerator is used as the index unchecked, so the rows have to keep the order of ZonePanel.
const PanelCode& CodeOf(ZonePanel panel) { return kPanelCode[static_cast<int>(panel)]; }

// Panes outside the switched set keep their state. Going from Play to Load, for example, pane 12
// becomes inactive, pane 55 becomes normal and pane 26 stays normal.
void SwitchTo(ZonePanel panel) {
  for (int16_t pane = 0; pane < kZonePaneCount; ++pane) {
    if (!PaneSwitched(pane)) continue;
    if (Pane* p = PaneOf(kZoneEditorWindow, pane)) p->state = PaneActiveIn(panel, pane) ? kPaneNormal : kPaneInactive;
  }
  // Replaced together with the pane states, so an update event never draws one panel over the
  // states of another.
  gWindows[kZoneEditorWindow].draw = CodeOf(panel).draw;
}

void InvalidatePanes(std::initializer_list<int16_t> panes) {
  for (int16_t pane : panes) InvalidateZonePane(pane);
}

// The background picture over the whole window, sized to the picture's frame.
void DrawBackground(int16_t picture) {
  const WindowRef w = gWindows[kZoneEditorWindow].window;
  int16_t width = 0;
  int16_t height = 0;
  // Without a window or a picture size nothing is painted and the window keeps its old size.
  if (w == kNoWindow || !PictureSize(picture, &width, &height)) return;
  // The window takes the picture's size before the picture is drawn, so a larger panel is not cut
  // off at the old edges.
  SizeWindow(w, width, height);
  SetPort(w);
  DrawPicture(picture, MakeRect(0, 0, width, height));
}

// An update event or full redraw of a panel: zone number, pane-83 picture, colour bar by the
// zone's index, contents.
void DrawPanel(ZonePanel panel) {
  // gShownZone counts from 0 and the pane from 1: index 0 is shown as zone 1.
  DrawZoneInt(kZoneNumberPane, gShownZone + 1);
  if (const int16_t picture = LookOf(panel).panePicture; picture != 0) DrawZonePicture(kPanelPicturePane, picture);
  FillZoneColourBar(ColourEntryOf(gShownZone + 1));
  CodeOf(panel).contents();
}

}  // namespace

// The switchers take no argument so that kPanelCode can hold them as plain function pointers; each
// one only fixes the panel.
void ShowPlayPanel() { SwitchTo(ZonePanel::Play); }
void ShowPlayFilterPanel() { SwitchTo(ZonePanel::PlayFilter); }
void ShowWaveMixPanel() { SwitchTo(ZonePanel::WaveMix); }
void ShowWaveMixFilterPanel() { SwitchTo(ZonePanel::WaveMixFilter); }
void ShowRecPanel() { SwitchTo(ZonePanel::Rec); }
void ShowLoadPanel() { SwitchTo(ZonePanel::Load); }
void ShowDynLPanel() { SwitchTo(ZonePanel::DynL); }
void ShowCopyPanel() { SwitchTo(ZonePanel::Copy); }
void ShowLSesPanel() { SwitchTo(ZonePanel::LSes); }

// The callbacks ignore the region they are given: an update redraws the panel's number, picture,
// colour bar and contents however small the exposed part is.
void DrawZoneEditorPlay(RgnHandle) { DrawPanel(ZonePanel::Play); }
void DrawZoneEditorPlayFilter(RgnHandle) { DrawPanel(ZonePanel::PlayFilter); }
void DrawZoneEditorWaveMix(RgnHandle) { DrawPanel(ZonePanel::WaveMix); }
void DrawZoneEditorWaveMixFilter(RgnHandle) { DrawPanel(ZonePanel::WaveMixFilter); }
void DrawZoneEditorRec(RgnHandle) { DrawPanel(ZonePanel::Rec); }
void DrawZoneEditorLoad(RgnHandle) { DrawPanel(ZonePanel::Load); }
void DrawZoneEditorDynL(RgnHandle) { DrawPanel(ZonePanel::DynL); }
void DrawZoneEditorCopy(RgnHandle) { DrawPanel(ZonePanel::Copy); }
void DrawZoneEditorLSes(RgnHandle) { DrawPanel(ZonePanel::LSes); }

void SelectZonePanel(int32_t zone) {
  // An empty slot inside the library is turned away like an index outside it, before the record is
  // read.
  if (zone < 0 || zone >= gZoneCount || gZones[zone] == nullptr) return;
  ZonePanel panel;
  // The panel variable has no value when this fails, so nothing below may run.
  if (!PanelOfZone(*gZones[zone], &panel)) return;
  gWindows[kZoneEditorWindow].background = LookOf(panel).background;
  CodeOf(panel).switcher();
}

void ShowZonePanel() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  ZonePanel panel;
  // For a type without panel the previous background, pane states and draw callback all stay in
  // force.
  if (!PanelOfZone(*zone, &panel)) {
    DrawZoneInt(kZoneNumberPane, gShownZone + 1);
    return;
  }
  const ZonePanelLook& look = LookOf(panel);
  gWindows[kZoneEditorWindow].background = look.background;
  // Painted before everything else because it covers the whole window and would wipe out panes
  // drawn earlier.
  DrawBackground(look.background);
  if (look.panePicture != 0) DrawZonePicture(kPanelPicturePane, look.panePicture);
  DrawZoneInt(kZoneNumberPane, gShownZone + 1);
  // This only marks the four panes; by the time the update draws them, the switcher below has set
  // their states.
  if (panel == ZonePanel::DynL) InvalidatePanes({kRecOptionPane, kPositionOptionPane, kLoopPane, kPane35OptionPane});
  // The switcher goes before the contents, so the contents routine finds the pane states of this
  // panel and not those of the last one.
  CodeOf(panel).switcher();
  CodeOf(panel).contents();
  gAlternateZoneValuesShown = 0;  // the contents drew the normal values
  if (panel == ZonePanel::Load || panel == ZonePanel::Copy || panel == ZonePanel::LSes)
    InvalidatePanes({kRecOptionPane, kPositionOptionPane, kLoopPane, kPane35OptionPane, kPane36OptionPane,
                     kPane5OptionPane});
  FillZoneColourBar(ColourEntryOf(zone->colour));
  // Release order lets a thread that reads the flag with acquire also see the writes made before
  // it.
  gRedrawBufferOverview.store(1, std::memory_order_release);
  gRedrawSampleEditor.store(1, std::memory_order_release);
}
