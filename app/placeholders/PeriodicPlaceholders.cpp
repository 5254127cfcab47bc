// Placeholders of the periodic task's calls, until the Midi Processors' lamps and the zone
// loaders are built. The DynL request is let go, as the loader does when it is done.
#include "app/placeholders/PeriodicPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"
#include "engine/voices/ZoneRequests.h"

void TickMidiProcessorActivity() {}
void RefillStreamBuffer() {}
void LoadRecordingIntoZone(int32_t, ZoneRecord*) { RecordPlaceholderCall("LoadRecordingIntoZone"); }
void LoadSampleIntoZone(int32_t, int32_t, ZoneRecord*) { RecordPlaceholderCall("LoadSampleIntoZone"); }

void LoadZoneSampleList() {
  RecordPlaceholderCall("LoadZoneSampleList");
  gZoneRequest.active.store(0, std::memory_order_release);
}
