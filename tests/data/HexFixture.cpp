// Parser of the sparse hex fixtures of record images.
#include "HexFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// Lays each fixture line over a zeroed image in file order, so bytes no line names stay 0 and a
// later line overwrites an earlier one where they overlap. An unopenable file still yields the
// full-size zeroed image, beside the recorded failure.
std::vector<uint8_t> ReadHexFixture(const std::string& name, size_t size) {
  std::vector<uint8_t> image(size, 0);
  const std::string path = std::string(VORN_FIXTURES) + "/data/" + name;
  std::ifstream in(path);
  if (!in) {
    ADD_FAILURE() << "cannot open " << path;
    return image;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    line = line.substr(0, line.find('#'));
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      if (line.find_first_not_of(" \t\r") != std::string::npos)
        ADD_FAILURE() << path << ":" << lineNumber << ": no colon";
      continue;
    }
    std::istringstream head(line.substr(0, colon));
    size_t offset = 0, count = 1, stride = 0;
    head >> offset;
    char star = 0;
    // A plain offset leaves nothing to read here, so count stays 1 and the bytes are written once.
    if (head >> star) {
      char slash = 0;
      if (star != '*' || !(head >> count >> slash >> stride) || slash != '/')
        ADD_FAILURE() << path << ":" << lineNumber << ": bad repeat";
    }
    std::vector<uint8_t> bytes;
    std::istringstream body(line.substr(colon + 1));
    std::string hex;
    while (body >> hex) bytes.push_back(static_cast<uint8_t>(std::stoul(hex, nullptr, 16)));
    for (size_t r = 0; r < count; ++r) {
      // "100 *3/8: 01 02" writes at 100, 108 and 116, so the image needs at least 118 bytes.
      const size_t at = offset + r * stride;
      if (at + bytes.size() > size) {
        ADD_FAILURE() << path << ":" << lineNumber << ": past the image";
        break;
      }
      std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<ptrdiff_t>(at));
    }
  }
  return image;
}
