// The element rows' handlers: a value edited in its pane, then written to both fields of its
// pair in one short hold.
#include "ui/editors/PatternElementFields.h"

#include "app/fields/ChoiceFields.h"
#include "app/fields/NumberFields.h"
#include "app/windows/WindowRegistry.h"
#include "data/samples/SampleBufferSize.h"
#include "data/setup/Preferences.h"
#include "engine/voices/PatternChainSwap.h"
#include "platform/ui/events/Events.h"
#include "ui/editors/PatternChainEdits.h"
#include "ui/editors/PatternEditorPanes.h"
#include "ui/editors/PatternFieldValues.h"
#include "ui/editors/PatternUndo.h"

namespace {

constexpr WindowNumber kWindow = kPatternEditorWindow;

bool InSamples() { return gPreferences.showLengthInKSamples != 0; }

// The clicked row's element and its pane, after the undo snapshot; null beyond the chain.
PatternElement* Begin(int16_t pane, Pane** p) {
  PatternElement* e = ElementOfClickedRow();
  *p = PaneOf(kWindow, pane);
  if (!e || !*p) return nullptr;
  SavePatternUndo();
  return e;
}

// An integer pane edited from `start` in min..max; the value typed or stepped.
int32_t EditInt(Pane* p, int16_t pane, int32_t start, int32_t min, int32_t max) {
  p->value = start;
  EditIntPane(kWindow, pane, min, max, 1);
  return p->value;
}

// Offset (`either` sign) or length in frames, or in milliseconds up to the Sample Buffer's
// length, by 100 with Shift.
int32_t EditFrames(Pane* p, int16_t pane, int32_t frames, bool eitherSign) {
  if (InSamples()) return EditInt(p, pane, frames, eitherSign ? -999999 : 1, 999999);
  const int32_t limit = ShownFrames(gSampleFrames, false);
  int32_t ms = ShownFrames(frames, false);
  const int32_t step = (gClickModifiers & kShiftKey) != 0 ? 100 : 1;
  EditMilliPane(kWindow, pane, eitherSign ? -limit : 1, limit, step, &ms);
  p->value = ms;
  return StoredFrames(ms, false);
}

}  // namespace

PatternElement* ElementOfClickedRow() {
  PatternRecord* pattern = ShownPattern();
  const int row = RowOfPane(gClickedPane);
  return pattern && row >= 0 ? ElementAtPlace(*pattern, row) : nullptr;
}

void EditElementOffset(int16_t pane) {
  Pane* p = nullptr;
  if (PatternElement* e = Begin(pane, &p)) WriteElementPair(e->offset, e->offsetSetting, EditFrames(p, pane, e->offsetSetting, true));
}

void EditElementLength(int16_t pane) {
  Pane* p = nullptr;
  if (PatternElement* e = Begin(pane, &p)) WriteElementPair(e->length, e->lengthSetting, EditFrames(p, pane, e->lengthSetting, false));
}

void EditElementRepeats(int16_t pane) {
  Pane* p = nullptr;
  if (PatternElement* e = Begin(pane, &p))
    WriteElementPair(e->repeats, e->repeatsSetting, EditInt(p, pane, e->repeatsSetting, 0, 9999));
}

void EditElementPitch(int16_t pane) {
  Pane* p = nullptr;
  if (PatternElement* e = Begin(pane, &p))
    WriteElementPair(e->pitch, e->pitchSetting, StoredPitch(EditInt(p, pane, ShownPitch(e->pitchSetting), -99, 100)));
}

void EditElementAmplitude(int16_t pane) {
  Pane* p = nullptr;
  if (PatternElement* e = Begin(pane, &p))
    WriteElementPair(e->amplitude, e->amplitudeSetting,
                     StoredAmplitude(EditInt(p, pane, ShownAmplitude(e->amplitudeSetting), 0, 100)));
}

void EditElementPanning(int16_t pane) {
  Pane* p = nullptr;
  if (PatternElement* e = Begin(pane, &p))
    WriteElementPair(e->pan, e->panSetting, StoredPanning(EditInt(p, pane, ShownPanning(e->panSetting), -100, 100)));
}

void ToggleElementDirection(int16_t pane) {
  Pane* p = nullptr;
  PatternElement* e = Begin(pane, &p);
  if (!e) return;
  const int32_t direction = e->directionSetting == 0 ? 1 : 0;
  WriteElementPair(e->direction, e->directionSetting, direction);
  p->value = direction;
  DrawChoicePane(kWindow, pane);
}
