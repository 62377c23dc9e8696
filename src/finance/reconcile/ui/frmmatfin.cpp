#include "finance/reconcile/ui/frmmatfin.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/ui/column_model.h"

namespace dx::reconcile {

namespace {

enum MatFinRowBox { kMagacin, kVidDok, kKonto };

const ComparisonLook kMatFinLook{
    FrmMatFin::kName,
    kMatFinTitle,
    20,
    {{{"magacin", "txtMagacin", 6, "1", "cmdMagacin1", "lblImeMagacin", " ", "frmDelobj1", "dMater", "matMagacin", true},
      {"vid dokument", "txtVidDok", 2, "41", "cmdVidDok", "lblImeDok", "Fakturi", "frmViddok1", "dMater", "matVidDok",
       true},
      {"konto", "txtKonto", 5, "120", "cmdKonto", "lblImeKonto", "Stoki vo Sklad", "frmKplan1", "dNalog", "nalKonto",
       false}}},
    // Shown in the order 120, 660, 751 / 260, 160, 220.
    {MatValue::V120, MatValue::V660, MatValue::V751, MatValue::V260, MatValue::V160, MatValue::V220},
    false,
    MatValue::V120,
    "fraKonto",
    Side::Dolzi,
    "fraStrana",
    false,  // a side counts at the next comparison
    true,
    "prika`i gi samo razlikite > od:",
    {{{"lblMaterijalno", "MATERIJALNO"}, {"lblDizivevaz", "DIZIVEVAZ"}}},
    {"txtVlez", "txtSaldo", "txtIzlez"},
    false,
};

const finance::GridColumnDef kMatFinColumns[] = {
    {" ", Qt::AlignLeft, 300},          {"vid dokum.", Qt::AlignRight, 800},  {"broj dokument", Qt::AlignLeft, 1400},
    {"iznos", Qt::AlignRight, 2450},    {"razlika", Qt::AlignHCenter, 2450}, {"iznos", Qt::AlignRight, 2450},
    {"vid nalog", Qt::AlignRight, 1000}, {"broj nalog", Qt::AlignLeft, 1400}, {"partner", Qt::AlignLeft, 600},
};

QVariant matFinCell(const MatFinRow& r, int row, int column) {
  switch (column) {
    case 0: return QString::number(row + 1);
    case 1: return QString::number(r.vidDok);
    case 2: return r.brojDok;
    case 3: return value::amount(r.material);
    case 4: return value::amount(r.razlika());
    case 5: return value::amount(r.finance);
    case 6: return r.showsJournal() ? r.journal.vid : QString();
    case 7: return r.showsJournal() ? QString::number(r.journal.broj) : QString();
    case 8: return QString::number(r.partner);
  }
  return {};
}

}  // namespace

FrmMatFin::FrmMatFin(QWidget* parent) : ComparisonFrame(kMatFinLook, parent) {
  model_ = new finance::RowsModel<MatFinRow>(kMatFinColumns, result_.rows, matFinCell, this);
  build(model_);
  // The account's label names the account the box holds, as the chart
  // calls it (nothing for an account the chart lacks).
  {
    QSqlQuery q(bazaFirma());
    q.setForwardOnly(true);
    const auto [cond, values] = Dialect::of(bazaFirma()).textKeyEquals("kplKonto", box(kKonto)->text());
    if (reportResult(run(q, "SELECT kplNaziv FROM dKplan WHERE " + cond, values, kTitleGreskaCitanje)))
      cyr::setCaption(name(kKonto), q.next() ? q.value(0).toString() : QString(" "));
  }
  finish(kWidthTw, kHeightTw, box(kMagacin));
}

FrmMatFin::~FrmMatFin() = default;

MatFinBoxes FrmMatFin::boxes() const { return boxTexts<MatFinBoxes>(); }

void FrmMatFin::checkRow(int row) {
  switch (row) {
    // The store; 0, none or an unknown one asks the list.
    case kMagacin: storeNameOrPick(box(kMagacin), name(kMagacin), look_.code, this); break;
    case kVidDok:
      wholeCodeNameOrPick(box(kVidDok), name(kVidDok), "SELECT dokOpis FROM dDokum WHERE dokKluc = ?",
                          "SELECT 1 FROM dDokum LIMIT 1", look_.code, "frmViddok1", this);
      break;
    // An account prefix passes only as an account of the chart.
    case kKonto:
      if (box(kKonto)->text().isEmpty())
        pickRow(kKonto);
      else
        nameOrPick("SELECT kplNaziv FROM dKplan WHERE kplKonto = ?", {box(kKonto)->text()},
                   "SELECT 1 FROM dKplan LIMIT 1", name(kKonto), Caller::Izvestaj, look_.code, "frmKplan1", this);
      break;
  }
}

void FrmMatFin::Prikazi() {
  BusyCursor busy;
  ResultOf<MatFinFilter> f = matFinFilter(boxes(), value(), side(), firma().ProfilFirma);
  if (refused(f)) return;
  bool failed = false;
  const std::optional<QString> n = storeName(f.value.magacin, name(kMagacin), &failed);
  if (failed) return;
  if (!n) {
    msgBox("Molam odberete magacin !!!", MsgIcon::Information, "Pogresen magacin");
    return;
  }
  cyr::setCaption(name(kMagacin), *n);
  ResultOf<MatFinResult> r = readMatFin(bazaFirma(), f.value);
  if (!reportResult(r)) return;
  last_ = f.value;
  show(std::move(r.value));
}

void FrmMatFin::show(MatFinResult r) {
  result_ = std::move(r);
  model_->reload();
  showTotals({result_.material, result_.saldo(), result_.finance}, result_.anyAmount());
}

// The journals of the listed rows, after a question naming them; the list
// is compared again afterwards.
void FrmMatFin::brisi() {
  if (!last_ || result_.saldo().isZero()) return;
  ResultOf<MatFinDeletion> plan = planMatFinDeletion(bazaFirma(), result_);
  if (!reportResult(plan)) return;
  if (plan.value.deleted.empty()) {
    if (!plan.value.kept.empty()) msgBox(matFinDeleteQuestion(plan.value).section('\n', 1, -2), MsgIcon::Information);
    return;
  }
  if (!askYesNo(matFinDeleteQuestion(plan.value), kMatFinTitle, MsgIcon::Question)) return;
  ResultOf<MatFinDeletion> done = deleteMatFinJournals(bazaFirma(), finance::Access::session(), result_);
  if (!reportResult(done)) return;
  msgBox(kMsgBrisenjeZavrsi, MsgIcon::Information);
  ResultOf<MatFinResult> again = readMatFin(bazaFirma(), *last_);
  if (reportResult(again)) show(std::move(again.value));
}

void FrmMatFin::print() {
  if (txtRazlika_->text().trimmed().isEmpty()) txtRazlika_->setText("0");
  const MatFinPrint p{boxes(),           cyr::caption(name(kMagacin)), cyr::caption(name(kVidDok)), value(), side(),
                      totalBoxes_[0]->text(), totalBoxes_[1]->text(),          totalBoxes_[2]->text()};
  printList(kTemplateMatFin, matFinRows(result_), matFinNaslov(p));
}

}  // namespace dx::reconcile
