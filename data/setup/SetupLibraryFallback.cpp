// The fallback after each library reader of a Setup.
#include "data/setup/SetupLibraryFallback.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/hooks/DataUiHooks.h"
#include "data/hooks/EngineAccess.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/LibraryReferences.h"
#include "data/records/ControllerDefaults.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/PatternDefaults.h"
#include "data/records/TableDefaults.h"
#include "data/records/ZoneDefaults.h"
#include "data/setup/SetupLibraryReaders.h"

namespace {

constexpr int kSampleLibraryAlert = 69;
constexpr int kNoMemoryAlert = 7;

// The records a library holds now, and its built-in content (none for the Sample Library,
// whose absence has its own alert).
struct KindFallback {
  int32_t (*count)();
  void (*builtIn)();
};

KindFallback FallbackOf(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Zones:
      return {[] { return gZoneCount; }, [] { CreateDefaultZone(); }};
    case LibraryKind::Envelopes:
      // Envelope 0, "On Off", is always there: the library counts as empty with it alone.
      return {[] { return gEnvelopeCount - 1; }, InitEngineEnvelopeLibrary};
    case LibraryKind::Patterns:
      return {[] { return gPatternCount; }, [] { CreateDefaultPattern(); }};
    case LibraryKind::Tables:
      return {[] { return gTableCount; }, CreateRandomsTable};
    case LibraryKind::SampleFiles:
      return {[] { return gSampleFileCount; }, [] { ShowAlert(kSampleLibraryAlert); }};
    case LibraryKind::MidiSnapshots:
      return {[] { return gMidiSnapshotCount; }, CreateEmptySnapshot};
    case LibraryKind::Controllers:
      return {[] { return gControllerCount; }, InitControllerLibrary};
    case LibraryKind::MidiProcessors:
      return {[] { return gMidiProcessorCount; }, AddProgramChanger};
  }
  return {};
}

void TellPartlyRead(const LibraryRead& read, int32_t kept) {
  if (read.err == kRecordAllocationFailed) {
    ShowAlert(kNoMemoryAlert);
    return;
  }
  char text[400];
  std::snprintf(text, sizeof text,
                "\"%s\" could not be read whole (error %d): the %d records before the damage "
                "are kept. A plain Save asks before replacing the file; Save As leaves it as it is.",
                read.file.name.c_str(), read.err, static_cast<int>(kept));
  ShowNoteAlert("A library file is damaged!", text, "OK");
}

void TellForeign(LibraryKind kind, const LibraryRead& read) {
  char text[400];
  std::snprintf(text, sizeof text,
                "\"%s\" is not a%s library file: the built-in library is used instead and the "
                "file is left as it is.",
                read.file.name.c_str(), KindInfo(kind).suffix);
  ShowNoteAlert("Not a library file!", text, "OK");
}

}  // namespace

void ReadSetupLibrariesOrFallBack() {
  for (LibraryKind kind : gSetupReadOrder) {
    const LibraryRead read = ReadSetupLibrary(kind);
    const KindFallback fallback = FallbackOf(kind);
    LibraryReferenceSlot& slot = gLibraryReferences.slots[KindInfo(kind).referenceSlot];
    slot.readPartly = read.outcome == LibraryReadOutcome::Partly;
    if (read.outcome == LibraryReadOutcome::Partly) TellPartlyRead(read, fallback.count());
    if (read.outcome == LibraryReadOutcome::Foreign) TellForeign(kind, read);
    if (read.outcome != LibraryReadOutcome::Whole && fallback.count() <= 0) fallback.builtIn();
  }
}
