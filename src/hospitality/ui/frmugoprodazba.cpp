#include "hospitality/ui/frmugoprodazba.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/numbering.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "hospitality/core/sale_posting.h"
#include "hospitality/core/sale_window.h"
#include "materials/core/journal_number.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/entry_window.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "materials/ui/invoice_window.h"

namespace dx::hospitality {

namespace {

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Disabled;
using materials::controls::Hidden;
using materials::controls::ReadOnly;
using materials::TransferMode;
namespace kit = materials::kit;
namespace controls = materials::controls;

constexpr Control kSaleWindowHead[] = {
    {Label, "lblMag", "del.objekt:", 0, 0},
    {Box, "txtSifMag", "", 0, 1},
    {Button, "cmdMagac", "...", 0, 2},
    {NameBox, "txtImeMag", "", 0, 3, 1, 3, ReadOnly},
    {Label, "lblDok", "dokument vid :", 0, 6},
    {Box, "txtVidDok", "", 0, 7},
    {Button, "cmdDokum", "...", 0, 8},
    {NameBox, "txtImeDok", "", 0, 9, 1, 3, ReadOnly},
    {Label, "lblBroj", "broj:", 1, 0},
    {Box, "txtBrojDok", "", 1, 1},
    {Label, "lblDatum", "datum", 1, 6},
    {Box, "txtDatum", "", 1, 7},
    {Label, "lblDospeva", "valuta", 1, 9},
    {Box, "txtDospeva", "", 1, 10},
    {Box, "txtVidNalog", "", 1, 11, 1, 1, Hidden},
    {Label, "lblKup", "kupuva~", 2, 0},
    {Box, "txtPartner", "", 2, 1},
    {Button, "cmdKup", "...", 2, 2},
    {NameBox, "txtImePartner", "", 2, 3, 1, 2, ReadOnly},
    {Button, "cmdPartner", "+", 2, 5, 1, 1, 0, "Pristap do sifrarnikot na delovni partneri"},
    {Label, "lblZabeleska", "napomena:", 2, 6},
    {NameBox, "txtZabeleska", "", 2, 7, 1, 5},
    {Box, "txtOrgDokum", "", 3, 0, 1, 1, Hidden},
    {Box, "txtOrgDatum", "", 3, 1, 1, 1, Hidden},
};

constexpr Control kSaleWindowLine[] = {
    {Label, "lblStavka", "#", 0, 0},
    {Label, "lblArtikal", "artikal", 0, 1},
    {Label, "lblEdm", "edm", 0, 4},
    {Box, "txtStavka", "", 1, 0, 1, 1, ReadOnly},
    {Box, "txtArtikal", "", 1, 1},
    {Button, "cmdArtikal", "...", 1, 2},
    {NameBox, "txtImeArtikal", "", 1, 3, 1, 1, ReadOnly},
    {NameBox, "txtEdm", "", 1, 4, 1, 1, ReadOnly},
    {Label, "lblImeArt", "", 2, 3},
    {Box, "txtGrupa", "", 2, 0, 1, 1, Hidden},
};

constexpr Control kAmounts[] = {
    {Label, "lblKolicina", "koli~ina", 0, 0},
    {Label, "lblProdazna", "prod.cena", 0, 1},
    {Label, "lblIznos", "iznos", 0, 2},
    {Label, "lblFaktCena", "nab.cena", 0, 3},
    {Label, "lblZalihaT", "zaliha", 0, 4},
    {Box, "txtKolicina", "", 1, 0},
    {Box, "txtProdazna", "", 1, 1},
    {Box, "txtIznos", "", 1, 2, 1, 1, ReadOnly},
    {Box, "txtFaktCena", "", 1, 3, 1, 1, ReadOnly},
    {Label, "lblZaliha", "", 1, 4},
    {Label, "lblDDV", "ddv", 2, 0, 1, 1, Hidden},
    {Box, "txtTarifa", "", 2, 1, 1, 1, Hidden},
    {Box, "txtProcent", "", 2, 2, 1, 1, Hidden},
    {Box, "txtDanok", "", 2, 3, 1, 1, Hidden},
};

constexpr Control kButtons[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0, 1, 1, Disabled},
    {Button, "cmdSnimi", "promeni", 0, 1, 1, 1, Disabled},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Button, "cmdPregled", "pregled ", 0, 3},
    {Button, "cmdKontiraj", "avtomat. kontirawe", 0, 4, 1, 1, Disabled},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 5},
    {Button, "cmdProdazba", "proda`.", 1, 0, 1, 1, Disabled},
    {Button, "cmdRazdolz", "zadol`.", 1, 1, 1, 1, Disabled},
    {Button, "cmdZadolz", "razdol`.", 1, 2, 1, 1, Disabled},
    {Button, "cmdPLT", "plt", 1, 3, 1, 1, Disabled},
    {Label, "lblVkupno", "vkupno", 1, 4},
    {Box, "txtVkupno", "", 1, 5, 1, 1, ReadOnly},
};

