#include "materials/ui/card_frame.h"

#include <QButtonGroup>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/card_ui.h"

namespace dx::materials::cardui {

namespace {

QLineEdit* periodBox(QWidget* w, const char* name, const QString& text, bool masked, bool start) {
  if (!masked) return finance::box(w, name, 10, text);
  auto* b = new DateBox(w);
  b->setObjectName(name);
  b->setMode(start ? 3 : 1);
  b->setPrefix(start ? kPrefixPocetenDatum : kPrefixKraenDatum);
  if (!text.isEmpty()) b->setText(text);
  return b;
}

}  // namespace

CardHeadDef CardHeadDef::sales() {
  CardHeadDef d;
  d.order = Order::Sales;
  d.periodCaption = "period";
  d.periodDo = false;
  d.partnerLabel = "lblKupuvac";
  d.partnerCaption = "kupuva~:";
  d.kindCaption = "vid dokument";
  return d;
}

CardHeadDef CardHeadDef::movement(bool metg) {
  CardHeadDef d;
  d.periodCaption = metg ? "period" : "period od";
  d.periodDo = !metg;
  d.partnerCaption = metg ? "del. partner" : "d.partner";
  d.kindCaption = metg ? "vid dokument" : "vid dokum.";
  return d;
}

const finance::GridColumnDef kSalesColumns[9] = {
    {"datum", Qt::AlignHCenter, 1200},    {"vid", Qt::AlignHCenter, 600},     {"broj dokument", Qt::AlignLeft, 1200},
    {"koli~ina", Qt::AlignRight, 1200},   {"cena+ddv", Qt::AlignRight, 1805}, {"rabat %", Qt::AlignRight, 1000},
    {"cena-rabat", Qt::AlignRight, 1805}, {"patnik", Qt::AlignRight, 700},    {"ime", Qt::AlignLeft, 3000},
};

const finance::GridColumnDef kMovementColumns[12] = {
    {" datum ", Qt::AlignHCenter, 1050}, {"vid", Qt::AlignLeft, 400},      {"broj dokum.", Qt::AlignLeft, 1000},
    {"del.", Qt::AlignRight, 550},       {"partner", Qt::AlignLeft, 1500}, {"vlez", Qt::AlignRight, 1405},
    {"izlez", Qt::AlignRight, 1405},     {"saldo", Qt::AlignRight, 1405},  {"nab.cena", Qt::AlignRight, 1255},
    {"nab.iznos", Qt::AlignRight, 1405}, {"tarifa", Qt::AlignRight, 755},  {"grupa", Qt::AlignRight, 655},
};

CardHead CardHead::make(QWidget* w, const CardHeadDef& d) {
  CardHead h;
  h.order = d.order;
  h.masked = d.maskedDates;
  const bool sales = d.order == CardHeadDef::Order::Sales;
  h.artikal = finance::box(w, "txtArtikal", d.articleWidth);
  h.cmdArtikal = cyr::signButton(w, "cmdArtikal1", "...");
  h.imeArtikal = finance::label(w, "lblImeArtikal", "");
  h.magacin = finance::box(w, "txtMagacin", 6, QString::fromLatin1(d.storeAtLoad));
  h.cmdMagacin = cyr::signButton(w, "cmdMagacin1", "...");
  h.imeMagacin = finance::label(w, "lblImeMagacin", " ");
  auto period = [&] {
    h.datPoc = periodBox(w, "txtDatPoc", d.datPoc, d.maskedDates, true);
    h.datZav = periodBox(w, "txtDatZav", d.datZav, d.maskedDates, false);
  };
  if (!sales) period();
  h.partner = finance::box(w, "txtSifDob", 5, "0");
  h.cmdPartner = cyr::signButton(w, "cmdDobkup", "...");
  h.imePartner = finance::label(w, "lblImeDob", ledger::kSitePartneri);
  h.vid = finance::box(w, d.kindBox, 3, "0");
  h.cmdVid = cyr::signButton(w, "cmdViddok1", "...");
  h.imeVid = finance::label(w, "lblImeDok", kSiteDokumenti);
  if (sales) period();
  holdsText(h.artikal, d.articleWidth);
  holdsValues(h.magacin, schema::ColType::Long, value::Format::Default, 6);
  holdsValues(h.partner, schema::ColType::Long, value::Format::Default, 5);
  holdsValues(h.vid, schema::ColType::Long, value::Format::Default, 3);
  holdsValues(h.datPoc, schema::ColType::Date);
  holdsValues(h.datZav, schema::ColType::Date);
  for (QLabel* l : {h.imeArtikal, h.imeMagacin, h.imePartner, h.imeVid})
    l->setMinimumWidth(QFontMetrics(l->font()).averageCharWidth() * 40);

  h.grid = new QGridLayout;
  int r = 0;
  codeRow(w, h.grid, r, "lblArtikal", "artikal", h.artikal, h.cmdArtikal, h.imeArtikal);
  codeRow(w, h.grid, r, "lblMagacin", d.storeCaption, h.magacin, h.cmdMagacin, h.imeMagacin);
  auto periodRow = [&] {
    auto* p = new QHBoxLayout;
    p->addWidget(h.datPoc);
    if (d.periodDo) p->addWidget(finance::label(w, "lblDo", "do"));
    p->addWidget(h.datZav);
    p->addStretch(1);
    h.grid->addWidget(finance::label(w, "lblPeriod", d.periodCaption), r, 0);
    h.grid->addLayout(p, r, 1, 1, 4);
  };
  if (!sales) {
    periodRow();
    ++r;
  }
  codeRow(w, h.grid, r, d.partnerLabel, d.partnerCaption, h.partner, h.cmdPartner, h.imePartner);
  codeRow(w, h.grid, r, "lblVidDok", d.kindCaption, h.vid, h.cmdVid, h.imeVid);
  if (sales) periodRow();
  h.grid->setColumnStretch(4, 1);
  return h;
}

std::vector<QWidget*> CardHead::path() const {
  if (order == CardHeadDef::Order::Sales) return {artikal, magacin, partner, vid, datPoc, datZav};
  return {artikal, magacin, datPoc, datZav, partner, vid};
}

void CardHead::enterChain(QWidget* last, Tabs tabs) const {
  std::vector<QWidget*> p = path();
  p.push_back(last);
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (auto* dates = masked ? qobject_cast<DateBox*>(p[i]) : nullptr) dates->setSuccessor(p[i + 1]);
    else setKeyRule(static_cast<QLineEdit*>(p[i]), KeyRule::enterOnly(p[i + 1]));
    if (tabs == Tabs::AlongEnter) QWidget::setTabOrder(p[i], p[i + 1]);
  }
}

