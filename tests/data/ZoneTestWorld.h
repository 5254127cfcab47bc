// A small world of libraries for zone tests: the Default Table, two Envelopes, one Pattern, two
// Tables, known filter curves and a Sample Buffer of 1,000,000 frames; restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "data/records/BuiltinTables.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/FilterCurves.h"
#include "data/libraries/Libraries.h"
#include "data/records/PatternRecord.h"
#include "data/samples/SampleBufferSize.h"
#include "data/records/TableRecord.h"

// SetUp saves the library globals it is about to change and points them at members of this object;
// TearDown puts them back. Only the slots it overwrites are saved: two Envelopes, one Pattern and
// two Tables. A test that fills further slots, such as gEnvelopes[2], must restore them itself.
class ZoneWorld : public testing::Test {
protected:
  static constexpr int32_t kBufferFrames = 1000000;

  void SetUp() override {
    // All saving comes before the first change below; otherwise TearDown would restore the test's
    // own values.
    savedDefault_ = gDefaultTable;
    std::copy(std::begin(gEnvelopes), std::begin(gEnvelopes) + 2, savedEnvelopes_);
    savedEnvelopeCount_ = gEnvelopeCount;
    savedPattern_ = gPatterns[0];
    savedPatternCount_ = gPatternCount;
    std::copy(std::begin(gTables), std::begin(gTables) + 2, savedTables_);
    savedTableCount_ = gTableCount;
    std::memcpy(savedFreq_, gFilterFreqCurve, sizeof savedFreq_);
    std::memcpy(savedQ_, gFilterQCurve, sizeof savedQ_);
    savedFrames_ = gSampleFrames;

    // Only the values pointer is swapped, so the record keeps its address and its other fields.
    gDefaultTable.values = identity_;
    gEnvelopes[0] = &onOff_;
    gEnvelopes[1] = &second_;
    gEnvelopeCount = 2;
    gPatterns[0] = &pattern_;
    gPatternCount = 1;
    tableOne_.values = tableOneValues_;
    tableTwo_.values = tableTwoValues_;
    gTables[0] = &tableOne_;
    gTables[1] = &tableTwo_;
    gTableCount = 2;
    // Entry i of the frequency curve is i / 1000, of the Q curve 0.5 + i / 1000.
    for (int i = 0; i < 100; ++i) {
      // The curves differ at every index, so a lookup in the wrong one shows: entry 50 is 0.05
      // here and 0.55 in the Q curve.
      gFilterFreqCurve[i] = static_cast<float>(i) / 1000.0f;
      gFilterQCurve[i] = 0.5f + static_cast<float>(i) / 1000.0f;
    }
    gSampleFrames = kBufferFrames;
  }

  // googletest builds a new fixture object for each test, so pointers left in the globals would
  // dangle once this one is destroyed.
  void TearDown() override {
    gDefaultTable = savedDefault_;
    std::copy(savedEnvelopes_, savedEnvelopes_ + 2, std::begin(gEnvelopes));
    gEnvelopeCount = savedEnvelopeCount_;
    gPatterns[0] = savedPattern_;
    gPatternCount = savedPatternCount_;
    std::copy(savedTables_, savedTables_ + 2, std::begin(gTables));
    gTableCount = savedTableCount_;
    std::memcpy(gFilterFreqCurve, savedFreq_, sizeof savedFreq_);
    std::memcpy(gFilterQCurve, savedQ_, sizeof savedQ_);
    gSampleFrames = savedFrames_;
  }

  // These arrays start as zeros, whatever their names suggest. The records point straight at them,
  // so values a test writes after SetUp are seen at once.
  float identity_[kTableValueCount] = {};
  float tableOneValues_[kTableValueCount] = {};
  float tableTwoValues_[kTableValueCount] = {};
  TableRecord tableOne_{};
  TableRecord tableTwo_{};
  EnvelopeRecord onOff_{};
  EnvelopeRecord second_{};
  PatternRecord pattern_{};

private:
  TableRecord savedDefault_{};
  EnvelopeRecord* savedEnvelopes_[2] = {};
  int32_t savedEnvelopeCount_ = 0;
  PatternRecord* savedPattern_ = nullptr;
  int32_t savedPatternCount_ = 0;
  TableRecord* savedTables_[2] = {};
  int32_t savedTableCount_ = 0;
  float savedFreq_[100] = {};
  float savedQ_[100] = {};
  int32_t savedFrames_ = 0;
};
