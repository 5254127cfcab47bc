// The Envelope Library's stand-ins: a scripted answer, recorded rows and the data part of New.
#include "app/placeholders/EnvelopeLibraryPlaceholder.h"

#include "app/alerts/Alerts.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/Memory.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"

bool gPlaceholderEnvelopeUsed = false;
std::string gPlaceholderEnvelopeRows[kMaxEnvelopes];

bool IsEnvelopeUsed(int32_t) { return gPlaceholderEnvelopeUsed; }

void SetEnvelopeLibraryRow(int32_t envelope, std::string_view row) {
  RecordPlaceholderCall("SetEnvelopeLibraryRow " + std::to_string(envelope) + " " + std::string(row));
  if (envelope >= 0 && envelope < kMaxEnvelopes) gPlaceholderEnvelopeRows[envelope] = row;
}

bool EnvelopeLibraryNew() {
  constexpr int kLibraryFullAlert = 27;
  RecordPlaceholderCall("EnvelopeLibraryNew");
  if (gEnvelopeCount >= kMaxEnvelopes) {
    NoteAlertByCode(kLibraryFullAlert);
    return false;
  }
  auto* envelope = static_cast<EnvelopeRecord*>(AllocClear(sizeof(EnvelopeRecord)));
  if (envelope == nullptr) return false;
  InitNewEnvelope(*envelope, gEnvelopeCount + 1);
  {
    const EngineLockHold hold;
    gEnvelopes[gEnvelopeCount++] = envelope;
  }
  AppendLibraryMenuItem(LibraryMenu::Envelopes, BoundedField(envelope->name));
  gEditedEnvelope = gEnvelopeCount - 1;
  gSetupChanged = 1;
  return true;
}
