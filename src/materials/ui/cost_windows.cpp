#include "materials/ui/cost_windows.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/doc/watched_rows.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmpriemmat.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

namespace {


DocKey keyOf(QWidget* w) {
  auto text = [&](const char* n) {
    auto* e = w ? w->findChild<QLineEdit*>(n) : nullptr;
    return e ? controlValue(e).toString() : QString();
  };
  return {int(value::readWhole(text("txtSifMag")).value_or(0)), int(value::readWhole(text("txtVidDok")).value_or(0)),
          text("txtBrojDok")};
}

// The journal kind of the receipt: as its window shows it, or, once that
// window is closed, of the document kind.
QString journalKindOf(QWidget* w, int kind) {
  if (auto* e = w ? w->findChild<QLineEdit*>("txtVidNalog") : nullptr) return controlValue(e).toString();
  const ResultOf<QString> k = materials::journalKindOf(bazaFirma(), kind);
  return k.isOk() ? k.value : QString();
}

QLineEdit* makeBox(QWidget* parent, const char* name, bool text = false) {
  QLineEdit* e = text ? new CyrLineEdit(parent) : new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  cyr::setCaption(l, caption);
  return l;
}

std::optional<Money> readAmount(QLineEdit* e) {
  const QString t = e->text().trimmed();
  if (t.isEmpty()) return Money();
  return Money::parse(t);
}

// The rows of `table` a cost window shows of its receipt (the notices name
// them by `receiptColumns`), watched for its change notice: `read` reads
// them into `into`, which keeps the last good read (a read that fails
// leaves it), and `values` gives what a row is compared by.
template <class Row>
std::unique_ptr<doc::WatchedRows> watchReceiptRows(const char* table, QStringList receiptColumns,
                                                   std::vector<Row>& into,
                                                   std::function<ResultOf<std::vector<Row>>(const QSqlDatabase&)> read,
                                                   QVariantList (*values)(const Row&)) {
  return std::make_unique<doc::WatchedRows>(
      table, std::move(receiptColumns),
      [&into, read = std::move(read), values](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
        ResultOf<std::vector<Row>> rows = read(db);
        if (!rows) return Result(rows);
        doc::WatchedRows::Rows out;
        for (const Row& r : rows.value) out.push_back(values(r));
        into = std::move(rows.value);
        return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
      });
}

QVariantList costValues(const CostRow& c) {
  return {c.vidTrosok, c.dokument, c.partner, c.datum, c.dospeva,
          qint64(c.iznos.raw()), qint64(c.danok.raw()), c.imeTrosok};
}

QVariantList lineValues(const CustomsLine& l) {
  return {l.stavka, l.artikal, l.opis, l.kolicina, qint64(l.cena.raw())};
}

}  // namespace

CostsOpener* costsOpener(QWidget* w) { return dynamic_cast<CostsOpener*>(w); }

namespace {

OpenedReceipt openedBy(QWidget* asker) {
  if (CostsOpener* o = costsOpener(asker))
    return {o->costsReceipt(), o->costsJournalKind(), o->costsProfile(), o->costsArea(), o->costsWrites()};
  OpenedReceipt d;
  d.key = keyOf(asker);
  d.vidNalog = journalKindOf(asker, d.key.vid);
  d.profil = firma().ProfilFirma;
  return d;
}

}  // namespace

QWidget* askingReceiptWindow() {
  // The shop receipt window first, as when both codes are set.
  if (firma().caller(Caller::PriemProd) == 1) return findWindow("frmPriemProd");
  if (firma().caller(Caller::Priem) == 1) return findWindow(FrmPriemMat::kName);
  if (firma().caller(Caller::Priem) == 2) return findWindow("frmUgoPriem");
  return nullptr;
}

// ---- dependent costs ------------------------------------------------------------------

FrmZavisniTrosoci::FrmZavisniTrosoci(QWidget* parent) : FrmZavisniTrosoci(kReceiptCosts, parent) {}

