// Links only the core libraries: the logic of every area builds and runs
// without Qt Widgets or Qt Gui.
#include <QCoreApplication>
#include <cstdio>

#include "access/core/password.h"
#include "app/core/menu.h"
#include "codelists/core/codelists.h"
#include "common/core/cyrillic.h"
#include "common/core/value.h"
#include "common/core/messages.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  dx::ScopedRecordingMessages msgs;
  const bool ok = dx::value::amount(dx::Money::fromDenars(1234)) == "1,234.00" &&
                  dx::cyr::toDisplay(QString("Kasa")) == QString::fromUtf8("Каса") &&
                  dx::access::verifyPassword("tajna", dx::access::makeVerifier("tajna", 1000)) &&
                  dx::codelists::kplanEntry().table.compare("dKplan", Qt::CaseInsensitive) == 0 &&
                  dx::app::findMenuEntry("mnuNalKniz") != nullptr;
  std::printf("core only: %s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
