#include "vat/ui/kniga_kit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "vat/core/vat_rights.h"

namespace dx::vat {

BookSides bookSides(QWidget* owner) {
  BookSides s;
  s.frame = new QGroupBox(owner);
  s.frame->setObjectName("Frame1");
  s.column = new QVBoxLayout(s.frame);
  s.vlezni = cyr::option(s.frame, "optVlezni", "Vlezni Fakturi");
  s.izlezni = cyr::option(s.frame, "optIzlezni", "Izlezni Fakturi");
  s.column->addWidget(s.vlezni);
  s.column->addWidget(s.izlezni);
  return s;
}

DeductionRights deductionRights(QWidget* owner) {
  DeductionRights r;
  r.frame = new QGroupBox(" DDV ", owner);
  r.frame->setObjectName("Frame2");
  auto* column = new QVBoxLayout(r.frame);
  r.pravo = cyr::option(r.frame, "optPravo", "so pravo na odbivka");
  r.bez = cyr::option(r.frame, "optBez", "bez pravo na odvivka");
  r.pravo->setChecked(true);
  column->addWidget(r.pravo);
  column->addWidget(r.bez);
  return r;
}

QGroupBox* fillFrame(QWidget* parent, FillSource chosen, const FillPlace& place) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName("Frame3");
  cyr::setCaption(frame, "v~itaj dokumenti");
  auto* grid = new QGridLayout(frame);
  int index = 0;
  for (const FillSetting& f : fillSettings()) {
    QRadioButton* o = cyr::option(frame, f.option, f.caption);
    if (f.source == chosen) o->setChecked(true);
    place(grid, o, f, index++);
  }
  return frame;
}

FillSource chosenFill(const QGroupBox* frame, FillSource otherwise) {
  for (const FillSetting& f : fillSettings())
    if (auto* o = frame->findChild<QRadioButton*>(f.option); o && o->isChecked()) return f.source;
  return otherwise;
}

std::optional<Filled> fillFromFrame(QWidget* parent, const QGroupBox* frame, FillSource otherwise, FillFor book,
                                    FillPointer pointer, const BookSides& sides) {
  const FillSource source = chosenFill(frame, otherwise);
  ProgressDialog progress(parent, "Kniga na fakturi");
  const auto fill = [&] { return fillBook(bazaFirma(), finance::Access::session(kNaloziField), source, progress, book); };
  ResultOf<Filled> r = pointer == FillPointer::Busy ? underBusyCursor(fill) : fill();
  progress.finish();
  if (!reportResult(r)) {
    if (r.isDbError()) msgBox(kMsgFillFailed);
    return std::nullopt;
  }
  // The side follows the fill.
  QRadioButton* side = r.value.side == Side::Izlezni ? sides.izlezni : sides.vlezni;
  if (!side->isChecked()) side->setChecked(true);
  return r.value;
}

void showBookReport(const char* templ, bool izlezni, QWidget* parent) {
  report::Launch l = report::Launch::forSession(templ);
  const QString company = report::companyData();
  l.dataFiles = {company, report::parameterData(), company};
  l.formula = izlezni ? "{dKniga.kniVid} = 1" : "{dKniga.kniVid} = 2";
  report::Params p{{"Tekst1", izlezni ? "Kniga na Izlezni Fakturi" : "Kniga na Vlezni Fakturi"}};
  for (int i = 2; i <= 7; ++i) p.push_back({QString("Tekst%1").arg(i), " "});
  for (int i = 1; i <= 7; ++i) p.push_back({QString("Broj%1").arg(i), 0});
  l.naslov = p;
  report::showReport(l, parent);
}

}  // namespace dx::vat