const char* const kHeaderBoxes[] = {"txtSifMag", "txtVidDok", "txtBrojDok", "txtStavka", "txtPartner",
                                    "txtDatum",  "txtDospeva", "cmdMagac", "cmdDokum"};
const char* const kPrints[] = {"cmdProdazba", "cmdRazdolz", "cmdZadolz", "cmdPLT"};

constexpr const char* kPrefixDospeva = "Pogresen datum na dospevanje: ";
constexpr const char* kMsgLineIncomplete =
    "Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!";

}  // namespace

FrmUgoProdazba::FrmUgoProdazba(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  controls::Controls made;
  auto* head = new QGridLayout;
  controls::place(this, head, kSaleWindowHead, 0, made);
  g->addLayout(head, 0, 0);
  head->setColumnStretch(12, 1);
  auto* line = new QGridLayout;
  controls::place(this, line, kSaleWindowLine, 0, made);
  line->setColumnStretch(5, 1);
  g->addLayout(line, 1, 0);
  auto* amounts = new QGridLayout;
  controls::place(this, amounts, kAmounts, 0, made);
  // The stock test's date limit.
  const materials::StockDateFrame stock = materials::stockDateFrame(this, "Frame1");
  optDatum_ = stock.upToDate;
  optDenes_ = stock.unlimited;
  amounts->addWidget(stock.frame, 0, 5, 2, 1);
  amounts->setColumnStretch(6, 1);
  g->addLayout(amounts, 2, 0);
  button("cmdPartner")->setMaximumWidth(32);
  grid_ = kit::readOnlyGrid(this, "DbGrid1", true);
  model_ = new materials::DocGridModel(this);
  using F = materials::CellFormat;
  model_->setColumns({{" #", F::Code},
                      {"  {ifra", F::Plain},
                      {"   opis", F::Plain},
                      {" edm", F::Plain},
                      {"  koli~ina", F::Quantity},
                      {"   prod.cena", F::Amount},
                      {"        prod.iznos", F::Amount}});
  grid_->setModel(model_);
  // The key columns the query carries stay out of sight.
  connect(model_, &QAbstractItemModel::modelReset, grid_, [this] {
    for (int i = 7; i < model_->columnCount(); ++i) grid_->setColumnHidden(i, true);
  });
  g->addWidget(grid_, 3, 0);
  g->setRowStretch(3, 1);
  auto* buttons = new QGridLayout;
  controls::place(this, buttons, kButtons, 0, made);
  buttons->setColumnStretch(6, 1);
  g->addLayout(buttons, 4, 0);

  // The keys: store, kind, number, date, due date, buyer, note, article,
  // quantity, price, the save button.
  KeyRule digits;
  digits.allowed = kSetDigits;
  keyRuleChain(digits, {box("txtSifMag"), box("txtVidDok")}, box("txtBrojDok"));
  keyRuleChain(digits, {box("txtPartner")}, box("txtZabeleska"));
  const KeyRule enter = KeyRule::enterOnly(nullptr);
  keyRuleChain(enter, {box("txtBrojDok"), box("txtDatum"), box("txtDospeva")}, box("txtPartner"));
  keyRuleChain(enter, {box("txtZabeleska"), box("txtArtikal")}, box("txtKolicina"));
  KeyRule number;
  number.allowed = kSetProductionQuantity;
  number.conversion = DecimalConversion::CommaToPoint;
  // Enter in the price box opens the save button (below).
  keyRuleChain(number, {box("txtKolicina"), box("txtProdazna")}, nullptr);
  connect(box("txtProdazna"), &QLineEdit::returnPressed, this, [this] {
    if (state_.canSaveLine() || state_.mode() == TransferMode::Review) {
      button("cmdZapisi")->setEnabled(state_.canSaveLine());
      focus::moveFocusLater(state_.canSaveLine() ? static_cast<QWidget*>(button("cmdZapisi"))
                                                 : static_cast<QWidget*>(button("cmdSnimi")));
    }
  });

  focus::onEnter(box("txtVidDok"), [this] { checkStore(); });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtDatum"), [this] {
    if (box("txtBrojDok")->text().trimmed().isEmpty()) {
      msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
      focus::moveFocusLater(box("txtBrojDok"));
    }
    if (whole("txtVidDok").value_or(0) == 0) {
      msgBox("Molam vnesete vid na dokument", MsgIcon::Question, "POGRESEN VID NA DOKUMENT !!!");
      focus::moveFocusLater(box("txtVidDok"));
    }
    if (whole("txtSifMag").value_or(0) == 0) {
      msgBox("Molam vnesete broj na deloven objekt", MsgIcon::Question, "POGRESEN DELOVEN OBJEKT !!!");
      focus::moveFocusLater(box("txtSifMag"));
    }
  });
  focus::onLeave(box("txtDatum"), [this] {
    if (!ProveriDatum(box("txtDatum")->text(), kPrefixDatum, box("txtDatum"))) return;
    materials::dateLocked(value::readDate(box("txtDatum")->text()), box("txtDatum"), box("txtSifMag"));
  });
  focus::onLeave(box("txtDospeva"), [this] {
    ProveriDatum(box("txtDospeva")->text(), kPrefixDospeva, box("txtDospeva"));
  });
  focus::onEnter(box("txtPartner"), [this] {
    if (box("txtDatum")->text().trimmed().isEmpty()) focus::moveFocusLater(box("txtDatum"));
  });
  focus::onEnter(box("txtZabeleska"), [this] { checkBuyer(); });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onLeave(box("txtArtikal"), [this] { materials::articleBlankToZero(box("txtArtikal")); });
  focus::onEnter(box("txtEdm"), [this] { materials::articleNamed(box("txtImeArtikal"), box("txtArtikal")); });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  focus::onLeave(box("txtKolicina"), [this] { leaveQuantity(); });
  focus::onEnter(box("txtProdazna"), [this] { enterPrice(); });
  focus::onLeave(box("txtProdazna"), [this] { leavePrice(); });
  focus::onEnter(button("cmdZapisi"), [this] {
    const double q = value::readNumber(box("txtKolicina")->text()).value_or(0);
    const double p = value::readNumber(box("txtProdazna")->text()).value_or(0);
    box("txtIznos")->setText(value::amount(Money::fromDouble(p).times(q)));
  });

  auto pick = [this](const char* list) { requestPick(Caller::Faktura, kPick, list, this); };
  connect(button("cmdMagac"), &QPushButton::clicked, this, [pick] { pick("frmDelobj1"); });
  connect(button("cmdDokum"), &QPushButton::clicked, this, [pick] { pick("frmViddok1"); });
  connect(button("cmdKup"), &QPushButton::clicked, this, [pick] { pick("frmDelPar1"); });
  connect(button("cmdArtikal"), &QPushButton::clicked, this, [pick] { pick("frmArtikal1"); });
  connect(button("cmdPartner"), &QPushButton::clicked, this, [] { showWindow("frmDelPar"); });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow("frmFaktPreglMat"))
      if (auto* b = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocusLater(b);
  });
  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { saveLine(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdKontiraj"), &QPushButton::clicked, this, [this] { post(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  connect(button("cmdProdazba"), &QPushButton::clicked, this, [this] { print(SalePrintMode::Sale); });
  connect(button("cmdRazdolz"), &QPushButton::clicked, this, [this] { print(SalePrintMode::Charge); });
  connect(button("cmdZadolz"), &QPushButton::clicked, this, [this] { print(SalePrintMode::Discharge); });
  connect(button("cmdPLT"), &QPushButton::clicked, this, [this] { print(SalePrintMode::Plt); });
  installPickKeys(grid_, [this] { pickLine(); });

  clearForm();
  box("txtBrojDok")->setText(" ");
  box("txtStavka")->setText("1");
  box("txtVkupno")->setText(value::amount(Money()));
  kit::holdsDocColumns(this);
  showGrid();
  applyState();
  // Another station's or window's change of the sale shows before the next
  // action.
  changes_ = new doc::ChangeNotice(this, sale_, [this] { showChanged(); });
  placeCentered(this, 12075, 7605);
}

FrmUgoProdazba::~FrmUgoProdazba() = default;

QLineEdit* FrmUgoProdazba::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmUgoProdazba::button(const char* n) const { return findChild<QPushButton*>(n); }

void FrmUgoProdazba::dropOwnPick() {
  // Another window's question to the same lists stays as it is.
  if (firma().caller(Caller::Faktura) == kPick) firma().caller(Caller::Faktura) = 0;
}

std::optional<int> FrmUgoProdazba::whole(const char* n) const {
  const std::optional<qint64> v = value::readWhole(box(n)->text().trimmed());
  if (!v || *v < 0 || *v > 99999) return std::nullopt;
  return int(*v);
}

SaleHead FrmUgoProdazba::head() const {
  SaleHead h;
  h.magacin = whole("txtSifMag").value_or(0);
  h.vidDok = whole("txtVidDok").value_or(0);
  h.brojDok = box("txtBrojDok")->text();
  h.vidNalog = box("txtVidNalog")->text();
  h.datum = value::readDate(box("txtDatum")->text());
  h.dospeva = value::readDate(box("txtDospeva")->text());
  h.orgDatum = value::readDate(box("txtOrgDatum")->text());
  h.orgDokum = box("txtOrgDokum")->text();
  h.zabeleska = kit::text(box("txtZabeleska"));
  if (h.zabeleska.isEmpty()) h.zabeleska = " ";
  h.partner = value::readWhole(box("txtPartner")->text().trimmed()).value_or(0);
  h.imePartner = kit::text(box("txtImePartner"));
  return h;
}

void FrmUgoProdazba::headerEnabled(bool on) {
  for (const char* n : kHeaderBoxes) findChild<QWidget*>(n)->setEnabled(on);
}

void FrmUgoProdazba::printsEnabled(bool on) {
  for (const char* n : kPrints) button(n)->setEnabled(on);
}

void FrmUgoProdazba::applyState() {
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  button("cmdBrisi")->setEnabled(state_.canDelete());
  button("cmdSnimi")->setEnabled(state_.canDelete());
  if (!state_.canSaveLine()) button("cmdZapisi")->setEnabled(false);
  if (state_.posted()) button("cmdKontiraj")->setEnabled(false);
  // A picked line shows its own number.
  if (state_.mode() != TransferMode::Review) box("txtStavka")->setText(QString::number(state_.nextStavka()));
}

void FrmUgoProdazba::clearLine() {
  box("txtEdm")->clear();
  for (const char* n : {"txtKolicina", "txtProdazna", "txtIznos"}) box(n)->setText("0");
  checked_ = false;
}

void FrmUgoProdazba::clearForm() {
  box("txtSifMag")->setText("20");
  box("txtVidDok")->setText("47");
  box("txtBrojDok")->setText("0");
  box("txtStavka")->setText("1");
  const QString today = value::date(firma().RabotenDatum);
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) box(n)->setText(today);
  box("txtPartner")->setText("1");
  for (const char* n : {"txtImePartner", "txtOrgDokum", "txtZabeleska"}) kit::setText(box(n), " ");
  for (const char* n : {"txtArtikal", "txtImeArtikal", "txtEdm"}) kit::setText(box(n), "");
  findChild<QLabel*>("lblImeArt")->clear();
  for (const char* n : {"txtKolicina", "txtGrupa", "txtFaktCena", "txtProdazna", "txtDanok", "txtTarifa",
                        "txtProcent", "txtIznos"})
    box(n)->setText("0");
  cyr::setCaption(findChild<QLabel*>("lblZaliha"), "");
  kit::showName(box("txtImeMag"), kit::kSqlStore, "20");
  checked_ = false;
  sale_.clear();
}

