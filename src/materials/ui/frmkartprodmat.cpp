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

#include "common/core/answer_table.h"
#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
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
#include "materials/ui/card_ui.h"
#include "materials/ui/form_kit.h"

namespace dx::materials {

namespace {

const cardui::Col kSalesCardCols[] = {
    {"datum", 1200, Qt::AlignCenter},    {"vid", 600, Qt::AlignCenter},     {"broj dokument", 1200, Qt::AlignLeft},
    {"koli~ina", 1200, Qt::AlignRight},  {"cena+ddv", 1805, Qt::AlignRight}, {"rabat %", 1000, Qt::AlignRight},
    {"cena-rabat", 1805, Qt::AlignRight}, {"patnik", 700, Qt::AlignRight},  {"ime", 3000, Qt::AlignLeft},
};

}  // namespace

class SalesGridModel : public QAbstractTableModel {
 public:
  SalesGridModel(const std::vector<SalesLine>& lines, QObject* parent) : QAbstractTableModel(parent), lines_(lines) {}
  void reload() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(lines_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(std::size(kSalesCardCols)); }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < int(std::size(kSalesCardCols)))
      return finance::cyrText(kSalesCardCols[s].title);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(kSalesCardCols[i.column()].align | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const SalesLine& l = lines_[size_t(i.row())];
    switch (i.column()) {
      case 0: return value::date(l.datum);
      case 1: return QString::number(l.vid);
      case 2: return l.broj;
      case 3: return value::quantity(l.kolicina);
      case 4: return l.cenaDdv ? value::amount(*l.cenaDdv) : QString();
      case 5: return l.rabatProc ? value::amount(*l.rabatProc) : QString();
      case 6: return l.cenaRabat ? value::amount(*l.cenaRabat) : QString();
      case 7: return QString::number(l.patnik);
      case 8: return l.patIme;
    }
    return {};
  }

 private:
  const std::vector<SalesLine>& lines_;
};

