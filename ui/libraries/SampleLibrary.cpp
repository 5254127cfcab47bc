// The Sample Library window's layout, picture, drawing, Add button and dialog.
#include "ui/libraries/SampleLibrary.h"

#include "app/alerts/Alerts.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/files/FilePrompts.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryKinds.h"
#include "data/libraries/LibraryReferences.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "engine/players/Preview.h"
#include "platform/files/FileDialogs.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileType.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/Windows.h"
#include "ui/libraries/ListWindowParts.h"
#include "ui/libraries/SampleLibraryList.h"
#include "ui/setup/DrawnPicture.h"

namespace {

// Builds and runs the Sample Library window from one table of pane areas, which gives both the
// regions of the panes and the boxes painted in the background picture. Layout comes first, as it
// allocates the panes and registers the picture; drawing then adds the title, bank label, list and
// lit buttons on top. Adding files goes through a dialog and enters each chosen file in turn, with
// one list rebuild at the end. A separate refresh step compares the preview pane with
// gPreviewActive and puts it out once playback has ended.
constexpr int16_t kPicture = 139;
constexpr int16_t kPictureWidth = 388;
constexpr int16_t kPictureHeight = 274;
constexpr int16_t kPaneCount = 16;
constexpr int16_t kCaptionPane = 1;
constexpr int kLibraryFullAlert = 29;
constexpr int kWrongFormatAlert = 108;
constexpr int kNotYetAvailableAlert = 110;

// One table row serves both LayoutSampleLibrary and DrawPicture, so moving a rectangle moves the
// clickable region and its painted box together.
struct PaneArea {
  int16_t pane;
  Rect area;
  const char* label;  // the button's text in the picture; null for none
};

// Rectangles are given as left, top, right, bottom in window coordinates. A button without a label
// still gets a region, but DrawPicture paints no box for it.
const PaneArea kAreas[] = {
    {kCaptionPane, MakeRect(12, 24, 50, 36), nullptr},
    {kSampleAddPane, MakeRect(14, 40, 42, 52), "Add"},
    {3, MakeRect(14, 56, 42, 68), "Scan"},
    {4, MakeRect(14, 78, 42, 90), nullptr},
    {kSamplePreviewPane, MakeRect(14, 201, 42, 213), "Play"},
    {6, MakeRect(14, 116, 42, 128), "Where"},
    {7, MakeRect(14, 97, 42, 109), "Name"},
    {8, MakeRect(14, 142, 42, 154), "Trash"},
    {kSampleListPane, MakeRect(50, 38, 368, 254), nullptr},
    {kSortByNamePane, MakeRect(14, 245, 44, 257), "ABC"},
    {kSortBySizePane, MakeRect(14, 263, 44, 275), "Size"},
    {kSampleTitlePane, MakeRect(51, 263, 218, 276), nullptr},
    {kSampleBankPane, MakeRect(221, 263, 234, 276), nullptr},
};

void DrawPicture() {
  RGBBackColor(RGBColor{0xE000, 0xE000, 0xE000});
  EraseRect(MakeRect(0, 0, kPictureWidth, kPictureHeight));
  // EraseRect fills with the background colour: the grey above covers the whole picture, and this
  // white is for the boxes in the loop.
  RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  TextFont(kHelveticaFont);
  TextSize(9);
  TextFace(0);
  for (const PaneArea& a : kAreas) {
    // The list pane has no label but still needs its white, framed box.
    if (a.label == nullptr && a.pane != kSampleListPane) continue;
    // Erasing has to come before framing, or it would wipe out the border.
    EraseRect(a.area);
    FrameRect(a.area);
    if (a.label != nullptr) TextBox(a.label, a.area, kTextCentre);
  }
}

void DrawTitle() {
  const LibraryKindInfo& kind = KindInfo(LibraryKind::SampleFiles);
  // The file name is UTF-8 and is converted for the drawing calls; the local string keeps the text
  // alive while it is drawn.
  const std::string title = Utf8ToProgramText(gLibraryReferences.slots[kind.referenceSlot].reply.file.name);
  DrawPaneText(kSampleLibraryWindow, kSampleTitlePane, title.c_str());
}

}  // namespace

