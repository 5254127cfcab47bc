// A fixture of empty libraries for library file tests: the built-in tables and "On Off", a
// temporary folder, the recording window double; every record is freed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingDataUi.h"
#include "tests/support/TempFolder.h"

class LibraryWorld : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Points gWorkingFileReply at a file of the folder.
  void Work(const std::string& name, bool replacing = false);
  // A library file: the magic NUL padded to 16 bytes, the count, then the bytes given.
  static std::vector<uint8_t> LibraryImage(const char* magic, int32_t count,
                                           const std::vector<uint8_t>& records);
  // Adds `count` Envelopes / Tables (of `length` values i % 128) / zones named after their place.
  static void AddEnvelopes(int count);
  static void AddTables(int count, int32_t length);
  static void AddZones(int count);

  TempFolder folder;
  ScopedRecordingDataUi ui;
};

// Frees every library record and empties the libraries (Envelope 0 stays "On Off").
void EmptyAllLibraries();
