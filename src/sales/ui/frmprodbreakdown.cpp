#include "sales/ui/frmprodbreakdown.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/card_ui.h"
#include "materials/ui/stock_list_ui.h"
#include "sales/core/breakdown_print.h"

namespace dx::sales {

namespace {

const char* const kMsgLanec = "Molam odberete 1 LANEC na Marketi";
// The length of a box without a limit of its own.
constexpr int kAnyLength = 32767;

// A totals box under the grid: read-only, right-aligned, skipped by Tab, on
// the tooltip's background.
QLineEdit* totalBox(QWidget* parent, const char* name, int decimals) {
  auto* b = finance::box(parent, name, kAnyLength, "0", Qt::AlignRight);
  b->setReadOnly(true);
  b->setFocusPolicy(Qt::ClickFocus);
  QPalette p = b->palette();
  p.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
  b->setPalette(p);
  holdsValues(b, decimals == 2 ? schema::ColType::Money : schema::ColType::Double,
              decimals == 0 ? value::Format::Whole : value::Format::Default);
  return b;
}

// The grid's view of the rows: the titles in the display font, and the
// separator rows drawn as far as their columns reach (the fitting of the
// columns to their values leaves them at their own widths).
class GridRows : public QIdentityProxyModel {
 public:
  GridRows(BreakdownModel* rows, QObject* parent) : QIdentityProxyModel(parent), rows_(rows) {
    setSourceModel(rows);
  }
  void setGrid(QTableView* grid) { grid_ = grid; }
  QVariant data(const QModelIndex& index, int role) const override {
    const QVariant v = QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole || !grid_ || !index.isValid()) return v;
    const BreakdownRow::Kind k = rows_->rows()[static_cast<std::size_t>(index.row())].kind;
    if (k != BreakdownRow::Kind::GroupLine && k != BreakdownRow::Kind::FirstLine) return v;
    const QString text = v.toString();
    if (text.trimmed().isEmpty()) return v;
    const std::vector<int> widths = designedColumnWidths(grid_);
    if (index.column() >= static_cast<int>(widths.size())) return v;
    const int sign = std::max(1, grid_->fontMetrics().horizontalAdvance(text.at(0)));
    return text.left(std::max(1, (widths[static_cast<std::size_t>(index.column())] - 8) / sign));
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    const QVariant v = QIdentityProxyModel::headerData(section, o, role);
    return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(finance::cyrText(v.toString())) : v;
  }

 private:
  BreakdownModel* rows_;
  QTableView* grid_ = nullptr;
};

QRadioButton* optionButton(QWidget* parent, const char* name, const QString& caption7) {
  auto* o = new QRadioButton(parent);
  o->setObjectName(name);
  cyr::setCaption(o, caption7);
  return o;
}

}  // namespace

QLineEdit* FrmProdBreakdown::box(const char* name, int maxLength, const QString& text) {
  return finance::box(this, name, maxLength, text, Qt::AlignRight);
}

