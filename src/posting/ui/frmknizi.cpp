#include "posting/ui/frmknizi.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/db/db_place.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "posting/core/posting_list.h"
#include "posting/core/posting_texts.h"
#include "posting/ui/posting_boxes.h"

namespace dx::posting {

namespace {

constexpr GridColumn kTakeoverColumns[] = {
    {" ", 50, Qt::AlignLeft},           {"vid dokum.", 500, Qt::AlignRight},   {"broj dokument", 2400, Qt::AlignLeft},
    {"iznos", 2200, Qt::AlignRight},    {"razlika", 2200, Qt::AlignHCenter},   {"iznos", 2200, Qt::AlignRight},
    {"vid dokum.", 900, Qt::AlignRight}, {"broj dokument", 1400, Qt::AlignLeft},
};

}  // namespace

// ---- the window ------------------------------------------------------------------------

FrmKnizi::FrmKnizi(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);

  const SelectionBoxes sel = selectionBoxes(this);
  QLineEdit* txtRazlika = postingBox(this, "txtRazlika", 14);
  holdsValues(txtRazlika, schema::ColType::Money);

  auto* top = new QGridLayout;
  top->addWidget(postingLabel(this, "lblMag", "magacin "), 0, 0);
  top->addWidget(sel.store, 0, 1);
  top->addWidget(sel.storePick, 0, 2);
  top->addWidget(sel.storeName, 0, 3);
  top->addWidget(postingLabel(this, "lblVid", "vid dokument"), 1, 0);
  top->addWidget(sel.kind, 1, 1);
  top->addWidget(sel.kindPick, 1, 2);
  top->addWidget(sel.kindName, 1, 3);
  top->addWidget(postingLabel(this, "lblPeriod", "period "), 0, 4);
  auto* period = new QHBoxLayout;
  period->addWidget(sel.od);
  period->addWidget(postingLabel(this, "lblDo", "do"));
  period->addWidget(sel.doDatum);
  top->addLayout(period, 0, 5);

  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  optBez_ = new QRadioButton(frame);
  optBez_->setObjectName("optBez");
  cyr::setCaption(optBez_, "Nab.cena bez ograni~uvawe");
  optDO_ = new QRadioButton(frame);
  optDO_->setObjectName("optDO");
  cyr::setCaption(optDO_, "Nab.cena do datum na dokument");
  auto* fl = new QVBoxLayout(frame);
  fl->addWidget(optBez_);
  fl->addWidget(optDO_);
  top->addWidget(frame, 0, 6, 2, 1);

  auto* razlika = new QHBoxLayout;
  razlika->addWidget(postingLabel(this, "lblRazlika", "prika`i gi samo razlikite > od :"));
  razlika->addWidget(txtRazlika);
  razlika->addStretch();
  QPushButton* cmdPregled = cyr::button(this, "cmdPregled", "prika`i");
  cmdSnimi_ = cyr::button(this, "cmdSnimi", "prevzemi vo materijalno");
  cmdKontiraj_ = cyr::button(this, "cmdKontiraj", "kontiraj");
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", "izlezi");
  razlika->addWidget(cmdPregled);
  razlika->addWidget(cmdSnimi_);
  razlika->addWidget(cmdKontiraj_);
  razlika->addWidget(cmdIzlez);
  top->addLayout(razlika, 2, 0, 1, 7);
  auto* baza = new QHBoxLayout;
  baza->addWidget(postingLabel(this, "lblBaza", "Fakturite gi ~ita od:"));
  QLabel* lblImeBaza = new QLabel(this);
  lblImeBaza->setObjectName("lblImeBaza");
  baza->addWidget(lblImeBaza, 1);
  top->addLayout(baza, 3, 0, 1, 7);
  top->setColumnStretch(3, 1);

  grid_ = new QTableView(this);
  grid_->setObjectName("Grid1");
  model_ = new ComparisonModel(kTakeoverColumns, this);
  grid_->setModel(model_);
  setUpComparisonGrid(grid_, kTakeoverColumns, 8);

