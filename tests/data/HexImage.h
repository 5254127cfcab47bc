// Reads the hex fixtures of record images: bytes as hex pairs, '#' starts a comment line.
// Also writes big-endian words for the expected bytes of the layout tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<uint8_t> LoadHexImage(const std::string& name) {
  std::ifstream file(std::string(VORN_FIXTURES) + "/data/" + name);
  std::vector<uint8_t> bytes;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    while (words >> word) bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
  }
  return bytes;
}

// The four big-endian bytes of a 32-bit word.
inline std::vector<uint8_t> Be(uint32_t word) {
  return {static_cast<uint8_t>(word >> 24), static_cast<uint8_t>(word >> 16),
          static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
}

// One field of a record image: where it lies and the bytes it must hold.
struct LayoutRow {
  const char* field;
  size_t offset;
  std::vector<uint8_t> bytes;
};

// Checks every row against the image and that every byte outside the rows is zero, so a field
// written at the wrong place or with the wrong width shows.
inline std::string LayoutMismatches(const std::vector<uint8_t>& image,
                                    const std::vector<LayoutRow>& rows) {
  std::ostringstream out;
  std::vector<bool> covered(image.size(), false);
  for (const LayoutRow& row : rows) {
    for (size_t i = 0; i < row.bytes.size(); ++i) {
      const size_t at = row.offset + i;
      if (at >= image.size()) {
        out << row.field << " runs past the image; ";
        break;
      }
      covered[at] = true;
      if (image[at] != row.bytes[i]) {
        out << row.field << " byte " << i << " at " << at << " is " << int(image[at])
            << ", wants " << int(row.bytes[i]) << "; ";
      }
    }
  }
  for (size_t at = 0; at < image.size(); ++at)
    if (!covered[at] && image[at] != 0) out << "stray byte " << int(image[at]) << " at " << at << "; ";
  return out.str();
}