FrmKartProdMat::FrmKartProdMat(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  txtArtikal_ = finance::box(this, "txtArtikal", 15);
  auto* cmdArtikal1 = cyr::signButton(this, "cmdArtikal1", "...");
  lblImeArtikal_ = finance::label(this, "lblImeArtikal", "");
  txtMagacin_ = finance::box(this, "txtMagacin", 6, "3");
  auto* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = finance::label(this, "lblImeMagacin", " ");
  txtSifDob_ = finance::box(this, "txtSifDob", 5, "0");
  auto* cmdDobkup = cyr::signButton(this, "cmdDobkup", "...");
  lblImeDob_ = finance::label(this, "lblImeDob", ledger::kSitePartneri);
  txtViddok_ = finance::box(this, "txtViddok", 3, "0");
  auto* cmdViddok1 = cyr::signButton(this, "cmdViddok1", "...");
  lblImeDok_ = finance::label(this, "lblImeDok", cardui::kSiteDokumenti);
  txtDatPoc_ = finance::box(this, "txtDatPoc", 10);
  txtDatZav_ = finance::box(this, "txtDatZav", 10);
  txtCena_ = finance::display(this, "txtCena", "0");
  holdsText(txtArtikal_, 15);
  holdsValues(txtMagacin_, schema::ColType::Long, value::Format::Default, 6);
  holdsValues(txtSifDob_, schema::ColType::Long, value::Format::Default, 5);
  holdsValues(txtViddok_, schema::ColType::Long, value::Format::Default, 3);
  holdsValues(txtDatPoc_, schema::ColType::Date);
  holdsValues(txtDatZav_, schema::ColType::Date);
  holdsValues(txtCena_, schema::ColType::Money, value::Format::Amount);
  for (QLabel* l : {lblImeArtikal_, lblImeMagacin_, lblImeDob_, lblImeDok_})
    l->setMinimumWidth(QFontMetrics(l->font()).averageCharWidth() * 40);

  auto* head = new QGridLayout;
  int r = 0;
  cardui::codeRow(this, head, r, "lblArtikal", "artikal", txtArtikal_, cmdArtikal1, lblImeArtikal_);
  cardui::codeRow(this, head, r, "lblMagacin", "magacin", txtMagacin_, cmdMagacin1, lblImeMagacin_);
  cardui::codeRow(this, head, r, "lblKupuvac", "kupuva~:", txtSifDob_, cmdDobkup, lblImeDob_);
  cardui::codeRow(this, head, r, "lblVidDok", "vid dokument", txtViddok_, cmdViddok1, lblImeDok_);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc_);
  period->addWidget(txtDatZav_);
  period->addStretch(1);
  head->addWidget(finance::label(this, "lblPeriod", "period"), r, 0);
  head->addLayout(period, r, 1, 1, 4);
  head->setColumnStretch(4, 1);
  cmdPregled_ = finance::button(this, "cmdPregled", "prika`i");
  cmdPecati_ = finance::button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = finance::button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  buttons->addWidget(txtCena_);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addLayout(buttons);
  main->addLayout(top);
  model_ = new SalesGridModel(lines_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_, cardui::widths(kSalesCardCols));
  main->addWidget(grid_, 1);

  // Enter: article, store, buyer, kind, start, end, "prika`i".
  setKeyRule(txtArtikal_, KeyRule::enterOnly(txtMagacin_));
  setKeyRule(txtMagacin_, KeyRule::enterOnly(txtSifDob_));
  setKeyRule(txtSifDob_, KeyRule::enterOnly(txtViddok_));
  setKeyRule(txtViddok_, KeyRule::enterOnly(txtDatPoc_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPregled_));
  focus::onEnter(txtMagacin_, [this] { articleFound(true); });
  focus::onEnter(txtSifDob_, [this] {
    // Entering the buyer box checks the store and empties the box.
    if (txtMagacin_->text().trimmed().isEmpty()) txtMagacin_->setText("0");
    txtSifDob_->clear();
    storeFound(true);
  });
  focus::onLeave(txtSifDob_, [this] {
    if (txtSifDob_->text().trimmed().isEmpty()) txtSifDob_->setText("0");
  });
  focus::onEnter(txtViddok_, [this] {
    if (txtSifDob_->text().trimmed().isEmpty()) txtSifDob_->setText("0");
    const std::optional<qint64> p = ledger::codeNumber(txtSifDob_->text());
    if (!p) return;
    const ResultOf<CardCode> c = lookUpCardPartner(bazaFirma(), *p);
    if (!reportResult(c)) return;
    if (c.value.row) cardui::setName(lblImeDob_, c.value.row->value(0));
    else if (!c.value.listEmpty) requestPick(Caller::Izvestaj, kCode, "frmDelPar1", this);
  });
  focus::onEnter(txtDatPoc_, [this] {
    if (txtMagacin_->text().trimmed().isEmpty()) txtMagacin_->setText("0");
    const std::optional<qint64> m = ledger::codeNumber(txtMagacin_->text());
    if (!m || *m == 0) {
      requestPick(Caller::Izvestaj, kCode, "frmDelobj1", this);
      return;
    }
    const ResultOf<CardCode> s = lookUpCardStore(bazaFirma(), *m);
    if (!reportResult(s)) return;
    if (s.value.row) cardui::setName(lblImeMagacin_, s.value.row->value(0));
    else if (!s.value.listEmpty) requestPick(Caller::Izvestaj, kCode, "frmDelobj1", this);
  });
  focus::onLeave(txtDatPoc_, [this] { ProveriDatum(txtDatPoc_->text(), kPrefixPocetenDatum, txtDatPoc_); });
  focus::onLeave(txtDatZav_, [this] { ProveriDatum(txtDatZav_->text(), kPrefixKraenDatum, txtDatZav_); });

  connect(cmdArtikal1, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCode, "frmArtikal1", this); });
  connect(cmdMagacin1, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCode, "frmDelobj1", this); });
  connect(cmdDobkup, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCode, "frmDelPar1", this); });
  connect(cmdViddok1, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCode, "frmViddok1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeCard(); });
  // A double click anywhere on the grid, its titles included, takes the
  // line's price paid and closes the card.
  grid_->viewport()->installEventFilter(this);
  grid_->horizontalHeader()->viewport()->installEventFilter(this);

  placeCentered(this, 11955, 8040);

  txtDatPoc_->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  txtDatZav_->setText(value::date(firma().RabotenDatum));
  std::uint8_t& faktura = firma().caller(Caller::Faktura);
  if (faktura == 150) {
    // The invoice's article, warehouse and buyer, every sales kind, at once.
    faktura = 0;
    QWidget* inv = findWindow("frmFaktMat");
    txtArtikal_->setText(cardui::openerBox(inv, "txtArtikal"));
    cardui::setName(lblImeArtikal_, cardui::openerBox(inv, "txtImeArtikal"));
    txtMagacin_->setText(cardui::openerBox(inv, "txtSifMag"));
    cardui::setName(lblImeMagacin_, cardui::openerBox(inv, "txtImeMag"));
    txtSifDob_->setText(cardui::openerBox(inv, "txtPartner"));
    cardui::setName(lblImeDob_, cardui::openerBox(inv, "txtImePartner"));
    txtViddok_->setText("0");
    cardui::setName(lblImeDok_, "site vid. dokumenti");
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
  const QString code = txtArtikal_->text().trimmed();
  if (code.isEmpty()) {
    if (ask) requestPick(Caller::Izvestaj, kCode, "frmArtikal1", this);
    else msgBox(ledger::kMsgOdberiArtikal, MsgIcon::Information, ledger::kTitlePogresenArtikal);
    return false;
  }
  const ResultOf<CardCode> a = lookUpCardArticle(bazaFirma(), code);
  if (!reportResult(a)) return false;
  if (a.value.row) {
    cardui::setName(lblImeArtikal_, a.value.row->value(0));
    setWindowTitle("Kartica za prodazba za Artikal: '" + code + "' - " + a.value.row->value(0));
    return true;
  }
  if (a.value.listEmpty) return true;
  if (ask) requestPick(Caller::Izvestaj, kCode, "frmArtikal1", this);
  else msgBox(ledger::kMsgOdberiArtikal, MsgIcon::Information, ledger::kTitlePogresenArtikal);
  return false;
}

bool FrmKartProdMat::storeFound(bool message) {
  const std::optional<qint64> m = ledger::codeNumber(txtMagacin_->text());
  if (!m) {
    if (message) msgBox(QString(ledger::kMsgMagacinNeBroj) + txtMagacin_->text(), MsgIcon::Information);
    return false;
  }
  const ResultOf<CardCode> s = lookUpCardStore(bazaFirma(), *m);
  if (!reportResult(s)) return false;
  if (s.value.row) {
    cardui::setName(lblImeMagacin_, s.value.row->value(0));
    return true;
  }
  if (s.value.listEmpty) return true;
  msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin);
  return false;
}

