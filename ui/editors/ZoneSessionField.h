// The LSes panel's recording number (pane 59) of the shown zone, and the session text above it
// (pane 58). Click handler, main thread; it takes the undo snapshot first.
#pragma once

#include <cstdint>

void EditLSesSession(int16_t pane);
