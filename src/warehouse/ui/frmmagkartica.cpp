#include "warehouse/ui/frmmagkartica.h"

#include <QAbstractTableModel>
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
#include <span>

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
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/article_card.h"
#include "materials/ui/card_ui.h"
#include "materials/ui/stock_list_ui.h"
#include "warehouse/ui/report_kit.h"

namespace dx::warehouse {

namespace {

using materials::cardui::Col;

const Col kMetgCols[] = {
    {"  #  ", 600, Qt::AlignRight},          {"datum kni`ewe", 1200, Qt::AlignHCenter},
    {"broj dokument", 1000, Qt::AlignLeft},  {"datum dokument", 1200, Qt::AlignHCenter},
    {"vid", 400, Qt::AlignRight},            {"i naziv dokument", 1600, Qt::AlignLeft},
    {"vlez", 1805, Qt::AlignRight},          {"izlez", 1805, Qt::AlignRight},
    {"sostojba", 1805, Qt::AlignRight},      {"cena", 1805, Qt::AlignRight},
    {"vredn.sost.", 1805, Qt::AlignRight},   {"del.", 650, Qt::AlignRight},
    {"partner", 1500, Qt::AlignLeft},        {"tarifa", 755, Qt::AlignHCenter},
    {"grupa", 655, Qt::AlignHCenter},
};
const Col kArtikalCols[] = {
    {" datum ", 1050, Qt::AlignHCenter}, {"vid", 400, Qt::AlignLeft},      {"broj dokum.", 1000, Qt::AlignLeft},
    {"del.", 550, Qt::AlignRight},       {"partner", 1500, Qt::AlignLeft}, {"vlez", 1405, Qt::AlignRight},
    {"izlez", 1405, Qt::AlignRight},     {"saldo", 1405, Qt::AlignRight},  {"nab.cena", 1255, Qt::AlignRight},
    {"nab.iznos", 1405, Qt::AlignRight}, {"tarifa", 755, Qt::AlignRight},  {"grupa", 655, Qt::AlignRight},
};

std::span<const Col> columnsOf(FrmMagCard::Kind k) {
  if (k == FrmMagCard::Kind::Metg) return kMetgCols;
  return kArtikalCols;
}

}  // namespace

// The lines of the last display.
class MagCardModel : public QAbstractTableModel {
 public:
  MagCardModel(FrmMagCard::Kind kind, const MagCard& card, QObject* parent)
      : QAbstractTableModel(parent), kind_(kind), cols_(columnsOf(kind)), card_(card) {}
  void reload(bool prodazna) {
    beginResetModel();
    prodazna_ = prodazna;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, int(cols_.size()) - 1);
  }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(card_.lines.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(cols_.size()); }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || s < 0 || s >= int(cols_.size()))
      return QAbstractTableModel::headerData(s, o, role);
    if (kind_ == FrmMagCard::Kind::Artikal && s == 8) return finance::cyrText(prodazna_ ? "prod.cena" : "nab.cena");
    return finance::cyrText(cols_[size_t(s)].title);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(cols_[size_t(i.column())].align | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const MagCardLine& l = card_.lines[size_t(i.row())];
    return kind_ == FrmMagCard::Kind::Metg ? metg(l, i.row(), i.column()) : artikal(l, i.column());
  }

 private:
  static QVariant metg(const MagCardLine& l, int row, int c) {
    switch (c) {
      case 0: return QString::number(row + 1);
      case 1:
      case 3: return value::date(l.datum);
      case 2: return l.broj;
      case 4: return QString::number(l.vid);
      case 5: return l.dokOpis;
      case 6: return l.izlez ? QStringLiteral("0") : value::quantity(l.kolicina);
      case 7: return l.izlez ? value::quantity(l.kolicina) : QStringLiteral("0");
      case 8: return value::quantity(l.saldo);
      case 9: return value::amount(l.cena);
      case 10: return value::amount(l.vrednost);
      case 11: return QString::number(l.partner);
      case 12: return l.dobIme;
      case 13: return QString::number(l.tarifa);
      case 14: return QString::number(l.grupa);
    }
    return {};
  }
  static QVariant artikal(const MagCardLine& l, int c) {
    switch (c) {
      case 0: return value::date(l.datum);
      case 1: return QString::number(l.vid);
      case 2: return l.broj;
      case 3: return QString::number(l.partner);
      case 4: return l.dobIme;
      case 5: return l.izlez ? QStringLiteral("0") : value::whole(l.kolicina);
      case 6: return l.izlez ? value::whole(l.kolicina) : QStringLiteral("0");
      case 7: return value::whole(l.saldo);
      case 8: return value::price(l.cena);
      case 9: return value::amount(l.vrednost);
      case 10: return QString::number(l.tarifa);
      case 11: return QString::number(l.grupa);
    }
    return {};
  }

  FrmMagCard::Kind kind_;
  std::span<const Col> cols_;
  const MagCard& card_;
  bool prodazna_ = false;
};

