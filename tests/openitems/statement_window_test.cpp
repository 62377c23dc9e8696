// The open-item statement window: the Show button's check and Provereno,
// the computation with each option, the roads that open it, the hand-back
// into the journal entry window, the road into the card, the letterhead and
// its four prints, the items a Show holds until a print writes them into
// datIOS, and a print after another window's computation.
#include <gtest/gtest.h>

#include <QImage>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QSqlQuery>

#include "../finance/journal_window_fixture.h"
#include "common/core/session.h"
#include "common/ui/report/report_render.h"
#include "common/core/value.h"
#include "finance/openitems/core/statement.h"
#include "finance/openitems/ui/frmios.h"
#include "finance/openitems/ui/openitem_windows.h"
#include "finance/ui/frmnalog.h"

using namespace dx;
using namespace dx::openitems;
using cards::CardRequest;
using cards::Road;
using finance_test::JournalWindowTest;

namespace {

class StatementTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    setAnalytics(1);
    registerOpenItemWindows();
    sql("UPDATE dDobkup SET dobAdresa = ' Partizanska 5 ', dobPtt = '1000', dobMesto = 'Skopje', "
        "dobTelefon = '02/123', dobDanBroj = ' 4030 ', dobEmail = 'a@b.mk' WHERE dobKluc = 1");
    sql("UPDATE dKplan SET kplDevizno = -1 WHERE kplKonto = '12000'");
  }
  void TearDown() override {
    cards::clearRequests();
    JournalWindowTest::TearDown();
  }
  static void setAnalytics(int level) { firma().DozvoliKorisnik.levels[rightsFieldIndex("dozAnalitika")] = level; }

  struct L {
    const char* konto;
    const char* dokument;
    double dolzi, pobaruva;
    qint64 partner = 17;
    qint64 patnik = 3;
    QDate datDos = QDate(2013, 4, 30);
    const char* deviza = "MKD";
    double devDolzi = 0, devPobaruva = 0;
  };
  int broj = 0;
  void add(const L& l) {
    ++broj;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
        "nalOpis, nalDatIzd, nalDatDos, nalDolzi, nalPobaruva, nalDeviza, nalDevDolzi, nalDevPobaruva) "
        "VALUES ('F', ?, 1, ?, ?, ?, ?, ?, 'opis', ?, ?, ?, ?, ?, ?, ?)",
        {broj, QDate(2013, 3, 1), l.konto, l.partner, l.patnik, l.dokument, QDate(2013, 3, 1),
         value::dateToDb(l.datDos), Money::fromDouble(l.dolzi).toDb(), Money::fromDouble(l.pobaruva).toDb(),
         l.deviza, Money::fromDouble(l.devDolzi).toDb(), Money::fromDouble(l.devPobaruva).toDb()});
  }
  // Customer 17: F-1 open 100, F-2 settled; customer 245: F-3 open 40 in EUR.
  void someItems() {
    add({"12000", "F-1", 100, 0});
    add({"12000", "F-2", 50, 0});
    add({"12000", "F-2", 0, 50});
    add({"12000", "F-3", 80, 0, 245, 0, QDate(), "EUR", 2, 0});
    add({"12000", "F-3", 0, 40, 245, 0, QDate(), "EUR", 0, 1});
    add({"22000", "U-1", 0, 70});
  }
  FrmIOS* openOn(CardRequest r, QObject* opener) {
    r.opener = opener;
    cards::postRequest(FrmIOS::kName, r);
    auto* w = dynamic_cast<FrmIOS*>(showWindow(FrmIOS::kName));
    settle();
    return w;
  }
  // The Show button as the user presses it: the focus first, then the click.
  void show(FrmIOS* w) {
    focusTo(w, "txtDatZav");
    focusTo(w, "cmdPregled");
    click(w, "cmdPregled");
  }
  static QString cell(FrmIOS* w, int row, int col) {
    return w->grid()->model()->index(row, col).data().toString();
  }
  // The journal's "ios" button (its state table enables it for an open journal).
  static void pressIos(QWidget* nalog) {
    c<QPushButton>(nalog, "cmdIos")->setEnabled(true);
    click(nalog, "cmdIos");
  }
  static QString label(QWidget* w, const char* name) { return cyr::caption(c<QLabel>(w, name)); }
  static QVariant naslov(const char* column) {
    QSqlQuery q = exec(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(column));
    return q.next() ? q.value(0) : QVariant();
  }
};

