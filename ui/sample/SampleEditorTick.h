// The Sample Editor's periodic refresh: the end of a recording, the redraw the buffer's owners
// ask for, the cursor shape, the blinking cursor, the play line that follows the newest voice,
// the columns a recording adds and the meters. Main thread.
#pragma once

#include <cstdint>

// The meters from two inputs 0..127: rising levels take 0.9 of the input, falling ones 0.04
// (the meter then erased and framed first); the bars drawn, the levels kept.
void DrawSampleMeters(int32_t left, int32_t right);
// A meter's input: the level table at peak / 512, at most index 127.
int32_t SampleMeterInput(int32_t peak);
// When the cursor or play line is shown, inverts it away.
void ErasePlayCursor();
// When the buffer's owners set gRedrawSampleEditor: waveform and overview drawn, the flag cleared.
void RedrawSampleEditorIfChanged();
// Cursor shape, blink, play line, recorded columns and meters, in the Sample Editor's port.
void SampleEditorTick();
// The periodic task's step on its refresh tick while the window is open and no selection is
// tracked: a finished recording puts the cursor back, then the redraw and, while the play
// cursor is shown (Options), the tick.
void RefreshSampleEditor();
