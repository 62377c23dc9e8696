#include "materials/ui/frmmatkartica.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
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
#include <optional>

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
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/ledger_rights.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/card_ui.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmkartprodmat.h"
#include "materials/ui/frmprikazdokmat.h"
#include "materials/ui/stock_list_ui.h"

namespace dx::materials {

namespace cardui {

// The grid of each card.
const Col kArtikalCols[] = {
    {" datum ", 1050, Qt::AlignCenter}, {"vid", 400, Qt::AlignLeft},      {"broj dokum.", 1000, Qt::AlignLeft},
    {"del.", 550, Qt::AlignRight},      {"partner", 1500, Qt::AlignLeft}, {"vlez", 1405, Qt::AlignRight},
    {"izlez", 1405, Qt::AlignRight},    {"saldo", 1405, Qt::AlignRight},  {"nab.cena", 1255, Qt::AlignRight},
    {"nab.iznos", 1405, Qt::AlignRight}, {"tarifa", 755, Qt::AlignRight}, {"grupa", 655, Qt::AlignRight},
};
const Col kKonsCols[] = {
    {" datum ", 1050, Qt::AlignCenter}, {"vid", 400, Qt::AlignLeft},      {"broj dokum.", 1000, Qt::AlignLeft},
    {"del.", 550, Qt::AlignRight},      {"partner", 1500, Qt::AlignLeft}, {"zadol`.", 1405, Qt::AlignRight},
    {"odjavi", 1405, Qt::AlignRight},   {"saldo", 1405, Qt::AlignRight},  {"nab.cena", 1255, Qt::AlignRight},
    {"nab.iznos", 1405, Qt::AlignRight}, {"tarifa", 755, Qt::AlignRight}, {"grupa", 655, Qt::AlignRight},
};
const Col kMetgCols[] = {
    {"  #  ", 600, Qt::AlignRight},          {"datum kni`ewe", 1200, Qt::AlignCenter},
    {"broj dokument", 1000, Qt::AlignLeft},  {"datum dokument", 1200, Qt::AlignCenter},
    {"vid", 400, Qt::AlignRight},            {"i naziv dokument", 1600, Qt::AlignLeft},
    {"vlez", 1805, Qt::AlignRight},          {"izlez", 1805, Qt::AlignRight},
    {"sostojba", 1805, Qt::AlignRight},      {"del.", 650, Qt::AlignRight},
    {"partner", 1500, Qt::AlignLeft},        {"tarifa", 755, Qt::AlignCenter},
    {"grupa", 655, Qt::AlignCenter},
};
std::span<const Col> columnsOf(CardKind k) {
  switch (k) {
    case CardKind::Artikal: return kArtikalCols;
    case CardKind::Konsignacija: return kKonsCols;
    case CardKind::Metg: return kMetgCols;
    case CardKind::Prodavnica:
    case CardKind::Ugostitel: return kArtikalCols;
  }
  return kArtikalCols;
}


const char* nameOf(CardKind k) {
  switch (k) {
    case CardKind::Artikal: return FrmMatKartica::kArtikal;
    case CardKind::Konsignacija: return FrmMatKartica::kKonsignacija;
    case CardKind::Metg: return FrmMatKartica::kMetg;
    case CardKind::Prodavnica: return FrmMatKartica::kProdavnica;
    case CardKind::Ugostitel: return FrmMatKartica::kUgostitel;
  }
  return FrmMatKartica::kArtikal;
}

const char* titleOf(CardKind k) {
  switch (k) {
    case CardKind::Artikal: return "Kartica na artikal";
    case CardKind::Konsignacija: return "Kartica na artikal na Konsignacija";
    case CardKind::Metg: return "Materijalna kartica (METG)";
    case CardKind::Prodavnica: return "Kartica na Artikal vo Prodavnica";
    case CardKind::Ugostitel: return "Kartica  na Artikal vo Ugostitelstvo";
  }
  return "";
}

// A quantity as the card shows it: in whole units on the consignment card.
QString shownQuantity(CardKind k, double q) { return k == CardKind::Konsignacija ? value::whole(q) : value::quantity(q); }

}  // namespace cardui



// ---- the movement cards -----------------------------------------------------------

class CardGridModel : public QAbstractTableModel {
 public:
  CardGridModel(CardKind kind, const Card& card, QObject* parent)
      : QAbstractTableModel(parent), kind_(kind), cols_(cardui::columnsOf(kind)), card_(card) {}
  void setPriceTitle(const char* t) {
    priceTitle_ = t;
    emit headerDataChanged(Qt::Horizontal, 8, 8);
  }
  void reload() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(card_.lines.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(cols_.size()); }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || s < 0 || s >= int(cols_.size()))
      return QAbstractTableModel::headerData(s, o, role);
    if (s == 8 && kind_ != CardKind::Metg) return finance::cyrText(priceTitle_);
    return finance::cyrText(cols_[s].title);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(cols_[i.column()].align | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const CardLine& l = card_.lines[size_t(i.row())];
    return kind_ == CardKind::Metg ? metg(l, i.row(), i.column()) : priced(l, i.column());
  }

