// What each Zone editor panel shows of the shown zone: positions, settings, Table, Envelope and
// Pattern names, bus names, links and the pictures of the pop-up choices.
#include "ui/editors/ZoneContents.h"

#include <cstdio>
#include <string>

#include "app/fields/NumberFields.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/DynLSettings.h"
#include "ui/editors/DynLSlotText.h"
#include "ui/editors/PositionDisplay.h"
#include "ui/editors/ZoneBusNames.h"
#include "ui/editors/ZoneChoicePictures.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneEditorPictures.h"
#include "ui/editors/ZoneEditorTexts.h"
#include "ui/editors/ZoneLoadFile.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneRegionFields.h"

namespace {

// Fills the Zone editor's panes from the shown zone's record, which it only reads. Each panel
// function looks the zone up with ShownZone, does nothing without one, draws name, type and title
// through DrawCommon and then adds the panes of its own type. The helpers take the record by
// reference and rely on that null test. Some pane numbers serve several panels with different
// contents, so a pane's meaning depends on the type being drawn. The two filter functions draw the
// filter panes and go on to draw their whole panel.
constexpr int32_t kSpiralMode = 3;
constexpr int32_t kScrubMode = 7;
constexpr int32_t kResonatorMode = 8;
constexpr int16_t kFilterTypeCount = 5;

void DrawCommon(const ZoneRecord& zone, const char* title) {
  DrawZoneText(kZoneNamePane, BoundedField(zone.name));
  // The type is stored as the pane's value because the pane itself shows a picture, not a number.
  if (Pane* p = PaneOf(kZoneEditorWindow, kZoneTypePane)) p->value = zone.play.type;
  DrawZonePanelTitle(title);
  DrawZonePicture(kZoneTypePane, ZoneTypePicture(zone.play.type));
}

void DrawStartAndLength(const ZoneRecord& zone) {
  DrawPositionPane(kZoneEditorWindow, kStartPane, zone.startUnits, zone.startRemainder);
  DrawPositionPane(kZoneEditorWindow, kLengthPane, zone.lengthUnits, zone.lengthRemainder);
}

void DrawRegion(const ZoneRecord& zone, bool dynamicLength) {
  DrawStartAndLength(zone);
  DrawPositionPane(kZoneEditorWindow, kRangePane, zone.rangeUnits, zone.rangeRemainder);
  DrawZoneTableName(27, zone.relativeStartTable, false);
  // dynamicLength is true just for Rec. zones, whose length Table reference may also be -1,
  // "Dynamic".
  DrawZoneTableName(29, zone.lengthTable, dynamicLength);
  DrawZoneTableName(31, zone.absoluteStartTable, false);
}

// The linked zone's name, or "None" for the zone's own index or a link outside the library.
bool IsLinked(const ZoneRecord& zone) {
  const int32_t link = zone.play.linkedZone;
  // The range and null tests come before any use of gZones[link], since a stored link may name a
  // zone that no longer exists. Zone 5 linked to 5 counts as unlinked.
  return link != zone.index && link >= 0 && link < gZoneCount && gZones[link] != nullptr;
}

void DrawLink(const ZoneRecord& zone) {
  DrawZoneText(kInputOrLinkPane, IsLinked(zone) ? BoundedField(gZones[zone.play.linkedZone]->name) : std::string_view("None"));
}

void DrawTranspose(const ZoneRecord& zone) {
  Pane* p = PaneOf(kZoneEditorWindow, kTransposePane);
  if (p == nullptr) return;
  // Face 1 is bold: it marks a zone that also has a fine tuning, which the whole number below does
  // not show. It has to be set before the number is drawn.
  p->face = zone.fineTune != 0 ? 1 : 0;
  // The stored value is in hundredths of the shown unit and the fraction is cut: 1250 shows as 12
  // and -150 as -1.
  DrawZoneInt(kTransposePane, zone.transpose / 100);
  DrawZoneTableName(33, zone.tuningTable, false);
}

void DrawLevelAndPan(const ZoneRecord& zone) {
  DrawZoneInt(kLevelPane, zone.levelSetting);
  DrawZoneTableName(40, zone.levelTable, false);
  DrawZoneInt(kPanPane, zone.panSetting);
  DrawZoneTableName(42, zone.panTable, false);
}

void DrawModeParameter(const ZoneRecord& zone) {
  // One pane and its Table pane 44 are shared by the play modes. Each case therefore sets the
  // label, the number and the Table together, or the pane would mix two modes' settings.
  switch (zone.play.playMode) {
    case kSpiralMode:
      DrawModeParameterLabel("Spl");
      DrawZoneInt(kModeParameterPane, zone.spiralSetting);
      return DrawZoneTableName(44, zone.spiralTable, false);
    case kPlayModePattern:
    case kPlayModePatternCrossfade:
      DrawModeParameterLabel("Pat");
      // The pane shows the Pattern's name, so its number is kept separately as the pane's value.
      if (Pane* p = PaneOf(kZoneEditorWindow, kModeParameterPane)) p->value = zone.patternSetting;
      DrawZonePatternName(kModeParameterPane, zone.patternSetting);
      return DrawZoneTableName(44, zone.patternSelectTable, false);
    case kScrubMode:
      DrawModeParameterLabel("Scb");
      DrawZoneInt(kModeParameterPane, zone.scrubSetting);
      return DrawZoneTableName(44, zone.scrubTable, false);
    case kResonatorMode:
      DrawModeParameterLabel("Res");
      DrawZoneInt(kModeParameterPane, zone.resonanceSetting);
      return DrawZoneTableName(44, zone.resonanceTable, false);
    // Modes without a parameter of their own, and unknown ones, show the fuzz settings.
    default:
      DrawModeParameterLabel("Fuz");
      DrawZoneInt(kModeParameterPane, zone.fuzzSetting);
      return DrawZoneTableName(44, zone.fuzzTable, false);
  }
}

// Everything the Play and mode-9 panels share: pitch, envelope, level, pan, output and the
// top row's pictures.
void DrawPlaySettings(const ZoneRecord& zone) {
  DrawTranspose(zone);
  DrawZoneEnvelopeName(kEnvelopePane, zone.ampEnvelopeIndex);
  DrawZoneTableName(38, zone.envelopeSelectTable, false);
  DrawLevelAndPan(zone);
  DrawZonePicture(kOutputFramePane, kOutputFramePicture);
  // A stored bus outside 0 to 3 is shown as "--" by OutputBusName.
  DrawZoneText(kOutputPane, OutputBusName(zone.outputSetting));
  DrawZonePicture(kPositionOptionPane, PositionOptionPicture(zone));
  DrawZonePicture(kLoopPane, LoopPicture(zone));
  DrawZonePicture(kPane35OptionPane, VoiceLimitPicture(zone));
  DrawZonePicture(kPane36OptionPane, Pane36OptionPicture(zone));
  DrawZonePicture(kPane5OptionPane, Pane5OptionPicture(zone));
}

void DrawFilterSection(const ZoneRecord& zone) {
  const int32_t type = zone.play.filterType;
  // The five type panes follow one another from kFilterOffPane, so the filter type is also the
  // offset of the marked pane: type 2 marks kFilterOffPane + 2. The others are drawn with picture
  // 0, and a type outside 0 to 4 marks none.
  for (int16_t i = 0; i < kFilterTypeCount; ++i)
    DrawZonePicture(static_cast<int16_t>(kFilterOffPane + i), i == type ? kRadioMarkPicture : 0);
  DrawZoneInt(18, zone.filterFrequencyIndex);
  DrawZoneTableName(19, zone.filterFrequencyTable, false);
  DrawZoneEnvelopeName(20, zone.frequencyEnvelopeIndex);
  DrawZoneInt(21, zone.filterFrequencyDepthSetting);
  DrawZoneInt(22, zone.filterQIndex);
  DrawZoneTableName(23, zone.filterQTable, false);
  DrawZoneEnvelopeName(24, zone.qEnvelopeIndex);
  DrawZoneInt(25, zone.filterQDepthSetting);
}

void DrawWaveTableName(int16_t pane, int32_t number) {
  // Number 0 means the built-in saw wave here, where other Table panes show "--" for it.
  if (number == 0) return DrawZoneText(pane, "Saw");
  DrawZoneTableName(pane, number, false);
}

}  // namespace

