// The toolkit's file dialogs and colour dialog as the program's own: the program installs them
// at start-up; tests keep their scripted doubles unless they install these.
#pragma once

// Main thread. `nativeDialogs` lets the toolkit use the desktop's own dialogs where it has
// them; without, the toolkit's own widgets are used (the same on every desktop).
void InstallToolkitDialogs(bool nativeDialogs);
