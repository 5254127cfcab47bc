// The input followers' and pitch trackers' fields by their names, for the command line.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/setup/PreferenceSettings.h"

// The field of `follower` named `name` (on, channel, note, threshold, controller); null when
// there is none.
int32_t* FollowerField(InputFollowerSettings& follower, std::string_view name);
// The field of `tracker` named `name` (on, channel, output, lowestHz, highestHz); null when
// there is none.
int32_t* TrackerField(PitchTrackerSettings& tracker, std::string_view name);
