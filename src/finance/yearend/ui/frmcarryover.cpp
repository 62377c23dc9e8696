#include "finance/yearend/ui/frmcarryover.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/core/db/db_place.h"
#include "common/ui/company_lists.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/core/journal_table.h"
#include "finance/ui/journal_ui.h"
#include "finance/yearend/core/closing.h"
#include "finance/yearend/core/previous_year.h"
#include "finance/yearend/core/statement.h"

namespace dx::yearend {

using finance::box;
using finance::button;
using finance::label;

namespace {

QString carryDate(const QDate& d) { return d.toString("dd-MM-yyyy"); }

QCheckBox* carryCheck(QWidget* parent, const char* name, const char* caption7) {
  auto* c = new QCheckBox(parent);
  c->setObjectName(name);
  cyr::setCaption(c, caption7);
  return c;
}

struct CarryTexts {
  const char* caption;
  const char* heading;
  const char* title;
  std::uint8_t caller;
};

CarryTexts textsOf(CarryWindow w) {
  switch (w) {
    case CarryWindow::Balances:
      return {"Prevzemanje pocetna sostojba - Dizivevaz vo: ", "Prenos na po~etna sostojba - Dizivevaz (bez IOS)",
              kTitleCarryJournal, 78};
    case CarryWindow::OpenItems:
      return {"Prevzemanje pocetna sostojba - Dizivevaz IOS vo: ", "Prenos na po~etna sostojba - Dizivevaz samo IOS",
              kTitleCarryJournal, 79};
    case CarryWindow::Foreign:
      return {"Prevzemanje pocetna sostojba - Dizivevaz IOS vo: ", "Prenos na po~etna sostojba - Devizno samo IOS",
              kTitleCarryJournal, 80};
    case CarryWindow::Stock:
      return {"Prevzemanje pocetna sostojba - Materijalno vo: ", "Prenos na po~etna sostojba - Materijalno",
              kTitleCarryStock, 77};
  }
  return {};
}

}  // namespace

const char* FrmCarryOver::nameOf(CarryWindow w) {
  switch (w) {
    case CarryWindow::Balances: return "frmPSfinan";
    case CarryWindow::OpenItems: return "frmPSios";
    case CarryWindow::Foreign: return "frmPSdevIOS";
    case CarryWindow::Stock: return "frmPSmaterijalno";
  }
  return "";
}

FrmCarryOver::FrmCarryOver(CarryWindow kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(nameOf(kind));
  const CarryTexts t = textsOf(kind);
  setWindowTitle(QString::fromLatin1(t.caption) + shownCompanyPath(firma().PatekaFirma));
  const int year = firma().AktivnaGodina;
  const bool journal = kind != CarryWindow::Stock;

  txtFirma_ = box(this, "txtFirma", 260);
  txtFirma_->setReadOnly(true);
  holdsText(txtFirma_, 48);
  years_ = new CompanyLists(this, [this](const QString& p) { showCompanyPath(txtFirma_, p); });
  years_->showFolder(yearFolder(year - 1));
  years_->folders()->setMaximumHeight(100);
  years_->files()->setMaximumHeight(100);

  QDate od(year - 1, 1, 1), doo(year - 1, 12, 31);
  if (kind == CarryWindow::OpenItems) od = QDate(2000, 1, 1);
  if (kind == CarryWindow::Stock) doo = QDate(year, 1, 1);
  txtDatPoc_ = box(this, "txtDatPoc", 10, carryDate(od));
  txtDatZav_ = box(this, "txtDatZav", 10, carryDate(doo));
  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);

  auto* main = new QVBoxLayout(this);
  main->addWidget(label(this, "Label1", t.heading), 0, Qt::AlignHCenter);
  auto* chooser = new QGridLayout;
  chooser->addWidget(label(this, "Label2", "od godina"), 0, 0);
  chooser->addWidget(label(this, "Label3", "od firma"), 0, 1);
  chooser->addWidget(years_->folders(), 1, 0);
  chooser->addWidget(years_->files(), 1, 1);
  chooser->addWidget(label(this, "Label4", kind == CarryWindow::Stock ? "firma od koja }e se prenese po~etnata sostojba:"
                                                                      : "firma od koja }e se prenese:"),
                     2, 0, 1, 2);
  chooser->addWidget(txtFirma_, 3, 0, 1, 2);
  main->addLayout(chooser);

