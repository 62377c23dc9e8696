#include "production/ui/frmproizvsecenjepregl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/core/transfer.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "materials/ui/review_frame.h"

namespace dx::production {

using namespace dx::materials;

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Disabled;


constexpr Control kCutReviewButtons[] = {
    {Button, "cmdPecati", "pregled", 0, 0, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdPecPriemnica", "dokument", 0, 1, 1, 1, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Label, "lblVkupno", "vkupno", 0, 4},
};

int cutWholeOf(const QLineEdit* b) { return int(value::readWhole(b->text()).value_or(0)); }

}  // namespace

FrmProizvSecenjePregl::FrmProizvSecenjePregl(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  using F = CellFormat;
  const ReviewFrame f = buildReviewFrame(
      this, kReviewCaller, kCutReviewButtons,
      {{" #", F::Code},
       {" artikal", F::Plain},
       {"norm.", F::Code},
       {"  opis", F::Plain},
       {" edm", F::Plain},
       {"  koli~ina", F::Quantity},
       {"   nabavna cena", F::Price}},
      {[this] { prikazi(); }, [this] { prikaziDokument(); }, [this] { brisi(); },
       [this] { report::showReport(cuttingReviewListLaunch(printState()), this); },
       [this] { report::showReport(cuttingReviewDocumentLaunch(printState()), this); }, [this] { lookUpStore(); },
       [this] { lookUpKind(); }});
  frame_ = f;

  focus::onEnter(box("txtVidDok"), [this] {
    box("txtVidDok")->selectAll();
    lookUpStore();
    // Store 2 holds the blocks of the cuttings.
    if (box("txtSifMag")->text().trimmed() == "2") box("txtVidDok")->setText("48");
  });
  focus::onEnter(box("txtDatPoc"), [this] {
    box("txtDatPoc")->clear();
    lookUpKind();
  });
  focus::onLeave(box("txtDatPoc"), [this] { ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc")); });
  focus::onLeave(box("txtDatZav"), [this] { ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav")); });

  kit::putStore(box("txtSifMag"), box("txtImeMag"), "3");
  box("txtVidDok")->setText("8");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  placeCentered(this, 9705, 8190);
}

FrmProizvSecenjePregl::~FrmProizvSecenjePregl() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmProizvSecenjePregl::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmProizvSecenjePregl::lookUpStore() {
  reviewLookUpStore(this, kReviewCaller);
}

void FrmProizvSecenjePregl::lookUpKind() {
  reviewLookUpKind(this, kReviewCaller);
}

void FrmProizvSecenjePregl::prikazi() {
  const auto period = materials::startReviewList(frame_, this);
  if (!period) return;
  filter_ = {cutWholeOf(box("txtSifMag")), cutWholeOf(box("txtVidDok")), period->first, period->second};
  materials::showReviewNames(this, false);
  presmetaj();
}

void FrmProizvSecenjePregl::presmetaj() {
  totals_ = materials::listTransferReview(frame_, filter_);
  materials::showReviewList(frame_, this, totals_.count, totals_.total);
}

void FrmProizvSecenjePregl::prikaziDokument() {
  if (totals_.total.isZero()) return;
  const std::optional<QString> broj = materials::pickReviewedDocument(frame_, this);
  if (!broj) return;
  shown_ = *broj;
  materials::SqlQuery lines{"SELECT m.matStavka, m.matArtikal, m.matRabatProc, a.artOpis AS ImeArtikal, "
                            "m.matEdm, m.matKolicina, m.matFaktCena "
                            "FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal "
                            "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
                            {cutWholeOf(box("txtSifMag")), cutWholeOf(box("txtVidDok")), shown_}};
  materials::showReviewedLines(frame_, this, lines, shown_);
}

void FrmProizvSecenjePregl::brisi() {
  if (askYesNo(deleteDocumentQuestion(QString::number(filter_.store), QString::number(filter_.kind), shown_))) {
    // The document as listed, whatever the boxes hold since.
    reportResult(deleteCuttingDocument(bazaFirma(), {firma().DozvoliKorisnik, QDate::currentDate()}, filter_.store,
                                       filter_.kind, shown_));
  }
  presmetaj();
  for (const char* n : {"cmdPecPriemnica", "cmdBrisi"}) findChild<QPushButton*>(n)->setEnabled(false);
}

CutReviewPrint FrmProizvSecenjePregl::printState() const {
  return materials::reviewPrintState<CutReviewPrint>(frame_, this, shown_);
}


}  // namespace dx::production
