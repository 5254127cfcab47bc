// Stand-in for the Sample Editor's play cursor, which the audition calls until that window is
// built: it records its call. Main thread.
#pragma once

void ErasePlayCursor();
