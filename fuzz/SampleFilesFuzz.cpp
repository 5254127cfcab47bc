// libFuzzer target: sample files as the Sample Library takes them. The first byte chooses
// what the rest is: 0 an AIFF or AIFF-C file, 1 the AppleDouble sidecar of a Sound Designer II
// file (its data fork fixed), 2 that data fork.
#include <cstdint>
#include <string>
#include <vector>

#include "data/files/StandardFileReply.h"
#include "data/samples/AiffExport.h"
#include "data/samples/SampleFiles.h"
#include "fuzz/FuzzSeeds.h"
#include "tests/support/TempFolder.h"

namespace {
TempFolder gFolder;
std::vector<uint8_t> gSidecar, gFork;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<int16_t> frames(2 * 30);
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<int16_t>(i * 997);
  StandardFileReply reply;
  reply.good = true;
  reply.file = gFolder.File("t.aif");
  if (!WriteAiffExport(reply, frames)) std::abort();
  gFork.assign(frames.size() * 2, 0x11);
  WriteBytes(gFolder.Path("s"), gFork);
  if (WriteSd2Resources(gFolder.File("s")) != 0) std::abort();
  gSidecar = ReadBytes(gFolder.Path("._s"));
  WriteSeedsIfAsked({Chosen(0, ReadBytes(gFolder.Path("t.aif"))), Chosen(1, gSidecar),
                     Chosen(2, gFork)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  SampleFileInfo info;
  switch (data[0] % 3) {
    case 0:
      WriteBytes(gFolder.Path("t.aif"), bytes);
      OpenSampleFile(gFolder.File("t.aif"), info);
      break;
    case 1:
      WriteBytes(gFolder.Path("._s"), bytes);
      OpenSampleFile(gFolder.File("s"), info);
      WriteBytes(gFolder.Path("._s"), gSidecar);
      break;
    default:
      WriteBytes(gFolder.Path("s"), bytes);
      OpenSampleFile(gFolder.File("s"), info);
      WriteBytes(gFolder.Path("s"), gFork);
      break;
  }
  return 0;
}