FrmZavisniTrosoci::FrmZavisniTrosoci(const CostWindowKind& kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(kind_.name);
  setAttribute(Qt::WA_DeleteOnClose);
  asker_ = askingReceiptWindow();
  opened_ = openedBy(asker_);
  setWindowTitle(QString("Zavisni trosoci so Priem: %1 - %2 / %3")
                     .arg(opened_.key.magacin)
                     .arg(opened_.key.vid)
                     .arg(opened_.key.broj));
  auto* g = new QGridLayout(this);
  int r = 0;
  auto row = [&](const char* lname, const char* cap, QWidget* w, QWidget* extra = nullptr, QWidget* extra2 = nullptr,
                 QWidget* name = nullptr) {
    g->addWidget(makeLabel(this, lname, cap), r, 0);
    g->addWidget(w, r, 1);
    if (extra) g->addWidget(extra, r, 2);
    if (extra2) g->addWidget(extra2, r, 3);
    if (name) g->addWidget(name, r, 4);
    ++r;
  };
  lblImeTrosok_ = makeLabel(this, "lblImeTrosok", " ");
  lblImePartner_ = makeLabel(this, "lblImePartner", " ");
  auto* cmdTrosok1 = cyr::button(this, "cmdTrosok1", "...");
  auto* cmdTrosok = cyr::button(this, "cmdTrosok", "+");
  auto* cmdDelPar1 = cyr::button(this, "cmdDelPar1", "...");
  auto* cmdPartner = cyr::button(this, "cmdPartner", "+");
  row("lblSifTrosok", "vid na tro{ok", makeBox(this, "txtSifTrosok"), cmdTrosok1, cmdTrosok, lblImeTrosok_);
  row("lblSifdob", "dobavuva~", makeBox(this, "txtSifdob"), cmdDelPar1, cmdPartner, lblImePartner_);
  row("lblBrojDok", "dokument broj", makeBox(this, "txtBrojDok", true));
  row("lblDatum", "datum izdavawe", makeBox(this, "txtDatum"));
  row("lblDospeva", "datum dospevawe", makeBox(this, "txtDospeva"));
  row("lblIznos", "iznos bez ddv", makeBox(this, "txtIznos"));
  row("lblDDV", "iznos na ddv", makeBox(this, "txtDDV"));
  lblVkTrosoci_ = makeLabel(this, "lblVkTrosoci", value::amount(Money()));
  row("lblVkCap", "vk.tro{oci:", lblVkTrosoci_);
  for (auto [b, column] : {std::pair{"txtSifTrosok", "trsVidTrosok"}, {"txtSifdob", "trsPartner"},
                           {"txtBrojDok", "trsDokument"}, {"txtDatum", "trsDatum"}, {"txtDospeva", "trsDospeva"},
                           {"txtIznos", "trsIznos"}, {"txtDDV", "trsDanok"}})
    holdsColumn(box(b), "dTrosoci", column);
  grid_ = new QTableWidget(this);
  grid_->setObjectName("DbGrid1");
  if (kind_.documentColumns) {
    grid_->setColumnCount(6);
    grid_->setHorizontalHeaderLabels({cyr::toDisplay("vid"), cyr::toDisplay("tro{ok"), cyr::toDisplay("dokument"),
                                      cyr::toDisplay("partner"), cyr::toDisplay("iznos"), cyr::toDisplay("ddv")});
  } else {
    grid_->setColumnCount(4);
    grid_->setHorizontalHeaderLabels({cyr::toDisplay("  vid"), cyr::toDisplay("      opis"),
                                      cyr::toDisplay("         iznos"), cyr::toDisplay("           ddv")});
    fitGridColumns(grid_);
  }
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->addWidget(grid_, r++, 0, 1, 5);
  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, const char*> kButtons[] = {{"cmdPrv", "Prv"},     {"cmdPred", "Prethod."},
                                                         {"cmdNared", "Nareden"}, {"cmdKraen", "Posled"},
                                                         {"cmdNov", "nov"},       {"cmdBrisi", "izbri{i"}};
  for (auto [n, c] : kButtons) {
    auto* b = cyr::button(this, n, c);
    browseButtons_.push_back(b);
    buttons->addWidget(b);
  }
  cmdZapisi_ = cyr::button(this, "cmdZapisi", "zapi{i");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", kCaptionIzlezi);
  buttons->addWidget(cmdZapisi_);
  buttons->addWidget(cmdIzlezi_);
  g->addLayout(buttons, r, 0, 1, 5);

  KeyRule digits;
  digits.allowed = kSetDigitsFromZero;
  keyRuleChain(digits, {box("txtSifTrosok"), box("txtSifdob")}, box("txtBrojDok"));
  keyRuleChain(KeyRule::enterOnly(nullptr),
               {box("txtBrojDok"), box("txtDatum"), box("txtDospeva"), box("txtIznos"), box("txtDDV")}, cmdZapisi_);

  focus::onEnter(box("txtSifdob"), [this] {
    if (box("txtSifTrosok")->text().trimmed().isEmpty()) box("txtSifTrosok")->setText("0");
    lookUp("SELECT vtrOpis FROM dVidTros WHERE vtrKluc = ?", box("txtSifTrosok"), lblImeTrosok_,
           [this] { requestPick(Caller::Trosoci, kind_.caller, "frmVidTros1", this); });
  });
  focus::onEnter(box("txtBrojDok"), [this] {
    if (box("txtSifdob")->text().trimmed().isEmpty()) box("txtSifdob")->setText("0");
    lookUp("SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", box("txtSifdob"), lblImePartner_, [this] {
      box("txtSifdob")->setText("0");
      firma().caller(Caller::Priem) = 0;
      firma().caller(Caller::PriemProd) = 0;
      requestPick(Caller::Trosoci, kind_.caller, "frmDelPar1", this);
    });
  });
  focus::onEnter(box("txtIznos"), [this] { box("txtIznos")->clear(); });
  focus::onLeave(box("txtIznos"), [this] {
    if (box("txtIznos")->text().trimmed().isEmpty()) box("txtIznos")->setText("0");
    const auto v = readAmount(box("txtIznos"));
    if (!v) {
      msgBox(FrmPriemMat::kMsgNotNumber + box("txtIznos")->text(), MsgIcon::Warning);
      focus::keepFocus(box("txtIznos"));
      return;
    }
    box("txtIznos")->setText(value::exact(*v, 2));  // shown in its format
    if (*v > Money()) cmdZapisi_->setEnabled(true);
  });
  focus::onLeave(box("txtDDV"), [this] {
    if (box("txtDDV")->text().trimmed().isEmpty()) box("txtDDV")->setText("0");
    if (const auto v = readAmount(box("txtDDV"))) box("txtDDV")->setText(value::exact(*v, 2));
  });
  connect(cmdTrosok1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Trosoci, kind_.caller, "frmVidTros1", this); });
  connect(cmdTrosok, &QPushButton::clicked, this, [] { showWindow("frmVidTros"); });
  connect(cmdDelPar1, &QPushButton::clicked, this, [this] {
    firma().caller(Caller::Priem) = 0;
    firma().caller(Caller::PriemProd) = 0;
    requestPick(Caller::Trosoci, kind_.caller, "frmDelPar1", this);
  });
  connect(cmdPartner, &QPushButton::clicked, this, [] { showWindow("frmDelPar"); });
  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdIzlezi_, &QPushButton::clicked, this, [this] { exitPressed(); });
  auto nav = [this](int i, std::function<int()> to) {
    connect(browseButtons_[i], &QPushButton::clicked, this, [this, to] {
      if (rows_.empty()) return;
      current_ = std::clamp(to(), 0, int(rows_.size()) - 1);
      populate();
    });
  };
  nav(0, [] { return 0; });
  nav(1, [this] { return current_ - 1; });
  nav(2, [this] { return current_ + 1; });
  nav(3, [this] { return int(rows_.size()) - 1; });
  connect(browseButtons_[4], &QPushButton::clicked, this, [this] {
    clearForm();
    entryState();
  });
  connect(browseButtons_[5], &QPushButton::clicked, this, [this] { remove(); });

  placeCentered(this, 7635, 5460);
  watched_ = watchReceiptRows<CostRow>(
      "dTrosoci", {"trsMagacin", "trsVidPriem", "trsBrojPriem"}, rows_,
      [key = opened_.key](const QSqlDatabase& db) { return readCosts(db, key); }, costValues);
  // A change typed into a cost shown is not read over: its save is refused
  // over another station's change, and the costs read again then.
  watched_->setUnsaved([this] { return browsing_ && rowTexts() != populated_; });
  notice_ = new doc::ChangeNotice(this, *watched_, [this] { showChanged(); });
  refresh();
  current_ = rows_.empty() ? -1 : 0;
  populate();
  browseState();
  clearForm();
  entryState();
}

