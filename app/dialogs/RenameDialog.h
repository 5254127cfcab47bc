// The Sample Library's Rename dialog: one centred name field of at most 31 characters, its own
// filter counting what is typed, and the rename of the file and its entry. Main thread only.
#pragma once

#include <cstdint>

#include "platform/files/FileSpec.h"
#include "platform/ui/controls/Dialogs.h"

constexpr int kRenameBufferSize = 32;

// The name being edited, Mac Roman, NUL-terminated (at most 31 characters).
// gNameFieldBuffer (app/fields/NameField.h) points at it while the dialog is up.
extern char gRenameBuffer[kRenameBufferSize];
// Characters counted as typed since the dialog opened.
extern int16_t gRenameTypedCount;
// The name field, kNoTextField when none exists.
extern TextFieldRef gRenameField;

// Renames the file on OK: the file and its sidecar move to the new name in the same folder, the
// Sample Library entry of the file then names the new file and the Setup counts as changed. An
// empty name is -37, an existing name -48, any failure reported through ReportFileError; the
// same name is no change. Cancel renames nothing.
void RenameSampleFile(const FileSpec& file);

void RenameFieldItemProc(DialogRef dialog, int16_t item);
void DrawRenameField(DialogRef dialog, int16_t item);
void CreateRenameField(DialogRef dialog, int16_t item);
// Copies the field's text into `buffer`, NUL-terminated: up to `size` characters whole, a longer
// text cut to size - 1; then disposes of the field.
void CloseRenameField(char* buffer, int size);
bool RenameDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit);