void DrawZonePositions() {
  // Covers three position panes numbered two apart: kStartPane, + 2 and + 4. They are drawn from
  // the values the panes already hold, as units or in the milli form, and the record's positions
  // are not read here.
  for (int16_t pane = kStartPane; pane <= kStartPane + 4; pane += 2)
    if (PositionsInUnits()) DrawIntPane(kZoneEditorWindow, pane);
    else DrawMilliPane(kZoneEditorWindow, pane);
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawZoneTableName(27, zone->relativeStartTable, false);
  // The same function serves Play and Rec. panels, so the type decides whether -1 may be shown as
  // a dynamic length.
  DrawZoneTableName(29, zone->lengthTable, zone->play.type == kZoneRec);
  DrawZoneTableName(31, zone->absoluteStartTable, false);
}

void DrawPlayPanel() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawCommon(*zone, "Play");
  DrawRegion(*zone, false);
  DrawPlaySettings(*zone);
  DrawZonePicture(kInputFramePane, kLinkFramePicture);
  DrawLink(*zone);
  // The same test chooses the link's text and its look, so the two cannot disagree.
  if (IsLinked(*zone)) ShowLinkedZoneLook();
  else ShowUnlinkedZoneLook();
  DrawZonePicture(kPlayModePane, PlayModePicture(zone->play.playMode));
  DrawModeParameter(*zone);
}

