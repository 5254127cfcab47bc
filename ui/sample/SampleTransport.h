// The Sample Editor's transport buttons: play (pane 20), record (pane 18) and stop (pane 19),
// each through the shell's StartAudition and StopAudition. Main thread, pane handlers.
#pragma once

#include <cstdint>

// While nothing auditions: plays the selection or the view.
void AuditionOncePane(int16_t pane);
// While nothing auditions: records the live input into the selection or the view.
void AuditionLoopPane(int16_t pane);
// While auditioning: the stop button filled with the pressed colour, the audition stopped.
void StopAuditionPane(int16_t pane);
