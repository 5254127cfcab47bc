// Replacing a file without ever leaving it half written: a temporary file beside the target is
// written completely, synced, and exchanged with the target. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "platform/files/FileSpec.h"

// Creates an empty temporary file named ".vornx-save-<process id>-<number>" in the target's
// folder (exclusive create) and opens it for reading and writing. Temporary files of ended
// processes in that folder, left by saves that never finished, are removed first.
int CreateSafeTempFile(const FileSpec& target, FileSpec& temp, int& fd);

// Gives the target the temporary file's content and sidecar. With an exchange
// (renameat2 RENAME_EXCHANGE) the temporary name then holds the old content and its sidecar,
// to be deleted; where the file system cannot exchange, or the target does not exist yet,
// the temporary file is renamed over it. On failure the target is as it was.
int ExchangeFiles(const FileSpec& temp, const FileSpec& target);

// The whole replace of a file's content with `bytes`. The target's old sidecar goes with its
// old content. On failure the target is unchanged and no temporary file is left.
int ReplaceFileContents(const FileSpec& target, std::span<const uint8_t> bytes);

// The same for a file that never has a sidecar of its own (the sidecar itself).
int ReplaceWithoutSidecar(const FileSpec& target, std::span<const uint8_t> bytes);
