#include "assets/ui/frmosnsr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/core/asset_list.h"
#include "assets/core/codelists.h"
#include "assets/core/value_rule.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/codelist/entry.h"
#include "common/ui/box_width.h"
#include "common/core/codelist/code_name.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/select_text.h"
#include "common/ui/doc/shown_rows.h"

namespace dx::assets {

namespace {

// The boxes in their Enter order: name, caption, longest text, key set,
// page (0 above the tabs), whether a comma becomes a point.
struct BoxSpec {
  const char* name;
  const char* caption;
  int longest;
  const char* keys;
  int page;
  bool comma;
};
const BoxSpec kBoxes[] = {
    {"txtKluc", "{ifra", 6, kSetDigitsFromZero, 0, false},
    {"txtIme", "naziv", 50, nullptr, 0, false},
    {"txtKomada", "koli~ina", 6, kSetDigitsFromZero, 0, false},
    {"txtFakturna", "edine~en fakturen iznos:", 18, kSetDecimal, 0, true},
    {"txtStatus", "status:", 1, nullptr, 0, false},
    {"txtDatumStatus", "od datum:", 10, nullptr, 0, false},
    {"txtKonto", "konto", 6, kSetDigitsFromZero, 1, false},
    {"txtKontoOtpis", "konto za otpis", 6, kSetDigitsFromZero, 1, false},
    {"txtPolisa", "konto za tro{ok", 6, kSetDigitsFromZero, 1, false},
    {"txtNomen", "nomenklatura", 6, "0123456789.", 1, false},
    {"txtNad", "amortizacija nad propi{ana stapka", 5, nullptr, 1, true},
    {"txtDatumNabavka", "datum na nabavka", 10, nullptr, 1, false},
    {"txtDatumAktiviranje", "datum aktivirano", 10, nullptr, 1, false},
    {"txtInventarenBroj", "inventaren broj", 20, nullptr, 1, false},
    {"txtDelEdinica", "smesteno vo", 3, "0123456789-", 1, false},
    {"txtProfCentar", "profiten centar", 10, nullptr, 1, false},
    {"txtMarkaTip", "marka, tip, model", 50, nullptr, 2, false},
    {"txtTehnOpis", "dopolnitelen opis", 50, nullptr, 2, false},
    {"txtSifDob", "dobavuva~", 5, nullptr, 2, false},
    {"txtGarancija", "garancija ( iska`ana vo meseci)", 2, nullptr, 2, false},
    {"txtSifProizv", "proizvoditel", 5, nullptr, 2, false},
    {"txtFabrickiBroj", "fabri~ki broj", 20, nullptr, 2, false},
    {"txtGodinaProizv", "godina na proizvodstvo", 4, nullptr, 2, false},
    {"txtRokUpotreba", "predviden rok na upotreba (iska`ano vo godini)", 2, nullptr, 2, false},
    {"txtVidOsiguruvanje", "vid na osiguruvawe", 1, nullptr, 3, false},
    {"txtSifOsigur", "osigureno vo", 5, nullptr, 3, false},
    {"txtOsigurenoDo", "osigureno do", 10, nullptr, 3, false},
    {"txtIznos", "osigureno na iznos", 18, nullptr, 3, true},
};

// The name label beside a box, its picker (caller code, list window) and
// entry window.
struct Side {
  const char* box;
  const char* label;
  const char* picker;
  std::uint8_t code;
  const char* list;
  const char* entryButton;
  const char* entry;
};
const Side kSides[] = {
    {"txtStatus", "lblStatus", "cmdStatus", 0, "", "", ""},
    {"txtKonto", "lblKonto", "cmdKonto1", 2, "frmKplan1", "cmdKonto", "frmKplan"},
    {"txtKontoOtpis", "lblKontoOtpis", "cmdKontoOtpis1", 3, "frmKplan1", "cmdKontoOtpis", "frmKplan"},
    {"txtPolisa", "lblKontoTrosok", "cmdKontoTrosok1", 6, "frmKplan1", "cmdKontoTrosok", "frmKplan"},
    {"txtNomen", "lblNomen", "cmdNomen1", 2, kGroupListWindow, "cmdNomen", kGroupEntryWindow},
    {"txtDelEdinica", "lblImeDelEdinica", "cmdDelEdinica1", 2, "frmDelEdinici1", "cmdDelEdinica", "frmDelEdinici"},
    {"txtProfCentar", "lblProf", "cmdProf1", 2, "frmProfCentar1", "cmdProf", "frmProfCentar"},
    {"txtSifDob", "lblImeDob", "cmdSifDob1", 2, "frmDelPar1", "cmdSifDob", "frmDelPar"},
    {"txtSifProizv", "lblImeProizv", "cmdSifProizv1", 3, "frmDelPar1", "cmdSifProizv", "frmDelPar"},
    {"txtVidOsiguruvanje", "lblVidOsiguruvanje", "cmdVidOsiguruvanje", 0, "", "", ""},
    {"txtSifOsigur", "lblImeOsigur", "cmdSifOsigur1", 4, "frmDelPar1", "cmdSifOsigur", "frmDelPar"},
};

const char* nextOf(const QString& name) {
  for (size_t i = 0; i + 1 < std::size(kBoxes); ++i)
    if (name == kBoxes[i].name) return kBoxes[i + 1].name;
  return "cmdPisi";
}

}  // namespace

QLineEdit* FrmOsnSr::box(const char* name) const { return findChild<QLineEdit*>(name); }
QLabel* FrmOsnSr::lbl(const char* name) const { return findChild<QLabel*>(name); }
QPushButton* FrmOsnSr::button(const char* name) const { return findChild<QPushButton*>(name); }

namespace {

// What of an asset the window shows, as a row of its boxes' texts.
QVariantList rowOf(const AssetBoxes& b) {
  QVariantList r;
  for (const QString* t : {&b.kluc, &b.ime, &b.status, &b.datumStatus, &b.konto, &b.kontoOtpis, &b.polisa, &b.nomen,
                           &b.nad, &b.datumNabavka, &b.datumAktiviranje, &b.delEdinica, &b.profCentar, &b.inventBroj,
                           &b.sifDob, &b.sifProizv, &b.markaTip, &b.fabrickiBroj, &b.godinaProizv, &b.rokUpotreba,
                           &b.garancija, &b.tehnOpis, &b.vidOsiguruvanje, &b.sifOsigur, &b.osigurenoDo, &b.iznos})
    r << *t;
  return r;
}

}  // namespace

FrmOsnSr::FrmOsnSr(QWidget* parent)
    : QWidget(parent), stored_("dOsnSr", {"osnKluc"}, [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
        if (!shown_) {
          read_.reset();
          return ResultOf<doc::WatchedRows::Rows>::okWith({});
        }
        ResultOf<std::optional<AssetBoxes>> r = readAsset(db, *shown_);
        if (!r) return Result(r);
        read_ = std::move(r.value);
        doc::WatchedRows::Rows rows;
        if (read_) rows.push_back(rowOf(*read_));
        return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(rows));
      }) {
  setObjectName(kAssetWindow);
  setWindowTitle("Maticni podatoci za Osnovni Sredstva");
  setAttribute(Qt::WA_DeleteOnClose);

  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  main->addLayout(left, 1);
  auto* top = new QGridLayout;
  left->addLayout(top);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  QGridLayout* pages[4] = {top, nullptr, nullptr, nullptr};
  const char* pageCaptions[] = {"osnovni podatoci", "tehni~ki podatoci", "osiguruvawe"};
  for (int p = 1; p <= 3; ++p) {
    auto* page = new QWidget(tabs_);
    page->setObjectName(QString("page%1").arg(p));
    pages[p] = new QGridLayout(page);
    pages[p]->setColumnStretch(3, 1);
    pages[p]->setRowStretch(20, 1);
    tabs_->addTab(page, cyr::toDisplay(pageCaptions[p - 1]));
  }
  left->addWidget(tabs_, 1);
  int rows[4] = {0, 0, 0, 0};
  for (const BoxSpec& s : kBoxes) {
    QWidget* holder = s.page == 0 ? static_cast<QWidget*>(this) : tabs_->widget(s.page - 1);
    auto* b = new QLineEdit(holder);
    b->setObjectName(s.name);
    b->setMaxLength(s.longest);
    holdsText(b, std::min(s.longest, 30));
    if (s.comma) b->setAlignment(Qt::AlignRight);
    QGridLayout* g = pages[s.page];
    const int row = rows[s.page]++;
    g->addWidget(cyr::label(holder, nullptr, s.caption), row, 0);
    g->addWidget(b, row, 1);
    for (const Side& side : kSides) {
      if (QString(side.box) != s.name) continue;
      auto* cell = new QHBoxLayout;
      QPushButton* pick = cyr::signButton(holder, side.picker, "...");
      pick->setFocusPolicy(Qt::NoFocus);
      cell->addWidget(pick);
      if (*side.entryButton) {
        QPushButton* entry = cyr::signButton(holder, side.entryButton, "");
        entry->setFocusPolicy(Qt::NoFocus);
        cell->addWidget(entry);
        const QString window = side.entry;
        connect(entry, &QPushButton::clicked, this, [window] { showWindow(window); });
      }
      auto* name = new QLabel(" ", holder);
      name->setObjectName(side.label);
      name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QString(24, 'n')));
      cell->addWidget(name, 1);
      g->addLayout(cell, row, 2, 1, 2);
      if (side.code > 0) {
        const std::uint8_t code = side.code;
        const QString list = side.list;
        connect(pick, &QPushButton::clicked, this, [this, code, list] { requestPick(Caller::OsnSr, code, list, this); });
      }
    }
    if (QString(s.name) == "txtNomen") {
      auto* rate = new QHBoxLayout;
      rate->addWidget(cyr::label(holder, nullptr, "amortizacija"));
      auto* l = new QLabel("0", holder);
      l->setObjectName("lblProcent");
      rate->addWidget(l);
      rate->addWidget(cyr::label(holder, nullptr, "%"));
      rate->addStretch(1);
      g->addLayout(rate, rows[s.page]++, 1, 1, 3);
    }
  }
  top->setColumnStretch(3, 1);
  list1_ = new QListWidget(tabs_);
  list1_->setObjectName("List1");
  list1_->hide();
  connect(button("cmdStatus"), &QPushButton::clicked, this, [this] { choose(1); });
  connect(button("cmdVidOsiguruvanje"), &QPushButton::clicked, this, [this] { choose(2); });
  connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const QString digit = cyr::fromDisplay(item->text()).left(1);
    list1_->hide();
    if (chooser_ == 1) {
      box("txtStatus")->setText(digit);
      box("txtKonto")->setFocus();
    } else {
      box("txtVidOsiguruvanje")->setText(digit);
      box("txtSifOsigur")->setFocus();
    }
  });

  auto* buttons = new QVBoxLayout;
  for (auto [name, caption] :
       {std::pair{"cmdNova", "Novo"}, std::pair{"cmdPisi", "Zapi{i"}, std::pair{"cmdBrisi", "Izbri{i"},
        std::pair{"cmdPregled", "Pregled"}, std::pair{"cmdPomSif", "dopolnitelni {ifrarnici"},
        std::pair{"cmdPrv", "Prv"}, std::pair{"cmdPrethoden", "Prethoden"}, std::pair{"cmdNareden", "Nareden"},
        std::pair{"cmdPosleden", "Posleden"}, std::pair{"cmdBaraj", "Baraj"}, std::pair{"cmdIzlez", "Izlezi"}})
    buttons->addWidget(cyr::button(this, name, caption));
  buttons->addStretch(1);
  main->addLayout(buttons);

  // Keys, the Enter chain across the pages, the arrivals and departures.
  QWidget* prev = nullptr;
  for (const BoxSpec& s : kBoxes) {
    QLineEdit* b = box(s.name);
    KeyRule rule = KeyRule::enterOnly(findChild<QWidget*>(nextOf(s.name)));
    if (s.keys || s.comma) {
      rule.filter = true;
      rule.allowed = s.keys;
      rule.conversion = s.comma ? DecimalConversion::CommaToPoint : DecimalConversion::None;
    }
    setKeyRule(b, rule);
    if (prev) setTabOrder(prev, b);
    prev = b;
    const QString name = s.name;
    const int page = s.page;
    focus::onEnter(b, [this, name, page] {
      if (page > 0) tabs_->setCurrentIndex(page - 1);
      boxArrived(name);
    });
    focus::onLeave(b, [this, name] { boxLeft(name); });
  }
  setTabOrder(prev, button("cmdPisi"));

  connect(button("cmdNova"), &QPushButton::clicked, this, [this] { newAsset(); });
  connect(button("cmdPisi"), &QPushButton::clicked, this, [this] { save(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { removeAsset(); });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [] { showWindow(kAssetListWindow); });
  connect(button("cmdPomSif"), &QPushButton::clicked, this, [this] {
    report::Launch l = report::Launch::forSession("J:\\Osnovni Sredstva\\crDopolnSifrarnici.rpt");
    l.templateOnly = true;
    showReport(l, this);
  });
  connect(button("cmdPrv"), &QPushButton::clicked, this, [this] { step(Step::First); });
  connect(button("cmdPrethoden"), &QPushButton::clicked, this, [this] { step(Step::Previous); });
  connect(button("cmdNareden"), &QPushButton::clicked, this, [this] { step(Step::Next); });
  connect(button("cmdPosleden"), &QPushButton::clicked, this, [this] { step(Step::Last); });
  connect(button("cmdBaraj"), &QPushButton::clicked, this, [this] { search(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitClicked(); });
  onEscape(this, [this] { exitClicked(); });

  // Another station's change or delete of the asset shown is read again
  // before the user acts on it, and said under the window's controls.
  stored_.setUnsaved([this] { return typedOver(); });
  notice_ = new doc::ChangeNotice(this, stored_, [this] { showChanged(); });
  notice_->setText(QString::fromLatin1(codelist::kMsgRowChangedElsewhere));
  notice_->placeStatusLine(left);
  for (QPushButton* b : findChildren<QPushButton*>())
    // Before the button's own step, which may say something new there.
    connect(b, &QPushButton::pressed, notice_, &doc::ChangeNotice::hideStatus);

  placeCentered(this, 8385, 8025);
  newAsset();
}

bool FrmOsnSr::typedOver() const { return !shownBoxes_ || boxes() != *shownBoxes_; }

void FrmOsnSr::showChanged() {
  if (!shown_) return;
  if (stored_.rows().empty()) {
    // Gone: a neighbour, else a new asset.
    // A neighbour that cannot be read keeps what is shown (told once).
    const qint64 gone = *shown_;
    std::optional<qint64> next;
    if (!notice_->read([&]() -> Result {
          ResultOf<std::optional<qint64>> r = stepFrom(bazaFirma(), gone, Step::Next);
          if (r && !r.value) r = stepFrom(bazaFirma(), gone, Step::Previous);
          next = r.value;
          return r;
        }))
      return;
    if (next) show(*next);
    else newAsset();
    return;
  }
  showRead();
}

AssetBoxes FrmOsnSr::boxes() const {
  AssetBoxes b;
  auto t = [this](const char* n) { return box(n)->text(); };
  b.kluc = t("txtKluc"), b.ime = t("txtIme"), b.komada = t("txtKomada"), b.fakturna = t("txtFakturna");
  b.status = t("txtStatus"), b.datumStatus = t("txtDatumStatus"), b.konto = t("txtKonto");
  b.kontoOtpis = t("txtKontoOtpis"), b.polisa = t("txtPolisa"), b.nomen = t("txtNomen");
  b.procent = lbl("lblProcent")->text(), b.nad = t("txtNad"), b.datumNabavka = t("txtDatumNabavka");
  b.datumAktiviranje = t("txtDatumAktiviranje"), b.delEdinica = t("txtDelEdinica"), b.profCentar = t("txtProfCentar");
  b.inventBroj = t("txtInventarenBroj"), b.sifDob = t("txtSifDob"), b.sifProizv = t("txtSifProizv");
  b.markaTip = t("txtMarkaTip"), b.fabrickiBroj = t("txtFabrickiBroj"), b.godinaProizv = t("txtGodinaProizv");
  b.rokUpotreba = t("txtRokUpotreba"), b.garancija = t("txtGarancija"), b.tehnOpis = t("txtTehnOpis");
  b.vidOsiguruvanje = t("txtVidOsiguruvanje"), b.sifOsigur = t("txtSifOsigur"), b.osigurenoDo = t("txtOsigurenoDo");
  b.iznos = t("txtIznos");
  return b;
}

void FrmOsnSr::setBoxes(const AssetBoxes& b) {
  auto s = [this](const char* n, const QString& v) { box(n)->setText(v); };
  s("txtKluc", b.kluc), s("txtIme", b.ime), s("txtKomada", b.komada), s("txtFakturna", b.fakturna);
  s("txtStatus", b.status), s("txtDatumStatus", b.datumStatus), s("txtKonto", b.konto);
  s("txtKontoOtpis", b.kontoOtpis), s("txtPolisa", b.polisa), s("txtNomen", b.nomen), s("txtNad", b.nad);
  s("txtDatumNabavka", b.datumNabavka), s("txtDatumAktiviranje", b.datumAktiviranje);
  s("txtDelEdinica", b.delEdinica), s("txtProfCentar", b.profCentar), s("txtInventarenBroj", b.inventBroj);
  s("txtSifDob", b.sifDob), s("txtSifProizv", b.sifProizv), s("txtMarkaTip", b.markaTip);
  s("txtFabrickiBroj", b.fabrickiBroj), s("txtGodinaProizv", b.godinaProizv), s("txtRokUpotreba", b.rokUpotreba);
  s("txtGarancija", b.garancija), s("txtTehnOpis", b.tehnOpis), s("txtVidOsiguruvanje", b.vidOsiguruvanje);
  s("txtSifOsigur", b.sifOsigur), s("txtOsigurenoDo", b.osigurenoDo), s("txtIznos", b.iznos);
}

void FrmOsnSr::setEntering(bool entering) {
  for (const char* n : {"cmdPrv", "cmdPrethoden", "cmdNareden", "cmdPosleden", "cmdBaraj", "cmdNova", "cmdPregled",
                        "cmdBrisi"})
    button(n)->setEnabled(!entering);
  cyr::setCaption(button("cmdIzlez"), entering ? "Otka`i se" : "Izlezi");
  // The code of a shown asset stays its own.
  box("txtKluc")->setReadOnly(!entering);
}

void FrmOsnSr::proposeCode() {
  const ResultOf<qint64> next = nextAssetCode(bazaFirma());
  if (!reportResult(next)) return;
  box("txtKluc")->setText(QString::number(next.value));
}

void FrmOsnSr::newAsset() {
  const QString rate = lbl("lblProcent")->text();
  setBoxes(newAssetBoxes(firma().RabotenDatum, 1));
  for (const char* l : {"lblStatus", "lblKonto", "lblKontoOtpis", "lblImeDelEdinica", "lblProf", "lblImeDob",
                        "lblVidOsiguruvanje", "lblImeOsigur"})
    cyr::setCaption(lbl(l), " ");
  cyr::setCaption(lbl("lblNomen"), QString());
  cyr::setCaption(lbl("lblImeProizv"), QString());
  lbl("lblProcent")->setText(rate);
  adding_ = true;
  shown_.reset();
  shownBoxes_.reset();
  stored_.clear();
  setEntering(true);
  proposeCode();
  tabs_->setCurrentIndex(0);
  box("txtIme")->setFocus();
}

void FrmOsnSr::show(qint64 code) {
  const std::optional<qint64> was = shown_;
  if (!doc::readShownBy(*notice_, stored_, shown_, std::optional<qint64>(code))) return;
  if (!read_) {
    // No such asset: what was shown stays shown, and watched.
    shown_ = was;
    notice_->read([this] { return stored_.read(bazaFirma()); });
    return;
  }
  showRead();
}

void FrmOsnSr::showRead() {
  if (!read_) return;
  AssetBoxes b = *read_;
  b.komada = box("txtKomada")->text();
  b.fakturna = box("txtFakturna")->text();
  setBoxes(b);
  showNames();
  shownBoxes_ = boxes();
}

void FrmOsnSr::showNames() {
  const QSqlDatabase db = bazaFirma();
  auto name = [&db](const QString& sql, const QVariant& key, const QString& missing) {
    QSqlQuery q = exec(db, sql, {key});
    return q.next() ? q.value(0).toString() : missing;
  };
  auto whole = [](const QString& t) {
    const std::optional<qint64> n = value::readWhole(t);
    return n ? QVariant(*n) : QVariant();
  };
  cyr::setCaption(lbl("lblStatus"), statusText(box("txtStatus")->text()));
  cyr::setCaption(lbl("lblVidOsiguruvanje"), insuranceText(box("txtVidOsiguruvanje")->text()));
  const QString kplan = "SELECT kplNaziv FROM dKplan WHERE kplKonto = ?";
  cyr::setCaption(lbl("lblKonto"), name(kplan, box("txtKonto")->text(), "POGRE[NO  KONTO"));
  cyr::setCaption(lbl("lblKontoOtpis"), name(kplan, box("txtKontoOtpis")->text(), "POGRE[NO  KONTO"));
  QSqlQuery g = exec(db, "SELECT nomOpis, nomProcent FROM dNomen WHERE nomKluc = ?", {box("txtNomen")->text()});
  if (g.next()) {
    cyr::setCaption(lbl("lblNomen"), g.value(0).toString());
    lbl("lblProcent")->setText(QString::number(g.value(1).toDouble()));
  } else {
    cyr::setCaption(lbl("lblNomen"), "POGRE[NA  NOMENKLATURA");
  }
  cyr::setCaption(lbl("lblImeDelEdinica"), name("SELECT ediOpis FROM dDelEdinica WHERE ediKluc = ?",
                                        whole(box("txtDelEdinica")->text()), "POGRE[NA  DEL.EDINICA"));
  cyr::setCaption(lbl("lblProf"), name("SELECT prfNaziv FROM dProfCentar WHERE prfKluc = ?", box("txtProfCentar")->text(),
                               "POGRE[EN  PROFITEN  CENTAR"));
  const QString partner = "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?";
  cyr::setCaption(lbl("lblImeDob"), name(partner, whole(box("txtSifDob")->text()), "POGRE[EN  DOBAVUVA^"));
  cyr::setCaption(lbl("lblImeProizv"), name(partner, whole(box("txtSifProizv")->text()), "POGRE[EN  PROIZVODITEL"));
  cyr::setCaption(lbl("lblImeOsigur"), name(partner, whole(box("txtSifOsigur")->text()), "POGRE[EN  OSIGURITEL"));
}

void FrmOsnSr::save() {
  AssetBoxes b = boxes();
  const std::vector<AssetCheck> failed = checkAsset(b);
  for (const AssetCheck& c : failed) msgBox(c.message, MsgIcon::Question, c.title);
  fillFirstEmpty(b, firma().RabotenDatum);
  setBoxes(b);
  if (!failed.empty()) {
    if (QLineEdit* f = findChild<QLineEdit*>(failed.back().focus)) f->setFocus();
    return;
  }
  ResultOf<qint64> r;
  if (!notice_->write([&]() -> Result {
        r = saveAssets(bazaFirma(), firma().DozvoliKorisnik, b, adding_ ? std::nullopt : shown_);
        return r;
      })) {
    // Nothing was written: the window stays as it was.
    if (QLineEdit* f = findChild<QLineEdit*>(r.focus())) f->setFocus();
    return;
  }
  adding_ = false;
  setEntering(false);
  show(r.value);
}

void FrmOsnSr::removeAsset() {
  if (!shown_) return;
  if (!askYesNo("Dali sakate da go izbrisete prikazanoto osnovno sredstvo ?")) return;
  const ResultOf<qint64> moves = movementCount(bazaFirma(), *shown_);
  if (!reportResult(moves)) return;
  bool withMovements = false;
  if (moves.value > 0) {
    if (!askYesNo(kMsgHasMovements)) return;
    withMovements = true;
  }
  const qint64 gone = *shown_;
  if (!notice_->write([&] { return deleteAsset(bazaFirma(), firma().DozvoliKorisnik, gone, withMovements); })) return;
  // A neighbour is shown: the next asset, else the one before.
  std::optional<qint64> next = stepFrom(bazaFirma(), gone, Step::Next).value;
  if (!next) next = stepFrom(bazaFirma(), gone, Step::Previous).value;
  if (next) show(*next);
  else newAsset();
}

void FrmOsnSr::step(Step s) {
  ResultOf<std::optional<qint64>> r;
  if (!notice_->read([&]() -> Result {
        r = stepFrom(bazaFirma(), shown_, s);
        return r;
      }))
    return;
  if (!r.value) {
    if (s == Step::Next) msgBox("Toa e posledniot zapis vo Sifrarnikot", MsgIcon::Information);
    if (s == Step::Previous) msgBox("Toa e prviot zapis vo Sifrarnikot", MsgIcon::Information);
    return;
  }
  show(*r.value);
}

void FrmOsnSr::search() {
  const std::optional<QString> answer =
      inputBox("Vnesi ja sifrata na osnovnoto sredstvo sto go baras:", "Osnovni Sredstva");
  if (!answer) return;
  const std::optional<qint64> n = value::readWhole(*answer);
  if (!n || *n <= 0 || *n >= 999999) return;
  ResultOf<std::optional<AssetBoxes>> r;
  if (!notice_->read([&]() -> Result {
        r = readAsset(bazaFirma(), *n);
        return r;
      }))
    return;
  if (!r.value) {
    msgBox("Takva sifra na osnovno sredstvo ne e vnesena !!!", MsgIcon::Information);
    button("cmdBaraj")->setFocus();
    return;
  }
  show(*n);
}

void FrmOsnSr::exitClicked() {
  if (cyr::caption(button("cmdIzlez")) == "Izlezi") {
    close();
    return;
  }
  adding_ = false;
  setEntering(false);
  if (shown_) show(*shown_);
  else step(Step::First);
}

void FrmOsnSr::choose(int mode) {
  chooser_ = mode;
  list1_->clear();
  const QStringList lines =
      mode == 1 ? QStringList{"1 - aktivno", "2 - rashoduvano", "3 - prodadeno"}
                : QStringList{"0 - ne e osigureno", "1 - kasko", "2 - od po`ar", "3 - od kra`ba", "4 - od kvar",
                              "5 - celosno"};
  for (const QString& l : lines) list1_->addItem(cyr::toDisplay(l));
  list1_->setCurrentRow(0);
  list1_->setGeometry(twipsToPixelsX(3600, this), twipsToPixelsY(600, this), twipsToPixelsX(2400, this),
                      twipsToPixelsY(1800, this));
  list1_->show();
  list1_->raise();
}

bool FrmOsnSr::lookUpText(const char* boxName, const QString& sql, const char* label, std::uint8_t code,
                          const char* list) {
  // A read that fails is told once: the name shown stays, no list is asked.
  QSqlQuery any = exec(bazaFirma(), sql.section(" WHERE", 0, 0) + " LIMIT 1");
  if (doc::lookUpFailed(this, codelist::readOutcome(any))) return false;
  if (!any.next()) return true;
  QSqlQuery q = exec(bazaFirma(), sql, {box(boxName)->text()});
  if (doc::lookUpFailed(this, codelist::readOutcome(q))) return false;
  if (q.next()) {
    cyr::setCaption(lbl(label), q.value(0).toString());
    return true;
  }
  requestPick(Caller::OsnSr, code, list, this);
  return false;
}

bool FrmOsnSr::lookUpWhole(const char* boxName, const QString& sql, const char* label, std::uint8_t code,
                           const char* list) {
  QSqlQuery any = exec(bazaFirma(), sql.section(" WHERE", 0, 0) + " LIMIT 1");
  if (doc::lookUpFailed(this, codelist::readOutcome(any))) return false;
  if (!any.next()) return true;
  const std::optional<qint64> n = value::readWhole(box(boxName)->text());
  QSqlQuery q = exec(bazaFirma(), sql, {n ? QVariant(*n) : QVariant()});
  if (doc::lookUpFailed(this, codelist::readOutcome(q))) return false;
  if (n && q.next()) {
    cyr::setCaption(lbl(label), q.value(0).toString());
    return true;
  }
  requestPick(Caller::OsnSr, code, list, this);
  return false;
}

bool FrmOsnSr::lookUpAccount(const char* boxName, const char* label, std::uint8_t code) {
  return lookUpText(boxName, "SELECT kplNaziv FROM dKplan WHERE kplKonto = ?", label, code, "frmKplan1");
}

void FrmOsnSr::boxArrived(const QString& name) {
  auto is = [&name](const char* n) { return name == n; };
  auto zeroIfEmpty = [this](const char* n) {
    if (box(n)->text().isEmpty()) box(n)->setText("0");
  };
  if (is("txtIme")) {
    if (box("txtKluc")->text().isEmpty()) {
      msgBox("Molam vnesete sifra na osnovnoto sredstvot !!!", MsgIcon::Information);
      focus::keepFocus(box("txtKluc"));
    }
  } else if (is("txtFakturna")) {
    box("txtFakturna")->clear();
  } else if (is("txtStatus")) {
    if (value::leadingWhole(box("txtKomada")->text()) == 0) box("txtKomada")->setText("1");
  } else if (is("txtDatumStatus")) {
    zeroIfEmpty("txtStatus");
    const QString s = box("txtStatus")->text();
    if (s != "1" && s != "2" && s != "3") {
      msgBox("Molam odberete STATUS na osnovnoto sredstvo 1-3", MsgIcon::Information);
      focus::keepFocus(box("txtStatus"));
    }
  } else if (is("txtKonto")) {
    list1_->hide();
    cyr::setCaption(lbl("lblStatus"), statusText(box("txtStatus")->text()));
    if (cyr::caption(lbl("lblStatus")) == "POGRE[EN STATUS") focus::moveFocusLater(box("txtStatus"));
    OznaciTekst(box("txtKonto"));
  } else if (is("txtKontoOtpis") || is("txtPolisa")) {
    OznaciTekst(box(name.toLatin1().constData()));
  } else if (is("txtNomen")) {
    for (const char* n : {"txtKonto", "txtKontoOtpis"})
      if (box(n)->text().isEmpty()) box(n)->setText(" ");
    lookUpAccount("txtKonto", "lblKonto", 2);
    lookUpAccount("txtKontoOtpis", "lblKontoOtpis", 3);
    lookUpAccount("txtPolisa", "lblKontoTrosok", 6);
  } else if (is("txtNad")) {
    if (box("txtNomen")->text().isEmpty()) box("txtNomen")->setText(" ");
    QSqlQuery g = exec(bazaFirma(), "SELECT nomOpis, nomProcent FROM dNomen WHERE nomKluc = ?", {box("txtNomen")->text()});
    Result read = codelist::readOutcome(g);
    if (read.isOk() && g.next()) {
      cyr::setCaption(lbl("lblNomen"), g.value(0).toString());
      lbl("lblProcent")->setText(QString::number(g.value(1).toDouble()));
    } else if (!doc::lookUpFailed(this, read)) {
      const bool any = codelist::listHasRows(bazaFirma(), "dNomen", &read);
      if (!doc::lookUpFailed(this, read) && any) requestPick(Caller::OsnSr, 2, kGroupListWindow, this);
    }
  } else if (is("txtProfCentar")) {
    lookUpWhole("txtDelEdinica", "SELECT ediOpis FROM dDelEdinica WHERE ediKluc = ?", "lblImeDelEdinica", 2,
                "frmDelEdinici1");
  } else if (is("txtGarancija")) {
    zeroIfEmpty("txtSifDob");
    lookUpWhole("txtSifDob", "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", "lblImeDob", 2, "frmDelPar1");
  } else if (is("txtFabrickiBroj")) {
    zeroIfEmpty("txtSifProizv");
    lookUpWhole("txtSifProizv", "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", "lblImeProizv", 3, "frmDelPar1");
  } else if (is("txtOsigurenoDo")) {
    zeroIfEmpty("txtSifOsigur");
    lookUpWhole("txtSifOsigur", "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", "lblImeOsigur", 4, "frmDelPar1");
  }
}

void FrmOsnSr::boxLeft(const QString& name) {
  if (name == "txtFakturna") {
    if (box("txtFakturna")->text().isEmpty()) box("txtFakturna")->setText("0");
  } else if (name == "txtPolisa") {
    box("txtPolisa")->setText(box("txtPolisa")->text().trimmed().left(6));
  } else if (name == "txtDatumAktiviranje") {
    if (box("txtStatus")->text() == kStatusActive) box("txtDatumStatus")->setText(box("txtDatumAktiviranje")->text());
    if (adding_)
      box("txtInventarenBroj")->setText(proposedInventoryNumber(box("txtNomen")->text(), box("txtKluc")->text()));
  }
}

}  // namespace dx::assets
