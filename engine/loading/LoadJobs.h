// The loaders' part of the 5 ms periodic task: the stream refill, the end of a preview, one
// LSes and one Load request, the DynL list, and the played Preset's linked file. Main thread.
#pragma once

// Takes the played Preset as already applied, so that only a later change loads its file.
void StartLoadJobs();
// One tick, in the periodic task's order.
void RunLoadJobs();
