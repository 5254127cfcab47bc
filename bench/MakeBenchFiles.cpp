// Writes the side-by-side benchmark's inputs into a folder: a SoundFont of one looped sine
// sample (one voice per note, the same pitch on every key) and MIDI files of N held notes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a SoundFont and several MIDI files in memory as byte vectors, then writes them to the
// folder. Small helpers append numbers, names and chunks; SoundFont and Notes assemble whole files
// from them, and main checks the arguments and stops at the first failed write. Inner parts are
// built before their containers, because each chunk's length stands in front of its data.
constexpr int32_t kRate = 44100;
constexpr int32_t kPeriod = 100;          // 441 Hz: whole periods of whole frames
constexpr int32_t kSampleFrames = 44100;  // one second, 441 periods
constexpr int32_t kTrailingZeros = 46;    // every SoundFont sample is followed by these

// Low byte first, as RIFF files need: 0x1234 in 2 bytes gives 34 12. The MIDI files use Be, which
// puts the high byte first.
void Le(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Be(Bytes& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// Writes exactly `size` bytes, cutting a longer name and filling a shorter one with zeros, so that
// record fields keep their fixed width.
void Name(Bytes& out, const char* name, size_t size) {
  for (size_t i = 0; i < size; ++i) out.push_back(i < std::char_traits<char>::length(name) ? name[i] : 0);
}

Bytes Chunk(const char* id, const Bytes& body) {
  Bytes out(id, id + 4);
  Le(out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  // RIFF chunks start at even offsets. The padding byte is not counted in the length: a body of 5
  // bytes stores 5 and takes 14 bytes with its header.
  if (body.size() % 2) out.push_back(0);
  return out;
}

Bytes List(const char* type, std::initializer_list<Bytes> chunks) {
  // The list type is part of the body, so the LIST length includes its 4 bytes.
  Bytes body(type, type + 4);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Chunk("LIST", body);
}

Bytes Generator(uint16_t op, uint16_t amount) {
  Bytes g;
  Le(g, op, 2);
  Le(g, amount, 2);
  return g;
}

Bytes SoundFont() {
  Bytes version;
  Le(version, 2, 2);
  Le(version, 1, 2);
  Bytes engine;
  Name(engine, "EMU8000", 8);
  Bytes title;
  Name(title, "Sine", 6);
  Bytes samples;
  for (int32_t i = 0; i < kSampleFrames; ++i) {
    // Half of full scale, so the peaks lie near 16384 either way.
    const double s = 0.5 * 32767.0 * std::sin(2.0 * std::numbers::pi * i / kPeriod);
    // Goes through int16_t first so that negative samples are stored in two's complement.
    Le(samples, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s))), 2);
  }
  for (int32_t i = 0; i < kTrailingZeros; ++i) Le(samples, 0, 2);

  Bytes phdr;
  Name(phdr, "Sine", 20);
  Le(phdr, 0, 2);  // preset 0
  Le(phdr, 0, 2);  // bank 0
  Le(phdr, 0, 2);  // first bag
  Le(phdr, 0, 4);
  Le(phdr, 0, 4);
  Le(phdr, 0, 4);
  Name(phdr, "EOP", 20);
  Le(phdr, 0, 2);
  Le(phdr, 0, 2);
  // The closing record's bag index marks where the bags of the preset before it end: preset 0 owns
  // bag 0 only. The closing records of the bag and instrument lists work the same way.
  Le(phdr, 1, 2);
  Le(phdr, 0, 4);
  Le(phdr, 0, 4);
  Le(phdr, 0, 4);
  Bytes pbag;
  Le(pbag, 0, 2);
  Le(pbag, 0, 2);
  Le(pbag, 1, 2);
  Le(pbag, 0, 2);
  // The modulator lists hold nothing but this closing record, so no modulators are defined.
  const Bytes terminalModulator(10, 0);
  Bytes pgen = Generator(41, 0);  // instrument 0
  const Bytes endGen = Generator(0, 0);
  pgen.insert(pgen.end(), endGen.begin(), endGen.end());
  Bytes inst;
  Name(inst, "Sine", 20);
  Le(inst, 0, 2);
  Name(inst, "EOI", 20);
  Le(inst, 1, 2);
  Bytes igen;
  // The format wants the key range first and the sample last. 0x7F00 holds the low key 0 in its
  // low byte and the high key 127 in its high byte; the others set continuous looping, scale
  // tuning 0 and sample 0.
  for (const Bytes& g : {Generator(43, 0x7F00), Generator(54, 1), Generator(56, 0), Generator(53, 0), endGen}) {
    igen.insert(igen.end(), g.begin(), g.end());
  }
  Bytes ibag;
  Le(ibag, 0, 2);
  Le(ibag, 0, 2);
  // Four generators come before the closing one, so the instrument's bag owns 0..3.
  Le(ibag, 4, 2);
  Le(ibag, 0, 2);
  Bytes shdr;
  Name(shdr, "Sine", 20);
  Le(shdr, 0, 4);
  Le(shdr, kSampleFrames, 4);
  // The loop covers the whole sample, frames 0 to 44100. As that is a whole number of periods, the
  // end joins the start without a jump.
  Le(shdr, 0, 4);
  Le(shdr, kSampleFrames, 4);
  Le(shdr, kRate, 4);
  shdr.push_back(69);  // the original pitch; with scale tuning 0 every key plays it as recorded
  shdr.push_back(0);
  Le(shdr, 0, 2);
  Le(shdr, 1, 2);  // mono
  // Writes the entire closing record, 46 bytes, as a name followed by zeros.
  Name(shdr, "EOS", 46);

  Bytes body{'s', 'f', 'b', 'k'};
  for (const Bytes& part : {List("INFO", {Chunk("ifil", version), Chunk("isng", engine), Chunk("INAM", title)}),
                            List("sdta", {Chunk("smpl", samples)}),
                            List("pdta", {Chunk("phdr", phdr), Chunk("pbag", pbag),
                                          Chunk("pmod", terminalModulator), Chunk("pgen", pgen),
                                          Chunk("inst", inst), Chunk("ibag", ibag),
                                          Chunk("imod", terminalModulator), Chunk("igen", igen),
                                          Chunk("shdr", shdr)})}) {
    body.insert(body.end(), part.begin(), part.end());
  }
  Bytes riff{'R', 'I', 'F', 'F'};
  Le(riff, static_cast<uint32_t>(body.size()), 4);
  riff.insert(riff.end(), body.begin(), body.end());
  return riff;
}

