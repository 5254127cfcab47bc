// The Mouse Control window's strip, channel, pedals and slider fields.
#include "ui/setup/MouseControlClicks.h"

#include <algorithm>
#include <atomic>

#include "app/drags/DragCursors.h"
#include "app/fields/ChoiceFields.h"
#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/StartVoice.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiEvent.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/sample/StatusWindow.h"
#include "ui/setup/MidiSourcePopup.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/MouseControlSliders.h"
#include "ui/setup/MouseControlState.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Turns clicks in the Mouse Control window into MIDI messages and stored settings. The note strip
// and the pedals post messages on the window's channel and update the display themselves. The
// slider handlers work on a copy of the slider fields, let a pane be edited, store the result and
// mark the Preset modified. RefreshMouseControl does the periodic work and keeps its own memory of
// the last hover and of whether the window was open.
constexpr uint8_t kSustainController = 64;
constexpr uint8_t kSostenutoController = 66;
constexpr int16_t kFirstDisabledSourceItem = 5;  // sources 132..135, which a slider cannot send
constexpr int16_t kLastDisabledSourceItem = 8;

struct StripPoint {
  int32_t along;  // (dx * 127) / w
  int32_t note;
  int32_t velocity;
};

StripPoint StripPointAt(Point mouse) {
  const Rect r = MousePaneBounds(kNoteStripPane);
  // At least 1, so that the divisions below cannot divide by zero on an empty or one-pixel pane.
  // The - 1 lets the last pixel reach the end of the range.
  const int32_t w = std::max(1, r.right - r.left - 1);
  const int32_t h = std::max(1, r.bottom - r.top - 1);
  const int32_t dx = std::clamp<int32_t>(mouse.h - r.left, 0, w);
  const int32_t dy = std::clamp<int32_t>(mouse.v - r.top, 0, h);
  const double keyWidth = static_cast<double>(w) / kStripKeys;
  StripPoint p;
  p.along = (dx * 127) / w;
  p.note = std::clamp<int32_t>(gKeyboardFirstKey + static_cast<int32_t>(dx / keyWidth), 0, 127);
  // Velocity falls from 127 at the top to 0 at the bottom: with h = 100 and dy = 25, 25 * 127 /
  // 100 is 31, which gives 96.
  p.velocity = 127 - (dy * 127) / h;
  return p;
}

bool InStrip(Point mouse) {
  const Rect r = MousePaneBounds(kNoteStripPane);
  return mouse.h >= r.left && mouse.h < r.right && mouse.v >= r.top && mouse.v < r.bottom;
}

void RefreshStatusIfOpen() {
  if (gWindows[kStatusWindow].open != 0) RefreshStatusWindow();
}

// Posts the opposite of the pedal's present state and paints the lamp to match at once. The flags
// are only read here, never written, so the lamp is painted from the value just sent and not from
// a flag that has changed.
void TogglePedal(int16_t pane, uint8_t controller, const std::atomic<int32_t>* flags, int32_t& lamp) {
  const int32_t layer = MouseControlLayer();
  const bool down = flags[layer].load(std::memory_order_acquire) != 0;
  const auto channel = static_cast<uint8_t>(MouseControlChannel());
  SetMousePort();
  const Rect r = MousePaneBounds(pane);
  if (!down) {
    RGBForeColor(RGBColor{0, 0xFFFF, 0});
    PaintRect(r);
    RGBForeColor(RGBColor{0, 0, 0});
  } else {
    EraseRect(r);
  }
  // The channel is added to the status byte, so it has to be 0-based.
  PostChannelMessage(kControlChange + channel, controller, down ? 0 : 127);
  lamp = down ? 0 : 1;
}

// The last hover shown, so that the readout is drawn only when the note or velocity changed.
int32_t gHoverNote = -1;
int32_t gHoverVelocity = -1;

void ShowHover() {
  SetMousePort();
  Point mouse;
  GetMouse(&mouse);
  // Outside the strip neither the cursor nor the readout is touched.
  if (!InStrip(mouse)) return;
  const Rect r = MousePaneBounds(kNoteStripPane);
  const double keyWidth = static_cast<double>(r.right - r.left) / kStripKeys;
  const int32_t note = std::clamp<int32_t>(gKeyboardFirstKey + static_cast<int32_t>((mouse.h - r.left) / keyWidth), 0, 127);
  const int32_t velocity = std::clamp<int32_t>(128 - (mouse.v - r.top) * 128 / std::max(1, r.bottom - r.top), 0, 128);
  SetCursorById(kCanDropCursor);
  if (note == gHoverNote && velocity == gHoverVelocity) return;
  gHoverNote = note;
  gHoverVelocity = velocity;
  ShowNoteOnText(note, velocity);
}

}  // namespace

