#include "materials/ui/frmprenospregl.h"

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

namespace dx::materials {

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Disabled;

constexpr std::uint8_t kReviewCaller = 62;

constexpr Control kTransferReviewButtons[] = {
    {Button, "cmdPecPriemnica", "prenosnica", 0, 0, 1, 1, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Label, "lblVkupno", "vkupno", 0, 4},
};

int wholeOf(const QLineEdit* b) { return int(value::readWhole(b->text()).value_or(0)); }

}  // namespace

FrmPrenosPregl::FrmPrenosPregl(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  using F = CellFormat;
  const ReviewFrame f = buildReviewFrame(
      this, kReviewCaller, kTransferReviewButtons,
      {{" #", F::Code},
       {" artikal", F::Plain},
       {"  opis", F::Plain},
       {" edm", F::Plain},
       {"  koli~ina", F::Quantity},
       {"   nabavna cena", F::Amount}},
      {[this] { prikazi(); }, [this] { prikaziDokument(); }, [this] { brisi(); },
       [this] { report::showReport(reviewListLaunch(printState()), this); },
       [this] { report::showReport(reviewNoteLaunch(printState()), this); }, [this] { lookUpStore(); },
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
    // The kind the store's transfers are usually reviewed under.
    const QString store = box("txtSifMag")->text().trimmed();
    if (store == "1") box("txtVidDok")->setText("45");
    if (store == "3") box("txtVidDok")->setText("5");
  });
  focus::onEnter(box("txtDatPoc"), [this] { lookUpKind(); });
  focus::onLeave(box("txtDatPoc"), [this] { ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc")); });
  focus::onLeave(box("txtDatZav"), [this] { ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav")); });

  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("45");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  placeCentered(this, 9705, 8160);
}

FrmPrenosPregl::~FrmPrenosPregl() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmPrenosPregl::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmPrenosPregl::lookUpStore() {
  reviewLookUpStore(this, kReviewCaller);
}

void FrmPrenosPregl::lookUpKind() {
  reviewLookUpKind(this, kReviewCaller);
}

void FrmPrenosPregl::prikazi() {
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

void FrmPrenosPregl::presmetaj() {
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
    // The count and total of the list as it was read, in the same pass.
    while (headModel_->canFetchMore()) headModel_->fetchMore();
    totals_.count = headModel_->rowCount();
    for (int i = 0; i < totals_.count; ++i) totals_.total += Money::fromDb(headModel_->record(i).value("VkFakt"));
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

void FrmPrenosPregl::prikaziDokument() {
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

void FrmPrenosPregl::brisi() {
  if (askYesNo(deleteDocumentQuestion(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_))) {
    const ResultOf<int> r = deleteReviewedDocument(bazaFirma(), firma().DozvoliKorisnik, wholeOf(box("txtSifMag")),
                                                   wholeOf(box("txtVidDok")), shown_, firma().ProfilFirma);
    reportResult(r);
    // The note of a deleted document is no longer there to print.
    if (r.isOk()) findChild<QPushButton*>("cmdPecPriemnica")->setEnabled(false);
  }
  presmetaj();
  findChild<QPushButton*>("cmdBrisi")->setEnabled(false);
}

ReviewPrint FrmPrenosPregl::printState() const {
  ReviewPrint p;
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

void registerTransferReviewWindow() { registerWindow(FrmPrenosPregl::kName, [] { return new FrmPrenosPregl; }); }

}  // namespace dx::materials
