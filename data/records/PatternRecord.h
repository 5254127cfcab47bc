// Patterns: the element sequences that the pattern play modes step through, and the four
// controller maps through which control sets one parameter of one element.
#pragma once

#include <cstdint>

constexpr int kMaxPatternElements = 10;
constexpr int kPatternMapCount = 4;         // maps of the parameters "Pattern parm. 1" to "4"
constexpr int kPatternMapValueCount = 128;  // one entry per control value

// Each parameter is a pair: the current value (played, changed by control) and the edited setting.
struct PatternElement {
  int32_t offset;
  int32_t offsetSetting;
  int32_t length;
  int32_t lengthSetting;
  int32_t repeats;  // extra repetitions: the element plays repeats + 1 times
  int32_t repeatsSetting;
  float pitch;
  float pitchSetting;
  float amplitude;
  float amplitudeSetting;
  float pan;  // 0 left .. 1 right
  float panSetting;
  int32_t direction;  // 0 forward, 1 backward (the renderers play any non-zero value backward)
  int32_t directionSetting;
  int32_t number;          // 1-based position in the chain
  int32_t followerNumber;  // element played after this one
  int32_t last;            // 1 on the last element of the chain
  PatternElement* next;      // run time
  PatternElement* follower;  // run time
  uint8_t reserved76[8];
  float amplitudePrevious;  // run time: where the crossfading pattern mode starts its amplitude glide
  float panPrevious;        // run time: copy of pan made when a voice starts
  uint8_t reserved92[4];
  uint8_t reserved96[40];
  uint8_t reserved136[4];
};

// One of a Pattern's four maps: control value v writes values[v] into one field of one element.
struct PatternControllerMap {
  void* target;  // run time: the element field written (int32_t or float), or &gPatternMapNoTarget
  uint8_t targetIsFloat;
  uint8_t reserved5[3];
  PatternElement* targetElement;  // run time
  int32_t parameter;  // 0 none, 1 offset, 2 length, 3 repeats, 4 pitch, 5 amplitude, 6 pan, 7 direction
  int32_t targetElementNumber;  // 1-based; 0 = none
  int32_t rangeMin;
  int32_t low;
  int32_t rangeMax;
  int32_t high;
  float values[kPatternMapValueCount];
  uint8_t reserved548[64];
};

// The word a map without target writes into; nothing reads it. Written by the audio thread
// when control reaches a map (under gEngineLock); its value has no meaning.
extern int32_t gPatternMapNoTarget;

struct PatternRecord {
  char name[16];
  int32_t elementCount;  // 1..10
  PatternElement firstElement;  // the further elements are separate blocks chained by next
  PatternControllerMap controllerMaps[kPatternMapCount];
  uint8_t reserved2608[32];
};
