// Reads the sparse hex fixtures of record images under tests/fixtures/data.
// A line "OFFSET: HH HH ..." puts bytes at a decimal offset of a zeroed image;
// "OFFSET *COUNT/STRIDE: HH ..." repeats them COUNT times, STRIDE bytes apart; '#' comments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The image of `size` bytes described by fixture `name`; a malformed fixture fails the test.
std::vector<uint8_t> ReadHexFixture(const std::string& name, size_t size);