TEST_F(StatementTest, LetterheadAndHeader) {
  PartnerRow own{1, "Firma DOO", " " + QString(80, 'a') + " ", " 1000 ", " Skopje ", "02/123 ", " 4030 ", " a@b.mk "};
  report::Params p = letterhead(own);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0].value.toString(), "Firma DOO");
  EXPECT_EQ(p[1].value.toString(), "ul. " + QString(66, 'a'));  // cut to 70 in all
  EXPECT_EQ(p[2].value.toString(), "1000 Skopje   Tel: 02/123 ");
  EXPECT_EQ(p[3].value.toString(), "EDB: 4030");
  EXPECT_EQ(p[4].value.toString(), "a@b.mk");
  // Empty parts keep their literal texts.
  p = letterhead(PartnerRow{1});
  EXPECT_EQ(p[1].value.toString(), "ul. ");
  EXPECT_EQ(p[2].value.toString(), "    Tel: ");
  EXPECT_EQ(p[3].value.toString(), "EDB: ");

  auto column = [](const report::Params& ps, const char* name) {
    for (const report::Param& x : ps)
      if (x.column == name) return x.value;
    return QVariant();
  };
  struct Case {
    const char* deviza;
    bool devizi, dosp;
    const char* tekst2;
    int broj7;
  };
  for (const Case& k : {Case{"", false, false, " ", 1}, Case{"", true, true, "site", 0},
                        Case{"EUR", false, false, "EUR", 1}, Case{"EUR", true, false, "EUR", 0}}) {
    StatementHeader h;
    h.boxes = {"12000", "01-01-2013", "31-12-2013", "17", k.deviza, k.devizi, k.dosp, false};
    h.imeDob = "kupuvac";
    h.godina = 2013;
    const report::Params n = statementNaslov(h, own);
    EXPECT_EQ(column(n, "Tekst2").toString(), k.tekst2);
    EXPECT_EQ(column(n, "Broj7").toInt(), k.broj7);
    EXPECT_EQ(column(n, "Tekst7").toString(), "site dokumenti");  // whichever period option
    EXPECT_EQ(column(n, "Broj1").toInt(), 17);
    EXPECT_EQ(column(n, "Broj5").toInt(), 2013);
    EXPECT_EQ(column(n, "Datum2").toDate(), QDate(2013, 12, 31));
    EXPECT_EQ(column(n, "Tekst5").toString(), "kupuvac");
  }
}

TEST_F(StatementTest, CounterEntryPerAccountClass) {
  Item i;
  i.brojDok = "F-1" + QString(17, ' ');
  i.patnik = 3;
  i.imePatnik = "edinica tri";
  i.dolzi = Money::fromDenars(1250);
  i.pobaruva = Money::fromDenars(250);
  struct Case {
    const char* konto;
    std::optional<Money> dolzi, pobaruva;
  };
  for (const Case& k : {Case{"12000", {}, Money::fromDenars(1000)}, Case{" 121 ", {}, Money::fromDenars(1000)},
                        Case{"22000", Money::fromDenars(-1000), {}}, Case{"2210", Money::fromDenars(-1000), {}},
                        Case{"10000", {}, {}}}) {
    SCOPED_TRACE(k.konto);
    const CounterEntry e = counterEntry(k.konto, i);
    EXPECT_EQ(e.dokument, i.brojDok);
    EXPECT_EQ(e.patnik, 3);
    EXPECT_EQ(e.imePatnik, "edinica tri");
    EXPECT_EQ(e.dolzi, k.dolzi);
    EXPECT_EQ(e.pobaruva, k.pobaruva);
  }
}