FrmZavisniTrosoci::~FrmZavisniTrosoci() = default;

QLineEdit* FrmZavisniTrosoci::box(const char* n) const { return findChild<QLineEdit*>(n); }

QStringList FrmZavisniTrosoci::rowTexts() const {
  QStringList out;
  for (const char* n : {"txtSifTrosok", "txtSifdob", "txtBrojDok", "txtDatum", "txtDospeva", "txtIznos", "txtDDV"})
    out << box(n)->text();
  return out;
}

void FrmZavisniTrosoci::lookUp(const char* sql, QLineEdit* code, QLabel* name, const std::function<void()>& missing) {
  const kit::RowLookup l = kit::lookUpRow(sql, value::readWhole(code->text()).value_or(-1));
  if (kit::lookUpFailed(this, l)) return;
  if (l.found)
    cyr::setCaption(name, l.values[0].toString());
  else
    missing();
}

void FrmZavisniTrosoci::refresh() {
  notice_->read([this] { return watched_->read(bazaFirma()); }, [this] { showCosts(); });
}

void FrmZavisniTrosoci::showChanged() {
  showCosts();
  // A new cost being entered keeps what was typed; a row shown is shown as
  // it now stands.
  if (!browsing_) return;
  if (rowTexts() != populated_) notice_->setAside();
  current_ = rows_.empty() ? -1 : std::clamp(current_, 0, int(rows_.size()) - 1);
  if (current_ < 0) clearForm();
  populate();
}