void CardHead::listButtons(const std::function<void(const char*)>& pick) const {
  for (auto [b, list] : {std::pair{cmdArtikal, "frmArtikal1"}, {cmdMagacin, "frmDelobj1"}, {cmdPartner, "frmDelPar1"},
                         {cmdVid, "frmViddok1"}})
    QObject::connect(b, &QPushButton::clicked, b, [pick, list] { pick(list); });
}

void CardHead::storeOnEntry(const std::function<void(const char*)>& pick, const char* emptyStore) const {
  if (magacin->text().trimmed().isEmpty()) magacin->setText(emptyStore);
  const std::optional<qint64> m = ledger::codeNumber(magacin->text());
  if (!m || *m == 0) {
    pick("frmDelobj1");
    return;
  }
  showName(lookUpCardStore(bazaFirma(), *m), imeMagacin, [&] { pick("frmDelobj1"); });
}

std::optional<bool> CardHead::showStore(const QSqlDatabase& db, qint64 m) const {
  return showName(lookUpCardStore(db, m), imeMagacin,
                  [] { msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin); });
}

void CardWindow::layOut(QVBoxLayout* main, QLayout* options, QVBoxLayout* buttons, QAbstractItemModel* model,
                        const std::vector<int>& widthsTw) {
  StockWindow::layOut(main, head_.grid, options, nullptr, buttons, model, widthsTw);
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Izvestaj});
    closeWindow(this);
  });
}

std::optional<bool> CardWindow::showPartnerAndKind(const QSqlDatabase& db, qint64 partner, qint64 vid, bool ok,
                                                   ZeroCode zero, const std::function<void(const char*)>& pick) {
  if (zero == ZeroCode::AllNamed && partner == 0) setName(head_.imePartner, ledger::kSitePartneri);
  if (zero == ZeroCode::LookedUp || (partner > 0 && ok)) {
    const std::optional<bool> p =
        showName(lookUpCardPartner(db, partner), head_.imePartner, [&] { pick("frmDelPar1"); });
    if (!p) return std::nullopt;
    ok = ok && *p;
  }
  if (zero == ZeroCode::AllNamed && vid == 0) setName(head_.imeVid, kSiteDokumenti);
  if (vid > 0 && ok) {
    const std::optional<bool> k = showName(lookUpCardKind(db, vid), head_.imeVid, [&] { pick("frmViddok1"); });
    if (!k) return std::nullopt;
    ok = *k;
  }
  return ok;
}

