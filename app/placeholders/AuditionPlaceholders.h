// The stand-in for the Sample Library's preview, which the audition calls until that window is
// built: it records its call. Main thread.
#pragma once

void PreviewSampleFile();
