// The audition's stand-ins.
#include "app/placeholders/AuditionPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"

// Only the name is recorded; no file is opened or played.
void PreviewSampleFile() { RecordPlaceholderCall("PreviewSampleFile"); }
