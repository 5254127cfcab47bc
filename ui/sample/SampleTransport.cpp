// AuditionOncePane, AuditionLoopPane and StopAuditionPane.
#include "ui/sample/SampleTransport.h"

#include <atomic>

#include "app/audition/Audition.h"
#include "engine/voices/AuditionState.h"
#include "platform/ui/drawing/Drawing.h"
#include "ui/sample/SampleEditorPanes.h"

namespace {

// Starts and stops auditioning from the transport buttons. The two start handlers act only while
// gSampleEditorAudition is 0 and differ in the argument they pass; the stop handler acts only
// while it is nonzero.
bool Idle() { return gSampleEditorAudition.load(std::memory_order_acquire) == 0; }

}  // namespace

void AuditionOncePane(int16_t) {
  if (Idle()) StartAudition(0);
}

void AuditionLoopPane(int16_t) {
  if (Idle()) StartAudition(1);
}

void StopAuditionPane(int16_t) {
  if (Idle()) return;
  OnSampleEditorPort([] {
    RGBForeColor(kSamplePressedColour);
    PaintRect(SampleEditorPaneRect(kSampleStopPane));
    RGBForeColor(kSampleBlack);
  });
  StopAudition();
}
