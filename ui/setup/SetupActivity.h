// The live display of the Setup window: which keys of the selected layer sound, and the last
// value each routed parameter received, as a bar or as "name = value".
#pragma once

// Greys the sounding keys (key-map view; only keys whose sounding changed are drawn) and
// redraws the controller pane of every slot whose parameter received a value since the last
// call.
void ShowSetupActivity();
// Marks every parameter of the selected layer as received, so that the next ShowSetupActivity
// redraws all of them (after a full redraw).
void MarkAllDestinationsActive();
