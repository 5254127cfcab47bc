// InstallLibraryWindowsCode.
#include "ui/libraries/LibraryWindowsCode.h"

#include "app/windows/ListWindowHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/libraries/ControllerLibrary.h"
#include "ui/libraries/EnvelopeLibrary.h"
#include "ui/libraries/ParameterLibrary.h"

namespace {

// A library load hands over rows it made itself; the window makes them again from the library
// so that every row carries its bullet as the in-use test gives it now.
template <const ListWindowKind& Kind>
void RebuildRows(std::span<const std::string>) {
  RebuildListWindowRows(Kind);
}

template <const ListWindowKind& Kind>
void RedrawTitle() {
  RedrawListWindowTitle(Kind);
}

}  // namespace

void InstallLibraryWindowsCode() {
  SetWindowContents(kControllerLibraryWindow, LayoutControllerLibrary, DrawControllerLibrary);
  SetPaneHandler("ControllerLibraryNew", [](int16_t) { ControllerLibraryNew(); });
  SetPaneHandler("ControllerLibraryClick", [](int16_t) { ControllerLibraryClick(); });
  gListWindowHooks[kControllerLibraryWindow] = {CreateControllerLibraryList, RebuildRows<kControllerLibrary>,
                                                RedrawTitle<kControllerLibrary>, ControllerLibraryCut,
                                                ControllerLibraryCopy, ControllerLibraryPaste,
                                                ControllerLibraryDuplicate};
  SetWindowContents(kEnvelopeLibraryWindow, LayoutEnvelopeLibrary, DrawEnvelopeLibrary);
  SetPaneHandler("EnvelopeLibraryNew", [](int16_t) { EnvelopeLibraryNew(); });
  SetPaneHandler("EnvelopeLibraryClick", [](int16_t) { EnvelopeLibraryClick(); });
  gListWindowHooks[kEnvelopeLibraryWindow] = {CreateEnvelopeLibraryList, RebuildRows<kEnvelopeLibrary>,
                                              RedrawTitle<kEnvelopeLibrary>, EnvelopeLibraryCut,
                                              EnvelopeLibraryCopy, EnvelopeLibraryPaste, EnvelopeLibraryDuplicate};
  SetWindowContents(kParameterLibraryWindow, LayoutParameterLibrary, DrawParameterLibrary);
  SetPaneHandler("ParameterLibraryClick", [](int16_t) { ParameterLibraryClick(); });
  gListWindowHooks[kParameterLibraryWindow].createList = CreateParameterLibraryList;
}
