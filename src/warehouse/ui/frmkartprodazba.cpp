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

const materials::cardui::Col kSalesCols[] = {
    {"datum", 1200, Qt::AlignHCenter},    {"vid", 600, Qt::AlignHCenter},     {"broj dokument", 1200, Qt::AlignLeft},
    {"kolicina", 1200, Qt::AlignRight},   {"cena+ddv", 1805, Qt::AlignRight}, {"rabat %", 1000, Qt::AlignRight},
    {"cena-rabat", 1805, Qt::AlignRight}, {"patnik", 700, Qt::AlignRight},    {"ime", 3000, Qt::AlignLeft},
};

}  // namespace

class SalesCardModel : public QAbstractTableModel {
 public:
  SalesCardModel(const std::vector<SalesLine>& lines, QObject* parent) : QAbstractTableModel(parent), lines_(lines) {}
  void reload() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(lines_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(std::size(kSalesCols)); }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < int(std::size(kSalesCols)))
      return finance::cyrText(kSalesCols[s].title);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(kSalesCols[i.column()].align | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const SalesLine& l = lines_[size_t(i.row())];
    switch (i.column()) {
      case 0: return value::date(l.datum);
      case 1: return QString::number(l.vid);
      case 2: return l.broj;
      case 3: return value::quantity(l.kolicina);
      case 4: return l.cenaDdv ? value::amount(*l.cenaDdv) : QString();
      case 5: return value::amount(l.rabatProc);
      case 6: return value::amount(l.cenaRabat);
      case 7: return QString::number(l.patnik);
      case 8: return l.patIme;
    }
    return {};
  }

 private:
  const std::vector<SalesLine>& lines_;
};

FrmKartProdazba::FrmKartProdazba(QWidget* parent) : QWidget(parent) {
  namespace ui = materials::cardui;
  setObjectName(kName);
  setWindowTitle(kCaption);
  auto* main = new QVBoxLayout(this);

  txtArtikal_ = finance::box(this, "txtArtikal", 15);
  auto* cmdArtikal1 = cyr::signButton(this, "cmdArtikal1", "...");
  lblImeArtikal_ = finance::label(this, "lblImeArtikal", "");
  txtMagacin_ = finance::box(this, "txtMagacin", 6, "1");
  auto* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = finance::label(this, "lblImeMagacin", " ");
  txtSifDob_ = finance::box(this, "txtSifDob", 5, "0");
  auto* cmdDobkup = cyr::signButton(this, "cmdDobkup", "...");
  lblImeDob_ = finance::label(this, "lblImeDob", ledger::kSitePartneri);
  txtVidDok_ = finance::box(this, "txtVidDok", 3, "0");
  auto* cmdViddok1 = cyr::signButton(this, "cmdViddok1", "...");
  lblImeDok_ = finance::label(this, "lblImeDok", repkit::kSiteDokumenti);
  txtDatPoc_ = finance::box(this, "txtDatPoc", 10, materials::defaultStart());
  txtDatZav_ = finance::box(this, "txtDatZav", 10, materials::defaultEnd());
  holdsText(txtArtikal_, 15);
  holdsValues(txtMagacin_, schema::ColType::Long, value::Format::Default, 6);
  holdsValues(txtSifDob_, schema::ColType::Long, value::Format::Default, 5);
  holdsValues(txtVidDok_, schema::ColType::Long, value::Format::Default, 3);
  holdsValues(txtDatPoc_, schema::ColType::Date);
  holdsValues(txtDatZav_, schema::ColType::Date);
  for (QLabel* l : {lblImeArtikal_, lblImeMagacin_, lblImeDob_, lblImeDok_})
    l->setMinimumWidth(QFontMetrics(l->font()).averageCharWidth() * 40);

  auto* head = new QGridLayout;
  int r = 0;
  ui::codeRow(this, head, r, "lblArtikal", "artikal", txtArtikal_, cmdArtikal1, lblImeArtikal_);
  ui::codeRow(this, head, r, "lblMagacin", "magacin", txtMagacin_, cmdMagacin1, lblImeMagacin_);
  ui::codeRow(this, head, r, "lblKupuvac", "kupuva~:", txtSifDob_, cmdDobkup, lblImeDob_);
  ui::codeRow(this, head, r, "lblVidDok", "vid dokument", txtVidDok_, cmdViddok1, lblImeDok_);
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
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addLayout(buttons);
  main->addLayout(top);
  model_ = new SalesCardModel(lines_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_, ui::widths(kSalesCols));
  main->addWidget(grid_, 1);

  // Enter: article, warehouse, buyer, kind, start, end, "prika`i".
  const std::vector<QWidget*> path{txtArtikal_, txtMagacin_, txtSifDob_, txtVidDok_, txtDatPoc_, txtDatZav_,
                                   cmdPregled_};
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    setKeyRule(static_cast<QLineEdit*>(path[i]), KeyRule::enterOnly(path[i + 1]));
    QWidget::setTabOrder(path[i], path[i + 1]);
  }
  focus::onEnter(txtMagacin_, [this] {
    if (txtArtikal_->text().trimmed().isEmpty()) {
      pick("frmArtikal1");
      return;
    }
    const std::optional<bool> found = findArticle();
    if (found && !*found) pick("frmArtikal1");
  });
  focus::onEnter(txtDatPoc_, [this] {
    if (txtMagacin_->text().trimmed().isEmpty()) txtMagacin_->setText("0");
    const std::optional<qint64> m = ledger::codeNumber(txtMagacin_->text());
    if (!m || *m == 0) {
      pick("frmDelobj1");
      return;
    }
    const ResultOf<materials::CardCode> s = materials::lookUpCardStore(bazaFirma(), *m);
    if (!reportResult(s)) return;
    if (s.value.row) materials::cardui::setName(lblImeMagacin_, s.value.row->value(0));
    else if (!s.value.listEmpty) pick("frmDelobj1");
  });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdArtikal1, &QPushButton::clicked, this, [this] { pick("frmArtikal1"); });
  connect(cmdMagacin1, &QPushButton::clicked, this, [this] { pick("frmDelobj1"); });
  connect(cmdDobkup, &QPushButton::clicked, this, [this] { pick("frmDelPar1"); });
  connect(cmdViddok1, &QPushButton::clicked, this, [this] { pick("frmViddok1"); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Izvestaj});
    closeWindow(this);
  });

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
  txtArtikal_->setText(req->artikal);
  ui::setName(lblImeArtikal_, ui::openerBox(opener, "txtImeArtikal"));
  txtMagacin_->setText(QString::number(req->magacin));
  ui::setName(lblImeMagacin_, ui::openerBox(opener, "txtImeMag"));
  txtSifDob_->setText(QString::number(req->partner));
  ui::setName(lblImeDob_, ui::openerBox(opener, "txtImePartner"));
  txtVidDok_->setText("0");
  ui::setName(lblImeDok_, "site vid. dokumenti");
  Prikazi();
  if (lines_.size() > 1) focus::moveFocusLater(grid_);
}