void FrmZavisniTrosoci::showCosts() {
  // The totals of every stored row, also of a kind no longer listed.
  totals_ = {};
  for (const CostRow& c : rows_) {
    totals_.iznos += c.iznos;
    totals_.danok += c.danok;
  }
  cyr::setCaption(lblVkTrosoci_, value::amount(totals_.iznos));
  grid_->setRowCount(0);
  for (const CostRow& c : rows_) {
    // A cost whose kind is gone is not listed in the short grid.
    if (!kind_.documentColumns && c.imeTrosok.isEmpty()) continue;
    const int r = grid_->rowCount();
    grid_->insertRow(r);
    const QStringList cells =
        kind_.documentColumns
            ? QStringList{QString::number(c.vidTrosok), cyr::toDisplay(c.imeTrosok), cyr::toDisplay(c.dokument),
                          QString::number(c.partner), value::amount(c.iznos), value::amount(c.danok)}
            : QStringList{QString::number(c.vidTrosok), cyr::toDisplay(c.imeTrosok), " " + value::amount(c.iznos),
                          " " + value::amount(c.danok)};
    for (int i = 0; i < cells.size(); ++i) grid_->setItem(r, i, new QTableWidgetItem(cells[i]));
  }
}

void FrmZavisniTrosoci::populate() {
  if (current_ < 0 || current_ >= int(rows_.size())) return;
  const CostRow& c = rows_[current_];
  box("txtSifTrosok")->setText(QString::number(c.vidTrosok));
  box("txtSifdob")->setText(QString::number(c.partner));
  setControlValue(box("txtBrojDok"), c.dokument);
  box("txtDatum")->setText(value::date(c.datum));
  box("txtDospeva")->setText(value::date(c.dospeva));
  box("txtIznos")->setText(value::exact(c.iznos, 2));
  box("txtDDV")->setText(value::exact(c.danok, 2));
  populated_ = rowTexts();
}

void FrmZavisniTrosoci::clearForm() {
  for (const char* n : {"txtSifTrosok", "txtSifdob", "txtBrojDok"}) box(n)->clear();
  box("txtIznos")->setText(value::amount(Money()));
  box("txtDDV")->setText(value::amount(Money()));
  for (const char* n : {"txtDatum", "txtDospeva"}) box(n)->setText(value::date(firma().RabotenDatum));
  cyr::setCaption(lblImeTrosok_, " ");
  cyr::setCaption(lblImePartner_, " ");
  populated_ = rowTexts();
}

