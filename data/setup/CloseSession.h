// Quitting: the offer to save, the Sample Buffer's scratch files removed, the session's
// recordings moved into a folder of their own, and the main loop told to end. Main thread.
#pragma once

// A cancel, a cancelled file dialog or a failed save keep the program running.
void CloseSession();
