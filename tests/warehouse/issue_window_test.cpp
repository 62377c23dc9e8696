// The warehouse issue window driven as the storekeeper drives it: from the
// menu, through the boxes with Enter, the buttons and the grid.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>

#include "another_station.h"
#include "drive.h"
#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_preview.h"
#include "no_printer.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "testenv.h"
#include "materials/core/receipt.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/ui/frmfakturamag.h"
#include "warehouse/ui/warehouse_windows.h"
#include "outage.h"

using namespace dx;
using namespace dx::warehouse;

namespace {

// The sales card as the warehouse reports will take the hand-over: the
// request posted for it when it loads.
std::optional<cards::CardRequest> cardTaken;
class CardStandIn : public QWidget {
 public:
  CardStandIn() {
    setAttribute(Qt::WA_DeleteOnClose);
    cardTaken = cards::takeRequest("frmKartProdazba");
    firma().caller(Caller::FakturaMag) = 0;
  }
};

class IssueWindowTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "izlez"));
    firma().AktivnaGodina = 2013;
    firma().RabotenDatum = QDate(2013, 5, 10);
    setLevel(4);
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1'), (2, 'Magacin 2')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PM'), (41, 'Faktura', 'IF'), "
        "(44, 'Smetka', 'SM')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobIme2, dobPatnik, dobOdlozeno, dobRabat) VALUES "
        "(3, 'Patnici 3', ' ', 0, 0, 0), (5, 'Kupuvac 5', 'Prodavnica Centar', 7, 30, 10)");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (0, 'Bez patnik'), (7, 'Patnik 7')");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18)");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa, artParcinja, artProdCena1) VALUES "
        "('A1', 'Artikal 1', 'kom', 5, 1, 12, ?), ('X9', 'Bez tarifa', 'kom', 5, 9, 1, ?)",
        {Money::fromDouble(118).toDb(), Money::fromDouble(10).toDb()});
    // 100 pieces of A1 and 5 of X9 received in store 1.
    receive("A1", 100);
    receive("X9", 5);
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
    registerWarehouseWindows();
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    unregisterWindow("frmKartProdazba");
    report::setReportSinkForTests({});
    QApplication::processEvents();
    DxTest::TearDown();
  }
  static void setLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozFakturiMag")] = level;
    r.levels[rightsFieldIndex("dozPriemMag")] = 4;
  }
  static void sql(const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = exec(bazaFirma(), text, v);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << q.lastError().text().toStdString();
  }
  static void receive(const char* art, double kol) {
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina, "
        "magProfCentar) VALUES (1, 1, '00001/13', ?, ?, ?, ?, ' ')",
        {QString(art) == "A1" ? 1 : 2, value::dateToDb(QDate(2013, 1, 5)), art, kol});
  }
  static int count(const QString& where = "magVidDok >= 40") {
    return scalar(bazaFirma(), "SELECT COUNT(*) FROM dMagac WHERE " + where).toInt();
  }

  FrmFakturaMag* fromMenu() {
    main->item("mnuFakturaMag")->trigger();
    auto* w = findWindow<FrmFakturaMag>(FrmFakturaMag::kName);
    EXPECT_NE(w, nullptr);
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      settle();
    }
    return w;
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    W* x = w->findChild<W*>(name);
    EXPECT_NE(x, nullptr) << name;
    return x;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
  }
  static QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  // Into the box: the focus there, its text typed over (nullptr: kept), Enter.
  static void enter(QWidget* w, const char* name, const char* text = nullptr) {
    auto* e = c(w, name);
    if (focusName() != name) {
      e->setFocus(Qt::TabFocusReason);
      settle();
    }
    if (text) {
      e->selectAll();
      QTest::keyClicks(e, text);
    }
    QTest::keyClick(e, Qt::Key_Return);
    settle();
  }
  static QString val(QWidget* w, const char* name) {
    auto* e = c(w, name);
    if (auto* cb = qobject_cast<CyrLineEdit*>(e)) return cb->value();
    return e->text();
  }
  QString lastTitle() const { return msgs.shown.empty() ? QString() : msgs.shown.back().title; }
  static bool on(QWidget* w, const char* name) { return c<QWidget>(w, name)->isEnabled(); }
  static QString exitCaption(QWidget* w) { return cyr::caption(c<QPushButton>(w, "cmdIzlez")); }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QPushButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }
  // A pick in a list window: its row of `key`, F1.
  static void pickKey(QWidget* list, const QString& key) {
    auto* g = list->findChild<QTableView*>();
    ASSERT_TRUE(g);
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data().toString().trimmed() == key) g->setCurrentIndex(g->model()->index(r, 0));
    ASSERT_EQ(g->currentIndex().data().toString().trimmed(), key);
    QTest::keyClick(g, Qt::Key_F1);
    settle();
  }
  static void pickRow(QWidget* w, int row) {
    auto* grid = c<QTableView>(w, "DbGrid1");
    const QModelIndex i = grid->model()->index(row, 0);
    grid->setCurrentIndex(i);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
    settle();
  }
  // The head of a new issue of store 1 for buyer 5 dated 10-05-2013, up to
  // the article box.
  static void head(QWidget* w, const char* kind = "41") {
    enter(w, "txtSifMag", "1");
    enter(w, "txtVidDok", kind);
    enter(w, "txtBrojDok");
    enter(w, "txtPartner", "5");
    enter(w, "txtDatum", "10-05-2013");
    for (const char* n : {"txtDenovi", "txtDospeva", "txtPatnik", "txtZabeleska", "txtVozilo"}) enter(w, n);
  }
  // A line of the article: packages or, with 0 packages, the quantity; the
  // discount and price as they come.
  static void line(QWidget* w, const char* art, const char* paketi, const char* kolicina = nullptr) {
    enter(w, "txtArtikal", art);
    enter(w, "txtPaketi", paketi);
    enter(w, "txtKolicina", kolicina);
    enter(w, "txtRabatProc", "10");
    c(w, "txtProdazna")->setFocus();
    settle();
    QTest::keyClick(c(w, "txtProdazna"), Qt::Key_Return);
    settle();
  }

  // A kind-41 issue from the menu, its first line (2 packages of A1) saved.
  FrmFakturaMag* withALine() {
    FrmFakturaMag* w = fromMenu();
    if (!w) return nullptr;
    head(w);
    line(w, "A1", "2");
    click(w, "cmdZapisi");
    return w;
  }

  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
};

