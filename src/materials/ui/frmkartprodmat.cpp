#include "materials/ui/frmkartprodmat.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/ui/busy_cursor.h"
#include "common/core/answer_table.h"
#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/ledger_rights.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/card_ui.h"

namespace dx::materials {

FrmKartProdMat::FrmKartProdMat(QWidget* parent) : CardWindow(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  cardui::CardHeadDef d = cardui::CardHeadDef::sales();
  d.storeAtLoad = "3";
  head_ = cardui::CardHead::make(this, d);
  txtCena_ = finance::display(this, "txtCena", "0");
  holdsValues(txtCena_, schema::ColType::Money, value::Format::Amount);
  QVBoxLayout* buttons = makeButtons();
  buttons->addWidget(txtCena_);
  model_ = new cardui::SalesModel<SalesLine>(lines_, "koli~ina", this);
  layOut(main, nullptr, buttons, model_, model_->widthsTw());

  // Enter: article, store, buyer, kind, start, end, "prika`i".
  head_.enterChain(cmdPregled_, cardui::CardHead::Tabs::AsMade);
  auto pick = [this](const char* list) { requestPick(Caller::Izvestaj, kCode, list, this); };
  focus::onEnter(head_.magacin, [this] { articleFound(true); });
  focus::onEnter(head_.partner, [this] {
    // Entering the buyer box checks the store and empties the box.
    if (head_.magacin->text().trimmed().isEmpty()) head_.magacin->setText("0");
    head_.partner->clear();
    storeFound(true);
  });
  focus::onLeave(head_.partner, [this] {
    if (head_.partner->text().trimmed().isEmpty()) head_.partner->setText("0");
  });
  focus::onEnter(head_.vid, [this, pick] {
    if (head_.partner->text().trimmed().isEmpty()) head_.partner->setText("0");
    const std::optional<qint64> p = ledger::codeNumber(head_.partner->text());
    if (!p) return;
    cardui::showName(lookUpCardPartner(bazaFirma(), *p), head_.imePartner, [&] { pick("frmDelPar1"); });
  });
  focus::onEnter(head_.datPoc, [this, pick] { head_.storeOnEntry(pick); });
  focus::onLeave(head_.datPoc, [this] { ProveriDatum(head_.datPoc->text(), kPrefixPocetenDatum, head_.datPoc); });
  focus::onLeave(head_.datZav, [this] { ProveriDatum(head_.datZav->text(), kPrefixKraenDatum, head_.datZav); });

  head_.listButtons(pick);
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  // A double click anywhere on the grid, its titles included, takes the
  // line's price paid and closes the card.
  grid_->viewport()->installEventFilter(this);
  grid_->horizontalHeader()->viewport()->installEventFilter(this);

  placeCentered(this, 11955, 8040);

  head_.datPoc->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  head_.datZav->setText(value::date(firma().RabotenDatum));
  std::uint8_t& faktura = firma().caller(Caller::Faktura);
  if (faktura == 150) {
    // The invoice's article, warehouse and buyer, every sales kind, at once.
    faktura = 0;
    QWidget* inv = findWindow("frmFaktMat");
    head_.artikal->setText(cardui::openerBox(inv, "txtArtikal"));
    cardui::setName(head_.imeArtikal, cardui::openerBox(inv, "txtImeArtikal"));
    head_.magacin->setText(cardui::openerBox(inv, "txtSifMag"));
    cardui::setName(head_.imeMagacin, cardui::openerBox(inv, "txtImeMag"));
    head_.partner->setText(cardui::openerBox(inv, "txtPartner"));
    cardui::setName(head_.imePartner, cardui::openerBox(inv, "txtImePartner"));
    head_.vid->setText("0");
    cardui::setName(head_.imeVid, "site vid. dokumenti");
    Prikazi();
    // The grid of a card with lines takes the focus once the window shows.
    if (lines_.size() > 1) focus::moveFocusLater(grid_);
  }
  faktura = 0;
}

FrmKartProdMat::~FrmKartProdMat() = default;

bool FrmKartProdMat::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    const QModelIndex i = grid_->currentIndex();
    if (i.isValid()) txtCena_->setText(model_->index(i.row(), 6).data().toString());
    QMetaObject::invokeMethod(this, [this] { closeCard(); }, Qt::QueuedConnection);
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void FrmKartProdMat::closeCard() {
  resetCallers({Caller::Izvestaj});
  closeWindow(this);
}

bool FrmKartProdMat::articleFound(bool ask) {
  const QString code = head_.artikal->text().trimmed();
  if (code.isEmpty()) {
    if (ask) requestPick(Caller::Izvestaj, kCode, "frmArtikal1", this);
    else msgBox(ledger::kMsgOdberiArtikal, MsgIcon::Information, ledger::kTitlePogresenArtikal);
    return false;
  }
  const ResultOf<CardCode> a = lookUpCardArticle(bazaFirma(), code);
  if (!reportResult(a)) return false;
  if (a.value.row) {
    cardui::setName(head_.imeArtikal, a.value.row->value(0));
    setWindowTitle("Kartica za prodazba za Artikal: '" + code + "' - " + a.value.row->value(0));
    return true;
  }
  if (a.value.listEmpty) return true;
  if (ask) requestPick(Caller::Izvestaj, kCode, "frmArtikal1", this);
  else msgBox(ledger::kMsgOdberiArtikal, MsgIcon::Information, ledger::kTitlePogresenArtikal);
  return false;
}

bool FrmKartProdMat::storeFound(bool message) {
  const std::optional<qint64> m = ledger::codeNumber(head_.magacin->text());
  if (!m) {
    if (message) msgBox(QString(ledger::kMsgMagacinNeBroj) + head_.magacin->text(), MsgIcon::Information);
    return false;
  }
  return head_.showStore(bazaFirma(), *m).value_or(false);
}

std::optional<SalesFilter> FrmKartProdMat::readFilter() {
  const std::optional<cardui::CardCodes> c = cardui::readCodes(head_);
  if (!c) return std::nullopt;
  SalesFilter f;
  f.artikal = head_.artikal->text().trimmed();
  cardui::putCodes(f, *c);
  return f;
}

void FrmKartProdMat::Prikazi() {
  const std::optional<SalesFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const QSqlDatabase db = bazaFirma();
  bool ok = articleFound(false);
  if (!storeFound(false)) ok = false;
  // The buyer, whatever came before: 0 is a partner number like any other.
  const std::optional<bool> codes = showPartnerAndKind(db, f->partner, f->vid, ok, cardui::ZeroCode::LookedUp,
                                                       [this](const char* list) {
                                                         requestPick(Caller::Izvestaj, kCode, list, this);
                                                       });
  if (codes && *codes && take(readSalesCard(db, *f), lines_, model_)) displayed(lines_.size() > 1, true);
}

void FrmKartProdMat::print() {
  const std::optional<SalesFilter> f = readFilter();
  if (!f) return;
  CardHeading h;
  putNames(h);
  h.imeArtikal = cyr::caption(head_.imeArtikal);
  report::Launch l = cardui::cardLaunch(kTplKartProdazbaMat, kSalesSort);
  l.naslov = salesNaslov(*f, h);
  l.formula = salesFormula(*f);
  cardui::showCardPrint(l, this, cmdPecati_);
}

}  // namespace dx::materials