 private:
  QVariant priced(const CardLine& l, int c) const {
    const bool moves = l.smer != CardDirection::None;
    switch (c) {
      case 0: return value::date(l.datum);
      case 1: return QString::number(l.vid);
      case 2: return l.broj;
      case 3: return QString::number(l.partner);
      case 4: return l.dobIme;
      case 5: return !moves ? QString() : l.smer == CardDirection::In ? cardui::shownQuantity(kind_, l.kolicina) : "0";
      case 6: return !moves ? QString() : l.smer == CardDirection::Out ? cardui::shownQuantity(kind_, l.kolicina) : "0";
      case 7: return moves ? cardui::shownQuantity(kind_, l.saldo) : QString();
      case 8: return kind_ == CardKind::Ugostitel ? value::amount(l.cena) : value::price(l.cena);
      case 9: return value::amount(l.vrednost);
      case 10: return QString::number(l.tarifa);
      case 11: return QString::number(l.grupa);
    }
    return {};
  }
  QVariant metg(const CardLine& l, int row, int c) const {
    switch (c) {
      case 0: return QString::number(row + 1);
      case 1:
      case 3: return value::date(l.datum);
      case 2: return l.broj;
      case 4: return QString::number(l.vid);
      case 5: return l.dokOpis;
      case 6: return l.smer == CardDirection::In ? value::quantity(l.kolicina) : "0";
      case 7: return l.smer == CardDirection::Out ? value::quantity(l.kolicina) : "0";
      case 8: return value::quantity(l.saldo);
      case 9: return QString::number(l.partner);
      case 10: return l.dobIme;
      case 11: return QString::number(l.tarifa);
      case 12: return QString::number(l.grupa);
    }
    return {};
  }

  CardKind kind_;
  std::span<const cardui::Col> cols_;
  const Card& card_;
  const char* priceTitle_ = "nab.cena";
};