void FrmUgoProdazba::checkStore() {
  if (box("txtSifMag")->text().trimmed().isEmpty()) box("txtSifMag")->setText("0");
  // A read that fails is told once, the name kept, no list asked.
  if (kit::showName(box("txtImeMag"), kit::kSqlStore, box("txtSifMag")->text()) != kit::Looked::Missing) return;
  const kit::RowLookup any = kit::anyRow("dDelObj");
  if (!kit::lookUpFailed(this, any) && any.found) requestPick(Caller::Faktura, kPick, "frmDelobj1", this);
}

void FrmUgoProdazba::enterNumber() {
  state_.enterNumber();
  kit::setText(box("txtImeDok"), "");
  if (box("txtVidDok")->text().trimmed().isEmpty()) box("txtVidDok")->setText("0");
  const int kind = whole("txtVidDok").value_or(0);
  const ResultOf<std::optional<SaleKind>> k = readSaleKind(bazaFirma(), kind);
  if (!reportResult(k)) return;
  dropOwnPick();
  if (k.value) {
    kit::setText(box("txtImeDok"), k.value->opis);
    box("txtVidNalog")->setText(k.value->vidNalog);
  } else {
    requestPick(Caller::Faktura, kPick, "frmViddok1", this);
  }
  const ResultOf<QString> n = numbering::proposeOutletSaleNumber(bazaFirma(), whole("txtSifMag").value_or(0), kind);
  if (reportResult(n)) box("txtBrojDok")->setText(n.value);
  box("txtBrojDok")->selectAll();
}

