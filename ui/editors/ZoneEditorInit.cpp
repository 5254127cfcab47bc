// The Zone editor's start-up: the one zone every editor and the engine rely on, and the
// editor's tables.
#include "ui/editors/ZoneEditorInit.h"

#include "data/libraries/EditorSelection.h"
#include "data/records/FilterCurves.h"
#include "data/records/ZoneDefaults.h"
#include "engine/render/EnvelopeLibrary.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZonePanels.h"

bool InitZoneEditor() {
  if (!CreateDefaultZone()) return false;
  gShownZone = 0;
  gZoneToEdit.store(0, std::memory_order_release);
  ShowPlayPanel();
  InitEnvelopeLibrary();
  BuildTransposeStrings();
  BuildFilterCurves();
  return true;
}
