// The small picture each pop-up of the Zone editor shows for a zone's current choice; 0 where
// a choice has none (a value read from a file outside the pop-up's list).
#pragma once

#include <cstdint>

struct ZoneRecord;

int16_t ZoneTypePicture(int32_t type);
int16_t PlayModePicture(int32_t mode);
int16_t RecOptionPicture(const ZoneRecord& zone);        // pane 2
int16_t PositionOptionPicture(const ZoneRecord& zone);   // pane 4
int16_t Pane5OptionPicture(const ZoneRecord& zone);      // pane 5
int16_t LoopPicture(const ZoneRecord& zone);             // pane 34
int16_t VoiceLimitPicture(const ZoneRecord& zone);       // pane 35 of Play zones
int16_t AutoSavePicture(const ZoneRecord& zone);         // pane 35 of Rec. zones
int16_t Pane36OptionPicture(const ZoneRecord& zone);     // pane 36
