// Meta Control's (window 19) panes and picture.
#pragma once

#include <cstdint>

constexpr int16_t kMetaPadPane = 1;
constexpr int16_t kFirstRecallPane = 2;      // corners A, B, C, D: panes 2..5
constexpr int16_t kFirstCornerNamePane = 6;  // their snapshots' names: panes 6..9
constexpr int16_t kSnapSetNumberPane = 10;
constexpr int16_t kSnapSetNamePane = 11;

constexpr int16_t kMetaControlPicture = 203;
constexpr int16_t kMetaControlWidth = 418;
constexpr int16_t kMetaControlHeight = 466;
