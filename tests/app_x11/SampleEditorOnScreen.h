// The Sample editor's first on-screen steps, shared by its Xvfb tests: a ramp in the Sample
// Buffer, then the window opened from the Windows menu with real input, and where its content
// lies on the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "app/StartUp.h"
#include "app/menus/MenuBar.h"
#include "app/windows/WindowRegistry.h"
#include "data/setup/SetupSession.h"
#include "engine/memory/AudioMemory.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/XScreen.h"

// Fills every frame with a ramp that shows in both channels and opens the Sample editor from
// the Windows menu; returns once the window is open.
inline void OpenSampleEditorOnARamp(int deadlineMs) {
  OnMain([] {
    const EngineLockHold hold;
    for (int32_t f = 0; f < gSampleFrames; ++f) {
      gSampleBuffer[2 * f] = static_cast<int16_t>((f * 4) & 0x7FFF);
      gSampleBuffer[2 * f + 1] = static_cast<int16_t>(-((f * 4) & 0x7FFF));
    }
  });
  const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
  ASSERT_GE(windows.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(windows) + " click 1"));
  const ScreenPoint item = PopUpItem("Sample Editor", deadlineMs);
  ASSERT_GE(item.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(item) + " click 1"));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return gWindows[kSampleEditorWindow].open != 0; }); },
                        deadlineMs));
}

// From the program's start: the screen found, the program ready, the Sample editor opened on a
// ramp and drawn; `content` is its content's top left on the screen.
inline void ShowSampleEditorOnARamp(XScreen& screen, int deadlineMs, ScreenPoint& content) {
  std::filesystem::create_directories(VORN_CAPTURES);
  ASSERT_TRUE(screen.Open());
  ASSERT_TRUE(screen.WaitForWindow("Vorn X", deadlineMs));
  ASSERT_TRUE(WaitUntil([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }, deadlineMs));
  OpenSampleEditorOnARamp(deadlineMs);
  if (testing::Test::HasFatalFailure()) return;
  const Rect r = ReadOnMain<Rect>([] { return WindowContentRect(gWindows[kSampleEditorWindow].window); });
  const ScreenPoint origin = screen.Origin();
  content = {origin.x + r.left, origin.y + r.top};
  ASSERT_TRUE(screen.WaitUntilStill(deadlineMs));
}

// The pixels of waveform column `column` drawn in the selection colour (the desktop's
// highlight colour), once the screen has settled; `content` as ShowSampleEditorOnARamp gives.
inline int SelectedPixelsInColumn(XScreen& screen, ScreenPoint content, const Rect& wave, int column, int deadlineMs) {
  if (!screen.WaitUntilStill(deadlineMs)) return 0;
  const uint32_t highlight = ReadOnMain<uint32_t>([] {
    const RGBColor c = HighlightColour();
    return static_cast<uint32_t>(((c.red >> 8) << 16) | ((c.green >> 8) << 8) | (c.blue >> 8));
  });
  int lit = 0;
  for (int v = wave.top + 1; v < wave.bottom - 1; ++v)
    lit += screen.Pixel({content.x + wave.left + column, content.y + v}) == highlight ? 1 : 0;
  return lit;
}

// Opens the Edit menu from its title and walks the open menu to the item with keys (the
// keys skip dividers and disabled items; the menu reads them however late it opens).
inline void EditMenuItem(int deadlineMs, const char* text) {
  const ScreenPoint title = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Edit", true); });
  ASSERT_GE(title.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(title) + " click 1"));
  ASSERT_GE(PopUpItem(text, deadlineMs).x, 0) << text;
  const std::string downs = ReadOnMain<std::string>([text] {
    std::string keys;
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) return keys;
    for (QAction* a : popup->actions()) {
      if (a->isSeparator() || !a->isEnabled() || !a->isVisible()) continue;
      keys += " Down";
      if (a->text() == text) return keys;
    }
    return std::string();
  });
  ASSERT_FALSE(downs.empty()) << text;
  ASSERT_TRUE(Xdotool("key" + downs + " Return"));
}
