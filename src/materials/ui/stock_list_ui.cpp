#include "materials/ui/stock_list_ui.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/stock_list.h"

namespace dx::materials {

bool mayViewStock() {
  if (firma().DozvoliKorisnik.level("dozSostojbaMat") >= 1) return true;
  msgBox(QString::fromLatin1(kMsgNoStockAccess), MsgIcon::Critical);
  return false;
}

bool mayView(const char* field, const char* refusal) {
  if (firma().DozvoliKorisnik.level(field) >= 1) return true;
  msgBox(QString::fromLatin1(refusal), MsgIcon::Information);
  return false;
}

std::optional<qint64> wholeNumber(const QLineEdit* box, const char* notNumber) {
  const std::optional<qint64> n = ledger::codeNumber(box->text());
  if (!n) msgBox(QString::fromLatin1(notNumber) + box->text(), MsgIcon::Information);
  return n;
}

std::optional<QDate> periodDate(const QLineEdit* box, const char* prefix) {
  const QDate d = value::readDate(box->text());
  if (d.isValid()) return d;
  msgBox(QString::fromLatin1(prefix) + box->text(), MsgIcon::Question);
  return std::nullopt;
}

void holdsListHead(const ListHeadBoxes& b, int groupDigits) {
  holdsValues(b.magacin, schema::ColType::Long, value::Format::Default, 6);
  holdsValues(b.datPoc, schema::ColType::Date);
  holdsValues(b.datZav, schema::ColType::Date);
  holdsValues(b.grupa1, schema::ColType::Long, value::Format::Default, groupDigits);
  holdsValues(b.grupa2, schema::ColType::Long, value::Format::Default, groupDigits);
  if (b.partner) holdsValues(b.partner, schema::ColType::Long, value::Format::Default, 5);
  if (b.vid) holdsValues(b.vid, schema::ColType::Long, value::Format::Default, 3);
}

std::optional<ListHeadCodes> readListHead(const ListHeadBoxes& b) {
  for (QLineEdit* blank : {b.vid, b.partner})
    if (blank && blank->text().trimmed().isEmpty()) blank->setText("0");
  ListHeadCodes c;
  const std::optional<QDate> od = periodDate(b.datPoc, kPrefixPocetenDatum);
  if (!od) return std::nullopt;
  const std::optional<QDate> doo = periodDate(b.datZav, kPrefixKraenDatum);
  if (!doo) return std::nullopt;
  c.od = *od;
  c.doo = *doo;
  const struct {
    const QLineEdit* box;
    const char* notNumber;
    qint64* into;
  } codes[] = {{b.magacin, ledger::kMsgMagacinNeBroj, &c.magacin}, {b.grupa1, kMsgGrupaNeBroj, &c.grupaOd},
               {b.grupa2, kMsgGrupaNeBroj, &c.grupaDo},           {b.partner, ledger::kMsgPartnerNeBroj, &c.partner},
               {b.vid, kMsgVidNeBroj, &c.vid}};
  for (const auto& code : codes) {
    if (!code.box) continue;
    const std::optional<qint64> n = wholeNumber(code.box, code.notNumber);
    if (!n) return std::nullopt;
    *code.into = *n;
  }
  return c;
}

QString defaultStart() {
  const int year = firma().AktivnaGodina > 0 ? firma().AktivnaGodina : today().year();
  return value::date(QDate(year, 1, 1));
}

QString defaultEnd() {
  if (firma().RabotenDatum.isValid()) return value::date(firma().RabotenDatum);
  const int year = firma().AktivnaGodina > 0 ? firma().AktivnaGodina : today().year();
  return value::date(rabotenDatumZa(year, today()));
}

namespace {

constexpr const char* kSiteDokumenti = "site dokumenti";

}  // namespace

QVBoxLayout* StockWindow::makeButtons() {
  cmdPregled_ = finance::button(this, "cmdPregled", "prika`i");
  cmdPecati_ = finance::button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = finance::button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  return buttons;
}

void StockWindow::layOut(QVBoxLayout* main, QLayout* head, QLayout* options, QWidget* beside, QVBoxLayout* buttons,
                         QAbstractItemModel* model, const std::vector<int>& widthsTw) {
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  if (options) top->addLayout(options);
  if (beside) top->addWidget(beside);
  top->addLayout(buttons);
  main->addLayout(top);
  grid_ = cards::resultGrid(this, "Grid1", model, widthsTw);
  main->addWidget(grid_, 1);
}

void StockWindow::addTotals(QVBoxLayout* main, const char* captionName, std::initializer_list<QLineEdit*> totals) {
  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  if (captionName) foot->addWidget(finance::label(this, captionName, "Vkupno:"));
  for (QLineEdit* t : totals)
    if (t) foot->addWidget(t);
  main->addLayout(foot);
}

void StockWindow::leaveGrid() {
  if (grid_->hasFocus()) cmdPregled_->setFocus();
}

StockHead StockHead::make(QWidget* w, const StockHeadDef& d) {
  StockHead h;
  h.def = d;
  h.magacin = finance::box(w, "txtMagacin", 6, QString::fromLatin1(d.storeAtLoad));
  auto* cmdMagacin1 = cyr::signButton(w, "cmdMagacin1", "...");
  h.imeMagacin = finance::label(w, "lblImeMagacin", " ");
  if (d.maskedDates) {
    auto* od = new DateBox(w);
    auto* doo = new DateBox(w);
    od->setObjectName("txtDatPoc");
    doo->setObjectName("txtDatZav");
    od->setMode(3);
    doo->setMode(1);
    od->setPrefix(kPrefixPocetenDatum);
    doo->setPrefix(kPrefixKraenDatum);
    od->setText(defaultStart());
    doo->setText(defaultEnd());
    h.datPoc = od;
    h.datZav = doo;
  } else {
    h.datPoc = finance::box(w, "txtDatPoc", 10, defaultStart());
    h.datZav = finance::box(w, "txtDatZav", 10, defaultEnd());
  }
  h.grupa1 = finance::box(w, "txtGrupa1", 4, QString::fromLatin1(d.grupaOd));
  auto* cmdGrupa1 = cyr::signButton(w, "cmdGrupa1", "...");
  h.grupa2 = finance::box(w, "txtGrupa2", 4, QString::fromLatin1(d.grupaDo));
  auto* cmdGrupa = cyr::signButton(w, "cmdGrupa", "...");
  h.partner = finance::box(w, "txtSifDob", 5, "0");
  auto* cmdDobkup = cyr::signButton(w, "cmdDobkup", "...");
  h.imePartner = finance::label(w, "lblImeDob", ledger::kSitePartneri);
  h.vid = finance::box(w, d.kindBox, 3, "0");
  auto* cmdViddok1 = cyr::signButton(w, "cmdViddok1", "...");
  h.imeVid = finance::label(w, "lblImeDok", kSiteDokumenti);
  h.artikal = finance::box(w, "txtArtikal", d.articleWidth);
  h.artikal->hide();
  for (QLabel* l : {h.imeMagacin, h.imePartner, h.imeVid}) ledger::holdsNameRoom(l);
  holdsListHead({h.datPoc, h.datZav, h.magacin, h.grupa1, h.grupa2, h.partner, h.vid});

  QGridLayout* head = h.grid = new QGridLayout;
  int r = 0;
  head->addWidget(finance::label(w, "Label1", d.storeCaption), r, 0);
  head->addWidget(h.magacin, r, 1);
  head->addWidget(cmdMagacin1, r, 2);
  head->addWidget(h.imeMagacin, r, 3, 1, 4);
  ++r;
  head->addWidget(finance::label(w, "Label2", "period"), r, 0);
  head->addWidget(h.datPoc, r, 1);
  head->addWidget(h.datZav, r, 3);
  ++r;
  if (d.groupPickers) {
    head->addWidget(finance::label(w, "Label3", d.groupCaption), r, 0);
  } else {
    // The caption stands above both boxes.
    head->addWidget(finance::label(w, "Label3", d.groupCaption), r, 0, 1, 7);
    ++r;
  }
  head->addWidget(h.grupa1, r, 1);
  head->addWidget(cmdGrupa1, r, 2);
  head->addWidget(finance::label(w, "Label4", "do"), r, 3, Qt::AlignRight);
  head->addWidget(h.grupa2, r, 4);
  head->addWidget(cmdGrupa, r, 5);
  cmdGrupa1->setVisible(d.groupPickers);
  cmdGrupa->setVisible(d.groupPickers);
  ++r;
  if (d.hasPartner) {
    head->addWidget(finance::label(w, "Label5", "del. partner"), r, 0);
    head->addWidget(h.partner, r, 1);
    head->addWidget(cmdDobkup, r, 2);
    head->addWidget(h.imePartner, r, 3, 1, 4);
    ++r;
  } else {
    for (QWidget* x : std::initializer_list<QWidget*>{h.partner, cmdDobkup, h.imePartner}) x->hide();
  }
  head->addWidget(finance::label(w, "Label6", "vid dokument"), r, 0);
  head->addWidget(h.vid, r, 1);
  head->addWidget(cmdViddok1, r, 2);
  head->addWidget(h.imeVid, r, 3, 1, 4);
  head->setColumnStretch(6, 1);

  for (auto [b, code, list] : {std::tuple{cmdMagacin1, d.codeMagacin, "frmDelobj1"},
                               {cmdDobkup, d.codePartner, "frmDelPar1"},
                               {cmdViddok1, d.codeVidDok, "frmViddok1"},
                               {cmdGrupa1, d.codeGrupaOd, "frmGrupa1"},
                               {cmdGrupa, d.codeGrupaDo, "frmGrupa1"}})
    QObject::connect(b, &QPushButton::clicked, w, [w, code, list] { requestPick(Caller::Izvestaj, code, list, w); });
  return h;
}

void StockHead::wire(QWidget* w, QPushButton* pregled, QPushButton* pecati, QPushButton* izlez) const {
  const std::vector<QWidget*> path{magacin, datPoc, datZav, grupa1, grupa2, partner, vid, pregled, pecati, izlez};
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    QWidget* next = path[i + 1];
    if (path[i] == datZav && def.datesToKind) next = vid;
    if (path[i] == grupa2 && !def.hasPartner) next = vid;
    if (auto* d = qobject_cast<DateBox*>(path[i])) d->setSuccessor(next);
    else if (auto* b = qobject_cast<QLineEdit*>(path[i])) setKeyRule(b, KeyRule::enterOnly(next));
    QWidget::setTabOrder(path[i], path[i + 1]);
  }
  focus::onEnter(magacin, [this] {
    // A store chosen anew starts with every partner, unless the journal or
    // a card waits for an answer.
    if (firma().caller(Caller::Nalog) == 0 && firma().caller(Caller::Kartica) == 0) {
      partner->setText("0");
      cyr::setCaption(imePartner, " ");
    }
  });
  const int code = def.codeMagacin;
  focus::onEnter(datPoc, [this, w, code] { ledger::checkStoreOnEntering(magacin, imeMagacin, w, code); });
  if (!def.maskedDates) checkPeriodOnLeave(datPoc, datZav);
}

