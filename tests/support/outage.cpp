#include "outage.h"

#include <QFile>
#include <QTemporaryDir>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/core/db/db.h"
#include "common/core/db/server.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "testenv.h"

namespace dxtest {

namespace {

int unixSocket(const QByteArray& path, bool listening) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (static_cast<size_t>(path.size()) >= sizeof addr.sun_path) return -1;
  memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const int rc = listening ? ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr)
                           : ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  if (rc != 0 || (listening && ::listen(fd, 64) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int tcpSocket(const QString& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  return fd;
}

}  // namespace

// Passes each connection made to its socket on to the test server, byte for
// byte, on a thread of its own.
struct ServerOutage::Forwarder {
  QTemporaryDir folder;
  QString target;  // the test server: a socket folder or a host
  int port = 5432;
  QByteArray socketPath;
  int wake[2] = {-1, -1};
  std::thread thread;
  std::mutex lock;
  std::condition_variable done;
  char asked = 0;  // 's' stop, 'g' go, 'q' quit; 0 once done

  Forwarder(const QString& to, int p) : target(to), port(p) {
    socketPath = QFile::encodeName(folder.path() + "/.s.PGSQL." + QString::number(port));
    if (::pipe(wake) != 0) return;
    thread = std::thread([this] { run(); });
    ask('g');
  }
  ~Forwarder() {
    if (thread.joinable()) {
      ask('q');
      thread.join();
    }
    for (int fd : wake)
      if (fd >= 0) ::close(fd);
  }
  void ask(char what) {
    std::unique_lock<std::mutex> l(lock);
    asked = what;
    const ssize_t n = ::write(wake[1], &what, 1);
    (void)n;
    done.wait(l, [this] { return asked == 0; });
  }
  int upstream() const {
    if (target.startsWith('/'))
      return unixSocket(QFile::encodeName(target + "/.s.PGSQL." + QString::number(port)), false);
    return tcpSocket(target, port);
  }
  void run() {
    int listener = -1;
    std::vector<std::pair<int, int>> pairs;  // the program's end, the server's end
    auto closeAll = [&] {
      for (auto& [a, b] : pairs) {
        ::close(a);
        ::close(b);
      }
      pairs.clear();
      if (listener >= 0) ::close(listener);
      listener = -1;
      ::unlink(socketPath.constData());
    };
    for (;;) {
      std::vector<pollfd> fds{{wake[0], POLLIN, 0}};
      if (listener >= 0) fds.push_back({listener, POLLIN, 0});
      for (auto& [a, b] : pairs) {
        fds.push_back({a, POLLIN, 0});
        fds.push_back({b, POLLIN, 0});
      }
      if (::poll(fds.data(), fds.size(), -1) < 0) continue;
      if (fds[0].revents & POLLIN) {
        char c = 0;
        if (::read(wake[0], &c, 1) == 1) {
          if (c == 's' || c == 'q') closeAll();
          if (c == 'g' && listener < 0) {
            ::unlink(socketPath.constData());
            listener = unixSocket(socketPath, true);
          }
          std::lock_guard<std::mutex> l(lock);
          asked = 0;
          done.notify_all();
          if (c == 'q') return;
          continue;
        }
      }
      size_t i = 1;
      const size_t polled = pairs.size();
      if (listener >= 0) {
        if (fds[i].revents & POLLIN) {
          const int a = ::accept(listener, nullptr, nullptr);
          const int b = a >= 0 ? upstream() : -1;
          if (a >= 0 && b >= 0) pairs.emplace_back(a, b);
          else {
            if (a >= 0) ::close(a);
            if (b >= 0) ::close(b);
          }
        }
        ++i;
      }
      std::vector<size_t> ended;
      for (size_t p = 0; p < polled; ++p, i += 2) {
        bool gone = false;
        for (int side = 0; side < 2 && !gone; ++side) {
          if (!(fds[i + side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
          const int from = side == 0 ? pairs[p].first : pairs[p].second;
          const int to = side == 0 ? pairs[p].second : pairs[p].first;
          char buf[16384];
          const ssize_t n = ::read(from, buf, sizeof buf);
          if (n <= 0) {
            gone = true;
            break;
          }
          for (ssize_t off = 0; off < n;) {
            const ssize_t w = ::write(to, buf + off, static_cast<size_t>(n - off));
            if (w <= 0) {
              gone = true;
              break;
            }
            off += w;
          }
        }
        if (gone) ended.push_back(p);
      }
      for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
        ::close(pairs[*it].first);
        ::close(pairs[*it].second);
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(*it));
      }
    }
  }
};

ServerOutage::ServerOutage() {
  if (!onServer()) return;
  dx::server::Setting s = dx::server::setting();
  oldHost_ = s.host;
  forwarder_ = std::make_unique<Forwarder>(s.host, s.port);
  s.host = forwarder_->folder.path();
  dx::server::writeSetting(s);
  // The session goes through it from now on.
  for (const auto& [name, path] : {std::pair{dx::kBazaFirma, dx::firma().PatekaFirma},
                                   std::pair{dx::kBazaPristap, dx::rightsDbPath()}}) {
    if (path.isEmpty() || !QSqlDatabase::contains(name)) continue;
    const dx::DbOpenResult r = dx::openDatabase(name, path);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
  }
}

ServerOutage::~ServerOutage() {
  if (!forwarder_) return;
  dx::server::Setting s = dx::server::setting();
  s.host = oldHost_;
  dx::server::writeSetting(s);
  forwarder_.reset();
}

bool ServerOutage::ok() const { return forwarder_ != nullptr; }

void ServerOutage::stop() {
  if (forwarder_) forwarder_->ask('s');
}

void ServerOutage::start() {
  if (forwarder_) forwarder_->ask('g');
}

::testing::AssertionResult saidOnceOutOfReach(const dx::RecordingMessages& msgs) {
  if (msgs.shown.size() != 1)
    return ::testing::AssertionFailure() << msgs.shown.size() << " messages:\n" << msgs.texts().join("\n").toStdString();
  if (!msgs.shown[0].text.contains("8006")) return ::testing::AssertionFailure() << msgs.shown[0].text.toStdString();
  return ::testing::AssertionSuccess();
}

}  // namespace dxtest
