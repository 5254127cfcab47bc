// The Sample Editor's pictures, drawn by our code: the tool strip (410), the transport buttons
// at rest (209), the zoom control at rest and pressed in either part (219, 214, 215) and the
// marks of used view memories (195..198). Main thread.
#pragma once

// False when no scratch port could be made to draw them in.
bool RegisterSampleEditorPictures();