bool LayoutSampleLibrary() {
  if (!AllocateWindowPanes(kSampleLibraryWindow)) return false;
  // Each pane is reset before the areas are assigned, because the reset would otherwise drop the
  // regions made below. Panes absent from kAreas keep the empty default.
  for (int16_t n = 0; n < kPaneCount; ++n) {
    Pane* p = PaneOf(kSampleLibraryWindow, n);
    if (p == nullptr) continue;
    *p = Pane{};
    p->stride = 4;
    p->textSize = 10;
    p->font = kMonacoFont;
  }
  for (const PaneArea& a : kAreas) {
    Pane* p = PaneOf(kSampleLibraryWindow, a.pane);
    if (p == nullptr) continue;
    p->area = NewRgn();
    // Without memory for a region the layout fails as a whole, and the picture is not registered.
    if (p->area == nullptr) return false;
    RectRgn(p->area, a.area);
  }
  // These exceptions must follow the first loop, which gives every pane size 10 and Monaco.
  PaneOf(kSampleLibraryWindow, kCaptionPane)->textSize = 9;
  for (const int16_t n : {kCaptionPane, kSampleTitlePane, kSampleBankPane}) PaneOf(kSampleLibraryWindow, n)->font = kHelveticaFont;
  RegisterDrawnPicture(kPicture, kPictureWidth, kPictureHeight, DrawPicture);
  return true;
}

void DrawSampleLibrary(RgnHandle) {
  // UseListPort changes the current port, so the caller's port is kept here and put back at the
  // end.
  const WindowRef previous = GetPort();
  DrawTitle();
  DrawPaneText(kSampleLibraryWindow, kSampleBankPane, gSampleBankLabel);
  UseListPort(kSampleLibraryWindow, kSampleListPane);
  DrawList(gSampleList);
  SetPaneState(kSampleLibraryWindow, gSortSamplesBySize != 0 ? kSortBySizePane : kSortByNamePane, kPaneHilited);
  // Only a pane that is already lit is set again; drawing by itself does not start the lit state.
  if (const Pane* p = PaneOf(kSampleLibraryWindow, kSamplePreviewPane); p != nullptr && p->state != kPaneNormal)
    SetPaneState(kSampleLibraryWindow, kSamplePreviewPane, kPaneHilited);
  SetPort(previous);
}

void RedrawSampleLibraryTitle() {
  // A title change can arrive while the window is closed, when there is nothing to draw into.
  if (gWindows[kSampleLibraryWindow].open == 0) return;
  const WindowRef previous = GetPort();
  DrawTitle();
  SetPort(previous);
}

void SampleLibraryAddButton(int16_t) {
  if (gSampleFileCount >= kMaxSampleFiles) {
    NoteAlertByCode(kLibraryFullAlert);
    return;
  }
  AddSampleFilesDialog();
}

void AddSampleFilesDialog() {
  // The old value is saved rather than assumed to be 1, and it is restored before the answer is
  // tested, so cancelling restores it too.
  const int32_t ready = gAppReady;
  gAppReady = 0;
  OpenFileRequest request;
  request.title = std::string(FilePromptText(kPromptAddSampleFiles));
  request.several = true;
  request.kindName = "Sample files";
  const OpenFileAnswer answer = AskOpenFile(request);
  gAppReady = ready;
  if (!answer.chosen) return;
  // Limits alert 108 to once per dialog: with five files of which three have a wrong format, it
  // appears once and the other two are still tried.
  bool wrongFormatShown = false;
  for (const std::string& path : answer.paths) {
    FileSpec file;
    uint32_t type = 0, creator = 0;
    // A path that cannot be turned into a file, or whose type cannot be read, is passed over
    // without an alert.
    if (!FileSpecFromPath(path, file) || GetFileTypeAndCreator(file, type, creator) != kNoErr) continue;
    // AddSampleFileQuietly takes no argument, so the file is handed over through this global and
    // must be set before each call.
    gBufferFileReply.file = file;
    const SampleFileEntered result = AddSampleFileQuietly();
    if (result == SampleFileEntered::WrongFormat && !wrongFormatShown) {
      NoteAlertByCode(kWrongFormatAlert);
      wrongFormatShown = true;
    }
    if (result == SampleFileEntered::Full) {
      NoteAlertByCode(kLibraryFullAlert);
      // Later files could not fit either; those already entered stay, and the rebuild below still
      // shows them.
      break;
    }
  }
  RebuildSampleLibraryList();
  gSetupChanged = 1;
}

void SampleLibraryNotYetButton(int16_t) { NoteAlertByCode(kNotYetAvailableAlert); }

void RefreshSampleLibrary() {
  const Point global = GetGlobalMouse();
  WindowRef over = kNoWindow;
  if (FindWindow(global, &over) == kInContent && over == gWindows[kSampleLibraryWindow].window)
    SampleLibraryHover(FindPaneAt(global, kSampleLibraryWindow));
  const Pane* preview = PaneOf(kSampleLibraryWindow, kSamplePreviewPane);
  // PreviewSampleFile leaves the pane lit when playback starts, so a preview that ends by itself
  // is noticed here. Until this runs, the pane stays lit.
  if (preview != nullptr && preview->state != kPaneNormal && gPreviewActive.load(std::memory_order_acquire) == 0)
    SetPaneState(kSampleLibraryWindow, kSamplePreviewPane, kPaneNormal);
}

void SampleLibraryHover(int16_t) {}
