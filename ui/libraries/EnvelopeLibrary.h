// The Envelope Library (window 9): the list window of gEnvelopes with the fixed first row
// "On Off", the drop onto a zone's four envelope fields, and the entry points the registry, the
// Edit menu and the pop-ups call. Main thread, every function.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/drawing/Regions.h"
#include "ui/libraries/ListWindow.h"

extern const ListWindowKind kEnvelopeLibrary;
extern int32_t gSelectedEnvelope;

bool LayoutEnvelopeLibrary();
// The list with row 0, "On Off", bulleted and selected, and the first title.
void CreateEnvelopeLibraryList();
void DrawEnvelopeLibrary(RgnHandle visible);
bool EnvelopeLibraryClickLoop();
void EnvelopeLibraryClick();
// A new Envelope, made the edited one (the New button and the Envelope pop-up's new item); its
// 0-based index, or -1 when none was made (full library or no memory).
int32_t EnvelopeLibraryNew();
// Row 0 is never cut (alert 81); an Envelope that zones use as their amplitude envelope goes
// only after question 49 is answered "Remove", and those zones then play Envelope 0.
void EnvelopeLibraryCut();
void EnvelopeLibraryCopy();
void EnvelopeLibraryPaste();
void EnvelopeLibraryDuplicate();

// Whether a Play zone uses the Envelope at 0-based `envelope` in one of its four envelope
// fields; row 0 and below count as used.
bool IsEnvelopeUsed(int32_t envelope);
// The Envelope of `row` into the envelope field of the shown zone that Zone editor pane 20,
// 24, 37 or 81 shows: its number, index and record, the bullets of the old and the new row,
// and the pane's text. Any other pane or row does nothing.
void AssignEnvelopeToZone(int16_t pane, int32_t row);
// Rewrites the list row of the Envelope at 0-based `envelope` (Mac Roman); a row outside the
// list does nothing.
void SetEnvelopeLibraryRow(int32_t envelope, std::string_view row);
