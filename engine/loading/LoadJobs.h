// The loaders' part of the 5 ms periodic task, in the task's order: the stream refill, the
// played Preset's linked file and the end of a preview; later in the tick (after the copy job)
// one LSes and one Load request and the DynL list. Main thread.
#pragma once

// Takes the played Preset as already applied, so that only a later change loads its file.
void StartLoadJobs();
// The stream refill, the played Preset followed, a preview that has ended stopped.
void RunPlayerJobs();
// One LSes request, one Load request, and the DynL list while its request is active or its
// "Listen" load goes on.
void RunZoneLoadRequests();
