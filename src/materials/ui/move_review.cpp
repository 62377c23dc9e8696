#include "materials/ui/move_review.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/core/transfer.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/move_window.h"

namespace dx::materials {

namespace {

using namespace table;

constexpr Control kMoveReviewHead[] = {
    {Label, "lblMag", "Magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3, 1, 2},
    {Label, "lblDok", "Vid dokument", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "Ime na dokumentot", 1, 3, 1, 2},
    {Label, "lblOd", "Period od", 0, 5},
    {Box, "txtDatPoc", "Vnesi poceten datum", 0, 6},
    {Label, "lblDo", "do", 1, 5},
    {Box, "txtDatZav", "Vnesi kraen datum", 1, 6},
    {Button, "cmdPrikazi", "prika`i", 0, 7, 1, 1, controls::None, "Prikaz samo na izbranite ceni"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 1, 7, 1, 1, controls::None, "Izlez od programot"},
};

constexpr std::pair<const char*, CellFormat> kMoveReviewColumns[] = {
    {"dokument", CellFormat::Plain}, {"    datum", CellFormat::Plain},
    {"od/vo", CellFormat::Code},     {" magacin", CellFormat::Plain},
    {"        nabaven iznos", CellFormat::Amount}, {"", CellFormat::Code}};

constexpr EnterStep kMoveEnterChain[] = {{"txtSifMag", "txtVidDok", true},
                                         {"txtVidDok", "txtDatPoc", true},
                                         {"txtDatPoc", "txtDatZav"},
                                         {"txtDatZav", "cmdPrikazi"}};

constexpr const char* kMoveListCaption =
    "za da prika`ete dokument kliknete 2 pati na nego         vkupno selekt.dokumenti: %1";

// The prints, the delete and the total's label under the grids.
std::vector<Control> reviewButtons(const MoveReviewDef& d) {
  const Control note{Button, "cmdPecPriemnica", d.noteCaption, 0, d.listPrintFirst ? 1 : 0, 1, 1, Disabled,
                     "Pecatenje 1 dokument"};
  const Control list{Button, "cmdPecati", "pregled", 0, d.listPrintFirst ? 0 : 1, 1, 1, Disabled,
                     "Pecatenje na pregledot"};
  std::vector<Control> c;
  if (d.listPrintFirst)
    c = {list, note};
  else
    c = {note, list};
  c.insert(c.end(), {{Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled}, {Label, "lblVkupno", "vkupno", 0, 4}});
  return c;
}

}  // namespace

MoveReview::MoveReview(const MoveReviewDef& def, QWidget* parent)
    : DocReview({def.name, def.title, Caller::Proizvodstvo, def.caller, NameLookUp::Afresh}, parent), def_(def) {
  controls::Controls made;
  const ReviewPlace at = layOut(kMoveReviewHead, {.headColumns = kMoveReviewColumns, .lineColumns = def.lineColumns},
                                2, 8, reviewButtons(def), made);
  total_ = kit::label(this, "lblNabavna", value::amount(Money()));
  total_->setVisible(false);
  at.grid->addWidget(total_, at.row, 5, 1, 2);

  QLineEdit* store = box("txtSifMag");
  QLineEdit* kind = box("txtVidDok");
  QLineEdit* from = box("txtDatPoc");
  QLineEdit* to = box("txtDatZav");
  QPushButton* show = made.button("cmdPrikazi");
  chainKeys(kMoveEnterChain);

  focus::onEnter(show, [this, store, kind] {
    for (QLineEdit* b : {store, kind})
      if (b->text().trimmed().isEmpty()) b->setText("0");
    if (wholeOf("txtSifMag") == 0) lookUpStore();
    if (wholeOf("txtVidDok") == 0) lookUpKind();
  });
  focus::onEnter(kind, [this] {
    lookUpStore();
    proposeKind();
  });
  // Dates typed afresh are emptied as their box is entered.
  focus::onEnter(from, [this, from] {
    if (def_.dates != ReviewDates::Checked) from->clear();
    lookUpKind();
  });
  if (def.dates == ReviewDates::Completed) {
    focus::onEnter(to, [to] { to->clear(); });
    // Leaving completes what was typed: the start from 1 January of the
    // active year, the end as any date.
    focus::onLeave(from, [this] { completeDate("txtDatPoc", 3, kPrefixPocetenDatum); });
    focus::onLeave(to, [this] { completeDate("txtDatZav", 1, kPrefixKraenDatum); });
  } else {
    checkDatesOnLeave();
  }

  pickOnClick(made.button("cmdDel1"), def.caller, "frmDelobj1");
  pickOnClick(made.button("cmdDok1"), def.caller, "frmViddok1");
  wireReview();
  connect(made.button("cmdPecati"), &QPushButton::clicked, this,
          [this] { report::showReport(printLaunch(ReviewPrintKind::List), this); });
  connect(made.button("cmdPecPriemnica"), &QPushButton::clicked, this,
          [this] { report::showReport(printLaunch(ReviewPrintKind::Document), this); });

  if (def.startStoreNamed)
    kit::putStore(store, box("txtImeMag"), QString::number(def.startStore));
  else
    store->setText(QString::number(def.startStore));
  kind->setText(QString::number(def.startKind));
  from->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  to->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  placeCentered(this, 9705, def.heightTw);
}

void MoveReview::completeDate(const char* name, int mode, const char* prefix) {
  const QString typed = box(name)->text();
  const QString completed = completedMaskedDate(typed, mode);
  if (value::readDate(completed).isValid()) {
    box(name)->setText(completed);
    return;
  }
  ProveriDatum(typed, prefix, box(name));
}

// The name of the store (kind) typed, or the pick window when there is no
// such store (kind).
void MoveReview::lookUpStore() { lookUp(ReviewCode::Store); }
void MoveReview::lookUpKind() { lookUp(ReviewCode::Kind); }

void MoveReview::prikazi() {
  QDate from, to;
  if (!readPeriod(from, to)) return;
  // The total hidden and the prints and the delete disabled until the list
  // is shown.
  total_->setVisible(false);
  enable({"cmdPecPriemnica", "cmdPecati", "cmdBrisi"}, false);
  // The names of the store and the kind typed, beside their boxes.
  // A name that cannot be read is told once, and the list is not read.
  const kit::Looked store = nameInto(kit::kSqlStore, box("txtSifMag")->text(), "txtImeMag");
  if (store == kit::Looked::Failed) return;
  if (store == kit::Looked::Missing && def_.missingNamesSaid) msgBox(kMsgNoSuchStore, MsgIcon::Information);
  const kit::Looked kind = nameInto(kit::kSqlKind, box("txtVidDok")->text(), "txtImeDok");
  if (kind == kit::Looked::Failed) return;
  if (kind == kit::Looked::Missing && def_.missingNamesSaid) msgBox(kMsgNoSuchKind, MsgIcon::Information);
  filter_ = {wholeOf("txtSifMag"), wholeOf("txtVidDok"), from, to};
  presmetaj();
}

TransferReviewTotals MoveReview::list(const TransferReviewFilter& f) {
  const ResultOf<std::optional<QString>> name = reviewedStoreName(bazaFirma(), f.store);
  if (!reportResult(name) || !name.value) {
    headModel_->clearRows();
    return {};
  }
  if (!reportResult(headModel_->show(bazaFirma(), transferReviewQuery(bazaFirma(), f, *name.value)))) return {};
  // The count and total of the whole list in one read; the grid reads its
  // rows a page at a time.
  const ResultOf<TransferReviewTotals> t = transferReviewTotals(bazaFirma(), f);
  return reportResult(t) ? t.value : TransferReviewTotals{};
}

void MoveReview::presmetaj() {
  totals_ = list(filter_);
  // The counterpart kind is kept for the note's print, not shown.
  head_->setColumnHidden(5, true);
  showListCaption(totals_.count, kMoveListCaption);
  if (!totals_.total.isZero()) cyr::setCaption(total_, value::amount(totals_.total));
  total_->setVisible(!totals_.total.isZero());
  clearLines();
  btn("cmdPecati")->setEnabled(totals_.count > 0);
  head_->setFocus();
}

void MoveReview::prikaziDokument() {
  if (totals_.total.isZero()) return;
  // The document picked in the list: its current row, else the first.
  const QModelIndex cur = pickedRow();
  if (!cur.isValid()) return;
  head_->setCurrentIndex(cur);
  enable({"cmdPecPriemnica", "cmdBrisi"}, true);
  takeShown(cur);
  shownStore_ = filter_.store;
  shownKind_ = filter_.kind;
  const SqlQuery lines{QString("SELECT ") + def_.lineColumnsSql +
                           " FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal "
                           "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
                       {shownStore_, shownKind_, shown_}};
  reportResult(docLines_->show(bazaFirma(), lines));
  showLinesCaption(QString::number(shownStore_), QString::number(shownKind_));
}

Result MoveReview::erase(int store, int kind, const QString& broj) {
  return deleteReviewedDocument(bazaFirma(), firma().DozvoliKorisnik, store, kind, broj, firma().ProfilFirma);
}

void MoveReview::brisi() {
  // The document as it was listed and picked, whatever the boxes hold since.
  QPushButton* note = btn("cmdPecPriemnica");
  if (askYesNo(deleteDocumentQuestion(QString::number(shownStore_), QString::number(shownKind_), shown_))) {
    const Result r = erase(shownStore_, shownKind_, shown_);
    reportResult(r);
    // The note of a deleted document is no longer there to print.
    if (r.isOk()) note->setEnabled(false);
  }
  presmetaj();
  btn("cmdBrisi")->setEnabled(false);
  if (!def_.notePrintedAfterRefusal) note->setEnabled(false);
}

ReviewPrint MoveReview::printFields() const {
  ReviewPrint p;
  p.store = wholeOf("txtSifMag");
  p.kind = wholeOf("txtVidDok");
  p.storeName = controlValue(box("txtImeMag")).toString();
  p.kindName = controlValue(box("txtImeDok")).toString();
  p.from = value::readDate(box("txtDatPoc")->text());
  p.to = value::readDate(box("txtDatZav")->text());
  const QModelIndex cur = pickedRow();
  if (cur.isValid()) {
    const QSqlRecord rec = headModel_->record(cur.row());
    p.rowPartner = rec.value("matPartner").toLongLong();
    p.rowPaketi = rec.value("matPaketi").toInt();
    p.rowDobavuvac = rec.value("Dobavuvac").toString();
  }
  p.broj = shown_;
  return p;
}

}  // namespace dx::materials
