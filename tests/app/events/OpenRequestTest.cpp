// Requests a later instance sends over the single-instance socket, served by the program's own
// loop: Setups read in turn, other documents passed over, malformed requests and unread fields
// refused with alert 20, the save question with Cancel, and the handlers' installation order.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/events/AppleEvents.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/EngineAccess.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/setup/CloseSession.h"
#include "data/setup/SaveSetup.h"
#include "platform/Clock.h"
#include "platform/ui/events/HighLevelRequests.h"
#include "platform/ui/session/InstanceSocket.h"
#include "platform/ui/session/RequestWire.h"
#include "platform/ui/windows/Desktop.h"
#include "tests/data/SetupWorld.h"

namespace {

using namespace std::string_literals;

constexpr int kNoReply = INT_MIN;

void RestoreRuntimeFolder(const std::optional<std::string>& saved) {
  if (saved) {
    setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

class OpenRequestTest : public SetupWorld {
 protected:
  void SetUp() override {
    SetupWorld::SetUp();
    // Only the data side reads the Setups here: no engine is started for them.
    SetEngineAccessHooks(EngineAccessHooks{});
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ASSERT_TRUE(OpenDesktop(800, 600));
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) savedRuntime_ = runtime;
    const std::string runtime = folder.path + "/run";
    ::mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    int unused = 0;
    ASSERT_EQ(ClaimSingleInstance({}, unused), InstanceClaim::kFirst);
    ASSERT_EQ(InstallAppleEventHandlers(), 0);
  }
  void TearDown() override {
    SetInstanceReadTimeoutMs(5000);
    gFailingHandlerInstall = 0;
    CloseInstanceSocket();
    CloseDesktop();
    RestoreRuntimeFolder(savedRuntime_);
    SetupWorld::TearDown();
  }
  std::optional<std::string> savedRuntime_;

  // A Setup file in the folder whose first Preset carries `presetName`.
  void SaveSetupAs(const std::string& name, const char* presetName) {
    SetField(gPresets[0]->name, presetName);
    dialogs->saveAnswers.push_back(SaveFileAnswer{true, folder.Path(name), false});
    gSetupChanged = 1;
    gSetupHasCurrentFile = 0;
    ASSERT_EQ(SaveSetup(), 0);
  }

  // Sends the bytes as a later instance does and runs the program's loop until the answer
  // comes; `finish` false leaves the request open, as a peer that stalls does.
  static int Exchange(const std::string& bytes, bool finish = true) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = InstanceSocketPath();
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return kNoReply;
    if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) return kNoReply;
    if (finish) ::shutdown(fd, SHUT_WR);
    std::string reply;
    const uint64_t deadline = Microseconds() + 20'000'000;
    while (Microseconds() < deadline) {
      EventRecord event;
      if (WaitNextEvent(event, 1) && event.what == kHighLevelEvent) ProcessHighLevelEvent(event);
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 0) != 1) continue;
      char buffer[64];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      reply.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    int result = kNoReply;
    return ParseReply(reply, result) ? result : kNoReply;
  }

  std::string Open(std::initializer_list<std::string> names) const {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(folder.Path(name));
    return EncodeRequest(paths);
  }

  static std::string FirstPresetName() { return std::string(BoundedField(gPresets[0]->name)); }
};

TEST_F(OpenRequestTest, SetupsOfOneRequestAreReadInTurnAndTheLastIsInUse) {
  SaveSetupAs("First Setup", "First");
  SaveSetupAs("Second Setup", "Second");
  SetField(gPresets[0]->name, "Edited");
  gSetupChanged = gPresetModified = 0;
  EXPECT_EQ(Exchange(Open({"First Setup", "Second Setup"})), 0);
  EXPECT_EQ(gSetupFileReply.file.name, "Second Setup");
  EXPECT_EQ(FirstPresetName(), "Second");
  EXPECT_TRUE(ui->alerts.empty());
  EXPECT_TRUE(ui->saveQuestions.empty());
}

