// The names the Zone editor shows for a zone's output bus and Rec. input pair, such as
// "A: 1 + 2" or "A: None", as the Audio Setup writes them.
#pragma once

#include <cstdint>
#include <string>

// Main thread: Mac Roman bytes; "--" for a bus or pair outside 0..3.
std::string OutputBusName(int32_t bus);
std::string InputPairName(int32_t pair);
