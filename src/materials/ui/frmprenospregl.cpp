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
  frame_ = f;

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
  const auto period = startReviewList(frame_, this);
  if (!period) return;
  filter_ = {wholeOf(box("txtSifMag")), wholeOf(box("txtVidDok")), period->first, period->second};
  showReviewNames(this, true);
  presmetaj();
}

void FrmPrenosPregl::presmetaj() {
  totals_ = listTransferReview(frame_, filter_);
  showReviewList(frame_, this, totals_.count, totals_.total);
}

void FrmPrenosPregl::prikaziDokument() {
  if (totals_.total.isZero()) return;
  const std::optional<QString> broj = pickReviewedDocument(frame_, this);
  if (!broj) return;
  shown_ = *broj;
  SqlQuery lines{"SELECT m.matStavka, m.matArtikal, a.artOpis AS ImeArtikal, m.matEdm, m.matKolicina, m.matFaktCena "
                 "FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal "
                 "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
                 {wholeOf(box("txtSifMag")), wholeOf(box("txtVidDok")), shown_}};
  showReviewedLines(frame_, this, lines, shown_);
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
  return reviewPrintState<ReviewPrint>(frame_, this, shown_);
}

void registerTransferReviewWindow() { registerWindow(FrmPrenosPregl::kName, [] { return new FrmPrenosPregl; }); }

}  // namespace dx::materials
