#include "finance/reconcile/ui/frmveveza.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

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

enum VevEzaRowBox { kVevKonto, kVevVidNalog, kVevMagacin };

const ComparisonLook kVevEzaLook{
    FrmVevEza::kName,
    kVevEzaTitle,
    21,
    {{{"konto finans.", "txtKonto", kVevEzaKontoLength, "660", "cmdKonto", "lblImeKonto", "Stoki vo sklad",
       "frmKplan1", nullptr, nullptr, false},
      {"vid nalog", "txtVidNalog", 5, "F", "cmdVidNalog", "lblImeNalog", "Fakturi", "frmVidNalog1", "dNalog", "nalVid",
       false},
      {"magacin", "txtMagacin", 6, "1", "cmdMagacin1", "lblImeMagacin", " ", "frmDelobj1", "dMater", "matMagacin",
       true}}},
    {MatValue::V660, MatValue::V160, MatValue::V220, MatValue::V751, MatValue::V260, MatValue::V120},
    true,
    MatValue::V660,
    "Frame4",
    Side::Pobaruva,
    "Frame1",
    true,  // a side shows at once
    false,
    "prika`i gi samo razlikite > od :",
    {{{"lblDizivevaz", "DIZIVEVAZ"}, {"lblMaterijalno", "MATERIJALNO"}}},
    {"txtIzlez", "txtSaldo", "txtVlez"},
    true,
};

const finance::GridColumnDef kVevEzaColumns[] = {
    {" ", Qt::AlignLeft, 300},          {"vid nalog", Qt::AlignRight, 800},   {"broj nalog", Qt::AlignLeft, 1400},
    {"iznos", Qt::AlignRight, 2450},    {"razlika", Qt::AlignHCenter, 2450}, {"iznos", Qt::AlignRight, 2450},
    {"vid dokum.", Qt::AlignRight, 1000}, {"broj dokument", Qt::AlignLeft, 1400}, {"partner", Qt::AlignLeft, 800},
};

}  // namespace

FrmVevEza::FrmVevEza(QWidget* parent) : ComparisonFrame(kVevEzaLook, parent) {
  // The journal kind shown is the one of the last display.
  model_ = new finance::RowsModel<VevEzaRow>(
      kVevEzaColumns, result_.rows,
      [this](const VevEzaRow& r, int row, int column) -> QVariant {
        const bool doc = r.showsDocument();
        switch (column) {
          case 0: return QString::number(row + 1);
          case 1: return shownKind_;
          case 2: return QString::number(r.nalBroj);
          case 3: return value::amount(r.journal);
          case 4: return value::amount(r.razlika());
          case 5: return value::amount(r.document);
          case 6: return doc ? QString::number(r.vidDok) : QString();
          case 7: return doc ? r.brojDok : QString();
          case 8: return doc ? QString::number(r.partner) : QString();
        }
        return {};
      },
      this);
  build(model_);
  finish(kWidthTw, kHeightTw, box(kVevKonto));
}

FrmVevEza::~FrmVevEza() = default;

VevEzaBoxes FrmVevEza::boxes() const { return boxTexts<VevEzaBoxes>(); }

void FrmVevEza::checkRow(int row) {
  switch (row) {
    case kVevKonto: kontoTest(); break;
    case kVevVidNalog: kindTest(); break;
    case kVevMagacin: storeNameOrPick(box(kVevMagacin), name(kVevMagacin), look_.code, this); break;
  }
}

// Entering the journal kind: the account; a known one chooses the side and
// the value by its first three characters and shows at once.
void FrmVevEza::kontoTest() {
  bool failed = false;
  if (box(kVevKonto)->text().isEmpty()) {
    pickRow(kVevKonto);
    return;
  }
  const std::optional<QString> n = accountName(box(kVevKonto)->text(), name(kVevKonto), &failed);
  if (failed) return;
  if (!n) {
    pickRow(kVevKonto);
    return;
  }
  cyr::setCaption(name(kVevKonto), *n);
  const auto choice = vevEzaChoice(box(kVevKonto)->text());
  if (!choice) return;
  QRadioButton* s = sides_[static_cast<size_t>(static_cast<int>(choice->first) - 1)];
  QRadioButton* v = values_[static_cast<size_t>(static_cast<int>(choice->second) - 1)];
  // Each choice that changes shows again, the side first.
  for (QRadioButton* o : {s, v})
    if (!o->isChecked()) o->click();
}

void FrmVevEza::kindTest() {
  QLineEdit* vid = box(kVevVidNalog);
  if (vid->text().isEmpty()) vid->setText(" ");
  if (vid->text() == " ") {
    pickRow(kVevVidNalog);
    return;
  }
  const auto [cond, values] = Dialect::of(bazaFirma()).textKeyEquals("vdnKluc", vid->text());
  nameOrPick("SELECT vdnOpis FROM dVidNal WHERE " + cond, values, "SELECT 1 FROM dVidNal LIMIT 1", name(kVevVidNalog),
             Caller::Izvestaj, look_.code, "frmVidNalog1", this);
}

void FrmVevEza::Prikazi() {
  BusyCursor busy;
  ResultOf<VevEzaFilter> f = vevEzaFilter(boxes(), value(), side());
  if (refused(f)) return;
  // The three codes, each with its message.
  bool ok = true, failed = false;
  if (auto n = storeName(f.value.magacin, name(kVevMagacin), &failed)) {
    cyr::setCaption(name(kVevMagacin), *n);
  } else {
    if (failed) return;
    msgBox("Molam odberete magacin !!!", MsgIcon::Information, "Pogresen magacin");
    ok = false;
  }
  if (auto n = accountName(f.value.konto, name(kVevKonto), &failed); n && !f.value.konto.isEmpty()) {
    cyr::setCaption(name(kVevKonto), *n);
  } else {
    if (failed) return;
    msgBox(kMsgNemaSintetika, MsgIcon::Information, "Pogresno konto");
    ok = false;
  }
  const auto [vCond, vValues] = Dialect::of(bazaFirma()).textKeyEquals("vdnKluc", f.value.vidNalog);
  if (auto n = codeName("SELECT vdnOpis FROM dVidNal WHERE " + vCond, vValues, "SELECT 1 FROM dVidNal LIMIT 1",
                        name(kVevVidNalog), &failed)) {
    cyr::setCaption(name(kVevVidNalog), *n);
  } else {
    if (failed) return;
    msgBox(kMsgNemaVidNalog, MsgIcon::Information, kTitleNemaVidNalog);
    ok = false;
  }
  if (!ok) return;
  ResultOf<VevEzaResult> r = readVevEza(bazaFirma(), f.value);
  if (!reportResult(r)) return;
  result_ = std::move(r.value);
  shownKind_ = f.value.vidNalog;
  model_->reload();
  showTotals({result_.journals, result_.saldo(), result_.documents}, result_.anyAmount());
}

void FrmVevEza::print() {
  if (txtRazlika_->text().trimmed().isEmpty()) txtRazlika_->setText("0");
  // The totals as shown: txtVlez, txtSaldo, txtIzlez.
  const VevEzaPrint p{boxes(),           cyr::caption(name(kVevMagacin)), value(), side(),
                      totalBoxes_[2]->text(), totalBoxes_[1]->text(),          totalBoxes_[0]->text()};
  printList(kTemplateVevEza, vevEzaRows(result_, shownKind_), vevEzaNaslov(p));
}

}  // namespace dx::reconcile
