// Each Table pane names its slot (values pointer and Table number) of the zone, each Envelope
// pane its Envelope slot (record, number and index); the pop-ups write a slot in one hold of
// gEngineLock.
#include "ui/editors/ZoneTableSlots.h"

#include "app/windows/WindowRegistry.h"
#include "data/records/ZoneRecord.h"
#include "ui/editors/TablePopups.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneTableFields.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneUndo.h"
#include "ui/setup/EnvelopePopup.h"

namespace {

// Turns a click on a Table or Envelope pane into a pop-up that works directly on the shown zone.
// Each handler names its fields as member pointers; the three slot helpers take the undo snapshot
// through BeginZoneEdit and pass the fields' addresses to the pop-up. With no zone shown,
// BeginZoneEdit gives null and nothing opens. The pane number is only passed along: the handler
// decides the field, helped by Shift for the level Table and by Shift and play mode for the mode
// parameter.
constexpr WindowNumber kWindow = kZoneEditorWindow;

using Curve = float* VoiceZoneCopy::*;
using Number = int32_t ZoneRecord::*;

// The curve lies in zone->play and the number in the zone itself, so the two pointers have
// different bases and must name the same Table. The snapshot is taken before the pop-up opens, so
// it replaces the previous one even if nothing is chosen.
void Slot(int16_t pane, Curve curve, Number number) {
  if (ZoneRecord* zone = BeginZoneEdit()) ChooseTableOrIgnore(kWindow, pane, &(zone->play.*curve), &(zone->*number));
}

// Like Slot, but through ChooseTable instead of ChooseTableOrIgnore; only the two wave table
// handlers come this way.
void WaveSlot(int16_t pane, Curve curve, Number number) {
  if (ZoneRecord* zone = BeginZoneEdit()) ChooseTable(kWindow, pane, &(zone->play.*curve), &(zone->*number));
}

using EnvelopeField = EnvelopeRecord* ZoneRecord::*;

// An Envelope slot is three fields, all in the zone record; they must belong to the same Envelope.
void EnvelopeSlot(int16_t pane, EnvelopeField record, Number number, Number index) {
  if (ZoneRecord* zone = BeginZoneEdit()) EnvelopePopup(kWindow, pane, &(zone->*record), &(zone->*number), &(zone->*index));
}

}  // namespace

void ChooseZoneFilterFreqTable(int16_t pane) {
  Slot(pane, &VoiceZoneCopy::filterFrequencyCurve, &ZoneRecord::filterFrequencyTable);
}
void ChooseZoneFilterQTable(int16_t pane) { Slot(pane, &VoiceZoneCopy::filterQCurve, &ZoneRecord::filterQTable); }
void ChooseZoneTransposeTable(int16_t pane) { Slot(pane, &VoiceZoneCopy::tuningCurve, &ZoneRecord::tuningTable); }
void ChooseZoneEnvelopeTable(int16_t pane) {
  Slot(pane, &VoiceZoneCopy::envelopeSelectCurve, &ZoneRecord::envelopeSelectTable);
}

void ChooseZoneLevelTable(int16_t pane) {
  if (ShiftClicked()) return Slot(pane, &VoiceZoneCopy::velocityCurve, &ZoneRecord::velocityTable);
  Slot(pane, &VoiceZoneCopy::levelCurve, &ZoneRecord::levelTable);
}

// Has no Shift case, unlike ChooseZoneLevelTable: a Shift click here still opens the level Table.
void ChooseRecZoneOutTable(int16_t pane) { Slot(pane, &VoiceZoneCopy::levelCurve, &ZoneRecord::levelTable); }
void ChooseZonePanTable(int16_t pane) { Slot(pane, &VoiceZoneCopy::panCurve, &ZoneRecord::panTable); }

void ChooseZoneModeParameterTable(int16_t pane) {
  // The zone is looked up without BeginZoneEdit because the play mode is needed first, and a mode
  // without a Table must leave the undo snapshot alone. With Shift in the resonator mode the field
  // is the resonance depth Table, the same one the Shift display names in pane 44.
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  const ZoneCurveField field = ZoneModeParameterField(zone->play.playMode, ShiftClicked());
  if (field.number != nullptr) Slot(pane, field.curve, field.number);
}

void ChooseZoneInputLevelTable(int16_t pane) {
  Slot(pane, &VoiceZoneCopy::inputLevelCurve, &ZoneRecord::inputLevelTable);
}
void ChooseRecZoneFeedbackTable(int16_t pane) { Slot(pane, &VoiceZoneCopy::feedbackCurve, &ZoneRecord::feedbackTable); }
void ChooseRecZoneOverdriveTable(int16_t pane) {
  Slot(pane, &VoiceZoneCopy::overdriveCurve, &ZoneRecord::overdriveTable);
}
void ChooseRecZoneThresholdTable(int16_t pane) {
  Slot(pane, &VoiceZoneCopy::thresholdCurve, &ZoneRecord::thresholdTable);
}
// The field set is the wave mix Table, as for a Table dropped on pane 82.
void ChooseZoneExtraTable(int16_t pane) { Slot(pane, &VoiceZoneCopy::waveMixCurve, &ZoneRecord::waveMixTable); }
void ChooseWaveTable1(int16_t pane) { WaveSlot(pane, &VoiceZoneCopy::waveTableA, &ZoneRecord::waveTableANumber); }
void ChooseWaveTable2(int16_t pane) { WaveSlot(pane, &VoiceZoneCopy::waveTableB, &ZoneRecord::waveTableBNumber); }

void ChooseZoneEnvelope(int16_t pane) {
  EnvelopeSlot(pane, &ZoneRecord::ampEnvelope, &ZoneRecord::ampEnvelopeNumber, &ZoneRecord::ampEnvelopeIndex);
}
void ChooseZoneFilterFreqEnvelope(int16_t pane) {
  EnvelopeSlot(pane, &ZoneRecord::frequencyEnvelope, &ZoneRecord::frequencyEnvelopeNumber,
               &ZoneRecord::frequencyEnvelopeIndex);
}
void ChooseZoneFilterQEnvelope(int16_t pane) {
  EnvelopeSlot(pane, &ZoneRecord::qEnvelope, &ZoneRecord::qEnvelopeNumber, &ZoneRecord::qEnvelopeIndex);
}
void ChooseZoneWaveMixEnvelope(int16_t pane) {
  EnvelopeSlot(pane, &ZoneRecord::waveEnvelope, &ZoneRecord::waveEnvelopeNumber, &ZoneRecord::waveEnvelopeIndex);
}
