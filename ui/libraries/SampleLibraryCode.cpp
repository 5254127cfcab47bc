// InstallSampleLibraryCode.
#include "ui/libraries/SampleLibraryCode.h"

#include "app/windows/ListWindowHooks.h"
#include "app/windows/SampleLibraryHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/libraries/SampleFileActions.h"
#include "ui/libraries/SampleFileRemoval.h"
#include "ui/libraries/SampleLibrary.h"
#include "ui/libraries/SampleLibraryClick.h"
#include "ui/libraries/SampleLibraryKeys.h"
#include "ui/libraries/SampleLibraryList.h"

// Connects the Sample Library's functions to the window registry, the named pane handlers and two
// hook tables. It draws and creates nothing itself; the list is made later, when the registered
// createList hook runs.
void InstallSampleLibraryCode() {
  SetWindowContents(kSampleLibraryWindow, LayoutSampleLibrary, DrawSampleLibrary);
  SetPaneHandler("SampleLibraryAddButton", SampleLibraryAddButton);
  SetPaneHandler("SampleLibraryNotYetButton", SampleLibraryNotYetButton);
  // PreviewSampleFile takes no pane number, so a lambda drops the argument; the hooks below use
  // the same function directly.
  SetPaneHandler("PreviewSampleFile", [](int16_t) { PreviewSampleFile(); });
  SetPaneHandler("ShowSampleFileLocation", ShowSampleFileLocation);
  SetPaneHandler("RenameSampleFileButton", RenameSampleFileButton);
  SetPaneHandler("TrashSampleFiles", TrashSampleFiles);
  SetPaneHandler("SampleLibraryClick", SampleLibraryClick);
  SetPaneHandler("SortSamplesByName", SortSamplesByName);
  SetPaneHandler("SortSamplesBySize", SortSamplesBySize);
  SetPaneHandler("ChooseSampleBank", ChooseSampleBank);
  gListWindowHooks[kSampleLibraryWindow].createList = CreateSampleLibraryList;
  gListWindowHooks[kSampleLibraryWindow].redrawTitle = RedrawSampleLibraryTitle;
  // The values are matched to the struct's fields by position, so a new or moved field needs the
  // same change here.
  gSampleLibraryHooks = {SampleLibraryKeyDown, PreviewSampleFile,      RemoveSampleFiles,    SelectAllSampleFiles,
                         RefreshSampleLibrary, RebuildSampleLibraryList, SampleFileAddedToList, LoadLastClickedSample};
}