void FrmUgoProdazba::leaveNumber() {
  const SaleHead typed = head();
  const ResultOf<std::optional<StoredSale>> s =
      readStoredSale(bazaFirma(), typed.magacin, typed.vidDok, typed.brojDok);
  if (!reportResult(s)) return;
  int highest = 0;
  if (s.value) {
    highest = s.value->highest;
    showHead(*s.value);
    focus::moveFocusLater(box("txtArtikal"));
  }
  state_.openNote(highest, false);
  readSale();
  showGrid();
  showTotal();
  applyState();
  checkPosted(true);
}

void FrmUgoProdazba::showHead(const StoredSale& s) {
  const SaleHead& h = s.head;
  box("txtDatum")->setText(value::date(h.datum));
  box("txtDospeva")->setText(value::date(h.dospeva));
  kit::setText(box("txtZabeleska"), h.zabeleska);
  box("txtOrgDokum")->setText(h.orgDokum);
  box("txtOrgDatum")->setText(value::date(h.orgDatum));
  box("txtPartner")->setText(QString::number(h.partner));
  kit::setText(box("txtImePartner"), h.imePartner);
}

void FrmUgoProdazba::readSale() {
  // A read that fails leaves no record: the next save finds the sale itself.
  if (!sale_.load(bazaFirma(), saleKey(head()))) sale_.clear();
}

