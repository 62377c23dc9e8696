#include "posting/ui/frmknizi1.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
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
#include "posting/core/posting_run.h"
#include "posting/core/posting_texts.h"
#include "posting/ui/frmgrupipromena.h"
#include "posting/ui/frmknizi.h"
#include "posting/ui/frmrasptrosfazi.h"
#include "posting/ui/posting_boxes.h"

namespace dx::posting {

namespace {

constexpr GridColumn kColumns[] = {
    {" ", 50, Qt::AlignLeft},           {"vid dokum.", 700, Qt::AlignRight},   {"broj dokument", 2200, Qt::AlignLeft},
    {"iznos", 2200, Qt::AlignRight},    {"razlika", 2200, Qt::AlignHCenter},   {"iznos", 2200, Qt::AlignRight},
    {"vid dokum.", 700, Qt::AlignRight}, {"broj dokument", 1600, Qt::AlignLeft},
};

QString padded(const QString& konto) { return konto.leftJustified(6, ' '); }

}  // namespace

// ---- the window ------------------------------------------------------------------------

FrmKnizi1::FrmKnizi1(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  ctx_.profil = firma().ProfilFirma;

  auto* top = new QGridLayout;
  const SelectionBoxes sel = selectionBoxes(this);
  QLineEdit* txtMagacin1 = sel.store;
  QLineEdit* txtVidDok1 = sel.kind;
  QLineEdit* txtDatPoc = sel.od;
  QLineEdit* txtDatZav = sel.doDatum;
  QLineEdit* txtKonto = postingBox(this, "txtKonto", 10);
  QLineEdit* txtRazlika = postingBox(this, "txtRazlika", 14);
  txtKonto->setMaxLength(6);
  holdsColumn(txtKonto, "dKplan", "kplKonto");
  holdsValues(txtRazlika, schema::ColType::Money);
  QPushButton* cmdMagacin1 = sel.storePick;
  QPushButton* cmdVidDok1 = sel.kindPick;
  QLabel* lblMagacin1 = sel.storeName;
  QLabel* lblVidDok1 = sel.kindName;

  top->addWidget(postingLabel(this, "lblMag", "magacin "), 0, 0);
  top->addWidget(txtMagacin1, 0, 1);
  top->addWidget(cmdMagacin1, 0, 2);
  top->addWidget(lblMagacin1, 0, 3);
  top->addWidget(postingLabel(this, "lblVid", "vid dokument"), 1, 0);
  top->addWidget(txtVidDok1, 1, 1);
  top->addWidget(cmdVidDok1, 1, 2);
  top->addWidget(lblVidDok1, 1, 3);
  top->addWidget(postingLabel(this, "lblPeriod", "period "), 0, 4);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc);
  period->addWidget(txtDatZav);
  top->addLayout(period, 0, 5);
  top->addWidget(postingLabel(this, "lblKonto", "konto"), 1, 4);
  top->addWidget(txtKonto, 1, 5, Qt::AlignLeft);

  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  cyr::setCaption(frame, "proveri");
  optNabavna_ = new QRadioButton(frame);
  optNabavna_->setObjectName("optNabavna");
  cyr::setCaption(optNabavna_, "nabavna");
  optProdazna_ = new QRadioButton(frame);
  optProdazna_->setObjectName("optProdazna");
  cyr::setCaption(optProdazna_, "proda`na");
  auto* fl = new QHBoxLayout(frame);
  fl->addWidget(optNabavna_);
  fl->addWidget(optProdazna_);
  top->addWidget(frame, 0, 6, 2, 1);

  auto* razlika = new QHBoxLayout;
  razlika->addWidget(postingLabel(this, "lblRazlika", "prika`i gi samo razlikite > od :"));
  razlika->addWidget(txtRazlika);
  razlika->addStretch();
  QPushButton* cmdPregled = cyr::button(this, "cmdPregled", "prika`i");
  cmdKontiraj_ = cyr::button(this, "cmdKontiraj", "kontiraj");
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", "izlezi");
  razlika->addWidget(cmdPregled);
  razlika->addWidget(cmdKontiraj_);
  razlika->addWidget(cmdIzlez);
  top->addLayout(razlika, 2, 0, 1, 7);
  top->setColumnStretch(3, 1);