void DrawPlayFilterSection() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawFilterSection(*zone);
  DrawPlayPanel();
}

void DrawWaveMixPanel() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawCommon(*zone, "Play");
  DrawPlaySettings(*zone);
  DrawZonePicture(kPlayModePane, PlayModePicture(zone->play.playMode));
  DrawWaveTableName(78, zone->waveTableANumber);
  DrawWaveTableName(79, zone->waveTableBNumber);
  DrawZoneEnvelopeName(81, zone->waveEnvelopeIndex);
  // The name comes from the envelope's index while the pane's value is its number, which are two
  // separate fields of the record.
  if (Pane* p = PaneOf(kZoneEditorWindow, 81)) p->value = zone->waveEnvelopeNumber;
  DrawZoneTableName(82, zone->waveMixTable, false);
  DrawModeParameterLabel("Fuz");
  // This panel shows no fuzz setting or Table, so fixed texts stand in pane 44 and the parameter
  // pane.
  DrawZoneText(kModeParameterPane, "?");
  DrawZoneText(44, "--");
}

void DrawWaveMixFilterSection() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawFilterSection(*zone);
  DrawWaveMixPanel();
}

void DrawRecPanel() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawCommon(*zone, "Rec.");
  DrawRegion(*zone, true);
  Pane* length = PaneOf(kZoneEditorWindow, kLengthPane);
  if (zone->lengthTable == -1 && length != nullptr) {
    // A length that grows while recording is shown in italics.
    length->face = kItalicFace;
    // DrawRegion has already drawn the length, so it is drawn a second time now that the face is
    // set.
    if (PositionsInUnits()) DrawIntPane(kZoneEditorWindow, kLengthPane);
    else DrawMilliPane(kZoneEditorWindow, kLengthPane);
  }
  DrawZoneInt(kInputLevelPane, zone->inputLevelSetting);
  // The Rec. output level is the same field as the Play level, shown in another pane; its Table
  // likewise appears in pane 48 instead of 40.
  DrawZoneInt(kOutLevelPane, zone->levelSetting);
  DrawZoneInt(49, zone->feedbackSetting);
  DrawZoneInt(51, zone->overdriveSetting);
  DrawZoneInt(kThresholdPane, zone->gateOnSetting);
  DrawZoneTableName(46, zone->inputLevelTable, false);
  DrawZoneTableName(48, zone->levelTable, false);
  DrawZoneTableName(50, zone->feedbackTable, false);
  DrawZoneTableName(52, zone->overdriveTable, false);
  DrawZoneTableName(54, zone->thresholdTable, false);
  const Rect out = ZonePaneRect(kOutLevelPane);
  // The label is placed from the pane's own edges, so it moves with the pane: one from 100 to 130
  // puts the label from 78 to 98.
  DrawZoneLabel("Out", MakeRect(out.left - 22, out.top, out.right - 32, out.bottom));
  const Rect threshold = ZonePaneRect(kThresholdPane);
  DrawZoneLabel("TOn", MakeRect(threshold.left - 24, threshold.top, threshold.right - 42, threshold.bottom));
  DrawZonePicture(kOutputFramePane, kOutputFramePicture);
  DrawZoneText(kOutputPane, OutputBusName(zone->outputSetting));
  DrawZonePicture(kInputFramePane, kRecInputFramePicture);
  DrawZoneText(kInputOrLinkPane, InputPairName(zone->inputSetting));
  DrawZonePicture(kRecOptionPane, RecOptionPicture(*zone));
  DrawZonePicture(kPositionOptionPane, PositionOptionPicture(*zone));
  DrawZonePicture(kLoopPane, LoopPicture(*zone));
  // Pane 35 shows saving here, where the Play panels show the voice limit.
  DrawZonePicture(kPane35OptionPane, AutoSavePicture(*zone));
  DrawZonePicture(kPane36OptionPane, Pane36OptionPicture(*zone));
  DrawZonePicture(kPane5OptionPane, Pane5OptionPicture(*zone));
}