// An article code of the whole 15 characters the article list keys by,
// typed key by key into the article box, is taken whole and found.
TEST_F(IssueWindowTest, AFifteenCharacterArticleCodeIsTakenWholeAndFound) {
  sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa, artParcinja, artProdCena1) VALUES "
      "('ABCDEFGHIJ12345', 'Dolg kod', 'kom', 5, 1, 1, ?)",
      {Money::fromDouble(118).toDb()});
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  msgs.clear();
  enter(w, "txtArtikal", "ABCDEFGHIJ12345");
  EXPECT_EQ(val(w, "txtArtikal"), "ABCDEFGHIJ12345");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(val(w, "txtImeArtikal"), "Dolg kod");
  EXPECT_EQ(focusName(), "txtPaketi");
}

// A new user's kind-41 issue: packages and the buyer's discount, a quantity
// above the stock refused, "zavr{i" asking for the invoice until "samo
// faktura" printed it, then the head cleared for the next document.
TEST_F(IssueWindowTest, AnInvoiceFromTheMenuThroughPrintAndFinish) {
  // Without the right the menu item opens nothing.
  setLevel(0);
  main->item("mnuFakturaMag")->trigger();
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Fakturi od Magacin");
  EXPECT_EQ(findWindow(FrmFakturaMag::kName), nullptr);
  setLevel(4);

  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Izlez od magacin po osnov na: Fakturi, Smetki ...");
  EXPECT_EQ(val(w, "txtBrojDok"), " ");
  EXPECT_EQ(val(w, "txtDatum"), "10-05-2013");
  EXPECT_EQ(val(w, "txtDenovi"), "15");
  EXPECT_EQ(exitCaption(w), "izlezi");
  for (const char* b : {"cmdPecati", "cmdIspratn", "cmdBrisi", "cmdSnimi"}) EXPECT_FALSE(on(w, b)) << b;
  EXPECT_TRUE(on(w, "cmdKomplet"));

  head(w);
  const QString broj = "00001/" + today().toString("yy");
  EXPECT_EQ(val(w, "txtBrojDok"), broj);
  EXPECT_EQ(val(w, "txtImeMag"), "Magacin 1");
  EXPECT_EQ(val(w, "txtImePartner"), "Kupuvac 5");
  EXPECT_EQ(val(w, "txtZabeleska"), "Prodavnica Centar");  // the buyer's shop
  EXPECT_EQ(val(w, "txtDospeva"), "09-06-2013");            // 30 days
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImePatnik")), "Patnik 7");
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_EQ(exitCaption(w), "zavr{i");
  EXPECT_FALSE(on(w, "txtSifMag"));

  // 2 packages of 12; 118 with VAT 18 %, the buyer's 10 % off.
  enter(w, "txtArtikal", "A1");
  EXPECT_EQ(val(w, "txtZaliha"), "100.000");
  EXPECT_EQ(val(w, "txtRabatProc"), "10.00");
  EXPECT_EQ(val(w, "txtProdazna"), "118.0000");
  enter(w, "txtPaketi", "2");
  EXPECT_EQ(val(w, "txtKolicina"), "24");
  enter(w, "txtKolicina");
  enter(w, "txtRabatProc", "10");
  QTest::keyClick(c(w, "txtProdazna"), Qt::Key_Return);
  settle();
  EXPECT_EQ(focusName(), "cmdZapisi");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(dxtest::rows(bazaFirma(),
                         "SELECT magStavka, magKolicina, magPaketi, magProdazna, magDanok, magRabatIzn, magRabatProc, "
                         "magPartner, magPatnik, magOrgDokum, magZabeleska, magFaktCena FROM dMagac WHERE magVidDok = 41"),
            (QStringList{"1|24|2|900000|162000|100000|10|5|7|Original|Prodavnica Centar" + QString(18, ' ') + "SK-|0"}));
  EXPECT_EQ(val(w, "txtVkupno"), "2,548.80");
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_TRUE(on(w, "cmdPecati") && on(w, "cmdIspratn"));

  // 77 pieces with 76 left: the message at the quantity, and the save
  // pressed anyway is refused in the write with the same message.
  enter(w, "txtArtikal", "A1");
  EXPECT_EQ(val(w, "txtZaliha"), "76.000");
  enter(w, "txtPaketi", "0");
  msgs.clear();
  enter(w, "txtKolicina", "77");
  EXPECT_EQ(msgs.lastText(), "Na zaliha imate samo: 76");
  EXPECT_EQ(lastTitle(), kTitleZaliha);
  EXPECT_EQ(focusName(), "txtPaketi");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_EQ(msgs.lastText(), "Na zaliha imate samo: 76");
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_EQ(val(w, "txtVkupno"), "2,548.80");

  // Finishing asks for the invoice; "samo faktura" prints it on the printer.
  msgs.clear();
  click(w, "cmdIzlez");
  EXPECT_EQ(msgs.lastText(), "Molam ISPECATETE go posledniot dokument");
  EXPECT_EQ(focusName(), "cmdPecati");
  EXPECT_EQ(exitCaption(w), "zavr{i");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kTplFaktura);
  EXPECT_EQ(runs[0].destination, report::kPrinter);
  EXPECT_EQ(runs[0].copies, 1);
  EXPECT_TRUE(w->state().ispecateno());
  click(w, "cmdIzlez");
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_EQ(val(w, "txtBrojDok"), " ");
  EXPECT_EQ(val(w, "txtVkupno"), "0");
  EXPECT_TRUE(on(w, "txtSifMag"));
  EXPECT_FALSE(on(w, "cmdPecati"));
  EXPECT_EQ(focusName(), "txtSifMag");
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 0);

  // A document begun and left without a line: "zavr{i" has nothing to ask.
  head(w);
  msgs.clear();
  click(w, "cmdIzlez");
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_TRUE(on(w, "txtSifMag"));
}