QString CardWindow::nameOf(QLabel* name) { return cyr::caption(name); }

void CardWindow::showTotals(QLineEdit* vlez, QLineEdit* izlez, QLineEdit* saldo, QLineEdit* vrednost, bool whole,
                            double in, double out, double balance, Money amount) {
  auto q = [whole](double v) { return whole ? value::whole(v) : value::quantity(v); };
  vlez->setText(q(in));
  izlez->setText(q(out));
  saldo->setText(q(balance));
  if (vrednost) vrednost->setText(value::amount(amount));
}

void CardWindow::displayed(bool moved, bool focus) {
  if (!moved) return;
  cmdPecati_->setEnabled(true);
  grid_->setEnabled(true);
  if (focus) grid_->setFocus();
}

std::optional<bool> CardHead::articleAndStore(const std::optional<bool>& article, const QSqlDatabase& db,
                                              qint64 m) const {
  if (!article) return std::nullopt;
  if (!*article) msgBox(ledger::kMsgOdberiArtikal, MsgIcon::Information, ledger::kTitlePogresenArtikal);
  const std::optional<bool> store = showStore(db, m);
  if (!store) return std::nullopt;
  return *article && *store;
}

std::optional<bool> showName(const ResultOf<CardCode>& found, QLabel* name, const std::function<void()>& notFound) {
  if (!reportResult(found)) return std::nullopt;
  if (found.value.row) {
    setName(name, found.value.row->value(0));
    return true;
  }
  if (found.value.listEmpty) return true;
  notFound();
  return false;
}

std::optional<CardCodes> readCodes(const CardHead& h, bool kindFirst) {
  if (kindFirst && h.vid->text().trimmed().isEmpty()) h.vid->setText("0");
  const auto period = periodOf(h.datPoc, h.datZav);
  if (!period) return std::nullopt;
  CardCodes c;
  c.od = period->first;
  c.doo = period->second;
  const std::optional<qint64> m = codeBox(h.magacin, ledger::kMsgMagacinNeBroj);
  if (!m) return std::nullopt;
  const std::optional<qint64> p = codeBox(h.partner, ledger::kMsgPartnerNeBroj);
  if (!p) return std::nullopt;
  const std::optional<qint64> v = codeBox(h.vid, kMsgVidNeBroj);
  if (!v) return std::nullopt;
  c.magacin = *m;
  c.partner = *p;
  c.vid = *v;
  return c;
}

QGroupBox* optionFrame(QWidget* parent, const char* name, std::initializer_list<OptionDef> options, bool tight) {
  auto* g = new QGroupBox(parent);
  g->setObjectName(name);
  auto* l = new QVBoxLayout(g);
  if (tight) l->setContentsMargins(6, 2, 6, 2);
  auto* group = new QButtonGroup(g);
  for (const OptionDef& o : options) {
    *o.option = cyr::option(g, o.name, o.caption7);
    group->addButton(*o.option);
    l->addWidget(*o.option);
  }
  (*options.begin()->option)->setChecked(true);
  return g;
}

void showArticleName(QLabel* name, const QString& opis, const QString& latinOpis, bool latin) {
  if (latin) {
    name->setProperty(cyr::kCaptionProperty, latinOpis);
    name->setText(latinOpis);
    name->setFont(QFont("Arial"));
  } else {
    setName(name, opis);
  }
}

QVariant shownCaption(const char* caption7) { return finance::cyrText(caption7); }

report::Launch cardLaunch(const QString& templateFile, const QString& sort, int lastSlot, int parameterSlot) {
  report::Launch l = report::Launch::forSession(templateFile);
  const QString company = report::companyData();
  for (int i = 0; i <= lastSlot; ++i)
    l.dataFiles[size_t(i)] = i == parameterSlot ? report::parameterData() : company;
  l.sortFields[0] = sort;
  return l;
}

void showCardPrint(const report::Launch& l, QWidget* window, QPushButton* pecati) {
  report::showReport(l, window);
  pecati->setEnabled(false);
}

}  // namespace dx::materials::cardui
