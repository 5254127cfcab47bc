// Texts of the Zone library change note.
#include "data/libraries/ReportZoneLibraryChanges.h"

#include "data/hooks/DataUiHooks.h"
#include "data/libraries/ZoneSanitize.h"

// Turns the flags gathered during a zone load into one note and shows it. A buffer change outranks
// the other findings and gets its own text; otherwise the note lists the kinds of settings that
// changed.
ZoneChangeNote ZoneLibraryChangeNote(uint32_t flags) {
  if (flags & kZoneBufferChanged) {
    if (flags & kZoneNoSamples)
      return {"No samples in Sample Library!",
              "The Load Sample Zones have been changed into Play Zones"};
    return {"Insufficient Buffer sizes!",
            "The following settings have been changed in some Zones: Wrong Zone Settings: "
            "Since the available buffer size is smaller than  "};
  }
  // The separating spaces stay even where a word is left out: flags 0x9 give "Envelopes", two
  // spaces, then "Tables". kPresetZonesChanged has no word of its own; the key map relink sets it
  // together with the Patterns flag.
  std::string changed = "Changed Zone settings: ";
  changed += (flags & kZoneEnvelopesChanged) ? "Envelopes" : "";
  changed += " ";
  changed += (flags & kZonePatternsChanged) ? "Patterns" : "";
  changed += " ";
  changed += (flags & kZoneTablesChanged) ? "Tables" : "";
  changed += " ";
  changed += (flags & kZoneSamplesChanged) ? "Samples" : "";
  return {"Errors occurred when loading this Setup!",
          changed +
              ". It is strongly advised to quit the program, locate the right Libraries and "
              "restart the Setup!"};
}

void ReportZoneLibraryChanges(uint32_t flags) {
  if (flags == 0) return;
  const ZoneChangeNote note = ZoneLibraryChangeNote(flags);
  ShowArrowCursor();
  ShowNoteAlert(note.title, note.text, "OK");
}