void FrmUgoProdazba::showChanged() {
  if (sale_.lineCount() == 0) {
    // Deleted meanwhile: the header opens again, as after its last line
    // deleted here; a line being typed stays, a picked one is gone.
    if (state_.mode() == TransferMode::Review) clearLine();
    state_.deleted(0);
    headerEnabled(true);
    printsEnabled(false);
    button("cmdKontiraj")->setEnabled(false);
  } else {
    const int highest = int(sale_.lineNumber(0));
    const SaleHead h = head();
    const ResultOf<std::optional<StoredSale>> s = readStoredSale(bazaFirma(), h.magacin, h.vidDok, h.brojDok);
    if (s && s.value) showHead(*s.value);
    if (state_.mode() == TransferMode::Review && sale_.findLine(picked_) < 0) {
      // The picked line is gone: the line entry again.
      state_.deleted(highest);
      clearLine();
    }
    // The next line follows the highest as stored.
    state_.lineSaved(highest);
  }
  showGrid();
  showTotal();
  applyState();
  if (state_.mode() != TransferMode::Review) {
    button("cmdSnimi")->setEnabled(false);
    button("cmdBrisi")->setEnabled(false);
  }
  checkPosted(false);
  // The stock of the line being typed, as it stands after the change.
  if (checked_ && state_.mode() == TransferMode::Entry) checkLine(false);
}

bool FrmUgoProdazba::checkPosted(bool tell) {
  const ResultOf<bool> posted = isSalePosted(bazaFirma(), head());
  if (!reportResult(posted) || !posted.value) return false;
  state_.openNote(state_.nextStavka() - 1, true);
  for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdKontiraj", "cmdZapisi"}) button(n)->setEnabled(false);
  applyState();
  if (tell) msgBox(materials::postedMessage(), MsgIcon::Information);
  return true;
}

void FrmUgoProdazba::checkBuyer() {
  if (box("txtPartner")->text().trimmed().isEmpty()) box("txtPartner")->setText("0");
  const qint64 partner = value::readWhole(box("txtPartner")->text().trimmed()).value_or(0);
  if (partner == 0) {
    msgBox(kMsgNoBuyer, MsgIcon::Question, "POGRESEN DELOVEN PARTNER !!!");
    focus::moveFocusLater(box("txtPartner"));
  }
  dropOwnPick();
  // A read that fails is told once, the name kept, no list asked.
  if (kit::showName(box("txtImePartner"), kit::kSqlPartner, box("txtPartner")->text()) != kit::Looked::Missing)
    return;
  const kit::RowLookup any = kit::anyRow("dDobkup");
  if (!kit::lookUpFailed(this, any) && any.found) requestPick(Caller::Faktura, kPick, "frmDelPar1", this);
}

void FrmUgoProdazba::enterArticle() {
  // A list's answer on its way keeps the line as it is.
  const bool pending = firma().caller(Caller::Faktura) == kPick;
  const bool fresh = state_.enterArticle(pending);
  if (state_.mode() == TransferMode::Entry) {
    if (fresh) clearLine();
    headerEnabled(false);
    if (state_.hasLines()) {
      printsEnabled(true);
      button("cmdKontiraj")->setEnabled(!state_.posted());
    }
  }
  applyState();
  box("txtArtikal")->selectAll();
}

bool FrmUgoProdazba::lookUpArticle() {
  materials::articleBlankToZero(box("txtArtikal"));
  const ResultOf<std::optional<SaleArticle>> a = readSaleArticle(bazaFirma(), box("txtArtikal")->text());
  if (!reportResult(a)) return false;
  dropOwnPick();
  if (!a.value) {
    requestPick(Caller::Faktura, kPick, "frmArtikal1", this);
    return false;
  }
  const SaleArticle& s = *a.value;
  kit::setText(box("txtImeArtikal"), s.opis);
  // The Latin name as it is written, not in the display font.
  findChild<QLabel*>("lblImeArt")->setText(s.opis1);
  kit::setText(box("txtEdm"), s.data.edm);
  box("txtGrupa")->setText(QString::number(s.data.grupa));
  box("txtTarifa")->setText(QString::number(s.data.tarifa));
  box("txtProcent")->setText(QString::number(s.data.procent));
  if (const auto p = outletListPrice(whole("txtSifMag").value_or(0), s.data.cena1, s.data.cena2, s.data.cena3))
    box("txtProdazna")->setText(value::exact(*p, 2));
  return true;
}

