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
  headModel_ = f.headModel;
  linesModel_ = f.linesModel;
  head_ = f.head;
  lines_ = f.lines;
  headCaption_ = f.headCaption;
  linesCaption_ = f.linesCaption;
  total_ = f.total;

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

  box("txtSifMag")->setText("3");
  kit::setText(box("txtImeMag"), "Gotovi Proizvodi");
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
  const QDate from = value::readDate(box("txtDatPoc")->text());
  const QDate to = value::readDate(box("txtDatZav")->text());
  if (!from.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
    return;
  }
  if (!to.isValid()) {
    ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
    return;
  }
  total_->setVisible(false);
  for (const char* n : {"cmdPecPriemnica", "cmdPecati", "cmdBrisi"}) findChild<QPushButton*>(n)->setEnabled(false);
  filter_ = {cutWholeOf(box("txtSifMag")), cutWholeOf(box("txtVidDok")), from, to};
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text()))
    kit::setText(box("txtImeMag"), *name);
  if (const auto name = kit::nameOf(kit::kSqlKind, box("txtVidDok")->text()))
    kit::setText(box("txtImeDok"), *name);
  presmetaj();
}

void FrmProizvSecenjePregl::presmetaj() {
  totals_ = {};
  const ResultOf<std::optional<QString>> name = reviewedStoreName(bazaFirma(), filter_.store);
  bool listed = reportResult(name);
  if (listed && name.value) {
    listed = reportResult(headModel_->show(bazaFirma(), transferReviewQuery(bazaFirma(), filter_, *name.value)));
    // The counterpart kind is kept for the note's print, not shown.
    head_->setColumnHidden(5, true);
  } else {
    headModel_->clearRows();
    listed = false;
  }
  if (listed) {
    // The count and total of the whole list in one read; the grid reads
    // its rows a page at a time.
    const ResultOf<TransferReviewTotals> t = transferReviewTotals(bazaFirma(), filter_);
    if (reportResult(t)) totals_ = t.value;
  }
  cyr::setCaption(headCaption_, QString("za da prika`ete dokument kliknete 2 pati na nego "
                                        "        vkupno selekt.dokumenti: %1")
                                    .arg(totals_.count));
  if (!totals_.total.isZero()) {
    cyr::setCaption(total_, value::amount(totals_.total));
    total_->setVisible(true);
  } else {
    total_->setVisible(false);
  }
  linesModel_->clearRows();
  cyr::setCaption(linesCaption_, " ");
  findChild<QPushButton*>("cmdPecati")->setEnabled(totals_.count > 0);
  head_->setFocus();
}

void FrmProizvSecenjePregl::prikaziDokument() {
  if (totals_.total.isZero()) return;
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return;
  head_->setCurrentIndex(cur);
  findChild<QPushButton*>("cmdPecPriemnica")->setEnabled(true);
  findChild<QPushButton*>("cmdBrisi")->setEnabled(true);
  shown_ = headModel_->record(cur.row()).value("matBrojDok").toString();
  SqlQuery q{"SELECT m.matStavka, m.matArtikal, m.matRabatProc, a.artOpis AS ImeArtikal, m.matEdm, m.matKolicina, m.matFaktCena "
             "FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND m.matVidDok = ? "
             "AND m.matBrojDok = ? ORDER BY m.matStavka",
             {cutWholeOf(box("txtSifMag")), cutWholeOf(box("txtVidDok")), shown_}};
  reportResult(linesModel_->show(bazaFirma(), q));
  cyr::setCaption(linesCaption_, QString("prika`an e dokumentot: %1 / %2 - %3")
                                     .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_));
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
  CutReviewPrint p;
  p.store = cutWholeOf(box("txtSifMag"));
  p.kind = cutWholeOf(box("txtVidDok"));
  p.storeName = controlValue(box("txtImeMag")).toString();
  p.kindName = controlValue(box("txtImeDok")).toString();
  p.from = value::readDate(box("txtDatPoc")->text());
  p.to = value::readDate(box("txtDatZav")->text());
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (cur.isValid()) {
    const QSqlRecord rec = headModel_->record(cur.row());
    p.rowPartner = rec.value("matPartner").toLongLong();
    p.rowPaketi = rec.value("matPaketi").toInt();
    p.rowDobavuvac = rec.value("Dobavuvac").toString();
  }
  p.broj = shown_;
  return p;
}


}  // namespace dx::production