// Kind 44: the bus passengers' partner 3 at the buyer box; "komplet
// f-ri+ispr." prints the dispatch note in 2 copies, then in 1, no invoice,
// and leaves the printed mark alone.
TEST_F(IssueWindowTest, ABillPrintsTheDispatchNoteTwice) {
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifMag", "1");
  enter(w, "txtVidDok", "44");
  enter(w, "txtBrojDok");
  EXPECT_EQ(val(w, "txtPartner"), "3");
  EXPECT_EQ(val(w, "txtDenovi"), "0");
  EXPECT_EQ(focusName(), "txtDatum");
  EXPECT_EQ(val(w, "txtImePartner"), "Patnici 3");  // the date box looks partner 3 up
  for (const char* n : {"txtDatum", "txtDenovi", "txtDospeva", "txtPatnik", "txtZabeleska", "txtVozilo"}) enter(w, n);
  line(w, "A1", "1");
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_EQ(count("magVidDok = 44"), 1) << msgs.texts().join(" | ").toStdString();
  click(w, "cmdKomplet");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateFile, kTplIspratnica);
  EXPECT_EQ(runs[0].copies, 2);
  EXPECT_EQ(runs[1].templateFile, kTplIspratnica);
  EXPECT_EQ(runs[1].copies, 1);
  EXPECT_FALSE(w->state().ispecateno());
}

