#include "posting/ui/frmknizi.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/core/db/db_place.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/picker.h"
#include "posting/core/posting_list.h"

namespace dx::posting {

namespace {

constexpr GridColumn kTakeoverColumns[] = {
    {" ", 50, Qt::AlignLeft},           {"vid dokum.", 500, Qt::AlignRight},   {"broj dokument", 2400, Qt::AlignLeft},
    {"iznos", 2200, Qt::AlignRight},    {"razlika", 2200, Qt::AlignHCenter},   {"iznos", 2200, Qt::AlignRight},
    {"vid dokum.", 900, Qt::AlignRight}, {"broj dokument", 1400, Qt::AlignLeft},
};

// The warehouse side on the left, the material side on the right.
constexpr ListingWindowDef kTakeoverDef{
    .name = FrmKnizi::kName,
    .title = FrmKnizi::kTitle,
    .callerValue = FrmKnizi::kCallerValue,
    .columns = kTakeoverColumns,
    .msgBadStore = kMsgBadStoreMag,
    .msgBadKind = kMsgBadKindMag,
    .periodDo = true,
    .options = {{"optBez", "Nab.cena bez ograni~uvawe"}, {"optDO", "Nab.cena do datum na dokument"}},
    .runs = {{"cmdSnimi", "prevzemi vo materijalno"}, {"cmdKontiraj", "kontiraj"}},
    .headings = {{"lblMagacinsko", "MAGACINSKO"}, {"lblMaterijalno", "MATERIJALNO"}},
    .sourceCaption = "Fakturite gi ~ita od:",
};

}  // namespace

FrmKnizi::FrmKnizi(QWidget* parent) : ListingWindow(kTakeoverDef, parent) {
  optDO_ = option(1);
  cmdSnimi_ = runButton(0);
  cmdKontiraj_ = runButton(1);
  connect(findChild<QPushButton*>("cmdPregled"), &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdSnimi_, &QPushButton::clicked, this, [this] { prevzemi(); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { kontiraj(); });
  option(0)->setChecked(true);

  patekaMagacin_ = companionPath(firma().PatekaFirma);
  findChild<QLabel*>("lblImeBaza")->setText(shownName(patekaMagacin_));
  openCompanion();
}

FrmKnizi::~FrmKnizi() {
  bazaMagacin_ = QSqlDatabase();
  closeDatabase(kConnection);
}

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
  TakeoverSelection s;
  if (!readSelection(s)) return;
  if (!openCompanion()) return;
  ResultOf<TakeoverListing> l = underBusyCursor([&] { return buildTakeoverList(bazaFirma(), bazaMagacin_, s); });
  if (!reportResult(l)) return;
  clearGrid();
  listing_ = std::move(l.value);
  noteListed(s.magacin, s.vidDok);
  listedOd_ = s.od;
  listedDo_ = s.doDatum;
  if (listing_.magacinIme.size()) setControlValue(findChild<QLabel*>("lblMagacin1"), listing_.magacinIme);
  if (listing_.vidDokOpis.size()) setControlValue(findChild<QLabel*>("lblVidDok1"), listing_.vidDokOpis);
  showListed(
      listing_.rows.size(),
      [this](std::size_t i) {
        const TakeoverRow& r = listing_.rows[i];
        return ComparisonRow{r.brojMagac, r.iznosMagac, r.iznosMater, r.brojMater};
      },
      listing_.vkupnoMagac, listing_.vkupnoMater, listing_.vkupnoMater - listing_.vkupnoMagac);
  if (!listing_.vkupnoMagac.isZero() || !listing_.vkupnoMater.isZero()) cmdSnimi_->setEnabled(true);
}

// The take-over and the posting work on the listing of the store and kind
// in the boxes.
void FrmKnizi::prevzemi() {
  if (!listingStands() || !openCompanion()) return;
  TakeoverRun run;
  run.magacin = listedStore();
  run.vidDok = listedKind();
  run.od = listedOd_;
  run.doDatum = listedDo_;
  run.doDatumDok = optDO_->isChecked();
  run.numbers = listing_.numbers();
  ResultOf<TakeoverOutcome> r =
      underBusyCursor([&] { return takeOver(bazaFirma(), bazaMagacin_, firma().DozvoliKorisnik, run); });
  if (!reportResult(r)) return;
  showTakeoverMessage(r.value);
  cmdKontiraj_->setEnabled(true);
}

void FrmKnizi::kontiraj() {
  if (!listingStands()) return;
  PostingContext ctx;
  ctx.profil = firma().ProfilFirma;
  ctx.magacin = listedStore();
  ctx.vidDok = listedKind();
  ctx.DatumOd = listedOd_;
  ctx.DatumDo = listedDo_;
  runListed([&](Progress& progress) {
    return postTakenOver(bazaFirma(), firma().DozvoliKorisnik, ctx, listing_.numbers(), progress);
  });
}

}  // namespace dx::posting
