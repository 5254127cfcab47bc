// Zone images made fit to be put back into the library.
#include "data/libraries/ZoneImageRelink.h"

#include "data/libraries/Libraries.h"
#include "data/libraries/RelinkReferences.h"
#include "data/libraries/ZoneSanitize.h"
#include "data/records/ZoneRecord.h"

namespace {

// Repairs a zone image's link first, then runs the load checks and the Table relink on it.
bool DirectTarget(int32_t link, int32_t target) {
  if (link < 0 || link >= gZoneCount || link >= kMaxZones || link == target) return false;
  const ZoneRecord* zone = gZones[link];
  return zone != nullptr && zone->play.linkedZone == link;
}

}  // namespace

void RelinkZoneImage(ZoneRecord& image, int32_t source, int32_t target) {
  int32_t& link = image.play.linkedZone;
  // An image taken from zone 2 and linked to 2 becomes linked to target 7. The flags below are
  // dropped, so corrections go unreported.
  if (link == source || !DirectTarget(link, target)) link = target;
  uint32_t flags = 0;
  SanitizeZone(image, target, flags);
  RelinkZoneTables(image, flags);
}
