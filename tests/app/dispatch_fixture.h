#pragma once
// A test fixture whose menu dispatch records the windows it is asked to show
// instead of showing them.
#include <QStringList>

#include "app/core/menu.h"
#include "testenv.h"

namespace dxtest {

class DispatchTest : public DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    shown.clear();
    dx::app::DispatchHost h;
    h.showWindow = [this](const QString& w) {
      shown << w;
      return true;
    };
    h.windowAvailable = [](const QString&) { return true; };
    dx::app::setDispatchHost(h);
  }
  void TearDown() override {
    dx::app::setDispatchHost({});
    DxTest::TearDown();
  }
  QStringList shown;
};

}  // namespace dxtest
