// The resource fork of a Sound Designer II file as the program reads and writes it: three
// 'STR ' resources naming sample size, rate and channels. Every offset, count, name and length
// of the resource map is checked against the fork.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ForkResource {
  uint32_t type = 0;
  int16_t id = 0;
  std::string name;           // empty without a name
  std::vector<uint8_t> data;  // the resource's bytes
};

// All resources of a fork; false (and `out` unchanged) for a fork whose header or map does not
// fit inside it.
bool ParseResourceFork(std::span<const uint8_t> fork, std::vector<ForkResource>& out);

// A fork with the given resources (type, id, name and data each).
std::vector<uint8_t> BuildResourceFork(const std::vector<ForkResource>& resources);

// The text of a 'STR ' resource (a Str255); none when missing or longer than its data.
std::optional<std::string> StringResource(const std::vector<ForkResource>& resources, int16_t id);

// The three resources the program writes: "sample-size" "2", "sample-rate" "44100.000000",
// "channels" "2".
std::vector<uint8_t> BuildSd2ResourceFork();

// What the three resources say: 1 or 2 channels, or 0 when the file is refused.
int Sd2ChannelsFromResources(const std::vector<ForkResource>& resources);
