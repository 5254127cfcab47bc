/*
 * Covers the life of a Pattern: creating it, linking a chain read from a file, finding the targets
 * of its controller maps and returning its values to their settings. The first element is embedded
 * in the PatternRecord and the further ones are separate blocks joined by next. Playing order is a
 * second set of links, follower, which may loop back. LinkPatternChain turns stored numbers into
 * both kinds of pointers, mends what does not fit and reports the mended fields in its
 * DecodeResult.
 */
#include "data/records/PatternDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"

namespace {

// A Pattern read from a file: its first element holds `first`, and each further element is a
// separate zeroed block, as the loader makes them.
struct StoredElement {
  // Numbers as a file holds them; they are one-based and may be wrong on purpose.
  int32_t number;
  int32_t followerNumber;
  int32_t last;
};

PatternElement* NewElement(const StoredElement& s) {
  auto* e = static_cast<PatternElement*>(AllocClear(sizeof(PatternElement)));
  e->number = s.number;
  e->followerNumber = s.followerNumber;
  e->last = s.last;
  // The length marks the block by its stored number, so 200 still identifies element 2 after
  // linking.
  e->length = e->lengthSetting = 100 * s.number;
  return e;
}

// Owns a heap Pattern for a test and frees it with its chain.
struct PatternFixture {
  PatternRecord* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
  ~PatternFixture() { FreePattern(pattern); }

  // Needs at least one stored element, since the first is written straight into the record.
  // Anything a test wants resolved, such as the controller maps, has to be set before this call.
  DecodeResult Link(const std::vector<StoredElement>& stored, int32_t elementCount) {
    pattern->elementCount = elementCount;
    pattern->firstElement.number = stored[0].number;
    pattern->firstElement.followerNumber = stored[0].followerNumber;
    pattern->firstElement.last = stored[0].last;
    std::vector<PatternElement*> further;
    for (size_t i = 1; i < stored.size(); ++i) further.push_back(NewElement(stored[i]));
    return LinkPatternChain(*pattern, further);
  }

  std::vector<PatternElement*> Chain() const {
    std::vector<PatternElement*> chain;
    // Follows next, which ends in null. Following follower would never stop: in a chain that plays
    // 1, 2, 3, 1 there is no end.
    for (PatternElement* e = &pattern->firstElement; e; e = e->next) chain.push_back(e);
    return chain;
  }
};

// Each value is checked together with its setting, because playback values and settings must start
// out equal.
void ExpectNewPatternElement(const PatternRecord& p) {
  // A reference and not a copy, as the last check compares the follower with the address of the
  // embedded element.
  const PatternElement& e = p.firstElement;
  EXPECT_EQ(p.elementCount, 1);
  EXPECT_EQ(e.offset, 0);
  EXPECT_EQ(e.offsetSetting, 0);
  EXPECT_EQ(e.length, 441);
  EXPECT_EQ(e.lengthSetting, 441);
  EXPECT_EQ(e.repeats, 3);
  EXPECT_EQ(e.repeatsSetting, 3);
  EXPECT_EQ(e.pitch, 1.0f);
  EXPECT_EQ(e.pitchSetting, 1.0f);
  EXPECT_EQ(e.amplitude, 1.0f);
  EXPECT_EQ(e.amplitudeSetting, 1.0f);
  EXPECT_EQ(e.pan, 0.5f);
  EXPECT_EQ(e.panSetting, 0.5f);
  EXPECT_EQ(e.direction, 0);
  EXPECT_EQ(e.directionSetting, 0);
  EXPECT_EQ(e.number, 1);
  EXPECT_EQ(e.followerNumber, 1);
  EXPECT_EQ(e.last, 1);
  EXPECT_EQ(e.next, nullptr);
  EXPECT_EQ(e.follower, &e);
}

}  // namespace