void FrmZavisniTrosoci::entryState() {
  browsing_ = false;
  for (QPushButton* b : browseButtons_) b->setEnabled(false);
  cmdZapisi_->setEnabled(false);
  cyr::setCaption(cmdIzlezi_, kCaptionOtkazi);
  // Ready for the next cost: its kind first.
  focus::moveFocus(box("txtSifTrosok"));
}

void FrmZavisniTrosoci::browseState() {
  browsing_ = true;
  for (QPushButton* b : browseButtons_) b->setEnabled(true);
  cmdZapisi_->setEnabled(true);
  cyr::setCaption(cmdIzlezi_, kCaptionIzlezi);
}

void FrmZavisniTrosoci::save() {
  CostRow c;
  if (box("txtSifTrosok")->text().trimmed().isEmpty()) box("txtSifTrosok")->setText("0");
  c.vidTrosok = int(value::readWhole(box("txtSifTrosok")->text()).value_or(0));
  c.partner = value::readWhole(box("txtSifdob")->text()).value_or(0);
  c.dokument = controlValue(box("txtBrojDok")).toString();
  c.datum = value::readDate(box("txtDatum")->text());
  c.dospeva = value::readDate(box("txtDospeva")->text());
  const auto iznos = readAmount(box("txtIznos"));
  const auto ddv = readAmount(box("txtDDV"));
  if (!iznos || !ddv || !c.datum.isValid() || !c.dospeva.isValid()) {
    QLineEdit* bad = !iznos ? box("txtIznos") : !ddv ? box("txtDDV") : !c.datum.isValid() ? box("txtDatum")
                                                                                          : box("txtDospeva");
    msgBox((bad == box("txtDatum") || bad == box("txtDospeva") ? QString("Pogresen datum: ")
                                                                : QString(FrmPriemMat::kMsgNotNumber)) +
               bad->text(),
           MsgIcon::Warning);
    focus::moveFocus(bad);
    return;
  }
  c.iznos = *iznos;
  c.danok = *ddv;
  const auto checks = checkCost(c);
  for (const CostCheck& k : checks) msgBox(k.text, MsgIcon::Question, k.title);
  if (!checks.empty()) {
    focus::moveFocus(box(checks.back().focus.toLatin1().constData()));
    return;
  }
  const OpenedReceipt& o = opened_;
  // A save refused or failed keeps the cost as typed, for the next press.
  notice_->write(
      [&] {
        return o.writes.save ? o.writes.save(c)
                             : saveCost(bazaFirma(), firma().DozvoliKorisnik, o.key, c, o.vidNalog, o.profil, o.area);
      },
      [this] {
        refresh();
        clearForm();
        entryState();
      });
}

void FrmZavisniTrosoci::remove() {
  if (!askYesNo("Dali sakate da go izbrisete prikazaniot vid trosok ?")) return;
  const int vid = int(value::readWhole(box("txtSifTrosok")->text()).value_or(0));
  const OpenedReceipt& o = opened_;
  notice_->write(
      [&] {
        return o.writes.remove
                   ? o.writes.remove(vid)
                   : deleteCost(bazaFirma(), firma().DozvoliKorisnik, o.key, vid, o.vidNalog, o.profil, o.area);
      },
      [this] {
        refresh();
        current_ = rows_.empty() ? -1 : 0;
        populate();
      });
}

void FrmZavisniTrosoci::exitPressed() {
  if (cyr::caption(cmdIzlezi_) != kCaptionIzlezi) {
    browseState();
    refresh();
    populate();
    return;
  }
  QWidget* asker = askingReceiptWindow() ? askingReceiptWindow() : asker_.data();
  const CostTotals t = totals_;
  close();
  if (CostsOpener* o = costsOpener(asker)) {
    o->costsClosed(t.iznos, t.danok);
  } else if (asker) {
    if (auto* l = asker->findChild<QWidget*>("lblTrosoci")) setControlValue(l, value::exact(t.iznos, 2));
    if (auto* l = asker->findChild<QWidget*>("lblDDVTrosoci")) setControlValue(l, value::exact(t.danok, 2));
    QMetaObject::invokeMethod(asker, "rasporediTrosoci");
  }
}