// From the menu nothing is computed until the Show button's check passes;
// then each option recomputes at once.
// The grid enabled by the Show button, and disabled and enabled again,
// stands on the screen as the window paints it whole: what the change shows
// (its cells, header and scroll bars) is painted again.
TEST_F(StatementTest, TheScreenShowsTheGridAsPaintedAfterEachShow) {
  for (int i = 0; i < 40; ++i) add({"12000", qPrintable(QString("F-%1").arg(i)), 100.0 + i, 0});
  auto* w = open<FrmIOS>(FrmIOS::kName);
  auto onScreenAsPainted = [&](const char* when) {
    settle();
    const QImage painted = w->grab().toImage();
    const QImage shown = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(painted.format());
    EXPECT_TRUE(shown == painted) << when;
  };
  onScreenAsPainted("opened, the grid disabled");
  for (int round = 0; round < 2; ++round) {
    show(w);
    ASSERT_TRUE(w->grid()->isEnabled());
    onScreenAsPainted("shown");
    w->grid()->setEnabled(false);
    onScreenAsPainted("disabled");
    w->grid()->setEnabled(true);
    onScreenAsPainted("enabled again");
  }
}

TEST_F(StatementTest, ShowCheckAndOptions) {
  someItems();
  auto* w = open<FrmIOS>(FrmIOS::kName);
  EXPECT_EQ(text(w, "txtKonto"), "12000");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2000");
  EXPECT_EQ(text(w, "txtDatZav"), "31-12-2013");
  EXPECT_FALSE(enabled(w, "txtSifDob"));
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_TRUE(enabled(w, "cmdKonfirm"));
  c<QRadioButton>(w, "optSalda")->click();
  EXPECT_EQ(w->provereno(), 0);
  EXPECT_EQ(w->rowCount(), 0);

  // Bad input: each refusal leaves Provereno 0 and computes nothing.
  struct Bad {
    const char* box;
    const char* value;
    QString message;
  };
  for (const Bad& b : {Bad{"txtKonto", "99999", kMsgIzberiKonto}, Bad{"txtDeviza", "XYZ", kMsgIzberiDeviza},
                       Bad{"txtDatZav", "32-12-2013", QString(kMsgBadEnd) + "32-12-2013"}}) {
    SCOPED_TRACE(b.box);
    c(w, "txtDeviza")->clear();
    type(w, "txtKonto", "12000");
    type(w, "txtDatZav", "31-12-2013");
    type(w, b.box, b.value);
    msgs.clear();
    w->showCheck();
    EXPECT_EQ(w->provereno(), 0);
    EXPECT_EQ(msgs.lastText(), b.message);
    w->Prikazi();
    EXPECT_EQ(w->rowCount(), 0);
  }
  type(w, "txtDatZav", "31-12-2013");
  c(w, "txtDeviza")->clear();
  // A partner the list lacks opens the partner list, without a message.
  type(w, "txtKonto", "12000");
  type(w, "txtSifDob", "999");
  msgs.clear();
  w->showCheck();
  EXPECT_EQ(w->provereno(), 0);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(findWindow("frmDelPar1"));
  closeWindow("frmDelPar1");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));

  // The start date's check enables the partner box of a partner account.
  focusTo(w, "txtDatPoc");
  EXPECT_TRUE(enabled(w, "txtSifDob"));
  EXPECT_EQ(label(w, "lblImeKonto"), "naziv 12000");
  type(w, "txtSifDob", "0");
  show(w);
  EXPECT_EQ(w->provereno(), 1);
  EXPECT_EQ(label(w, "lblImeDeviza"), "site devizi");
  // optSalda was chosen: the settled F-2 is written too.
  EXPECT_EQ(w->rowCount(), 3);
  EXPECT_EQ(text(w, "txtDolzi"), "230.00");
  EXPECT_EQ(text(w, "txtPobaruva"), "90.00");
  EXPECT_EQ(text(w, "txtSaldo"), "140.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_EQ(label(w, "lblBezDospevanje"), QString(kMsgStavkiBezDospevanje).arg(1));
  EXPECT_EQ(cell(w, 0, 3), "F-1" + QString(17, ' '));
  EXPECT_EQ(cell(w, 0, 9), " ");  // no currency in the denar view
  EXPECT_EQ(cell(w, 2, 12), "40.00");

  c<QRadioButton>(w, "optIOS")->click();
  EXPECT_EQ(w->rowCount(), 2);
  // Currency amounts: F-1 has none, so it is settled there.
  c<QRadioButton>(w, "optDevizi")->click();
  EXPECT_EQ(label(w, "lblIznos"), "DEVIZI");
  ASSERT_EQ(w->rowCount(), 1);
  EXPECT_EQ(cell(w, 0, 12), "1.00");
  EXPECT_EQ(cell(w, 0, 9), "EUR");
  // One partner; only what is due by the end (F-3 has no due date).
  c<QRadioButton>(w, "optDenari")->click();
  type(w, "txtSifDob", "17");
  show(w);
  EXPECT_EQ(label(w, "lblImeDob"), "kupuvac");
  EXPECT_EQ(w->rowCount(), 1);
  type(w, "txtSifDob", "0");
  type(w, "txtDatZav", "31-03-2013");
  show(w);
  c<QRadioButton>(w, "optDosp")->click();
  // Nothing is due by the end: zero totals, the grid keeps its rows blank.
  EXPECT_EQ(text(w, "txtDolzi"), "0.00");
  EXPECT_EQ(w->rowCount(), 2);
  EXPECT_EQ(cell(w, 0, 1), "");
  w->itemChosen(0);  // a blank row does nothing
  EXPECT_TRUE(findWindow(FrmIOS::kName));
}