// A date in a closed month is emptied; a number whose journal exists is
// refused, its lines not loaded and nothing written.
TEST_F(IssueWindowTest, ALockedDateAndAPostedNumberAreRefused) {
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)");
  sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina, "
      "magPartner, magProfCentar) VALUES (1, 41, '00007/13', 1, ?, 'A1', 1, 5, ' ')",
      {value::dateToDb(QDate(2013, 3, 1))});
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('IF', 7, 1, '1200')");
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifMag", "1");
  enter(w, "txtVidDok", "41");
  enter(w, "txtBrojDok");
  enter(w, "txtPartner", "5");
  msgs.clear();
  enter(w, "txtDatum", "15-04-2013");
  EXPECT_EQ(msgs.lastText(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  EXPECT_TRUE(val(w, "txtDatum").isEmpty());
  EXPECT_EQ(focusName(), "txtSifMag");

  enter(w, "txtSifMag");
  enter(w, "txtVidDok");
  msgs.clear();
  enter(w, "txtBrojDok", "00007/13");
  EXPECT_EQ(msgs.lastText(), kMsgProknizen);
  EXPECT_EQ(focusName(), "txtSifMag");
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 0);
  EXPECT_FALSE(on(w, "cmdZapisi"));
  EXPECT_EQ(count(), 1);

  // Another number passes the test: the save button returns.
  enter(w, "txtSifMag");
  enter(w, "txtVidDok");
  enter(w, "txtBrojDok", "00008/13");
  enter(w, "txtPartner", "5");
  enter(w, "txtDatum", "10-05-2013");
  for (const char* n : {"txtDenovi", "txtDospeva", "txtPatnik", "txtZabeleska", "txtVozilo"}) enter(w, n);
  EXPECT_TRUE(on(w, "cmdZapisi"));
  line(w, "A1", "0", "1");
  click(w, "cmdZapisi");
  EXPECT_EQ(count("magBrojDok = '00008/13'"), 1);
}

// The number taken by another station between its proposal and the first
// line: the save is refused with its message, nothing is written under it,
// and the next free number is proposed for the line to be saved again.
TEST_F(IssueWindowTest, ANumberTakenMeanwhileGetsTheNextOne) {
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  const QString yy = today().toString("yy");
  sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina, "
      "magPartner, magProfCentar) VALUES (1, 41, ?, 1, ?, 'A1', 1, 9, ' ')",
      {"00001/" + yy, value::dateToDb(QDate(2013, 5, 1))});
  line(w, "A1", "0", "2");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_EQ(msgs.texts().value(0), kMsgBrojZafaten);
  EXPECT_EQ(count("magPartner = 5"), 0);
  EXPECT_EQ(val(w, "txtBrojDok"), "00002/" + yy);
  line(w, "A1", "0", "2");
  click(w, "cmdZapisi");
  EXPECT_EQ(count("magPartner = 5 AND magBrojDok = '00002/" + yy + "'"), 1);
}

