// The Setup window's state and pane numbers. The window edits the Preset gEditedPreset points
// at; the record's field names stand for the window's terms: the zone of a key is keyZone (its
// pointer keyZonePointer), the first key of its run rangeKey, the layer's routing masks
// routing, a slot's parameter slotParameter, the Controller driving a parameter
// parameterController, and the Mouse Control sliders mouseSlider....
// Every global and function of the window runs on the main thread.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/UiTypes.h"

constexpr int16_t kPresetNumberPane = 1;
constexpr int16_t kPresetNamePane = 2;
constexpr int16_t kFirstKeyPane = 3;
constexpr int16_t kLastKeyPane = 63;
constexpr int16_t kFirstPitchPane = 64;
constexpr int16_t kLastPitchPane = 75;
constexpr int16_t kFirstLayerPane = 76;
constexpr int16_t kOctaveDownPane = 92;
constexpr int16_t kOctaveUpPane = 93;
constexpr int16_t kFirstOctaveNumberPane = 94;
constexpr int16_t kOctaveNumberPanes = 6;
constexpr int16_t kKeyPitchPicturePane = 100;
constexpr int16_t kOctaveRowPane = 101;
constexpr int16_t kDragHintPane = 102;
constexpr int16_t kFirstSlotPane = 103;
constexpr int16_t kFirstControllerPane = 119;
constexpr int16_t kSlotCount = 16;
constexpr int32_t kShownKeyCount = 61;
constexpr int32_t kPitchFieldCount = 12;
constexpr int32_t kHighestKeyboardFirstKey = 60;

// The window's pictures: its background and the keys drawn behind the key-pitch fields.
constexpr int16_t kSetupBackgroundPicture = 145;
constexpr int16_t kKeyPitchPicture = 144;
// The Voice Layer channel menu: item c stands for channel c - 3.
constexpr int16_t kLayerChannelMenu = 173;
constexpr int16_t kFirstChannelItem = 3;

extern int32_t gSelectedVoiceLayer;  // 0..15; the window's and Mouse Control's edits apply to it
extern int32_t gKeyboardFirstKey;    // leftmost of the 61 keys: 0, 12, .., 60
extern int32_t gTuningFirstKey;      // first of the 12 key-pitch fields, a multiple of 12
extern int32_t gTuningView;          // 1 while the key-pitch view is shown
extern int32_t gModifiedShown;       // 1 while the Preset number is drawn bold
extern int32_t gLastFollowedKey;     // the played key the key-pitch view last followed
// The default colour of each pane: white keys white, black keys black.
extern RGBColor gKeyPaneColours[128];

// The selected layer, held to 0..15 whatever wrote it.
int32_t SelectedLayer();
// The key that key pane 3..63 shows, held to 0..127.
int32_t KeyOfPane(int16_t pane);
// True while the Setup window is shown.
bool SetupWindowOpen();
// Invalidates the parameter slots and their controller panes (103..134), which follow the
// layer and the Preset.
void InvalidateSlotPanes();
