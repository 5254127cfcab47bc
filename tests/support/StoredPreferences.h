// The preferences file a vornx child wrote under its XDG_CONFIG_HOME, read and rewritten
// through the record's codec. Header only: the test programs that run vornx link the codec.
#pragma once

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/setup/PreferencesCodec.h"
#include "data/setup/PreferencesRecord.h"

inline std::string StoredPreferencesPath(const std::string& configHome) {
  return configHome + "/Vorn X/Vorn X Preferences";
}

inline bool ReadStoredPreferences(const std::string& configHome, PreferencesRecord& out) {
  std::ifstream in(StoredPreferencesPath(configHome), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return bytes.size() == kPreferencesRecordSize && DecodePreferencesRecord(bytes, out).ok();
}

inline void WriteStoredPreferences(const std::string& configHome, const PreferencesRecord& prefs) {
  std::array<uint8_t, kPreferencesRecordSize> bytes{};
  EncodePreferencesRecord(prefs, bytes);
  std::ofstream out(StoredPreferencesPath(configHome), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
