// The Mouse Control window (window 7): its panes, geometry and state, the channel it sends on
// and the layer it shows, and the slider fields of the shown Preset it edits. Every function
// and global here runs on the main thread.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "data/records/PresetRecord.h"

constexpr int16_t kNoteStripPane = 1;
constexpr int16_t kMouseChannelPane = 2;
constexpr int16_t kSustainPane = 3;
constexpr int16_t kSostenutoPane = 4;
constexpr int16_t kSliderSourcePane = 5;
constexpr int16_t kPolyNotePane = 6;
constexpr int16_t kSliderNumberPane = 7;
constexpr int16_t kFirstSliderPane = 8;      // slider j is pane 8 + j
constexpr int16_t kFirstSliderBoxPane = 26;  // its number box 26 + j
constexpr int16_t kNoteReadoutPane = 44;
constexpr int16_t kSliderBlockPane = 46;
constexpr int16_t kMouseControlPaneCount = 64;
constexpr int32_t kStripKeys = 61;

constexpr int16_t kMouseControlPicture = 149;
constexpr int16_t kMouseControlWidth = 420;
constexpr int16_t kMouseControlHeight = 476;

// A slider's track: the mark's top edge y stands for the value bottom - y - 1, 0..127.
constexpr int16_t kSliderTop = 297;
constexpr int16_t kSliderBottom = 425;

// The sources a slider sends, as stored: 1..128 a controller (number + 1), then these three.
constexpr int32_t kSliderPolyPressure = 129;
constexpr int32_t kSliderChannelPressure = 130;
constexpr int32_t kSliderPitchBend = 131;

// The last sustain and sostenuto the window or the pedal keys sent: 1 after 127, 0 after 0.
extern int32_t gSustainLamp;
extern int32_t gSostenutoLamp;
// The window's own read offset into the MIDI monitor ring, for following incoming MIDI.
extern int16_t gMouseFollowIndex;
// The monitor's restart count that offset was taken under.
extern uint32_t gMouseFollowRestarts;

// The MIDI channel the window sends on, 0..15: the selected layer's with channel setting 0,
// else setting - 1.
int32_t MouseControlChannel();
// The layer whose keys, pedal lamps and toggles the window shows: the selected layer when it
// listens on the channel, else the lowest layer that does, else layer setting - 1.
int32_t MouseControlLayer();

// The slider fields of the shown Preset, copied in one hold; positions and sources as stored.
struct SliderFields {
  int32_t position[kMouseSliderCount] = {};
  int32_t source[kMouseSliderCount] = {};
  int32_t polyNote[kMouseSliderCount] = {};
  int32_t selected = 0;  // held to 0..17
};
SliderFields CopySliderFields();
// One field of the shown Preset written in one hold; a slider outside 0..17 writes nothing.
void StoreSliderPosition(int32_t slider, int32_t y);
void StoreSliderSource(int32_t slider, int32_t source);
void StoreSliderPolyNote(int32_t slider, int32_t note);
void StoreSelectedSlider(int32_t slider);

// A slider's value for a mark at y, held to 0..127.
int32_t SliderValueAt(int32_t y);
// The pane's bounds in window 7.
Rect MousePaneBounds(int16_t pane);
// Makes window 7 the current port.
void SetMousePort();
bool MouseControlOpen();