TEST_F(StatementTest, RoadsCopyTheirOpenersChoicesAndCompute) {
  someItems();
  QWidget opener;
  struct Case {
    Road road;
    const char* konto;
    const char* datPoc;
    const char* wantKonto;
    const char* wantDatPoc;
    int rows;
  };
  const std::vector<Case> cases = {
      {Road::Nalog, "22000", "01-02-2013", "22000", "01-01-2000", 1},
      {Road::Faktura, "", "01-02-2013", "12000", "01-01-2000", 1},
      {Road::SpecDenari, "12000", "01-02-2013", "12000", "01-02-2013", 1},
      {Road::SpecDevizi, "12000", "01-02-2013", "12000", "01-02-2013", 1},
      {Road::Pobaruvanja, "1", "01-02-2013", "12000", "01-02-2013", 1},
      {Road::Obvrski, "1", "01-02-2013", "22000", "01-02-2013", 1},
      {Road::Dospeanost, "12000", "01-04-2013", "12000", "01-04-2013", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(k.wantKonto, k.datPoc).toStdString());
    CardRequest r{k.road};
    r.konto = k.konto;
    r.partner = 17;
    r.datPoc = k.datPoc;
    r.datZav = "31-12-2013";
    r.deviza = "EUR";
    r.devizi = true;
    FrmIOS* w = openOn(r, &opener);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->road(), k.road);
    EXPECT_EQ(w->provereno(), 1);
    EXPECT_EQ(text(w, "txtKonto"), k.wantKonto);
    EXPECT_EQ(text(w, "txtSifDob"), "17");
    EXPECT_EQ(text(w, "txtDatPoc"), k.wantDatPoc);
    // No road copies a currency or an option.
    EXPECT_EQ(text(w, "txtDeviza"), "");
    EXPECT_TRUE(c<QRadioButton>(w, "optDenari")->isChecked());
    EXPECT_EQ(w->rowCount(), k.rows);
    closeWindow(w);
    settle();
  }
  // The request is consumed; one whose opener has closed is no road.
  {
    QWidget gone;
    CardRequest r{Road::Faktura};
    r.opener = &gone;
    cards::postRequest(FrmIOS::kName, r);
  }
  auto* w = dynamic_cast<FrmIOS*>(showWindow(FrmIOS::kName));
  EXPECT_FALSE(w->road());
  EXPECT_EQ(w->provereno(), 0);
  closeWindow(w);
  settle();

  // Without the right to view the analytics no road opens the window, and
  // its request is dropped.
  setAnalytics(0);
  msgs.clear();
  EXPECT_FALSE(openOn(CardRequest{Road::Faktura}, &opener));
  EXPECT_EQ(msgs.lastText(), kMsgNoAnalitika);
  setAnalytics(1);
  w = dynamic_cast<FrmIOS*>(showWindow(FrmIOS::kName));
  EXPECT_FALSE(w->road());
}

