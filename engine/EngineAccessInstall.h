// Gives the file and library code its way to stop and start this engine around loads.
#pragma once

// Main thread, at start-up (and in tests that load libraries with a running engine).
void InstallEngineAccess() noexcept;
