// One voice: the whole run-time state of one sounding or recording instance of a Zone, with
// its envelope runners and modulation slots. 128 of them exist, built once at start.
#pragma once

#include <cstdint>

#include "data/records/ControllerRecord.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/PatternRecord.h"
#include "data/records/ZoneRecord.h"

// Stages of an envelope runner; a voice ends when its amplitude runner is Done.
enum EnvelopeStage : int32_t {
  kStageAttack = 0,
  kStageDecay = 1,
  kStageRelease = 2,
  kStageSustain = 5,
  kStageDone = 10,
};

// Steps and lengths are taken from the Envelope when the voice starts.
struct EnvelopeRunner {
  int32_t Stage{};
  float AttackStep{};  // level change per buffer
  float DecayStep{};
  float ReleaseStep{};
  int32_t AttackBuffers{};  // segment lengths in buffers
  int32_t DecayBuffers{};
  int32_t ReleaseBuffers{};
  int32_t Count{};  // buffers done in the current segment
  float Level{};
  EnvelopeRecord* Envelope{};
};

// The amplitude runner has no level of its own: its level is the voice's AmpLevel.
struct AmpEnvelopeRunner {
  int32_t Stage{};
  float AttackStep{};
  float DecayStep{};
  float ReleaseStep{};
  int32_t AttackBuffers{};
  int32_t DecayBuffers{};
  int32_t ReleaseBuffers{};
  int32_t Count{};
  EnvelopeRecord* Envelope{};
};

// One of a voice's 30 slots, each bound to one routing destination; it runs a private copy
// of the Controller so that every voice keeps its own phase and step.
struct ModulationSlot {
  uint8_t active{};              // 1: the slot modulates its destination
  int32_t* savedStepLink{};      // the library Controller's savedStep, written when the voice ends
  ControllerRecord controller{};  // the Controller as it was when the voice started
};

constexpr int32_t kModulationSlots = 30;
constexpr int32_t kResonatorDelayFloats = 1025;
constexpr int32_t kAuditionKey = 127;  // Key of a Sample editor audition voice

struct Voice {
  Voice() noexcept;  // runs ConstructVoice

  Voice* Next{};
  int32_t FinishRequest{};  // recording voice: 1 asks the render cycle to retire it
  int32_t Key{};            // 0..127; 127 marks an audition voice
  int32_t KeyHeld{};
  int32_t Age{};  // gVoiceSerial at the start; smaller is older
  int32_t Stolen{};
  int32_t SostenutoHeld{};
  int32_t Layer{};    // Voice Layer 0..15
  int32_t Channel{};  // MIDI channel 0..15
  float ResonatorDelay[kResonatorDelayFloats]{};  // play mode 8: left 0..511, right 512..1023
  double ResonatorGain{};
  double ResonatorB1{};
  double ResonatorB2{};
  double ResonatorInputScale{};
  float ResonatorHistory[12]{};
  double ResonatorFrequency{};
  double ResonatorRadius{};
  double BiquadA0{};
  double BiquadA1{};
  double BiquadA2{};
  double BiquadB1{};
  double BiquadB2{};
  float BiquadHistory[12]{};
  double BiquadDamping{};
  double BiquadWarp{};
  double FormantCos[3]{};
  double FormantGain[3]{};
  float FormantHistory[36]{};
  double FormantFrequency[3]{};
  double FormantRatio[2]{};
  VoiceZoneCopy* ZoneFields{};  // the zone's own play fields; the play position is written there
  VoiceZoneCopy ZoneCopy{};     // the zone's play fields, copied when the voice starts
  int32_t* ZoneVoiceCount{};    // the zone's soundingVoices counter
  ZoneRecord* Zone{};
  int32_t Position{};  // Sample Buffer frame played (recording voice: its monitor's frame)
  int32_t PatternStart{};
  int32_t FadePosition{};
  float FadeFactor{};  // negative while no crossfade runs
  int32_t ResonatorDelayIndex{};
  int32_t Direction{};  // 0 forward, 1 backward
  int32_t FadeDirection{};
  int32_t FirstPass{};  // recording voice: 1 until the recording first wraps
  int32_t FadeIn{};
  int32_t FadeOut{};
  int32_t FadeOutCount{};
  int32_t WritePosition{};  // recording voice: next frame written
  int32_t GateOpen{};
  float InputLevel{};
  float Feedback{};
  float Overdrive{};
  float PrevRecordGain{};
  float PrevMonitorGain{};
  float RecordGain{};
  int16_t GateOnLevel{};
  int16_t GateOffLevel{};
  int32_t RecordedFrames{};
  float VelocityGain{};
  float AmpLevel{};
  float Speed{};
  float ScrubSpeed{};
  float PitchRatio{};
  float Fuzz{};
  int32_t Spiral{};
  float WaveLevel{};
  float OscillatorPhase{};
  AmpEnvelopeRunner AmpEnvelope{};
  EnvelopeRunner FreqEnvelope{};
  EnvelopeRunner QEnvelope{};
  EnvelopeRunner WaveEnvelope{};
  PatternElement CurrentElement{};
  int32_t ElementRepeat{};
  float Fraction{};
  float FadeFraction{};
  float Resonance{};
  float Depth{};
  int32_t ControlledStart{};
  int32_t ControlledPattern{};
  ModulationSlot Slots[kModulationSlots]{};
};

// Static initialisation: the filter defaults of a new voice (every other field is zero).
void ConstructVoice(Voice& voice) noexcept;
