// The LSes number: 1 to 999, the base of the recordings "Rec %03d" the zone's keys load.
#include "ui/editors/ZoneSessionField.h"

#include <cstdio>

#include "data/records/ZoneRecord.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneSettingFields.h"
#include "ui/editors/ZoneUndo.h"

namespace {

constexpr int16_t kSessionTextPane = 58;
constexpr int32_t kLastSession = 999;

}  // namespace

void EditLSesSession(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  const int32_t number = EditZoneInt(pane, zone->recordingBase, 1, kLastSession);
  WriteZoneLive(*zone, ZoneLiveEdit::None, [number](ZoneRecord& z) { z.recordingBase = number; });
  char text[16];
  std::snprintf(text, sizeof text, "Session %03d", number);
  DrawZoneText(kSessionTextPane, text);
}
