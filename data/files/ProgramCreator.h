// The creator code every file the program writes carries beside its type (in the file's
// sidecar), so that the files are known as the program's, and the type of its Setup files.
#pragma once

#include <cstdint>

#include "platform/files/FileType.h"

constexpr uint32_t kProgramCreator = FourCharCode("Tkwd");
constexpr uint32_t kSetupFileType = FourCharCode("SupV");
