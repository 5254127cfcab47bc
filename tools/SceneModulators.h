// The Tables and Controllers a render adds to its scene from the command line, and their
// release after a render of the tone scene. Main thread, engine stopped.
#pragma once

#include <string>

#include "tools/RenderOptions.h"

// Puts the --table values into Tables 1..N (Tables missing before N are made with 128 zero
// values) and sets the --controller fields of Controllers 1..K (missing ones are made as
// modulators stepping the Default Table at rate 0.5), then fetches every Controller's Tables
// and inputs from their numbers. False with a message naming a bad field or a lack of memory.
bool AddSceneModulators(const RenderOptions& options, std::string& message);

// Frees the Tables and Controllers of the tone scene (a Setup scene clears its libraries).
void FreeSceneModulators();