// A kind's numbers run over every store: store 2's first invoice, while
// store 1 holds a posted invoice 00001 to another buyer, is proposed the
// next number; store 1's number typed there is told and gives way to it,
// with no word of a posted invoice, and the line is saved under it.
TEST_F(IssueWindowTest, TwoStoresIssuesOfAKindNeverShareANumber) {
  const QString yy = today().toString("yy");
  sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina, "
      "magPartner, magProfCentar) VALUES (1, 41, ?, 1, ?, 'A1', 1, 3, ' '), (2, 1, '00002/13', 1, ?, 'A1', 10, 0, ' ')",
      {"00001/" + yy, value::dateToDb(QDate(2013, 3, 1)), value::dateToDb(QDate(2013, 1, 5))});
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('IF', 1, 1, '1200')");
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifMag", "2");
  enter(w, "txtVidDok", "41");
  EXPECT_EQ(val(w, "txtBrojDok"), "00002/" + yy);
  msgs.clear();
  enter(w, "txtBrojDok", qPrintable("00001/" + yy));
  EXPECT_EQ(msgs.texts(),
            QStringList{QString(materials::kMsgNumberOfAnotherStore).arg("00001/" + yy, "00002/" + yy)});
  EXPECT_EQ(val(w, "txtBrojDok"), "00002/" + yy);
  enter(w, "txtPartner", "5");
  enter(w, "txtDatum", "10-05-2013");
  for (const char* n : {"txtDenovi", "txtDospeva", "txtPatnik", "txtZabeleska", "txtVozilo"}) enter(w, n);
  EXPECT_TRUE(on(w, "cmdZapisi"));
  line(w, "A1", "0", "2");
  click(w, "cmdZapisi");
  EXPECT_EQ(count("magMagacin = 2 AND magVidDok = 41 AND magBrojDok = '00002/" + yy + "' AND magPartner = 5"), 1);
  EXPECT_EQ(count("magVidDok = 41 AND magBrojDok = '00001/" + yy + "'"), 1);
  EXPECT_FALSE(msgs.texts().contains(kMsgProknizen)) << msgs.texts().join("\n").toStdString();
}

// A workstation without a printer: each run of "komplet f-ri+ispr." opens
// a preview of its own, from which it is saved as PDF; nothing says "no
// printer".
TEST_F(IssueWindowTest, WithoutAPrinterThePrintsOpenInPreviews) {
  // The company's tax number is there: no note about it among the messages.
  sql("UPDATE dDobkup SET dobDanBroj = '4030993123456' WHERE dobKluc = 1");
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  line(w, "A1", "0", "2");
  click(w, "cmdZapisi");
  dxtest::NoPrinter none;
  msgs.clear();
  click(w, "cmdKomplet");
  const auto previews = none.previews();
  ASSERT_EQ(previews.size(), 2u);
  for (report::ReportPreviewWindow* p : previews) {
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->parentWidget(), w);
    EXPECT_GE(p->pageCount(), 1);
  }
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
}

