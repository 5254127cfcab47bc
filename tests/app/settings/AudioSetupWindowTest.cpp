// The Audio Setup window on the fake back ends: what each kind of device lists, the handler's
// commands with OK and Cancel, pop-ups chosen by clicks, a device rebuild, Settings item 4 and
// the keys that end the window.
#include <QTest>
#include <cstring>

#include "app/menus/MenuCommands.h"
#include "app/menus/PopupMenus.h"
#include "app/settings/AudioSetupPopups.h"
#include "engine/devices/AudioDeviceService.h"
#include "engine/render/OutputCallback.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app/settings/AudioSetupFixture.h"

namespace {

using Names = std::vector<std::string>;
// Acts as the user by setting a pop-up's value and sending its command to AudioSetupWindowHandler,
// then compares the pop-ups, gAudioSetupPending and the live devices, pairs and engine. List comes
// first in each test, because it fills the fake back ends and the device table that the window
// shows. A chosen device or pair waits in the pending record until OK, while a device choice
// resets the live pairs at once and a buffer size also applies at once. Pair pop-ups begin with
// these two items, so pair k has the value k + 2.
const Names kNoPair = {"None", "-"};

// Builds the texts expected in a pair pop-up. Pair k covers channels 2k - 1 and 2k, so k = 3 gives
// "Input 5 + 6"; with no pairs only the two leading items remain. The format must take exactly two
// ints.
Names WithPairs(const char* format, int pairs) {
  Names names = kNoPair;
  for (int k = 1; k <= pairs; ++k) {
    char text[32];
    std::snprintf(text, sizeof text, format, 2 * k - 1, 2 * k);
    names.push_back(text);
  }
  return names;
}

TEST_F(AudioSetupTest, EachDeviceListsItsWholePairsAndTheSizesItTakes) {
  const std::vector<bool> all(6, true);
  struct Case {
    const char* what;
    std::vector<AudioDeviceInfo> devices;
    Names inputs, outputs;
    int inputPairs, outputPairs;  // of the first device of each list
    std::vector<bool> sizes;      // of the first input device
  };
  // Item 5 of the size menu is 1024, the top of this range, and must still be enabled: the limits
  // belong to the range.
  AudioDeviceInfo ranged = FakeDevice("ranged", 2, 2);
  ranged.minFrames = 128;
  ranged.maxFrames = 1024;
  std::vector<AudioDeviceInfo> ten;
  for (int d = 0; d < 10; ++d) ten.push_back(FakeDevice(("dev" + std::to_string(d)).c_str(), 2, 2));
  Names eight;
  // Ten devices are offered, but only dev0 to dev7 are expected, in the order they were listed.
  for (int d = 0; d < 8; ++d) eight.push_back("dev" + std::to_string(d));
  const Case cases[] = {
      {"stereo", {FakeDevice("st", 2, 2)}, {"st"}, {"st"}, 1, 1, all},
      {"mono: no pair", {FakeDevice("mono", 1, 1)}, {"mono"}, {"mono"}, 0, 0, all},
      {"3 and 5 channels: whole pairs", {FakeDevice("odd", 3, 5)}, {"odd"}, {"odd"}, 1, 2, all},
      {"input-only and output-only",
       {FakeDevice("mic", 2, 0), FakeDevice("spk", 0, 4)}, {"mic"}, {"spk"}, 1, 2, all},
      {"ten devices: the table keeps eight", ten, eight, eight, 1, 1, all},
      {"a 128..1024 range", {ranged}, {"ranged"}, {"ranged"}, 1, 1,
       {false, true, true, true, true, false}},
      {"a server's fixed size", {FakeDevice("srv", 2, 2, 44100, 256, true)}, {"srv"}, {"srv"}, 1, 1,
       {false, false, true, false, false, false}},
  };
  for (const Case& c : cases) {
    List(c.devices);
    OpenAudioSetupWindow();
    EXPECT_EQ(Items(kInputDevicePopUp), c.inputs) << c.what;
    EXPECT_EQ(Items(kOutputDevicePopUp), c.outputs) << c.what;
    EXPECT_EQ(GetControlMaximum(gAudioSetupWindow, kInputDevicePopUp), static_cast<int>(c.inputs.size()));
    EXPECT_EQ(Value(kInputDevicePopUp), 1) << c.what;
    EXPECT_EQ(Value(kOutputDevicePopUp), 1) << c.what;
    // The first and last input pop-ups and the follower's are compared with the same list, since
    // the follower also picks an input pair.
    for (int16_t id : {kInputPairPopUps[0], kInputPairPopUps[3], kFollowerPairPopUp}) {
      EXPECT_EQ(Items(id), WithPairs("Input %d + %d", c.inputPairs)) << c.what;
      // The two leading items count towards the maximum, so a mono device with no pair still has a
      // maximum of 2.
      EXPECT_EQ(GetControlMaximum(gAudioSetupWindow, id), c.inputPairs + 2) << c.what;
    }
    EXPECT_EQ(Items(kOutputPairPopUps[2]), WithPairs("Output %d + %d", c.outputPairs)) << c.what;
    // First run: input and output n on pair n while the device has n pairs.
    for (int n = 0; n < kBusCount; ++n) {
      // For 3 inputs there is one whole pair: input 0 shows value 3 and the others show 1, which
      // is None.
      EXPECT_EQ(Value(kInputPairPopUps[n]), n < c.inputPairs ? n + 3 : 1) << c.what << n;
      EXPECT_EQ(Value(kOutputPairPopUps[n]), n < c.outputPairs ? n + 3 : 1) << c.what << n;
    }
    EXPECT_EQ(SizesEnabled(kInputSizePopUp), c.sizes) << c.what;
    // Item 7 only displays a size outside the six choices, so it stays disabled whatever the
    // device accepts.
    EXPECT_FALSE(IsMenuItemEnabled(ControlPopUpMenu(gAudioSetupWindow, kInputSizePopUp), 7));
    // Closes the window before the next row lists other devices; 0 means that the command was
    // handled.
    EXPECT_EQ(AudioSetupWindowHandler(kAudioSetupCancelCommand), 0);
  }
}

TEST_F(AudioSetupTest, ChoosingADeviceResetsItsPairsAndOkAppliesThemWithTheDevices) {
  // Pop-up values count from 1 and device indexes from 0, so value 2 is "eight", index 1, with
  // four input pairs and three output pairs.
  List({FakeDevice("st", 2, 2), FakeDevice("eight", 8, 6)});
  OpenAudioSetupWindow();
  EXPECT_EQ(gAudioRunning.load(), 0) << "the engine stops while the window is open";
  EXPECT_TRUE(IsWindowVisible(gAudioSetupWindow));

  ASSERT_EQ(Choose(kInputDevicePopUp, kInputDeviceCommand, 2), 0);
  EXPECT_EQ(Items(kInputPairPopUps[0]), WithPairs("Input %d + %d", 4));
  EXPECT_EQ(LivePairs(gInputPairs), (std::vector<int>{1, 2, 3, 4}));
  // Going back to the stereo device must also clear the pairs it lacks; leaving 2, 3 and 4 would
  // point past its channels.
  ASSERT_EQ(Choose(kInputDevicePopUp, kInputDeviceCommand, 1), 0);
  EXPECT_EQ(LivePairs(gInputPairs), (std::vector<int>{1, 0, 0, 0})) << "one stereo pair: A on it";
  EXPECT_EQ(Value(kInputPairPopUps[0]), 3);
  EXPECT_EQ(Value(kInputPairPopUps[1]), 1);

  ASSERT_EQ(Choose(kOutputDevicePopUp, kOutputDeviceCommand, 2), 0);
  // Value 5 less the two leading items is pair 3, channels 5 and 6.
  ASSERT_EQ(Choose(kOutputPairPopUps[0], kOutputPairCommands[0], 5), 0);  // pair 3
  ASSERT_EQ(Choose(kOutputPairPopUps[3], kOutputPairCommands[3], 2), 0);  // the divider: none
  ASSERT_EQ(Choose(kFollowerPairPopUp, kFollowerPairCommand, 3), 0);
  // These are the pairs set by choosing the six-channel device. The 3 for the first output and the
  // 0 for the last are still only pending.
  EXPECT_EQ(LivePairs(gOutputPairs), (std::vector<int>{1, 2, 3, 0})) << "pairs wait for OK";

  // Noted before OK, because the stream may have been started earlier. OK must add exactly one
  // start for all the changes together.
  const int32_t starts = gFakeA.starts;
  ASSERT_EQ(AudioSetupWindowHandler(kAudioSetupOkCommand), 0);
  EXPECT_FALSE(IsWindowVisible(gAudioSetupWindow));
  EXPECT_EQ(gInputDevice, 0);
  EXPECT_EQ(gOutputDevice, 1);
  // Two outputs may share a pair: the first now uses pair 3 beside the third, which had it from
  // the reset.
  EXPECT_EQ(LivePairs(gOutputPairs), (std::vector<int>{3, 2, 3, 0}));
  // 3 although only two different pairs are in use, so a shared pair does not lower the number.
  EXPECT_EQ(gOutputPairCount, 3);
  EXPECT_EQ(gInputPairCount, 1);
  EXPECT_EQ(gFollowerInputPair.load(), 1);
  EXPECT_EQ(gAudioRunning.load(), 1);
  EXPECT_EQ(gFakeA.starts, starts + 1);
  EXPECT_EQ(gFakeA.lastSetup.outputChannels, 6) << "the stream opens on the chosen output";
  // The zone names follow the applied pairs: pair 3 reads "5 + 6", and an output without a pair
  // reads "None".
  EXPECT_STREQ(gZoneOutputNames[0], "A: 5 + 6");
  EXPECT_STREQ(gZoneOutputNames[3], "D: None");
  EXPECT_STREQ(gZoneInputNames[0], "A: 1 + 2");
  EXPECT_STREQ(gZoneInputNames[1], "B: None");
}

TEST_F(AudioSetupTest, CancelAfterADeviceChangeKeepsTheOldDevicesAndReadsNothingPastThem) {
  List({FakeDevice("st", 2, 2), FakeDevice("eight", 8, 8)});
  OpenAudioSetupWindow();
  ASSERT_EQ(Choose(kInputDevicePopUp, kInputDeviceCommand, 2), 0);
  ASSERT_EQ(Choose(kOutputDevicePopUp, kOutputDeviceCommand, 2), 0);
  ASSERT_EQ(AudioSetupWindowHandler(kAudioSetupCancelCommand), 0);
  EXPECT_FALSE(IsWindowVisible(gAudioSetupWindow));
  EXPECT_EQ(gInputDevice, 0);
  EXPECT_EQ(gOutputDevice, 0);
  // Cancel drops the device change but not the pair reset it caused, so a stereo device now runs
  // with pair numbers up to 4. The buffer test below relies on that state.
  EXPECT_EQ(LivePairs(gInputPairs), (std::vector<int>{1, 2, 3, 4})) << "the reset pairs stay";
  EXPECT_EQ(gAudioRunning.load(), 1);
  EXPECT_EQ(gFakeA.lastSetup.outputChannels, 2);

  // A buffer of the running stereo device: pairs 2 to 4 are not there and are skipped.
  float in[2 * 64] = {};
  float out[2 * 64] = {};
  // Two channels of 64 frames, as the running device delivers. Pair 2 would need channels 3 and 4,
  // which lie outside these arrays.
  AudioBuffer inBuffer{in, 2, 64};
  AudioBuffer outBuffer{out, 2, 64};
  AudioBufferList inList{1, &inBuffer};
  AudioBufferList outList{1, &outBuffer};
  // Calls the audio callback directly, so its handling of the leftover pairs is tested without a
  // real device.
  EXPECT_EQ(OutputIOProc(&inList, &outList), 0);

  // The pending choice is still there at the next opening.
  OpenAudioSetupWindow();
  // The pop-up shows the pending device, index 1, although gInputDevice is still 0.
  EXPECT_EQ(Value(kInputDevicePopUp), 2);
  EXPECT_EQ(Items(kInputPairPopUps[0]), WithPairs("Input %d + %d", 4));
}

TEST_F(AudioSetupTest, BufferSizesApplyAtOnceAndOneDeviceTakesTheSameSizeOnBothSides) {
  AudioDeviceInfo ranged = FakeDevice("ranged", 2, 2);
  ranged.minFrames = 128;
  ranged.maxFrames = 1024;
  // The third device has no inputs, so the output list has three items and the input list two.
  // Output value 3 is "spk" and input value 2 is "ranged".
  List({FakeDevice("both", 2, 2), ranged, FakeDevice("spk", 0, 2)});
  OpenAudioSetupWindow();
  // Item 3 stands for 256 frames. No OK is sent in this test, so the sizes checked below are those
  // applied by the choice itself.
  ASSERT_EQ(Choose(kInputSizePopUp, kInputSizeCommand, 3), 0);
  EXPECT_EQ(gInputBufferSize, 256);
  EXPECT_EQ(gOutputBufferSize, 256) << "the same device on both sides";
  EXPECT_EQ(Value(kOutputSizePopUp), 3);
  // The mark must move on the side that was not touched as well, together with its value.
  EXPECT_EQ(GetItemMark(ControlPopUpMenu(gAudioSetupWindow, kOutputSizePopUp), 3), kCheckMark);

  // Another output device: each side on its own.
  ASSERT_EQ(Choose(kOutputDevicePopUp, kOutputDeviceCommand, 3), 0);
  // With "spk" as the pending output the sides are separate: item 5 sets the output to 1024 and
  // the input keeps 256.
  ASSERT_EQ(Choose(kOutputSizePopUp, kOutputSizeCommand, 5), 0);
  EXPECT_EQ(gOutputBufferSize, 1024);
  EXPECT_EQ(gInputBufferSize, 256);

  // A size the device refuses leaves the one it had; item 7 and values out of range do nothing.
  ASSERT_EQ(Choose(kInputDevicePopUp, kInputDeviceCommand, 2), 0);
  // Item 6 is above the 1024 limit of "ranged". Choose has already put the pop-up on 6, so the
  // handler must also set it back to 3, the item for 256.
  ASSERT_EQ(Choose(kInputSizePopUp, kInputSizeCommand, 6), 0);
  EXPECT_EQ(gInputBufferSize, 256);
  EXPECT_EQ(Value(kInputSizePopUp), 3);
  // The command still counts as handled for these values, but the size stays and the pop-up
  // returns to item 5.
  for (int32_t value : {7, 0}) {
    ASSERT_EQ(Choose(kOutputSizePopUp, kOutputSizeCommand, value), 0);
    EXPECT_EQ(gOutputBufferSize, 1024) << value;
    EXPECT_EQ(Value(kOutputSizePopUp), 5) << value;
  }
  // A size that is none of the choices shows as item 7 with its number.
  ShowBufferSizeItem(kInputSizePopUp, 300);
  EXPECT_EQ(Value(kInputSizePopUp), 7);
  EXPECT_EQ(Items(kInputSizePopUp)[6], "300 frames");
}

TEST_F(AudioSetupTest, ValuesNamingNoItemAndUnknownCommandsAreNotHandled) {
  List({FakeDevice("st", 2, 2), FakeDevice("mic", 2, 0)});
  OpenAudioSetupWindow();
  // A device pop-up at 0 names no device, so its command is reported as not handled, unlike a size
  // pop-up at 0, which is handled and changes nothing.
  EXPECT_EQ(Choose(kInputDevicePopUp, kInputDeviceCommand, 0), kEventNotHandled);
  EXPECT_EQ(Choose(kOutputDevicePopUp, kOutputDeviceCommand, 0), kEventNotHandled);
  EXPECT_EQ(AudioSetupWindowHandler(FourCharCode("what")), kEventNotHandled);
  EXPECT_EQ(AudioSetupWindowHandler(0), kEventNotHandled);
  // The input list has both, the output list only the first; its item 1 is the first device.
  EXPECT_EQ(Items(kInputDevicePopUp), (Names{"st", "mic"}));
  EXPECT_EQ(Items(kOutputDevicePopUp), (Names{"st"}));
  // The maximum is 1, so SetControlValue holds 2 to 1 before the handler reads it, and the pending
  // output becomes device 0.
  EXPECT_EQ(Choose(kOutputDevicePopUp, kOutputDeviceCommand, 2), 0) << "held to the one item";
  EXPECT_EQ(gAudioSetupPending.outputDevice, 0);
  // A pair value beyond the items is held to the last one by the pop-up.
  EXPECT_EQ(Choose(kInputPairPopUps[1], kInputPairCommands[1], 9), 0);
  EXPECT_EQ(gAudioSetupPending.inputPairs[1], 1);
}

TEST_F(AudioSetupTest, APopUpChosenByAClickRunsItsCommand) {
  List({FakeDevice("st", 2, 2), FakeDevice("six", 6, 6)});
  DoMenuCommand(131, 4);
  ASSERT_TRUE(IsWindowVisible(gAudioSetupWindow));
  EXPECT_EQ(FrontWindow(), gAudioSetupWindow);
  QCoreApplication::processEvents();
  // Taken before the choice, to show later that the drawn window really changed.
  const QImage before = PortImage(gAudioSetupWindow);
  const Rect content = WindowContentRect(gAudioSetupWindow);
  const Rect r = ControlRect(gAudioSetupWindow, kInputDevicePopUp);
  // ControlRect is relative to the window's content, so the content's corner is added to get the
  // pop-up's centre on the desktop.
  const QPoint at(content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2);
  EventRecord event;
  // Drained so that the next event taken is the mouse press made below.
  while (TakeInputEvent(event)) {
  }
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(TakeInputEvent(event));
  // Registered before the click, because the choice is already made when ClickInControlWindow
  // returns: the next line reads its result.
  WhenPopUpOpens([](QMenu* menu) {
    QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, 2));
    // Releasing over item 2 makes the choice, and that item is device index 1.
    QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, 2));
  });
  ClickInControlWindow(gAudioSetupWindow, event.where);
  EXPECT_EQ(Value(kInputDevicePopUp), 2);
  EXPECT_EQ(gAudioSetupPending.inputDevice, 1);
  // Six input channels make three whole pairs, so the fourth input gets none.
  EXPECT_EQ(LivePairs(gInputPairs), (std::vector<int>{1, 2, 3, 0}));
  DrawControlWindow(gAudioSetupWindow);  // the update the loop draws
  const QImage after = PortImage(gAudioSetupWindow);
  EXPECT_NE(after, before);
  EXPECT_TRUE(after.save(QString::fromStdString(std::string(testing::TempDir()) + "audio-setup.png")));

  // Esc is Cancel: the window hides and the engine runs on the old devices.
  EventRecord esc{};
  esc.what = kKeyDown;
  esc.message = 0x1B;
  EXPECT_TRUE(ControlWindowKey(gAudioSetupWindow, esc));
  EXPECT_FALSE(IsWindowVisible(gAudioSetupWindow));
  EXPECT_EQ(gAudioRunning.load(), 1);
  // The device chosen by the click stays pending; Esc does not make it the live one.
  EXPECT_EQ(gInputDevice, 0);
  // The close box (File Close) is Cancel too.
  OpenAudioSetupWindow();
  CloseControlWindow(gAudioSetupWindow);
  EXPECT_FALSE(IsWindowVisible(gAudioSetupWindow));
  EXPECT_EQ(gAudioRunning.load(), 1);
}

