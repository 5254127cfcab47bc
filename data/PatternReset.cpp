// Restoring a Pattern's current element values from their settings.
#include "data/PatternReset.h"

#include "data/PatternRecord.h"

// Copies settings over current values along the element chain; a null link also ends the walk.
void ResetPatternElements(PatternRecord& pattern) noexcept {
  PatternElement* element = &pattern.firstElement;
  // The count bounds the walk even if no element is marked last or the links form a loop.
  for (int n = 0; element && n < kMaxPatternElements; ++n) {
    element->offset = element->offsetSetting;
    element->length = element->lengthSetting;
    element->repeats = element->repeatsSetting;
    element->pitch = element->pitchSetting;
    element->amplitude = element->amplitudeSetting;
    element->pan = element->panSetting;
    element->direction = element->directionSetting;
    if (element->last) break;
    element = element->next;
  }
}
