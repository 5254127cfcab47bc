// The Setup file image with only Preset 1.
#include "tests/data/OnlyPresetOneSetup.h"

#include <cstring>

#include "tests/data/HexFixture.h"

std::vector<uint8_t> OnlyPresetOne() {
  std::vector<uint8_t> f(kFileSize, 0);
  PutWord(f, 0, 120303);
  PutWord(f, 4, 201101);
  PutWord(f, 4 + 0x1B8, 30000);
  PutWord(f, 3620, 0x0BADF00D);  // a stored pointer: only non-zero matters
  // Preset 1: name "Solo".
  std::memcpy(&f[4132], "Solo", 4);
  for (uint32_t k = 0; k < 18; ++k) PutWord(f, 4132 + 42280 + 4 * k, k + 2);  // slider sources
  // File locations are written with volume -1.
  for (size_t file : {0x0E0u, 0x126u, 0x16Cu}) PutWord(f, 4 + file, 0xFFFF, 2);
  for (size_t reply = 0; reply < 10; ++reply) PutWord(f, kBlock5 + 80 + 88 * reply + 6, 0xFFFF, 2);
  // Reference block: alias sizes of slots 0 and 5 (ten int32 after ten handle words).
  PutWord(f, kBlock5 + 40 + 4 * 0, kAliasA);
  PutWord(f, kBlock5 + 40 + 4 * 5, kAliasB);
  f[kBlock5 + 960] = 0x77;  // the previous key-map image: never the current map
  for (size_t i = 0; i < kAliasA; ++i) f[kBlock6 + i] = static_cast<uint8_t>(0xA0 + i);
  for (size_t i = 0; i < kAliasB; ++i) f[kBlock6 + kAliasA + i] = static_cast<uint8_t>(0xB0 + i);
  // Key map: key 'A' channel 2 note 50 velocity 90, limits 1..16, 0..120, 0..127 for all keys.
  PutWord(f, kBlock7, 2);
  PutWord(f, kBlock7 + 4, 50);
  PutWord(f, kBlock7 + 8, 90);
  for (size_t k = 0; k < 36; ++k) {
    if (k > 0) PutWord(f, kBlock7 + 12 * k, 1);
    f[kBlock7 + 1024 + 3 * k] = 1;
    f[kBlock7 + 1280 + 3 * k] = 16;
    f[kBlock7 + 1280 + 3 * k + 1] = 120;
    f[kBlock7 + 1280 + 3 * k + 2] = 127;
  }
  std::memcpy(&f[kBlock8 + 52 * 3 + 4], "Pad Four", 8);
  PutWord(f, kBlock9, 2);
  PutWord(f, kBlock9 + 4, 1);
  f[kBlock10] = 0x42;
  f[kFileSize - 1] = 0x43;
  return f;
}
