// Test seam of the file layer: planned failures of writes, reads, syncs, renames and exchanges, so
// tests can show what a full disk or a failed exchange leaves behind. Nothing else sets it.
#pragma once

struct FileFaultPlan {
  int writeErrno = 0;           // errno of a planned write failure; 0 = none
  int writesBeforeFailure = 0;  // writes that still succeed before it
  int exchangeErrno = 0;        // errno of the next exchange of a temporary file with its target
  int renameErrno = 0;           // errno of every rename in a move while set (EXDEV forces the copy)
  int syncErrno = 0;             // errno of the next sync of a file's content to the disk
  bool otherFileSystem = false;  // while set, every file is on another file system than the Trash
  int readErrno = 0;             // errno of the next read from the current position
};

// Main thread, tests only. A planned write, read, sync or exchange failure happens once, then it is
// clear.
void SetFileFaultPlan(const FileFaultPlan& plan);

// Used inside the file layer: the errno to fake now, or 0.
int TakeWriteFault();
int TakeExchangeFault();
int TakeRenameFault();
int TakeSyncFault();
int TakeReadFault();
bool OtherFileSystemFault();
