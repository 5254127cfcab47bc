// Loading an Envelope library file: append or replace; Envelope 0 stays the built-in record,
// and every Envelope's steps are derived again for the running time table.
#include <algorithm>
#include <string>
#include <vector>

#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/hooks/EngineAccess.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/EnvelopeRecord.h"
#include "data/libraries/LibraryCommit.h"
#include "data/libraries/LibraryLoadSteps.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/setup/SetupChanged.h"
#include "data/libraries/ZoneSanitize.h"

namespace {

void FreeEnvelope(EnvelopeRecord* envelope) {
  if (envelope != &gOnOffEnvelope) FreeMemory(envelope);
}

// Slot 0 is the static record: the file's first Envelope is copied into it, and with no
// Envelope read it stays as it is.
void KeepEnvelopeZero(std::vector<EnvelopeRecord*>& old) {
  if (gEnvelopeCount > 0 && gEnvelopes[0] != &gOnOffEnvelope) {
    gOnOffEnvelope = *gEnvelopes[0];
    old.push_back(gEnvelopes[0]);
  }
  gEnvelopes[0] = &gOnOffEnvelope;
  gEnvelopeCount = std::max(gEnvelopeCount, 1);
  std::erase(old, &gOnOffEnvelope);
}

}  // namespace

void LoadEnvelopeLibraryFile() {
  const LibraryKindInfo& kind = KindInfo(LibraryKind::Envelopes);
  LibraryFileIn in;
  if (!OpenLibraryForLoad(kind, in)) return;
  const bool append = AskAppendOrReplace(kind.question);
  int32_t n = 0;
  int err = ReadLibraryCount(in, n);
  std::vector<EnvelopeRecord*> read, old;
  if (err == 0) {
    n = std::min(n, append ? kMaxEnvelopes - gEnvelopeCount : kMaxEnvelopes);
    err = ReadRecords(in, n, ReadEnvelopeRecord, read);
  }
  const bool countRead = err == 0 || n > 0 || !read.empty();
  CloseLibraryFile(in);
  ShowRecordReadError(err);
  if (append && read.empty()) return;
  if (!countRead) return;

  const int32_t oldCount = gEnvelopeCount;
  uint32_t flags = 0;
  if (append) {
    CommitAppend(gEnvelopes, gEnvelopeCount, read, old);
  } else {
    const bool wasRunning = StopEngineForLoad();
    CommitReplace(gEnvelopes, gEnvelopeCount, kMaxEnvelopes, read, old);
    ++gEnvelopeLibraryChanges;
    KeepEnvelopeZero(old);
    RelinkZoneEnvelopes(flags);
    StartEngineAfterLoad(wasRunning);
  }
  // A file keeps the steps of the buffer size it was saved at: the running table's replace them.
  ComputeAllEnvelopes();
  FreeRecords(old, FreeEnvelope);

  if (!append) DeleteLibraryMenuItems(LibraryMenu::Envelopes, oldCount);
  std::vector<std::string> names;
  for (int32_t i = 0; i < gEnvelopeCount; ++i) {
    names.emplace_back(BoundedField(gEnvelopes[i]->name));
    if (!append || i >= oldCount) AppendLibraryMenuItem(LibraryMenu::Envelopes, names.back());
  }
  gSetupChanged = 1;
  SetLibraryListRows(LibraryKind::Envelopes, NameRows(names));
  gEditedEnvelope = 0;
  RedrawDataWindow(DataWindow::EnvelopeEditor);
  RedrawDataWindow(DataWindow::EnvelopeLibrary);
}
