// Stand-ins for the Sample Library's preview and the Sample Editor's play cursor, which the
// audition calls until those windows are built: each records its call. Main thread.
#pragma once

void PreviewSampleFile();
void ErasePlayCursor();
