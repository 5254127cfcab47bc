// One Zone: a region of the Sample Buffer with everything needed to play, record, load or copy
// into it. Its play fields are one nested VoiceZoneCopy that a voice copies whole at note-on.
#pragma once

#include <cstdint>

struct EnvelopeRecord;
struct PatternRecord;
struct PatternElement;
struct SampleFileRecord;

// Zone types (ZoneRecord.play.type). Type 4 is never used.
constexpr int32_t kZonePlay = 0;
constexpr int32_t kZoneRec = 1;
constexpr int32_t kZoneLoad = 2;
constexpr int32_t kZoneDynL = 3;
constexpr int32_t kZoneCopy = 5;
constexpr int32_t kZoneLSes = 6;

// Play modes (playMode, playModeSetting): 0 forward, 1 backward, 2 forward and backward,
// 3 spiral, 4 pattern, 5 pattern with crossfades, 6 silent, 7 scrub, 8 resonator,
// 9 two-table oscillator.
constexpr int32_t kPlayModeSpiral = 3;
constexpr int32_t kPlayModePattern = 4;
constexpr int32_t kPlayModePatternCrossfade = 5;
constexpr int32_t kPlayModeSilent = 6;
constexpr int32_t kPlayModeScrub = 7;
constexpr int32_t kPlayModeResonator = 8;
constexpr int32_t kLastPlayMode = 9;

// Letters that zone lists show before a zone's name, indexed by type (Mac Roman; type 4 blank).
extern const char gZoneTypeLetters[7];

// The play fields. Curve pointers are the values of the Table that maps a control value for one
// parameter (null for "Ignore"); the Table numbers behind them are among the settings.
struct VoiceZoneCopy {
  int32_t id;  // random 16-bit number, sign-extended; voices find their zone by it
  int32_t type;
  int32_t isProtected;  // non-zero: never stolen
  int32_t jumpToStart;  // non-zero: a new voice begins at the region start
  int32_t playPosition;
  int32_t direction;  // play mode 2: 0 forward, non-zero backward
  int32_t endMode;    // 0 loops, other values play once; 2 also ignores note-off
  int32_t noControl;
  int32_t continueControllers;
  int32_t filterType;  // 0 none, 1 resonator, 2 low-pass, 3 high-pass, 4 three formants
  float filterFrequency;
  float filterQ;
  float filterFrequencyDepth;
  float filterQDepth;
  int32_t inputChannels;
  uint8_t reserved84[8];
  float* waveMixCurve;
  int32_t soundingVoices;  // run time
  int32_t voiceLimit;      // 8, 16, 32 or 128
  float level;
  float waveMix;
  int32_t startOffset;
  int32_t gateOff;
  uint8_t reserved120[4];
  float panLeft;
  float panRightPrevious;
  float panRight;
  int32_t outputBus;  // 0..3 for A..D
  int32_t inputPair;  // 0..3
  int32_t dynamicLength;  // -1 while the length curve of a Rec. zone is "Dynamic"
  int32_t linkedZone;     // equal to the zone's own index when not linked
  uint8_t reserved152[20];
  int32_t tableWriteLength;
  int32_t tableWriteSelect;
  int32_t tableWriteIndex;
  float tableWriteValue;
  int32_t startCopy;
  int32_t start;
  int32_t end;
  int32_t length;
  int32_t range;
  int32_t absoluteStart;
  int32_t relativeStart;
  int32_t previousStart;
  int32_t baseLength;
  int32_t overdub;
  float inputLevel;
  float feedback;
  float overdrive;
  float erase;
  int16_t gateOn;
  uint8_t reserved246[2];
  int32_t autoSave;
  float* waveTableA;
  float* waveTableB;
  uint8_t reserved260[4];
  float* relativeStartCurve;
  float* lengthCurve;
  float* absoluteStartCurve;
  float* inputLevelCurve;
  float* feedbackCurve;
  float* overdriveCurve;
  float* thresholdCurve;
  float* fuzzCurve;
  float* velocityCurve;
  float* patternSelectCurve;
  float* spiralCurve;
  float* envelopeSelectCurve;
  float* resonanceCurve;
  float* resonanceDepthCurve;
  float* panCurve;
  float* tuningCurve;
  float* levelCurve;
  float* scrubCurve;
  float* filterFrequencyCurve;
  float* filterQCurve;
  PatternRecord* pattern;
  PatternElement* patternElements;  // the Pattern's first element
  int32_t patternNumber;  // run time: 1-based Pattern chosen by control; 0 = use `pattern`
  int32_t spiral;
  float fuzz;
  float resonance;
  float resonanceDepth;
  float levelPrevious;
  float panLeftPrevious;
  int32_t playMode;
  float pitchRatio;
  int32_t scrub;
};