FrmMatKartica::FrmMatKartica(CardKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(cardui::nameOf(kind));
  setWindowTitle(cardui::titleOf(kind));
  const bool metg = kind == CardKind::Metg;
  const bool kons = kind == CardKind::Konsignacija;
  const bool shop = isShopCard(kind);
  // The shop's card has masked period boxes, completed on leaving; every
  // other card keeps its dates as typed and only checks them.
  const bool masked = kind == CardKind::Prodavnica;
  auto* main = new QVBoxLayout(this);

  txtArtikal_ = finance::box(this, "txtArtikal", 15);
  auto* cmdArtikal1 = cyr::signButton(this, "cmdArtikal1", "...");
  lblImeArtikal_ = finance::label(this, "lblImeArtikal", "");
  txtMagacin_ = finance::box(this, "txtMagacin", 6,
                             kind == CardKind::Prodavnica ? "10" : kind == CardKind::Ugostitel ? "20" : "1");
  auto* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = finance::label(this, "lblImeMagacin", " ");
  if (masked) {
    auto* od = new DateBox(this);
    auto* doo = new DateBox(this);
    od->setObjectName("txtDatPoc");
    doo->setObjectName("txtDatZav");
    od->setMode(3);
    doo->setMode(1);
    od->setPrefix(kPrefixPocetenDatum);
    doo->setPrefix(kPrefixKraenDatum);
    txtDatPoc_ = od;
    txtDatZav_ = doo;
  } else {
    txtDatPoc_ = finance::box(this, "txtDatPoc", 10);
    txtDatZav_ = finance::box(this, "txtDatZav", 10);
  }
  txtSifDob_ = finance::box(this, "txtSifDob", 5, "0");
  auto* cmdDobkup = cyr::signButton(this, "cmdDobkup", "...");
  lblImeDob_ = finance::label(this, "lblImeDob", ledger::kSitePartneri);
  txtViddok_ = finance::box(this, "txtViddok", 3, "0");
  auto* cmdViddok1 = cyr::signButton(this, "cmdViddok1", "...");
  lblImeDok_ = finance::label(this, "lblImeDok", cardui::kSiteDokumenti);
  holdsText(txtArtikal_, 15);
  holdsValues(txtMagacin_, schema::ColType::Long, value::Format::Default, 6);
  holdsValues(txtDatPoc_, schema::ColType::Date);
  holdsValues(txtDatZav_, schema::ColType::Date);
  holdsValues(txtSifDob_, schema::ColType::Long, value::Format::Default, 5);
  holdsValues(txtViddok_, schema::ColType::Long, value::Format::Default, 3);
  for (QLabel* l : {lblImeArtikal_, lblImeMagacin_, lblImeDob_, lblImeDok_})
    l->setMinimumWidth(QFontMetrics(l->font()).averageCharWidth() * 40);

  auto* head = new QGridLayout;
  int r = 0;
  cardui::codeRow(this, head, r, "lblArtikal", "artikal", txtArtikal_, cmdArtikal1, lblImeArtikal_);
  if (metg) {
    txtEdm_ = finance::display(this, "txtEdm", "edm");
    holdsText(txtEdm_, 5);
    head->addWidget(txtEdm_, 0, 5);
  }
  cardui::codeRow(this, head, r, "lblMagacin", kind == CardKind::Ugostitel ? "del.objekt" : "magacin", txtMagacin_,
                  cmdMagacin1, lblImeMagacin_);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc_);
  if (!metg) period->addWidget(finance::label(this, "lblDo", "do"));
  period->addWidget(txtDatZav_);
  period->addStretch(1);
  head->addWidget(finance::label(this, "lblPeriod", metg ? "period" : "period od"), r, 0);
  head->addLayout(period, r, 1, 1, 4);
  ++r;
  cardui::codeRow(this, head, r, "lblPartner", metg ? "del. partner" : "d.partner", txtSifDob_, cmdDobkup, lblImeDob_);
  cardui::codeRow(this, head, r, "lblVidDok", metg ? "vid dokument" : "vid dokum.", txtViddok_, cmdViddok1, lblImeDok_);
  head->setColumnStretch(4, 1);

  auto frame = [this](const char* name, std::initializer_list<std::pair<QRadioButton**, std::pair<const char*, const char*>>> opts) {
    auto* g = new QGroupBox(this);
    g->setObjectName(name);
    auto* l = new QVBoxLayout(g);
    auto* group = new QButtonGroup(g);
    for (const auto& [ptr, nc] : opts) {
      *ptr = cyr::option(g, nc.first, nc.second);
      group->addButton(*ptr);
      l->addWidget(*ptr);
    }
    (*opts.begin()->first)->setChecked(true);
    return g;
  };
  auto* opts = new QHBoxLayout;
  opts->addWidget(frame("fraPromet", {{&optSite_, {"optSite", "site dokum."}},
                                      {&optPriem_, {"optPriem", kons ? "samo zadol`" : "samo priemi"}},
                                      {&optIzlez_, {"optIzlez", kons ? "samo odjavi" : "samo izlezi"}}}));
  if (shop) {
    opts->addWidget(frame("fraCena", {{&optNabCena_, {"optNabCena", "nabavna"}},
                                      {&optFakCena_, {"optFakCena", "fakturna"}},
                                      {&optDevCena_, {"optDevCena", "devizna"}},
                                      {&optCenovnik_, {"optCenovnik", "cenovnik"}},
                                      {&optProdCena_, {"optProdCena", "proda`na"}}}));
    optCenovnik_->setChecked(true);
  } else if (!metg) {
    opts->addWidget(frame("fraCena", {{&optNabCena_, {"optNabCena", "nab.cena"}},
                                      {&optFakCena_, {"optFakCena", "fakt.cena"}},
                                      {&optDevCena_, {"optDevCena", "dev. cena"}},
                                      {&optProdCena_, {"optProdCena", "prod.cena"}}}));
    opts->addWidget(frame("fraPismo", {{&optKirilica_, {"optKirilica", "kirilica"}},
                                       {&optLatinica_, {"optLatinica", "latinica"}}}));
  }
  cmdPregled_ = finance::button(this, "cmdPregled", "prika`i");
  cmdPecati_ = finance::button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = finance::button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  if (kind == CardKind::Artikal) {
    chkOdjava_ = new QCheckBox(this);
    chkOdjava_->setObjectName("chkOdjava");
    cyr::setCaption(chkOdjava_, "bez konsignacija");
    buttons->addWidget(chkOdjava_);
  }
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addLayout(opts);
  top->addLayout(buttons);
  main->addLayout(top);

  model_ = new CardGridModel(kind, card_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_, cardui::widths(cardui::columnsOf(kind)));
  main->addWidget(grid_, 1);

  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  if (metg) foot->addWidget(finance::label(this, "lblIznos", "Vkupno:"));
  txtVlez_ = finance::display(this, "txtVlez", "0");
  txtIzlez_ = finance::display(this, "txtIzlez", "0");
  txtSaldo_ = finance::display(this, "txtSaldo", "0");
  std::vector<QLineEdit*> totals{txtVlez_, txtIzlez_, txtSaldo_};
  if (!metg) {
    txtNabVrednost_ = finance::display(this, "txtNabVrednost", "0");
    totals.push_back(txtNabVrednost_);
  }
  for (QLineEdit* t : totals) {
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    holdsValues(t, schema::ColType::Money, t == txtNabVrednost_ ? value::Format::Amount : value::Format::Quantity);
    foot->addWidget(t);
  }
  main->addLayout(foot);

  // Enter goes box to box, then to "prika`i".
  setKeyRule(txtArtikal_, KeyRule::enterOnly(txtMagacin_));
  setKeyRule(txtMagacin_, KeyRule::enterOnly(txtDatPoc_));
  if (masked) {
    static_cast<DateBox*>(txtDatPoc_)->setSuccessor(txtDatZav_);
    static_cast<DateBox*>(txtDatZav_)->setSuccessor(txtSifDob_);
  } else {
    setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
    setKeyRule(txtDatZav_, KeyRule::enterOnly(txtSifDob_));
  }
  setKeyRule(txtSifDob_, KeyRule::enterOnly(txtViddok_));
  setKeyRule(txtViddok_, KeyRule::enterOnly(cmdPregled_));
  focus::onEnter(txtMagacin_, [this] { articleOnEntry(); });
  focus::onEnter(txtDatPoc_, [this] { storeOnEntry(); });
  if (!masked) {
    focus::onLeave(txtDatPoc_, [this] { ProveriDatum(txtDatPoc_->text(), kPrefixPocetenDatum, txtDatPoc_); });
    focus::onLeave(txtDatZav_, [this] { ProveriDatum(txtDatZav_->text(), kPrefixKraenDatum, txtDatZav_); });
  }

  connect(cmdArtikal1, &QPushButton::clicked, this, [this] { pick("frmArtikal1"); });
  connect(cmdMagacin1, &QPushButton::clicked, this, [this] { pick("frmDelobj1"); });
  connect(cmdDobkup, &QPushButton::clicked, this, [this] { pick("frmDelPar1"); });
  connect(cmdViddok1, &QPushButton::clicked, this, [this] { pick("frmViddok1"); });
  auto fresh = [this] {
    grid_->setEnabled(false);
    Prikazi();
  };
  connect(cmdPregled_, &QPushButton::clicked, this, fresh);
  if (chkOdjava_) connect(chkOdjava_, &QCheckBox::clicked, this, fresh);
  for (QRadioButton* o : {optSite_, optPriem_, optIzlez_, optNabCena_, optFakCena_, optDevCena_, optProdCena_, optCenovnik_})
    if (o) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  if (optKirilica_) {
    connect(optKirilica_, &QRadioButton::clicked, this, [this] { switchScript(); });
    connect(optLatinica_, &QRadioButton::clicked, this, [this] { switchScript(); });
  }
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Izvestaj});
    closeWindow(this);
  });

  placeCentered(this, 11955, metg ? 7740 : 7950);

  // Loading.
  txtDatPoc_->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  txtDatZav_->setText(value::date(firma().RabotenDatum));
  cmdPecati_->setEnabled(false);
  grid_->setEnabled(false);
  takeOpener();
}