  grid_ = new QTableView(this);
  grid_->setObjectName("Grid1");
  model_ = new ComparisonModel(kColumns, this);
  grid_->setModel(model_);
  setUpComparisonGrid(grid_, kColumns, 8);

  // The headings over the stock side (columns 1 to 4) and the journal side.
  auto* headings = new QHBoxLayout;
  QLabel* lblMat = postingLabel(this, "lblMaterijalno", "MATERIJALNO");
  QLabel* lblFin = postingLabel(this, "lblDizivevaz", "DIZIVEVAZ");
  lblMat->setAlignment(Qt::AlignCenter);
  lblFin->setAlignment(Qt::AlignCenter);
  headings->addWidget(lblMat, 1);
  headings->addWidget(lblFin, 1);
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

  // Keys and focus.
  setUpSelectionKeys(sel, cmdPregled);
  setKeyRule(txtKonto, KeyRule::enterOnly(cmdPregled));
  focus::onLeave(txtKonto, [this, txtKonto] {
    ctx_.KontoKontrola = padded(txtKonto->text());
    kontoRacno_ = true;
  });
  focus::onLeave(txtVidDok1, [this] { kindLeft(); });

  connect(cmdMagacin1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCallerValue, "frmDelobj1", this); });
  connect(cmdVidDok1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCallerValue, "frmViddok1", this); });
  connect(cmdPregled, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { kontiraj(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });
  escPresses(this, cmdIzlez);

  // The window opens on store 3, kind 41, from 2 January to the work date.
  startSelection(sel, "3", "41");
  txtDatPoc->setText(value::date(QDate(firma().AktivnaGodina, 1, 2)));
  txtDatZav->setText(value::date(firma().RabotenDatum));
  txtRazlika->setText("1");
  if (ctx_.is(kProfilPelmora))
    optProdazna_->setChecked(true);
  else
    optNabavna_->setChecked(true);
  cmdKontiraj_->setEnabled(false);
  placeCentered(this, 11955, 7950);
}

FrmKnizi1::~FrmKnizi1() {
  if (firma().caller(Caller::Izvestaj) == kCallerValue) firma().caller(Caller::Izvestaj) = 0;
}

QLineEdit* FrmKnizi1::box(const char* name) const { return findChild<QLineEdit*>(name); }

// Leaving the kind box proposes the control account and the prices of the
// kind; the account box keeps what the user typed unless a rule gives one.
void FrmKnizi1::kindLeft() {
  const int store = int(value::readWhole(box("txtMagacin1")->text()).value_or(0));
  const int kind = int(value::readWhole(box("txtVidDok1")->text()).value_or(0));
  QString konto = box("txtKonto")->text();
  ctx_.KontoKontrola = padded(konto);
  bool nabavna = optNabavna_->isChecked();
  kindBoxDefaults(store, kind, ctx_.profil, konto, nabavna);
  if (konto != box("txtKonto")->text()) {
    ctx_.KontoKontrola = padded(konto);
    box("txtKonto")->setText(ctx_.KontoKontrola);
  }
  (nabavna ? optNabavna_ : optProdazna_)->setChecked(true);
}

// The boxes as a selection; a box that cannot be read is refused with its
// message and keeps the focus.
bool FrmKnizi1::readSelection(ListSelection& s) {
  auto refuse = [](const QString& text, const QString& title, QLineEdit* b, MsgIcon icon = MsgIcon::Information) {
    msgBox(text, icon, title);
    focus::moveFocus(b);
    return false;
  };
  const auto store = value::readWhole(box("txtMagacin1")->text().trimmed());
  if (!store || *store < 0 || *store > 99999) return refuse(kMsgBadStore, kTitleBadStore, box("txtMagacin1"));
  const auto kind = value::readWhole(box("txtVidDok1")->text().trimmed());
  if (!kind || *kind < 0 || *kind > 99999) return refuse(kMsgBadKind, kTitleBadKind, box("txtVidDok1"));
  s.od = value::readDate(box("txtDatPoc")->text());
  if (!s.od.isValid()) return ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
  s.doDatum = value::readDate(box("txtDatZav")->text());
  if (!s.doDatum.isValid()) return ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
  const auto prag = value::readNumber(box("txtRazlika")->text().trimmed());
  if (!prag || Money::fromDouble(*prag).isOverflow())
    return refuse(kMsgBadThreshold + box("txtRazlika")->text(), QString(), box("txtRazlika"), MsgIcon::Question);
  s.magacin = int(*store);
  s.vidDok = int(*kind);
  s.prag = Money::fromDouble(*prag);
  return true;
}