void DrawLoadPanel() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawCommon(*zone, "Load");
  DrawZoneText(55, BoundedField(zone->loadFileName));
  const bool stereo = LoadFileIsStereo(*zone);
  DrawWindowText(gWindows[kZoneEditorWindow].window, 405, 90, stereo, "Play Stereo File");
  // Three outcomes: no picture when the option is off, the checked picture when it is on and the
  // file is stereo, and the unchecked one when it is on but the file is not stereo.
  DrawZonePicture(56, zone->playStereoFile != 0 ? (stereo ? kCheckOnPicture : kCheckOffPicture) : 0);
  DrawZonePicture(57, zone->loadOption != 0 ? kCheckOnPicture : 0);
  DrawStartAndLength(*zone);
}

void DrawLSesPanel() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawCommon(*zone, "LSes");
  char name[24];
  // Pads to three digits, so base 7 reads "Rec 007"; larger numbers are not cut, and 24 bytes hold
  // any 32-bit value.
  std::snprintf(name, sizeof name, "Rec %03d", zone->recordingBase);
  DrawZoneText(58, name);
  DrawZoneInt(59, zone->recordingBase);
  DrawStartAndLength(*zone);
}

void DrawCopyPanel() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawCommon(*zone, "Copy");
  DrawStartAndLength(*zone);
  DrawPositionPane(kZoneEditorWindow, kCopyOffsetPane, zone->copyOffsetUnits, zone->copyOffsetRemainder);
  DrawPositionPane(kZoneEditorWindow, kCopyLengthPane, zone->copyLengthUnits, zone->copyLengthRemainder);
  // The value keeps the stored source, because the text alone shows just two names: 0 is "Process"
  // and anything else "Output".
  if (Pane* p = PaneOf(kZoneEditorWindow, 60)) p->value = zone->copySource;
  DrawZoneText(60, zone->copySource != 0 ? "Output" : "Process");
}

void DrawDynLPanel() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawCommon(*zone, "DynL");
  DrawPositionPane(kZoneEditorWindow, kStartPane, zone->startUnits, zone->startRemainder);
  // A DynL zone shows its range in the length pane, and its absolute start Table in pane 29, where
  // other panels have the length Table. DrawStartAndLength would put the wrong fields here.
  DrawPositionPane(kZoneEditorWindow, kLengthPane, zone->rangeUnits, zone->rangeRemainder);
  DrawZoneTableName(27, zone->relativeStartTable, false);
  DrawZoneTableName(29, zone->absoluteStartTable, false);
  DrawZonePicture(kPane36OptionPane, Pane36OptionPicture(*zone));
  // Panes 63 and 64 act as a radio pair: mode 1 marks 64 and any other mode marks 63, so exactly
  // one is marked.
  const bool listenMode = zone->dynMode == 1;
  DrawZonePicture(63, listenMode ? 0 : kRadioMarkPicture);
  DrawZonePicture(64, listenMode ? kRadioMarkPicture : 0);
  DrawDynLSwitches(*zone);
  DrawZoneInt(69, zone->dynLevel);
  DrawZonePicture(kPane5OptionPane, Pane5OptionPicture(*zone));
  DrawUsedDynLSlots();
}