TEST(DefaultPattern, IsOneElementFollowingItselfWithTheFourSlotTables) {
  ASSERT_TRUE(CreateDefaultPattern());
  ASSERT_EQ(gPatternCount, 1);
  ASSERT_NE(gPatterns[0], nullptr);
  const PatternRecord& p = *gPatterns[0];
  EXPECT_EQ(BoundedField(p.name), "Simple Pattern");
  ExpectNewPatternElement(p);

  struct Entry {
    int slot, x;
    float value;
  };
  // Slot 0 holds 4x - 256, so 127 gives 252. Slot 1 holds 4x, slot 2 holds x and slot 3 holds x /
  // 127.
  const Entry entries[] = {
      {0, 0, -256}, {0, 64, 0},  {0, 127, 252}, {1, 0, 0},   {1, 127, 508},
      {2, 0, 0},    {2, 64, 64}, {2, 127, 127}, {3, 0, 0.0f}, {3, 127, 1.0f},
  };
  for (const Entry& e : entries)
    EXPECT_FLOAT_EQ(p.controllerMaps[e.slot].values[e.x], e.value) << e.slot << " " << e.x;
  EXPECT_FLOAT_EQ(p.controllerMaps[3].values[1], 1.0f / 127);
  for (const PatternControllerMap& m : p.controllerMaps) {
    // Even a map without a target points at valid memory: its writes go to one shared dummy
    // variable, so the code that writes needs no null check.
    EXPECT_EQ(m.target, &gPatternMapNoTarget);
    EXPECT_EQ(m.targetElement, &p.firstElement);
    EXPECT_EQ(m.targetIsFloat, 0);
    EXPECT_EQ(m.parameter, 0);
    EXPECT_EQ(m.targetElementNumber, 0);
    EXPECT_EQ(m.low, 0);
    EXPECT_EQ(m.high, 0);
  }
  // The library is global and this test has no fixture. The next test expects count 0 and an empty
  // slot, so both are restored along with the free.
  FreePattern(gPatterns[0]);
  gPatterns[0] = nullptr;
  gPatternCount = 0;
}

TEST(DefaultPattern, WithoutMemoryTheLibraryStaysEmpty) {
  SetAllocationFailureAlert([] {});
  FailNextAllocations(1);
  EXPECT_FALSE(CreateDefaultPattern());
  EXPECT_EQ(gPatternCount, 0);
  EXPECT_EQ(gPatterns[0], nullptr);
  SetAllocationFailureAlert(nullptr);
}

TEST(NewPattern, IsNamedByItsNumberInThreeColumns) {
  PatternFixture f;
  // The block starts cleared, so the reserved bytes are dirtied first; otherwise zeros below would
  // prove nothing.
  std::memset(f.pattern->reserved2608, 0x77, sizeof f.pattern->reserved2608);
  InitNewPattern(*f.pattern, 5);
  EXPECT_EQ(BoundedField(f.pattern->name), "Pattern Nr   5");
  ExpectNewPatternElement(*f.pattern);
  for (uint8_t b : f.pattern->reserved2608) ASSERT_EQ(b, 0);
  // The same record is set up a second time, and the longer number has to replace the old name
  // completely. 128 fills the three columns that 5 pads with two spaces.
  InitNewPattern(*f.pattern, 128);
  EXPECT_EQ(BoundedField(f.pattern->name), "Pattern Nr 128");
}

TEST(PatternChain, ThreeElementsAreLinkedInFileOrder) {
  PatternFixture f;
  // This chain is consistent, so it must be linked without a single mended field.
  const DecodeResult result = f.Link({{1, 2, 0}, {2, 3, 0}, {3, 1, 1}}, 3);
  EXPECT_FALSE(result.anyClamped());
  const std::vector<PatternElement*> chain = f.Chain();
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(f.pattern->elementCount, 3);
  EXPECT_EQ(chain[0]->follower, chain[1]);
  EXPECT_EQ(chain[1]->follower, chain[2]);
  EXPECT_EQ(chain[2]->follower, chain[0]);
  EXPECT_EQ(chain[1]->length, 200);
  EXPECT_EQ(chain[2]->length, 300);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chain[i]->number, i + 1);
    EXPECT_EQ(chain[i]->last, i == 2 ? 1 : 0);
  }
}

