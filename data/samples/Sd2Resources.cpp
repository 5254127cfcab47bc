// Resource fork layout: a 16-byte header (data offset, map offset, data length, map length),
// the data (each resource a 32-bit length and its bytes) and the map (type list, reference
// lists, names).
#include "data/samples/Sd2Resources.h"

#include <algorithm>
#include <charconv>

#include "data/codecs/ByteCodec.h"
#include "platform/files/FileType.h"

namespace {

// Reads and builds resource forks as byte arrays, and on top of that the three strings that
// describe a Sound Designer II file. ParseResourceFork walks from header to map, type list,
// references and data, checking each range before it reads there; BuildResourceFork lays out the
// same structure in the same byte order. BuildSd2ResourceFork feeds the builder, and
// Sd2ChannelsFromResources judges parsed resources through StringResource. Both use the same type
// and ids, so a change to one must be matched in the other.
constexpr uint32_t kStringType = FourCharCode("STR ");
constexpr size_t kForkHeaderBytes = 16;
constexpr size_t kMapHeaderBytes = 28;
constexpr size_t kTypeEntryBytes = 8;
constexpr size_t kReferenceBytes = 12;
constexpr uint32_t kDataStart = 256;
constexpr uint16_t kNoName = 0xFFFF;

constexpr int16_t kSampleSizeId = 1000;
constexpr int16_t kSampleRateId = 1001;
constexpr int16_t kChannelsId = 1002;

// Subtracts instead of adding, so a huge count cannot wrap round: at 250, count 10, size 256 fails
// because 10 is more than 6.
bool Fits(uint64_t at, uint64_t count, uint64_t size) { return at <= size && count <= size - at; }

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v >> 16));
  Put16(b, static_cast<uint16_t>(v));
}

// One length byte, then the text: "2" becomes 01 32. The text must be at most 255 bytes, since the
// length byte holds no more.
std::vector<uint8_t> Str255(const std::string& text) {
  std::vector<uint8_t> b(text.size() + 1);
  b[0] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), b.begin() + 1);
  return b;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ParseResourceFork(std::span<const uint8_t> fork, std::vector<ForkResource>& out) {
  if (fork.size() < kForkHeaderBytes) return false;
  const ByteReader r(fork);
  const uint64_t dataOffset = r.U32(0), mapOffset = r.U32(4);
  const uint64_t dataLength = r.U32(8), mapLength = r.U32(12);
  if (!Fits(dataOffset, dataLength, fork.size()) || !Fits(mapOffset, mapLength, fork.size()) ||
      mapLength < kMapHeaderBytes)
    return false;
  // Both offsets in the map header count from the start of the map, not of the fork.
  const uint64_t typeList = mapOffset + r.U16(mapOffset + 24);
  const uint64_t nameList = mapOffset + r.U16(mapOffset + 26);
  const uint64_t mapEnd = mapOffset + mapLength;
  if (!Fits(typeList, 2, mapEnd)) return false;
  // Counts are stored less one, so a stored 2 means three types. Adding in size_t keeps 0xFFFF
  // from wrapping to 0.
  const size_t typeCount = size_t{r.U16(typeList)} + 1;
  if (r.U16(typeList) == 0xFFFF) return true;  // an empty type list: no resources
  if (!Fits(typeList + 2, typeCount * kTypeEntryBytes, mapEnd)) return false;
  std::vector<ForkResource> scratch;
  for (size_t t = 0; t < typeCount; ++t) {
    const uint64_t entry = typeList + 2 + t * kTypeEntryBytes;
    const uint32_t type = r.U32(entry);
    const size_t count = size_t{r.U16(entry + 4)} + 1;
    // Reference lists are placed from the start of the type list, unlike the type list itself,
    // which is placed from the map.
    const uint64_t refs = typeList + r.U16(entry + 6);
    if (!Fits(refs, count * kReferenceBytes, mapEnd)) return false;
    for (size_t i = 0; i < count; ++i) {
      const uint64_t ref = refs + i * kReferenceBytes;
      ForkResource res;
      res.type = type;
      res.id = r.I16(ref);
      const uint16_t nameOffset = r.U16(ref + 2);
      if (nameOffset != kNoName) {
        const uint64_t name = nameList + nameOffset;
        // The length byte must be inside the map before it can be read to check the text after it.
        if (!Fits(name, 1, mapEnd) || !Fits(name + 1, r.U8(name), mapEnd)) return false;
        res.name.assign(reinterpret_cast<const char*>(fork.data() + name + 1), r.U8(name));
      }
      // A 24-bit offset in bytes 5 to 7 of the reference, counted from the data area: 01 and 0203
      // give 0x010203, or 66,051.
      const uint64_t at = dataOffset + ((uint64_t{r.U8(ref + 5)} << 16) | r.U16(ref + 6));
      if (!Fits(at, 4, dataOffset + dataLength)) return false;
      const uint64_t length = r.U32(at);
      // Checked against the end of the data area, not of the fork, so a resource cannot run on
      // into the map.
      if (!Fits(at + 4, length, dataOffset + dataLength)) return false;
      const auto bytes = fork.subspan(static_cast<size_t>(at + 4), static_cast<size_t>(length));
      res.data.assign(bytes.begin(), bytes.end());
      scratch.push_back(std::move(res));
    }
  }
  out = std::move(scratch);
  return true;
}