std::optional<bool> StockHead::showStore(const QSqlDatabase& db, qint64 m, qint64 vidDok) const {
  const ResultOf<finance::CodeLookup> store = ledger::lookUpStore(db, m);
  if (store && store.value.name && vidDok == 0) cyr::setCaption(imeVid, kSiteDokumenti);
  return showLookedUp(store, imeMagacin,
                      [] { msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin); });
}

std::optional<bool> StockHead::showPartnerAndKind(QWidget* w, const QSqlDatabase& db, qint64 p, qint64 vidDok) const {
  if (p > 0) {
    const std::optional<bool> found = showLookedUp(ledger::lookUpPartner(db, p), imePartner, [&] {
      requestPick(Caller::Izvestaj, def.codePartner, "frmDelPar1", w);
    });
    if (!found || !*found) return found;
  }
  if (vidDok > 0)
    return showLookedUp(lookUpDocKind(db, vidDok), imeVid,
                        [&] { requestPick(Caller::Izvestaj, def.codeVidDok, "frmViddok1", w); });
  return true;
}

std::optional<bool> showLookedUp(const ResultOf<finance::CodeLookup>& found, QLabel* name,
                                 const std::function<void()>& notFound) {
  if (!reportResult(found)) return std::nullopt;
  if (found.value.name) {
    cyr::setCaption(name, *found.value.name);
    return true;
  }
  if (found.value.listEmpty) return true;
  notFound();
  return false;
}

