// The planned failures of the file layer's test seam.
#include "platform/files/FileFaults.h"

namespace {
// Holds one plan of errors to fake, which the Take functions hand out. Write, exchange, sync and
// read errors are cleared as they are reported; the other two stay until a new plan is set.
FileFaultPlan gFileFaultPlan;  // main thread only

int Take(int& err) {
  const int e = err;
  err = 0;
  return e;
}
}  // namespace

void SetFileFaultPlan(const FileFaultPlan& plan) { gFileFaultPlan = plan; }

int TakeWriteFault() {
  // With writesBeforeFailure at 2, two calls return 0, the third returns the errno and later ones
  // return 0 again.
  if (gFileFaultPlan.writeErrno == 0) return 0;
  if (gFileFaultPlan.writesBeforeFailure > 0) {
    --gFileFaultPlan.writesBeforeFailure;
    return 0;
  }
  return Take(gFileFaultPlan.writeErrno);
}

int TakeExchangeFault() { return Take(gFileFaultPlan.exchangeErrno); }
int TakeRenameFault() { return gFileFaultPlan.renameErrno; }
int TakeSyncFault() { return Take(gFileFaultPlan.syncErrno); }
int TakeReadFault() { return Take(gFileFaultPlan.readErrno); }
bool OtherFileSystemFault() { return gFileFaultPlan.otherFileSystem; }
