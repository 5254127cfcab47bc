// InstallWindowCode: every window family's install step, in one place.
#include "ui/WindowCode.h"

#include "ui/editors/PatternEditorInstall.h"
#include "ui/editors/TableEditorInstall.h"
#include "ui/editors/ZoneEditorInstall.h"
#include "ui/libraries/LibraryWindowsCode.h"
#include "ui/midi/MetaControlCode.h"
#include "ui/midi/MidiProcessorEditorCode.h"
#include "ui/midi/MidiSnapshotEditorCode.h"
#include "ui/midi/MidiWindowCode.h"
#include "ui/presets/PresetsWindowCode.h"
#include "ui/sample/SampleEditorCode.h"
#include "ui/sample/StatusWindowCode.h"
#include "ui/setup/ControllerEditorCode.h"
#include "ui/setup/EnvelopeEditorCode.h"
#include "ui/setup/MouseControlCode.h"
#include "ui/setup/SetupWindowCode.h"

// Hands the window families' code to the shell by calling their install functions one after
// another, with no result to test. A family left out of this list keeps the shell's placeholders,
// so a new one needs both its include and its call here. Nothing guards against a second call.
void InstallWindowCode() {
  InstallSetupWindowCode();
  InstallMouseControlCode();
  InstallControllerEditorCode();
  InstallEnvelopeEditorCode();
  InstallZoneEditorCode();
  InstallPatternEditorCode();
  InstallTableEditorCode();
  InstallMidiWindowCode();
  InstallMidiSnapshotEditorCode();
  InstallMidiProcessorEditorCode();
  InstallMetaControlCode();
  InstallStatusWindowCode();
  InstallSampleEditorCode();
  InstallLibraryWindowsCode();
  InstallPresetsWindowCode();
}