// ---- customs ------------------------------------------------------------------------------

FrmCarina::FrmCarina(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setAttribute(Qt::WA_DeleteOnClose);
  asker_ = askingReceiptWindow();
  opened_ = openedBy(asker_);
  setWindowTitle(QString("Raspored na Carina, DDV i carinski trosoci od UCD po artikal za dokument: %1 - %2 / %3")
                     .arg(opened_.key.magacin)
                     .arg(opened_.key.vid)
                     .arg(opened_.key.broj));
  auto* g = new QGridLayout(this);
  g->addWidget(makeLabel(this, "lblGrupaCap", "Carinska grupa:"), 0, 0);
  g->addWidget(makeBox(this, "txtGrupa"), 0, 1);
  g->addWidget(makeLabel(this, "lblCarinaCap", "presmetana carina"), 1, 0);
  g->addWidget(makeBox(this, "txtCarina"), 1, 1);
  g->addWidget(makeLabel(this, "lblCarina", value::amount(Money())), 1, 2);
  g->addWidget(makeLabel(this, "lblDDVCap", "presmetan ddv"), 2, 0);
  g->addWidget(makeBox(this, "txtDDV"), 2, 1);
  g->addWidget(makeLabel(this, "lblDDV", value::amount(Money())), 2, 2);
  g->addWidget(makeLabel(this, "lblTrosociCap", "ostanati tro{oci"), 3, 0);
  g->addWidget(makeBox(this, "txtTrosoci"), 3, 1);
  g->addWidget(makeLabel(this, "lblTrosoci", value::amount(Money())), 3, 2);
  g->addWidget(makeLabel(this, "lblGrid1", "dosega vneseni carinski grupi"), 4, 0, 1, 3);
  grid1_ = new QTableWidget(0, 4, this);
  grid1_->setObjectName("Grid1");
  grid1_->setHorizontalHeaderLabels({cyr::toDisplay(" grupa "), cyr::toDisplay("carina"), cyr::toDisplay("ddv"),
                                     cyr::toDisplay("ost.tro{oci")});
  grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->addWidget(grid1_, 5, 0, 1, 3);
  // The articles under the groups, across the window.
  g->addWidget(makeLabel(this, "lblGrid2", "ozna~ete go sekoj artikal vo koja carinska grupa pripa|a"), 6, 0, 1, 3);
  grid2_ = new QTableWidget(0, 8, this);
  grid2_->setObjectName("Grid2");
  QStringList h;
  for (const char* t : {"artikal ", "opis", "kolicina", "cena", "grupa", "= carina", "= ddv", "= tro{oci"})
    h << cyr::toDisplay(t);
  grid2_->setHorizontalHeaderLabels(h);
  grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->addWidget(grid2_, 7, 0, 1, 3);
  // Every column in sight: the article and its description, the group and
  // the shares beside them.
  setColumnWidthsTw(grid1_, {700, 1500, 1500, 1500});
  setColumnWidthsTw(grid2_, {1300, 3000, 1300, 1500, 700, 1500, 1500, 1500});
  auto* buttons = new QHBoxLayout;
  cmdZapisi_ = cyr::button(this, "cmdZapisi", "zapi{i");
  auto* cmdBrisi = cyr::button(this, "cmdBrisi", "bri{i");
  auto* cmdPresmetaj = cyr::button(this, "cmdPresmetaj", "rasporedi");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", kCaptionIzleziDoc);
  for (QPushButton* b : {cmdZapisi_, cmdBrisi, cmdPresmetaj, cmdIzlezi_}) buttons->addWidget(b);
  g->addLayout(buttons, 8, 0, 1, 3);
  // A group's number (1 to 99) and its amounts.
  holdsValues(box("txtGrupa"), schema::ColType::Long, value::Format::Default, 2);
  for (const char* n : {"txtCarina", "txtDDV", "txtTrosoci"}) holdsValues(box(n), schema::ColType::Money);

  KeyRule digits;
  digits.allowed = kSetDigitsFromZero;
  digits.successor = box("txtCarina");
  setKeyRule(box("txtGrupa"), digits);
  KeyRule amount;
  amount.allowed = kSetDecimal;
  keyRuleChain(amount, {box("txtCarina"), box("txtDDV"), box("txtTrosoci")}, cmdZapisi_);
  for (const char* n : {"txtCarina", "txtDDV", "txtTrosoci"}) {
    QLineEdit* e = box(n);
    focus::onEnter(e, [e] { e->clear(); });
    focus::onLeave(e, [this, e] {
      if (e->text().trimmed().isEmpty()) e->setText("0");
      if (const auto m = readAmount(e)) e->setText(value::exact(*m, 2));  // shown in its format
      bool any = false;
      for (const char* m : {"txtCarina", "txtDDV", "txtTrosoci"})
        any = any || readAmount(box(m)).value_or(Money()) > Money();
      if (any) cmdZapisi_->setEnabled(true);
    });
  }
  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { saveGroup(); });
  connect(cmdBrisi, &QPushButton::clicked, this, [this] { deleteGroup(); });
  connect(cmdPresmetaj, &QPushButton::clicked, this, [this] { distribute(); });
  connect(cmdIzlezi_, &QPushButton::clicked, this, [this] { exitPressed(); });
  connect(grid1_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    for (int c = 0; c < 4; ++c)
      box(std::array{"txtGrupa", "txtCarina", "txtDDV", "txtTrosoci"}[c])->setText(grid1_->item(row, c)->text());
  });
  connect(grid2_, &QTableWidget::cellDoubleClicked, this, [this](int row) { assignSelectedGroup(row); });

  placeCentered(this, 10815, 5145);
  watched_ = watchReceiptRows<CustomsLine>(
      "dMater", {"matMagacin", "matVidDok", "matBrojDok"}, read_,
      [key = opened_.key](const QSqlDatabase& db) { return readCustomsLines(db, key); }, lineValues);
  // The lines as another station changed them: the groups given stay, and
  // the shares of lines that changed are worked out again by "rasporedi".
  notice_ = new doc::ChangeNotice(this, *watched_, [this] {
    takeLines();
    showLines();
  });
  notice_->read([this] { return watched_->read(bazaFirma()); }, [this] { takeLines(); });
  showLines();
  showGroups();
  box("txtGrupa")->setText("1");
}

