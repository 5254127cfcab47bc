// The 32 zone parameters that control sources drive: bit n of a RoutingMask is destination n.
// The names follow the Parameter Library's list.
#pragma once

#include <cstdint>

enum class RoutingDestination : int32_t {
  AbsRegionStart = 0,  // "Abs. rgn start"
  RelRegionStart = 1,  // "Rel. rgn start"
  RegionLength = 2,    // "Region length"
  ZoneReset = 3,       // "Zone reset"
  OutputLevel = 4,     // "Output level"
  Panning = 5,         // "Panning"
  Tuning = 6,          // "Tuning"
  Fuzz = 7,            // "Fuzz"
  EnvelopeSelect = 8,  // "Envelope select"
  PatternSelect = 9,   // "Pattern select"
  PatternParm1 = 10,   // "Pattern parm. 1"
  PatternParm2 = 11,   // "Pattern parm. 2"
  PatternParm3 = 12,   // "Pattern parm. 3"
  PatternParm4 = 13,   // "Pattern parm. 4"
  Spiralness = 14,     // "Spiralness"
  PlayDirection = 15,  // "Play direction"
  Resonance = 16,      // "Resonance"
  ResoDepth = 17,      // "Reso. Depth"
  Scrub = 18,          // "Scrub"
  InputLevel = 19,     // "Input level"
  RecFeedback = 20,    // "Rec feedback"
  RecOverdrive = 21,   // "Rec overdrive"
  RecErase = 22,       // "Rec erase"
  RecThreshold = 23,   // "Rec threshold"
  FilterFreq = 24,     // "Filter Freq."
  FilterQ = 25,        // "Filter Q"
  SelectTable = 26,    // "Select Table"
  TableIndex = 27,     // "Table Index"
  TableValue = 28,     // "Table Value"
  WaveMix = 29,        // "Wave Mix"
  TableLength = 30,    // "Table Length"
  RgnSpOffset = 31,    // "Rgn. SP offset"
};

constexpr int kRoutingDestinationCount = 32;

// The single-bit RoutingMask of a destination.
constexpr uint32_t RoutingBit(RoutingDestination destination) {
  return uint32_t{1} << static_cast<int32_t>(destination);
}
