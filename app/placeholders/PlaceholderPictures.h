// Background pictures drawn by code until the windows' own pictures exist: a frame, the title
// and the window number, under each window's PICT id.
#pragma once

// Registers the pictures of the 21 windows that have one; after FillWindowSlots (main thread).
void RegisterPlaceholderPictures();
