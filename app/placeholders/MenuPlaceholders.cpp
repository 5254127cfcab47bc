// Placeholders of the Edit menu adjustment and the toolbar highlight: the menu bar and the
// toolbar replace them.
#include "app/placeholders/MenuPlaceholders.h"

void AdjustEditMenu(WindowNumber) {}
void HighlightToolbarButton(WindowNumber) {}
