// The Zone editor's pictures, drawn by code into the picture store at start-up: the panel
// backgrounds, the pictures of pane 83 and the small pictures of the pop-ups and switches.
#pragma once

#include <cstdint>

constexpr int16_t kPlayBackground = 128;
constexpr int16_t kRecPicture = 129;
constexpr int16_t kLoadPicture = 130;
constexpr int16_t kCopyPicture = 133;
constexpr int16_t kLSesPicture = 134;
constexpr int16_t kDynLBackground = 142;
constexpr int16_t kPlayFilterBackground = 169;
constexpr int16_t kWaveMixBackground = 184;
constexpr int16_t kWaveMixFilterBackground = 185;
constexpr int16_t kLabelPicture = 199;
constexpr int16_t kRecInputFramePicture = 206;
constexpr int16_t kOutputFramePicture = 213;
constexpr int16_t kLinkFramePicture = 217;
constexpr int16_t kRadioMarkPicture = 350;
constexpr int16_t kCheckOnPicture = 351;
constexpr int16_t kCheckOffPicture = 352;

// Main thread, once the desktop is open: draws and stores every picture of the window.
void RegisterZoneEditorPictures();