// One file slot of a DynL zone. `filePresent` says the slot holds a file: a decoded zone knows
// only that, and relinking finds `file` again from `fileNumber`.
struct DynLoadSlot {
  SampleFileRecord* file;
  int32_t fileNumber;  // 1-based position in the Sample Library
  bool filePresent;
};

constexpr int kDynSlotCount = 8;           // slots in use
constexpr int kDynReservedSlotCount = 24;  // kept, never used
constexpr int kDynSlotImageSize = 8;    // bytes a slot takes in a stored zone

struct ZoneRecord {
  int32_t index;  // own position in gZones
  int32_t filterPanelShown;
  char name[16];

  VoiceZoneCopy play;

  EnvelopeRecord* ampEnvelope;
  int32_t ampEnvelopeIndex;
  EnvelopeRecord* frequencyEnvelope;
  int32_t frequencyEnvelopeIndex;
  EnvelopeRecord* qEnvelope;
  int32_t qEnvelopeIndex;
  EnvelopeRecord* waveEnvelope;
  int32_t waveEnvelopeIndex;
  int32_t startUnits;
  int32_t startRemainder;
  int32_t lengthUnits;
  int32_t lengthRemainder;
  int32_t rangeUnits;
  int32_t rangeRemainder;
  int32_t transpose;  // cents
  int32_t fineTune;   // cents
  int32_t spiralSetting;
  int32_t playModeSetting;
  int32_t inputLevelSetting;
  int32_t levelSetting;
  int32_t feedbackSetting;
  int32_t overdriveSetting;
  int32_t gateOnSetting;
  int32_t copySource;  // non-zero "Output", 0 "Process"
  int32_t fuzzSetting;
  int32_t panSetting;  // -100..100
  int32_t resonanceSetting;
  int32_t depthSetting;
  int32_t waveTableANumber;
  int32_t waveTableBNumber;
  int32_t waveEnvelopeNumber;
  uint8_t reserved516[8];
  int32_t waveMixTable;
  int32_t patternSetting;  // 1-based Pattern of the pattern play modes
  uint8_t reserved532[4];
  int32_t copyOffsetUnits;
  int32_t copyOffsetRemainder;
  int32_t copyLengthUnits;
  int32_t copyLengthRemainder;
  char loadFileName[32];
  int32_t recordingBase;  // LSes: added to the key offset to number "Rec %03d"
  int32_t relativeStartTable;
  int32_t lengthTable;
  int32_t absoluteStartTable;
  int32_t inputLevelTable;
  int32_t feedbackTable;
  int32_t overdriveTable;
  int32_t thresholdTable;
  int32_t patternSelectTable;
  int32_t spiralTable;
  int32_t fuzzTable;
  int32_t resonanceTable;
  int32_t resonanceDepthTable;
  int32_t panTable;
  int32_t tuningTable;
  int32_t levelTable;
  int32_t loadFileDataFork;  // the Load file's data-fork flag, copied from its sample file
  int32_t noControlSetting;
  int32_t ampEnvelopeNumber;
  int32_t envelopeSelectTable;
  int32_t envelopeSelect;  // run time
  int32_t scrubSetting;
  int32_t scrubTable;
  int32_t usedInPreset;  // run time
  int32_t velocityTable;
  SampleFileRecord* loadFile;
  int32_t loadFileNumber;
  int32_t dynMode;
  int32_t dynListen;
  int32_t dynOffset;
  int32_t dynOnlyOne;
  int32_t dynMerge;
  int32_t dynLevel;
  DynLoadSlot dynSlots[kDynSlotCount];
  uint8_t dynReservedSlots[kDynReservedSlotCount * kDynSlotImageSize];
  int32_t dynSlotsUsed;  // 0..8
  int32_t continueSetting;
  int32_t filterFrequencyIndex;  // 0..99
  int32_t frequencyEnvelopeNumber;
  int32_t filterQIndex;  // 0..99
  int32_t qEnvelopeNumber;
  int32_t filterFrequencyTable;
  int32_t filterQTable;
  int32_t filterFrequencyDepthSetting;
  int32_t filterQDepthSetting;
  int32_t inputChannelsSetting;
  int32_t gateOffSetting;
  int32_t reservedTableNumber;  // never set; the Table Library's in-use test compares it
  int32_t playStereoFile;
  int32_t loadOption;
  int32_t outputSetting;
  int32_t inputSetting;
  int32_t colour;
  uint8_t reserved1044[52];
};
