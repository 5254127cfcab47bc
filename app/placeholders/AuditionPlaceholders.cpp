// The audition's stand-in.
#include "app/placeholders/AuditionPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"

void ErasePlayCursor() { RecordPlaceholderCall("ErasePlayCursor"); }
