#include "production/ui/frmtrebpregl.h"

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
#include "production/core/requisition.h"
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

constexpr std::uint8_t kReviewCaller = 61;

constexpr Control kReviewButtons[] = {
    {Button, "cmdPecPriemnica", "trebuvawe", 0, 0, 1, 1, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Label, "lblVkupno", "vkupno", 0, 4},
};

int wholeOf(const QLineEdit* b) { return int(value::readWhole(b->text()).value_or(0)); }

}  // namespace

FrmTrebPregl::FrmTrebPregl(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  using F = CellFormat;
  const ReviewFrame f = buildReviewFrame(
      this, kReviewCaller, kReviewButtons,
      {{" #", F::Code},
       {" artikal", F::Plain},
       {"  opis", F::Plain},
       {" edm", F::Plain},
       {"  koli~ina", F::Quantity},
       {"   nabavna cena", F::Amount}},
      {[this] { prikazi(); }, [this] { prikaziDokument(); }, [this] { brisi(); },
       [this] { report::showReport(reviewListLaunch(printState()), this); },
       [this] { report::showReport(reviewRequisitionLaunch(printState()), this); }, [this] { lookUpStore(); },
       [this] { lookUpKind(); }});
  headModel_ = f.headModel;
  linesModel_ = f.linesModel;
  head_ = f.head;
  lines_ = f.lines;
  headCaption_ = f.headCaption;
  linesCaption_ = f.linesCaption;
  total_ = f.total;

  focus::onEnter(box("txtVidDok"), [this] {
    lookUpStore();
    // The kind follows the store: the issue side of store 1, the receipt
    // side of store 2.
    const QString store = box("txtSifMag")->text().trimmed();
    if (store == "1") box("txtVidDok")->setText("44");
    if (store == "2") box("txtVidDok")->setText("4");
  });
  // Each date box is typed afresh; leaving it completes what was typed
  // (the start from 1 January of the active year, the end as any date).
  focus::onEnter(box("txtDatPoc"), [this] {
    box("txtDatPoc")->clear();
    lookUpKind();
  });
  focus::onEnter(box("txtDatZav"), [this] { box("txtDatZav")->clear(); });
  focus::onLeave(box("txtDatPoc"), [this] { completeDate("txtDatPoc", 3, kPrefixPocetenDatum); });
  focus::onLeave(box("txtDatZav"), [this] { completeDate("txtDatZav", 1, kPrefixKraenDatum); });

  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("44");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  placeCentered(this, 9705, 8190);
}

FrmTrebPregl::~FrmTrebPregl() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmTrebPregl::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmTrebPregl::completeDate(const char* name, int mode, const char* prefix) {
  const QString typed = box(name)->text();
  // What a masked box holds: the typed characters over "__-__-____".
  QString masked = "__-__-____";
  for (int i = 0; i < typed.size() && i < masked.size(); ++i) masked[i] = typed[i];
  const QString completed = dopolniDatum(masked, mode, firma().RabotenDatum, firma().AktivnaGodina,
                                         QDate::currentDate(), firma().DatumPodrazbiran);
  if (value::readDate(completed).isValid()) {
    box(name)->setText(completed);
    return;
  }
  ProveriDatum(typed, prefix, box(name));
}

void FrmTrebPregl::lookUpStore() {
  reviewLookUpStore(this, kReviewCaller);
}

void FrmTrebPregl::lookUpKind() {
  reviewLookUpKind(this, kReviewCaller);
}

void FrmTrebPregl::prikazi() {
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
  filter_ = {wholeOf(box("txtSifMag")), wholeOf(box("txtVidDok")), from, to};
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text()))
    kit::setText(box("txtImeMag"), *name);
  else
    msgBox(kMsgNoSuchStore, MsgIcon::Information);
  if (const auto name = kit::nameOf(kit::kSqlKind, box("txtVidDok")->text()))
    kit::setText(box("txtImeDok"), *name);
  else
    msgBox(kMsgNoSuchKind, MsgIcon::Information);
  presmetaj();
}

void FrmTrebPregl::presmetaj() {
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

void FrmTrebPregl::prikaziDokument() {
  if (totals_.total.isZero()) return;
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return;
  head_->setCurrentIndex(cur);
  findChild<QPushButton*>("cmdPecPriemnica")->setEnabled(true);
  findChild<QPushButton*>("cmdBrisi")->setEnabled(true);
  shown_ = headModel_->record(cur.row()).value("matBrojDok").toString();
  SqlQuery q{"SELECT m.matStavka, m.matArtikal, a.artOpis AS ImeArtikal, m.matEdm, m.matKolicina, m.matFaktCena "
             "FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND m.matVidDok = ? "
             "AND m.matBrojDok = ? ORDER BY m.matStavka",
             {wholeOf(box("txtSifMag")), wholeOf(box("txtVidDok")), shown_}};
  reportResult(linesModel_->show(bazaFirma(), q));
  cyr::setCaption(linesCaption_, QString("prika`an e dokumentot: %1 / %2 - %3")
                                     .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_));
}

void FrmTrebPregl::brisi() {
  if (askYesNo(deleteDocumentQuestion(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_))) {
    const ResultOf<int> r = deleteReviewedDocument(bazaFirma(), firma().DozvoliKorisnik, wholeOf(box("txtSifMag")),
                                                   wholeOf(box("txtVidDok")), shown_, firma().ProfilFirma);
    reportResult(r);
  }
  presmetaj();
  findChild<QPushButton*>("cmdBrisi")->setEnabled(false);
}

ReqReviewPrint FrmTrebPregl::printState() const {
  ReqReviewPrint p;
  p.store = wholeOf(box("txtSifMag"));
  p.kind = wholeOf(box("txtVidDok"));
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

void registerRequisitionReviewWindow() { registerWindow(FrmTrebPregl::kName, [] { return new FrmTrebPregl; }); }

}  // namespace dx::production
