// The Sample Editor's selection commands that take no pointer: Select All and the Return and
// Enter keys. Main thread.
#pragma once

// Select All with the Sample Editor in front: the whole buffer selected (the audition zone
// keeps its region).
void SelectWholeBuffer();
// Return and Enter, whatever window is in front: the cursor goes to the view's start and the
// selection is cleared; the edited zone's play position (no voice sounding) or the newest
// voice moves there.
void MoveSampleCursorToViewStart();
// The Fade In and Fade Out items of the Edit menu follow whether a selection exists.
void EnableSelectionItems(bool selection);
