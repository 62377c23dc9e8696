#include "finance/ledger/ui/frmcenacinenjekartica.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/cards/core/card_opener.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::ledger {

using finance::display;
using finance::label;

namespace {

const finance::GridColumnDef kCardColumns[] = {
    {" datum ", Qt::AlignCenter, 1050}, {"vid", Qt::AlignLeft, 400},        {"broj dokum.", Qt::AlignLeft, 1000},
    {"del.", Qt::AlignRight, 550},      {"partner", Qt::AlignLeft, 1600},   {"nabavna", Qt::AlignRight, 1200},
    {"faza 1", Qt::AlignRight, 1200},   {"faza 2/1", Qt::AlignRight, 1200}, {"faza 2/2", Qt::AlignRight, 1200},
    {"cena cin.", Qt::AlignRight, 1200}, {"prodazna", Qt::AlignRight, 1200}, {"razlika", Qt::AlignRight, 1200},
    {" % razl.", Qt::AlignRight, 900},
};

QVariant valuationLineCell(const ValuationLine& l, int, int column) {
  switch (column) {
    case 0: return value::date(l.datum);
    case 1: return QString::number(l.vidDok);
    case 2: return l.brojDok;
    case 3: return QString::number(l.partner);
    case 4: return l.partnerIme;
    case 5: return shownAmount(l.faktCena);
    case 6: return shownAmount(l.zavTros);
    case 7: return shownAmount(l.rabat1);
    case 8: return shownAmount(l.rabat2);
    case 9: return shownAmount(l.cinenje());
    case 10: return shownAmount(l.prodazna);
    case 11: return shownAmount(l.razlika());
    case 12: {
      const std::optional<Money> p = l.procent();
      return p ? shownAmount(*p) : QString();
    }
  }
  return {};
}

}  // namespace

FrmCenaCinenjeKartica::FrmCenaCinenjeKartica(QWidget* parent)
    : ValuationFrame(kName, kTitle,
                     Look{.articleRow = true, .periodCaption = "period od", .periodTo = "do", .partnerCaption = "kupuva~",
                          .code = kCode},
                     parent) {
  // The lines of the last display.
  addGrid(new finance::RowsModel<ValuationLine>(kCardColumns, card_.lines, valuationLineCell, this));

  // The averages under the grid's amount columns.
  auto* sums = new QHBoxLayout;
  sums->addStretch(1);
  sums->addWidget(label(this, "Label6", "prose~na"));
  int i = 0;
  for (QLineEdit** t : {&txtNabavna_, &txtFaza1_, &txtFaza21_, &txtFaza22_, &txtCenaCinenje_, &txtProdazna_,
                        &txtRazlika_, &txtProcent_}) {
    static const char* const names[] = {"txtNabavna", "txtFaza1",  "txtFaza21",  "txtFaza22",
                                        "txtCenaCinenje", "txtProdazna", "txtRazlika", "txtProcent"};
    *t = display(this, names[i++], "0");
    (*t)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    holdsValues(*t, schema::ColType::Money, value::Format::Amount);
    sums->addWidget(*t);
  }
  main_->addLayout(sums);

  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  opened(kWidthTw, kHeightTw);

  // Opened for a row of the average valuation prices: its boxes, shown at once.
  if (std::optional<cards::CardRequest> r = cards::takeRequest(kName); r && r->road == cards::Road::CenaCinenje) {
    txtSifDob_->setText(QString::number(r->partner));
    txtDatPoc_->setText(r->datPoc);
    txtDatZav_->setText(r->datZav);
    txtMagacin_->setText(QString::number(r->magacin));
    txtArtikal_->setText(r->artikal.trimmed());
    grid_->setEnabled(true);
    Prikazi();
  }
}

FrmCenaCinenjeKartica::~FrmCenaCinenjeKartica() = default;

