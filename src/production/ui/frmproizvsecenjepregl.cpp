#include "production/ui/frmproizvsecenjepregl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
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
#include "common/ui/windows.h"
#include "materials/core/transfer.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

namespace dx::production {

using namespace dx::materials;

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Disabled;


constexpr Control kCutReviewHead[] = {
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
  auto* g = new QGridLayout(this);
  controls::Controls made;
  controls::place(this, g, kCutReviewHead, 0, made);
  headCaption_ = kit::label(this, "lblGlava", " ");
  g->addWidget(headCaption_, 2, 0, 1, 8);
  head_ = kit::readOnlyGrid(this, "DbGrid1", true);
  headModel_ = new DocGridModel(this);
  using F = CellFormat;
  headModel_->setColumns({{"dokument", F::Plain},
                          {"    datum", F::Plain},
                          {"od/vo", F::Code},
                          {" magacin", F::Plain},
                          {"        nabaven iznos", F::Amount},
                          {"", F::Code}});
  head_->setModel(headModel_);
  g->addWidget(head_, 3, 0, 1, 8);
  linesCaption_ = kit::label(this, "lblStavki", " ");
  g->addWidget(linesCaption_, 4, 0, 1, 8);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", false);
  linesModel_ = new DocGridModel(this);
  linesModel_->setColumns({{" #", F::Code},
                           {" artikal", F::Plain},
                           {"norm.", F::Code},
                           {"  opis", F::Plain},
                           {" edm", F::Plain},
                           {"  koli~ina", F::Quantity},
                           {"   nabavna cena", F::Price}});
  lines_->setModel(linesModel_);
  g->addWidget(lines_, 5, 0, 1, 8);
  controls::place(this, g, kCutReviewButtons, 6, made);
  total_ = kit::label(this, "lblNabavna", "0,00");
  total_->setVisible(false);
  g->addWidget(total_, 6, 5, 1, 2);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtVidDok");
  setKeyRule(box("txtSifMag"), digits);
  digits.successor = box("txtDatPoc");
  setKeyRule(box("txtVidDok"), digits);
  setKeyRule(box("txtDatPoc"), KeyRule::enterOnly(box("txtDatZav")));
  setKeyRule(box("txtDatZav"), KeyRule::enterOnly(made.button("cmdPrikazi")));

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
  focus::onEnter(made.button("cmdPrikazi"), [this] {
    for (const char* n : {"txtSifMag", "txtVidDok"})
      if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
    if (cutWholeOf(box("txtSifMag")) == 0) lookUpStore();
    if (cutWholeOf(box("txtVidDok")) == 0) lookUpKind();
  });
  focus::onLeave(box("txtDatPoc"), [this] { ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc")); });
  focus::onLeave(box("txtDatZav"), [this] { ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav")); });

  connect(made.button("cmdDel1"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, kReviewCaller, "frmDelobj1", this); });
  connect(made.button("cmdDok1"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, kReviewCaller, "frmViddok1", this); });
  connect(made.button("cmdPrikazi"), &QPushButton::clicked, this, [this] { prikazi(); });
  connect(made.button("cmdIzlez"), &QPushButton::clicked, this, [this] { close(); });
  connect(made.button("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  connect(made.button("cmdPecati"), &QPushButton::clicked, this,
          [this] { report::showReport(cuttingReviewListLaunch(printState()), this); });
  connect(made.button("cmdPecPriemnica"), &QPushButton::clicked, this,
          [this] { report::showReport(cuttingReviewDocumentLaunch(printState()), this); });
  installPickKeys(head_, [this] { prikaziDokument(); });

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
  box("txtImeMag")->clear();
  if (box("txtSifMag")->text().trimmed().isEmpty()) box("txtSifMag")->setText("0");
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text()))
    kit::setText(box("txtImeMag"), *name);
  else
    requestPick(Caller::Proizvodstvo, kReviewCaller, "frmDelobj1", this);
}

void FrmProizvSecenjePregl::lookUpKind() {
  box("txtImeDok")->clear();
  if (box("txtVidDok")->text().trimmed().isEmpty()) box("txtVidDok")->setText("0");
  if (const auto name = kit::nameOf(kit::kSqlKind, box("txtVidDok")->text()))
    kit::setText(box("txtImeDok"), *name);
  else
    requestPick(Caller::Proizvodstvo, kReviewCaller, "frmViddok1", this);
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