// The head's own tests: each a message and a move of the focus, nothing
// undone of what was typed.
TEST_F(IssueWindowTest, TheHeadTestsMoveTheFocus) {
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  // Tab follows the order of entry.
  for (const char* next : {"txtVidDok", "txtBrojDok", "txtPartner"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(focusName(), next);
  }
  enter(w, "txtPartner", "5");
  enter(w, "txtDatum", "10-05-2013");
  EXPECT_EQ(val(w, "txtDenovi"), "30");

  // 120 days pass; 121 give the limit; a bad due date with them both.
  enter(w, "txtDenovi", "120");
  EXPECT_EQ(val(w, "txtDospeva"), "07-09-2013");
  msgs.clear();
  enter(w, "txtDospeva");
  EXPECT_TRUE(msgs.texts().isEmpty());
  enter(w, "txtDenovi", "121");
  c(w, "txtDospeva")->setText("31-02-2013");
  msgs.clear();
  enter(w, "txtDospeva");
  EXPECT_EQ(msgs.texts(), (QStringList{"Pogresen datum na dospevanje: 31-02-2013",
                                       "Molam vnesete rok za plakanje do 120 dena"}));
  EXPECT_EQ(focusName(), "txtDenovi");

  // The business unit wants a valid date; the shop a buyer.
  enter(w, "txtDenovi", "30");
  c(w, "txtDatum")->setText("1-1");
  msgs.clear();
  c(w, "txtPatnik")->setFocus();
  settle();
  EXPECT_EQ(msgs.lastText(), "Molam vnesete datum na dokumentot");
  EXPECT_EQ(focusName(), "txtSifMag");
  c(w, "txtDatum")->setText("10-05-2013");
  c(w, "txtPartner")->setText("0");
  msgs.clear();
  c(w, "txtZabeleska")->setFocus();
  settle();
  EXPECT_EQ(msgs.lastText(), "Molam vnesete deloven partner");
  EXPECT_EQ(focusName(), "txtPartner");
  EXPECT_EQ(count(), 0);
}

// The code lists answer into the window: a buyer not known opens the
// partner list, whose pick writes code and name and goes on to the date; the
// article button's list writes the article and goes on to the packages,
// and the line is saved as any other.
TEST_F(IssueWindowTest, TheListsAnswerIntoTheWindow) {
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifMag", "1");
  enter(w, "txtVidDok", "41");
  enter(w, "txtBrojDok");
  enter(w, "txtPartner", "77");
  QWidget* list = findWindow("frmDelPar1");
  ASSERT_NE(list, nullptr);
  pickKey(list, "5");
  EXPECT_EQ(val(w, "txtPartner"), "5");
  EXPECT_EQ(val(w, "txtImePartner"), "Kupuvac 5");
  EXPECT_EQ(firma().caller(Caller::FakturaMag), 0);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  enter(w, "txtDatum", "10-05-2013");
  for (const char* n : {"txtDenovi", "txtDospeva", "txtPatnik", "txtZabeleska"}) enter(w, n);
  c<QPushButton>(w, "cmdArtikal")->click();
  settle();
  list = findWindow("frmArtikal1");
  ASSERT_NE(list, nullptr);
  pickKey(list, "A1");
  EXPECT_EQ(val(w, "txtArtikal"), "A1");
  EXPECT_EQ(val(w, "txtImeArtikal"), "Artikal 1");
  EXPECT_EQ(focusName(), "txtPaketi");
  EXPECT_EQ(w->state().rezimStavka(), 1);
  EXPECT_FALSE(on(w, "txtSifMag"));
  enter(w, "txtPaketi", "1");
  enter(w, "txtKolicina");
  enter(w, "txtRabatProc", "0");
  QTest::keyClick(c(w, "txtProdazna"), Qt::Key_Return);
  settle();
  click(w, "cmdZapisi");
  EXPECT_EQ(count("magArtikal = 'A1' AND magKolicina = 12 AND magPartner = 5"), 1);
}

// A loaded document: its head from the highest line, the lines in the grid,
// the total; a line picked, changed and deleted within the user's level.
TEST_F(IssueWindowTest, AStoredDocumentPickedChangedAndDeleted) {
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  line(w, "A1", "0", "2");
  click(w, "cmdZapisi");
  line(w, "A1", "0", "3");
  click(w, "cmdZapisi");
  ASSERT_EQ(count(), 2);
  // A user who enters changes nothing, of a document begun here neither.
  setLevel(2);
  pickRow(w, 0);
  c(w, "txtKolicina")->setText("4");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.lastText(), "So taa lozinka nemate pravo na promena na Izlez od Magacin!");
  EXPECT_EQ(count("magKolicina = 4"), 0);
  w->close();
  settle();

  // Nor of a stored document.
  w = fromMenu();
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifMag", "1");
  enter(w, "txtVidDok", "41");
  enter(w, "txtBrojDok", "00001/" + today().toString("yy").toLatin1());
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_EQ(val(w, "txtStavka"), "3");
  EXPECT_EQ(val(w, "txtPartner"), "5");
  EXPECT_EQ(val(w, "txtVkupno"), "531.00");  // 5 x 106.20
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);

  pickRow(w, 0);  // line 2, the newest first
  EXPECT_EQ(val(w, "txtKolicina"), "3");
  EXPECT_EQ(val(w, "txtProdazna"), "118.0000");  // read as typed: with VAT, before discount
  EXPECT_TRUE(on(w, "cmdSnimi") && on(w, "cmdBrisi"));
  EXPECT_EQ(exitCaption(w), "izlezi");
  c(w, "txtKolicina")->setText("4");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.lastText(), "So taa lozinka nemate pravo na promena na Izlez od Magacin!");
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), "So taa lozinka nemate pravo na brisenje na Izlez od Magacin!");
  EXPECT_EQ(count("magKolicina = 3"), 1);

  setLevel(4);
  // Enter in the price of a picked line goes on to "promeni".
  c(w, "txtProdazna")->setFocus();
  settle();
  QTest::keyClick(c(w, "txtProdazna"), Qt::Key_Return);
  settle();
  EXPECT_EQ(focusName(), "cmdSnimi");
  click(w, "cmdSnimi");
  EXPECT_EQ(count("magStavka = 2 AND magKolicina = 4 AND magProdazna = 900000"), 1);
  EXPECT_EQ(val(w, "txtVkupno"), "637.20");  // 6 x 106.20: the total follows the change
  EXPECT_EQ(val(w, "txtStavka"), "3");
  pickRow(w, 1);  // line 1
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(1), "Uspesno izbrisana stavka");
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(val(w, "txtVkupno"), "424.80");  // and the delete
  pickRow(w, 0);
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), "Izbrisani se site stavki vo toj dokument");
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(on(w, "txtSifMag"));
  EXPECT_EQ(focusName(), "txtSifMag");
}

