#include "posting/ui/frmknizi1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "posting/core/posting_run.h"
#include "posting/ui/frmgrupipromena.h"
#include "posting/ui/frmknizi.h"
#include "posting/ui/frmrasptrosfazi.h"

namespace dx::posting {

namespace {

constexpr GridColumn kColumns[] = {
    {" ", 50, Qt::AlignLeft},           {"vid dokum.", 700, Qt::AlignRight},   {"broj dokument", 2200, Qt::AlignLeft},
    {"iznos", 2200, Qt::AlignRight},    {"razlika", 2200, Qt::AlignHCenter},   {"iznos", 2200, Qt::AlignRight},
    {"vid dokum.", 700, Qt::AlignRight}, {"broj dokument", 1600, Qt::AlignLeft},
};

// The stock side on the left, the journal side on the right; one run per
// listing.
constexpr ListingWindowDef kPostingDef{
    .name = FrmKnizi1::kName,
    .title = FrmKnizi1::kTitle,
    .callerValue = FrmKnizi1::kCallerValue,
    .columns = kColumns,
    .msgBadStore = kMsgBadStore,
    .msgBadKind = kMsgBadKind,
    .accountBox = true,
    .optionsCaption = "proveri",
    .optionsSideBySide = true,
    .options = {{"optNabavna", "nabavna"}, {"optProdazna", "proda`na"}},
    .runs = {{"cmdKontiraj", "kontiraj"}, {}},
    .headings = {{"lblMaterijalno", "MATERIJALNO"}, {"lblDizivevaz", "DIZIVEVAZ"}},
    .oneRunPerListing = true,
};

QString padded(const QString& konto) { return konto.leftJustified(6, ' '); }

}  // namespace

FrmKnizi1::FrmKnizi1(QWidget* parent) : ListingWindow(kPostingDef, parent) {
  ctx_.profil = firma().ProfilFirma;
  optNabavna_ = option(0);
  optProdazna_ = option(1);
  cmdKontiraj_ = runButton(0);

  QLineEdit* txtKonto = box("txtKonto");
  focus::onLeave(txtKonto, [this, txtKonto] {
    ctx_.KontoKontrola = padded(txtKonto->text());
    kontoRacno_ = true;
  });
  focus::onLeave(selection().kind, [this] { kindLeft(); });
  connect(findChild<QPushButton*>("cmdPregled"), &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { kontiraj(); });

  if (ctx_.is(kProfilPelmora))
    optProdazna_->setChecked(true);
  else
    optNabavna_->setChecked(true);
}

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
  ResultOf<Listing> l = underBusyCursor([&] { return buildList(bazaFirma(), ctx_.profil, s); });
  if (!reportResult(l)) return;
  kontoRacno_ = false;
  clearGrid();
  listing_ = std::move(l.value);
  noteListed(s.magacin, s.vidDok);
  ctx_.VidNalog = listing_.vidNalog;
  ctx_.DatumOd = s.od;
  ctx_.DatumDo = s.doDatum;
  setControlValue(findChild<QLabel*>("lblMagacin1"), listing_.magacinIme);
  setControlValue(findChild<QLabel*>("lblVidDok1"), listing_.vidDokOpis);
  showListed(
      listing_.rows.size(),
      [this](std::size_t i) {
        const ListRow& r = listing_.rows[i];
        return ComparisonRow{r.brojDok, r.iznosMater, r.iznosNalog, r.brojNalog};
      },
      listing_.vkupnoMater, listing_.vkupnoNalog, listing_.vkupnoMater - listing_.vkupnoNalog);
  if (!listing_.vkupnoMater.isZero()) cmdKontiraj_->setEnabled(true);
}

void FrmKnizi1::kontiraj() {
  if (!listingStands()) return;
  // An empty listing posts nothing and says nothing.
  if (listing_.rows.empty()) return;
  ctx_.magacin = listedStore();
  ctx_.vidDok = listedKind();
  runListed([this](Progress& progress) {
    return postListed(bazaFirma(), firma().DozvoliKorisnik, ctx_, listing_.listed(), progress);
  });
}

void registerPostingWindows() {
  registerWindow(FrmKnizi1::kName, [] { return new FrmKnizi1; });
  registerWindow(FrmKnizi::kName, [] { return new FrmKnizi; });
  registerWindow(FrmGrupiPromena::kName, [] { return new FrmGrupiPromena; });
  registerPhaseCostWindow();
}

}  // namespace dx::posting
