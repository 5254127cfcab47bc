// Stand-in for the preferences dialog until it is built: it records its call. Main thread.
#pragma once

void RunPreferencesDialog();
