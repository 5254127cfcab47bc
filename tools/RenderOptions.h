// The command line of the offline renderer: what to play, on which scene, and where to.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ZoneFieldSetting {
  std::string field;
  std::string value;
};

struct LayerMapping {
  int32_t layer;    // 0..15
  int32_t channel;  // 0..15
  int32_t lowKey;   // 0..127
  int32_t highKey;  // lowKey..127
  int32_t zone;     // 1-based: zone 1 is the first --zone (or the default zone)
};

// One field of input follower or pitch tracker `index` (0 or 1) set from the command line.
struct AnalysisSetting {
  int32_t index;
  std::string field;
  int32_t value;  // kept as given: the engine holds it to the field's range at use
};

// A routing of the played Preset: control source `source` of `layer` drives the destinations
// of `mask`, added to what the scene routes already.
struct RouteSetting {
  int32_t layer;   // 0..15
  int32_t source;  // ControllerSource 0..255
  uint32_t mask;   // RoutingMask
};

// --table N=V,V,...: Table N (1-based) holds these values, its length their count.
struct TableSetting {
  int32_t number;  // 1..256
  std::vector<float> values;  // 1..512 of them
};

// --controller K:field=value,...: fields of Controller K (1-based) by their record names.
struct ControllerSetting {
  int32_t number;  // 1..100
  std::vector<ZoneFieldSetting> fields;
};

enum class OutputFormat { Wav16, WavFloat, Aiff16 };

constexpr int32_t kRenderSampleFrames = 88200;  // the Sample Buffer of a render: two seconds
constexpr int32_t kMaxRenderTables = 256;        // the Table Library's size
constexpr size_t kMaxRenderTableValues = 512;    // values a Table holds
constexpr int32_t kMaxRenderControllers = 100;   // the Controller Library's size

struct RenderOptions {
  double toneHz = 440.0;
  std::string samplePath;   // --sample: this file instead of the tone
  int32_t sampleFrame = 0;  // where its first frame goes, 0..kRenderSampleFrames - 1
  std::string inputPath;    // --input: a WAV file fed as input pair 1
  std::string writeBufferPath;  // --write-buffer: the Sample Buffer after the run, as WAV
  std::string setupPath;      // --setup: the scene is this Setup file with its libraries
  std::string saveSetupPath;  // --save-setup: the loaded Setup written back here
  std::vector<std::string> librarySamples;  // --library-sample: Sample Library entries 1..n
  std::string recordingsFolder;             // --recordings: where LSes zones find "Rec %03d"
  std::vector<std::vector<ZoneFieldSetting>> zones;  // one list of settings per --zone
  std::vector<LayerMapping> maps;
  std::vector<RouteSetting> routes;  // --route
  std::vector<TableSetting> tables;  // --table
  std::vector<ControllerSetting> controllers;  // --controller
  bool unison = false;  // --scale unison: every key at the zone's own pitch
  int32_t maxVoices = 16;
  std::string midiPath;
  int32_t bufferFrames = 512;
  double tailSeconds = 1.0;
  std::string outPath;
  OutputFormat format = OutputFormat::Wav16;
  int32_t followerPair = -1;  // --follower-pair: the input the followers analyse; -1 as is
  std::vector<AnalysisSetting> followers;  // --follower
  std::vector<AnalysisSetting> trackers;   // --tracker
  std::string midiLogPath;  // --midi-log: every posted event with its buffer number
  bool help = false;
};

// The usage text printed by --help and after a usage error.
extern const char* const kRenderUsage;

// Parses the arguments after the program name. False with a message naming the option or value
// at fault.
bool ParseRenderOptions(std::span<const char* const> args, RenderOptions& options,
                        std::string& message);