TEST_F(AudioSetupTest, ARebuildEmptiesAndRefillsTheDevicePopups) {
  List({FakeDevice("one", 2, 2), FakeDevice("two", 2, 2), FakeDevice("three", 2, 2)});
  EXPECT_EQ(Items(kOutputDevicePopUp), (Names{"one", "two", "three"}));
  // Replaces the fake's three devices with one, so the rebuild has to drop the old names as well
  // as add the new one.
  gFakeA.devices = {FakeDevice("four", 4, 4)};
  RebuildAudioDevices();
  // Read before the window is opened, so it is the rebuild that refills the pop-ups.
  EXPECT_EQ(Items(kInputDevicePopUp), (Names{"four"}));
  EXPECT_EQ(Items(kOutputDevicePopUp), (Names{"four"}));
  // A maximum left at 3 would let a value name a device that has gone.
  EXPECT_EQ(GetControlMaximum(gAudioSetupWindow, kOutputDevicePopUp), 1);
  EXPECT_EQ(Value(kOutputDevicePopUp), 1);
  OpenAudioSetupWindow();
  EXPECT_EQ(Items(kOutputPairPopUps[0]), WithPairs("Output %d + %d", 2));
}

TEST_F(AudioSetupTest, TheZoneMenusNameTheLivePairs) {
  // This fixture does not build the pop-up menus. They must exist before List, whose choice of
  // devices puts the pair names into them.
  BuildPopupMenus();
  // Five inputs make two whole pairs, with the fifth channel unused; six outputs make three.
  List({FakeDevice("odd", 5, 6)});
  const Names inputs = {"A: 1 + 2", "B: 3 + 4", "C: None", "D: None"};
  const Names outputs = {"A: 1 + 2", "B: 3 + 4", "C: 5 + 6", "D: None"};
  for (int16_t i = 1; i <= 4; ++i) {
    // Menu items count from 1 and the expected names from 0.
    EXPECT_EQ(GetMenuItemText(kInputSelectMenuId, i), inputs[i - 1]);
    EXPECT_EQ(GetMenuItemText(kOutputSelectMenuId, i), outputs[i - 1]);
  }
  EXPECT_STREQ(gZoneInputNames[2], "C: None");
}

}  // namespace
