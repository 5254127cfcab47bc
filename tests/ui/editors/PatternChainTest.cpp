// The chain edits: elements added up to ten, deleted from chains whose followers run forward,
// backward and to themselves, followers chosen, rebuilds from images that do not hang together,
// and what the maps and the voices' element copies are aimed at afterwards.
#include <cstring>

#include "engine/voices/VoicePool.h"
#include "tests/ui/editors/PatternChainFixture.h"

namespace {

class PatternChainTest : public testing::Test {
 protected:
  void TearDown() override {
    for (PatternRecord* p : made_) FreePattern(p);
    // The voices hold copies of elements whose next and follower may point into the patterns just
    // freed, so they are emptied before the next test. The playing count goes back to 0 because it
    // makes some deletes refuse.
    for (Voice& v : gVoices) v.CurrentElement = PatternElement{};
    gPlayingVoiceCount = 0;
  }
  // The reference stays good while later calls grow made_, since the vector holds only pointers
  // and the patterns stay where they are.
  PatternRecord& Made(std::initializer_list<int> followers) {
    made_.push_back(MakeChain(followers));
    return *made_.back();
  }
  std::vector<PatternRecord*> made_;
};

TEST_F(PatternChainTest, NewElementsAreAppendedUpToTenAndTheOldLastLeadsToTheNewOne) {
  // From one element, and from nine up to the limit of ten. The inner loop brings the chain to
  // that length before the addition under test.
  for (int before : {1, 9}) {
    SCOPED_TRACE(before);
    std::initializer_list<int> one = {1};
    PatternRecord& p = Made(one);
    for (int i = 1; i < before; ++i) ASSERT_EQ(AddPatternElement(p), ChainEdit::kDone);
    ASSERT_EQ(AddPatternElement(p), ChainEdit::kDone);
    ExpectConsistent(p);
    ASSERT_EQ(p.elementCount, before + 1);
    const std::vector<PatternElement*> chain = Chain(p);
    const PatternElement& added = *chain.back();
    EXPECT_EQ(chain[before - 1]->follower, &added);
    EXPECT_EQ(added.follower, &p.firstElement);
    EXPECT_EQ(added.offsetSetting, 0);
    EXPECT_EQ(added.lengthSetting, 441);
    EXPECT_EQ(added.length, 441);
    EXPECT_EQ(added.repeatsSetting, 0);
    EXPECT_EQ(added.pitchSetting, 1.0f);
    EXPECT_EQ(added.amplitudeSetting, 1.0f);
    EXPECT_EQ(added.panSetting, 0.5f);
    EXPECT_EQ(added.directionSetting, 0);
  }
  PatternRecord& full = Made({2, 3, 4, 5, 6, 7, 8, 9, 10, 1});
  EXPECT_EQ(AddPatternElement(full), ChainEdit::kUnchanged);
  EXPECT_EQ(full.elementCount, 10);
  ExpectConsistent(full);
}

// Whoever followed the deleted element gets that element's own follower, then the numbers close
// up. In 3-3-5-3-1 without element 3, elements 1, 2 and 4 are sent on to 5, which is now number 4.
// An element that follows itself has nothing to hand on, so its followers go to the next in the
// chain, or to the first if it was the last.
TEST_F(PatternChainTest, DeletingHandsItsFollowersOnAndRenumbersEveryone) {
  struct Case {
    const char* what;
    std::initializer_list<int> followers;
    int place;  // 0-based
    std::vector<int> offsets, after;
  };
  const Case cases[] = {
      {"forward 1-2-3-1, delete 2", {2, 3, 1}, 1, {100, 300}, {2, 1}},
      {"backward 1-3-2-1, delete 2", {3, 1, 2}, 1, {100, 300}, {2, 1}},
      {"2 follows itself, delete 2", {2, 2, 1}, 1, {100, 300}, {2, 1}},
      {"the last follows itself, delete 3", {3, 1, 3}, 2, {100, 200}, {1, 1}},
      {"3 of 5, followed from both sides", {3, 3, 5, 3, 1}, 2, {100, 200, 400, 500}, {4, 4, 4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternRecord& p = Made(c.followers);
    ASSERT_EQ(DeletePatternElement(p, c.place), ChainEdit::kDone);
    ExpectConsistent(p);
    EXPECT_EQ(Offsets(p), c.offsets);
    EXPECT_EQ(Followers(p), c.after);
  }
}

TEST_F(PatternChainTest, TheFirstElementAndPlacesBeyondTheChainAreNotDeleted) {
  PatternRecord& p = Made({2, 1});
  // Places count from 0, so in a chain of two, 2 is one past the end. The first element is part of
  // the pattern record itself and cannot go.
  for (int place : {0, 2, -1}) EXPECT_EQ(DeletePatternElement(p, place), ChainEdit::kUnchanged) << place;
  EXPECT_EQ(p.elementCount, 2);
}

// Only the self-following element 2 is refused; element 3, which leads to 1, goes even while the
// count is 1. The refused delete must leave the chain whole.
TEST_F(PatternChainTest, ASelfFollowerIsRefusedWhileVoicesSoundAndOthersAreNot) {
  PatternRecord& p = Made({2, 2, 1});
  gPlayingVoiceCount = 1;
  EXPECT_EQ(DeletePatternElement(p, 1), ChainEdit::kVoicesSounding);
  EXPECT_EQ(Offsets(p), (std::vector<int>{100, 200, 300}));
  ExpectConsistent(p);
  EXPECT_EQ(DeletePatternElement(p, 2), ChainEdit::kDone);
  EXPECT_EQ(Offsets(p), (std::vector<int>{100, 200}));
}

// Map numbers 2, 3, 1, 4 become 0, 2, 1, 3 when element 2 goes. Parameter 4 is the pitch field. A
// map without a target still has its targetElement inside the chain, which ExpectConsistent
// checks.
TEST_F(PatternChainTest, MapsOnTheDeletedElementLoseTheirTargetAndLaterOnesKeepTheirElement) {
  PatternRecord& p = Made({2, 3, 4, 1});
  const int32_t numbers[kPatternMapCount] = {2, 3, 1, 4};
  for (int k = 0; k < kPatternMapCount; ++k) {
    p.controllerMaps[k].parameter = 4;
    p.controllerMaps[k].targetElementNumber = numbers[k];
  }
  // The numbers were written straight into the maps, so the target pointers must be worked out
  // from them before the delete has something to move.
  RebuildControllerMapTargets(p);
  ASSERT_EQ(DeletePatternElement(p, 1), ChainEdit::kDone);
  ExpectConsistent(p);
  const std::vector<PatternElement*> chain = Chain(p);
  EXPECT_EQ(p.controllerMaps[0].targetElementNumber, 0);
  EXPECT_EQ(p.controllerMaps[0].target, &gPatternMapNoTarget);
  EXPECT_EQ(p.controllerMaps[1].target, &chain[1]->pitch);  // the old third, offset 300
  EXPECT_EQ(chain[1]->offset, 300);
  EXPECT_EQ(p.controllerMaps[2].target, &chain[0]->pitch);
  EXPECT_EQ(p.controllerMaps[3].targetElementNumber, 3);
  EXPECT_EQ(p.controllerMaps[3].target, &chain[2]->pitch);
}

TEST_F(PatternChainTest, VoiceCopiesLeadOnlyToLiveElementsAfterADelete) {
  PatternRecord& p = Made({2, 3, 4, 1});
  // These pointers are only good until the delete, which replaces the elements after the first;
  // from then on the chain is read anew.
  std::vector<PatternElement*> old = Chain(p);
  // Voices on element 1 (leading to 2), on 2 itself, on 3 (next 4) and on another Pattern.
  gVoices[0].CurrentElement = *old[0];
  gVoices[1].CurrentElement = *old[1];
  gVoices[2].CurrentElement = *old[2];
  PatternRecord& other = Made({1});
  gVoices[3].CurrentElement = other.firstElement;
  ASSERT_EQ(DeletePatternElement(p, 1), ChainEdit::kDone);
  const std::vector<PatternElement*> chain = Chain(p);  // offsets 100, 300, 400
  EXPECT_EQ(gVoices[0].CurrentElement.next, chain[1]);
  EXPECT_EQ(gVoices[0].CurrentElement.follower, chain[1]);  // what element 2 handed on to
  // This voice holds a copy of the element that is gone, so both its ways out must lead to the old
  // third.
  EXPECT_EQ(gVoices[1].CurrentElement.follower, chain[1]);
  EXPECT_EQ(gVoices[1].CurrentElement.next, chain[1]);
  EXPECT_EQ(gVoices[2].CurrentElement.number, 2);
  EXPECT_EQ(gVoices[2].CurrentElement.follower, chain[2]);
  EXPECT_EQ(gVoices[2].CurrentElement.next, chain[2]);
  EXPECT_EQ(gVoices[3].CurrentElement.follower, &other.firstElement);
  // Every change makes new further elements: the copies follow them, and the voice on the
  // old last element goes on to the one added after it.
  ASSERT_EQ(AddPatternElement(p), ChainEdit::kDone);
  EXPECT_EQ(gVoices[2].CurrentElement.follower, Chain(p)[2]);
  gVoices[4].CurrentElement = *Chain(p)[3];
  ASSERT_EQ(AddPatternElement(p), ChainEdit::kDone);
  EXPECT_EQ(gVoices[4].CurrentElement.follower, Chain(p)[4]);
  EXPECT_EQ(gVoices[4].CurrentElement.next, Chain(p)[4]);
}

// The image's count decides the length, whatever its last flags say. Followers are found by
// number, and one that names no element becomes 1: 2, 7, 2 turns into 2, 1, 2. A map number beyond
// the count ends with no target.
TEST_F(PatternChainTest, ARebuildTakesExactlyCountImagesAndFindsLinksByNumber) {
  PatternRecord& p = Made({2, 3, 1});
  PatternImage image;
  TakePatternImage(p, image);
  image.count = 3;
  image.elements[0].last = 1;            // a last flag too early
  image.elements[1].followerNumber = 7;  // names no element
  image.elements[2].followerNumber = 2;
  image.maps[0].targetElementNumber = 5;
  image.maps[0].parameter = 1;
  image.maps[1].targetElementNumber = 3;
  image.maps[1].parameter = 3;
  gVoices[0].CurrentElement = *Chain(p)[1];
  ASSERT_EQ(RebuildPatternFromImage(p, image), ChainEdit::kDone);
  ExpectConsistent(p);
  EXPECT_EQ(Offsets(p), (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(Followers(p), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(p.controllerMaps[0].target, &gPatternMapNoTarget);
  EXPECT_EQ(p.controllerMaps[1].target, &Chain(p)[2]->repeats);
  EXPECT_EQ(gVoices[0].CurrentElement.follower, &p.firstElement);  // element 2's follower now
  EXPECT_EQ(gVoices[0].CurrentElement.next, Chain(p)[2]);

  // One below and one above the allowed 1 to 10.
  for (int32_t count : {0, 11}) {
    image.count = count;
    EXPECT_EQ(RebuildPatternFromImage(p, image), ChainEdit::kUnchanged);
  }
  EXPECT_EQ(p.elementCount, 3);
}

TEST_F(PatternChainTest, ARebuildThatRunsOutOfMemoryLeavesThePatternAsItWas) {
  PatternRecord& p = Made({2, 3, 4, 1});
  // Both images start zeroed, so the byte comparison also covers the parts beyond the count.
  PatternImage before{};
  TakePatternImage(p, before);
  for (int failing : {1, 2}) {
    FailNextAllocations(failing);
    EXPECT_EQ(RebuildPatternFromImage(p, before), ChainEdit::kMemoryRanOut);
    FailNextAllocations(0);
    PatternImage after{};
    TakePatternImage(p, after);
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
  }
  FailNextAllocations(1);
  EXPECT_EQ(AddPatternElement(p), ChainEdit::kMemoryRanOut);
  FailNextAllocations(1);
  EXPECT_EQ(DeletePatternElement(p, 1), ChainEdit::kMemoryRanOut);
  FailNextAllocations(0);
  EXPECT_EQ(p.elementCount, 4);
  ExpectConsistent(p);
}

// These values must travel through the image: the second element exists in the target only after
// the rebuild, so its bytes can have come from nowhere else.
TEST_F(PatternChainTest, ImagesKeepTheEngineBytesAndTheMapsUnusedBytes) {
  PatternRecord& from = Made({2, 1});
  PatternElement* second = Chain(from)[1];
  second->amplitudePrevious = 0.25f;
  std::memset(second->reserved96, 0x5A, sizeof second->reserved96);
  std::memset(from.controllerMaps[2].reserved548, 0xA5, sizeof from.controllerMaps[2].reserved548);
  PatternImage image;
  TakePatternImage(from, image);
  PatternRecord& to = Made({1});
  ASSERT_EQ(RebuildPatternFromImage(to, image), ChainEdit::kDone);
  const PatternElement* copied = Chain(to)[1];
  EXPECT_EQ(copied->amplitudePrevious, 0.25f);
  EXPECT_EQ(std::memcmp(copied->reserved96, second->reserved96, sizeof copied->reserved96), 0);
  EXPECT_EQ(std::memcmp(to.controllerMaps[2].reserved548, from.controllerMaps[2].reserved548, 64), 0);
}

// Places count from 0 and followers from 1, so (2, 3) makes the third element follow itself, which
// is allowed. An unknown follower or place changes nothing.
TEST_F(PatternChainTest, AFollowerIsChosenByNumberWithinTheChainOnly) {
  PatternRecord& p = Made({2, 3, 1});
  SetElementFollower(p, 2, 3);
  SetElementFollower(p, 0, 4);  // no such element
  SetElementFollower(p, 3, 1);  // no such row
  EXPECT_EQ(Followers(p), (std::vector<int>{2, 3, 3}));
  ExpectConsistent(p);
}

}  // namespace