void FrmKnizi1::prikazi() {
  ListSelection s;
  if (!readSelection(s)) return;
  bool nabavna = optNabavna_->isChecked();
  if (!kontoRacno_) {
    QString konto;
    listingDefaults(s.magacin, s.vidDok, ctx_.profil, konto, nabavna);
    ctx_.KontoKontrola = padded(konto);
    box("txtKonto")->setText(ctx_.KontoKontrola);
    (nabavna ? optNabavna_ : optProdazna_)->setChecked(true);
  }
  s.nabavna = nabavna;
  s.konto = box("txtKonto")->text().trimmed();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultOf<Listing> l = buildList(bazaFirma(), ctx_.profil, s);
  QApplication::restoreOverrideCursor();
  if (!reportResult(l)) return;
  kontoRacno_ = false;
  model_->show(0, {}, QString());
  listing_ = std::move(l.value);
  listedStore_ = s.magacin;
  listedKind_ = s.vidDok;
  listedKindText_ = box("txtVidDok1")->text();
  ctx_.VidNalog = listing_.vidNalog;
  ctx_.DatumOd = s.od;
  ctx_.DatumDo = s.doDatum;
  setControlValue(findChild<QLabel*>("lblMagacin1"), listing_.magacinIme);
  setControlValue(findChild<QLabel*>("lblVidDok1"), listing_.vidDokOpis);
  model_->show(
      listing_.rows.size(),
      [this](std::size_t i) {
        const ListRow& r = listing_.rows[i];
        return ComparisonRow{r.brojDok, r.iznosMater, r.iznosNalog, r.brojNalog};
      },
      listedKindText_);
  grid_->setColumnWidth(0, std::max(grid_->columnWidth(0), numberWidth(grid_, int(listing_.rows.size()))));
  box("txtIzlez")->setText(value::amount(listing_.vkupnoMater));
  box("txtVlez")->setText(value::amount(listing_.vkupnoNalog));
  box("txtSaldo")->setText(value::amount(listing_.vkupnoMater - listing_.vkupnoNalog));
  listed_ = true;
  fresh_ = true;
  if (!listing_.vkupnoMater.isZero()) cmdKontiraj_->setEnabled(true);
}

void FrmKnizi1::kontiraj() {
  if (!listed_) {
    msgBox(kMsgRunNotListed, MsgIcon::Information, kTitleRunRefused);
    return;
  }
  if (!fresh_) {
    msgBox(kMsgRunAlreadyRun, MsgIcon::Information, kTitleRunRefused);
    return;
  }
  const auto store = value::readWhole(box("txtMagacin1")->text().trimmed());
  const auto kind = value::readWhole(box("txtVidDok1")->text().trimmed());
  if (!store || !kind || *store != listedStore_ || *kind != listedKind_) {
    msgBox(kMsgRunBoxesChanged, MsgIcon::Information, kTitleRunRefused);
    return;
  }
  // An empty listing posts nothing and says nothing.
  if (listing_.rows.empty()) return;
  ctx_.magacin = listedStore_;
  ctx_.vidDok = listedKind_;
  ProgressDialog progress(this, kTitleRunProgress);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultOf<RunOutcome> r = postListed(bazaFirma(), firma().DozvoliKorisnik, ctx_, listing_.listed(), progress);
  QApplication::restoreOverrideCursor();
  progress.finish();
  // A run that began (also one a database failure stopped) has used up the
  // listing; one refused before it began has not.
  if (!r.isRefused()) fresh_ = false;
  if (!reportResult(r)) return;
  showClosingMessage(r.value);
}

void registerPostingWindows() {
  registerWindow(FrmKnizi1::kName, [] { return new FrmKnizi1; });
  registerWindow(FrmKnizi::kName, [] { return new FrmKnizi; });
  registerWindow(FrmGrupiPromena::kName, [] { return new FrmGrupiPromena; });
  registerPhaseCostWindow();
}

}  // namespace dx::posting
