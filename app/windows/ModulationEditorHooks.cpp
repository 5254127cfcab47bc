// The Controller and Envelope editors' hooks.
#include "app/windows/ModulationEditorHooks.h"

ModulationEditorHooks gControllerEditorHooks;
ModulationEditorHooks gEnvelopeEditorHooks;