FrmMatKartica::~FrmMatKartica() = default;

std::uint8_t FrmMatKartica::pickCode(const char* list) const {
  // The shop's and outlet's cards answer the store list under a code of
  // their own, the other lists under another.
  const bool store = QByteArray(list) == "frmDelobj1";
  switch (kind_) {
    case CardKind::Artikal: return 11;
    case CardKind::Konsignacija: return 10;
    case CardKind::Metg: return 12;
    case CardKind::Prodavnica: return store ? 7 : 8;
    case CardKind::Ugostitel: return store ? 8 : 9;
  }
  return 11;
}

void FrmMatKartica::pick(const char* list) { requestPick(Caller::Izvestaj, pickCode(list), list, this); }

void FrmMatKartica::takeOpener() {
  const char* self = cardui::nameOf(kind_);
  // The opener's request names what to show; one left by a road this card
  // does not answer is dropped with it.
  const std::optional<cards::CardRequest> req = cards::takeRequest(self);
  if (kind_ == CardKind::Metg) return;
  std::uint8_t& lager = firma().caller(Caller::Lager);
  if (isShopCard(kind_) && !(req && req->road == cards::Road::LagerLista)) {
    // Only their stock list opens these cards with an article.
    if (lager == 7) lager = 0;
    return;
  }
  if (req && (req->road == cards::Road::PrikazDok || req->road == cards::Road::LagerLista ||
              req->road == cards::Road::LagerKons)) {
    lager = 0;
    txtArtikal_->setText(req->artikal);
    txtMagacin_->setText(QString::number(req->magacin));
    txtSifDob_->setText(QString::number(req->partner));
    txtViddok_->setText(QString::number(req->vidDok));
    if (!req->datPoc.isEmpty()) txtDatPoc_->setText(req->datPoc);
    if (!req->datZav.isEmpty()) txtDatZav_->setText(req->datZav);
    grid_->setEnabled(true);
    Prikazi();
    return;
  }
  if (lager == 77) {
    // A line of the document display: its store and article, every partner
    // and kind, the calendar year around today.
    lager = 0;
    txtSifDob_->setText("0");
    txtViddok_->setText("0");
    const QDate d = today();
    txtDatPoc_->setText(value::date(QDate(d.addDays(-10).year(), 1, 1)));
    txtDatZav_->setText(value::date(QDate(d.addDays(10).year(), 12, 31)));
    if (auto* w = findWindow<FrmPrikazDokMat>(FrmPrikazDokMat::kName)) {
      txtMagacin_->setText(QString::number(w->key().magacin));
      const QModelIndex cur = w->grid()->currentIndex();
      if (cur.isValid()) txtArtikal_->setText(w->grid()->model()->index(cur.row(), 1).data(Qt::EditRole).toString());
    }
    grid_->setEnabled(true);
    Prikazi();
  } else if (lager == 7) {
    // A row of the stock list: its boxes as they stand.
    lager = 0;
    QWidget* list = findWindow(kind_ == CardKind::Artikal ? "frmLagerLista" : "frmLagerKons");
    if (!list) return;
    for (QLineEdit* b : {txtArtikal_, txtMagacin_, txtDatPoc_, txtDatZav_, txtSifDob_, txtViddok_})
      b->setText(cardui::openerBox(list, b->objectName().toLatin1().constData()));
    grid_->setEnabled(true);
    Prikazi();
  }
}