// Writes a MIDI variable-length number: groups of 7 bits, highest first, with the top bit set on
// all but the last byte. The loop collects them lowest first, so they are written in reverse: 960
// splits into 64 and 7 and becomes 87 40 in hex.
void Quantity(Bytes& out, uint32_t value) {
  uint8_t bytes[4];
  int n = 0;
  do {
    bytes[n++] = value & 0x7F;
    value >>= 7;
  } while (value && n < 4);
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(bytes[i] | (i ? 0x80 : 0)));
}

// N notes (keys 0..N-1, velocity 100) on channel 1 at time 0, released after `seconds`; the
// file with no notes lasts as long. 480 ticks per quarter at 120 bpm: 960 ticks a second.
Bytes Notes(int32_t n, int32_t seconds) {
  Bytes track;
  for (int32_t k = 0; k < n; ++k) {
    Quantity(track, 0);
    track.insert(track.end(), {0x90, static_cast<uint8_t>(k), 100});
  }
  for (int32_t k = 0; k < n; ++k) {
    // Only the first release carries the waiting time; the others follow at delta 0, so all notes
    // end on the same tick.
    Quantity(track, k == 0 ? static_cast<uint32_t>(seconds * 960) : 0);
    track.insert(track.end(), {0x80, static_cast<uint8_t>(k), 0});
  }
  // Without notes there is no release to carry the length, so the end-of-track event does.
  Quantity(track, n == 0 ? static_cast<uint32_t>(seconds * 960) : 0);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  Bytes file{'M', 'T', 'h', 'd'};
  Be(file, 6, 4);
  Be(file, 0, 2);
  Be(file, 1, 2);
  // 480 ticks per quarter. The track sets no tempo, so the MIDI default of 120 bpm applies.
  Be(file, 480, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  Be(file, static_cast<uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

bool Write(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool good = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed whether or not the write succeeded, and a failed close counts as a failure
  // because buffered data may only reach the disk then.
  return std::fclose(f) == 0 && good;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vornx-bench-files FOLDER SECONDS\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int32_t seconds = std::atoi(argv[2]);
  // atoi gives 0 for text that does not start with a number, so such input is refused here as
  // well.
  if (seconds < 1 || seconds > 600) {
    std::fprintf(stderr, "vornx-bench-files: SECONDS is 1 to 600\n");
    return 2;
  }
  bool good = Write(folder + "/sine.sf2", SoundFont());
  // 128 notes use keys 0..127, all that MIDI has.
  for (int32_t n : {0, 16, 64, 128}) {
    good = good && Write(folder + "/notes-" + std::to_string(n) + ".mid", Notes(n, seconds));
  }
  if (!good) {
    std::fprintf(stderr, "vornx-bench-files: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