  auto* g = new QGridLayout;
  int row = 0;
  if (kind == CarryWindow::OpenItems || kind == CarryWindow::Foreign) {
    txtKonto_ = box(this, "txtKonto", 6);
    lblKonto_ = label(this, "lblKonto", "");
    holdsColumn(txtKonto_, nalog::kTable, nalog::kKonto);
    g->addWidget(label(this, "Label5", "za smetka:"), row, 0);
    g->addWidget(txtKonto_, row, 1);
    auto* k = new QHBoxLayout;
    QPushButton* cmdKplan1 = button(this, "cmdKplan1", "...");
    k->addWidget(cmdKplan1);
    k->addWidget(lblKonto_, 1);
    g->addLayout(k, row++, 2, 1, 2);
    connect(cmdKplan1, &QPushButton::clicked, this,
            [this] { requestPick(Caller::Opsto, kind_ == CarryWindow::OpenItems ? 79 : 80, "frmKplan1", this); });
  }
  if (kind == CarryWindow::OpenItems) {
    txtKolku_ = box(this, "txtKolku", 12, "0", Qt::AlignRight);
    holdsColumn(txtKolku_, nalog::kTable, nalog::kDolzi);
    g->addWidget(label(this, "Label6", "prefrli gi samo Saldata  pogolemi od"), row, 0, 1, 2);
    g->addWidget(txtKolku_, row, 2);
    g->addWidget(label(this, "Label7", "den."), row++, 3);
  }
  if (kind == CarryWindow::Stock) {
    txtSifMag_ = box(this, "txtSifMag", 4, "1", Qt::AlignRight);
    lblSifMag_ = label(this, "lblSifMag", "");
    holdsColumn(txtSifMag_, "dDelObj", "delKluc");
    g->addWidget(label(this, "Label8", "za deloven objekt (magacin/prodavnica)"), row, 0);
    g->addWidget(txtSifMag_, row, 1);
    auto* s = new QHBoxLayout;
    QPushButton* cmdDelObj1 = button(this, "cmdDelObj1", "...");
    QPushButton* cmdDelObj = button(this, "cmdDelObj", "");
    s->addWidget(cmdDelObj1);
    s->addWidget(lblSifMag_, 1);
    s->addWidget(cmdDelObj);
    g->addLayout(s, row++, 2, 1, 2);
    setKeyRule(txtSifMag_, KeyRule{.allowed = kSetDigitsFromZero, .successor = txtDatPoc_});
    connect(cmdDelObj1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 77, "frmDelobj1", this); });
    opensWindow(cmdDelObj, "frmDelobj");
    connect(cmdDelObj, &QPushButton::clicked, this, [] { showWindow("frmDelobj"); });
  }
  g->addWidget(label(this, "Label9", "za period od:"), row, 0);
  g->addWidget(txtDatPoc_, row, 1);
  g->addWidget(label(this, "Label10", "do:"), row, 2);
  g->addWidget(txtDatZav_, row++, 3);
  if (kind == CarryWindow::Foreign) {
    txtDeviza_ = box(this, "txtDeviza", 3, "EUR");
    txtKurs_ = box(this, "txtKurs", 12, "61.174", Qt::AlignRight);
    holdsColumn(txtDeviza_, nalog::kTable, nalog::kDeviza);
    holdsText(txtKurs_, 12);
    g->addWidget(label(this, "Label11", "za deviza:"), row, 0);
    g->addWidget(txtDeviza_, row++, 1);
    g->addWidget(label(this, "Label12", "kurs za presmetka den.saldo"), row, 0);
    g->addWidget(txtKurs_, row++, 1);
  }
  main->addLayout(g);

  auto* opts = new QHBoxLayout;
  if (kind == CarryWindow::Balances || kind == CarryWindow::OpenItems) {
    optSoPatnik_ = cyr::option(this, "optSoPatnik", "so DE");
    optBezPatnik_ = cyr::option(this, "optBezPatnik", "bez DE");
    opts->addWidget(cyr::optionFrame(this, "FrameDE", "delovna edinica", {optSoPatnik_, optBezPatnik_}));
    optSoPatnik_->setChecked(true);
  }
  if (kind == CarryWindow::Balances) {
    optIOS_ = cyr::option(this, "optIOS", "da se prenese kako IOS (po neplatena f-ra) (so naredniot program vo menito prenos PS)");
    optSaldo_ = cyr::option(this, "optSaldo", "da se prenese samo kako SALDO po komintent");
    QGroupBox* f = cyr::optionFrame(this, "FrameIOS", "sostojbata na smetkite: 120, 121, 220, 221 ...",
                                    {optIOS_, optSaldo_});
    optIOS_->setChecked(true);
    chkGrupa99_ = carryCheck(this, "chkGrupa99", "bez grupa 99");
    chkGrupa99_->setChecked(true);
    f->layout()->addWidget(chkGrupa99_);
    opts->addWidget(f, 1);
    main->addWidget(label(this, "lblRacno",
                          "Saldata na Smetkite 1300, 1600, 2300 i 2600 ne se prefrlaat avtomatski. Vnesete gi ra~no vo nalogot "));
  }
  if (kind == CarryWindow::Stock) {
    chkMinus_ = carryCheck(this, "chkMinus", "prenesi i minusni koli~ini ( vo 48 )");
    opts->addWidget(chkMinus_);
  }
  opts->addStretch(1);
  main->addLayout(opts);

  if (journal) {
    txtVidNalog_ = box(this, "txtVidNalog", nalog::kVidWidth, proposedKind());
    lblVidNalog_ = label(this, "lblVidNalog", kind == CarryWindow::Balances ? " Po~etna Sostojba" : " Po~etna sostojba");
    txtBrojNalog_ = box(this, "txtBrojNalog", 7, "1", Qt::AlignRight);
    txtDatum_ = box(this, "txtDatum", 10, carryDate(QDate(year, 1, 1)));
    holdsColumn(txtVidNalog_, nalog::kTable, nalog::kVid);
    holdsColumn(txtBrojNalog_, nalog::kTable, nalog::kBroj);
    holdsValues(txtDatum_, schema::ColType::Date);
    auto* j = new QGridLayout;
    j->addWidget(label(this, "Label13", "zapi{i vo nalog"), 0, 0, 1, 4);
    j->addWidget(label(this, "Label14", "vid :"), 1, 0);
    j->addWidget(txtVidNalog_, 1, 1);
    QPushButton* cmdVidNalog1 = button(this, "cmdVidNalog1", "...");
    j->addWidget(cmdVidNalog1, 1, 2);
    j->addWidget(lblVidNalog_, 1, 3);
    j->addWidget(label(this, "Label15", "broj:"), 2, 0);
    j->addWidget(txtBrojNalog_, 2, 1);
    j->addWidget(label(this, "Label16", "datum"), 3, 0);
    j->addWidget(txtDatum_, 3, 1);
    j->setColumnStretch(3, 1);
    main->addLayout(j);
    connect(cmdVidNalog1, &QPushButton::clicked, this,
            [this, caller = t.caller] { requestPick(Caller::Opsto, caller, "frmVidNalog1", this); });
    setKeyRule(txtBrojNalog_, KeyRule{.allowed = kSetDigitsFromZero, .successor = txtDatum_});
    setKeyRule(txtVidNalog_, KeyRule::enterOnly(txtBrojNalog_));
    setKeyRule(txtDatum_, KeyRule::enterOnly(nullptr));
  }

  cmdPrevzemi_ = button(this, "cmdPrevzemi", kind == CarryWindow::Stock ? "Prenesi ja po~etnata sostojba" : "zapi{i");
  cmdIzlez_ = button(this, "cmdIzlez", "Izlezi");
  auto* foot = new QHBoxLayout;
  foot->addWidget(cmdPrevzemi_);
  if (journal) {
    cmdPecati_ = button(this, "cmdPecati", "nalog");
    foot->addWidget(cmdPecati_);
    connect(cmdPecati_, &QPushButton::clicked, this, [this] { printJournal(); });
  }
  foot->addStretch(1);
  foot->addWidget(cmdIzlez_);
  main->addLayout(foot);
  if (txtDatum_) setKeyRule(txtDatum_, KeyRule::enterOnly(cmdPrevzemi_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(txtVidNalog_ ? static_cast<QWidget*>(txtVidNalog_) : cmdPrevzemi_));

  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { Prevzemi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitButton(); });
  placeCentered(this, 8400, kind == CarryWindow::Stock ? 5300 : 7000);
  if (firma().PatekaFirma.isEmpty())
    msgBox("Molam zadil`itelno odberete vo koja firma ke vrsite prenos", MsgIcon::Critical, "PRVO odberete FIRMA !!!");
}