void PlayNoteStrip(int16_t) {
  if (!MouseControlOpen()) return;
  const auto channel = static_cast<uint8_t>(MouseControlChannel());
  int32_t sounding = -1;
  StripPoint previous{-1, -1, -1};
  // Starting as kMoved makes the first pass play the press itself, before any waiting.
  MouseWait wait = MouseWait::kMoved;
  do {
    // A `continue` in this do loop jumps to the condition, which waits for the mouse again. A
    // timeout or a pointer outside the strip therefore leaves the last note sounding and does not
    // spin.
    if (wait == MouseWait::kTimedOut) continue;
    SetMousePort();
    Point mouse;
    GetMouse(&mouse);
    if (!InStrip(mouse)) continue;
    const StripPoint p = StripPointAt(mouse);
    // Position is compared in 128 steps across the strip's 61 keys, finer than a key, so sliding
    // within one key can strike it again.
    if (p.along == previous.along && p.velocity == previous.velocity) continue;
    previous = p;
    // A note-on with velocity 0 is a note-off in MIDI. It goes out before the next note, so that
    // the strip holds one note at a time.
    if (sounding >= 0) PostNote(kNoteOn + channel, static_cast<uint8_t>(sounding), 0);
    PostNote(kNoteOn + channel, static_cast<uint8_t>(p.note), static_cast<uint8_t>(p.velocity));
    sounding = p.note;
    ShowNoteOnText(p.note, p.velocity);
    RefreshStatusIfOpen();
  } while ((wait = WaitForMouseMoveOrRelease(UINT32_MAX / 2)) != MouseWait::kReleased);
  // The release ends the last note; -1 means that none was ever started.
  if (sounding >= 0) PostNote(kNoteOn + channel, static_cast<uint8_t>(sounding), 0);
}

void EditMouseControlChannel(int16_t) {
  Pane* p = PaneOf(kMouseControlWindow, kMouseChannelPane);
  if (p == nullptr) return;
  // The pane is loaded from the preference before the edit and the result clamped again after it,
  // so the stored channel stays within 0..16.
  p->value = std::clamp<int32_t>(gPreferences.mouseControlChannel, 0, 16);
  EditChoicePane(kMouseControlWindow, kMouseChannelPane, 0, 16);
  gPreferences.mouseControlChannel = std::clamp<int32_t>(p->value, 0, 16);
  DrawChoicePane(kMouseControlWindow, kMouseChannelPane);
  DrawMousePedalLamps();
  InvalidateMouseControlNoteStrip();
}

void ToggleSustain(int16_t) { TogglePedal(kSustainPane, kSustainController, gSustainFlags, gSustainLamp); }

void ToggleSostenuto(int16_t) { TogglePedal(kSostenutoPane, kSostenutoController, gSostenutoFlags, gSostenutoLamp); }

void ClickSliderSource(int16_t) {
  const SliderFields f = CopySliderFields();
  // The slider is fixed before the pop-up, so the choice goes to the one that was selected at the
  // click.
  const int32_t j = f.selected;
  // The source menu is shared, so the items a slider cannot send are disabled only for this pop-up
  // and enabled again right after it. Typed numbers are held back by the limit kSliderPitchBend.
  for (int16_t item = kFirstDisabledSourceItem; item <= kLastDisabledSourceItem; ++item) DisableMenuItem(kMidiSourceMenuId, item);
  PopUpMidiSource(kMouseControlWindow, f.source[j], kSliderSourcePane, kSliderPitchBend);
  for (int16_t item = kFirstDisabledSourceItem; item <= kLastDisabledSourceItem; ++item) EnableMenuItem(kMidiSourceMenuId, item);
  // PopUpMidiSource answers only through the pane's value. A value outside the slider's sources is
  // not stored and does not mark the Preset.
  const int32_t chosen = PaneOf(kMouseControlWindow, kSliderSourcePane)->value;
  if (chosen < 1 || chosen > kSliderPitchBend) return;
  StoreSliderSource(j, chosen);
  ShowSelectedSlider();
  gPresetModified.store(1, std::memory_order_release);
  gSetupChanged = 1;
}

void ClickSliderPolyNote(int16_t) {
  const SliderFields f = CopySliderFields();
  const int32_t j = f.selected;
  // The note has a meaning only for poly pressure; with another source the click does nothing.
  if (f.source[j] != kSliderPolyPressure) return;
  Pane* p = PaneOf(kMouseControlWindow, kPolyNotePane);
  p->value = std::clamp(f.polyNote[j], 0, 127);
  SetMousePort();
  RGBForeColor(RGBColor{0xFFFF, 0, 0});
  EditIntPane(kMouseControlWindow, kPolyNotePane, 0, 127, 1);
  RGBForeColor(RGBColor{0, 0, 0});
  StoreSliderPolyNote(j, std::clamp(p->value, 0, 127));
  gPresetModified.store(1, std::memory_order_release);
  gSetupChanged = 1;
}

void EditSelectedSliderNumber(int16_t) {
  const int32_t old = CopySliderFields().selected;
  Pane* p = PaneOf(kMouseControlWindow, kSliderNumberPane);
  // Sliders are stored 0-based and shown 1-based: typing 5 selects index 4.
  p->value = old + 1;
  SetMousePort();
  RGBForeColor(RGBColor{0xFFFF, 0, 0});
  EditIntPane(kMouseControlWindow, kSliderNumberPane, 1, kMouseSliderCount, 1);
  RGBForeColor(RGBColor{0, 0, 0});
  const int32_t chosen = std::clamp(p->value, 1, kMouseSliderCount) - 1;
  // Choosing the same slider again needs neither a store nor a redraw.
  if (chosen != old) {
    StoreSelectedSlider(chosen);
    ShowSliderSelectionChange(old);
  }
  gPresetModified.store(1, std::memory_order_release);
  gSetupChanged = 1;
}

void RefreshMouseControl() {
  // Kept between ticks so that RestartSliderFollow runs once per opening, on the first tick that
  // finds the window open.
  static bool wasOpen = false;
  if (!MouseControlOpen()) {
    wasOpen = false;
    return;
  }
  // A window just opened follows only what arrives from now on.
  if (!wasOpen) RestartSliderFollow();
  wasOpen = true;
  // The option governs only the sliders; the hover readout is updated either way.
  if (gPreferences.slidersFollowMidi != 0) FollowMidiOnSliders();
  ShowHover();
}
