// Sample files as they come from elsewhere, cut and mutated at their fields: an AIFF written by
// the program's own export, an AIFF-C of the same sound, and a Sound Designer II file (data
// fork and the AppleDouble sidecar with its resources, written by the program). Each is taken
// with its sound inside the file, or refused; never read past its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/files/StandardFileReply.h"
#include "data/samples/AiffExport.h"
#include "data/samples/SampleFiles.h"
#include "tests/support/Mutants.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<int16_t> Frames() {
  std::vector<int16_t> frames(2 * 30);
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<int16_t>(i * 997);
  return frames;
}

// Whether the file is refused, or taken with its sound where the file holds it.
bool Sane(const TempFolder& dir, const char* name, uint64_t soundBytes, MutantTally& tally) {
  SampleFileInfo info;
  if (!OpenSampleFile(dir.File(name), info)) {
    ++tally.refused;
    return true;
  }
  ++tally.whole;
  const uint64_t sound = uint64_t{static_cast<uint32_t>(info.bytesPerChannel)} *
                         static_cast<uint32_t>(info.channels);
  return (info.channels == 1 || info.channels == 2) && info.bytesPerChannel >= 0 &&
         info.dataOffset >= 0 &&
         static_cast<uint64_t>(info.dataOffset) + sound <= soundBytes;
}

// Every cut and the mutants of `image` as the file `name`; the sound must fit the bytes the
// file has (its data fork for Sound Designer II: `soundBytes` fixed).
void TryAll(const TempFolder& dir, const char* name, const std::vector<uint8_t>& image,
            const std::vector<MutantField>& fields, int64_t soundBytes, MutantTally& tally) {
  const auto limit = [&](const std::vector<uint8_t>& bytes) {
    return soundBytes >= 0 ? static_cast<uint64_t>(soundBytes) : bytes.size();
  };
  for (const size_t length : CutLengths(image.size())) {
    const std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
    WriteBytes(dir.Path(name), cut);
    ASSERT_TRUE(Sane(dir, soundBytes >= 0 ? "t" : name, limit(cut), tally)) << length;
  }
  Mutator mutator(52);
  for (int i = 0, n = MutantCount(1500); i < n; ++i) {
    const std::vector<uint8_t> mutant = mutator.Next(image, fields);
    WriteBytes(dir.Path(name), mutant);
    ASSERT_TRUE(Sane(dir, soundBytes >= 0 ? "t" : name, limit(mutant), tally)) << "mutant " << i;
  }
}

void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int s = 8 * (bytes - 1); s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

}  // namespace

TEST(SampleFileMutants, AiffAndAiffCAreTakenWithinTheirBytesOrRefused) {
  TempFolder dir;
  StandardFileReply reply;
  reply.good = true;
  reply.file = dir.File("t.aif");
  const std::vector<int16_t> frames = Frames();
  ASSERT_TRUE(WriteAiffExport(reply, frames));
  const std::vector<uint8_t> aiff = ReadBytes(dir.Path("t.aif"));
  // FORM size, COMM size, channels, frames, bits, the rate's exponent and mantissa, SSND
  // size, offset and block size.
  const std::vector<MutantField> aiffFields = {{4, 4},  {16, 4}, {20, 2}, {22, 4}, {26, 2},
                                               {28, 2}, {30, 4}, {42, 4}, {46, 4}, {50, 4}};
  MutantTally tally;
  TryAll(dir, "t.aif", aiff, aiffFields, -1, tally);
  std::printf("%s\n", tally.Line("aiff").c_str());

  // The same sound as AIFF-C: a version chunk, COMM with "NONE" and an empty name.
  std::vector<uint8_t> aifc;
  const uint32_t sound = static_cast<uint32_t>(frames.size() * 2);
  aifc.insert(aifc.end(), {'F', 'O', 'R', 'M'});
  Put(aifc, 4 + 12 + 32 + 16 + sound, 4);
  aifc.insert(aifc.end(), {'A', 'I', 'F', 'C', 'F', 'V', 'E', 'R'});
  Put(aifc, 4, 4);
  Put(aifc, 0xA2805140, 4);
  aifc.insert(aifc.end(), {'C', 'O', 'M', 'M'});
  Put(aifc, 24, 4);
  aifc.insert(aifc.end(), aiff.begin() + 20, aiff.begin() + 38);  // channels .. rate
  aifc.insert(aifc.end(), {'N', 'O', 'N', 'E', 0, 0});
  aifc.insert(aifc.end(), aiff.begin() + 38, aiff.end());  // SSND as it stands
  const std::vector<MutantField> aifcFields = {{4, 4},  {16, 4}, {28, 4}, {32, 2}, {34, 4},
                                               {38, 2}, {40, 2}, {42, 4}, {50, 4}, {58, 4},
                                               {62, 4}, {66, 4}};
  SampleFileInfo info;
  WriteBytes(dir.Path("c.aif"), aifc);
  ASSERT_TRUE(OpenSampleFile(dir.File("c.aif"), info));
  ASSERT_EQ(info.channels, 2);
  MutantTally aifcTally;
  TryAll(dir, "c.aif", aifc, aifcFields, -1, aifcTally);
  std::printf("%s\n", aifcTally.Line("aiff-c").c_str());
}

TEST(SampleFileMutants, SoundDesignerTwoIsTakenWithinItsDataForkOrRefused) {
  TempFolder dir;
  std::vector<uint8_t> data(2 * 2 * 30, 0x11);
  WriteBytes(dir.Path("t"), data);
  ASSERT_EQ(WriteSd2Resources(dir.File("t")), 0);
  SampleFileInfo info;
  ASSERT_TRUE(OpenSampleFile(dir.File("t"), info));
  ASSERT_EQ(info.channels, 2);
  const std::vector<uint8_t> sidecar = ReadBytes(dir.Path("._t"));
  ASSERT_FALSE(sidecar.empty());
  // Every word of the sidecar: the AppleDouble header and entries, the fork's header and map
  // (offsets, lengths, type counts, name offsets) and the resources' Pascal lengths.
  std::vector<MutantField> fields;
  for (size_t at = 0; at + 2 <= sidecar.size(); at += 2) fields.push_back({at, at % 4 == 0 ? 4u : 2u});
  for (size_t at = 1; at < sidecar.size(); at += 2) fields.push_back({at, 1});
  MutantTally tally;
  TryAll(dir, "._t", sidecar, fields, static_cast<int64_t>(data.size()), tally);
  std::printf("%s\n", tally.Line("sound designer ii sidecar").c_str());

  // The data fork itself holds no structure: any length is taken, its whole frames played.
  WriteBytes(dir.Path("._t"), sidecar);
  for (size_t length = 0; length <= data.size(); ++length) {
    WriteBytes(dir.Path("t"), std::vector<uint8_t>(length, 0x22));
    MutantTally fork;
    ASSERT_TRUE(Sane(dir, "t", length, fork)) << length;
  }
}