QString FrmCarryOver::proposedKind() const {
  const QSqlDatabase db = bazaFirma();
  if (!db.isOpen()) return QString::fromLatin1(kEarlierOpeningKind);
  const ResultOf<QString> k = openingKind(db);
  return k ? k.value : QString::fromLatin1(kEarlierOpeningKind);
}

bool FrmCarryOver::fillJournalBoxes() {
  // An emptied box is the company's opening kind; the balances' and the
  // open items' box shows it padded to its width, as it always has.
  if (txtVidNalog_->text().isEmpty())
    txtVidNalog_->setText(kind_ == CarryWindow::Foreign ? proposedKind() : proposedKind() + "  ");
  const std::optional<qint64> n = value::readWhole(txtBrojNalog_->text().trimmed());
  if (!n || *n < 1) txtBrojNalog_->setText(kind_ == CarryWindow::OpenItems ? "2" : "1");
  if (!value::readDate(txtDatum_->text()).isValid()) {
    msgBox(QString::fromLatin1(kMsgJournalDate) + txtDatum_->text(), MsgIcon::Question);
    focus::moveFocus(txtDatum_);
    return false;
  }
  return true;
}

bool FrmCarryOver::readPeriod(QDate* od, QDate* doo) {
  *od = value::readDate(txtDatPoc_->text());
  *doo = value::readDate(txtDatZav_->text());
  for (auto [d, b, m] : {std::tuple{od, txtDatPoc_, kMsgBadStart}, std::tuple{doo, txtDatZav_, kMsgBadEnd}})
    if (!d->isValid()) {
      msgBox(m + b->text(), MsgIcon::Question);
      focus::moveFocus(b);
      return false;
    }
  return true;
}

