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
#include <gtest/gtest.h>
#include <memory>

#include "common/core/messages.h"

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

// What a save or read while the server is stopped said: one message, that
// the server is out of reach (its error number, 8006).
::testing::AssertionResult saidOnceOutOfReach(const dx::RecordingMessages& msgs);

}  // namespace dxtest
