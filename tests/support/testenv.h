#pragma once
// A fresh data root, an empty session, a fixed today and recorded message
// boxes for every test that uses this fixture.
#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "common/core/messages.h"

namespace dxtest {

class TempRoot {
 public:
  TempRoot();
  ~TempRoot();
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QByteArray old_;
  bool hadOld_ = false;
};

class DxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Creates a company database in the year folder and returns its path.
  QString makeCompany(int year, const QString& code);
  // Opens the session connections on a company as a login would (no user).
  void openSession(const QString& companyPath);

  std::unique_ptr<TempRoot> root;
  dx::ScopedRecordingMessages msgs;
};

}  // namespace dxtest