void FrmMatKartica::showArticle(const QStringList& row) {
  article_ = row;
  const bool latin = optLatinica_ && optLatinica_->isChecked();
  if (latin) {
    lblImeArtikal_->setProperty(cyr::kCaptionProperty, row.value(1));
    lblImeArtikal_->setText(row.value(1));
    lblImeArtikal_->setFont(QFont("Arial"));
  } else {
    cardui::setName(lblImeArtikal_, row.value(0));
  }
  if (txtEdm_) txtEdm_->setText(row.value(2));
  const char* prefix = kind_ == CardKind::Metg ? "METG Kartica na Artikal: " : "Kartica na Artikal: ";
  // The desktop draws the caption: the name stands in it as stored.
  setWindowTitle(prefix + quoted_ + " - " + (latin ? row.value(1) : row.value(0)));
}

void FrmMatKartica::switchScript() {
  if (article_.isEmpty()) return;
  showArticle(article_);
}

void FrmMatKartica::articleOnEntry() {
  const QString code = txtArtikal_->text().trimmed();
  if (code.isEmpty()) {
    pick("frmArtikal1");
    return;
  }
  const ResultOf<CardCode> a = lookUpCardArticle(bazaFirma(), code);
  if (!reportResult(a)) return;
  if (a.value.listEmpty) return;
  quoted_ = cardui::readQuoted(code);
  if (!a.value.row) {
    pick("frmArtikal1");
    return;
  }
  showArticle(*a.value.row);
}