std::optional<bool> FrmKartProdazba::findArticle() {
  const QString key = txtArtikal_->text();
  if (key.trimmed().isEmpty()) return false;
  const ResultOf<materials::CardCode> a = materials::lookUpCardArticle(bazaFirma(), key);
  if (!reportResult(a)) return std::nullopt;
  if (!a.value.row) return a.value.listEmpty;
  materials::cardui::setName(lblImeArtikal_, a.value.row->value(0));
  setWindowTitle("Kartica za prodazba za Artikal: '" + key + "' - " + a.value.row->value(0));
  return true;
}

std::optional<SalesFilter> FrmKartProdazba::readFilter() {
  if (txtVidDok_->text().trimmed().isEmpty()) txtVidDok_->setText("0");
  const auto period = materials::cardui::periodOf(txtDatPoc_, txtDatZav_);
  if (!period) return std::nullopt;
  const std::optional<qint64> m = repkit::number(txtMagacin_, ledger::kMsgMagacinNeBroj);
  if (!m) return std::nullopt;
  const std::optional<qint64> p = repkit::number(txtSifDob_, ledger::kMsgPartnerNeBroj);
  if (!p) return std::nullopt;
  const std::optional<qint64> v = repkit::number(txtVidDok_, materials::kMsgVidNeBroj);
  if (!v) return std::nullopt;
  return SalesFilter{txtArtikal_->text(), *m, *p, *v, period->first, period->second};
}

void FrmKartProdazba::Prikazi() {
  const std::optional<SalesFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const QSqlDatabase db = bazaFirma();
  // The article, the warehouse and the buyer are each tested, whatever came
  // before; the buyer 0 is a partner number like any other.
  bool ok = true;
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
  const ResultOf<materials::CardCode> p = materials::lookUpCardPartner(db, f->partner);
  if (!reportResult(p)) return;
  if (p.value.row) {
    materials::cardui::setName(lblImeDob_, p.value.row->value(0));
  } else if (!p.value.listEmpty) {
    pick("frmDelPar1");
    ok = false;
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

// The selection of the boxes and names as they stand, displayed or not.
void FrmKartProdazba::print() {
  const std::optional<SalesFilter> f = readFilter();
  if (!f) return;
  const CardHeading h{txtDatPoc_->text(), txtDatZav_->text(), cyr::caption(lblImeMagacin_),
                      cyr::caption(lblImeDob_), cyr::caption(lblImeDok_), false};
  report::Launch l = report::Launch::forSession(kTplKartProdazba);
  for (int i = 0; i <= 3; ++i) l.dataFiles[size_t(i)] = i == 2 ? report::parameterData() : report::companyData();
  l.sortFields[0] = kSortMagDatum;
  l.naslov = salesNaslov(*f, h);
  l.formula = salesFormula(*f);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::warehouse
