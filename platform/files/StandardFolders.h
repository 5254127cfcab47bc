// The user's folders: Documents (where recordings go), the preferences folder and the private
// scratch folder. None of them is ever the current directory. Main thread only.
#pragma once

#include <string>

// The Documents folder named in $XDG_CONFIG_HOME/user-dirs.dirs (read as text, never run),
// else ~/Documents, else the home folder. Not created. False when there is no home at all.
bool DocumentsFolder(std::string& folder);

// "$XDG_CONFIG_HOME/Vorn X" (else ~/.config/Vorn X), created when missing.
int PreferencesFolder(std::string& folder);

// "$XDG_CACHE_HOME/Vorn X" (else ~/.cache/Vorn X), created when missing and kept at mode 0700.
int ScratchFolder(std::string& folder);

// The user's home Trash, "$XDG_DATA_HOME/Trash" (else ~/.local/share/Trash), with its "files"
// and "info" folders, each created with mode 0700 when missing.
int TrashFolder(std::string& folder);
