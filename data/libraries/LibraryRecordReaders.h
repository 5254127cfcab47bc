// Reading one record of a library file, with its trailing data, into a new allocation: the
// record is decoded into scratch and handed out only when it is complete. Main thread only.
#pragma once

#include <cstdint>

#include "data/libraries/LibraryFileIn.h"

struct ZoneRecord;
struct EnvelopeRecord;
struct PatternRecord;
struct TableRecord;
struct ControllerRecord;
struct MidiProcessorRecord;
struct MidiSnapshotRecord;
struct SampleFileRecord;

// The result of a record that could not be allocated (the memory alert has been shown).
constexpr int kRecordAllocationFailed = -108;

// Each returns 0 and sets `out`, or returns the read error (-39 for a record the file cuts
// off, -36 for a record no mend can make sense of) or kRecordAllocationFailed with `out`
// unchanged and nothing left allocated. Every name comes back NUL-terminated.
int ReadZoneRecord(LibraryFileIn& in, ZoneRecord*& out);
int ReadEnvelopeRecord(LibraryFileIn& in, EnvelopeRecord*& out);
// The Pattern with its chain of further elements (elements beyond the tenth are read past),
// linked: followers and controller-map targets made.
int ReadPatternRecord(LibraryFileIn& in, PatternRecord*& out);
// The Table with its own values block; values beyond the 512th are read past.
int ReadTableRecord(LibraryFileIn& in, TableRecord*& out);
int ReadControllerRecord(LibraryFileIn& in, ControllerRecord*& out);
int ReadMidiProcessorRecord(LibraryFileIn& in, MidiProcessorRecord*& out);
int ReadMidiSnapshotRecord(LibraryFileIn& in, MidiSnapshotRecord*& out);
// The entry with its alias record; the stored file name is kept to 63 characters.
int ReadSampleFileRecord(LibraryFileIn& in, SampleFileRecord*& out);

// Frees an entry together with its alias.
void FreeSampleFileRecord(SampleFileRecord* entry);
