#pragma once
// What a server connection sends and how often the server answers, from the
// client library's trace:
//
//   dxtest::ServerTrace trace(db());
//   ... the work to count ...
//   trace.stop();
//   EXPECT_EQ(trace.answered(), 4) << trace.sentText();
//
// `sent()` holds each simple query, each statement prepared and, as "Bind
// <name>", each run of a statement prepared by name earlier (in the order
// sent); `answered()` counts the server's "ready" answers, one for each
// request the client waited on.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

namespace dxtest {

class ServerTrace {
 public:
  explicit ServerTrace(const QSqlDatabase& db);
  ~ServerTrace();
  ServerTrace(const ServerTrace&) = delete;
  ServerTrace& operator=(const ServerTrace&) = delete;
  // Ends the trace and reads it.  False when the trace could not be kept.
  bool stop();
  const QStringList& sent() const { return sent_; }
  std::string sentText() const { return sent_.join("\n").toStdString(); }
  int answered() const { return answered_; }

 private:
  void* conn_ = nullptr;
  std::FILE* file_ = nullptr;
  QTemporaryDir dir_;
  QString path_;
  QStringList sent_;
  int answered_ = 0;
};

}  // namespace dxtest
