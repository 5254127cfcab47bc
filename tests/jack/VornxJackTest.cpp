// The real vornx (offscreen) on the test's JACK server: the client "Vorn X" with its audio and
// MIDI ports, a peer's note echoed by thru set in the prepared preferences, SIGTERM ending it
// with status 0 and the preferences written. (Without a server, the X suite runs it silent.)
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "JackMidiPeer.h"
#include "JackServer.h"
#include "tests/support/StoredPreferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VornxProcess.h"

namespace {

constexpr int kQuitDeadlineMs = 30000;
constexpr double kPortsDeadlineS = 30.0;

jack_client_t* gProbe = nullptr;

bool ProgramPortsThere() {
  return jack_port_by_name(gProbe, "Vorn X:Vorn Input") != nullptr &&
         jack_port_by_name(gProbe, "Vorn X:Vorn Output") != nullptr &&
         jack_port_by_name(gProbe, "Vorn X:out 1") != nullptr;
}

bool Join(const char* from, const char* to) {
  const int result = jack_connect(gProbe, from, to);
  return result == 0 || result == EEXIST;
}

bool EchoArrived() { return PeerReceivedCount() >= 1; }

class VornxJack : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartJackServer(server_));
    ASSERT_TRUE(OpenJackMidiPeer("vorn-peer"));
    jack_status_t status;
    gProbe = jack_client_open("vorn-probe", JackNoStartServer, &status);
    ASSERT_NE(gProbe, nullptr);
  }
  void TearDown() override {
    if (gProbe != nullptr) jack_client_close(gProbe);
    gProbe = nullptr;
    CloseJackMidiPeer();
    StopJackServer(server_);
  }
  std::string ConfigHome() const { return folder_.path + "/config"; }

  JackServer server_;
  TempFolder folder_;
  VornxProcess vornx_;
};

TEST_F(VornxJack, RunsAsTheClientVornXEchoesThruAndEndsOnSigterm) {
  // A first run leaves its preferences; thru is then switched on in them.
  ASSERT_TRUE(vornx_.Start(VORNX_PROGRAM, folder_.path, "offscreen", server_.name.c_str()));
  ASSERT_TRUE(WaitFor(ProgramPortsThere, kPortsDeadlineS)) << vornx_.Stderr();
  vornx_.Signal(SIGTERM);
  ASSERT_EQ(vornx_.Wait(kQuitDeadlineMs), 0) << vornx_.Stderr();
  PreferencesRecord prefs{};
  ASSERT_TRUE(ReadStoredPreferences(ConfigHome(), prefs));
  prefs.midiThru = 1;
  WriteStoredPreferences(ConfigHome(), prefs);

  VornxProcess again;
  ASSERT_TRUE(again.Start(VORNX_PROGRAM, folder_.path, "offscreen", server_.name.c_str()));
  ASSERT_TRUE(WaitFor(ProgramPortsThere, kPortsDeadlineS)) << again.Stderr();
  // The program connects the saved source and destination itself; either way they are joined.
  ASSERT_TRUE(Join("vorn-peer:out", "Vorn X:Vorn Input"));
  ASSERT_TRUE(Join("Vorn X:Vorn Output", "vorn-peer:in"));
  const uint8_t note[] = {0x90, 0x3C, 0x64};
  // A cycle the server gives up on (a loaded machine, a sanitizer build) loses its MIDI, so
  // the note goes again until one comes back.
  bool echoed = false;
  for (int attempt = 0; attempt < 20 && !echoed; ++attempt) {
    ASSERT_TRUE(PeerSend(0, note, 3));
    echoed = WaitFor(EchoArrived, 1.0);
  }
  ASSERT_TRUE(echoed) << again.Stderr();
  const PeerEvent& echo = PeerReceived(0);
  ASSERT_EQ(echo.length, 3);
  EXPECT_EQ(echo.bytes[0], 0x90);
  EXPECT_EQ(echo.bytes[1], 0x3C);
  EXPECT_EQ(echo.bytes[2], 0x64);
  again.Signal(SIGTERM);
  EXPECT_EQ(again.Wait(kQuitDeadlineMs), 0) << again.Stderr();
  PreferencesRecord after{};
  ASSERT_TRUE(ReadStoredPreferences(ConfigHome(), after));
  EXPECT_EQ(after.midiThru, 1);
}

}  // namespace
