// Finding the Sample Library's files again after a Setup is read: by their aliases, in the
// folder where the last missing file was found, or by asking "Where is" until the user cancels.
// Main thread, engine stopped.
#pragma once

// Every found file is opened and described again and is no longer missing; a cancel marks the
// entry and every later unresolved one missing. Sets gSetupChanged when an entry changed.
void RelinkSetupSampleFiles();
