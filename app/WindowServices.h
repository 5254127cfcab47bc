// Hands the window framework's services to the layers below: the alerts, questions and
// cursors of the file code, the registry's placements and redraws, and the allocation and
// audio memory alerts.
#pragma once

// Main thread, once at start-up before any file is read.
void InstallWindowServices();
