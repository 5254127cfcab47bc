// The Sample Editor's audition zone following the view while it auditions the view (no
// selection): the zone's region becomes the view, and its sounding voices take the region and,
// after a scroll, jump to the new start. Main thread.
#pragma once

// The region and the voices' region fields, in one hold of gEngineLock.
void AuditionFollowsView();
// The same, and each voice jumps to the new start: crossfaded with the engine's loop crossfade,
// or set directly while a crossfade runs; the crossfade's source kept inside the buffer.
void AuditionJumpsToView();
