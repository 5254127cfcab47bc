// The pictures of the Zone editor's pop-up choices.
#include "ui/editors/ZoneChoicePictures.h"

#include "data/records/ZoneRecord.h"

// Maps a zone's stored choices to picture numbers for the editor's panes. The functions only read
// their argument, and must be called again after a change to get the new picture.
int16_t ZoneTypePicture(int32_t type) {
  switch (type) {
    case kZonePlay: return 150;
    case kZoneRec: return 151;
    case kZoneLoad: return 159;
    case kZoneDynL: return 160;
    case kZoneCopy: return 154;
    case kZoneLSes: return 155;
    default: return 0;
  }
}

int16_t PlayModePicture(int32_t mode) {
  // Mode 6 (silent) has no picture.
  constexpr int16_t kPictures[] = {170, 171, 172, 173, 179, 174, 0, 177, 178, 175};
  // The bounds test guards the array, which needs one entry for each mode from 0 to kLastPlayMode;
  // mode 4, for example, gives 179.
  if (mode < 0 || mode > kLastPlayMode) return 0;
  return kPictures[mode];
}

int16_t RecOptionPicture(const ZoneRecord& zone) { return zone.play.overdub == 0 ? 157 : 156; }
int16_t PositionOptionPicture(const ZoneRecord& zone) { return zone.play.jumpToStart == 0 ? 162 : 163; }
int16_t Pane5OptionPicture(const ZoneRecord& zone) { return zone.continueSetting == 0 ? 165 : 168; }

int16_t LoopPicture(const ZoneRecord& zone) {
  if (zone.play.endMode == 2) return 152;
  if (zone.play.endMode == 1) return 164;
  // End mode 0 and any value other than 1 or 2 share this picture.
  return 153;
}

int16_t VoiceLimitPicture(const ZoneRecord& zone) {
  if (zone.play.isProtected == 1) return 191;
  switch (zone.play.voiceLimit) {
    case 128: return 190;
    case 8: return 187;
    case 16: return 188;
    case 32: return 189;
    // A limit outside the four listed, such as 20, has no picture, although the voices menu marks
    // item 3 for it.
    default: return 0;
  }
}

int16_t AutoSavePicture(const ZoneRecord& zone) { return zone.play.autoSave == 0 ? 192 : 158; }
int16_t Pane36OptionPicture(const ZoneRecord& zone) { return zone.noControlSetting == 0 ? 194 : 193; }
