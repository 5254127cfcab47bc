// libFuzzer target: the preferences file read and applied at start-up.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/setup/Preferences.h"
#include "fuzz/FuzzSeeds.h"
#include "tests/support/TempFolder.h"

namespace {
// Runs each input through a real preferences file in a temporary folder. The initialiser redirects
// both XDG folders before the first read, then writes the preferences out to obtain the seed.
TempFolder gConfig;
TempFolder gCache;
std::string gPath;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("XDG_CONFIG_HOME", gConfig.path.c_str(), 1);
  ::setenv("XDG_CACHE_HOME", gCache.path.c_str(), 1);
  ReadPreferences();
  if (WritePreferences() != 0) std::abort();
  gPath = gConfig.path + "/Vorn X/" + kPreferencesFileName;
  WriteSeedsIfAsked({ReadBytes(gPath)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteBytes(gPath, std::vector<uint8_t>(data, data + size));
  // Resets the record so that values left by one input cannot affect the next.
  gPreferences = PreferencesRecord{};
  ReadPreferences();
  return 0;
}