TEST(PatternChain, MendsTheChainAFileGetsWrong) {
  struct Case {
    const char* what;
    std::vector<StoredElement> stored;
    int32_t elementCount;
    std::vector<int> followers;  // chain place (0-based) each element follows on to
    std::vector<const char*> mended;
  };
  // The last case fixes the order of work. Followers 6, 7 and 5 are looked up among the stored
  // numbers 5, 6 and 7 and give places 1, 2 and 0; only then are the elements renumbered 1 to 3.
  // Renumbering first would put 6 and 7 beyond the chain and send both to the first element.
  const Case cases[] = {
      {"one element with no follower number follows itself", {{1, 0, 1}}, 1, {0}, {"followerNumber"}},
      {"no last flag anywhere", {{1, 2, 0}, {2, 3, 0}, {3, 1, 0}}, 3, {1, 2, 0}, {"last"}},
      {"last flag in the middle", {{1, 2, 1}, {2, 1, 0}}, 2, {1, 0}, {"last"}},
      {"a follower beyond the chain goes to the first element",
       {{1, 2, 0}, {2, 7, 0}, {3, 2, 1}}, 3, {1, 0, 1}, {"followerNumber"}},
      {"a negative follower goes to the first element", {{1, -1, 0}, {2, 1, 1}}, 2, {0, 0},
       {"followerNumber"}},
      {"the count follows the chain", {{1, 2, 0}, {2, 1, 1}}, 7, {1, 0}, {"elementCount"}},
      {"stored numbers decide the followers, then the elements are renumbered",
       {{5, 6, 0}, {6, 7, 0}, {7, 5, 1}}, 3, {1, 2, 0}, {"number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternFixture f;
    const DecodeResult result = f.Link(c.stored, c.elementCount);
    const std::vector<PatternElement*> chain = f.Chain();
    ASSERT_EQ(chain.size(), c.stored.size());
    EXPECT_EQ(f.pattern->elementCount, static_cast<int32_t>(chain.size()));
    for (size_t i = 0; i < chain.size(); ++i) {
      // Whatever the file said, numbers run from 1 without gaps and only the final element carries
      // the last flag.
      EXPECT_EQ(chain[i]->number, static_cast<int32_t>(i + 1));
      EXPECT_EQ(chain[i]->last, i + 1 == chain.size() ? 1 : 0);
      EXPECT_EQ(chain[i]->follower, chain[c.followers[i]]) << i;
      // The number is rewritten to match the pointer: place 0 becomes follower number 1.
      EXPECT_EQ(chain[i]->followerNumber, c.followers[i] + 1) << i;
    }
    // Mends are counted once per field name, not per element: renumbering three elements adds one,
    // and so does moving a last flag, which changes two elements.
    EXPECT_EQ(result.clampCount, static_cast<int>(c.mended.size()));
    for (const char* field : c.mended) EXPECT_TRUE(result.WasClamped(field)) << field;
  }
}

TEST(PatternChain, AnEndlessChainStopsAtTenElements) {
  PatternFixture f;
  std::vector<StoredElement> stored;
  // Thirteen elements, none flagged as last, and each naming the next one. Only ten are kept, so
  // number 10 loses its follower while number 9 keeps its own.
  for (int i = 1; i <= 13; ++i) stored.push_back({i, i + 1, 0});
  const DecodeResult result = f.Link(stored, 10);
  const std::vector<PatternElement*> chain = f.Chain();
  ASSERT_EQ(chain.size(), 10u);
  EXPECT_EQ(f.pattern->elementCount, 10);
  EXPECT_EQ(chain[9]->last, 1);
  EXPECT_EQ(chain[8]->follower, chain[9]);
  EXPECT_EQ(chain[9]->follower, chain[0]);  // its follower 11 was cut off
  // The count is reported although it is 10 both before and after, which tells the caller that the
  // chain was cut.
  EXPECT_TRUE(result.WasClamped("elementCount"));
  EXPECT_TRUE(result.WasClamped("followerNumber"));
  EXPECT_TRUE(result.WasClamped("last"));
}

TEST(PatternMaps, TargetsAreFoundAlongTheChain) {
  PatternFixture f;
  PatternRecord& p = *f.pattern;
  struct MapCase {
    int32_t parameter, number;
  };
  // Needs one entry for each map. In turn: parameter 4 (pitch) of element 2, parameter 7
  // (direction) of element 3, an element that does not exist, and a parameter that names no field.
  const MapCase stored[] = {{4, 2}, {7, 3}, {1, 4}, {0, 2}};
  for (int k = 0; k < kPatternMapCount; ++k) {
    p.controllerMaps[k].parameter = stored[k].parameter;
    p.controllerMaps[k].targetElementNumber = stored[k].number;
    // Set to 1 everywhere to show that linking works the flag out afresh: it stays 1 for pitch and
    // drops to 0 for direction and for the maps without a target.
    p.controllerMaps[k].targetIsFloat = 1;
  }
  const DecodeResult result = f.Link({{1, 2, 0}, {2, 3, 0}, {3, 1, 1}}, 3);
  const std::vector<PatternElement*> chain = f.Chain();

  const PatternControllerMap* m = p.controllerMaps;
  EXPECT_EQ(m[0].targetElement, chain[1]);
  EXPECT_EQ(m[0].target, &chain[1]->pitch);
  EXPECT_EQ(m[0].targetIsFloat, 1);
  EXPECT_EQ(m[1].targetElement, chain[2]);
  EXPECT_EQ(m[1].target, &chain[2]->direction);
  EXPECT_EQ(m[1].targetIsFloat, 0);
  // element 4 of a three-element chain: no target
  EXPECT_EQ(m[2].target, &gPatternMapNoTarget);
  EXPECT_EQ(m[2].targetElement, chain[0]);
  EXPECT_EQ(m[2].targetElementNumber, 0);
  EXPECT_EQ(m[2].parameter, 0);
  EXPECT_EQ(m[2].targetIsFloat, 0);
  // a parameter without field writes harmlessly, though it names an element
  EXPECT_EQ(m[3].target, &gPatternMapNoTarget);
  EXPECT_EQ(m[3].targetElement, chain[1]);
  EXPECT_EQ(m[3].targetElementNumber, 2);
  EXPECT_EQ(m[3].targetIsFloat, 0);
  EXPECT_TRUE(result.WasClamped("targetElementNumber"));
  EXPECT_TRUE(result.WasClamped("parameter"));
  // Two field names were mended, although the first two maps were resolved exactly as stored.
  EXPECT_EQ(result.clampCount, 2);
}

TEST(PatternMaps, ASlotWithoutTargetChangesNoElement) {
  PatternFixture f;
  PatternRecord& p = *f.pattern;
  p.controllerMaps[0].parameter = 3;
  // Elements are numbered from 1, so 0 matches none and the parameter 3 has to be dropped as well.
  p.controllerMaps[0].targetElementNumber = 0;
  f.Link({{1, 2, 0}, {2, 1, 1}}, 2);
  const std::vector<PatternElement*> chain = f.Chain();
  PatternElement before[2];
  // Copied as raw bytes, because memcmp below also compares any padding, which a plain assignment
  // need not carry over.
  std::memcpy(&before[0], chain[0], sizeof(PatternElement));
  std::memcpy(&before[1], chain[1], sizeof(PatternElement));

  const int32_t written = 1234;
  // The target is an untyped pointer to either an integer or a float, so four bytes are copied in
  // without regard to the type.
  std::memcpy(p.controllerMaps[0].target, &written, sizeof written);
  EXPECT_EQ(gPatternMapNoTarget, 1234);
  EXPECT_EQ(p.controllerMaps[0].parameter, 0);
  EXPECT_EQ(std::memcmp(&before[0], chain[0], sizeof(PatternElement)), 0);
  EXPECT_EQ(std::memcmp(&before[1], chain[1], sizeof(PatternElement)), 0);
}

TEST(PatternReset, CurrentValuesReturnToTheirSettings) {
  PatternFixture f;
  f.Link({{1, 2, 0}, {2, 3, 0}, {3, 1, 1}}, 3);
  int n = 0;
  for (PatternElement* e : f.Chain()) {
    ++n;
    // The settings differ from element to element, so a reset that stopped after the first one, or
    // copied one element's values to all, would be noticed.
    e->offsetSetting = 10 * n;
    e->lengthSetting = 20 * n;
    e->repeatsSetting = n;
    e->pitchSetting = 1.0f + n;
    e->amplitudeSetting = 0.1f * n;
    e->panSetting = 0.2f * n;
    e->directionSetting = n % 2;
    // No setting has the value -9, so a field the reset leaves out cannot match by accident.
    e->offset = e->length = e->repeats = e->direction = -9;
    e->pitch = e->amplitude = e->pan = -9.0f;
  }
  ResetPatternToSettings(*f.pattern);
  n = 0;
  for (const PatternElement* e : f.Chain()) {
    ++n;
    EXPECT_EQ(e->offset, 10 * n);
    EXPECT_EQ(e->length, 20 * n);
    EXPECT_EQ(e->repeats, n);
    // Exact comparison works because the expected value is computed by the same expression as the
    // setting.
    EXPECT_EQ(e->pitch, 1.0f + n);
    EXPECT_EQ(e->amplitude, 0.1f * n);
    EXPECT_EQ(e->pan, 0.2f * n);
    EXPECT_EQ(e->direction, n % 2);
  }
}
