// The soak's scene on the default Setup: a zone of every play mode over a tone, each key of
// the Preset's first four layers (all on channel 1) mapped to the mode of its range, so that a
// few dozen held notes keep the 128 voices busy. Main thread, engine stopped.
#pragma once

// False when a zone could not be allocated.
bool BuildSoakScene();
