// The followers' and trackers' fields by name.
#include "tools/AnalysisFields.h"

// Turns a field's name into the address of that field inside the caller's own settings, so a write
// through the pointer changes them directly. Names match exactly, case included; "On" finds
// nothing.
int32_t* FollowerField(InputFollowerSettings& f, std::string_view name) {
  if (name == "on") return &f.on;
  if (name == "channel") return &f.channel;
  if (name == "note") return &f.note;
  if (name == "threshold") return &f.threshold;
  if (name == "controller") return &f.controller;
  return nullptr;
}

int32_t* TrackerField(PitchTrackerSettings& t, std::string_view name) {
  if (name == "on") return &t.on;
  if (name == "channel") return &t.channel;
  if (name == "output") return &t.output;
  if (name == "lowestHz") return &t.lowestHz;
  if (name == "highestHz") return &t.highestHz;
  return nullptr;
}
