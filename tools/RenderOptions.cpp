// Parsing of the offline renderer's options. Every number is read whole and range-checked.
#include "tools/RenderOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/devices/BufferSizeChoices.h"
#include "tools/AnalysisFields.h"

// Turns the command line into a RenderOptions, or into a message that names what is wrong.
// ParseRenderOptions walks the arguments once, hands structured values to a small parser for that
// option's form, and fills a local copy that replaces the caller's only when everything has
// passed. The small parsers build on ParseInt for whole numbers and ParseZone for field=value
// lists. Checks that involve several options, such as the zone numbers in maps, wait until the
// walk is over, so those options may come in any order.
const char* const kRenderUsage =
    "usage: vornx-render [options]\n"
    "  --tone HZ                 Sample Buffer holds a sine tone (default 440)\n"
    "  --sample FILE[@FRAME]     AIFF or Sound Designer II file in the Sample Buffer at FRAME\n"
    "                            (default 0) instead of the tone; one file only\n"
    "  --setup FILE              the scene is this Setup file, with its libraries and samples\n"
    "  --save-setup FILE         the loaded Setup saved again as FILE (needs --setup)\n"
    "  --zone field=value,...    one more zone: the default zone with these fields\n"
    "  --library-sample FILE     the next Sample Library entry (1, 2, ...), for Load and DynL\n"
    "                            zones (loadFileNumber, dynSlot1..dynSlot8); repeatable\n"
    "  --recordings DIR          the folder where LSes zones find their recordings\n"
    "  --map layer:channel:lo-hi:zone   keys lo..hi of a layer (channel 1..16) play a zone\n"
    "  --scale chromatic|unison  key pitches (default chromatic)\n"
    "  --route L:SOURCE:BIT[+BIT...]  control source 0..255 of layer L drives parameters 0..31\n"
    "  --table N=V,V,...         Table N (1..256) holds these values (1..512 of them)\n"
    "  --controller K:field=value,...  Controller K (1..100) with these record fields; a new\n"
    "                            one is a modulator stepping the Default Table at rate 0.5\n"
    "  --max-voices N            voice limit, 1..128 (default 16)\n"
    "  --midi FILE.mid           Standard MIDI File to play (format 0 or 1)\n"
    "  --buffer N                64, 128, 256, 512, 1024 or 2048 frames (default 512)\n"
    "  --tail SECONDS            rendered after the last event (default 1)\n"
    "  --out FILE.wav|FILE.aif   output pair 1, 16-bit\n"
    "  --float                   32-bit float WAV instead\n"
    "  --input FILE.wav          16-bit 44.1 kHz WAV played into input pair 1\n"
    "  --write-buffer FILE.wav   the Sample Buffer after the run, 16-bit WAV\n"
    "  --follower-pair N         input 1..4 the followers and trackers analyse, 0 none\n"
    "  --follower I:field=value,...  input follower I (1 or 2): on, channel, note,\n"
    "                            threshold, controller\n"
    "  --tracker I:field=value,...   pitch tracker I (1 or 2): on, channel, output,\n"
    "                            lowestHz, highestHz\n"
    "  --midi-log FILE           every posted MIDI event: buffer number and bytes in hex\n";

namespace {

// Writes `value` only on success. The copy is needed because strtol wants a terminated string,
// which a string_view does not promise. The end pointer must reach the end of the text, so "12a"
// fails, and errno catches numbers too large for a long.
bool ParseInt(std::string_view text, int32_t lo, int32_t hi, int32_t& value) {
  // 15 characters leave room for every int32_t in plain form: -2147483648 takes 11.
  if (text.empty() || text.size() > 15) return false;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || end != s.c_str() + s.size() || v < lo || v > hi) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// The counterpart of ParseInt for fractions. strtod also reads "inf" and "nan", hence the isfinite
// test: a NaN would slip through the range check, since both v < lo and v > hi are false for it.
bool ParseNumber(std::string_view text, double lo, double hi, double& value) {
  if (text.empty() || text.size() > 31) return false;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) {
    return false;
  }
  value = v;
  return true;
}

// Splits the list into settings in the order given, without checking names or values. Only the
// first "=" of an item separates, and an empty value is kept: "a=,b=1=2" gives a with "" and b
// with "1=2". One trailing comma is accepted, because the remaining text is then empty and the
// loop ends, but "a=1,,b=2" fails on its empty item. Items read before a failure stay in
// `settings`.
bool ParseZone(std::string_view text, std::vector<ZoneFieldSetting>& settings) {
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    settings.push_back({std::string(item.substr(0, equals)), std::string(item.substr(equals + 1))});
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // Empty text skips the loop and is refused here.
  return !settings.empty();
}

