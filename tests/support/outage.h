#pragma once
// A server that a test stops and starts again under open windows.
//
// The session's company and rights connections reach the test server
// through a forwarder of the test's own (a socket folder of its own, named
// in this root's server setting): stop() ends every connection that passed
// through it and refuses new ones, as a server that was stopped does to the
// program; start() lets them through again, as the server back.  The test
// server itself runs on, for the other stations of the test.  Server runs
// only (ok() is false on files).
#include <QString>
#include <memory>

namespace dxtest {

class ServerOutage {
 public:
  // Names the forwarder in the setting and opens the session's company and
  // rights connections through it.
  ServerOutage();
  ~ServerOutage();
  ServerOutage(const ServerOutage&) = delete;
  ServerOutage& operator=(const ServerOutage&) = delete;
  bool ok() const;

  void stop();
  void start();

 private:
  struct Forwarder;
  std::unique_ptr<Forwarder> forwarder_;
  QString oldHost_;
};

}  // namespace dxtest