// Input that is no number, codes pasted past the key filter, an article
// without a tariff, a save before the number was left: a message each, and
// nothing written.
TEST_F(IssueWindowTest, BadInputWritesNothing) {
  struct Case {
    const char* box;  // set as pasted just before the save; nullptr: none
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"txtKolicina", "1.2.3", "Kolicinata ne e ispraven broj !!!"},
      {"txtKolicina", "-", "Kolicinata ne e ispraven broj !!!"},
      {"txtProdazna", "1..5", "Cenata ne e ispraven broj !!!"},
      {"txtRabatProc", "-", "Rabatot ne e ispraven broj !!!"},
      {"txtPaketi", "2a", "Brojot na paketi mora da bide cel broj !!!"},
      {"txtPatnik", "7x", "Sifrata mora da bide cel broj: 7x"},
      {"txtPartner", "5,5", "Sifrata mora da bide cel broj: 5,5"},
  };
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  for (const Case& k : cases) {
    line(w, "A1", "0", "1");
    c(w, k.box)->setText(k.text);
    msgs.clear();
    click(w, "cmdZapisi");
    EXPECT_TRUE(msgs.texts().contains(k.message)) << k.box << ": " << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(lastTitle(), "Nepotpoln vnes !!!") << k.box;
    EXPECT_EQ(count(), 0) << k.box;
    c(w, "txtPartner")->setText("5");
    c(w, "txtPatnik")->setText("7");
  }

  // Payment days are whole days.
  w->close();
  settle();
  w = fromMenu();
  enter(w, "txtSifMag", "1");
  enter(w, "txtVidDok", "41");
  enter(w, "txtBrojDok");
  enter(w, "txtPartner", "5");
  enter(w, "txtDatum", "10-05-2013");
  msgs.clear();
  enter(w, "txtDenovi", "1.5");
  EXPECT_EQ(msgs.lastText(), "Denovite za plakanje mora da bidat cel broj !!!");
  EXPECT_EQ(focusName(), "txtDenovi");

  // An article whose tariff is not among the VAT rates.
  for (const char* n : {"txtDenovi", "txtDospeva", "txtPatnik", "txtZabeleska", "txtVozilo"}) enter(w, n, n == QLatin1String("txtDenovi") ? "30" : nullptr);
  msgs.clear();
  line(w, "X9", "0", "1");
  EXPECT_EQ(msgs.texts().value(0), QString(FrmFakturaMag::kMsgBezTarifa) + "X9");
  click(w, "cmdZapisi");
  EXPECT_EQ(lastTitle(), "Nepotpoln vnes !!!");
  EXPECT_EQ(count(), 0);

  // A save before the number box was ever left.
  w->close();
  settle();
  w = fromMenu();
  c(w, "txtPartner")->setText("5");
  c(w, "txtArtikal")->setText("A1");
  c(w, "txtKolicina")->setText("1");
  c(w, "txtProdazna")->setText("118");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.texts().contains(FrmFakturaMag::kMsgBrojNeNapusten)) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(count(), 0);
}