// For example, "0:1:36-60:2" gives layer 0, channel 0 (1 on the command line), keys 36 to 60 and
// zone 2.
bool ParseMap(std::string_view text, LayerMapping& map) {
  std::string_view parts[4];
  for (int i = 0; i < 4; ++i) {
    const size_t colon = text.find(':');
    // A colon must follow each of the first three parts and none may follow the fourth, so too few
    // and too many parts both fail.
    if ((colon == std::string_view::npos) != (i == 3)) return false;
    parts[i] = text.substr(0, colon);
    if (colon != std::string_view::npos) text.remove_prefix(colon + 1);
  }
  const size_t dash = parts[2].find('-');
  if (dash == std::string_view::npos) return false;
  int32_t channel;
  // The order of these tests matters: map.lowKey must be set before it serves as the lower limit
  // for highKey. "60-36" therefore fails, while "60-60" maps a single key. The zone limit of 64 is
  // only a first bound; ParseRenderOptions compares the number with the zones that exist.
  if (!ParseInt(parts[0], 0, 15, map.layer) || !ParseInt(parts[1], 1, 16, channel) ||
      !ParseInt(parts[2].substr(0, dash), 0, 127, map.lowKey) ||
      !ParseInt(parts[2].substr(dash + 1), map.lowKey, 127, map.highKey) ||
      !ParseInt(parts[3], 1, 64, map.zone)) {
    return false;
  }
  map.channel = channel - 1;
  return true;
}

// I:field=value,...: fields of follower or tracker I (1 or 2), each name known to `field`.
template <typename Settings>
bool ParseAnalysis(std::string_view text, int32_t* (*field)(Settings&, std::string_view),
                   std::vector<AnalysisSetting>& out) {
  // The command line counts from 1 and the stored index from 0, so only 1 and 2 pass and become 0
  // and 1.
  const size_t colon = text.find(':');
  int32_t index = 0;
  if (colon == std::string_view::npos || !ParseInt(text.substr(0, colon), 1, 2, index)) return false;
  std::vector<ZoneFieldSetting> fields;
  if (!ParseZone(text.substr(colon + 1), fields)) return false;
  // A throwaway object: `field` is called on it only to learn, from a null or non-null answer,
  // whether the name is known. The value goes into `out`, not into the probe.
  Settings probe{};
  for (const ZoneFieldSetting& f : fields) {
    int32_t value = 0;
    if (!field(probe, f.field) ||
        !ParseInt(f.value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                  value))
      return false;
    out.push_back({index - 1, f.field, value});
  }
  return true;
}

// L:SOURCE:BIT[+BIT...]; the message names the part out of range.
bool ParseRoute(std::string_view text, RouteSetting& route, std::string& fault) {
  const size_t first = text.find(':');
  // Without a first colon the second search must be skipped: npos + 1 wraps to 0 and would search
  // from the start again.
  const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) {
    fault = "--route takes layer:source:bit[+bit...]";
    return false;
  }
  const std::string_view layer = text.substr(0, first);
  const std::string_view source = text.substr(first + 1, second - first - 1);
  if (!ParseInt(layer, 0, 15, route.layer)) {
    fault = "--route layer " + std::string(layer) + " is not 0..15";
    return false;
  }
  if (!ParseInt(source, 0, 255, route.source)) {
    fault = "--route source " + std::string(source) + " is not 0..255";
    return false;
  }
  // Bits are combined with OR, so a repeated one counts once: "0+3+3" gives 1 | 8 = 9.
  route.mask = 0;
  std::string_view bits = text.substr(second + 1);
  while (true) {
    const size_t plus = bits.find('+');
    const std::string_view bit = bits.substr(0, plus);
    int32_t n;
    // An empty piece, as after the plus in "3+", is refused by ParseInt and ends the loop with a
    // message.
    if (!ParseInt(bit, 0, 31, n)) {
      fault = "--route bit " + std::string(bit) + " is not 0..31";
      return false;
    }
    // The unsigned 1 lets bit 31 be set without shifting into a sign bit.
    route.mask |= uint32_t{1} << n;
    if (plus == std::string_view::npos) return true;
    bits.remove_prefix(plus + 1);
  }
}