void FrmUgoProdazba::enterQuantity() {
  if (state_.mode() == TransferMode::Entry && value::readNumber(box("txtKolicina")->text()).value_or(1) == 0)
    box("txtKolicina")->clear();
  lookUpArticle();
  box("txtKolicina")->selectAll();
}

void FrmUgoProdazba::leaveQuantity() {
  if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
  checkLine(true);
}

void FrmUgoProdazba::checkLine(bool tell) {
  check_ = {};
  checked_ = false;
  const std::optional<double> sold = value::readNumber(box("txtKolicina")->text());
  if (!sold || !(*sold > 0)) return;
  const ResultOf<RecipeCheck> c = checkSaleRecipe(bazaFirma(), whole("txtSifMag").value_or(0),
                                                  box("txtArtikal")->text(), *sold,
                                                  value::readDate(box("txtDatum")->text()), optDatum_->isChecked());
  if (!c) {
    if (tell) reportResult(c);
    return;
  }
  check_ = c.value;
  checked_ = true;
  if (check_.pokriva) cyr::setCaption(findChild<QLabel*>("lblZaliha"), QString::number(*check_.pokriva));
  if (tell && check_.outcome == RecipeOutcome::NoRecipe) {
    msgBox(check_.message, MsgIcon::Information);
    focus::moveFocusLater(box("txtArtikal"));
  } else if (tell && check_.outcome == RecipeOutcome::Stopped) {
    msgBox(check_.message, MsgIcon::Information);
    focus::moveFocusLater(box("txtKolicina"));
  }
  box("txtFaktCena")->setText(value::exact(check_.cena, 4));
  if (whole("txtVidDok").value_or(0) == kKindAtCost) box("txtProdazna")->setText(value::exact(check_.cena, 4));
}

void FrmUgoProdazba::enterPrice() {
  if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
  stavkaIspravna_ = 1;
  if (value::readNumber(box("txtKolicina")->text()).value_or(0) == 0) {
    msgBox(kMsgSmallQuantity, MsgIcon::Information, kTitleSmallQuantity);
    stavkaIspravna_ = 0;
    focus::moveFocusLater(box("txtKolicina"));
  }
  box("txtProdazna")->selectAll();
}

void FrmUgoProdazba::leavePrice() {
  if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
  const double q = value::readNumber(box("txtKolicina")->text()).value_or(0);
  if (q == 0) {
    msgBox(kMsgNoSaleQuantity, MsgIcon::Question);
    stavkaIspravna_ = 0;
    focus::moveFocusLater(box("txtKolicina"));
  }
  if (box("txtProdazna")->text().trimmed().isEmpty()) box("txtProdazna")->setText("0");
  const Money price = Money::fromDouble(value::readNumber(box("txtProdazna")->text()).value_or(0));
  if (stavkaIspravna_ == 1 && price.isZero()) {
    msgBox(kMsgNoSalePrice, MsgIcon::Question);
    stavkaIspravna_ = 0;
    focus::moveFocusLater(box("txtKolicina"));
  }
  if (stavkaIspravna_ == 1 && price < check_.cena) {
    box("txtIznos")->setText(value::amount(price.times(q)));
    msgBox(kMsgBelowCost, MsgIcon::Critical, kTitleBelowCost);
  }
  if (stavkaIspravna_ == 1)
    box("txtDanok")->setText(value::exact(vatWithin(price, value::readNumber(box("txtProcent")->text()).value_or(0)), 4));
  if (state_.mode() == TransferMode::Review) focus::moveFocusLater(button("cmdSnimi"));
}

