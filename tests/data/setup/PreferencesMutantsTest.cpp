// The preferences file the program writes, cut at lengths and mutated at its words: it is
// applied as read, applied with its out-of-range fields mended, or left for the first-run
// defaults, and what the program runs with is inside its limits either way.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "data/setup/PreferencesCodec.h"
#include "tests/support/Mutants.h"
#include "tests/support/TempFolder.h"

TEST(PreferencesMutants, EveryCutAndMutantIsAppliedMendedOrLeftForTheDefaults) {
  TempFolder config, cache;
  ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
  ::setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
  gPreferences = PreferencesRecord{};
  ReadPreferences();  // the first-run defaults
  ASSERT_EQ(WritePreferences(), 0);
  const std::string path = config.path + "/Vorn X/" + kPreferencesFileName;
  const std::vector<uint8_t> image = ReadBytes(path);
  ASSERT_EQ(image.size(), kPreferencesRecordSize);
  std::vector<MutantField> fields;
  for (size_t at = 0; at + 4 <= image.size(); at += 2) fields.push_back({at, at % 4 == 0 ? 4u : 2u});
  MutantTally tally;
  const auto read = [&](const std::vector<uint8_t>& bytes) {
    WriteBytes(path, bytes);
    gPreferences = PreferencesRecord{};
    ReadPreferences();
    if (gPreferencesLoaded == 0) {
      ++tally.refused;
    } else {
      PreferencesRecord decoded{};
      const auto stored = std::span<const uint8_t>(bytes).first<kPreferencesRecordSize>();
      if (DecodePreferencesRecord(stored, decoded).anyClamped()) ++tally.mended;
      else ++tally.whole;
    }
    if (gPreferences.outputBufferMs < kMinOutputBufferMs ||
        gPreferences.sampleBufferMs < kMinSampleBufferMs || gPreferences.busMs < kMinBusMs)
      return false;
    if (gPitchRangeSemitones < 1 || gPitchRangeSemitones > 61) return false;
    for (const int32_t v : gLevelVelocityTable)
      if (v < 0 || v > 127) return false;
    return true;
  };
  for (const size_t length : CutLengths(image.size()))
    ASSERT_TRUE(read({image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length)})) << length;
  Mutator mutator(52);
  for (int i = 0, n = MutantCount(1500); i < n; ++i)
    ASSERT_TRUE(read(mutator.Next(image, fields))) << "mutant " << i;
  std::printf("%s\n", tally.Line("preferences").c_str());
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_CACHE_HOME");
}