std::vector<uint8_t> BuildResourceFork(const std::vector<ForkResource>& resources) {
  // Types in order of first appearance, each with its resources.
  std::vector<uint32_t> types;
  for (const ForkResource& res : resources)
    if (std::find(types.begin(), types.end(), res.type) == types.end()) types.push_back(res.type);

  std::vector<uint8_t> data;
  std::vector<uint32_t> dataAt(resources.size());
  for (size_t i = 0; i < resources.size(); ++i) {
    // Offsets count from the data area and include each 4-byte length: the three resources of
    // BuildSd2ResourceFork take 6, 17 and 6 bytes and start at 0, 6 and 23.
    dataAt[i] = static_cast<uint32_t>(data.size());
    Put32(data, static_cast<uint32_t>(resources[i].data.size()));
    data.insert(data.end(), resources[i].data.begin(), resources[i].data.end());
  }

  // Worked out ahead because each type entry needs the place of its references while the type list
  // is still growing. One type gives 2 + 8 = 10, so its references start at 10.
  const size_t typeListBytes = 2 + types.size() * kTypeEntryBytes;
  std::vector<uint8_t> typeList, refList, names;
  // With no resources this wraps to 0xFFFF, which ParseResourceFork takes as an empty type list.
  Put16(typeList, static_cast<uint16_t>(types.size() - 1));
  for (uint32_t type : types) {
    size_t count = 0;
    const size_t refsAt = typeListBytes + refList.size();
    for (size_t i = 0; i < resources.size(); ++i) {
      if (resources[i].type != type) continue;
      ++count;
      Put16(refList, static_cast<uint16_t>(resources[i].id));
      if (resources[i].name.empty()) {
        Put16(refList, kNoName);
      } else {
        Put16(refList, static_cast<uint16_t>(names.size()));
        const auto n = Str255(resources[i].name);
        names.insert(names.end(), n.begin(), n.end());
      }
      // The mask keeps the offset out of the attributes byte, so each resource must start below
      // 16,777,216 in the data area.
      Put32(refList, dataAt[i] & 0x00FFFFFF);  // attributes 0, then the 24-bit offset
      Put32(refList, 0);                        // handle slot
    }
    Put32(typeList, type);
    Put16(typeList, static_cast<uint16_t>(count - 1));
    Put16(typeList, static_cast<uint16_t>(refsAt));
  }

  // For the Sound Designer II fork the map starts at 256 + 29 = 285 and is 28 + 10 + 36 + 33 = 107
  // bytes long, 392 bytes in all.
  const uint32_t mapOffset = kDataStart + static_cast<uint32_t>(data.size());
  const uint32_t mapLength =
      static_cast<uint32_t>(kMapHeaderBytes + typeList.size() + refList.size() + names.size());
  std::vector<uint8_t> header;
  Put32(header, kDataStart);
  Put32(header, mapOffset);
  Put32(header, static_cast<uint32_t>(data.size()));
  Put32(header, mapLength);

  std::vector<uint8_t> fork = header;
  fork.resize(kDataStart, 0);
  fork.insert(fork.end(), data.begin(), data.end());
  fork.insert(fork.end(), header.begin(), header.end());  // the map starts with a header copy
  fork.resize(fork.size() + 8, 0);                        // next map, file number, attributes
  // The header copy (16), the zeros (8) and these two words make up the 28 bytes of
  // kMapHeaderBytes. The words land at 24 and 26, where ParseResourceFork looks for them.
  Put16(fork, static_cast<uint16_t>(kMapHeaderBytes));
  Put16(fork, static_cast<uint16_t>(kMapHeaderBytes + typeList.size() + refList.size()));
  fork.insert(fork.end(), typeList.begin(), typeList.end());
  fork.insert(fork.end(), refList.begin(), refList.end());
  fork.insert(fork.end(), names.begin(), names.end());
  return fork;
}

std::optional<std::string> StringResource(const std::vector<ForkResource>& resources, int16_t id) {
  for (const ForkResource& res : resources) {
    if (res.type != kStringType || res.id != id) continue;
    // The first resource with the type and id decides, even when it is unusable. A length byte of
    // 12 needs 13 bytes of data; bytes beyond the text are ignored.
    if (res.data.empty() || size_t{res.data[0]} + 1 > res.data.size()) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(res.data.data() + 1), res.data[0]);
  }
  return std::nullopt;
}

// The channels are always "2", which suits the interleaved stereo that SaveSd2BufferFile writes.
std::vector<uint8_t> BuildSd2ResourceFork() {
  return BuildResourceFork({
      {kStringType, kSampleSizeId, "sample-size", Str255("2")},
      {kStringType, kSampleRateId, "sample-rate", Str255("44100.000000")},
      {kStringType, kChannelsId, "channels", Str255("2")},
  });
}

int Sd2ChannelsFromResources(const std::vector<ForkResource>& resources) {
  // A missing string compares unequal to "2" and is refused too. Size and channels must match
  // exactly; only the rate may have blanks round it.
  if (StringResource(resources, kSampleSizeId) != std::optional<std::string>("2")) return 0;
  const auto rate = StringResource(resources, kSampleRateId);
  if (!rate) return 0;
  // Blanks trimmed, the whole rest one decimal number read without the locale.
  const auto first = std::find_if_not(rate->begin(), rate->end(), IsBlank);
  const auto last = std::find_if_not(rate->rbegin(), rate->rend(), IsBlank).base();
  // For " 44100 " the range is 1 to 6. Empty or blank text leaves nothing between the two ends and
  // must return here, before `first` is dereferenced.
  if (first >= last) return 0;
  double value = 0;
  const char* begin = &*first;
  const char* end = begin + (last - first);
  const auto parsed = std::from_chars(begin, end, value);
  // The number must use up all the text: "44100" and "44100.000000" pass, "44100 Hz" stops at the
  // blank and is refused.
  if (parsed.ec != std::errc() || parsed.ptr != end || value != 44100.0) return 0;
  const auto channels = StringResource(resources, kChannelsId);
  if (channels == std::optional<std::string>("1")) return 1;
  if (channels == std::optional<std::string>("2")) return 2;
  return 0;
}
