// What the engine calls in other layers without depending on them: the MIDI dispatcher that
// runs after every buffer, the doors through which the input follower plays MIDI, the clearing
// of the computer keyboard's latched notes, and the Audio Setup window's side, told when the
// device table was listed and the devices chosen.
#pragma once

#include <cstdint>

// The MIDI layer's DispatchMidiQueues. Audio thread.
using MidiDispatchHook = void (*)() noexcept;
// The MIDI layer's PostNote or PostChannelMessage (status, data1, data2). Any thread.
using MidiPostHook = void (*)(uint8_t status, uint8_t data1, uint8_t data2) noexcept;
// The MIDI layer's clearing of the note-on latch of all 128 computer-keyboard keys. Main thread.
using KeyboardLatchHook = void (*)();
// The Audio Setup window's side: its device lists, or its default pairs, buffer sizes and menus.
// Main thread.
using AudioSetupHook = void (*)() noexcept;

// Main thread, engine stopped: installs the dispatcher (null: MIDI is not dispatched).
void SetMidiDispatchHook(MidiDispatchHook hook) noexcept;
// Main thread, engine stopped: installs the MIDI doors (null: what is posted is dropped).
void SetMidiPostHooks(MidiPostHook note, MidiPostHook channelMessage) noexcept;
// Main thread: installs the latch clearing (null: nothing to clear).
void SetKeyboardLatchHook(KeyboardLatchHook hook) noexcept;

// Main thread: installs what runs once the device table is listed and once the devices are
// chosen anew (null: nothing runs).
void SetAudioSetupHooks(AudioSetupHook devicesListed, AudioSetupHook devicesChosen) noexcept;

// Audio thread: runs the installed dispatcher.
void RunMidiDispatch() noexcept;
// Audio thread (the input follower): posts a note-on or note-off through the MIDI layer.
void PostEngineNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept;
// Audio thread (the input follower): posts a channel message through the MIDI layer.
void PostEngineChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) noexcept;
// Main thread: clears the computer keyboard's latched notes.
void ClearKeyboardLatches() noexcept;
// Main thread: the device table was listed.
void RunDevicesListedHook() noexcept;
// Main thread: the devices were chosen anew.
void RunDevicesChosenHook() noexcept;
