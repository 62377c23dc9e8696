#include "warehouse/ui/frmkartprodazba.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/ui/busy_cursor.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/article_card.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/card_ui.h"
#include "materials/ui/stock_list_ui.h"
#include "warehouse/ui/report_kit.h"

namespace dx::warehouse {

FrmKartProdazba::FrmKartProdazba(QWidget* parent) : CardWindow(parent) {
  namespace ui = materials::cardui;
  setObjectName(kName);
  setWindowTitle(kCaption);
  auto* main = new QVBoxLayout(this);

  ui::CardHeadDef d = ui::CardHeadDef::sales();
  d.kindBox = "txtVidDok";
  d.datPoc = materials::defaultStart();
  d.datZav = materials::defaultEnd();
  head_ = ui::CardHead::make(this, d);
  QVBoxLayout* buttons = makeButtons();
  model_ = new ui::SalesModel<SalesLine>(lines_, "kolicina", this);
  layOut(main, nullptr, buttons, model_, model_->widthsTw());

  // Enter: article, warehouse, buyer, kind, start, end, "prika`i".
  head_.enterChain(cmdPregled_, ui::CardHead::Tabs::AlongEnter);
  focus::onEnter(head_.magacin, [this] {
    if (head_.artikal->text().trimmed().isEmpty()) {
      pick("frmArtikal1");
      return;
    }
    const std::optional<bool> found = findArticle();
    if (found && !*found) pick("frmArtikal1");
  });
  focus::onEnter(head_.datPoc, [this] { head_.storeOnEntry([this](const char* list) { pick(list); }); });
  checkPeriodOnLeave(head_.datPoc, head_.datZav);

  head_.listButtons([this](const char* list) { pick(list); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });

  placeCentered(this, 11955, 8040);
  takeOpener();
}

FrmKartProdazba::~FrmKartProdazba() = default;

void FrmKartProdazba::pick(const char* list) { requestPick(Caller::Izvestaj, kCode, list, this); }

// The issue window's line: its article, warehouse and buyer, every sales
// kind, shown at once.
void FrmKartProdazba::takeOpener() {
  const std::optional<cards::CardRequest> req = cards::takeRequest(kName);
  std::uint8_t& code = firma().caller(Caller::FakturaMag);
  const bool fromIssue = req && req->road == cards::Road::FakturaMag;
  if (code == 150) code = 0;
  if (!fromIssue) return;
  namespace ui = materials::cardui;
  QWidget* opener = qobject_cast<QWidget*>(req->opener.data());
  head_.artikal->setText(req->artikal);
  ui::setName(head_.imeArtikal, ui::openerBox(opener, "txtImeArtikal"));
  head_.magacin->setText(QString::number(req->magacin));
  ui::setName(head_.imeMagacin, ui::openerBox(opener, "txtImeMag"));
  head_.partner->setText(QString::number(req->partner));
  ui::setName(head_.imePartner, ui::openerBox(opener, "txtImePartner"));
  head_.vid->setText("0");
  ui::setName(head_.imeVid, "site vid. dokumenti");
  Prikazi();
  if (lines_.size() > 1) focus::moveFocusLater(grid_);
}

std::optional<bool> FrmKartProdazba::findArticle() {
  const QString key = head_.artikal->text();
  if (key.trimmed().isEmpty()) return false;
  const ResultOf<materials::CardCode> a = materials::lookUpCardArticle(bazaFirma(), key);
  if (!reportResult(a)) return std::nullopt;
  if (!a.value.row) return a.value.listEmpty;
  materials::cardui::setName(head_.imeArtikal, a.value.row->value(0));
  setWindowTitle("Kartica za prodazba za Artikal: '" + key + "' - " + a.value.row->value(0));
  return true;
}

std::optional<SalesFilter> FrmKartProdazba::readFilter() {
  const std::optional<materials::cardui::CardCodes> c = materials::cardui::readCodes(head_, true);
  if (!c) return std::nullopt;
  SalesFilter f;
  f.artikal = head_.artikal->text();
  materials::cardui::putCodes(f, *c);
  return f;
}

void FrmKartProdazba::Prikazi() {
  namespace ui = materials::cardui;
  const std::optional<SalesFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const QSqlDatabase db = bazaFirma();
  // The article, the warehouse and the buyer are each tested, whatever came
  // before; the buyer 0 is a partner number like any other.
  const std::optional<bool> found = head_.articleAndStore(findArticle(), db, f->magacin);
  if (!found) return;
  const std::optional<bool> codes = showPartnerAndKind(db, f->partner, f->vid, *found, ui::ZeroCode::LookedUp,
                                                       [this](const char* list) { pick(list); });
  if (codes && *codes && take(readSalesCard(db, *f), lines_, model_)) displayed(lines_.size() > 1, true);
}

// The selection of the boxes and names as they stand, displayed or not.
void FrmKartProdazba::print() {
  const std::optional<SalesFilter> f = readFilter();
  if (!f) return;
  CardHeading h{head_.datPoc->text(), head_.datZav->text()};
  putNames(h);
  report::Launch l = materials::cardui::cardLaunch(kTplKartProdazba, kSortMagDatum);
  l.naslov = salesNaslov(*f, h);
  l.formula = salesFormula(*f);
  materials::cardui::showCardPrint(l, this, cmdPecati_);
}

}  // namespace dx::warehouse