FrmProdBreakdown::FrmProdBreakdown(const BreakdownConfig& config, QWidget* parent)
    : QWidget(parent), config_(config) {
  const BreakdownConfig& c = config_;
  setObjectName(c.window);
  setWindowTitle(c.caption);
  BreakdownLookups::load(bazaFirma(), c, &lookups_);

  txtMagacin_ = box("txtMagacin", 6, c.defaultStore);
  txtDatPoc_ = finance::box(this, "txtDatPoc", kAnyLength,
                            value::date(QDate(static_cast<int>(firma().AktivnaGodina), 1, 1)));
  txtDatZav_ = finance::box(this, "txtDatZav", kAnyLength, value::date(firma().RabotenDatum));
  txtGrupa1_ = box("txtGrupa1", c.groupLength, "1");
  txtGrupa2_ = box("txtGrupa2", c.groupLength, c.defaultGroupTo);
  txtViddok_ = box("txtViddok", kAnyLength, "0");
  txtKupuvac_ = box("txtKupuvac", kAnyLength, "0");
  materials::holdsListHead({txtDatPoc_, txtDatZav_, txtMagacin_, txtGrupa1_, txtGrupa2_, txtKupuvac_, txtViddok_},
                           c.groupLength);
  lblImeMagacin_ = finance::label(this, "lblImeMagacin", " ");
  lblImeDok_ = finance::label(this, "lblImeDok", "vk.proda`ba");
  lblKupuvac_ = finance::label(this, "lblKupuvac", "site kupuva~i");
  for (QLabel* l : {lblImeMagacin_, lblImeDok_, lblKupuvac_}) l->setFrameShape(QFrame::StyledPanel);
  auto* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  auto* cmdGrupa1 = cyr::signButton(this, "cmdGrupa1", "...");
  auto* cmdGrupa = cyr::signButton(this, "cmdGrupa", "...");
  auto* cmdViddok1 = cyr::signButton(this, "cmdViddok1", "...");
  auto* cmdKupuvac = cyr::signButton(this, "cmdKupuvac", "...");
  QPushButton* cmdPatnik = nullptr;
  QPushButton* cmdArtikal = nullptr;
  QPushButton* cmdMesto = nullptr;

  auto* head = new QGridLayout;
  int r = 0;
  const auto nameWidth = [](QLabel* l, int letters) {
    l->setMinimumWidth(QFontMetrics(l->font()).averageCharWidth() * letters);
  };
  const auto codeRow = [&](const char* lbl, const char* caption, QLineEdit* b, QPushButton* button, QLabel* name) {
    head->addWidget(finance::label(this, lbl, caption), r, 0);
    head->addWidget(b, r, 1);
    if (button) head->addWidget(button, r, 2);
    if (name) head->addWidget(name, r, 3, 1, 3);
    ++r;
  };
  codeRow("lblMagacin", "magacin", txtMagacin_, cmdMagacin1, lblImeMagacin_);
  nameWidth(lblImeMagacin_, 30);
  {
    head->addWidget(finance::label(this, "lblPeriod", "period"), r, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(txtDatPoc_);
    period->addWidget(txtDatZav_);
    period->addStretch(1);
    head->addLayout(period, r, 1, 1, 5);
    ++r;
  }
  {
    head->addWidget(finance::label(this, "lblGrupa1", "grupa od"), r, 0);
    head->addWidget(txtGrupa1_, r, 1);
    head->addWidget(cmdGrupa1, r, 2);
    auto* to = new QHBoxLayout;
    to->addWidget(finance::label(this, "lblGrupa2", "do"));
    to->addWidget(txtGrupa2_);
    to->addWidget(cmdGrupa);
    to->addStretch(1);
    head->addLayout(to, r, 3, 1, 3);
    ++r;
  }
  if (c.hasUnit) {
    txtPatnik_ = box("txtPatnik", 10, "0");
    holdsValues(txtPatnik_, schema::ColType::Long, value::Format::Default, 5);
    cmdPatnik = cyr::signButton(this, "cmdPatnik", "...");
    lblPatnik_ = finance::label(this, "lblPatnik", "site patnici");
    lblPatnik_->setFrameShape(QFrame::StyledPanel);
    codeRow("lblPatnik1", "patnik", txtPatnik_, cmdPatnik, lblPatnik_);
  }
  if (c.hasArticle) {
    // A whole article code, of the 15 characters articles are keyed by.
    txtArtikal_ = finance::box(this, "txtArtikal", 15, {}, Qt::AlignLeft);
    holdsText(txtArtikal_, 15);
    cmdArtikal = cyr::signButton(this, "cmdArtikal", "...");
    lblArtikal_ = finance::label(this, "lblArtikal", "site  artikli");
    lblArtikal_->setFrameShape(QFrame::StyledPanel);
    codeRow("lblArtikal1", "artikal", txtArtikal_, cmdArtikal, lblArtikal_);
  }
  codeRow("lblViddok", c.kindCaption, txtViddok_, cmdViddok1, lblImeDok_);
  if (c.chainKey) {
    lblLanec_ = finance::label(this, "lblLanec", "");
    lblLanec_->setFrameShape(QFrame::StyledPanel);
    nameWidth(lblLanec_, 30);
    lblKupuvac_->hide();
    codeRow("lblKupuvac1", c.customerCaption, txtKupuvac_, cmdKupuvac, lblLanec_);
  } else {
    codeRow("lblKupuvac1", c.customerCaption, txtKupuvac_, cmdKupuvac, lblKupuvac_);
  }
  if (c.hasPlace) {
    txtMesto_ = finance::box(this, "txtMesto", kAnyLength, {}, Qt::AlignLeft);
    holdsText(txtMesto_, 20);
    txtMesto1_ = finance::box(this, "txtMesto1", kAnyLength, {}, Qt::AlignLeft);
    txtMesto1_->hide();
    cmdMesto = cyr::signButton(this, "cmdMesto", "...");
    codeRow("lblMesto", "mesto", txtMesto_, cmdMesto, nullptr);
  }
  head->setColumnStretch(5, 1);

  // The detail and the price basis.
  auto* frame2 = cyr::frame(this, "Frame2");
  optProf_ = optionButton(frame2, "optProf", c.firstOption);
  optGrupa_ = optionButton(frame2, "optGrupa", "+grupi");
  optArtikli_ = optionButton(frame2, "optArtikli", "grupi+artikli");
  auto* f2 = new QVBoxLayout(frame2);
  for (QRadioButton* o : {optProf_, optGrupa_, optArtikli_}) f2->addWidget(o);
  optProf_->setChecked(true);
  auto* frame1 = cyr::frame(this, "Frame1");
  if (*c.priceFrame) cyr::setCaption(frame1, c.priceFrame);
  optBruto_ = optionButton(frame1, "optBruto", c.priceOptions[0]);
  optRabat_ = optionButton(frame1, "optRabat", c.priceOptions[1]);
  optNeto_ = optionButton(frame1, "optNeto", c.priceOptions[2]);
  optSoDDV_ = optionButton(frame1, "optSoDDV", c.priceOptions[3]);
  auto* f1 = new QVBoxLayout(frame1);
  for (QRadioButton* o : {optBruto_, optRabat_, optNeto_, optSoDDV_}) f1->addWidget(o);
  optNeto_->setChecked(true);
  cmdPregled_ = finance::button(this, "cmdPregled", "prika`i");
  cmdPecati_ = finance::button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = finance::button(this, "cmdIzlez", "izlezi");
  cmdPecati_->setEnabled(false);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  buttons->addStretch(1);

  auto* panel = new QFrame(this);
  panel->setObjectName("Line1");
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setLayout(head);
  auto* top = new QHBoxLayout;
  top->addWidget(panel, 1);
  top->addWidget(frame2);
  top->addWidget(frame1);
  top->addLayout(buttons);

  model_ = new BreakdownModel(c, this);
  std::vector<int> widths;
  for (const GridColumn& col : c.columns) widths.push_back(col.twips);
  auto* shown = new GridRows(model_, this);
  grid_ = cards::resultGrid(this, "Grid1", shown, widths);
  shown->setGrid(grid_);
  grid_->setEnabled(false);

  txtKgr_ = totalBox(this, "txtKgr", 3);
  txtKomada_ = totalBox(this, "txtKomada", c.pieceDecimals);
  txtIznos_ = totalBox(this, "txtIznos", 2);
  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  foot->addWidget(finance::label(this, "lblIznos", "Vkupno:"));
  for (QLineEdit* b : {txtKgr_, txtKomada_, txtIznos_}) foot->addWidget(b);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(grid_, 1);
  main->addLayout(foot);

  // Enter moves along the window's chain; the boxes take every key.
  std::vector<QWidget*> chain{txtMagacin_, txtDatPoc_, txtDatZav_, txtGrupa1_, txtGrupa2_};
  switch (c.kind) {
    case BreakdownKind::ByUnit: chain.insert(chain.end(), {txtPatnik_, txtViddok_, txtKupuvac_}); break;
    case BreakdownKind::ArticleByBuyer: chain.insert(chain.end(), {txtArtikal_, txtViddok_, txtKupuvac_}); break;
    case BreakdownKind::ByBuyer: chain.insert(chain.end(), {txtViddok_, txtKupuvac_, txtMesto_}); break;
    case BreakdownKind::Chain: chain.insert(chain.end(), {txtKupuvac_, txtMesto_}); break;
    case BreakdownKind::ChainSummary: chain.push_back(txtKupuvac_); break;
  }
  chain.push_back(cmdPregled_);
  const auto enterOnly = [](QLineEdit* b, QWidget* next) {
    KeyRule rule = KeyRule::enterOnly(next);
    rule.selectOnFocus = false;
    setKeyRule(b, rule);
  };
  for (size_t i = 0; i + 1 < chain.size(); ++i) enterOnly(static_cast<QLineEdit*>(chain[i]), chain[i + 1]);
  if (c.chainKey) enterOnly(txtViddok_, txtKupuvac_);

  // Tab: the chain, then the rest; the pickers are no stops but the place's.
  std::vector<QWidget*> tabs;
  switch (c.kind) {
    case BreakdownKind::Chain:
      tabs = {cmdMesto, txtMesto_, txtViddok_, txtDatPoc_, txtDatZav_, txtMagacin_, txtGrupa1_, txtGrupa2_, txtKupuvac_};
      break;
    case BreakdownKind::ChainSummary:
      tabs = {txtMagacin_, txtDatPoc_, txtDatZav_, txtGrupa1_, txtGrupa2_, txtKupuvac_, txtViddok_};
      break;
    default:
      tabs.assign(chain.begin(), chain.end() - 1);
      if (cmdMesto) tabs.push_back(cmdMesto);
      break;
  }
  tabs.insert(tabs.end(), {cmdPregled_, optProf_, optBruto_, cmdPecati_, cmdIzlez_, grid_});
  for (size_t i = 0; i + 1 < tabs.size(); ++i) QWidget::setTabOrder(tabs[i], tabs[i + 1]);
  for (QPushButton* b : {cmdMagacin1, cmdGrupa1, cmdGrupa, cmdViddok1, cmdKupuvac, cmdPatnik, cmdArtikal})
    if (b) b->setFocusPolicy(Qt::ClickFocus);

  focus::onEnter(txtMagacin_, [this] { update(); });
  focus::onEnter(txtDatPoc_, [this] { storeCheck(); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);
  if (txtArtikal_) focus::onLeave(txtArtikal_, [this] { articleCheck(); });

  connect(cmdMagacin1, &QPushButton::clicked, this, [this] { pick(config_.storeCode, "frmDelobj1"); });
  connect(cmdGrupa1, &QPushButton::clicked, this, [this] { pick(config_.group1Code, "frmGrupa1"); });
  connect(cmdGrupa, &QPushButton::clicked, this, [this] { pick(config_.group2Code, "frmGrupa1"); });
  connect(cmdViddok1, &QPushButton::clicked, this, [this] { pick(config_.kindCode, "frmViddok1"); });
  connect(cmdKupuvac, &QPushButton::clicked, this, [this] { pick(config_.customerCode, "frmDelPar1"); });
  if (cmdPatnik) connect(cmdPatnik, &QPushButton::clicked, this, [this] { pick(config_.unitCode, "frmPatnik1"); });
  if (cmdArtikal)
    connect(cmdArtikal, &QPushButton::clicked, this, [this] { pick(config_.articleCode, "frmArtikal1"); });
  if (cmdMesto) connect(cmdMesto, &QPushButton::clicked, this, [this] { pick(config_.placeCode, "frmMesto1"); });

  connect(cmdPregled_, &QPushButton::clicked, this, [this] { listAgain(); });
  for (QRadioButton* o : {optProf_, optGrupa_, optArtikli_, optBruto_, optRabat_, optNeto_, optSoDDV_})
    connect(o, &QRadioButton::clicked, this, [this] { listAgain(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  exitLettingGoOf(this, cmdIzlez_, Caller::Izvestaj);

  model_->setPrice(PriceBasis::Neto);
  placeCentered(this, 11955, 8040);
  focus::moveFocusLater(c.kind == BreakdownKind::Chain ? static_cast<QWidget*>(cmdMesto) : txtMagacin_);
}

FrmProdBreakdown::~FrmProdBreakdown() = default;

void FrmProdBreakdown::pick(std::uint8_t code, const char* list) { requestPick(Caller::Izvestaj, code, list, this); }

// On entering the period: the store named, or its list opened.
void FrmProdBreakdown::storeCheck() {
  if (txtMagacin_->text().isEmpty()) txtMagacin_->setText("0");
  const std::optional<qint64> store = value::readWhole(txtMagacin_->text());
  if (!store || *store == 0) {
    pick(config_.storeCode, "frmDelobj1");
    return;
  }
  if (lookups_.stores.isEmpty()) return;
  const auto it = lookups_.stores.constFind(*store);
  if (it == lookups_.stores.constEnd())
    pick(config_.storeCode, "frmDelobj1");
  else
    materials::cardui::setName(lblImeMagacin_, it.value());
}

// On leaving the article box: the article named, or its list opened.
void FrmProdBreakdown::articleCheck() {
  if (lookups_.articles.isEmpty()) return;
  const auto it = lookups_.articles.constFind(txtArtikal_->text());
  if (it == lookups_.articles.constEnd())
    pick(config_.articleCode, "frmArtikal1");
  else
    materials::cardui::setName(lblArtikal_, it.value());
}

bool FrmProdBreakdown::chainChosen() {
  if (!config_.chainKey) return true;
  const QString t = txtKupuvac_->text();
  if (t.trimmed().isEmpty() || value::readWhole(t) == std::optional<qint64>(0)) {
    msgBox(kMsgLanec, MsgIcon::Information);
    return false;
  }
  return true;
}

// The show button and the options: the grid disabled, then the listing.
void FrmProdBreakdown::listAgain() {
  if (!chainChosen()) return;
  grid_->setEnabled(false);
  Prikazi();
}

Detail FrmProdBreakdown::detail() const {
  if (optGrupa_->isChecked()) return Detail::Groups;
  if (optArtikli_->isChecked()) return Detail::Articles;
  return Detail::First;
}

PriceBasis FrmProdBreakdown::price() const {
  if (optBruto_->isChecked()) return PriceBasis::Bruto;
  if (optRabat_->isChecked()) return PriceBasis::Rabat;
  if (optSoDDV_->isChecked()) return PriceBasis::SoDDV;
  return PriceBasis::Neto;
}

BreakdownBoxes FrmProdBreakdown::readBoxes() const {
  BreakdownBoxes b;
  b.store = txtMagacin_->text();
  b.dateFrom = txtDatPoc_->text();
  b.dateTo = txtDatZav_->text();
  b.group1 = txtGrupa1_->text();
  b.group2 = txtGrupa2_->text();
  b.kind = txtViddok_->text();
  b.customer = txtKupuvac_->text();
  if (txtPatnik_) b.unit = txtPatnik_->text();
  if (txtArtikal_) b.article = txtArtikal_->text();
  if (txtMesto_) {
    b.place = txtMesto_->text();
    b.placeTo = txtMesto1_->text();
  }
  b.detail = detail();
  b.price = price();
  return b;
}

BreakdownLabels FrmProdBreakdown::readLabels() const {
  BreakdownLabels l;
  l.store = cyr::caption(lblImeMagacin_);
  l.kind = cyr::caption(lblImeDok_);
  l.customer = cyr::caption(lblKupuvac_);
  if (lblPatnik_) l.unit = cyr::caption(lblPatnik_);
  if (lblArtikal_) l.article = cyr::caption(lblArtikal_);
  if (lblLanec_) l.chain = cyr::caption(lblLanec_);
  return l;
}

void FrmProdBreakdown::writeBack(const BreakdownBoxes& b, const BreakdownLabels& l) {
  const auto set = [](QLineEdit* box, const QString& text) {
    if (box && box->text() != text) box->setText(text);
  };
  set(txtViddok_, b.kind);
  set(txtKupuvac_, b.customer);
  set(txtPatnik_, b.unit);
  set(txtArtikal_, b.article);
  set(txtMesto_, b.place);
  set(txtMesto1_, b.placeTo);
  const auto name = [](QLabel* label, const QString& text) {
    if (label && cyr::caption(label) != text) materials::cardui::setName(label, text);
  };
  name(lblImeMagacin_, l.store);
  name(lblImeDok_, l.kind);
  name(lblKupuvac_, l.customer);
  name(lblPatnik_, l.unit);
  name(lblArtikal_, l.article);
  name(lblLanec_, l.chain);
}

void FrmProdBreakdown::Prikazi() {
  BreakdownBoxes b = readBoxes();
  BreakdownLabels l = readLabels();
  BreakdownOutcome o;
  {
    BusyCursor busy;
    o = runBreakdown(bazaFirma(), config_, lookups_, &b, &l);
  }
  writeBack(b, l);
  if (!o.refusedBox.isEmpty()) {
    if (auto* w = findChild<QWidget*>(o.refusedBox)) focus::keepFocus(w);
    return;
  }
  if (o.replaced) {
    model_->setPrice(b.price);
    model_->setRows(std::move(o.rows));
    txtKgr_->setText(totalKilograms(o));
    txtKomada_->setText(totalPieces(o, config_));
    txtIznos_->setText(totalAmount(o));
  }
  if (!o.openList.isEmpty()) {
    pick(o.callerCode, o.openList.toLatin1().constData());
    return;
  }
  if (o.listed && o.anyTotal()) {
    cmdPecati_->setEnabled(true);
    grid_->setEnabled(true);
    grid_->setFocus();
  }
}

void FrmProdBreakdown::print() {
  BreakdownBoxes b = readBoxes();
  BreakdownLabels l = readLabels();
  const std::optional<report::Launch> launch = breakdownLaunch(config_, &b, l);
  txtViddok_->setText(b.kind);
  if (!launch) return;
  report::showReport(*launch, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::sales