std::optional<SalesFilter> FrmKartProdMat::readFilter() {
  const auto period = cardui::periodOf(txtDatPoc_, txtDatZav_);
  if (!period) return std::nullopt;
  if (txtMagacin_->text().trimmed().isEmpty()) txtMagacin_->setText("0");
  const std::optional<qint64> m = cardui::codeBox(txtMagacin_, ledger::kMsgMagacinNeBroj);
  if (!m) return std::nullopt;
  const std::optional<qint64> p = cardui::codeBox(txtSifDob_, ledger::kMsgPartnerNeBroj);
  if (!p) return std::nullopt;
  const std::optional<qint64> v = cardui::codeBox(txtViddok_, cardui::kMsgVidNeBroj);
  if (!v) return std::nullopt;
  return SalesFilter{txtArtikal_->text().trimmed(), *m, *p, *v, period->first, period->second};
}

void FrmKartProdMat::Prikazi() {
  const std::optional<SalesFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const QSqlDatabase db = bazaFirma();
  bool ok = articleFound(false);
  if (!storeFound(false)) ok = false;
  // The buyer, whatever came before: 0 is a partner number like any other.
  const ResultOf<CardCode> p = lookUpCardPartner(db, f->partner);
  if (!reportResult(p)) return;
  if (p.value.row) {
    cardui::setName(lblImeDob_, p.value.row->value(0));
  } else if (!p.value.listEmpty) {
    requestPick(Caller::Izvestaj, kCode, "frmDelPar1", this);
    ok = false;
  }
  if (f->vid > 0 && ok) {
    const ResultOf<CardCode> k = lookUpCardKind(db, f->vid);
    if (!reportResult(k)) return;
    if (k.value.row) {
      cardui::setName(lblImeDok_, k.value.row->value(0));
    } else if (!k.value.listEmpty) {
      requestPick(Caller::Izvestaj, kCode, "frmViddok1", this);
      ok = false;
    }
  }
  if (!ok) return;
  ResultOf<std::vector<SalesLine>> r = readSalesCard(db, *f);
  if (!reportResult(r)) return;
  lines_ = std::move(r.value);
  model_->reload();
  if (lines_.size() > 1) {
    cmdPecati_->setEnabled(true);
    grid_->setEnabled(true);
    grid_->setFocus();
  }
}

void FrmKartProdMat::print() {
  const std::optional<SalesFilter> f = readFilter();
  if (!f) return;
  CardHeading h;
  h.imeMagacin = cyr::caption(lblImeMagacin_);
  h.imeDob = cyr::caption(lblImeDob_);
  h.imeDok = cyr::caption(lblImeDok_);
  h.imeArtikal = cyr::caption(lblImeArtikal_);
  report::Launch l = report::Launch::forSession(kTplKartProdazbaMat);
  const QString company = report::companyData();
  for (int i = 0; i <= 3; ++i) l.dataFiles[size_t(i)] = i == 2 ? report::parameterData() : company;
  l.sortFields[0] = kSalesSort;
  l.naslov = salesNaslov(*f, h);
  l.formula = salesFormula(*f);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::materials
