// A new shop's bookkeeper enters its documents from the main menu:
// "&3. Maloprodazba" > "&1. Priem na stoka  Povratnica".  A receipt of two
// tariffs with the supplier's discount and a dependent cost, posted into its
// journal, the journal, the note and the PLT form printed; an import in
// euros with customs and a cost row, posted; a return with a line deleted
// first, posted.  Once posted a document is read only and a second posting
// is refused.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/ui/cost_windows.h"
#include "retail/core/shop_posting.h"
#include "retail/ui/frmpriemprod.h"
#include "walk_fixture.h"

using namespace dx;

namespace shop_walk_test {

class ShopWalkTest : public dxtest::WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    // What a new company holds before its shop's first documents: the
    // shop, the kinds with their journals, the company's own particulars,
    // the suppliers, the customs office, the tariffs, the articles, and
    // every account the shop's journals name.
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (10, 'Prodavnica Centar')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (2, 'Uvoz vo prodavnica', 'UP'), "
        "(21, 'Priem vo prodavnica', 'PP'), (61, 'Povratnica', 'VP')");
    sql("UPDATE dDobkup SET dobIme1 = 'Trgovija Dumarix DOOEL', dobMesto = 'Skopje', dobAdresa = 'Partizanska 12', "
        "dobDanBroj = '4030999123456' WHERE dobKluc = 1");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto, dobRabat) VALUES (5, 'Dobavuvac Pet', 'Bitola', 10), "
        "(300, 'Prevoznik', 'Skopje', 0), (1000, 'Carina', 'Skopje', 0)");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18), (2, 'Povlastena', 5)");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm, artProdCena1) VALUES "
        "('A1', 'Artikal eden', 'Article one', 1, 10, 'kom', ?), ('B2', 'Artikal dva', 'Article two', 2, 20, 'kg', ?)",
        {Money::fromDouble(150).toDb(), Money::fromDouble(60).toDb()});
    sql("INSERT INTO dDevizi (devKluc, devNaziv) VALUES ('EUR', 'Evro')");
    sql("INSERT INTO dVidTros (vtrKluc, vtrOpis) VALUES (1, 'Transport')");
    for (const char* k : {"66300", "66900", "66000", "66401", "66402", "13001", "13002", "13003", "13004", "99018",
                          "99518", "99005", "99505", "22000", "22100", "24904"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi) VALUES (?, ?, ?, -1)",
          {k, QString("Konto ") + k, QString("Konto ") + k});
    printToPdf("shop");
  }

  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = exec(bazaFirma(), text, values);
    ASSERT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static QVariant scalar(const QString& text, const QVariantList& values = {}) {
    return dx::scalar(bazaFirma(), text, values);
  }
  static Money stored(const char* column, int vid, int stavka) {
    return Money::fromDb(scalar(QString("SELECT %1 FROM dMater WHERE matVidDok = ? AND matStavka = ?").arg(column),
                                {vid, stavka}));
  }
  static QString text(QWidget* w, const char* box) {
    auto* e = w->findChild<QLineEdit*>(box);
    if (!e) return "<none>";
    if (auto* c = qobject_cast<CyrLineEdit*>(e)) return c->value();
    return e->text();
  }
  static bool enabled(QWidget* w, const char* name) { return w->findChild<QWidget*>(name)->isEnabled(); }
  static void focusOn(QWidget* w, const char* name) {
    w->findChild<QWidget*>(name)->setFocus(Qt::OtherFocusReason);
    settle();
  }
  QString said() const { return msgs.texts().join(" | "); }
  // Types into the focused box, which must be `box`, and presses Enter.
  void at(const char* box, const QString& typed = {}) {
    ASSERT_EQ(focusName(), box) << said().toStdString();
    if (typed.isEmpty())
      enter();
    else
      type(typed);
  }

  retail::FrmPriemProd* openWindow() {
    auto* w = fromMenu<retail::FrmPriemProd>("mnuMalPriemPovrat", retail::FrmPriemProd::kName);
    if (w) focusOn(w, "txtSifMag");
    return w;
  }
  // The head of a new document of shop 10, from the shop box to the note.
  void header(QWidget* w, int kind, const char* number) {
    at("txtSifMag", "10");
    at("txtVidDok", QString::number(kind));
    EXPECT_EQ(text(w, "txtBrojDok"), number);
    at("txtBrojDok");  // the proposed number
    at("txtDatum", "05032013");
    at("txtPartner", "5");
    EXPECT_EQ(text(w, "txtImePartner"), "Dobavuvac Pet");
    at("txtOrgDokum", "F-77");
    at("txtOrgDatum", "04032013");
    at("txtDospeva", "20032013");
    if (kind == 2) {
      at("txtDeviza", "EUR");
      at("txtKurs", "61.5");
    }
    at("txtZabeleska");
  }
  // A line from the article to the save, saved with Enter.
  void line(const char* art, const char* kol, const char* price, const char* rabat, const char* sale) {
    at("txtArtikal", art);
    at("txtKolicina", kol);
    at("txtFaktCena", price);
    at("txtRabatProc", rabat);
    at("txtIznos", sale);
    at("cmdZapisi");
    EXPECT_EQ(focusName(), "txtArtikal") << said().toStdString();
  }
  // One cost row typed into the dependent-cost window the button opens,
  // which is then left.
  void costRow(QWidget* w, const char* partner, const char* iznos, const char* ddv) {
    click(w, "cmdTrosoci");
    auto* t = findWindow<materials::FrmZavisniTrosoci>(materials::FrmZavisniTrosoci::kName);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    at("txtSifTrosok", "1");
    type(partner);
    type("T-1");
    enter();  // date
    enter();  // due date
    at("txtIznos", iznos);
    type(ddv);
    at("cmdZapisi");
    click(t, "cmdIzlezi");
    if (findWindow(materials::FrmZavisniTrosoci::kName)) click(t, "cmdIzlezi");
    settle();
    EXPECT_EQ(findWindow(materials::FrmZavisniTrosoci::kName), nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  // A row of the grid picked with the mouse, as a user picks it.
  static void pickRow(QTableView* g, int row) {
    const QRect r = g->visualRect(g->model()->index(row, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    settle();
  }
  // Finishes the entry ("zavr{i") and finds the document again by its number.
  void reopen(QWidget* w, int kind, const char* number) {
    ASSERT_EQ(cyr::caption(w->findChild<QPushButton*>("cmdIzlez")), kCaptionZavrsi);
    click(w, "cmdIzlez");
    focusOn(w, "txtSifMag");
    at("txtSifMag", "10");
    at("txtVidDok", QString::number(kind));
    at("txtBrojDok", number);
    EXPECT_EQ(text(w, "txtImePartner"), "Dobavuvac Pet");
  }
  // Posts with "kontiraj"; the answers go to the boxes shown, in turn.
  void post(QWidget* w, std::initializer_list<MsgAnswer> answers) {
    msgs.clear();
    for (MsgAnswer a : answers) msgs.answers.push_back(a);
    click(w, "cmdKontiraj");
  }
  // The journal's lines in order: "<account> D|C<amount> p<partner> <description>".
  static QStringList journal(const QString& vid, int broj) {
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT nalKonto, nalDolzi, nalPobaruva, nalPartner, nalOpis, nalStavka FROM dNalog "
                       "WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka",
                       {vid, broj});
    QStringList out;
    while (q.next()) {
      const Money d = Money::fromDb(q.value(1)), c = Money::fromDb(q.value(2));
      const bool debit = !d.isZero() || c.isZero();
      out << QString("%1 %2%3 p%4 %5")
                 .arg(q.value(0).toString(), debit ? "D" : "C", QString::number((debit ? d : c).toDouble()),
                      q.value(3).toString(), q.value(4).toString())
                 .trimmed();
    }
    return out;
  }
  // The posted document is read only: nothing saves, deletes or writes costs.
  void expectReadOnly(QWidget* w) {
    for (const char* b : {"cmdZapisi", "cmdSnimi", "cmdBrisi", "cmdKontiraj", "cmdTrosoci", "cmdCarina"})
      EXPECT_FALSE(enabled(w, b)) << b;
    auto* g = w->findChild<QTableView*>("DbGrid1");
    ASSERT_GT(g->model()->rowCount(), 0);
    pickRow(g, 0);
    EXPECT_FALSE(enabled(w, "cmdSnimi"));
    EXPECT_FALSE(enabled(w, "cmdBrisi"));
  }
  // A second posting of the shown document through the command itself.
  void expectSecondPostingRefused(const retail::ShopHead& h, const QStringList& before) {
    msgs.clear();
    report::Launch control;
    EXPECT_FALSE(retail::kontirajPriemProd(bazaFirma(), firma().DozvoliKorisnik, h, control));
    // The refusal names the journal and tells its first line.
    EXPECT_EQ(msgs.lastText().section('\n', 0, 0), retail::kMsgShopJournalExists);
    EXPECT_TRUE(msgs.lastText().section('\n', 1).startsWith(
        QString("Nalogot %1 / %2 veke postoi, negovata prva stavka: 05-03-2013, dokument F-77, ")
            .arg(retail::shopJournalNumber(h.brojDok))
            .arg(h.vidNalog)))
        << msgs.lastText().toStdString();
    EXPECT_EQ(journal(h.vidNalog, retail::shopJournalNumber(h.brojDok)), before);
  }
  static retail::ShopHead head(int vid, const char* broj, const char* vidNalog) {
    retail::ShopHead h;
    h.magacin = 10;
    h.vidDok = vid;
    h.brojDok = broj;
    h.vidNalog = vidNalog;
    h.datum = h.dospeva = QDate(2013, 3, 5);
    h.partner = 5;
    h.imePartner = "Dobavuvac Pet";
    return h;
  }
};

TEST_F(ShopWalkTest, AReceiptOfTwoTariffsPostedAndPrinted) {
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  header(w, 21, "0001/21");
  line("A1", "10", "100", "10", "150");
  line("B2", "4", "20", "10", "30");
  EXPECT_EQ(stored("matFaktCena", 21, 1), Money::fromDouble(90));
  EXPECT_EQ(stored("matDanok", 21, 2), Money::fromDouble(0.9));
  costRow(w, "300", "100", "18");
  EXPECT_EQ(stored("matZavTros", 21, 1), Money::fromDouble(9.2593));
  EXPECT_EQ(stored("matZavTros", 21, 2), Money::fromDouble(1.8519));

  // Yes to the bill question: the supplier is owed on 24904.  Sale value
  // 1,620; input VAT 162 and 3.60; VAT contained 228.8136 and 5.7143;
  // purchase value 1,237.6006; the difference 313.4715.
  reopen(w, 21, "0001/21");
  post(w, {MsgAnswer::Yes, MsgAnswer::Ok});
  EXPECT_EQ(msgs.texts(), (QStringList{retail::kAskShopSmetka, retail::kMsgShopJournalWritten,
                                        retail::kMsgPrintShopJournal}));
  EXPECT_EQ(msgs.shown[1].title, "Nalog broj:1 / PP");
  EXPECT_EQ(journal("PP", 1), (QStringList{
                                  "66300 D1500 p1 Proda`na vrednost",
                                  "66300 D120 p1 Proda`na vrednost",
                                  "13001 D162 p1 DDV od nabavka",
                                  "99018 D900 p1 Osnovica DDV 18%",
                                  "99518 C900 p1 Osnovica DDV 18%",
                                  "13002 D4 p1 DDV od nabavka",
                                  "99005 D72 p1 Osnovica DDV 5%",
                                  "99505 C72 p1 Osnovica DDV 5%",
                                  "66900 C313 p1 Razlika vo cena",
                                  "66401 C229 p1",
                                  "66402 C6 p1",
                                  "24904 C1238 p5 Dobavuvac Pet",
                              }));
  // The journal print went out through the program's own window output.
  expectPdfs(1);
  EXPECT_EQ(printed.back().templateFile, retail::kTplShopJournal);
  EXPECT_EQ(printed.back().rows().size(), 12u);
  expectReadOnly(w);

  // The note and the PLT form of the posted document.
  click(w, "cmdPecati");
  click(w, "cmdPLT");
  expectPdfs(3);
  EXPECT_EQ(printed[1].templateFile, retail::FrmPriemProd::kTemplateNote);
  EXPECT_EQ(printed[2].templateFile, retail::FrmPriemProd::kTemplatePlt);
  EXPECT_EQ(printed[1].rows().size(), 2u);
  EXPECT_EQ(printed[2].rows().size(), 2u);

  expectSecondPostingRefused(head(21, "0001/21", "PP"), journal("PP", 1));
}

TEST_F(ShopWalkTest, AnImportInEurosWithCustomsAndACostRowPosted) {
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  header(w, 2, "0001/2");
  line("A1", "4", "10", "0", "900");
  EXPECT_EQ(stored("matFaktCena", 2, 1), Money::fromDouble(615));

  click(w, "cmdCarina");
  auto* k = findWindow<materials::FrmCarina>(materials::FrmCarina::kName);
  ASSERT_NE(k, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(k));
  focusOn(k, "txtCarina");
  type("100");
  type("180");
  type("20");
  at("cmdZapisi");
  click(k, "cmdPresmetaj");
  click(k, "cmdIzlezi");
  if (findWindow(materials::FrmCarina::kName)) click(k, "cmdIzlezi");
  settle();
  EXPECT_EQ(stored("matRabatIzn", 2, 1), Money::fromDouble(30));
  EXPECT_EQ(stored("matDanok", 2, 1), Money::fromDouble(45));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  costRow(w, "300", "40", "7.2");

  // Sale value 3,600 with 549.1525 VAT in it; import VAT 180; purchase
  // 2,460 (40 euros); customs payable 300; costs 40; the difference 430.8475.
  reopen(w, 2, "0001/2");
  post(w, {});
  EXPECT_FALSE(msgs.texts().contains(retail::kAskShopSmetka));
  EXPECT_TRUE(msgs.texts().contains(retail::kMsgShopJournalWritten)) << said().toStdString();
  EXPECT_EQ(journal("UP", 1), (QStringList{
                                  "66300 D3600 p1 Stoka vo prodavnica",
                                  "66401 C549 p1",
                                  "22100 C2460 p5 Dobavuvac Pet",
                                  "13003 D180 p1 DDV od uvoz",
                                  "99018 D1000 p1 Osnovica za DDV 18%",
                                  "99518 C1000 p1 Osnovica za DDV 18%",
                                  "22000 C300 p1000 Carina",
                                  "22000 C47 p300 Prevoznik",
                                  "13001 D7 p1 Platen DDV so zavisni tro{oci",
                                  "99018 D40 p1 Osnovica za DDV od zavisni tro{oci",
                                  "99518 C40 p1 Osnovica za DDV od zavisni tro{oci",
                                  "66900 C431 p1 Razlika vo cena",
                              }));
  EXPECT_EQ(scalar("SELECT nalDeviza FROM dNalog WHERE nalKonto = '22100'").toString(), "EUR");
  EXPECT_EQ(Money::fromDb(scalar("SELECT nalDevPobaruva FROM dNalog WHERE nalKonto = '22100'")),
            Money::fromDouble(40));
  expectReadOnly(w);
  click(w, "cmdPecati");
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back().templateFile, retail::FrmPriemProd::kTemplateImportNote);
  // The import note names the shop as the receipt's note does.
  ASSERT_NE(printed.back().report, nullptr);
  EXPECT_EQ(printed.back().report->blocks.at(0).lines[1].at(0).text, cyr::toDisplay("10 Prodavnica Centar"));
  expectSecondPostingRefused(head(2, "0001/2", "UP"), journal("UP", 1));
}

TEST_F(ShopWalkTest, AReturnWithALineDeletedThenPosted) {
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  header(w, 61, "0001/61");
  line("A1", "2", "100", "0", "150");
  line("B2", "1", "20", "0", "30");
  // The second line was a mistake: picked and deleted before the posting.
  auto* g = w->findChild<QTableView*>("DbGrid1");
  ASSERT_EQ(g->model()->rowCount(), 2);
  pickRow(g, 0);  // the highest line first
  ASSERT_EQ(text(w, "txtArtikal"), "B2");
  click(w, "cmdBrisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 61").toInt(), 1);

  // Sale value 300 with 45.7627 VAT in it; input VAT 36; purchase 236.
  // The entry is finished by the delete: the shown document posts at once.
  post(w, {MsgAnswer::Ok, MsgAnswer::Cancel});  // the success told, the print declined
  EXPECT_FALSE(msgs.texts().contains(retail::kAskShopSmetka));
  EXPECT_TRUE(msgs.texts().contains(retail::kMsgShopJournalWritten)) << said().toStdString();
  EXPECT_EQ(journal("VP", 1), (QStringList{
                                  "66300 D-300 p1 Proda`na vrednost",
                                  "13001 D-36 p1 Platen DDV",
                                  "99018 D-200 p1 Osnovica za DDV 18%",
                                  "99518 C-200 p1 Osnovica za DDV 18%",
                                  "66900 C-54 p1 Razlika vo cena",
                                  "66401 C-46 p1",
                                  "66000 D236 p5 Dobavuvac Pet",
                              }));
  EXPECT_TRUE(printed.empty());  // the print was declined
  expectReadOnly(w);
  expectSecondPostingRefused(head(61, "0001/61", "VP"), journal("VP", 1));
}

}  // namespace shop_walk_test