// The journal's "ios" button opens the items of the line being entered; a
// double click hands an item back as the payment's counter-entry.
TEST_F(StatementTest, JournalButtonAndHandBackPerAccountClass) {
  someItems();
  auto* nalog = open<finance::FrmNalog>("frmNalog");
  type(nalog, "txtVidNalog", "F");
  type(nalog, "txtBrojNalog", "90");
  struct Case {
    const char* konto;
    const char* dolzi;
    const char* pobaruva;
    const char* dokument;
  };
  for (const Case& k : {Case{"12000", "", "100.00", "F-1"}, Case{"22000", "70.00", "", "U-1"}}) {
    SCOPED_TRACE(k.konto);
    for (const char* b : {"txtDokument", "txtPatnik", "txtDolzi", "txtPobaruva"}) c(nalog, b)->clear();
    c<QLabel>(nalog, "lblDelEdinica")->clear();
    type(nalog, "txtKonto", k.konto);
    type(nalog, "txtPartner", "17");
    pressIos(nalog);
    auto* w = findWindow<FrmIOS>(FrmIOS::kName);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->road(), Road::Nalog);
    EXPECT_EQ(text(w, "txtKonto"), k.konto);
    EXPECT_EQ(text(w, "txtSifDob"), "17");
    ASSERT_EQ(w->rowCount(), 1);
    w->itemChosen(0);
    settle();
    EXPECT_FALSE(findWindow(FrmIOS::kName));
    EXPECT_EQ(text(nalog, "txtDokument"), k.dokument + QString(17, ' '));
    EXPECT_EQ(text(nalog, "txtPatnik"), "3");
    EXPECT_EQ(cyr::caption(c<QLabel>(nalog, "lblDelEdinica")), "edinica tri");
    EXPECT_EQ(text(nalog, "txtDolzi"), k.dolzi);
    EXPECT_EQ(text(nalog, "txtPobaruva"), k.pobaruva);
    EXPECT_EQ(firma().caller(Caller::Kartica), 9);
    firma().caller(Caller::Kartica) = 0;
  }

  // The button pressed while the statement is open: nothing is copied, but
  // the road holds and a double click hands the item back.
  auto* w = open<FrmIOS>(FrmIOS::kName);
  show(w);
  ASSERT_GE(w->rowCount(), 1);
  type(nalog, "txtKonto", "12000");
  c(nalog, "txtDokument")->clear();
  pressIos(nalog);
  EXPECT_EQ(text(w, "txtSifDob"), "0");
  w->itemChosen(0);
  settle();
  EXPECT_EQ(text(nalog, "txtDokument"), "F-1" + QString(17, ' '));

  // The exit on the journal road leaves the code 10 for the journal window.
  pressIos(nalog);
  w = findWindow<FrmIOS>(FrmIOS::kName);
  ASSERT_TRUE(w);
  click(w, "cmdIzlez");
  EXPECT_EQ(firma().caller(Caller::Kartica), 10);
  firma().caller(Caller::Kartica) = 0;

  // After the journal window closed, a double click goes to the card.
  pressIos(nalog);
  w = findWindow<FrmIOS>(FrmIOS::kName);
  closeWindow(nalog);
  settle();
  registerWindow("frmFinKartica", [] { return new QWidget; });
  w->itemChosen(0);
  std::optional<CardRequest> r = cards::takeRequest("frmFinKartica");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->road, Road::Ios);
  EXPECT_EQ(r->konto, "12000");
  EXPECT_EQ(r->partner, 17);
  EXPECT_EQ(r->datPoc, "01-01-2000");
  EXPECT_EQ(r->datZav, "31-12-2013");
  EXPECT_TRUE(findWindow(FrmIOS::kName));
  unregisterWindow("frmFinKartica");
}

