#include "hospitality/ui/frmugoprenospregl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "hospitality/core/transfer.h"
#include "hospitality/core/transfer_prints.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

namespace dx::hospitality {

namespace {

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Disabled;

// The caller code of the store and kind lists; none of them answers it.
constexpr std::uint8_t kUgoReviewCaller = 63;

constexpr Control kUgoReviewButtons[] = {
    {Button, "cmdPecPriemnica", "prenosnica", 0, 0, 1, 1, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdPecati", "pregled", 0, 1, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Label, "lblVkupno", "vkupno", 0, 4},
};

int ugoWholeOf(const QLineEdit* b) { return int(value::readWhole(b->text()).value_or(0)); }

}  // namespace

FrmUgoPrenosPregl::FrmUgoPrenosPregl(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  using F = materials::CellFormat;
  frame_ = materials::buildReviewFrame(
      this, kUgoReviewCaller, kUgoReviewButtons,
      {{" #", F::Code},
       {" artikal", F::Plain},
       {"  opis", F::Plain},
       {" edm", F::Plain},
       {"  koli~ina", F::Quantity},
       {"   nabavna cena", F::Price}},
      {[this] { prikazi(); }, [this] { prikaziDokument(); }, [this] { brisi(); },
       [this] { report::showReport(transferReviewListLaunch(printState()), this); },
       [this] { report::showReport(transferReviewNoteLaunch(printState()), this); },
       [this] { materials::reviewLookUpStore(this, kUgoReviewCaller); },
       [this] { materials::reviewLookUpKind(this, kUgoReviewCaller); }});

  focus::onEnter(box("txtVidDok"), [this] {
    materials::reviewLookUpStore(this, kUgoReviewCaller);
    box("txtVidDok")->setText(QString::number(kKindTransferOut));
  });
  focus::onEnter(box("txtDatPoc"), [this] { materials::reviewLookUpKind(this, kUgoReviewCaller); });
  focus::onLeave(box("txtDatPoc"),
                 [this] { ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc")); });
  focus::onLeave(box("txtDatZav"),
                 [this] { ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav")); });

  box("txtSifMag")->setText("20");
  box("txtVidDok")->setText(QString::number(kKindTransferOut));
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  materials::kit::holdsDocColumns(this);
  placeCentered(this, 9705, 8160);
}

FrmUgoPrenosPregl::~FrmUgoPrenosPregl() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmUgoPrenosPregl::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmUgoPrenosPregl::prikazi() {
  const auto period = materials::startReviewList(frame_, this);
  if (!period) return;
  filter_ = {ugoWholeOf(box("txtSifMag")), ugoWholeOf(box("txtVidDok")), period->first, period->second};
  materials::showReviewNames(this, true);
  presmetaj();
}

void FrmUgoPrenosPregl::presmetaj() {
  totals_ = materials::listTransferReview(frame_, filter_);
  materials::showReviewList(frame_, this, totals_.count, totals_.total);
}

void FrmUgoPrenosPregl::prikaziDokument() {
  if (totals_.total.isZero()) return;
  const std::optional<QString> broj = materials::pickReviewedDocument(frame_, this);
  if (!broj) return;
  shown_ = *broj;
  materials::SqlQuery lines{
      "SELECT m.matStavka, m.matArtikal, a.artOpis AS ImeArtikal, m.matEdm, m.matKolicina, m.matFaktCena "
      "FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal "
      "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
      {ugoWholeOf(box("txtSifMag")), ugoWholeOf(box("txtVidDok")), shown_}};
  materials::showReviewedLines(frame_, this, lines, shown_);
}

void FrmUgoPrenosPregl::brisi() {
  if (askYesNo(materials::deleteDocumentQuestion(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_))) {
    const ResultOf<int> r = deleteTransfer(bazaFirma(), firma().DozvoliKorisnik, ugoWholeOf(box("txtSifMag")),
                                           ugoWholeOf(box("txtVidDok")), shown_);
    reportResult(r);
    // The note of a deleted transfer is no longer there to print.
    if (r.isOk()) findChild<QPushButton*>("cmdPecPriemnica")->setEnabled(false);
  }
  presmetaj();
  findChild<QPushButton*>("cmdBrisi")->setEnabled(false);
}

materials::ReviewPrint FrmUgoPrenosPregl::printState() const {
  return materials::reviewPrintState<materials::ReviewPrint>(frame_, this, shown_);
}

void registerTransferReviewWindow() {
  registerWindow(FrmUgoPrenosPregl::kName, [] { return new FrmUgoPrenosPregl; });
}

}  // namespace dx::hospitality
