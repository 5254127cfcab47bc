// The Controller Library (window 14): the list window of gControllers, the in-use test other
// windows mark rows by, and the entry points the registry, the Edit menu and the pop-ups call.
// Main thread, every function.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/drawing/Regions.h"
#include "ui/libraries/ListWindow.h"

extern const ListWindowKind kControllerLibrary;
extern int32_t gSelectedController;

bool LayoutControllerLibrary();
void CreateControllerLibraryList();
void DrawControllerLibrary(RgnHandle visible);
bool ControllerLibraryClickLoop();
void ControllerLibraryClick();
// A new Controller, made the edited one; its 0-based index, or -1 when none was made (full
// library or no memory).
int32_t ControllerLibraryNew();
void ControllerLibraryCut();
void ControllerLibraryCopy();
void ControllerLibraryPaste();
void ControllerLibraryDuplicate();

// Whether Controller `number` (1-based) drives something: a controller map of the edited
// Preset, of the working copy or of a stored Preset names it, or another Controller takes it
// as its rate, amount or table-select input.
bool IsControllerUsed(int32_t number);
// Rewrites row `row` of the list (Mac Roman); a row outside the list does nothing.
void SetControllerLibraryRow(int32_t row, std::string_view text);
