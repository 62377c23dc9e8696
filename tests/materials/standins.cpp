// Stand-ins of the windows of later areas that the materials windows hand
// over to: the account card and open items (frmFinKartica, frmIOS) and the
// shop's trade book that opens the document display (frmTrgMalo).  They live
// in the tests only: the program has no window that merely stands in for
// another.
#include "standins.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTableView>
#include <tuple>

#include "common/core/captions.h"
#include "common/core/report/launch.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/windows.h"
#include "finance/cards/core/account_card.h"
#include "finance/cards/core/card_opener.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmfaktmat.h"
#include "materials/ui/frmprikazdokmat.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

namespace {

// A window with the named boxes (and the labels beside them), "prika`i" and
// the exit button; `fill` takes the hand-over when it opens.
class BuyerStandIn : public QWidget {
 public:
  using Row = std::tuple<const char*, const char*, const char*>;  // caption, box, name label
  BuyerStandIn(const char* name, const char* title, std::initializer_list<Row> rows) {
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    int r = 0;
    for (auto [caption, box, label] : rows) {
      g->addWidget(kit::label(this, "", caption), r, 0);
      g->addWidget(kit::box(this, box), r, 1);
      if (*label) g->addWidget(kit::label(this, label, " "), r, 2);
      ++r;
    }
    g->addWidget(kit::button(this, "cmdPregled", "prika`i"), r, 0);
    auto* izlez = kit::button(this, "cmdIzlez", kCaptionIzleziDoc);
    g->addWidget(izlez, r, 1);
    connect(izlez, &QPushButton::clicked, this, [this] { close(); });
    placeCentered(this, 6000, 4000);
  }
  void set(const char* control, const QString& v) {
    if (auto* w = findChild<QWidget*>(control)) kit::setText(w, v);
  }
};

// The invoice window's box, as stored.
QString fromInvoice(const char* box) {
  auto* f = findWindow(FrmFaktMat::kName);
  QWidget* w = f ? f->findChild<QWidget*>(box) : nullptr;
  return w ? kit::text(w) : QString();
}

// Open items and the account card, opened with the invoice code 1: the
// buyers' account "12000 " and the invoice's buyer; the code stays.
QWidget* buyerAccountWindow(const char* name, const char* title, bool card) {
  auto* w = new BuyerStandIn(name, title,
                             {{"konto:", "txtKonto", "lblImeKonto"},
                              {"partner:", "txtSifDob", "lblImeDob"},
                              {"deviza:", "txtDeviza", "lblImeDeviza"},
                              {"del.edinica:", "txtPatnik", ""},
                              {"vid nalog:", "txtVidNalog1", "lblVidNalog"}});
  // The account card and the open items take the invoice's request.
  if (card) {
    if (std::optional<cards::CardRequest> r = cards::takeRequest("frmFinKartica"))
      if (std::optional<cards::RoadCopy> c = cards::roadCopy(*r)) {
        w->set("txtKonto", c->konto);
        w->set("txtSifDob", QString::number(c->partner));
        w->findChild<QWidget*>("txtSifDob")->setEnabled(true);
      }
  } else if (std::optional<cards::CardRequest> r = cards::takeRequest(name); r && r->road == cards::Road::Faktura) {
    w->set("txtKonto", "12000");
    w->set("txtSifDob", QString::number(r->partner));
  } else if (firma().caller(Caller::Faktura) == 1) {
    w->set("txtKonto", "12000 ");
    w->set("txtSifDob", fromInvoice("txtPartner"));
    w->set("lblImeDob", fromInvoice("txtImePartner"));
  }
  return w;
}

// A shop book as far as the display window needs it: the documents of its
// store, one row each; a double click or Enter on a row writes the row's kind
// and number into the boxes, sets the caller code and shows the display.
class ShopBookStandIn : public QWidget {
 public:
  ShopBookStandIn(const char* name, const char* title, std::uint8_t code) : code_(code) {
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    using namespace kit;
    auto* g = new QGridLayout(this);
    g->addWidget(label(this, "lblMagacin", "magacin:"), 0, 0);
    g->addWidget(kit::box(this, "txtMagacin"), 0, 1);
    g->addWidget(label(this, "lblImeMagacin", ""), 0, 2);
    auto* show = button(this, "cmdPregled", "prika`i");
    g->addWidget(show, 0, 3);
    auto* izlez = button(this, "cmdIzlez", kCaptionIzleziDoc);
    g->addWidget(izlez, 0, 4);
    g->addWidget(kit::box(this, "txtVidDok"), 1, 1);
    g->addWidget(kit::box(this, "txtBrojDok"), 1, 2);
    grid_ = kit::readOnlyGrid(this, "Grid1", true);
    model_ = new DocGridModel(this);
    model_->setColumns({{"vid", CellFormat::Code}, {"broj", CellFormat::Plain}, {"datum", CellFormat::Plain}});
    grid_->setModel(model_);
    g->addWidget(grid_, 2, 0, 1, 5);
    connect(show, &QPushButton::clicked, this, [this] { list(); });
    connect(izlez, &QPushButton::clicked, this, [this] { close(); });
    installPickKeys(grid_, [this] { pick(); });
    findChild<QLineEdit*>("txtMagacin")->setText("1");
    placeCentered(this, 6000, 4500);
  }
  void list() {
    reportResult(model_->show(bazaFirma(),
                              {"SELECT DISTINCT matVidDok, matBrojDok, matDatum FROM dMater WHERE matMagacin = ? "
                               "ORDER BY matVidDok, matBrojDok",
                               {value::readWhole(findChild<QLineEdit*>("txtMagacin")->text()).value_or(0)}}));
  }
  void pick() {
    if (model_->rowCount() == 0) return;
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    const QSqlRecord r = model_->record(row);
    firma().caller(Caller::Lager) = code_;
    findChild<QLineEdit*>("txtVidDok")->setText(r.value(0).toString());
    findChild<QLineEdit*>("txtBrojDok")->setText(r.value(1).toString());
    showWindow(FrmPrikazDokMat::kName);
  }

 private:
  std::uint8_t code_;
  DocGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};

}  // namespace

void registerStandIns() {
  registerWindow("frmIOS", [] { return buyerAccountWindow("frmIOS", "Otvoreni stavki", false); });
  registerWindow("frmFinKartica", [] { return buyerAccountWindow("frmFinKartica", "Analiticki kartici", true); });
  registerWindow("frmTrgMalo", [] { return new ShopBookStandIn("frmTrgMalo", "Trgovska kniga na malo", 11); });
}

void unregisterStandIns() {
  for (const char* n : {"frmIOS", "frmFinKartica", "frmTrgMalo"})
    unregisterWindow(n);
}

}  // namespace dx::materials
