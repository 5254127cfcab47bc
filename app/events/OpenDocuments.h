// Opening documents handed to the program: Setup files are read one after the other, files of
// the program's other kinds are passed over in silence. Main thread only.
#pragma once

#include "platform/ui/events/Events.h"

// The open-documents handler. A malformed request or one with unread fields: alert 20. A path
// no file specification holds: alert 20, and the rest is not looked at. A file that cannot be
// looked at: alert 19, next. Before the first Setup is read the save question is asked once;
// Cancel opens nothing and answers -128. A Setup that is refused leaves gSetupFileReply as it was.
int HandleOpenDocuments(const EventRecord& event);
