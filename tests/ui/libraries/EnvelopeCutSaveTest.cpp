// An Envelope Cut followed by a Setup save and its reading back: every zone plays the same
// Envelopes as before the save, since the Cut keeps each zone's envelope numbers equal to their
// indexes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/ReadSetupFile.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/RetiredRecords.h"
#include "platform/files/FileSpec.h"
#include "tests/data/SetupWorld.h"
#include "ui/libraries/EnvelopeLibrary.h"

namespace {

using EnvelopeNames = std::array<std::string, 4>;

EnvelopeNames NamesOf(const ZoneRecord& zone) {
  return {std::string(BoundedField(zone.ampEnvelope->name)), std::string(BoundedField(zone.frequencyEnvelope->name)),
          std::string(BoundedField(zone.qEnvelope->name)), std::string(BoundedField(zone.waveEnvelope->name))};
}

void Use(ZoneRecord& zone, int32_t amp, int32_t frequency, int32_t q, int32_t wave) {
  const struct {
    EnvelopeRecord* ZoneRecord::*record;
    int32_t ZoneRecord::*index;
    int32_t ZoneRecord::*number;
    int32_t value;
  } fields[] = {{&ZoneRecord::ampEnvelope, &ZoneRecord::ampEnvelopeIndex, &ZoneRecord::ampEnvelopeNumber, amp},
                {&ZoneRecord::frequencyEnvelope, &ZoneRecord::frequencyEnvelopeIndex, &ZoneRecord::frequencyEnvelopeNumber, frequency},
                {&ZoneRecord::qEnvelope, &ZoneRecord::qEnvelopeIndex, &ZoneRecord::qEnvelopeNumber, q},
                {&ZoneRecord::waveEnvelope, &ZoneRecord::waveEnvelopeIndex, &ZoneRecord::waveEnvelopeNumber, wave}};
  for (const auto& f : fields) {
    zone.*f.record = gEnvelopes[f.value];
    zone.*f.index = f.value;
    zone.*f.number = f.value + 1;
  }
}

class EnvelopeCutSave : public SetupWorld {};

TEST_F(EnvelopeCutSave, ASavedAndReadSetupKeepsEveryZonesEnvelopes) {
  AddEnvelopes(4);  // "Envelope 2" .. "Envelope 5" after "On Off"
  AddZones(2);
  for (int32_t z = 0; z < gZoneCount; ++z) Use(*gZones[z], 0, 0, 0, 0);
  Use(*gZones[gZoneCount - 2], 4, 2, 3, 1);
  Use(*gZones[gZoneCount - 1], 3, 4, 2, 2);
  gSelectedEnvelope = 2;  // "Envelope 3": filter and wave-mix fields only, so no question
  EnvelopeLibraryCut();
  ASSERT_EQ(gEnvelopeCount, 4);
  std::vector<EnvelopeNames> before;
  for (int32_t z = 0; z < gZoneCount; ++z) before.push_back(NamesOf(*gZones[z]));
  EXPECT_EQ(before[static_cast<size_t>(gZoneCount - 1)], (EnvelopeNames{"Envelope 4", "Envelope 5", "Envelope 2", "Envelope 2"}));
  const std::string where = folder.path + "/saved";
  std::filesystem::create_directories(where);
  dialogs->saveAnswers.push_back(SaveFileAnswer{true, where + "/Cut", false});
  gSetupChanged = 1;
  ASSERT_EQ(SaveSetup(), 0);
  ASSERT_TRUE(FileSpecFromPath(where + "/Cut", gSetupFileReply.file));
  ASSERT_TRUE(ReadSetupFile());
  ASSERT_EQ(gEnvelopeCount, 4);
  ASSERT_EQ(static_cast<size_t>(gZoneCount), before.size());
  for (int32_t z = 0; z < gZoneCount; ++z) EXPECT_EQ(NamesOf(*gZones[z]), before[static_cast<size_t>(z)]) << "zone " << z;
  FreeAllRetiredRecords();  // the cut Envelope, which the periodic task would free
}

}  // namespace
