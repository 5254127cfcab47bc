// The id rule of records that voices and requests match by id: a 16-bit Random number drawn
// again until no record of the kind has it. Main thread.
#pragma once

#include <cstdint>

#include "data/records/Random.h"

// `taken` (int32_t id) -> bool answers whether a record of the kind already has the id.
template <typename Taken>
int32_t UnusedRecordId(Taken taken) {
  for (;;) {
    const int32_t id = Random();
    if (!taken(id)) return id;
  }
}
