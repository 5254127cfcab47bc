// The single-instance socket: claiming it at start, handing documents to the instance that
// holds it, and serving it from the event loop.
#include "platform/ui/session/InstanceSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files/StandardFolders.h"
#include "platform/ui/events/HighLevelRequests.h"
#include "platform/ui/session/RequestWire.h"
#include "platform/ui/windows/QtDesktop.h"

namespace {

// Also the backlog given to listen().
constexpr int kMaxConnections = 8;
constexpr int kSendTimeoutMs = 5000;
// The receiver may be showing the question to save before it answers.
constexpr int kReplyTimeoutMs = 10 * 60 * 1000;
// Ample for a reply: the longest int, "-2147483648", takes 12 bytes with its newline.
constexpr size_t kMaxReplyBytes = 32;

// -1 while no socket is bound. ClaimSingleInstance sets it, StartInstanceServer serves it and
// CloseInstanceSocket resets it.
int gListenFd = -1;
// Set only when this process bound the socket, so CloseInstanceSocket leaves another instance's
// file alone.
std::string gBoundPath;
QSocketNotifier* gListenNotifier = nullptr;
int gReadTimeoutMs = 5000;

// A peer whose request is still arriving. The struct does not close its descriptor: Detach hands
// that to its caller.
struct Connection {
  int fd = -1;
  std::string bytes;
  QSocketNotifier* notifier = nullptr;
  QTimer* timer = nullptr;
};
// Held by pointer because the Qt callbacks keep the raw address, which must survive growth of the
// vector.
std::vector<std::unique_ptr<Connection>> gConnections;

// A folder only this user can enter: made with mode 0700, and refused when something else
// (a link, another owner's folder) already stands there.
bool PrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat looks at the entry itself, where stat would follow a link to its target.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  // An existing folder may have wider or narrower permissions, and the umask can narrow a new one.
  return (st.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  // A path as long as the array is refused too, since the copy below includes the terminator.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Waits for the descriptor to be ready for `events`; false on a timeout or an error.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  int n = 0;
  do {
    n = ::poll(&p, 1, timeoutMs);
  } while (n < 0 && errno == EINTR);
  // poll also answers 1 for a hang-up or socket error; the send or recv that follows then reports
  // it.
  return n == 1;
}

// The blocking exchange of the second instance, bounded by its timeouts.
InstanceClaim HandOver(int fd, const std::vector<std::string>& paths, int& result) {
  const std::string request = EncodeRequest(paths);
  if (request.size() > kMaxRequestBytes) return InstanceClaim::kHandOverFailed;
  for (size_t sent = 0; sent < request.size();) {
    if (!WaitFor(fd, POLLOUT, kSendTimeoutMs)) return InstanceClaim::kHandOverFailed;
    // send may take only part of the request, hence the loop. MSG_NOSIGNAL turns a vanished
    // receiver into an error instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return InstanceClaim::kHandOverFailed;
    sent += static_cast<size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  std::string reply;
  char buffer[kMaxReplyBytes];
  // The reply has no length field: it ends when the receiver closes its side, where recv returns
  // 0.
  for (;;) {
    if (!WaitFor(fd, POLLIN, kReplyTimeoutMs)) return InstanceClaim::kHandOverFailed;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return InstanceClaim::kHandOverFailed;
    if (n == 0) break;
    reply.append(buffer, static_cast<size_t>(n));
    if (reply.size() > kMaxReplyBytes) return InstanceClaim::kHandOverFailed;
  }
  return ParseReply(reply, result) ? InstanceClaim::kHandedOver : InstanceClaim::kHandOverFailed;
}

bool SamePeer(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // The kernel supplies these credentials, so the peer cannot state a user of its own choosing.
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::getuid();
}

// Takes the connection out of the list; its Qt objects go once their signal has returned.
int Detach(Connection* c) {
  // deleteLater acts only back in the event loop, so the notifier is silenced now; a later
  // activation would use the freed connection.
  c->notifier->setEnabled(false);
  c->notifier->deleteLater();
  c->timer->stop();
  c->timer->deleteLater();
  // Copied out first, because the erase below destroys the connection.
  const int fd = c->fd;
  std::erase_if(gConnections, [c](const std::unique_ptr<Connection>& p) { return p.get() == c; });
  return fd;
}

void Finish(Connection* c, bool complete) {
  // Parsed before Detach frees the bytes. An incomplete request gets the default ParsedRequest,
  // whose wellFormed is false, and so is posted as malformed.
  const ParsedRequest parsed = complete ? ParseRequest(c->bytes) : ParsedRequest{};
  int fd = Detach(c);
  // An activate request is answered here without an event. One with unread fields is posted like
  // the others, so that their count reaches the handler.
  if (parsed.wellFormed && parsed.verb == RequestVerb::kActivate && parsed.unreadFields == 0) {
    gDesktop.window->raise();
    gDesktop.window->activateWindow();
    const std::string reply = EncodeReply(0);
    // MSG_DONTWAIT keeps a peer that does not read from stalling the event loop, and a failed send
    // is ignored.
    [[maybe_unused]] const ssize_t n = ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
    return;
  }
  HighLevelRequest request;
  request.message = kOpenDocumentsMessage;
  request.malformed = !parsed.wellFormed;
  request.documentPaths = parsed.paths;
  request.unreadFields = parsed.unreadFields;
  // The descriptor goes along with the request and is not closed here, since the answer is still
  // to be sent on it.
  PostHighLevelRequest(std::move(request), fd);
}

void ReadConnection(Connection* c) {
  // Reads until the socket would block. Finish frees the connection, so each call to it returns at
  // once.
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::recv(c->fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // Zero means the sender has shut down its writing side, which marks the request complete; a
    // negative count is a read error.
    if (n <= 0) return Finish(c, n == 0);
    c->bytes.append(buffer, static_cast<size_t>(n));
    if (c->bytes.size() > kMaxRequestBytes) return Finish(c, false);
  }
}

void AcceptConnections() {
  for (;;) {
    const int fd = ::accept4(gListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // The listener is non-blocking, so this is also the normal way out once no connection is
    // pending.
    if (fd < 0) return;
    // A refused peer is closed without a reply, which its HandOver reports as kHandOverFailed.
    if (!SamePeer(fd) || static_cast<int>(gConnections.size()) >= kMaxConnections) {
      ::close(fd);
      continue;
    }
    auto c = std::make_unique<Connection>();
    Connection* raw = c.get();
    raw->fd = fd;
    raw->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, gDesktop.window);
    QObject::connect(raw->notifier, &QSocketNotifier::activated, [raw] { ReadConnection(raw); });
    raw->timer = new QTimer(gDesktop.window);
    raw->timer->setSingleShot(true);
    QObject::connect(raw->timer, &QTimer::timeout, [raw] { Finish(raw, false); });
    // Started once and not renewed by reads, so a slow sender cannot hold one of the places
    // indefinitely.
    raw->timer->start(gReadTimeoutMs);
    gConnections.push_back(std::move(c));
  }
}

int BindListener(const sockaddr_un& address) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, kMaxConnections) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string InstanceSocketPath() {
  std::string folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A relative or unset XDG_RUNTIME_DIR, or a folder PrivateFolder refuses, leads to the scratch
  // folder instead.
  if (runtime != nullptr && runtime[0] == '/' && PrivateFolder(std::string(runtime) + "/vornx")) {
    folder = std::string(runtime) + "/vornx";
  } else if (ScratchFolder(folder) != 0) {
    // SocketAddress refuses the empty path, and the claim ends as kNoSocket.
    return {};
  }
  return folder + "/instance";
}

InstanceClaim ClaimSingleInstance(const std::vector<std::string>& absolutePaths, int& result) {
  sockaddr_un address;
  const std::string path = InstanceSocketPath();
  if (!SocketAddress(path, address)) return InstanceClaim::kNoSocket;
  // Twice: a socket bound by an instance starting at the same moment is connected to next.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0) return InstanceClaim::kNoSocket;
    if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      // Once connected, the outcome is final: even a failed exchange does not lead to binding a
      // socket of our own.
      const InstanceClaim claim = HandOver(client, absolutePaths, result);
      ::close(client);
      return claim;
    }
    // Saved because close may overwrite errno.
    const int error = errno;
    ::close(client);
    if (error != ECONNREFUSED && error != ENOENT) return InstanceClaim::kNoSocket;
    struct stat st {};
    // ECONNREFUSED here means that the path exists but nobody listens on it, and bind would fail
    // while it stands. Anything that is not a socket is left in place; with ENOENT there is
    // nothing to remove.
    if (error == ECONNREFUSED && ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(path.c_str());
    gListenFd = BindListener(address);
    if (gListenFd >= 0) {
      gBoundPath = path;
      return InstanceClaim::kFirst;
    }
    if (errno != EADDRINUSE) return InstanceClaim::kNoSocket;
  }
  return InstanceClaim::kNoSocket;
}

bool StartInstanceServer() {
  // A repeated call keeps the existing notifier.
  if (gListenFd < 0 || gListenNotifier != nullptr) return true;
  gListenNotifier = new QSocketNotifier(gListenFd, QSocketNotifier::Read, gDesktop.window);
  QObject::connect(gListenNotifier, &QSocketNotifier::activated, [] { AcceptConnections(); });
  return true;
}

void CloseInstanceSocket() {
  while (!gConnections.empty()) ::close(Detach(gConnections.back().get()));
  // The notifier goes before its descriptor is closed, so it never watches a closed or reused
  // number.
  delete gListenNotifier;
  gListenNotifier = nullptr;
  if (gListenFd >= 0) ::close(gListenFd);
  gListenFd = -1;
  if (!gBoundPath.empty()) ::unlink(gBoundPath.c_str());
  gBoundPath.clear();
}

// Connections already accepted keep the timeout they started with.
void SetInstanceReadTimeoutMs(int ms) { gReadTimeoutMs = ms; }