// N=V,V,...: the values of Table N.
bool ParseTable(std::string_view text, TableSetting& table) {
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos || !ParseInt(text.substr(0, equals), 1, kMaxRenderTables, table.number))
    return false;
  text.remove_prefix(equals + 1);
  while (true) {
    const size_t comma = text.find(',');
    double v;
    // The size is tested before the push, so 512 values fit and the next one fails. Unlike in
    // ParseZone, a trailing comma is an error, because the empty piece after it is not a number.
    if (!ParseNumber(text.substr(0, comma), -1e9, 1e9, v) || table.values.size() >= kMaxRenderTableValues)
      return false;
    table.values.push_back(static_cast<float>(v));
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

// K:field=value,...: the fields of Controller K, checked by name when the scene is built.
bool ParseController(std::string_view text, ControllerSetting& controller) {
  const size_t colon = text.find(':');
  // The parts are tried from left to right and the first failure stops the rest.
  // "3:rate=0.5,step=-1" gives number 3 and two settings.
  return colon != std::string_view::npos &&
         ParseInt(text.substr(0, colon), 1, kMaxRenderControllers, controller.number) &&
         ParseZone(text.substr(colon + 1), controller.fields);
}

bool IsBufferChoice(int32_t frames) {
  for (int32_t choice : gBufferSizeChoices) {
    if (choice == frames) return true;
  }
  return false;
}

// The text must be longer than the ending, so a bare ".wav" with no name before it is refused and
// the subtraction cannot wrap. Case counts: ".WAV" does not match ".wav".
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// FILE or FILE@FRAME: a last "@" followed by digits only places the file; any other "@" is
// part of the name.
bool ParseSample(std::string_view text, std::string& path, int32_t& frame) {
  const size_t at = text.rfind('@');
  // Searching from the right makes only the last "@" count: "a@b@100" is the file "a@b" at frame
  // 100, while "a@" and "a@x" are whole file names.
  const bool placed = at != std::string_view::npos && at + 1 < text.size() &&
                      text.find_first_not_of("0123456789", at + 1) == std::string_view::npos;
  frame = 0;
  // Digits after the "@" that are out of range are an error and do not fall back to being part of
  // the name: "a@88200" fails, since the last frame is 88199.
  if (placed && !ParseInt(text.substr(at + 1), 0, kRenderSampleFrames - 1, frame)) return false;
  path = std::string(placed ? text.substr(0, at) : text);
  // Catches "@100" as well, where nothing is left for the name.
  return !path.empty();
}

}  // namespace