TEST_F(StatementTest, PrintsWriteTheLetterheadAndSelectTheComputedItems) {
  someItems();
  auto* w = open<FrmIOS>(FrmIOS::kName);
  c<QRadioButton>(w, "optSalda")->click();
  show(w);
  ASSERT_EQ(w->rowCount(), 3);
  struct Case {
    const char* button;
    const char* tpl;
    bool company;
  };
  for (const Case& k : {Case{"cmdPecati", "J:\\Dizivevaz\\crIOS.rpt", false},
                        Case{"cmdSoPatnik", "J:\\Dizivevaz\\crIOSsoPatnik.rpt", false},
                        Case{"cmdKonfirm", "J:\\Dizivevaz\\crKonfirmacija.rpt", true},
                        Case{"Command1", "J:\\Dizivevaz\\crKonfirmacijaSpec.rpt", true}}) {
    SCOPED_TRACE(k.button);
    runs.clear();
    click(w, k.button);
    ASSERT_EQ(runs.size(), 1u);
    const report::ReportRun& r = runs[0];
    EXPECT_EQ(r.templateFile, k.tpl);
    EXPECT_EQ(r.dataFiles[0], report::parameterData());
    EXPECT_EQ(r.dataFiles[1], report::parameterData());
    EXPECT_EQ(r.dataFiles[2], k.company ? report::companyData() : QString());
    EXPECT_EQ(r.sortFields[0], "+{DatIOS.Partner}");
    EXPECT_EQ(r.sortFields[1], "+{DatIOS.BrojDok}");
    EXPECT_TRUE(r.selectionFormula.startsWith("{Datios.Dolzi} <> 0 or {Datios.Pobaruva} <> 0"));
    // Every item with an amount, settled ones included, in partner order.
    const auto rows = r.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].join("|").contains("F-1")) << rows[0].join("|").toStdString();
    EXPECT_TRUE(rows[2].join("|").contains("F-3"));
    // With every partner chosen each is a paper of its own: its header, its
    // items, its balance and the signatures, on a page of its own, and no
    // totals of all partners.
    ASSERT_EQ(r.report->sections.size(), 2u);
    EXPECT_TRUE(r.report->bands.empty());
    struct Paper {
      const char* partner;
      size_t items;
      const char* saldo;
    };
    const Paper papers[] = {{"17", 2, "100.00"}, {"245", 1, "40.00"}};
    for (size_t i = 0; i < 2; ++i) {
      const report::PreparedReport& p = r.report->sections[i];
      SCOPED_TRACE(papers[i].partner);
      ASSERT_EQ(p.bands.size(), papers[i].items + 2);
      EXPECT_EQ(p.bands.front().kind, report::Band::GroupHeader);
      EXPECT_TRUE(p.bands.front().text.contains(papers[i].partner)) << p.bands.front().text.toStdString();
      EXPECT_EQ(p.bands.back().kind, report::Band::GroupFooter);
      EXPECT_EQ(p.bands.back().cells.back(), papers[i].saldo);
      EXPECT_FALSE(p.signatures.isEmpty());
      EXPECT_EQ(p.titles.size(), r.report->titles.size());
      EXPECT_EQ(p.blocks.size(), r.report->blocks.size());
    }
    EXPECT_EQ(report::pdfPageCount(*r.report), 2);
  }
  EXPECT_EQ(naslov("Tekst10").toString(), "firmata");
  EXPECT_EQ(naslov("Tekst11").toString(), "ul. Partizanska 5");
  EXPECT_EQ(naslov("Tekst12").toString(), "1000 Skopje   Tel: 02/123");
  EXPECT_EQ(naslov("Tekst13").toString(), "EDB: 4030");
  EXPECT_EQ(naslov("Tekst15").toString(), "a@b.mk");
  EXPECT_EQ(naslov("Tekst1").toString(), "12000");
  EXPECT_EQ(naslov("Tekst2").toString(), " ");
  EXPECT_EQ(naslov("Broj7").toInt(), 1);
}

