// Dragging, sending and following the Mouse Control sliders.
#include "ui/setup/MouseControlSliders.h"

#include <algorithm>
#include <atomic>

#include "app/windows/Panes.h"
#include "data/setup/SetupChanged.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiEvent.h"
#include "midi/queues/MidiMonitor.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/sample/StatusWindow.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/MouseControlState.h"

namespace {

// Turns mouse drags into MIDI messages and incoming MIDI into mark movements. A drag goes through
// SendSliderValue, which redraws the mark, stores its position in the shown Preset and posts the
// message for the slider's source. Following goes through FollowEntry, which moves marks the same
// way but posts nothing. FollowMidiOnSliders reads the monitor ring from the window's own offset,
// which RestartSliderFollow can move up to the present.
constexpr uint8_t kPitchBendLow = 64;
constexpr uint16_t kShiftOnly = 0x0200;

bool IsSliderPane(int16_t pane) { return pane >= kFirstSliderPane && pane < kFirstSliderPane + kMouseSliderCount; }

Rect SliderArea(int32_t slider) { return MousePaneBounds(static_cast<int16_t>(kFirstSliderPane + slider)); }

void RefreshStatusIfOpen() {
  if (gWindows[kStatusWindow].open != 0) RefreshStatusWindow();
}

void Select(int32_t slider) {
  const int32_t old = CopySliderFields().selected;
  StoreSelectedSlider(slider);
  ShowSliderSelectionChange(old);
}

// A mark where a followed value puts it: y = bottom - 1 - value, so that it reads back the value.
void FollowEntry(const MidiEvent& e, int32_t channel) {
  if (MessageChannel(e.status) != channel) return;
  const uint8_t kind = MessageKind(e.status);
  const SliderFields f = CopySliderFields();
  for (int32_t j = 0; j < kMouseSliderCount; ++j) {
    int32_t value = -1;
    if (kind == kPolyPressure && f.source[j] == kSliderPolyPressure && f.polyNote[j] == e.data1) value = e.data2;
    // Stored sources are one above the controller number: controller 7 matches a slider whose
    // source is 8. Several sliders may match the same entry, and each one moves.
    if (kind == kControlChange && f.source[j] == e.data1 + 1) value = e.data2;
    if (kind == kChannelPressure && f.source[j] == kSliderChannelPressure) value = e.data1;
    if (kind == kPitchBend && f.source[j] == kSliderPitchBend) value = e.data2;
    if (value < 0) continue;
    // Value 100 gives y = 425 - 1 - 100 = 324, and SliderValueAt(324) gives 100 back.
    const int32_t y = kSliderBottom - 1 - std::clamp(value, 0, 127);
    if (y == f.position[j]) continue;
    DrawSliderMarks(SliderArea(j), f.position[j], y);
    StoreSliderPosition(j, y);
  }
}

}  // namespace

int32_t SendSliderValue(int32_t slider, const Rect& area, int32_t oldY, int32_t newY) {
  if (slider < 0 || slider >= kMouseSliderCount) return newY;
  DrawSliderMarks(area, oldY, newY);
  StoreSliderPosition(slider, newY);
  const auto v = static_cast<uint8_t>(SliderValueAt(newY));
  const auto channel = static_cast<uint8_t>(MouseControlChannel());
  const SliderFields f = CopySliderFields();
  const int32_t s = f.source[slider];
  if (s >= 1 && s <= 128) {
    PostChannelMessage(kControlChange + channel, static_cast<uint8_t>(s - 1), v);
  } else if (s == kSliderPolyPressure) {
    PostChannelMessage(kPolyPressure + channel, static_cast<uint8_t>(std::clamp(f.polyNote[slider], 0, 127)), v);
  } else if (s == kSliderChannelPressure) {
    PostChannelMessage(kChannelPressure + channel, v, v);
  } else if (s == kSliderPitchBend) {
    PostChannelMessage(kPitchBend + channel, kPitchBendLow, v);
  }
  RefreshStatusIfOpen();
  return newY;
}

