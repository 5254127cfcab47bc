// The question to save the current Setup that New Setup, Open other Setup and Quit ask before
// they give the Setup up. Main thread only.
#pragma once

#include <string_view>

// How the edited Preset is stored when the answer is Save.
enum class StoreOnSave {
  AskFirst,  // question 43; "no" leaves the Preset's changes out of the save
  Always,    // stored without a further question (Quit)
};

// True when the caller may go on: nothing needed saving, Don't save, or Save that succeeded.
// Cancel, a cancelled file dialog or a failed save keep the Setup: false. The question is asked
// when gSetupChanged or gPresetModified is set, or the Sample Buffer changed and is saved with
// the Setup.
bool OfferToSaveSetup(std::string_view title, StoreOnSave store);
