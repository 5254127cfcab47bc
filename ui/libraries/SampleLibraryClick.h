// A click on the Sample Library's list (pane 9): rows selected, a double click that previews or
// locates the file, a row dragged out of the window and dropped on another one. Main thread.
#pragma once

#include <cstdint>

// False until the first call of the click loop in a click; false again once a drag started.
extern bool gListDragArmed;

// Pane 9. Shift extends and Command toggles the selection. With the clicked row the one
// selected row: the key hint goes; a double click locates a missing file or (re)starts its
// preview; a click while a preview plays previews the clicked file instead; otherwise the place
// where the button came up decides: the Status view or the Sample Editor's waveform load the
// file into the Sample Buffer (gMouseDownModifiers choosing where), the Zone editor gives it to
// its Load zone, a DynL slot or its Play zone's region, the Zone Library makes a Load zone of
// it, the Presets list links it, a Setup key gets a tuned Play zone of it. A click below the
// rows selects the previous row again and does nothing else.
void SampleLibraryClick(int16_t pane);

// The list's click loop: arms on its first call; once the pointer left the clicked row, drags
// the file's outline (DragSampleOutline), disarms and ends the tracking.
bool SampleLibraryClickLoop();
