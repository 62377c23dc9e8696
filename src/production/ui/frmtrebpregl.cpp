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
  frame_ = f;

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
  const auto period = materials::startReviewList(frame_, this);
  if (!period) return;
  filter_ = {wholeOf(box("txtSifMag")), wholeOf(box("txtVidDok")), period->first, period->second};
  materials::showReviewNames(this, true);
  presmetaj();
}

void FrmTrebPregl::presmetaj() {
  totals_ = materials::listTransferReview(frame_, filter_);
  materials::showReviewList(frame_, this, totals_.count, totals_.total);
}

void FrmTrebPregl::prikaziDokument() {
  if (totals_.total.isZero()) return;
  const std::optional<QString> broj = materials::pickReviewedDocument(frame_, this);
  if (!broj) return;
  shown_ = *broj;
  materials::SqlQuery lines{"SELECT m.matStavka, m.matArtikal, a.artOpis AS ImeArtikal, "
                            "m.matEdm, m.matKolicina, m.matFaktCena "
                            "FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal "
                            "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
                            {wholeOf(box("txtSifMag")), wholeOf(box("txtVidDok")), shown_}};
  materials::showReviewedLines(frame_, this, lines, shown_);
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
  return materials::reviewPrintState<ReqReviewPrint>(frame_, this, shown_);
}

void registerRequisitionReviewWindow() { registerWindow(FrmTrebPregl::kName, [] { return new FrmTrebPregl; }); }

}  // namespace dx::production
