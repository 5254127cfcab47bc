// Patterns for the chain tests: a chain of n elements, each tagged by its offset (100 x its
// first number) with chosen followers, and the checks that a chain and its maps hang together.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "data/records/Memory.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "ui/editors/PatternChainEdits.h"

// A Pattern of as many elements as `followers` names; element k (1-based) gets offset 100 k
// and follows the element numbered followers[k - 1].
inline PatternRecord* MakeChain(std::initializer_list<int> followers) {
  auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
  InitNewPattern(*pattern, 1);
  for (size_t i = 1; i < followers.size(); ++i) AddPatternElement(*pattern);
  int place = 0;
  for (int f : followers) {
    PatternElement* e = ElementAtPlace(*pattern, place);
    e->offset = e->offsetSetting = 100 * (place + 1);
    SetElementFollower(*pattern, place++, f);
  }
  return pattern;
}

// The elements in chain order.
inline std::vector<PatternElement*> Chain(PatternRecord& pattern) {
  std::vector<PatternElement*> chain;
  for (PatternElement* e = &pattern.firstElement; e && chain.size() < kMaxPatternElements; e = e->next)
    chain.push_back(e);
  return chain;
}

inline bool InChain(PatternRecord& pattern, const void* p) {
  for (PatternElement* e : Chain(pattern))
    if (p == e) return true;
  return false;
}

// Numbers 1..count in order, the last flag and a null next on the last only, followers in
// the chain named by their numbers, maps aimed into the chain.
inline void ExpectConsistent(PatternRecord& pattern) {
  const std::vector<PatternElement*> chain = Chain(pattern);
  ASSERT_EQ(static_cast<int>(chain.size()), pattern.elementCount);
  for (size_t i = 0; i < chain.size(); ++i) {
    const PatternElement& e = *chain[i];
    EXPECT_EQ(e.number, static_cast<int>(i) + 1);
    EXPECT_EQ(e.last, i + 1 == chain.size() ? 1 : 0);
    ASSERT_TRUE(InChain(pattern, e.follower)) << "element " << i + 1;
    EXPECT_EQ(e.followerNumber, e.follower->number);
  }
  for (const PatternControllerMap& map : pattern.controllerMaps) {
    EXPECT_TRUE(InChain(pattern, map.targetElement));
    if (map.target == &gPatternMapNoTarget) continue;
    ASSERT_GE(map.targetElementNumber, 1);
    ASSERT_LE(map.targetElementNumber, pattern.elementCount);
    EXPECT_EQ(map.target, ParameterField(*chain[map.targetElementNumber - 1], map.parameter));
  }
}

// The offsets of the chain's elements (their tags) and their follower numbers.
inline std::vector<int> Offsets(PatternRecord& pattern) {
  std::vector<int> out;
  for (PatternElement* e : Chain(pattern)) out.push_back(e->offset);
  return out;
}
inline std::vector<int> Followers(PatternRecord& pattern) {
  std::vector<int> out;
  for (PatternElement* e : Chain(pattern)) out.push_back(e->followerNumber);
  return out;
}
