// The corrections made while a loaded Setup is applied, collected as flags and told to the user
// once. Main thread only.
#pragma once

#include <cstdint>

constexpr uint32_t kProblemEnvelope = 0x1;
constexpr uint32_t kProblemPattern = 0x2;
constexpr uint32_t kProblemZone = 0x4;
constexpr uint32_t kProblemTable = 0x8;
constexpr uint32_t kProblemSampleClamped = 0x10;
constexpr uint32_t kProblemMovementRange = 0x20;
constexpr uint32_t kProblemLength = 0x40;
constexpr uint32_t kProblemMemory = 0x80;
constexpr uint32_t kProblemStart = 0x100;
constexpr uint32_t kProblemNoSampleFile = 0x200;

// One note alert chosen from the flags; nothing for 0.
void ReportSetupLoadProblems(uint32_t problems);