// A library file, a sample file, a folder, a FIFO and the preferences file open nothing and say
// nothing; a path that is not there is alert 19 and the next item is still read.
TEST_F(OpenRequestTest, OtherDocumentsArePassedOverAndTheSetupKeepsItsFile) {
  SaveSetupAs("Home Setup", "Home");
  WriteBytes(folder.Path("Zones"), LibraryImage("Vorn3Zones", 0, {}));
  const std::vector<uint8_t> aiff = {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'};
  WriteBytes(folder.Path("Take"), aiff);
  WriteBytes(folder.Path("Vorn X Preferences"), std::vector<uint8_t>(600, 0));
  ::mkdir(folder.Path("Folder").c_str(), 0700);
  ASSERT_EQ(::mkfifo(folder.Path("Pipe").c_str(), 0600), 0);
  gSetupChanged = 1;
  EXPECT_EQ(Exchange(Open({"Zones", "Take", "Vorn X Preferences", "Folder", "Pipe", "Gone"})), 0);
  EXPECT_EQ(ui->alerts, std::vector<int>{19});
  EXPECT_TRUE(ui->saveQuestions.empty());
  EXPECT_EQ(gSetupFileReply.file.name, "Home Setup");
  // Save still writes the current Setup's own file.
  ASSERT_EQ(SaveSetup(), 0);
  EXPECT_EQ(dialogs->saveRequests.size(), 1u);  // no Save As: the file is known
  EXPECT_EQ(gSetupFileReply.file.name, "Home Setup");
}

TEST_F(OpenRequestTest, AFileOfAnotherVersionIsAlert95AndTheReplyIsRestored) {
  SaveSetupAs("Home Setup", "Home");
  std::vector<uint8_t> bytes(5000, 0);
  bytes[3] = 7;
  WriteBytes(folder.Path("Old Setup"), bytes);
  EXPECT_EQ(Exchange(Open({"Old Setup"})), 0);
  EXPECT_EQ(ui->alerts, std::vector<int>{95});
  EXPECT_EQ(gSetupFileReply.file.name, "Home Setup");
  EXPECT_EQ(FirstPresetName(), "Home");
}

TEST_F(OpenRequestTest, MalformedRequestsAndUnreadFieldsAreAlert20AndOpenNothing) {
  SaveSetupAs("Other Setup", "Other");
  SetField(gPresets[0]->name, "Kept");
  gSetupChanged = gPresetModified = 0;
  const std::string other = folder.Path("Other Setup");
  struct Case {
    const char* name;
    std::string bytes;
    bool finish;
    int result;
  };
  const Case cases[] = {
      {"an extra field", "open\0path="s + other + "\0mode=x\0"s, true, kAppleEventNotHandled},
      {"a relative path", "open\0path=Other Setup\0"s, true, kEventDescNotFound},
      {"not UTF-8", "open\0path=/\xFF\0"s, true, kEventDescNotFound},
      {"too long", "open\0path=/"s + std::string(kMaxRequestBytes, 'x'), true, kEventDescNotFound},
      {"never finished", "open\0path="s + other + "\0"s, false, kEventDescNotFound},
  };
  SetInstanceReadTimeoutMs(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->alerts.clear();
    EXPECT_EQ(Exchange(c.bytes, c.finish), c.result);
    EXPECT_EQ(ui->alerts, std::vector<int>{20});
    EXPECT_EQ(FirstPresetName(), "Kept");
  }
}

TEST_F(OpenRequestTest, UnsavedChangesAreAskedAboutOnceAndCancelOpensNothing) {
  SaveSetupAs("One Setup", "One");
  SaveSetupAs("Two Setup", "Two");
  SetField(gPresets[0]->name, "Unsaved");
  gSetupChanged = 1;
  ui->saveAnswers.push_back(2);
  EXPECT_EQ(Exchange(Open({"One Setup", "Two Setup"})), -128);
  EXPECT_EQ(ui->saveQuestions, std::vector<std::string>{"Open other Setup"});
  EXPECT_EQ(FirstPresetName(), "Unsaved");
  ui->saveAnswers.push_back(3);
  EXPECT_EQ(Exchange(Open({"One Setup", "Two Setup"})), 0);
  EXPECT_EQ(ui->saveQuestions.size(), 2u);
  EXPECT_EQ(FirstPresetName(), "Two");
}

// A failing step stops the installation: the handlers after it answer "not handled".
TEST_F(OpenRequestTest, TheHandlersAreInstalledInOrderUntilOneFails) {
  SaveSetupAs("Home Setup", "Home");
  gSetupChanged = gPresetModified = 0;
  gFailingHandlerInstall = kQuitMessage;
  gHandlerInstallError = -1712;
  ASSERT_EQ(InstallAppleEventHandlers(), -1712);
  EXPECT_EQ(Exchange(Open({"Home Setup"})), 0);
  for (uint32_t message : {kQuitMessage, kPreferencesMessage}) {
    EventRecord event;
    event.what = kHighLevelEvent;
    event.message = message;
    ProcessHighLevelEvent(event);
    EXPECT_EQ(gRunState, 1);
  }
  // An answering request shows the result the sender gets.
  HighLevelRequest quit;
  quit.message = kQuitMessage;
  int sv[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  PostHighLevelRequest(quit, sv[0]);
  EventRecord event;
  while (WaitNextEvent(event, 0) && event.what != kHighLevelEvent) {
  }
  ASSERT_EQ(event.what, kHighLevelEvent);
  ProcessHighLevelEvent(event);
  char reply[16] = {};
  ASSERT_GT(::recv(sv[1], reply, sizeof reply - 1, 0), 0);
  EXPECT_STREQ(reply, "-1708\n");
  ::close(sv[1]);
  gFailingHandlerInstall = 0;
  ASSERT_EQ(InstallAppleEventHandlers(), 0);
  ProcessHighLevelEvent(event);  // finished already: nothing is answered twice
}

// Quit asks about unsaved changes as the Quit command does; a quit that arrived while the
// question was up is not asked again.
TEST_F(OpenRequestTest, QuitAsksOnceAndAQuitMeanwhileIsIgnored) {
  gSetupChanged = 1;
  ui->saveAnswers.push_back(2);
  PostHighLevelEvent(kQuitMessage);
  EventRecord first;
  ASSERT_TRUE(WaitNextEvent(first, 0));
  PostHighLevelEvent(kQuitMessage);  // as a signal during the question
  ProcessHighLevelEvent(first);
  EXPECT_EQ(gRunState, 1);
  EventRecord second;
  ASSERT_TRUE(WaitNextEvent(second, 0));
  ProcessHighLevelEvent(second);
  EXPECT_EQ(ui->saveQuestions, std::vector<std::string>{"Save Vorn Setup"});
  ui->saveAnswers.push_back(3);
  PostHighLevelEvent(kQuitMessage);
  ASSERT_TRUE(WaitNextEvent(second, 0));
  ProcessHighLevelEvent(second);
  EXPECT_EQ(gRunState, 0);
}

// A socket left by an instance that ended without removing it is bound again.
TEST(InstanceSocket, AStaleSocketIsBoundAgain) {
  TempFolder folder;
  std::optional<std::string> saved;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) saved = runtime;
  setenv("XDG_RUNTIME_DIR", folder.path.c_str(), 1);
  const std::string path = InstanceSocketPath();
  ASSERT_EQ(path, folder.path + "/vornx/instance");
  struct stat st {};
  ASSERT_EQ(::stat((folder.path + "/vornx").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(stale);
  int unused = 0;
  EXPECT_EQ(ClaimSingleInstance({}, unused), InstanceClaim::kFirst);
  CloseInstanceSocket();
  EXPECT_NE(::stat(path.c_str(), &st), 0);
  RestoreRuntimeFolder(saved);
}

}  // namespace
