// Editing one key pitch of the selected layer in its field (panes 64..75).
#pragma once

// Click handler of the key-pitch fields: press, drag or type, 0..12000 cents in steps of 1.
void EditKeyPitch();