void FrmMatKartica::storeOnEntry() {
  if (txtMagacin_->text().trimmed().isEmpty()) txtMagacin_->setText("0");
  const std::optional<qint64> m = ledger::codeNumber(txtMagacin_->text());
  if (!m || *m == 0) {
    pick("frmDelobj1");
    return;
  }
  const ResultOf<CardCode> s = lookUpCardStore(bazaFirma(), *m);
  if (!reportResult(s)) return;
  if (s.value.row) cardui::setName(lblImeMagacin_, s.value.row->value(0));
  else if (!s.value.listEmpty) pick("frmDelobj1");
}

std::optional<CardFilter> FrmMatKartica::readFilter() {
  const auto period = cardui::periodOf(txtDatPoc_, txtDatZav_);
  if (!period) return std::nullopt;
  if (txtMagacin_->text().trimmed().isEmpty()) txtMagacin_->setText("0");
  const std::optional<qint64> m = cardui::codeBox(txtMagacin_, ledger::kMsgMagacinNeBroj);
  if (!m) return std::nullopt;
  const std::optional<qint64> p = cardui::codeBox(txtSifDob_, ledger::kMsgPartnerNeBroj);
  if (!p) return std::nullopt;
  const std::optional<qint64> v = cardui::codeBox(txtViddok_, cardui::kMsgVidNeBroj);
  if (!v) return std::nullopt;
  CardFilter f;
  f.artikal = txtArtikal_->text().trimmed();
  f.magacin = *m;
  f.od = period->first;
  f.doo = period->second;
  f.partner = *p;
  f.vid = *v;
  f.movement = optPriem_->isChecked() ? CardMovement::Priem
               : optIzlez_->isChecked() ? CardMovement::Izlez
                                        : CardMovement::Site;
  f.bezKonsignacija = chkOdjava_ && chkOdjava_->isChecked();
  if (optNabCena_ && optNabCena_->isChecked()) f.cena = CardPrice::Nabavna;
  if (optCenovnik_ && optCenovnik_->isChecked()) f.cena = CardPrice::Cenovnik;
  else if (optFakCena_ && optFakCena_->isChecked()) f.cena = CardPrice::Faktura;
  else if (optDevCena_ && optDevCena_->isChecked()) f.cena = CardPrice::Deviza;
  else if (optProdCena_ && optProdCena_->isChecked()) f.cena = CardPrice::Prodazna;
  return f;
}

