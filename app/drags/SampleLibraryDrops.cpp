// The Sample Library's desktop drops: the check of a drag's files, the hilite while it is over
// the list, and the receiver.
#include "app/drags/SampleLibraryDrops.h"

#include <sys/stat.h>

#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleFiles.h"
#include "data/samples/SampleLibraryEntries.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"

uint8_t gDragAcceptable = 0;
uint8_t gDragHilited = 0;

namespace {

constexpr int kUserCanceled = -128;
constexpr int kDropRefused = -1;
constexpr int16_t kHilitePane = 2;
constexpr int16_t kListPane = 9;
constexpr int16_t kHiliteWidth = 3;

// The item's file when it is an existing regular file a file specification holds; a folder, a
// FIFO or a device is no sample file, and opening a FIFO would wait for a writer.
bool RegularFile(const std::string& path, FileSpec& file) {
  struct stat st {};
  return FileSpecFromPath(path, file) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OverList(Point where) {
  const Pane* list = PaneOf(kSampleLibraryWindow, kListPane);
  return list != nullptr && list->area != nullptr && PtInRgn(where, list->area);
}

// The drag hilite: a frame just outside pane 2's area, drawn in XOR so that drawing it again
// takes it away.
void InvertDragHilite() {
  const Pane* pane = PaneOf(kSampleLibraryWindow, kHilitePane);
  if (pane == nullptr || pane->area == nullptr) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kSampleLibraryWindow].window);
  Rect outer = GetRegionBounds(pane->area);
  outer.left = static_cast<int16_t>(outer.left - kHiliteWidth);
  outer.top = static_cast<int16_t>(outer.top - kHiliteWidth);
  outer.right = static_cast<int16_t>(outer.right + kHiliteWidth);
  outer.bottom = static_cast<int16_t>(outer.bottom + kHiliteWidth);
  RgnHandle frame = NewRgn();
  RectRgn(frame, outer);
  DiffRgn(frame, pane->area, frame);
  InvertRgn(frame);
  DisposeRgn(frame);
  SetPort(previous);
}

void ShowHilite() {
  SetPaneState(kSampleLibraryWindow, kHilitePane, kPaneHilited);
  InvertDragHilite();
  gDragHilited = 1;
}

void HideHilite() {
  InvertDragHilite();
  SetPaneState(kSampleLibraryWindow, kHilitePane, kPaneNormal);
  gDragHilited = 0;
}

// The platform's one handler per window: the receiver on a drop, the tracker otherwise.
void OnSampleLibraryDrag(const FileDragMessage& drag) {
  if (drag.phase == FileDragPhase::kDrop) {
    SampleLibraryDragReceiver(drag);
  } else {
    SampleLibraryDragTracker(drag);
  }
}

}  // namespace

void InstallDragHandlers() { SetFileDragHandler(gWindows[kSampleLibraryWindow].window, OnSampleLibraryDrag); }

int CheckSampleFileDrag(const FileDragMessage& drag, uint8_t& acceptable) {
  acceptable = 0;
  if (drag.fromInsideProgram) return kUserCanceled;
  for (const std::string& path : drag.paths) {
    FileSpec file;
    if (RegularFile(path, file) && HasSampleFileType(file)) acceptable = 1;
  }
  return 0;
}

int SampleLibraryDragTracker(const FileDragMessage& drag) {
  if (drag.window != gWindows[kSampleLibraryWindow].window) return 0;
  switch (drag.phase) {
    case FileDragPhase::kEnter:
      CheckSampleFileDrag(drag, gDragAcceptable);
      if (gDragAcceptable != 0 && OverList(drag.where)) ShowHilite();
      break;
    case FileDragPhase::kMove:
      if (gDragAcceptable == 0) break;
      if (OverList(drag.where) && gDragHilited == 0) ShowHilite();
      if (!OverList(drag.where) && gDragHilited != 0) HideHilite();
      break;
    case FileDragPhase::kLeave:
      if (gDragAcceptable != 0 && gDragHilited != 0) HideHilite();
      gDragAcceptable = 0;
      gDragHilited = 0;
      break;
    case FileDragPhase::kDrop:
      break;
  }
  return 0;
}

int SampleLibraryDragReceiver(const FileDragMessage& drag) {
  if (gDragAcceptable == 0 || gDragHilited == 0) {
    gDragAcceptable = 0;
    return kDropRefused;
  }
  int result = 0;
  for (const std::string& path : drag.paths) {
    FileSpec file;
    if (!RegularFile(path, file) || !HasSampleFileType(file)) continue;
    gBufferFileReply.file = file;
    result = AddSampleFile(nullptr) != nullptr ? 0 : kDropRefused;
  }
  HideHilite();
  gDragAcceptable = 0;
  return result;
}
