// Links only the core libraries: the logic of every area builds and runs
// without Qt Widgets or Qt Gui.
#include <QCoreApplication>
#include <cstdio>

#include "access/core/password.h"
#include "app/core/menu.h"
#include "codelists/core/codelists.h"
#include "common/core/cyrillic.h"
#include "common/core/doc/document.h"
#include "common/core/window_states.h"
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
  // The document kit: a line numbered, totalled, a state table applied.
  dx::doc::DocumentDef def;
  def.table = "dNalog";
  def.keyColumns = {"nalVid", "nalBroj"};
  def.lineColumn = "nalStavka";
  def.lineColumns = {"nalDolzi"};
  def.totals = {{"dolzi", "nalDolzi", {}}};
  dx::doc::Document doc(def);
  doc.startNew({{"nalVid", "NA"}});
  dx::doc::Line line = doc.blankLine();
  line.set("nalDolzi", dx::Money::fromDenars(5).toDb());
  doc.addLine(line);
  dx::WindowStates states("cmdIzlez");
  states.define(1, {.disable = {"cmdBrisi"}, .exitCaption = QString("zavr{i")});
  states.apply(1);
  const bool kit = doc.total("dolzi") == dx::Money::fromDenars(5) && doc.proposedLineNumber() == 2 &&
                   doc.isDirty() && !states.isEnabled("cmdBrisi") && states.exitCaption() == "zavr{i";
  std::printf("core only: %s\n", ok && kit ? "ok" : "FAILED");
  return ok && kit ? 0 : 1;
}