void FrmCarryOver::Prevzemi() {
  const CarryTexts t = textsOf(kind_);
  if (txtFirma_->text().trimmed().isEmpty()) {
    msgBox(kMsgChooseSource, MsgIcon::Information);
    msgBox(kMsgNotCarried, MsgIcon::None, t.title);
    return;
  }
  const ResultOf<PreviousYearCheck> c = checkPreviousYear(companyPathIn(txtFirma_), firma().PatekaFirma, firma().AktivnaGodina);
  if (!reportResult(c)) return;
  if (!c.value.warnings.isEmpty() && !askYesNo(c.value.warnings.join("\n") + "\n" + kAskGoOn, {}, MsgIcon::Question))
    return;
  QDate od, doo;
  if (!readPeriod(&od, &doo)) return;
  if (txtVidNalog_ && !fillJournalBoxes()) return;

  CarryRun run;
  run.source = c.value.path;
  if (txtVidNalog_) {
    run.vid = txtVidNalog_->text();
    run.broj = value::readWhole(txtBrojNalog_->text().trimmed()).value_or(1);
    run.datum = value::readDate(txtDatum_->text());
  }
  // `replacing`: the earlier lines the user agreed to replace.
  std::function<ResultOf<CarryOutcome>(Repeat, int replacing)> carry;
  switch (kind_) {
    case CarryWindow::Balances: {
      BalanceOptions o{od, doo, optSoPatnik_->isChecked(), optIOS_->isChecked(), chkGrupa99_->isChecked()};
      carry = [=, this](Repeat r, int replacing) {
        return carryBalances(bazaFirma(), firma().DozvoliKorisnik, run.repeated(r, replacing), o);
      };
      break;
    }
    case CarryWindow::OpenItems: {
      const std::optional<Money> threshold = Money::parse(txtKolku_->text().trimmed().isEmpty() ? "0" : txtKolku_->text());
      if (!threshold || *threshold < Money()) {
        msgBox("Pragot mora da bide iznos od 0 nagore: " + txtKolku_->text(), MsgIcon::Information);
        focus::moveFocus(txtKolku_);
        return;
      }
      OpenItemOptions o{txtKonto_->text(), *threshold, od, doo, optSoPatnik_->isChecked()};
      carry = [=](Repeat r, int replacing) {
        return carryOpenItems(bazaFirma(), firma().DozvoliKorisnik, run.repeated(r, replacing), o);
      };
      break;
    }
    case CarryWindow::Foreign: {
      if (txtKurs_->text().trimmed().isEmpty()) txtKurs_->setText("0");
      const std::optional<double> kurs = value::readNumber(txtKurs_->text().trimmed());
      if (!kurs) {
        msgBox("Kursot mora da bide broj so decimalna tocka: " + txtKurs_->text(), MsgIcon::Information);
        focus::moveFocus(txtKurs_);
        return;
      }
      ForeignOptions o{txtKonto_->text(), txtDeviza_->text(), *kurs, od, doo};
      carry = [=](Repeat r, int replacing) {
        return carryForeignItems(bazaFirma(), firma().DozvoliKorisnik, run.repeated(r, replacing), o);
      };
      break;
    }
    case CarryWindow::Stock: {
      if (txtSifMag_->text().trimmed().isEmpty()) txtSifMag_->setText("0");
      StockOptions o{value::leadingWhole(txtSifMag_->text()), od, doo, chkMinus_->isChecked()};
      const QString source = run.source;
      carry = [=](Repeat r, int) {
        return carryStock(bazaFirma(), firma().DozvoliKorisnik, source, o, firma().AktivnaGodina, r);
      };
      break;
    }
  }
  ResultOf<CarryOutcome> r;
  {
    BusyCursor busy;
    r = carry(Repeat::Refuse, -1);
  }
  if (r.refusedBecause(CarryRefusal::AlreadyCarried)) {
    if (!askYesNo(r.message(), {}, MsgIcon::Question)) {
      msgBox(kMsgNotCarried, MsgIcon::None, t.title);
      return;
    }
    BusyCursor busy;
    // What the question named: a carry-over changed since is refused.
    r = carry(Repeat::Replace, r.value.replaced);
  }
  if (!reportResult(r)) {
    if (QWidget* f = findChild<QWidget*>(r.focus())) focus::moveFocus(f);
    return;
  }
  msgBox(carryClosing(r.value), MsgIcon::None, t.title);
  if (kind_ == CarryWindow::Stock) {
    closeWindow(this);
    return;
  }
  if (cmdPecati_) focus::moveFocus(cmdPecati_);
}

void FrmCarryOver::printJournal() {
  report::showReport(journalLaunch(txtVidNalog_->text(), value::leadingWhole(txtBrojNalog_->text()),
                                   value::readDate(txtDatum_->text())),
                     this);
}

void FrmCarryOver::exitButton() {
  if (txtFirma_->text().trimmed().isEmpty()) msgBox(kMsgNotCarried, MsgIcon::None, textsOf(kind_).title);
  closeWindow(this);
}

}  // namespace dx::yearend