FrmMagCard::FrmMagCard(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  namespace ui = materials::cardui;
  const bool metg = kind == Kind::Metg;
  setObjectName(metg ? kMetg : kArtikal);
  setWindowTitle(metg ? "Magacinska kartica - METG" : "Magacinska Kartica");
  auto* main = new QVBoxLayout(this);

  txtArtikal_ = finance::box(this, "txtArtikal", metg ? 15 : 10);
  auto* cmdArtikal1 = cyr::signButton(this, "cmdArtikal1", "...");
  lblImeArtikal_ = finance::label(this, "lblImeArtikal", "");
  txtMagacin_ = finance::box(this, "txtMagacin", 6, "1");
  auto* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = finance::label(this, "lblImeMagacin", " ");
  txtDatPoc_ = finance::box(this, "txtDatPoc", 10, materials::defaultStart());
  txtDatZav_ = finance::box(this, "txtDatZav", 10, materials::defaultEnd());
  txtSifDob_ = finance::box(this, "txtSifDob", 5, "0");
  auto* cmdDobkup = cyr::signButton(this, "cmdDobkup", "...");
  lblImeDob_ = finance::label(this, "lblImeDob", ledger::kSitePartneri);
  txtVidDok_ = finance::box(this, metg ? "txtVidDok" : "txtViddok", 3, "0");
  auto* cmdViddok1 = cyr::signButton(this, "cmdViddok1", "...");
  lblImeDok_ = finance::label(this, "lblImeDok", repkit::kSiteDokumenti);
  holdsText(txtArtikal_, metg ? 15 : 10);
  holdsValues(txtMagacin_, schema::ColType::Long, value::Format::Default, 6);
  holdsValues(txtDatPoc_, schema::ColType::Date);
  holdsValues(txtDatZav_, schema::ColType::Date);
  holdsValues(txtSifDob_, schema::ColType::Long, value::Format::Default, 5);
  holdsValues(txtVidDok_, schema::ColType::Long, value::Format::Default, 3);
  for (QLabel* l : {lblImeArtikal_, lblImeMagacin_, lblImeDob_, lblImeDok_})
    l->setMinimumWidth(QFontMetrics(l->font()).averageCharWidth() * 40);

  auto* head = new QGridLayout;
  int r = 0;
  ui::codeRow(this, head, r, "lblArtikal", "artikal", txtArtikal_, cmdArtikal1, lblImeArtikal_);
  ui::codeRow(this, head, r, "lblMagacin", "magacin", txtMagacin_, cmdMagacin1, lblImeMagacin_);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc_);
  if (!metg) period->addWidget(finance::label(this, "lblDo", "do"));
  period->addWidget(txtDatZav_);
  period->addStretch(1);
  head->addWidget(finance::label(this, "lblPeriod", metg ? "period" : "period od"), r, 0);
  head->addLayout(period, r, 1, 1, 4);
  ++r;
  ui::codeRow(this, head, r, "lblPartner", metg ? "del. partner" : "d.partner", txtSifDob_, cmdDobkup, lblImeDob_);
  ui::codeRow(this, head, r, "lblVidDok", metg ? "vid dokument" : "vid dokum.", txtVidDok_, cmdViddok1, lblImeDok_);
  head->setColumnStretch(4, 1);

  auto frame = [this](const char* name, std::initializer_list<std::pair<QRadioButton**, std::pair<const char*, const char*>>> opts) {
    auto* g = new QGroupBox(this);
    g->setObjectName(name);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(6, 2, 6, 2);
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
  if (!metg)
    opts->addWidget(frame("fraCena", {{&optNabCena_, {"optNabCena", "nab.cena"}},
                                      {&optProdCena_, {"optProdCena", "prod.cena"}}}));
  opts->addWidget(frame("fraPromet", {{&optSite_, {"optSite", "site dokum."}},
                                      {&optPriem_, {"optPriem", "samo priemi"}},
                                      {&optIzlez_, {"optIzlez", "samo izlezi"}}}));
  if (!metg)
    opts->addWidget(frame("fraPismo", {{&optKirilica_, {"optKirilica", "kirilica"}},
                                       {&optLatinica_, {"optLatinica", "latinica"}}}));
  cmdPregled_ = finance::button(this, "cmdPregled", "prika`i");
  cmdPecati_ = finance::button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = finance::button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addLayout(opts);
  top->addLayout(buttons);
  main->addLayout(top);

  model_ = new MagCardModel(kind, card_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_, ui::widths(columnsOf(kind)));
  main->addWidget(grid_, 1);

  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  foot->addWidget(finance::label(this, "lblVkupno", "Vkupno:"));
  txtVlez_ = repkit::totalBox(this, "txtVlez", false);
  txtIzlez_ = repkit::totalBox(this, "txtIzlez", false);
  txtSaldo_ = repkit::totalBox(this, "txtSaldo", false);
  for (QLineEdit* t : {txtVlez_, txtIzlez_, txtSaldo_}) foot->addWidget(t);
  if (!metg) {
    txtNabVrednost_ = repkit::totalBox(this, "txtNabVrednost", true);
    foot->addWidget(txtNabVrednost_);
  }
  main->addLayout(foot);

  // Enter goes box to box, then to "prika`i".
  const std::vector<QWidget*> path{txtArtikal_, txtMagacin_, txtDatPoc_, txtDatZav_, txtSifDob_, txtVidDok_,
                                   cmdPregled_};
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    setKeyRule(static_cast<QLineEdit*>(path[i]), KeyRule::enterOnly(path[i + 1]));
    QWidget::setTabOrder(path[i], path[i + 1]);
  }
  focus::onEnter(txtMagacin_, [this] { articleOnEntry(); });
  focus::onEnter(txtDatPoc_, [this] { storeOnEntry(); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdArtikal1, &QPushButton::clicked, this, [this] { pick("frmArtikal1"); });
  connect(cmdMagacin1, &QPushButton::clicked, this, [this] { pick("frmDelobj1"); });
  connect(cmdDobkup, &QPushButton::clicked, this, [this] { pick("frmDelPar1"); });
  connect(cmdViddok1, &QPushButton::clicked, this, [this] { pick("frmViddok1"); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] {
    if (grid_->hasFocus()) cmdPregled_->setFocus();
    grid_->setEnabled(false);
    Prikazi();
  });
  // The options show the card at once; the script only renames.
  for (QRadioButton* o : {optSite_, optPriem_, optIzlez_, optNabCena_, optProdCena_})
    if (o) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  for (QRadioButton* o : {optKirilica_, optLatinica_})
    if (o) connect(o, &QRadioButton::clicked, this, [this] { showArticle(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Izvestaj});
    closeWindow(this);
  });

  cmdPecati_->setEnabled(false);
  grid_->setEnabled(false);
  placeCentered(this, 11955, metg ? 8040 : 7950);
  takeOpener();
}