  // The headings over the warehouse side (columns 1 to 4) and the material side.
  auto* headings = new QHBoxLayout;
  QLabel* lblMag = postingLabel(this, "lblMagacinsko", "MAGACINSKO");
  QLabel* lblMat = postingLabel(this, "lblMaterijalno", "MATERIJALNO");
  lblMag->setAlignment(Qt::AlignCenter);
  lblMat->setAlignment(Qt::AlignCenter);
  headings->addWidget(lblMag, 1);
  headings->addWidget(lblMat, 1);
  auto* totals = new QHBoxLayout;
  QLineEdit* txtIzlez = totalBox(this, "txtIzlez");
  QLineEdit* txtSaldo = totalBox(this, "txtSaldo");
  QLineEdit* txtVlez = totalBox(this, "txtVlez");
  totals->addWidget(txtIzlez);
  totals->addStretch();
  totals->addWidget(txtSaldo);
  totals->addStretch();
  totals->addWidget(txtVlez);

  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addLayout(headings);
  v->addWidget(grid_, 1);
  v->addLayout(totals);

  setUpSelectionKeys(sel, cmdPregled);
  connect(sel.storePick, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCallerValue, "frmDelobj1", this); });
  connect(sel.kindPick, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCallerValue, "frmViddok1", this); });
  connect(cmdPregled, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdSnimi_, &QPushButton::clicked, this, [this] { prevzemi(); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { kontiraj(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });
  escPresses(this, cmdIzlez);

  // Store 3, kind 41, from 2 January to the work date.
  startSelection(sel, "3", "41");
  sel.od->setText(value::date(QDate(firma().AktivnaGodina, 1, 2)));
  sel.doDatum->setText(value::date(firma().RabotenDatum));
  txtRazlika->setText("1");
  optBez_->setChecked(true);
  cmdSnimi_->setEnabled(false);
  cmdKontiraj_->setEnabled(false);
  placeCentered(this, 11955, 7950);

  patekaMagacin_ = companionPath(firma().PatekaFirma);
  lblImeBaza->setText(shownName(patekaMagacin_));
  openCompanion();
}

FrmKnizi::~FrmKnizi() {
  bazaMagacin_ = QSqlDatabase();
  closeDatabase(kConnection);
  if (firma().caller(Caller::Izvestaj) == kCallerValue) firma().caller(Caller::Izvestaj) = 0;
}

QLineEdit* FrmKnizi::box(const char* name) const { return findChild<QLineEdit*>(name); }

// The companion database, opened for reading; a message when it is not
// there or cannot be opened (the window stays usable and tries again at
// the next listing).
bool FrmKnizi::openCompanion() {
  if (bazaMagacin_.isValid() && bazaMagacin_.isOpen()) return true;
  bazaMagacin_ = QSqlDatabase();
  const DbOpenResult r = openDatabaseForReading(kConnection, patekaMagacin_);
  if (!r.ok) {
    msgBox(QString(kMsgNoCompanion).arg(shownName(patekaMagacin_), r.error), MsgIcon::Information,
           kTitleNoCompanion);
    return false;
  }
  bazaMagacin_ = QSqlDatabase::database(kConnection, false);
  return true;
}

void FrmKnizi::prikazi() {
  auto refuse = [](const QString& text, const QString& title, QLineEdit* b, MsgIcon icon = MsgIcon::Information) {
    msgBox(text, icon, title);
    focus::moveFocus(b);
  };
  TakeoverSelection s;
  const auto store = value::readWhole(box("txtMagacin1")->text().trimmed());
  if (!store || *store < 0 || *store > 99999) return refuse(kMsgBadStoreMag, kTitleBadStore, box("txtMagacin1"));
  const auto kind = value::readWhole(box("txtVidDok1")->text().trimmed());
  if (!kind || *kind < 0 || *kind > 99999) return refuse(kMsgBadKindMag, kTitleBadKind, box("txtVidDok1"));
  s.od = value::readDate(box("txtDatPoc")->text());
  if (!s.od.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
    return;
  }
  s.doDatum = value::readDate(box("txtDatZav")->text());
  if (!s.doDatum.isValid()) {
    ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
    return;
  }
  const auto prag = value::readNumber(box("txtRazlika")->text().trimmed());
  if (!prag || Money::fromDouble(*prag).isOverflow())
    return refuse(kMsgBadThreshold + box("txtRazlika")->text(), QString(), box("txtRazlika"), MsgIcon::Question);
  s.magacin = int(*store);
  s.vidDok = int(*kind);
  s.prag = Money::fromDouble(*prag);
  if (!openCompanion()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultOf<TakeoverListing> l = buildTakeoverList(bazaFirma(), bazaMagacin_, s);
  QApplication::restoreOverrideCursor();
  if (!reportResult(l)) return;
  model_->show(0, {}, QString());
  listing_ = std::move(l.value);
  listed_ = true;
  listedStore_ = s.magacin;
  listedKind_ = s.vidDok;
  listedOd_ = s.od;
  listedDo_ = s.doDatum;
  listedKindText_ = box("txtVidDok1")->text();
  if (listing_.magacinIme.size()) setControlValue(findChild<QLabel*>("lblMagacin1"), listing_.magacinIme);
  if (listing_.vidDokOpis.size()) setControlValue(findChild<QLabel*>("lblVidDok1"), listing_.vidDokOpis);
  model_->show(
      listing_.rows.size(),
      [this](std::size_t i) {
        const TakeoverRow& r = listing_.rows[i];
        return ComparisonRow{r.brojMagac, r.iznosMagac, r.iznosMater, r.brojMater};
      },
      listedKindText_);
  grid_->setColumnWidth(0, std::max(grid_->columnWidth(0), numberWidth(grid_, int(listing_.rows.size()))));
  box("txtVlez")->setText(value::amount(listing_.vkupnoMater));
  box("txtIzlez")->setText(value::amount(listing_.vkupnoMagac));
  box("txtSaldo")->setText(value::amount(listing_.vkupnoMater - listing_.vkupnoMagac));
  if (!listing_.vkupnoMagac.isZero() || !listing_.vkupnoMater.isZero()) cmdSnimi_->setEnabled(true);
}

// The take-over and the posting work on the listing of the store and kind
// in the boxes.
bool FrmKnizi::listedBoxes() {
  if (!listed_) {
    msgBox(kMsgRunNotListed, MsgIcon::Information, kTitleRunRefused);
    return false;
  }
  const auto store = value::readWhole(box("txtMagacin1")->text().trimmed());
  const auto kind = value::readWhole(box("txtVidDok1")->text().trimmed());
  if (!store || !kind || *store != listedStore_ || *kind != listedKind_) {
    msgBox(kMsgRunBoxesChanged, MsgIcon::Information, kTitleRunRefused);
    return false;
  }
  return true;
}

void FrmKnizi::prevzemi() {
  if (!listedBoxes() || !openCompanion()) return;
  TakeoverRun run;
  run.magacin = listedStore_;
  run.vidDok = listedKind_;
  run.od = listedOd_;
  run.doDatum = listedDo_;
  run.doDatumDok = optDO_->isChecked();
  run.numbers = listing_.numbers();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultOf<TakeoverOutcome> r = takeOver(bazaFirma(), bazaMagacin_, firma().DozvoliKorisnik, run);
  QApplication::restoreOverrideCursor();
  if (!reportResult(r)) return;
  showTakeoverMessage(r.value);
  cmdKontiraj_->setEnabled(true);
}

void FrmKnizi::kontiraj() {
  if (!listedBoxes()) return;
  PostingContext ctx;
  ctx.profil = firma().ProfilFirma;
  ctx.magacin = listedStore_;
  ctx.vidDok = listedKind_;
  ctx.DatumOd = listedOd_;
  ctx.DatumDo = listedDo_;
  ProgressDialog progress(this, kTitleRunProgress);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultOf<RunOutcome> r = postTakenOver(bazaFirma(), firma().DozvoliKorisnik, ctx, listing_.numbers(), progress);
  QApplication::restoreOverrideCursor();
  progress.finish();
  if (!reportResult(r)) return;
  showClosingMessage(r.value);
}

}  // namespace dx::posting