void DragControllerSlider(int16_t pane) {
  if (!IsSliderPane(pane) || !MouseControlOpen()) return;
  int32_t j = pane - kFirstSliderPane;
  Rect area = SliderArea(j);
  SetMousePort();
  Point mouse;
  GetMouse(&mouse);
  const int32_t y0 = std::clamp<int32_t>(mouse.v, area.top, area.bottom - 1);
  DrawSliderMarks(area, CopySliderFields().position[j], y0);
  // The press only moves the mark and stores it; nothing is sent until the loop below sees a move
  // or the button goes up.
  StoreSliderPosition(j, y0);
  Select(j);
  int32_t last = y0;
  // Read once at the press, and true for Shift alone: with another modifier held too, the drag
  // stays on its first slider.
  const bool sweeping = static_cast<uint16_t>(gClickModifiers) == kShiftOnly;
  while (WaitForMouseMoveOrRelease(UINT32_MAX / 2) == MouseWait::kMoved) {
    SetMousePort();
    GetMouse(&mouse);
    const int16_t over = FindPaneAt(GetGlobalMouse(), kMouseControlWindow);
    const int32_t y = mouse.v;
    if (!sweeping) {
      // Any slider's pane keeps an ordinary drag going, but j and its area stay fixed, so straying
      // over a neighbour still moves the first slider.
      if (!IsSliderPane(over) || y == last) continue;
      last = SendSliderValue(j, area, CopySliderFields().position[j], std::clamp<int32_t>(y, area.top, area.bottom - 1));
      continue;
    }
    if (IsSliderPane(over) && over - kFirstSliderPane != j) {
      j = over - kFirstSliderPane;
      area = SliderArea(j);
      last = SendSliderValue(j, area, CopySliderFields().position[j], std::clamp<int32_t>(y, area.top, area.bottom - 1));
      Select(j);
    } else if (mouse.h >= area.left && mouse.h < area.right && y >= area.top && y < area.bottom && y != last) {
      last = SendSliderValue(j, area, last, y);
    } else if (y < area.top && last > area.top) {
      // A fast move can leave the track without touching its last row. The end value, 127 at the
      // top row or 0 at the bottom one, is then sent once, because last afterwards equals that
      // end.
      last = SendSliderValue(j, area, last, area.top);
    } else if (y >= area.bottom && last < area.bottom - 1) {
      last = SendSliderValue(j, area, last, area.bottom - 1);
    }
  }
  // Sends the resting value on release, which is also the one message a click without movement
  // produces.
  SendSliderValue(j, area, last, last);
}

void SelectSlider(int16_t pane) {
  const int32_t slider = pane - kFirstSliderBoxPane;
  if (slider < 0 || slider >= kMouseSliderCount) return;
  Select(slider);
}

void ShowSliderSelectionChange(int32_t old) {
  DrawSliderNumbers(0, 1, old);
  ShowSelectedSlider();
}

void FollowMidiOnSliders() {
  // A Setup read starts the monitor over at offset 0; the window's offset starts with it, so
  // that entries followed before are not followed again over the new Preset's sliders.
  if (const uint32_t restarts = gMidiMonitorRestarts.load(std::memory_order_acquire); restarts != gMouseFollowRestarts) {
    gMouseFollowRestarts = restarts;
    gMouseFollowIndex = 0;
  }
  const int16_t write = gMidiMonitorIndex.load(std::memory_order_acquire);
  // The double modulo keeps the byte distance positive across the ring's wrap: a read offset 4
  // bytes before the end and a write offset of 8 give 12 bytes, so 3 entries of 4 bytes.
  int32_t pending = ((write - gMouseFollowIndex) % kMidiMonitorBytes + kMidiMonitorBytes) % kMidiMonitorBytes / 4;
  if (pending == 0) return;
  const int32_t channel = MouseControlChannel();
  for (int16_t at = gMouseFollowIndex; pending-- > 0; at = static_cast<int16_t>((at + 4) % kMidiMonitorBytes))
    FollowEntry(MidiMonitorEntry(at), channel);
  gMouseFollowIndex = write;
}

void RestartSliderFollow() {
  // The count is read before the offset: a restart in between leaves an old count here, and the
  // next FollowMidiOnSliders notices it and starts from 0.
  gMouseFollowRestarts = gMidiMonitorRestarts.load(std::memory_order_acquire);
  gMouseFollowIndex = gMidiMonitorIndex.load(std::memory_order_acquire);
}
