// Editing the shown Preset's name in pane 2.
#pragma once

// Click handler of pane 2: at most 15 characters, without ! ( - / ; < ^.
void EditPresetName();