bool FrmUgoProdazba::saveLine() {
  stavkaIspravna_ = 1;
  auto fail = [this](const QString& text, MsgIcon icon, const char* title, const char* focusBox) {
    msgBox(text, icon, title);
    stavkaIspravna_ = 0;
    focus::moveFocusLater(box(focusBox));
  };
  if (box("txtBrojDok")->text().trimmed().isEmpty())
    fail(materials::kMsgNoNumber, MsgIcon::Critical, materials::kTitleNoNumber, "txtBrojDok");
  if (box("txtPartner")->text().trimmed().isEmpty())
    fail(materials::kMsgNoBuyer, MsgIcon::Critical, materials::kTitleNoBuyer, "txtPartner");
  if (kit::text(box("txtZabeleska")).isEmpty()) kit::setText(box("txtZabeleska"), " ");
  if (box("txtArtikal")->text().trimmed().isEmpty())
    fail(materials::kMsgArticleMissing, MsgIcon::Critical, materials::kTitleArticleMissing, "txtArtikal");
  if (box("txtKolicina")->text().trimmed().isEmpty()) {
    box("txtKolicina")->setText("0");
    fail(materials::kMsgQuantityMissing, MsgIcon::Critical, materials::kTitleQuantityMissing, "txtKolicina");
  }
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  if (!q || *q < 0.01) fail(kMsgSmallQuantity, MsgIcon::Information, kTitleSmallQuantity, "txtKolicina");
  if (whole("txtVidDok").value_or(0) < 80 && state_.mode() == TransferMode::Entry && checked_ &&
      check_.shortOfStock())
    fail(QString::fromLatin1(kMsgShortStock).arg(materials::stockNumber(check_.zaliha)), MsgIcon::Critical,
         kTitleShortStock, "txtKolicina");
  if (box("txtProdazna")->text().trimmed().isEmpty()) {
    box("txtProdazna")->setText("0");
    fail(materials::kMsgPriceMissing, MsgIcon::Critical, materials::kTitlePriceMissing, "txtProdazna");
  }
  if (box("txtProcent")->text().trimmed().isEmpty()) {
    if (box("txtArtikal")->text().trimmed().isEmpty()) focus::moveFocusLater(box("txtArtikal"));
    else lookUpArticle();
  }
  if (stavkaIspravna_ != 1) {
    msgBox(kMsgLineIncomplete, MsgIcon::Warning, "Nepotpoln vnes !!!");
    box("txtSifMag")->setEnabled(true);
    focus::moveFocusLater(box("txtSifMag"));
    return false;
  }
  if (state_.posted()) return false;
  const Money price = Money::fromDouble(value::readNumber(box("txtProdazna")->text()).value_or(0));
  box("txtIznos")->setText(value::amount(price.times(*q).roundHalfEven(2)));
  box("txtDanok")->setText(value::exact(vatWithin(price, value::readNumber(box("txtProcent")->text()).value_or(0)), 4));
  // ZapisiStavka: a picked line writes nothing.
  if (state_.mode() == TransferMode::Entry) {
    const SaleHead h = head();
    SaleLineOptions o;
    o.newDocument = state_.isNew();
    o.upToDate = optDatum_->isChecked();
    o.read = doc::asReadOf(sale_);
    // The line's rows are the notice's write: a failure is said once.
    ResultOf<SavedSaleLine> s;
    if (!changes_->write([&]() -> Result {
          s = saveSaleLine(bazaFirma(), firma().DozvoliKorisnik, h, {box("txtArtikal")->text(), *q, price}, o);
          return s;
        })) {
      // A failure was said; the line typed stays and the focus on the save,
      // for the same save again.
      if (!s.isRefused()) return false;
      if (s.refusedBecause(SaleRefusal::NumberTaken)) {
        const ResultOf<QString> n = numbering::proposeOutletSaleNumber(bazaFirma(), h.magacin, h.vidDok);
        if (n) box("txtBrojDok")->setText(n.value);
      }
      if (s.refusedBecause(SaleRefusal::Posted)) checkPosted(false);
      if (s.refusedBecause(doc::DocRefusal::DocumentChanged)) {
        leaveNumber();
        return false;
      }
      focus::moveFocusLater(box(s.refusedBecause(SaleRefusal::NoRecipe) ? "txtArtikal" : "txtKolicina"));
      return false;
    }
    readSale();
    state_.lineSaved(s.value.stavka);
    showGrid();
    showTotal();
    applyState();
  }
  for (const char* n : {"txtArtikal", "txtImeArtikal"}) kit::setText(box(n), "");
  findChild<QLabel*>("lblImeArt")->clear();
  checked_ = false;
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmUgoProdazba::pickLine() {
  if (state_.posted() || !state_.pick()) return;
  picked_ = 0;
  const QModelIndex cur = grid_->currentIndex();
  if (cur.isValid()) {
    const int stavka = model_->record(cur.row()).value("matStavka").toInt();
    const ResultOf<std::optional<StoredSaleLine>> l = readSaleLine(bazaFirma(), head(), stavka);
    if (reportResult(l) && l.value) {
      const StoredSaleLine& s = *l.value;
      picked_ = s.stavka;
      // The price box warns against the picked line's own cost.
      check_ = {};
      check_.cena = s.faktCena;
      box("txtStavka")->setText(QString::number(s.stavka));
      box("txtArtikal")->setText(s.artikal);
      kit::setText(box("txtEdm"), s.edm);
      box("txtKolicina")->setText(QString::number(s.kolicina));
      box("txtGrupa")->setText(QString::number(s.grupa));
      box("txtFaktCena")->setText(value::exact(s.faktCena, 4));
      box("txtProdazna")->setText(value::exact(s.prodazna, 2));
      box("txtDanok")->setText(value::exact(s.danok, 4));
      box("txtTarifa")->setText(QString::number(s.tarifa));
      box("txtProcent")->setText(QString::number(s.procent));
      box("txtIznos")->setText(value::amount(s.prodazna.times(s.kolicina)));
      const ResultOf<std::optional<SaleArticle>> a = readSaleArticle(bazaFirma(), s.artikal);
      if (a && a.value) {
        kit::setText(box("txtImeArtikal"), a.value->opis);
        findChild<QLabel*>("lblImeArt")->setText(a.value->opis1);
        kit::setText(box("txtEdm"), a.value->data.edm);
      }
    }
  }
  button("cmdSnimi")->setEnabled(true);
  button("cmdBrisi")->setEnabled(true);
  button("cmdZapisi")->setEnabled(false);
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  focus::moveFocusLater(box("txtArtikal"));
}

void FrmUgoProdazba::deleteLine() {
  if (state_.posted() || state_.mode() != TransferMode::Review) return;
  const int stavka = picked_;
  int left = state_.nextStavka() - 1;
  bool gone = false;
  if (askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) {
    // The line's rows go through the notice's write: a failure is said once.
    if (changes_->write([&] { return deleteSaleLine(bazaFirma(), firma().DozvoliKorisnik, head(), stavka); })) {
      const ResultOf<std::optional<StoredSale>> s =
          readStoredSale(bazaFirma(), whole("txtSifMag").value_or(0), whole("txtVidDok").value_or(0),
                         box("txtBrojDok")->text());
      left = s && s.value ? s.value->highest : 0;
      readSale();
      showGrid();
      msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
      gone = left == 0;
      clearLine();
      focus::moveFocusLater(grid_);
    } else if (changes_->lastWrite().refusedBecause(SaleRefusal::Posted)) {
      checkPosted(false);
    }
  }
  state_.deleted(left);
  showTotal();
  applyState();
  button("cmdSnimi")->setEnabled(false);
  button("cmdBrisi")->setEnabled(false);
  if (gone) {
    headerEnabled(true);
    printsEnabled(false);
    button("cmdKontiraj")->setEnabled(false);
    msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, "CELOSNI IZBRISAN DOKUMENT !!!");
    focus::moveFocusLater(box("txtSifMag"));
  } else {
    button("cmdZapisi")->setEnabled(state_.canSaveLine());
    focus::moveFocusLater(box("txtArtikal"));
  }
}