FrmMagCard::~FrmMagCard() = default;

void FrmMagCard::pick(const char* list) { requestPick(Caller::Izvestaj, code(), list, this); }

// A row of the stock list: its boxes as they stood, shown at once with
// every movement.
void FrmMagCard::takeOpener() {
  const std::optional<cards::CardRequest> req = cards::takeRequest(objectName());
  if (kind_ != Kind::Metg) return;
  std::uint8_t& lager = firma().caller(Caller::Lager);
  if (lager != 7 && !(req && req->road == cards::Road::LagerMag)) return;
  lager = 0;
  if (!req || req->road != cards::Road::LagerMag) return;
  txtSifDob_->setText(QString::number(req->partner));
  txtVidDok_->setText(QString::number(req->vidDok));
  txtDatPoc_->setText(req->datPoc);
  txtDatZav_->setText(req->datZav);
  txtMagacin_->setText(QString::number(req->magacin));
  txtArtikal_->setText(req->artikal);
  Prikazi();
}

std::optional<bool> FrmMagCard::findArticle() {
  const QString key = txtArtikal_->text();
  quoted_ = "'" + key + "'";
  if (key.trimmed().isEmpty()) return false;
  const ResultOf<materials::CardCode> a = materials::lookUpCardArticle(bazaFirma(), key);
  if (!reportResult(a)) return std::nullopt;
  if (!a.value.row) return a.value.listEmpty;
  opis_ = a.value.row->value(0);
  opis1_ = a.value.row->value(1);
  showArticle();
  return true;
}