bool ParseRenderOptions(std::span<const char* const> args, RenderOptions& options,
                        std::string& message) {
  RenderOptions parsed;
  bool floatOutput = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    if (option == "--help") {
      // The walk goes on after --help, so a bad option later in the line still makes the parse
      // fail.
      parsed.help = true;
      continue;
    }
    if (option == "--float") {
      floatOutput = true;
      continue;
    }
    // An option with a value must be named both here and in the chain below. If it is missing here
    // it is reported as unknown; if it is missing only below, it ends in the last branch and its
    // value is taken as the output path.
    const bool takesValue = option == "--tone" || option == "--zone" || option == "--map" ||
                            option == "--scale" || option == "--max-voices" ||
                            option == "--midi" || option == "--buffer" || option == "--tail" ||
                            option == "--out" || option == "--sample" || option == "--input" ||
                            option == "--write-buffer" || option == "--setup" ||
                            option == "--save-setup" || option == "--follower-pair" ||
                            option == "--follower" || option == "--tracker" ||
                            option == "--midi-log" || option == "--route" ||
                            option == "--library-sample" || option == "--recordings" ||
                            option == "--table" || option == "--controller";
    if (!takesValue) {
      message = "unknown option " + std::string(option);
      return false;
    }
    if (i + 1 >= args.size()) {
      message = std::string(option) + " needs a value";
      return false;
    }
    // The next argument is the value whatever it looks like: "--midi --float" takes "--float" as
    // the file name.
    const std::string_view value = args[++i];
    bool good = true;
    if (option == "--tone") {
      good = ParseNumber(value, 1.0, 20000.0, parsed.toneHz);
    } else if (option == "--zone") {
      // Each --zone adds its own list, and its position gives the zone number that --map uses. The
      // list is added before it is parsed so that it can be filled in place; on failure it goes
      // away with `parsed`.
      parsed.zones.emplace_back();
      good = ParseZone(value, parsed.zones.back());
    } else if (option == "--map") {
      LayerMapping map{};
      good = ParseMap(value, map);
      if (good) parsed.maps.push_back(map);
    } else if (option == "--route") {
      RouteSetting route{};
      // ParseRoute has already written a precise message, so this returns at once instead of
      // reaching the general "bad value" text below.
      if (!ParseRoute(value, route, message)) return false;
      parsed.routes.push_back(route);
    } else if (option == "--table") {
      parsed.tables.emplace_back();
      good = ParseTable(value, parsed.tables.back());
    } else if (option == "--controller") {
      parsed.controllers.emplace_back();
      good = ParseController(value, parsed.controllers.back());
    } else if (option == "--scale") {
      good = value == "chromatic" || value == "unison";
      parsed.unison = value == "unison";
    } else if (option == "--max-voices") {
      good = ParseInt(value, 1, 128, parsed.maxVoices);
    } else if (option == "--midi") {
      parsed.midiPath = value;
      good = !value.empty();
    } else if (option == "--buffer") {
      // 1..4096 only bounds the number; gBufferSizeChoices decides which sizes are accepted, so
      // 500 passes the first test and fails the second unless it is listed there.
      good = ParseInt(value, 1, 4096, parsed.bufferFrames) && IsBufferChoice(parsed.bufferFrames);
    } else if (option == "--tail") {
      good = ParseNumber(value, 0.0, 3600.0, parsed.tailSeconds);
    } else if (option == "--sample") {
      // One file in the Sample Buffer: a second one would silently take the first one's place.
      if (!parsed.samplePath.empty()) {
        message = "--sample may be given once";
        return false;
      }
      good = ParseSample(value, parsed.samplePath, parsed.sampleFrame);
    } else if (option == "--input") {
      parsed.inputPath = value;
      good = !value.empty();
    } else if (option == "--setup") {
      parsed.setupPath = value;
      good = !value.empty();
    } else if (option == "--library-sample") {
      parsed.librarySamples.emplace_back(value);
      good = !value.empty();
    } else if (option == "--recordings") {
      parsed.recordingsFolder = value;
      good = !value.empty();
    } else if (option == "--save-setup") {
      parsed.saveSetupPath = value;
      good = !value.empty();
    } else if (option == "--follower-pair") {
      good = ParseInt(value, 0, 4, parsed.followerPair);
    } else if (option == "--follower") {
      good = ParseAnalysis<InputFollowerSettings>(value, FollowerField, parsed.followers);
    } else if (option == "--tracker") {
      good = ParseAnalysis<PitchTrackerSettings>(value, TrackerField, parsed.trackers);
    } else if (option == "--midi-log") {
      parsed.midiLogPath = value;
      good = !value.empty();
    } else if (option == "--write-buffer") {
      parsed.writeBufferPath = value;
      good = EndsWith(value, ".wav");
    } else {
      // Only --out gets here, the one name in takesValue without a branch of its own.
      parsed.outPath = value;
      good = EndsWith(value, ".wav") || EndsWith(value, ".aif") || EndsWith(value, ".aiff");
    }
    if (!good) {
      message = "bad value for " + std::string(option) + ": " + std::string(value);
      return false;
    }
  }
  // Decided after the walk because --float may stand before or after --out. Without --out the path
  // is empty, both tests are false, and the format is one of the WAV kinds.
  const bool aiff = EndsWith(parsed.outPath, ".aif") || EndsWith(parsed.outPath, ".aiff");
  if (floatOutput && aiff) {
    message = "--float writes WAV only";
    return false;
  }
  parsed.format = aiff ? OutputFormat::Aiff16 : (floatOutput ? OutputFormat::WavFloat : OutputFormat::Wav16);
  if (!parsed.saveSetupPath.empty() && parsed.setupPath.empty()) {
    message = "--save-setup needs --setup";
    return false;
  }
  // "--scale chromatic" passes even with a Setup, because it leaves `unison` false. Routes, Tables
  // and Controllers are not tested here, so they can be combined with a Setup.
  if (!parsed.setupPath.empty() && (!parsed.zones.empty() || !parsed.maps.empty() || parsed.unison ||
                                    !parsed.librarySamples.empty())) {
    message = "--zone, --map, --scale and --library-sample build the tone scene: the Setup brings its own";
    return false;
  }
  // Without --zone there is still one zone, the default one. "--map 0:1:0-127:1" is then valid by
  // itself, while the same map with zone 2 is refused; two --zone options make zones 1 and 2
  // valid.
  const int32_t zoneCount = parsed.zones.empty() ? 1 : static_cast<int32_t>(parsed.zones.size());
  for (const LayerMapping& map : parsed.maps) {
    if (map.zone > zoneCount) {
      message = "--map names zone " + std::to_string(map.zone) + ", but only " +
                std::to_string(zoneCount) + " exist";
      return false;
    }
  }
  options = std::move(parsed);
  return true;
}
