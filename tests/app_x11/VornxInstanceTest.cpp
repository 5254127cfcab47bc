// The real vornx offscreen with private folders and no audio server: a second launch hands its
// document, named relative to its own folder, to the running instance and ends with that
// instance's answer; the running one quits on SIGTERM (or SIGHUP) and has written its preferences.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/support/StoredPreferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VornxProcess.h"

namespace {

constexpr int kDeadlineMs = 30000;
constexpr int kSocketPollMs = 20;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The first instance binds its socket before anything else; the test waits until it is there.
bool WaitForFile(const std::string& path, int deadlineMs) {
  for (int waited = 0; waited < deadlineMs; waited += kSocketPollMs) {
    if (Exists(path)) return true;
    ::poll(nullptr, 0, kSocketPollMs);
  }
  return false;
}

TEST(VornxInstance, ASecondLaunchHandsItsDocumentOverAndSigtermQuits) {
  TempFolder folder;
  const std::string documents = folder.path + "/documents";
  ::mkdir(documents.c_str(), 0700);
  // A sample file (AIFF by its content): an open passes it over without a word, so the answer
  // comes at once when the relative name was found, and never when it was not (alert 19 waits).
  WriteBytes(documents + "/Take", {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'});

  VornxProcess first;
  ASSERT_TRUE(first.Start(VORNX_PROGRAM, folder.path, "offscreen", "vorn-no-such-server"));
  ASSERT_TRUE(WaitForFile(folder.path + "/runtime/vornx/instance", kDeadlineMs)) << first.Stderr();

  VornxProcess second;
  ASSERT_TRUE(second.Start(VORNX_PROGRAM, folder.path, "offscreen", "vorn-no-such-server", {"Take"}, documents));
  EXPECT_EQ(second.Wait(kDeadlineMs), 0) << first.Stderr();
  VornxProcess third;  // no document: the running instance is only brought to the front
  ASSERT_TRUE(third.Start(VORNX_PROGRAM, folder.path, "offscreen", "vorn-no-such-server"));
  EXPECT_EQ(third.Wait(kDeadlineMs), 0) << first.Stderr();
  EXPECT_TRUE(first.Running());

  first.Signal(SIGTERM);
  ASSERT_EQ(first.Wait(kDeadlineMs), 0) << first.Stderr();
  PreferencesRecord written{};
  EXPECT_TRUE(ReadStoredPreferences(folder.path + "/config", written));
  EXPECT_FALSE(Exists(folder.path + "/runtime/vornx/instance"));
}

// A hang-up (the terminal closed, a session manager's signal) quits as SIGTERM does.
TEST(VornxInstance, SighupQuitsCleanly) {
  TempFolder folder;
  VornxProcess vornx;
  ASSERT_TRUE(vornx.Start(VORNX_PROGRAM, folder.path, "offscreen", "vorn-no-such-server"));
  ASSERT_TRUE(WaitForFile(folder.path + "/runtime/vornx/instance", kDeadlineMs)) << vornx.Stderr();
  vornx.Signal(SIGHUP);
  ASSERT_EQ(vornx.Wait(kDeadlineMs), 0) << vornx.Stderr();
  PreferencesRecord written{};
  EXPECT_TRUE(ReadStoredPreferences(folder.path + "/config", written));
}

}  // namespace