void FrmMatKartica::Prikazi() {
  // Boxes that hold no code or date are refused before anything is read.
  const std::optional<CardFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const QSqlDatabase db = bazaFirma();
  bool ok = true;
  // The article and the store are both tested, each with its message.
  if (f->artikal.isEmpty()) {
    msgBox(cardui::kMsgArtikalPrazen, MsgIcon::Information, ledger::kTitlePogresenArtikal);
    ok = false;
  } else {
    const ResultOf<CardCode> a = lookUpCardArticle(db, f->artikal);
    if (!reportResult(a)) return;
    quoted_ = cardui::readQuoted(f->artikal);
    if (a.value.row) {
      showArticle(*a.value.row);
    } else if (!a.value.listEmpty) {
      msgBox(ledger::kMsgOdberiArtikal, MsgIcon::Information, ledger::kTitlePogresenArtikal);
      ok = false;
    }
  }
  const ResultOf<CardCode> s = lookUpCardStore(db, f->magacin);
  if (!reportResult(s)) return;
  if (s.value.row) {
    cardui::setName(lblImeMagacin_, s.value.row->value(0));
  } else if (!s.value.listEmpty) {
    msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin);
    ok = false;
  }
  // The partner and the kind only after the article and the store; one not
  // found opens its list.
  if (f->partner == 0) cardui::setName(lblImeDob_, ledger::kSitePartneri);
  if (f->partner > 0 && ok) {
    const ResultOf<CardCode> p = lookUpCardPartner(db, f->partner);
    if (!reportResult(p)) return;
    if (p.value.row) {
      cardui::setName(lblImeDob_, p.value.row->value(0));
    } else if (!p.value.listEmpty) {
      pick("frmDelPar1");
      ok = false;
    }
  }
  if (f->vid == 0) cardui::setName(lblImeDok_, cardui::kSiteDokumenti);
  if (f->vid > 0 && ok) {
    const ResultOf<CardCode> k = lookUpCardKind(db, f->vid);
    if (!reportResult(k)) return;
    if (k.value.row) {
      cardui::setName(lblImeDok_, k.value.row->value(0));
    } else if (!k.value.listEmpty) {
      pick("frmViddok1");
      ok = false;
    }
  }
  if (!ok) return;

  ResultOf<Card> read = readCard(db, kind_, *f);
  if (!reportResult(read)) return;
  card_ = std::move(read.value);
  model_->setPriceTitle(priceTitle(f->cena));
  model_->reload();
  const bool whole = kind_ == CardKind::Konsignacija;
  txtVlez_->setText(whole ? value::whole(card_.vlez) : value::quantity(card_.vlez));
  txtIzlez_->setText(whole ? value::whole(card_.izlez) : value::quantity(card_.izlez));
  txtSaldo_->setText(whole ? value::whole(card_.saldo) : value::quantity(card_.saldo));
  if (txtNabVrednost_) txtNabVrednost_->setText(value::amount(card_.vrednost));
  if (card_.moved()) {
    cmdPecati_->setEnabled(true);
    grid_->setEnabled(true);
    if (kind_ == CardKind::Metg) grid_->setFocus();
  }
}

void FrmMatKartica::print() {
  const std::optional<CardFilter> f = readFilter();
  if (!f) return;
  CardHeading h;
  h.imeMagacin = cyr::caption(lblImeMagacin_);
  h.imeDob = cyr::caption(lblImeDob_);
  h.imeDok = cyr::caption(lblImeDok_);
  h.imeArtikal = cyr::caption(lblImeArtikal_);
  h.edm = txtEdm_ ? txtEdm_->text() : QString();
  h.latinica = optLatinica_ && optLatinica_->isChecked();
  if (kind_ == CardKind::Metg) {
    // The company's own heading from partner 1.
    const ResultOf<CardCode> firm = lookUpCardPartner(bazaFirma(), 1);
    if (!reportResult(firm)) return;
    h.firma = firm.value.row;
  }
  report::Launch l = report::Launch::forSession(cardTemplate(kind_));
  const QString company = report::companyData();
  for (int i = 0; i <= cardLastSlot(kind_); ++i)
    l.dataFiles[size_t(i)] = i == cardParameterSlot(kind_) ? report::parameterData() : company;
  l.sortFields[0] = kCardSort;
  l.naslov = cardNaslov(kind_, *f, h);
  l.formula = cardFormula(kind_, *f);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

void registerShopCardWindows() {
  for (CardKind k : {CardKind::Prodavnica, CardKind::Ugostitel})
    registerWindow(cardui::nameOf(k), [k]() -> QWidget* {
      if (!mayView("dozSostojbaProd", k == CardKind::Prodavnica
                                          ? "Nemate dozvola za pristap do Sostojbata vo Prodavnica"
                                          : "Nemate dozvola za pristap do Sostojbata vo Prodavnica/Kafule")) {
        firma().caller(Caller::Lager) = 0;
        return nullptr;
      }
      return new FrmMatKartica(k);
    });
}

void registerCardWindows() {
  for (CardKind k : {CardKind::Artikal, CardKind::Konsignacija, CardKind::Metg})
    registerWindow(cardui::nameOf(k), [k]() -> QWidget* {
      // Every road into a card needs the right to see the stock; an
      // opener's code is not left waiting for a card that did not open.
      if (!cardui::mayOpen()) {
        firma().caller(Caller::Lager) = 0;
        return nullptr;
      }
      return new FrmMatKartica(k);
    });
  registerWindow(FrmKartProdMat::kName, []() -> QWidget* {
    if (!cardui::mayOpen()) {
      firma().caller(Caller::Faktura) = 0;
      return nullptr;
    }
    return new FrmKartProdMat;
  });
}


}  // namespace dx::materials
