// Cut, Copy and Paste of the Sample Editor's selection through the scratch file "voscratch",
// each seam joined with a short crossfade. Main thread, every function here.
#pragma once

// Edit item 4 and a selection dropped on the Table editor: the selection's frames to the
// scratch file (gSampleClipboardFrames = its length) and the frames after it to buffer A.
// Alert 98 when the file cannot be opened (nothing else happens) or written.
void CopySampleSelection();
// Edit item 3: the whole buffer saved for Undo, the selection to the scratch file, the frames
// after it moved down over it with a seam at its start and the freed end silenced; the
// selection cleared. Alert 98 when the file fails; the cut goes on all the same.
void CutSampleSelection();
// Edit item 5: the whole buffer saved for Undo, then the clip read in place of the selection,
// or at the cursor when none exists, the frames after it moved up and both seams crossfaded.
// A clip that does not fit before the buffer's end asks question 102: Yes reads only what
// fits, Cancel changes nothing. An empty clipboard only beeps; alert 98 when the scratch file
// cannot be opened (the buffer unchanged) or read whole.
void PasteSampleScratch();
