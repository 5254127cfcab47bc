// Reading a Setup file and making it the current Setup, the "Open other Setup" command, and the
// device fields older Setup files lack. Main thread only.
#pragma once

// Reads the file of gSetupFileReply. False when it was refused (cannot be opened: the error
// was shown; not a Setup version: alert 95), nothing changed. True when it was accepted: it is
// the current Setup, or, when it failed half-way (the error was shown), the default Setup.
// While it reads and applies, MIDI dispatch is held back and the periodic task idles.
bool ReadSetupFile();

// Offers to save (a cancel or failed save stops), asks for a Setup file and reads it. A
// cancelled dialog or a refused file leaves gSetupFileReply as it was.
void OpenOtherSetup();

// The audio-device fields of the preferences that older Setup files lack.
void FixOldSetupPreferences();