FrmCarina::~FrmCarina() = default;

QLineEdit* FrmCarina::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmCarina::takeLines() {
  std::map<int, int> given;
  for (const CustomsLine& l : lines_) given[l.stavka] = l.group;
  lines_ = read_;
  for (CustomsLine& l : lines_)
    if (const auto it = given.find(l.stavka); it != given.end()) l.group = it->second;
}

void FrmCarina::showGroups() {
  grid1_->setRowCount(0);
  for (const auto& [n, gr] : groups_.groups()) {
    const int r = grid1_->rowCount();
    grid1_->insertRow(r);
    // Exact: a double click copies a group's cells into the boxes.
    const QStringList cells{QString::number(n), value::exact(gr.carina, 2), value::exact(gr.ddv, 2),
                            value::exact(gr.trosoci, 2)};
    for (int i = 0; i < 4; ++i) grid1_->setItem(r, i, new QTableWidgetItem(cells[i]));
  }
}

void FrmCarina::showLines() {
  grid2_->setRowCount(int(lines_.size()));
  for (int r = 0; r < int(lines_.size()); ++r) {
    const CustomsLine& l = lines_[r];
    const QStringList cells{cyr::toDisplay(l.artikal), cyr::toDisplay(l.opis), value::quantity(l.kolicina),
                            value::price(l.cena),      QString::number(l.group),  value::price(l.carina),
                            value::price(l.ddv),       value::price(l.trosoci)};
    for (int i = 0; i < cells.size(); ++i) grid2_->setItem(r, i, new QTableWidgetItem(cells[i]));
  }
}

void FrmCarina::showTotals() {
  const CustomsGroup t = groups_.totals();
  cyr::setCaption(findChild<QLabel*>("lblCarina"), value::amount(t.carina));
  cyr::setCaption(findChild<QLabel*>("lblDDV"), value::amount(t.ddv));
  cyr::setCaption(findChild<QLabel*>("lblTrosoci"), value::amount(t.trosoci));
}

