// SelectWholeBuffer, MoveSampleCursorToViewStart and EnableSelectionItems.
#include "ui/sample/SampleSelectionKeys.h"

#include <algorithm>

#include "app/menus/MenuBar.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "platform/ui/controls/Menus.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleSelectionZones.h"
#include "ui/sample/SampleWaveform.h"
#include "ui/sample/SampleZoneVoices.h"

namespace {

// Applies the selection commands that need no pointer position: selecting the whole buffer, or
// clearing the selection and moving the cursor to the view's start. Both write the shared editor
// state first, then set the two fade items to match, and redraw the waveform from that state.
constexpr int16_t kFadeInItem = 16;
constexpr int16_t kFadeOutItem = 17;

}  // namespace

void EnableSelectionItems(bool selection) {
  for (int16_t item : {kFadeInItem, kFadeOutItem}) {
    if (selection) EnableMenuItem(kEditMenuId, item);
    else DisableMenuItem(kEditMenuId, item);
  }
}

void SelectWholeBuffer() {
  SampleSelection& sel = gSampleSelection;
  sel.exists = 1;
  sel.startFrame = 0;
  sel.lengthFrames = std::max(gSampleFrames, 0);
  EnableSelectionItems(true);
  OnSampleEditorPort(DrawSampleWaveform);
}

void MoveSampleCursorToViewStart() {
  SampleEditorState& s = gSampleEditorState;
  const int32_t v = s.drawnViewStart;
  s.cursor = v;
  s.cursorColumn = 0;
  s.playLineShown = 0;
  s.selection.exists = 0;
  s.selection.startFrame = 0;
  s.selection.lengthFrames = 0;
  EnableSelectionItems(false);
  if (!MoveNewestVoiceTo(v))
    if (ZoneRecord* zone = EditedZoneRecord()) zone->play.playPosition = v;
  OnSampleEditorPort(DrawSampleWaveform);
  // Set after the redraw, because DrawSampleWaveform derives this rectangle from the selection's
  // start, now 0, which may lie left of the view.
  s.selection.rect.left = s.selection.rect.right = s.waveformRect.left;
}