// The letterhead is the company's data as they stand at the print, not as
// the window read them when it opened.
TEST_F(StatementTest, TheLetterheadIsTheCompanysDataAtThePrint) {
  someItems();
  auto* w = open<FrmIOS>(FrmIOS::kName);
  show(w);
  sql("UPDATE dDobkup SET dobIme1 = 'Nova firma DOO', dobAdresa = 'Ilindenska 7', dobDanBroj = '4031' "
      "WHERE dobKluc = 1");
  runs.clear();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(naslov("Tekst10").toString(), "Nova firma DOO");
  EXPECT_EQ(naslov("Tekst11").toString(), "ul. Ilindenska 7");
  EXPECT_EQ(naslov("Tekst13").toString(), "EDB: 4031");
}

// A Show leaves datIOS as it stands: the window holds the items it shows,
// and a print writes them there first, as the Show would have left them
// (a line posted in between changes nothing of what the print reads).
TEST_F(StatementTest, ShownItemsGoIntoDatIosAtThePrint) {
  someItems();
  Selection s;
  s.konto = "22000";
  s.od = QDate(2013, 1, 1);
  s.doo = QDate(2013, 12, 31);
  ASSERT_TRUE(formOpenItems(bazaFirma(), bazaNaslov(), s, Rules::ageing("22000")).isOk());
  auto* w = open<FrmIOS>(FrmIOS::kName);
  show(w);
  ASSERT_EQ(w->rowCount(), 2);
  EXPECT_EQ(datIosWriter(), Writer::Ageing);
  ResultOf<std::vector<Item>> held = readItems(bazaNaslov(), 1, 10);
  ASSERT_TRUE(held.isOk());
  ASSERT_EQ(held.value.size(), 1u);
  EXPECT_EQ(held.value[0].brojDok.trimmed(), "U-1");

  add({"12000", "F-9", 300, 0});
  runs.clear();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(datIosWriter(), Writer::Statement);
  ResultOf<std::vector<Item>> written = readItems(bazaNaslov(), 1, 10);
  ASSERT_TRUE(written.isOk());
  ASSERT_EQ(written.value.size(), 2u);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(written.value[r].redenBroj, r + 1);
    EXPECT_EQ(written.value[r].brojDok, cell(w, r, 3));
    EXPECT_EQ(value::amount(written.value[r].saldo()), cell(w, r, 12));
  }
  // Printed again, the rows stay as written.
  runs.clear();
  click(w, "cmdSoPatnik");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(countItems(bazaNaslov()).value, 2);
}

// A print shows only items its own window computed: after the ageing's
// computation the statement forms its items again from its boxes, or
// refuses when they do not pass its check.
TEST_F(StatementTest, PrintAfterAnotherWindowsComputation) {
  someItems();
  auto* w = open<FrmIOS>(FrmIOS::kName);
  Selection s;
  s.konto = "22000";
  s.od = QDate(2013, 1, 1);
  s.doo = QDate(2013, 12, 31);
  ASSERT_TRUE(formOpenItems(bazaFirma(), bazaNaslov(), s, Rules::ageing("22000")).isOk());
  // The confirmation is enabled before any computation.
  click(w, "cmdKonfirm");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(datIosWriter(), Writer::Statement);
  EXPECT_EQ(runs[0].rows().size(), 2u);  // the open items of 12000, not the ageing's 22000
  EXPECT_EQ(w->rowCount(), 2);

  ASSERT_TRUE(formOpenItems(bazaFirma(), bazaNaslov(), s, Rules::ageing("22000")).isOk());
  type(w, "txtKonto", "99999");
  runs.clear();
  msgs.clear();
  click(w, "Command1");
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(msgs.texts(), (QStringList{kMsgIzberiKonto, kMsgNotOwnItems}));
  EXPECT_EQ(datIosWriter(), Writer::Ageing);
}

}  // namespace