void FrmCarina::assignSelectedGroup(int row) {
  if (row < 0 || row >= int(lines_.size())) return;
  const int sel = grid1_->currentRow();
  if (sel < 0 || !grid1_->item(sel, 0)) return;
  lines_[row].group = grid1_->item(sel, 0)->text().toInt();
  showLines();
}

void FrmCarina::saveGroup() {
  const auto number = value::readWhole(box("txtGrupa")->text());
  const auto c = readAmount(box("txtCarina"));
  const auto d = readAmount(box("txtDDV"));
  const auto t = readAmount(box("txtTrosoci"));
  if (!number || !c || !d || !t) {
    QLineEdit* bad = !number ? box("txtGrupa") : !c ? box("txtCarina") : !d ? box("txtDDV") : box("txtTrosoci");
    msgBox(FrmPriemMat::kMsgNotNumber + bad->text(), MsgIcon::Warning);
    focus::moveFocus(bad);
    return;
  }
  const CustomsGroup gr{*c, *d, *t};
  if (!CustomsGroups::acceptable(gr)) {
    msgBox(kMsgCustomsAmount, MsgIcon::Question, kTitleCustomsAmount);
    focus::moveFocus(box("txtCarina"));
    return;
  }
  if (!groups_.save(int(*number), gr)) {
    msgBox(FrmPriemMat::kMsgNotNumber + box("txtGrupa")->text(), MsgIcon::Warning);
    focus::moveFocus(box("txtGrupa"));
    return;
  }
  showGroups();
  cyr::setCaption(cmdIzlezi_, kCaptionIzlezi);
  showTotals();
  cmdZapisi_->setEnabled(false);
  box("txtGrupa")->setText(QString::number(groups_.nextNumber()));
  for (const char* n : {"txtCarina", "txtDDV", "txtTrosoci"}) box(n)->clear();
  focus::moveFocus(box("txtCarina"));
}

void FrmCarina::deleteGroup() {
  if (!askYesNo("Dali sakate da ja izbrisete prikazanata carinska grupa ?")) return;
  const auto n = value::readWhole(box("txtGrupa")->text());
  if (!n || !groups_.remove(int(*n))) return;
  showGroups();
  showTotals();
}

void FrmCarina::distribute() {
  distributeCustoms(lines_, groups_);
  showLines();
  // A write refused or failed keeps the groups and the shares shown, for
  // the next press.
  notice_->write(
      [this] {
        return writeCustoms(bazaFirma(), firma().DozvoliKorisnik, opened_.key, lines_, opened_.vidNalog,
                            opened_.profil, opened_.area);
      },
      [this] {
        // The receipt window shows the lines as they now stand, and changes
        // them from there.
        if (CostsOpener* o = costsOpener(asker_.data())) o->customsWritten();
      });
}

void FrmCarina::exitPressed() {
  if (cyr::caption(cmdIzlezi_) != kCaptionIzlezi) {
    cyr::setCaption(cmdIzlezi_, kCaptionIzlezi);
    for (const char* n : {"txtCarina", "txtDDV", "txtTrosoci"}) box(n)->setText(value::amount(Money()));
    return;
  }
  const CustomsGroup t = groups_.totals();
  QWidget* asker = askingReceiptWindow() ? askingReceiptWindow() : asker_.data();
  const bool prod = firma().caller(Caller::PriemProd) == 1;
  close();
  if (CostsOpener* o = costsOpener(asker))
    o->customsClosed(t.carina + t.trosoci);
  else if (asker)
    if (auto* l = asker->findChild<QWidget*>("lblCarina")) setControlValue(l, value::exact(t.carina + t.trosoci, 2));
  firma().caller(prod ? Caller::PriemProd : Caller::Priem) = 0;
}

void registerCostWindows() {
  registerWindow(FrmZavisniTrosoci::kName, [] { return new FrmZavisniTrosoci; });
  registerWindow(FrmCarina::kName, [] { return new FrmCarina; });
}

}  // namespace dx::materials