void FrmMagCard::showArticle() {
  if (opis_.isNull() && opis1_.isNull()) return;
  const bool latin = optLatinica_ && optLatinica_->isChecked();
  if (latin) {
    lblImeArtikal_->setProperty(cyr::kCaptionProperty, opis1_);
    lblImeArtikal_->setText(opis1_);
    lblImeArtikal_->setFont(QFont("Arial"));
  } else {
    materials::cardui::setName(lblImeArtikal_, opis_);
  }
  // The desktop draws the caption: the name stands in it as stored.
  const QString prefix =
      kind_ == Kind::Metg ? "Magacinska kartica - METG  za Artikal: " : "Kartica na Artikal: ";
  setWindowTitle(prefix + quoted_ + " - " + (latin ? opis1_ : opis_));
}

void FrmMagCard::articleOnEntry() {
  if (txtArtikal_->text().trimmed().isEmpty()) {
    pick("frmArtikal1");
    return;
  }
  const std::optional<bool> found = findArticle();
  if (found && !*found) pick("frmArtikal1");
}

void FrmMagCard::storeOnEntry() {
  if (txtMagacin_->text().trimmed().isEmpty()) txtMagacin_->setText(kind_ == Kind::Metg ? "1" : "0");
  const std::optional<qint64> m = ledger::codeNumber(txtMagacin_->text());
  if (!m || *m == 0) {
    pick("frmDelobj1");
    return;
  }
  const ResultOf<materials::CardCode> s = materials::lookUpCardStore(bazaFirma(), *m);
  if (!reportResult(s)) return;
  if (s.value.row) materials::cardui::setName(lblImeMagacin_, s.value.row->value(0));
  else if (!s.value.listEmpty) pick("frmDelobj1");
}

std::optional<MagCardFilter> FrmMagCard::readFilter() {
  if (txtVidDok_->text().trimmed().isEmpty()) txtVidDok_->setText("0");
  const auto period = materials::cardui::periodOf(txtDatPoc_, txtDatZav_);
  if (!period) return std::nullopt;
  const std::optional<qint64> m = repkit::number(txtMagacin_, ledger::kMsgMagacinNeBroj);
  if (!m) return std::nullopt;
  const std::optional<qint64> p = repkit::number(txtSifDob_, ledger::kMsgPartnerNeBroj);
  if (!p) return std::nullopt;
  const std::optional<qint64> v = repkit::number(txtVidDok_, materials::kMsgVidNeBroj);
  if (!v) return std::nullopt;
  MagCardFilter f;
  f.artikal = txtArtikal_->text();
  f.magacin = *m;
  f.od = period->first;
  f.doo = period->second;
  f.partner = *p;
  f.vid = *v;
  f.movement = optPriem_->isChecked() ? Movement::Priem : optIzlez_->isChecked() ? Movement::Izlez : Movement::Site;
  f.prodazna = optProdCena_ && optProdCena_->isChecked();
  return f;
}

