#include "materials/ui/buyer_standins.h"

#include <QGridLayout>
#include <tuple>

#include "common/core/captions.h"
#include "common/ui/placement.h"
#include "common/ui/windows.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmfaktmat.h"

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
  if (firma().caller(Caller::Faktura) == 1) {
    w->set("txtKonto", "12000 ");
    w->set("txtSifDob", fromInvoice("txtPartner"));
    w->set("lblImeDob", fromInvoice("txtImePartner"));
    if (card) w->findChild<QWidget*>("txtSifDob")->setEnabled(true);
  }
  return w;
}

// The sales card of an article to a buyer, opened with the invoice code
// 150: the invoice's article, store and buyer, every document kind; the
// code goes back to 0.
QWidget* salesCard() {
  auto* w = new BuyerStandIn("frmKartProdMat", "Kartica po prodazni ceni",
                             {{"magacin:", "txtMagacin", "lblImeMagacin"},
                              {"artikal:", "txtArtikal", "lblImeArtikal"},
                              {"kupuva~:", "txtSifDob", "lblImeDob"},
                              {"vid dok.:", "txtViddok", "lblImeDok"}});
  std::uint8_t& code = firma().caller(Caller::Faktura);
  if (code == 150) {
    w->set("txtArtikal", fromInvoice("txtArtikal"));
    w->set("lblImeArtikal", fromInvoice("txtImeArtikal"));
    w->set("txtMagacin", fromInvoice("txtSifMag"));
    w->set("lblImeMagacin", fromInvoice("txtImeMag"));
    w->set("txtSifDob", fromInvoice("txtPartner"));
    w->set("lblImeDob", fromInvoice("txtImePartner"));
    w->set("txtViddok", "0");
    w->set("lblImeDok", "site vid. dokumenti");
    code = 0;
  }
  return w;
}

}  // namespace

void registerBuyerStandIns() {
  if (!hasWindowFactory("frmIOS"))
    registerWindow("frmIOS", [] { return buyerAccountWindow("frmIOS", "Otvoreni stavki", false); });
  if (!hasWindowFactory("frmFinKartica"))
    registerWindow("frmFinKartica", [] { return buyerAccountWindow("frmFinKartica", "Analiticki kartici", true); });
  if (!hasWindowFactory("frmKartProdMat")) registerWindow("frmKartProdMat", [] { return salesCard(); });
}

}  // namespace dx::materials
