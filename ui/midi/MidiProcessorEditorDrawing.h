// The Midi Processor editor's drawing: the whole window, its fields, the label over pane 21, the
// check boxes and radio buttons, and the processor's row in the Library. Main thread; each
// draws into the editor's window and restores the caller's port.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/drawing/Regions.h"

// The window's draw callback: pane 1 shows gEditedMidiProcessor + 1, then the fields.
void DrawMidiProcessorEditor(RgnHandle visible);
// Every field of the edited processor, in the order the window shows them.
void DrawMidiProcessorFields();
// The label over pane 21 ("Threshold" or "CTab"), on the background repainted under it.
void DrawThresholdLabel(std::string_view text);
// The edited processor's name cut to 15 characters, and its Library row written again with its
// bullet (redrawn when the Library is open).
void UpdateMidiProcessorCell();
// After the Library changed the edited processor: pane 1 takes its number and the open
// editor is drawn again.
void ShowMidiProcessorInEditor();
// A check box or radio button: the pressed picture (dimmed when asked) or the background.
void DrawProcessorButton(int16_t pane, bool checked, bool dimmed = false);
// Pane 21 for the edited processor's controller-side output: the threshold and "Threshold"
// for a note, else the Table's name and "CTab"; Rotary enabled only for outputs that are not
// notes.
void DrawThresholdOrTable();
// Pane 24: italic unless the mode is Activity, the hold time in seconds.
void DrawHoldTime();
// Pane 23's text of a mode; "" outside the three.
const char* ProcessorModeName(int32_t mode);
// The name of Table `number` as a pane shows it: "--" for 0 or a number outside the library.
std::string TableNameOf(int32_t number);