// "kartica" hands the line's article, the store and the buyer to the sales
// card over every kind; "pregled " opens the review.
TEST_F(IssueWindowTest, TheSalesCardAndTheReviewOpen) {
  registerWindow("frmKartProdazba", [] { return new CardStandIn; });
  cardTaken.reset();
  FrmFakturaMag* w = fromMenu();
  ASSERT_NE(w, nullptr);
  head(w);
  enter(w, "txtArtikal", "A1");
  click(w, "cmdKartica");
  ASSERT_TRUE(cardTaken.has_value());
  EXPECT_EQ(cardTaken->road, cards::Road::FakturaMag);
  EXPECT_EQ(cardTaken->artikal, "A1");
  EXPECT_EQ(cardTaken->magacin, 1);
  EXPECT_EQ(cardTaken->partner, 5);
  EXPECT_EQ(cardTaken->vidDok, 0);
  EXPECT_EQ(cardTaken->opener, w);
  EXPECT_EQ(firma().caller(Caller::FakturaMag), 0);

  click(w, "cmdPregled");
  ASSERT_NE(findWindow("frmFaktPregled"), nullptr);
}

// An issue another station adds a line to while this window shows it: the
// window reads it again (on a server as the change is told, on files when
// it is brought to the front), its grid and total agree with what is
// stored, its status line says so, and the next line follows the other's.
TEST_F(IssueWindowTest, AnIssueAnotherStationChangedIsReadAgainAndSaidSo) {
  FrmFakturaMag* w = withALine();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(count(), 1);
  auto* grid = c<QTableView>(w, "DbGrid1");
  ASSERT_EQ(grid->model()->rowCount(), 1);
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  {
    auto rules = std::make_shared<DocRules>();
    rules->rights = firma().DozvoliKorisnik;
    rules->vidNalog = "IF";
    ASSERT_NO_FATAL_FAILURE(
        dxtest::addSecondLineElsewhere(anotherStation(), warehouseDocumentDef(rules), warehouseKey(1, 41, val(w, "txtBrojDok")), "magStavka"));
  }
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(grid->model()->rowCount(), 2);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(val(w, "txtVkupno"), "5,097.60");
  EXPECT_EQ(val(w, "txtStavka"), "3");
  line(w, "A1", "1");
  click(w, "cmdZapisi");
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(count("magVidDok = 41 AND magStavka = 3"), 1);
}


// The server stopped under an issue: the save of its next line says once
// why, the line stays as typed (its quantity and its price before the
// discount) and the grid as it was, nothing is written; the server back,
// the same save writes the line once, at the price the first line got.
TEST_F(IssueWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmFakturaMag* w = withALine();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(count(), 1);
  line(w, "A1", "1");
  const QString quantity = val(w, "txtKolicina");
  const QString price = val(w, "txtProdazna");
  ASSERT_EQ(quantity, "12");
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
  EXPECT_EQ(val(w, "txtArtikal"), "A1");
  EXPECT_EQ(val(w, "txtKolicina"), quantity);
  EXPECT_EQ(val(w, "txtProdazna"), price);
  outage.start();
  EXPECT_EQ(count(), 1);
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(count("magVidDok = 41 AND magStavka = 2 AND magKolicina = 12 AND magProdazna = "
                  "(SELECT magProdazna FROM dMagac WHERE magVidDok = 41 AND magStavka = 1)"),
            1);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);
}

}  // namespace
