// The handler assignments by name against the windows' pane counts.
#include <map>
#include <string>

#include "app/windows/PaneHandlers.h"
#include "app/windows/WindowCodeSeam.h"
#include "tests/app/AppFixture.h"

namespace {

// The name assigned to a pane, "" for none.
std::string NameOf(WindowNumber n, int pane) {
  // Entries are tried in table order and the first match wins. An entry covers first to last
  // inclusive in steps of stride: with first 10, last 18 and stride 4 it covers 10, 14 and 18,
  // while 12 fails the remainder test.
  for (const PaneHandlerAssignment& a : PaneHandlerAssignments())
    if (a.window == n && pane >= a.first && pane <= a.last && (pane - a.first) % a.stride == 0) return a.name;
  return "";
}

TEST_F(AppTest, HandlerTableMatchesTheWindows) {
  std::map<WindowNumber, int> assigned;
  for (const PaneHandlerAssignment& a : PaneHandlerAssignments()) {
    // Must be fatal, because the next lines index gWindows with this number.
    ASSERT_TRUE(IsRegistryWindow(a.window));
    EXPECT_GE(a.first, 1) << a.name;  // pane 0 never has a handler
    EXPECT_LT(a.last, gWindows[a.window].paneCount) << a.name;
    EXPECT_GE(a.stride, 1);
    // Counts entry by entry, so a pane that two entries cover is counted twice.
    for (int p = a.first; p <= a.last; p += a.stride) ++assigned[a.window];
  }
  // Each pane gets at most one name.
  for (WindowNumber n = 0; n < kWindowCount; ++n) {
    int named = 0;
    // NameOf gives one name however many entries cover the pane. Two entries sharing a pane would
    // add 2 to assigned but 1 here, and that difference exposes the overlap.
    for (int p = 0; p < gWindows[n].paneCount; ++p) named += NameOf(n, p).empty() ? 0 : 1;
    EXPECT_EQ(named, assigned[n]) << "window " << n;
  }
  struct Case {
    WindowNumber window;
    int pane;
    const char* name;
  };
  // Window 5 interleaves names: pane 91 is EditElementOffset, yet lies between 26 and 98, both
  // PatternElementMenu. Range alone could not tell them apart.
  const Case cases[] = {
      {0, 63, "ClickSetupKey"},        {0, 91, "SelectVoiceLayer"},       {0, 119, ""},
      {1, 9, ""},                       {1, 11, ""},                        {1, 77, "ClickDynLSlot"},
      {3, 43, "DragStatusRange"},      {5, 3, "ChooseControllerMapTarget"}, {5, 18, "EditControllerMapHigh"},
      {5, 19, "EditElementOffset"},    {5, 26, "PatternElementMenu"},     {5, 98, "PatternElementMenu"},
      {5, 91, "EditElementOffset"},    {5, 99, ""},                        {10, 146, "ClickTableCell"},
      {13, 18, "AuditionLoopPane"},    {18, 12, ""},                       {18, 24, "EditMidiProcessorField"},
      {19, 5, "RecallSnapSetCorner"},  {21, 2, "MidiSnapshotLibraryClick"}, {8, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOf(c.window, c.pane), c.name) << c.window << "/" << c.pane;
  EXPECT_EQ(assigned[1], 79);
  EXPECT_EQ(assigned[5], 2 + 16 + 80);
  EXPECT_EQ(gWindows[kSetupWindow].handlers, gSetupPaneHandlers);
  for (const WindowSlot& slot : gWindows)
    for (int p = 0; p < slot.paneCount; ++p) EXPECT_EQ(slot.handlers[p], NoPaneAction);
}

int gHandledPane = -1;
void RecordPane(int16_t pane) { gHandledPane = pane; }
bool OwnLayout() { return true; }
void OwnDraw(RgnHandle) {}

// A window's own code swaps its functions into the table by name, every pane of the name
// included, and null puts the placeholders back.
TEST_F(AppTest, WindowCodeReplacesPlaceholdersByName) {
  EXPECT_FALSE(SetPaneHandler("NoSuchHandler", RecordPane));
  ASSERT_TRUE(SetPaneHandler("PatternElementMenu", RecordPane));
  SetWindowContents(kPatternEditorWindow, OwnLayout, nullptr);
  // Kept before the refill, because a null draw passed with a real layout must leave the
  // placeholder draw in place.
  const WindowDrawProc placeholderDraw = gWindows[kPatternEditorWindow].draw;
  FillWindowSlots();
  InstallPaneHandlers();
  EXPECT_EQ(gWindows[kPatternEditorWindow].layout, &OwnLayout);
  EXPECT_EQ(gWindows[kPatternEditorWindow].draw, placeholderDraw);
  // The numbers differ, so a handler that did not run would leave the previous pane in
  // gHandledPane and fail the check.
  for (int16_t pane : {26, 58, 98}) {
    gWindows[kPatternEditorWindow].handlers[pane](pane);
    EXPECT_EQ(gHandledPane, pane);
  }
  EXPECT_EQ(gWindows[kPatternEditorWindow].handlers[25], NoPaneAction);

  SetPaneHandler("PatternElementMenu", nullptr);
  // Reverses the earlier pair: the null layout must drop OwnLayout while the draw is replaced.
  SetWindowContents(kPatternEditorWindow, nullptr, OwnDraw);
  FillWindowSlots();
  InstallPaneHandlers();
  EXPECT_NE(gWindows[kPatternEditorWindow].layout, &OwnLayout);
  EXPECT_EQ(gWindows[kPatternEditorWindow].draw, &OwnDraw);
  EXPECT_EQ(gWindows[kPatternEditorWindow].handlers[26], NoPaneAction);
  SetWindowContents(kPatternEditorWindow, nullptr, nullptr);
}

}  // namespace
