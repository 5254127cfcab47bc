// Writing the content of a library file: the magic, the count and every record with its
// trailing data, in library order, one write per record. Main thread only.
#pragma once

#include "data/libraries/LibraryKinds.h"

// Writes the library of `kind` to the open file; stops at the first write that fails and
// returns its result.
int WriteLibraryContent(int fd, LibraryKind kind);