// The article of the box in the catalogue: its name beside the box and in
// the caption.  Not found: the list opens (`ask`) or the message says so.
bool FrmCenaCinenjeKartica::articleFound(bool ask) {
  const QString code = txtArtikal_->text().trimmed();
  std::optional<QString> name;
  bool listEmpty = false;
  if (!code.isEmpty()) {
    const ResultOf<finance::CodeLookup> l = lookUpArticle(bazaFirma(), code);
    if (!reportResult(l)) return false;
    name = l.value.name;
    listEmpty = l.value.listEmpty;
  } else if (!ask) {
    const ResultOf<finance::CodeLookup> l = lookUpArticle(bazaFirma(), QString());
    if (!reportResult(l)) return false;
    listEmpty = l.value.listEmpty;
  }
  if (name) {
    cyr::setCaption(lblImeArtikal_, *name);
    setWindowTitle(QString("Kartica na Artikal: '%1' - %2").arg(code, *name));
    return true;
  }
  if (listEmpty) return true;
  if (ask) requestPick(Caller::Izvestaj, kCode, "frmArtikal1", this);
  else msgBox(kMsgOdberiArtikal, MsgIcon::Information, kTitlePogresenArtikal);
  return false;
}

void FrmCenaCinenjeKartica::Prikazi() {
  if (!displayStarts(grid_, cmdPregled_, txtDatPoc_, txtDatZav_)) return;
  // Codes that are no numbers are refused before anything is read.
  const std::optional<ValuationCodes> codes = readValuationCodes(txtMagacin_, txtSifDob_);
  if (!codes) return;
  BusyCursor busy;
  // The article and the store are both tested, each with its message.
  const std::optional<bool> found =
      storeAndPartnerFound(*codes, articleFound(false), lblImeMagacin_, lblImeDob_, kSitePartneri, this, kCode);
  if (!found) return;
  const bool ok = *found;
  const bool shownBefore = shown_.od.isValid();
  if (ok) {
    const ValuationFilter f = filterOf(*codes);
    ResultOf<ValuationCard> r = readValuationCard(bazaFirma(), f);
    if (!reportResult(r)) return;
    card_ = std::move(r.value);
    shown_ = f;
    model_->reload();
    // Averages only over quantities that add up to more than 0.
    if (const std::optional<ValuationAverages> a = card_.averages()) {
      txtNabavna_->setText(shownAmount(a->nabavna));
      txtFaza1_->setText(shownAmount(a->faza1));
      txtFaza21_->setText(shownAmount(a->faza21));
      txtFaza22_->setText(shownAmount(a->faza22));
      txtCenaCinenje_->setText(shownAmount(a->cinenje));
      txtProdazna_->setText(shownAmount(a->prodazna));
      txtRazlika_->setText(shownAmount(a->razlika));
      txtProcent_->setText(a->procent ? shownAmount(*a->procent) : QString());
    }
  }
  // A refused display leaves the card shown before as it was.
  if (ok || shownBefore) {
    cmdPecati_->setEnabled(true);
    grid_->setEnabled(true);
  }
}

void FrmCenaCinenjeKartica::print() {
  report::Params p = printHeading({cyr::caption(lblImeArtikal_), " ", " ", " ", shown_.artikal});
  int n = 1;
  for (QLineEdit* t : {txtNabavna_, txtFaza1_, txtFaza21_, txtFaza22_, txtCenaCinenje_, txtProdazna_, txtRazlika_,
                       txtProcent_})
    p.push_back({QString("Iznos%1").arg(n++), t->text()});
  report::GridColumns cols{{0, "Datum1"}, {1, "Broj1"}, {2, "Tekst1"}, {3, "Broj2"}, {4, "Tekst2"}};
  for (int c = 5; c <= 12; ++c) cols.push_back({c, QString("Iznos%1").arg(c - 4)});
  printShown("J:\\Materijalno\\crCenaCinenjeKartica.rpt", p, cols);
}

}  // namespace dx::ledger