void FrmMagCard::Prikazi() {
  // Boxes that hold no code or date are refused before anything is read.
  const std::optional<MagCardFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const QSqlDatabase db = bazaFirma();
  bool ok = true;
  // The article and the warehouse are both tested, each with its message.
  const std::optional<bool> art = findArticle();
  if (!art) return;
  if (!*art) {
    msgBox(ledger::kMsgOdberiArtikal, MsgIcon::Information, ledger::kTitlePogresenArtikal);
    ok = false;
  }
  const ResultOf<materials::CardCode> s = materials::lookUpCardStore(db, f->magacin);
  if (!reportResult(s)) return;
  if (s.value.row) {
    materials::cardui::setName(lblImeMagacin_, s.value.row->value(0));
  } else if (!s.value.listEmpty) {
    msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin);
    ok = false;
  }
  // The partner and the kind only after the article and the warehouse; one
  // not found opens its list.  A code of 0 leaves its name as it was.
  if (f->partner > 0 && ok) {
    const ResultOf<materials::CardCode> p = materials::lookUpCardPartner(db, f->partner);
    if (!reportResult(p)) return;
    if (p.value.row) {
      materials::cardui::setName(lblImeDob_, p.value.row->value(0));
    } else if (!p.value.listEmpty) {
      pick("frmDelPar1");
      ok = false;
    }
  }
  if (f->vid > 0 && ok) {
    const ResultOf<materials::CardCode> k = materials::lookUpCardKind(db, f->vid);
    if (!reportResult(k)) return;
    if (k.value.row) {
      materials::cardui::setName(lblImeDok_, k.value.row->value(0));
    } else if (!k.value.listEmpty) {
      pick("frmViddok1");
      ok = false;
    }
  }
  if (!ok) return;

  ResultOf<MagCard> read = readMagCard(db, *f);
  if (!reportResult(read)) return;
  card_ = std::move(read.value);
  model_->reload(f->prodazna);
  const bool metg = kind_ == Kind::Metg;
  auto q = [metg](double v) { return metg ? value::quantity(v) : value::whole(v); };
  txtVlez_->setText(q(card_.vlez));
  txtIzlez_->setText(q(card_.izlez));
  txtSaldo_->setText(q(card_.saldo));
  if (txtNabVrednost_) txtNabVrednost_->setText(value::amount(card_.vrednost));
  if (card_.moved()) {
    cmdPecati_->setEnabled(true);
    grid_->setEnabled(true);
  }
}

// The card the boxes select as they stand, with the names of the last
// look-ups.
void FrmMagCard::print() {
  const std::optional<MagCardFilter> f = readFilter();
  if (!f) return;
  const bool metg = kind_ == Kind::Metg;
  CardHeading h{txtDatPoc_->text(),        txtDatZav_->text(),       cyr::caption(lblImeMagacin_),
                cyr::caption(lblImeDob_), cyr::caption(lblImeDok_), optLatinica_ && optLatinica_->isChecked()};
  report::Launch l = report::Launch::forSession(metg ? kTplKartMETG : kTplMagKartica);
  for (int i = 0; i <= 3; ++i) l.dataFiles[size_t(i)] = i == 2 ? report::parameterData() : report::companyData();
  l.sortFields[0] = metg ? kSortMagDatum : kSortMagKartica;
  l.naslov = metg ? metgNaslov(*f, h) : magKarticaNaslov(*f, h);
  l.formula = metg ? metgFormula(*f) : magKarticaFormula(*f);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::warehouse
