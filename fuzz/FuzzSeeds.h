// The fuzz targets' seed corpus: each target makes its seeds with the program's own writers
// at start-up and, when VORN_FUZZ_WRITE_SEEDS names a folder, writes them there and exits.
// Header only.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline void WriteSeedsIfAsked(const std::vector<std::vector<uint8_t>>& seeds) {
  const char* folder = std::getenv("VORN_FUZZ_WRITE_SEEDS");
  if (!folder) return;
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(std::string(folder) + "/seed-" + std::to_string(i), std::ios::binary);
    out.write(reinterpret_cast<const char*>(seeds[i].data()),
              static_cast<std::streamsize>(seeds[i].size()));
  }
  std::exit(0);
}

// A seed of a target whose first byte chooses what the rest of the input is.
inline std::vector<uint8_t> Chosen(uint8_t choice, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> seed{choice};
  seed.insert(seed.end(), bytes.begin(), bytes.end());
  return seed;
}