std::optional<bool> showStoreName(const QSqlDatabase& db, qint64 magacin, QLabel* name) {
  return showLookedUp(ledger::lookUpStore(db, magacin), name,
                      [] { msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin); });
}

QGroupBox* listOptionFrame(QWidget* parent, const char* name, const char* caption7,
                           std::initializer_list<QWidget*> options, Qt::Orientation along, bool grouped) {
  auto* g = new QGroupBox(parent);
  g->setObjectName(name);
  if (caption7) cyr::setCaption(g, caption7);
  QBoxLayout* l = along == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(g)) : new QHBoxLayout(g);
  l->setContentsMargins(6, 2, 6, 2);
  if (along == Qt::Vertical) l->setSpacing(0);
  auto* group = grouped ? new QButtonGroup(g) : nullptr;
  for (QWidget* o : options) {
    o->setParent(g);
    if (group) group->addButton(static_cast<QAbstractButton*>(o));
    l->addWidget(o);
  }
  return g;
}

QLineEdit* listTotal(QWidget* parent, const char* name, schema::ColType type, value::Format format, int digits,
                     Qt::Alignment align) {
  QLineEdit* b = finance::display(parent, name, "0");
  b->setAlignment(align);
  holdsValues(b, type, format, digits);
  return b;
}

void openCardOfRow(const QString& card, const cards::CardRequest& r, std::uint8_t lager) {
  if (!findWindow(card)) {
    cards::postRequest(card, r);
    firma().caller(Caller::Lager) = lager;
  }
  showWindow(card);
}

}  // namespace dx::materials
