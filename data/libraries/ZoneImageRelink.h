// A whole-zone image (an undo image or a clipboard) made fit to become zone `target` again:
// its link kept direct and its library pointers fetched again from their numbers, by the same
// rules a zone load follows. Main thread, on a scratch copy outside gEngineLock.
#pragma once

#include <cstdint>

struct ZoneRecord;

// `source` is the index the image was taken from. A link to the source itself becomes the
// target's own index; another link stays only when it names a present zone that is not the
// target and is not linked itself. Then the load-time checks of one zone and its Tables.
void RelinkZoneImage(ZoneRecord& image, int32_t source, int32_t target);
