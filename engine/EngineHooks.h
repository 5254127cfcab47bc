// What the engine calls in other layers without depending on them: the MIDI dispatcher that
// runs after every buffer and the clearing of the computer keyboard's latched notes.
#pragma once

// The MIDI layer's DispatchMidiQueues. Audio thread.
using MidiDispatchHook = void (*)() noexcept;
// The MIDI layer's clearing of the note-on latch of all 128 computer-keyboard keys. Main thread.
using KeyboardLatchHook = void (*)();

// Main thread, engine stopped: installs the dispatcher (null: MIDI is not dispatched).
void SetMidiDispatchHook(MidiDispatchHook hook) noexcept;
// Main thread: installs the latch clearing (null: nothing to clear).
void SetKeyboardLatchHook(KeyboardLatchHook hook) noexcept;

// Audio thread: runs the installed dispatcher.
void RunMidiDispatch() noexcept;
// Main thread: clears the computer keyboard's latched notes.
void ClearKeyboardLatches() noexcept;
