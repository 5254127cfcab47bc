// Drawing the key-map view's keyboard: the Voice Layer buttons, the 61 keys in their zones'
// colours and the octave numbers.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// The colour of key pane 3..63 by the zone its value names: the zone's colour entry when the
// zone exists and has a colour number other than 0, else the pane's default colour.
RGBColor KeyColour(int16_t pane);
// The colour a key of zone number `zone` gets: the zone's colour entry when the zone exists
// and has a colour number other than 0, else `fallback`.
RGBColor ZoneKeyColour(int32_t zone, RGBColor fallback);
// Fills key pane 3..63 solid in `colour` and frames it (the drag's feedback, a cleared key).
void PaintKey(int16_t pane, RGBColor colour);
// Fills the key in its colour, with the grey pattern while its state is not 0, and frames it.
void DrawKey(int16_t pane);
// The same with the grey pattern when `grey`, whatever the pane's state.
void DrawKeyGrey(int16_t pane, bool grey);
// The blink of a key a zone search found (SetupWindowHooks::drawFoundKey): key 0..127 grey
// (look 1), solid (0) or as its state shows it (kFoundKeyAsItStands); nothing while the key
// is scrolled away, the key-pitch view is shown or the window is closed.
void DrawFoundKey(int32_t key, int32_t look);
// The 16 layer buttons: the layer's channel 1..16, condensed, bold when `boldWhenMapped` and
// the layer maps a zone to a key; the selected layer's button inverted.
void DrawLayerButtons(bool boldWhenMapped);
// The six octave numbers under the keys.
void DrawOctaveNumbers();
// Layer buttons, keys and octave numbers.
void DrawSetupKeyboard();
