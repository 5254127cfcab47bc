// The envelope time table: entries 0..89 fall from about ten seconds in equal steps, entries
// 90..99 are fixed short lengths, and entry 99 is one buffer.
#include "engine/render/EnvelopeTiming.h"

#include <cmath>

#include "data/records/EnvelopeRecord.h"
#include "engine/devices/AudioDevices.h"
#include "platform/realtime/EngineLock.h"

namespace {

struct ListedTable {
  int32_t frames;
  int32_t base;
  int32_t step;
  int32_t tail[10];  // entries 90..99
};

// The 128-frame base of 3500 keeps entry 89 (29) above entry 90 (28), so that the table falls
// steadily as at every other size.
constexpr ListedTable kListedTables[] = {
    {32, 14128, 158, {55, 45, 36, 28, 21, 15, 10, 6, 3, 1}},
    {64, 6980, 78, {35, 29, 24, 19, 15, 11, 8, 5, 3, 1}},
    {128, 3500, 39, {28, 24, 20, 16, 12, 9, 6, 4, 2, 1}},
    {256, 1710, 19, {16, 13, 11, 9, 7, 5, 4, 3, 2, 1}},
    {512, 905, 10, {13, 11, 9, 7, 6, 5, 4, 3, 2, 1}},
};

void FillListed(const ListedTable& listed, int32_t* table) noexcept {
  for (int i = 0; i < 90; ++i) table[i] = listed.base - listed.step * i;
  for (int i = 0; i < 10; ++i) table[90 + i] = listed.tail[i];
}

}  // namespace

void BuildEnvelopeTimeTable() noexcept { FillEnvelopeTimeTable(gOutputFrames); }

void FillEnvelopeTimeTable(int32_t frames) noexcept {
  if (frames <= 0) return;
  const ListedTable* source = &kListedTables[4];
  for (const ListedTable& listed : kListedTables) {
    if (listed.frames >= frames) {
      source = &listed;
      break;
    }
  }
  int32_t table[kEnvelopeTimeEntries];
  FillListed(*source, table);
  if (source->frames != frames) {
    const double scale = static_cast<double>(source->frames) / frames;
    for (int i = 0; i < kEnvelopeTimeEntries; ++i) {
      const long scaled = std::lround(table[i] * scale);
      table[i] = scaled < 1 ? 1 : static_cast<int32_t>(scaled);
    }
    table[kEnvelopeTimeEntries - 1] = 1;
  }
  LockEngine();
  for (int i = 0; i < kEnvelopeTimeEntries; ++i) gEnvelopeTimeTable[i] = table[i];
  UnlockEngine();
}
