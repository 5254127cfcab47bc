// The Sample Editor's layout: its 48 panes with their areas and styles, its pictures, the size
// rectangles of its window slot, the state record's first values and the processing levels'
// defaults; and the start-up step that takes the waveform and overview rectangles. Main thread.
#pragma once

// False as soon as an allocation fails (start-up then ends).
bool LayoutSampleEditor();
// After the audio memory exists: the waveform rectangle, the overview marker over the whole
// strip and the audition zone's defaults.
void InitSampleEditor();
