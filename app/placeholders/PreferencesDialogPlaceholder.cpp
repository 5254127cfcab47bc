// The preferences dialog's stand-in.
#include "app/placeholders/PreferencesDialogPlaceholder.h"

#include "app/placeholders/PlaceholderCalls.h"

void RunPreferencesDialog() { RecordPlaceholderCall("RunPreferencesDialog"); }
