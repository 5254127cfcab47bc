// What a Setup read does with each library after its reader: keep what was read, tell the user
// about a file that was damaged or of another kind, and build the built-in content where the
// library is left empty. The one place that decides. Main thread, engine stopped.
#pragma once

// Runs the eight readers in the Setup's reading order, each followed by its fallback.
void ReadSetupLibrariesOrFallBack();