bool FrmUgoProdazba::post() {
  if (state_.posted()) return false;
  if (!kontirajUgoProdazba(bazaFirma(), firma().DozvoliKorisnik, head())) return false;
  checkPosted(false);
  return true;
}

void FrmUgoProdazba::print(SalePrintMode mode) {
  SalePrintHead h;
  h.magacin = whole("txtSifMag").value_or(0);
  h.vidDok = whole("txtVidDok").value_or(0);
  h.brojDok = box("txtBrojDok")->text();
  if (mode == SalePrintMode::Plt) {
    const ResultOf<report::Launch> l = printSalePlt(bazaFirma(), h);
    if (reportResult(l)) report::showReport(l.value, this);
    return;
  }
  report::showReport(printSaleNote(h, mode), this);
}

void FrmUgoProdazba::showGrid() {
  const SaleHead h = head();
  reportResult(model_->show(bazaFirma(), saleGridQuery(bazaFirma(), h.magacin, h.vidDok, h.brojDok)));
}

void FrmUgoProdazba::showTotal() {
  // The total of the rows as the window read them.
  vkupenIznos_ = sale_.total("iznos");
  box("txtVkupno")->setText(value::amount(vkupenIznos_));
}

void FrmUgoProdazba::finish() {
  state_.finished();
  clearForm();
  box("txtBrojDok")->setText(" ");
  vkupenIznos_ = Money();
  box("txtVkupno")->setText(value::amount(vkupenIznos_));
  showGrid();
  headerEnabled(true);
  for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdKontiraj", "cmdZapisi"}) button(n)->setEnabled(false);
  printsEnabled(false);
  applyState();
  focus::moveFocusLater(box("txtSifMag"));
}

void FrmUgoProdazba::exitButton() {
  if (cyr::caption(button("cmdIzlez")) == kCaptionIzleziDoc) {
    close();
    return;
  }
  finish();
}

void registerSaleWindow() { registerWindow(FrmUgoProdazba::kName, [] { return new FrmUgoProdazba; }); }

}  // namespace dx::hospitality
