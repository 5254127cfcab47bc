// Moving a file to the user's home Trash (files/ beside info/ with a .trashinfo for each
// entry), laid out as desktop file managers expect, so that they list the file and can put it
// back. Main thread only.
#pragma once

#include <string>

#include "platform/files/FileSpec.h"

// Moves the file (a symbolic link as the link itself, never its target) and its sidecar
// "._name", when there is one, into the "files" folder of the home Trash (TrashFolder). Each
// gets an info file "<trashed name>.trashinfo" in "info", made exclusively before the move and
// naming the original path and the deletion time. A name already used in the Trash takes ".2",
// ".3" ... before its extension; the sidecar follows its file's name. Files are renamed, never
// copied: a file on another file system than the Trash is refused with -1303. Any other
// failure is the file layer's result, and nothing of the attempt stays in the Trash. On
// success `trashedName` (when given) is the name the file has in "files".
int MoveToTrash(const FileSpec& file, std::string* trashedName = nullptr);
