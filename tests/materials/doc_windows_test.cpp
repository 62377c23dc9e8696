// The invoice review, the copy, change and display windows, driven from the
// main menu and the reviews as a user drives them: boxes, buttons, picks,
// answers to questions, prints to PDF.
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QRegularExpression>
#include <QTest>

#include "look.h"
#include "access/core/locks.h"
#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/clock.h"
#include "common/core/report/launch.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/core/doc_maintenance.h"
#include "materials/ui/doc_edit_windows.h"
#include "materials/ui/frmfaktpreglmat.h"
#include "materials/ui/frmpriempreglmat.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmprikazdokmat.h"
#include "common/core/clock.h"
#include "materials/ui/frmmatkartica.h"
#include "materials_fixture.h"
#include "shown_numbers.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class DocWindowsTest : public MaterialsWindowTest {
 protected:
  void SetUp() override {
    MaterialsWindowTest::SetUp();
    withMainWindow();
    withStandIns();
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Patnik 1')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'FA'), (21, 'Priem prod.', 'PL'), "
        "(47, 'Smetki', 'SM')");
    sql("UPDATE dDobkup SET dobIme1 = 'Nasa firma', dobAdresa = 'Ulica 1', dobDanBroj = '4030', dobTelefon = "
        "'02111', dobFaks = '02112', dobZiro = '300-1', dobBanka = 3, dobMesto = 'Bitola' WHERE dobKluc = 1");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (3, 'Banka 3')");
    firma().DozvoliKorisnik.levels.fill(4);
  }
  static MaterLine sale(const QString& broj, int stavka, const QString& art, double kol, double fakt, double prod,
                        int vid = 41) {
    MaterLine l = line(vid, broj, stavka, art, kol, fakt);
    l.matVidNalog = "FA";
    l.matProdazna = money(prod);
    l.matDanok = money(prod * 0.18);
    l.matProcent = 18;
    l.matPatnik = 1;
    l.matGrupa = 10;
    return l;
  }
  static void write(const MaterLine& l) { ASSERT_TRUE(insertLine(bazaFirma(), l).isOk()); }
  template <class W>
  W* active(const char* name) {
    auto* w = findWindow<W>(name);
    EXPECT_NE(w, nullptr) << name;
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
  }
  static void pickRow(QTableView* grid, int row) {
    grid->setCurrentIndex(grid->model()->index(row, 0));
    settle();
  }
  QVariant naslov(const char* col) { return dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col)); }
  static QString caption(QWidget* w, const char* name) { return cyr::caption(c<QWidget>(w, name)); }
  // A sale of two lines, listed in the invoices' review, and its change
  // window opened on it as the review's button opens it.
  FrmPromeni* changeOfTwoLines() {
    write(sale("00012/13", 1, "A1", 1, 10, 12));
    write(sale("00012/13", 2, "A1", 1, 10, 12));
    auto* w = showWindow<FrmFaktPreglMat>(FrmFaktPreglMat::kName);
    c(w, "txtDatPoc")->setText("01-01-2013");
    c(w, "txtDatZav")->setText("31-12-2013");
    w->prikazi();
    firma().caller(Caller::FaktPreglMat) = 1;
    if (!showWindow<FrmPromeni>(FrmPromeni::kName)) return nullptr;
    return active<FrmPromeni>(FrmPromeni::kName);
  }
  // Every later report goes to a PDF file; the paths come back in `pdfs`.
  void toPdf() {
    report::setReportSinkForTests([this](const report::ReportRun& run) {
      runs.push_back(run);
      const QString path = root->path() + QString("/r%1.pdf").arg(runs.size());
      QString error;
      report::PdfOutput out(path);
      EXPECT_TRUE(out.deliver(run, &error)) << error.toStdString();
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-") << path.toStdString();
    });
  }
};

// Whether every cell of a grid column that holds a value shows a price:
// four decimals.
bool pricesOnly(const QTableView* grid, int col) {
  static const QRegularExpression price(R"(\.\d{4}$)");
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    const QString shown = grid->model()->index(row, col).data().toString();
    if (!shown.isEmpty() && !price.match(shown).hasMatch()) return false;
  }
  return grid->model()->rowCount() > 0;
}

// Every shown value of the column in "#,##0.00".
bool amountsOnly(const QTableView* grid, int col) {
  static const QRegularExpression amount(R"(^-?\d{1,3}(,\d{3})*\.\d{2}$)");
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    const QString shown = grid->model()->index(row, col).data().toString().trimmed();
    if (!shown.isEmpty() && !amount.match(shown).hasMatch()) return false;
  }
  return grid->model()->rowCount() > 0;
}

// From "&2. Pregled na dokumenti": list, totals, pick, prints, copy, change
// and delete of invoices.
TEST_F(DocWindowsTest, InvoiceReviewFromTheMenu) {
  write(line(1, "00001/13", 1, "A1", 100, 80));
  write(sale("00001/13", 1, "A1", 2, 80, 100));
  write(sale("00001/13", 2, "B2", 1, 0, 50));
  write(sale("00002/13", 1, "A1", 1, 80, 120));
  main->item("mnuIsppregl")->trigger();
  auto* w = active<FrmFaktPreglMat>(FrmFaktPreglMat::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pregled na Fakturi - Ispratnici ( Materijalno )");
  EXPECT_EQ(c(w, "txtVidDok")->text(), "41");
  // The store's and kind's names from the start, not only after a list.
  EXPECT_EQ(kit::text(c(w, "txtImeMag")), "Magacin 1");
  EXPECT_EQ(kit::text(c(w, "txtImeDok")), "Faktura");
  const QSize size = w->size();
  for (const char* b : {"cmdFaktura", "cmdIspratnica", "cmdPecati", "cmdBrisi", "cmdPromena", "cmdKopiraj"})
    EXPECT_FALSE(c<QPushButton>(w, b)->isEnabled()) << b;
  EXPECT_TRUE(c<QPushButton>(w, "cmdKalk")->isEnabled());

  c(w, "txtDatPoc")->setText("01-01-2013");
  c(w, "txtDatZav")->setText("31-12-2013");
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->totals().count, 2);
  // The list and its totals fit the window as it opened.
  QApplication::processEvents();
  EXPECT_EQ(w->size(), size);
  EXPECT_EQ(caption(w, "lblProdazna"), "436.60");  // (200 + 50 + 120) x 1.18
  EXPECT_EQ(caption(w, "lblNabavna"), "240.00");
  EXPECT_EQ(caption(w, "lblRazlika"), "130.00");
  dxtest::expectTotalsUnderColumns(w, c<QTableView>(w, "DbGrid1"),
                                   {{"lblNabavna", 2}, {"lblRazlika", 3}, {"lblBezDDV", 4}, {"lblDDV", 5},
                                    {"lblProdazna", 6}});
  dxtest::shoot(w, "frmFaktPreglMat-totals");
  EXPECT_TRUE(caption(w, "lblGlava").endsWith("vkupno selektirani dokumenti: 2"));
  EXPECT_EQ(kit::text(c(w, "txtImeDok")), "Faktura");

  // The calculation sheet before a pick covers every document of the store and kind.
  toPdf();
  click(w, "cmdKalk");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula.trimmed(), "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2}");
  EXPECT_EQ(runs[0].rows().size(), 3u);

  pickRow(w->headGrid(), 0);
  w->prikaziDokument();
  EXPECT_EQ(w->shownNumber(), "00001/13");
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 2);
  EXPECT_EQ(c(w, "txtSifPartner")->text(), "5");
  EXPECT_EQ(dxtest::misshapenNumbers(w, {"txtSifMag", "txtVidDok", "txtSifDobavuvac", "txtGrupa1", "txtGrupa2",
                                         "txtSifPartner", cyr::toDisplay("#"), cyr::toDisplay("del."),
                                         cyr::toDisplay("pat."), cyr::toDisplay("paketi")}),
            QStringList());
  // The price columns (" cena-ddv", the discount, the net price, the VAT,
  // the price with VAT, the purchase price, the difference) in "#,##0.00".
  for (int col : {5, 7, 8, 10, 11, 13, 14}) EXPECT_TRUE(amountsOnly(c<QTableView>(w, "DbGrid2"), col)) << col;
  EXPECT_TRUE(caption(w, "lblStavki").startsWith("prika`an e dokumentot: 1 / 41 - 00001/13"));
  click(w, "cmdKalk");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].rows().size(), 2u);
  // A print of kind 41 carries the company's own data.
  EXPECT_EQ(naslov("Tekst1").toString(), "Nasa firma");
  EXPECT_EQ(naslov("Tekst3").toString(), "4030");
  EXPECT_EQ(naslov("Tekst6").toString(), "300-1");
  EXPECT_EQ(naslov("Broj7").toInt(), 3);
  EXPECT_EQ(naslov("Broj5").toInt(), 3);
  EXPECT_EQ(naslov("Tekst7").toString(), "00001/13");

  // The invoice and the dispatch note of the shown document.
  click(w, "cmdFaktura");
  click(w, "cmdIspratnica");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[2].templateFile, FrmFaktPreglMat::kTemplateInvoice);
  EXPECT_EQ(runs[3].templateFile, FrmFaktPreglMat::kTemplateDispatch);
  EXPECT_EQ(runs[2].rows().size(), 2u);
  EXPECT_EQ(runs[3].rows().size(), 2u);
  EXPECT_EQ(naslov("Broj5").toInt(), 2);
  runs.erase(runs.begin() + 2, runs.end());

  msgs.answers = {MsgAnswer::No};
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[2].templateFile, FrmFaktPreglMat::kTemplateList);
  EXPECT_EQ(runs[2].rows().size(), 3u);
  EXPECT_EQ(naslov("Broj5").toInt(), 0);
  EXPECT_EQ(naslov("Tekst1").toString(), "Magacin 1");
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdPecati");
  EXPECT_EQ(runs.back().templateFile, FrmFaktPreglMat::kTemplateListFazi);

  // Copy: the number box starts empty and is refused; then a copy into 42.
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (42, 'Otpis', 'OT')");
  pickRow(w->headGrid(), 1);
  click(w, "cmdKopiraj");
  auto* k = active<FrmKopiraj>(FrmKopiraj::kName);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->windowTitle(), "Kopiranje na dokumentot: 1/41-'00002/13'");
  EXPECT_EQ(c(k, "txtBrojDok")->text(), "");
  EXPECT_EQ(c(k, "txtSifDob")->text(), "5");
  msgs.clear();
  click(k, "cmdKopiraj");
  EXPECT_EQ(msgs.texts(), QStringList({"Pogresen broj na dokument: ", kMsgCopyFailed}));
  c(k, "txtVidDok")->setText("42");
  c(k, "txtBrojDok")->setText("00005/13");
  msgs.clear();
  EXPECT_TRUE(k->kopiraj());
  EXPECT_EQ(msgs.texts().value(0),
            "Dali sakate da go izvrsite kopiranjeto na prikazaniot dokument  1/41-'00002/13' ?");
  EXPECT_EQ(scalar("SELECT matFaktCena FROM dMater WHERE matVidDok = 42").toLongLong(), money(80).toDb());

  // Change: every line of the current row's document.
  active<FrmFaktPreglMat>(FrmFaktPreglMat::kName);
  pickRow(w->headGrid(), 0);
  click(w, "cmdPromena");
  auto* p = active<FrmPromeni>(FrmPromeni::kName);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), "Promena na dokumentot: 1/41-'00001/13'");
  c(p, "txtSifDob")->setText("7");
  c(p, "txtDatDok")->setText("02-03-2013");
  c(p, "txtOrgDok")->setText("N-1");
  EXPECT_TRUE(p->promeni());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 41 AND matPartner = 7 AND matOrgDokum = 'N-1'")
                .toInt(),
            2);

  // Delete: a posted invoice is refused; then the question and the delete.
  active<FrmFaktPreglMat>(FrmFaktPreglMat::kName);
  click(w, "cmdPrikazi");
  pickRow(w->headGrid(), 0);
  w->prikaziDokument();
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('FA', 1, 1)");
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_TRUE(msgs.texts().contains(postedMessage()));
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  sql("DELETE FROM dNalog");
  w->prikaziDokument();
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  1/41-'00001/13' ?");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 41").toInt(), 1);
  EXPECT_EQ(w->totals().count, 1);

  // A kind that is not in the table is told and listed all the same; an
  // empty list shows no totals and a pick does nothing; a bad date is refused.
  c(w, "txtVidDok")->setText("99");
  msgs.clear();
  click(w, "cmdPrikazi");
  EXPECT_EQ(msgs.texts(), QStringList({FrmFaktPreglMat::kMsgNoKind}));
  EXPECT_EQ(w->totals().count, 0);
  EXPECT_FALSE(c<QLabel>(w, "lblProdazna")->isVisible());
  w->prikaziDokument();
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  c(w, "txtDatZav")->setText("31-13-2013");
  msgs.clear();
  click(w, "cmdPrikazi");
  EXPECT_EQ(msgs.texts(), QStringList({"Pogresen kraen datum: 31-13-2013"}));
}

// The delete takes the document as it was picked: a store typed into the
// box afterwards neither names nor deletes the other store's document of
// the same number.
TEST_F(DocWindowsTest, InvoiceReviewDeleteTakesTheDocumentAsPicked) {
  write(sale("00005/13", 1, "A1", 1, 80, 100));
  MaterLine other = sale("00005/13", 1, "A1", 1, 80, 100);
  other.matMagacin = 2;
  write(other);
  main->item("mnuIsppregl")->trigger();
  auto* w = active<FrmFaktPreglMat>(FrmFaktPreglMat::kName);
  ASSERT_NE(w, nullptr);
  click(w, "cmdPrikazi");
  pickRow(w->headGrid(), 0);
  w->prikaziDokument();
  c(w, "txtSifMag")->setText("2");
  msgs.answers = {MsgAnswer::Yes};
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  1/41-'00005/13' ?");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 41 AND matMagacin = 1").toInt(), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 41 AND matMagacin = 2").toInt(), 1);
}

// A receipt copied from the receipt review into an issue of kind 41: the
// proposed head, the stock test on the receipt's date, fresh prices.
TEST_F(DocWindowsTest, ReceiptCopiedIntoAnIssue) {
  MaterLine r1 = line(1, "00007/13", 1, "A1", 10, 100);
  r1.matZavTros = money(10);
  write(r1);
  write(line(1, "00007/13", 2, "B2", 5, 40));
  main->item("mnuPriempregl")->trigger();
  auto* w = active<FrmPriemPreglMat>(FrmPriemPreglMat::kName);
  ASSERT_NE(w, nullptr);
  c(w, "txtDatPoc")->setText("01-01-2013");
  c(w, "txtDatZav")->setText("31-12-2013");
  w->prikazi();
  pickRow(w->headGrid(), 0);
  w->prikaziDokument();
  // The lines' prices ("fakturna cena", "zav.tro{oci", "nabavna cena",
  // "platen ddv", "platena cena") in "#,##0.00".
  for (int col : {5, 6, 7, 8, 9}) EXPECT_TRUE(amountsOnly(c<QTableView>(w, "DbGrid2"), col)) << col;
  click(w, "cmdKopiraj");
  auto* k = active<FrmKopiraj>(FrmKopiraj::kName);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(c(k, "txtSifMag")->text(), "1");
  EXPECT_EQ(c(k, "txtVidDok")->text(), "1");  // the receipt's own kind
  EXPECT_EQ(c(k, "txtBrojDok")->text(), "00007/13");
  EXPECT_EQ(c(k, "txtDatDok")->text(), "01-03-2013");
  // The same kind under the same number is taken: the reason under its
  // title, then the closing box under none of its own.
  msgs.clear();
  EXPECT_FALSE(k->kopiraj());
  ASSERT_GE(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown.back().text, kMsgCopyFailed);
  EXPECT_EQ(msgs.shown.back().title, QString(kAppTitle));
  c(k, "txtVidDok")->setText("41");  // into an invoice, as the user names it
  // Answering No writes nothing and keeps the window.
  msgs.answers = {MsgAnswer::No};
  EXPECT_FALSE(k->kopiraj());
  EXPECT_EQ(findWindow(FrmKopiraj::kName), k);
  EXPECT_TRUE(k->kopiraj());
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT matStavka, matFaktCena, matVidNalog FROM dMater WHERE matVidDok = 41 ORDER BY matStavka");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromDb(q.value(1)), money(110));
  EXPECT_EQ(q.value(2).toString(), "FA");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromDb(q.value(1)), money(40));
  settle();
  EXPECT_EQ(findWindow(FrmKopiraj::kName), nullptr);
}

// The change window's checks: messages in order, the focus on the last
// failing box, No keeps the window and its typing.
TEST_F(DocWindowsTest, ChangeWindowChecks) {
  write(sale("00012/13", 1, "A1", 1, 10, 12));
  auto* w = showWindow<FrmFaktPreglMat>(FrmFaktPreglMat::kName);
  c(w, "txtDatPoc")->setText("01-01-2013");
  c(w, "txtDatZav")->setText("31-12-2013");
  w->prikazi();
  firma().caller(Caller::FaktPreglMat) = 1;
  auto* p = showWindow<FrmPromeni>(FrmPromeni::kName);
  ASSERT_TRUE(p->document().found);
  p->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(p));
  c(p, "txtSifDob")->setText("");
  c(p, "txtValDok")->setText("32-01-2013");
  c(p, "txtOrgDat")->setText("x");
  msgs.clear();
  EXPECT_FALSE(p->promeni());
  EXPECT_EQ(msgs.texts(), QStringList({"Pogresen datum na dospevawe: 32-01-2013",
                                       "Pogresen datum na originalniot dokument: x",
                                       "Pogresna sifra na deloven partner: 0"}));
  settle();
  EXPECT_EQ(QApplication::focusWidget(), c(p, "txtSifDob"));
  // Leaving the due date with a bad date has its own text.
  go(p, "txtValDok");
  go(p, "txtOrgDok");
  EXPECT_TRUE(msgs.texts().contains("Pogresen datum na dospevanje: 32-01-2013"));
  c(p, "txtSifDob")->setText("7");
  c(p, "txtValDok")->setText("31-03-2013");
  c(p, "txtOrgDat")->setText("");
  msgs.answers = {MsgAnswer::No};
  EXPECT_FALSE(p->promeni());
  EXPECT_EQ(c(p, "txtSifDob")->text(), "7");
  EXPECT_EQ(scalar("SELECT matPartner FROM dMater").toInt(), 5);
  // A locked month refuses the change with the lock message.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  msgs.clear();
  EXPECT_FALSE(p->promeni());
  EXPECT_TRUE(msgs.texts().contains(access::kMsgPeriodLocked));
  EXPECT_EQ(scalar("SELECT matPartner FROM dMater").toInt(), 5);
}

// The change window reads its document again as it comes back to the front
// (on a server as the notice comes): a head another station changed shows
// as stored, but not over a change typed into it: that change, pressed, is
// refused, the head read again and the change set aside and said so; a
// document another station deleted shows an empty head, and its change is
// refused.
TEST_F(DocWindowsTest, ChangeWindowShowsItsDocumentAsStored) {
  auto* p = changeOfTwoLines();
  ASSERT_NE(p, nullptr);
  auto* status = c<QLabel>(p, "lblPromena");
  EXPECT_FALSE(status->isVisible());
  // Another station's write while the review is in front.
  auto elsewhere = [&](const QString& statement, const std::function<bool()>& reached) {
    active<FrmFaktPreglMat>(FrmFaktPreglMat::kName);
    exec(anotherStation(), statement);
    active<FrmPromeni>(FrmPromeni::kName);
    QElapsedTimer waited;
    waited.start();
    while (!reached() && waited.elapsed() < 5000) QTest::qWait(20);
  };
  c(p, "txtOrgDok")->setText("TIPKANO");
  QElapsedTimer told;
  told.start();
  elsewhere("UPDATE dMater SET matOrgDokum = 'OD DRUG', matPartner = 7",
            [&] { return !dxtest::onServer() || told.elapsed() > 300; });
  EXPECT_EQ(c(p, "txtOrgDok")->text(), "TIPKANO");
  EXPECT_FALSE(status->isVisible());
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(p->promeni());
  EXPECT_EQ(msgs.texts().last(), doc::kMsgDocumentChanged);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matOrgDokum = 'TIPKANO'").toInt(), 0);
  EXPECT_EQ(c(p, "txtOrgDok")->text(), "OD DRUG");
  EXPECT_EQ(c(p, "txtSifDob")->text(), "7");
  EXPECT_EQ(c(p, "txtDatDok")->text(), "01-03-2013");
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(cyr::labelText(status),
            QString(doc::kMsgChangedElsewhere) + " " + doc::kMsgTypedNotWritten);

  elsewhere("DELETE FROM dMater", [&] { return c(p, "txtDatDok")->text().isEmpty(); });
  for (const char* b : {"txtSifDob", "txtDatDok", "txtValDok", "txtOrgDok", "txtOrgDat"})
    EXPECT_EQ(c(p, b)->text(), "") << b;
  EXPECT_EQ(cyr::labelText(status), doc::kMsgChangedElsewhere);
  c(p, "txtSifDob")->setText("7");
  c(p, "txtDatDok")->setText("01-03-2013");
  c(p, "txtValDok")->setText("01-03-2013");
  msgs.clear();
  EXPECT_FALSE(p->promeni());
  EXPECT_EQ(msgs.texts().last(), QString(kMsgDocumentGone).arg("1/41-'00012/13'"));
  EXPECT_EQ(findWindow(FrmPromeni::kName), p);
}

// Another station changes the document while the change window stays in
// front (on files nothing tells the window until it comes back): the change
// pressed then is refused with the kit's message, nothing of it written,
// and the window shows the document as stored.  A line removed counts as a
// change though the first line's head is the same.
TEST_F(DocWindowsTest, ChangeOverAnotherStationsChangeIsRefusedAndReadAgain) {
  struct Case {
    const char* statement;
    const char* partner;  // shown after the refusal
    const char* orgDokum;
    int lines;
  };
  for (const Case& k : {Case{"UPDATE dMater SET matOrgDokum = 'OD DRUG', matPartner = 7", "7", "OD DRUG", 2},
                        Case{"DELETE FROM dMater WHERE matStavka = 2", "5", "", 1}}) {
    SCOPED_TRACE(k.statement);
    exec(bazaFirma(), "DELETE FROM dMater");
    auto* p = changeOfTwoLines();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(c(p, "txtSifDob")->text(), "5");

    exec(anotherStation(), k.statement);
    c(p, "txtDatDok")->setText("15-03-2013");
    c(p, "txtOrgDok")->setText("MOE");
    msgs.clear();
    msgs.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(p->promeni());
    EXPECT_EQ(msgs.texts().last(), doc::kMsgDocumentChanged);
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), k.lines);
    EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT DISTINCT matDatum FROM dMater"), QStringList{"2013-03-01"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matOrgDokum = 'MOE'").toInt(), 0);
    EXPECT_EQ(c(p, "txtSifDob")->text(), k.partner);
    EXPECT_EQ(c(p, "txtOrgDok")->text(), k.orgDokum);
    EXPECT_EQ(c(p, "txtDatDok")->text(), "01-03-2013");
    EXPECT_EQ(findWindow(FrmPromeni::kName), p);
    // Read again, the next press writes.
    msgs.answers = {MsgAnswer::Yes};
    c(p, "txtDatDok")->setText("15-03-2013");
    EXPECT_TRUE(p->promeni()) << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT DISTINCT matDatum FROM dMater"), QStringList{"2013-03-15"});
    closeAllWindows();
    settle();
  }
}

// The display window in both modes, opened from the trade book of the shop
// at a warehouse and from the shop's trade book (a stand-in, standins.h):
// buttons, totals, report headers, the article card and the delete.
TEST_F(DocWindowsTest, DisplayInBothModes) {
  MaterLine ws = sale("00003/13", 1, "A1", 2, 80, 100, 47);
  ws.matVidNalog = "SM";
  write(ws);
  MaterLine imp = line(2, "00004/13", 1, "B2", 3, 20);
  imp.matMagacin = 1;
  imp.matProdazna = money(59);
  imp.matProcent = 18;
  write(imp);
  toPdf();

  // Shop at a warehouse.
  auto* book = showWindow("frmTrgPriMag");
  ASSERT_NE(book, nullptr);
  c<QPushButton>(book, "cmdPregled")->click();
  auto* grid = c<QTableView>(book, "Grid1");
  ASSERT_EQ(grid->model()->rowCount(), 1);  // the book lists the bill, not the import receipt
  pickRow(grid, 0);
  QTest::keyClick(grid, Qt::Key_Return);
  settle();
  auto* d = findWindow<FrmPrikazDokMat>(FrmPrikazDokMat::kName);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mode(), DisplayMode::WarehouseShop);
  EXPECT_EQ(d->key().broj, "00003/13");
  EXPECT_EQ(caption(d, "cmdPecPriemnica"), "ispratnica");
  EXPECT_TRUE(c<QPushButton>(d, "cmdSmetka")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(d, "cmdNivelacija")->isEnabled());
  EXPECT_EQ(caption(d, "lblNabavna"), "236.00");
  EXPECT_EQ(caption(d, "lblProdazna"), "236.00");
  EXPECT_EQ(dxtest::misshapenNumbers(d, {"txtSifMag", "txtVidDok", "txtSifDob", cyr::toDisplay("#")}), QStringList());
  for (int col : {5, 6, 7, 8, 9, 14, 15}) EXPECT_TRUE(pricesOnly(c<QTableView>(d, "DbGrid2"), col)) << col;
  EXPECT_EQ(caption(d, "lblDDV"), caption(d, "lblVkDDV"));
  click(d, "cmdSmetka");
  click(d, "cmdPecPriemnica");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateFile, FrmPrikazDokMat::kTemplateInvoice);
  EXPECT_EQ(runs[1].templateFile, FrmPrikazDokMat::kTemplateDispatch);
  EXPECT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(naslov("Tekst5").toString(), "1000 Skopje, tel:02111");
  EXPECT_EQ(naslov("Tekst6").toString(), "faks: 02112");
  EXPECT_EQ(naslov("Tekst1").toString(), "300-1");
  runs.clear();
  click(d, "cmdPLT");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, FrmPrikazDokMat::kTemplatePlt);
  EXPECT_EQ(naslov("firma").toString(), "Nasa firma");
  EXPECT_EQ(naslov("Tekst2").toString(), "Banka 3");
  EXPECT_EQ(naslov("Tekst5").toString(), "Bitola");
  EXPECT_EQ(naslov("Tekst6").toString(), "Nasa firma");
  // The card of a line, then the display keeps its mode.
  // Opened on 5 January, the card's period is the calendar year of ten days
  // before today to that of ten days after, and it shows at once.
  pickRow(d->grid(), 0);
  setTodayForTests(QDate(2013, 1, 5));
  d->openCard();
  setTodayForTests(QDate());
  auto* card = findWindow<FrmMatKartica>(FrmMatKartica::kArtikal);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(c(card, "txtArtikal")->text(), "A1");
  EXPECT_EQ(c(card, "txtMagacin")->text(), "1");
  EXPECT_EQ(c(card, "txtDatPoc")->text(), "01-01-2012");
  EXPECT_EQ(c(card, "txtDatZav")->text(), "31-12-2013");
  EXPECT_GT(card->grid()->model()->rowCount(), 0);
  EXPECT_EQ(firma().caller(Caller::Lager), 0);
  // Opened again at the year's end: the period runs into the next year.
  setTodayForTests(QDate(2013, 12, 28));
  closeWindow(card);
  d->openCard();
  setTodayForTests({});
  card = findWindow<FrmMatKartica>(FrmMatKartica::kArtikal);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(c(card, "txtMagacin")->text(), "1");
  EXPECT_EQ(c(card, "txtArtikal")->text(), "A1");
  EXPECT_EQ(c(card, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_EQ(c(card, "txtDatZav")->text(), "31-12-2014");
  EXPECT_EQ(firma().caller(Caller::Lager), 0);
  closeWindow(card);
  EXPECT_EQ(caption(d, "cmdPecPriemnica"), "ispratnica");
  closeWindow(d);
  settle();

  // Shop: an import receipt prints on its own form; the header leaves Tekst4.
  dx::exec(bazaNaslov(), "UPDATE Naslov SET Tekst4 = 'ostava'");
  auto* shop = showWindow("frmTrgMalo");
  c<QPushButton>(shop, "cmdPregled")->click();
  auto* sgrid = c<QTableView>(shop, "Grid1");
  pickRow(sgrid, 0);
  QTest::mouseDClick(sgrid->viewport(), Qt::LeftButton, {}, sgrid->visualRect(sgrid->currentIndex()).center());
  settle();
  d = findWindow<FrmPrikazDokMat>(FrmPrikazDokMat::kName);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mode(), DisplayMode::Shop);
  EXPECT_EQ(caption(d, "cmdPecPriemnica"), "priemnica povratn.");
  EXPECT_FALSE(c<QPushButton>(d, "cmdSmetka")->isEnabled());
  click(d, "cmdPecPriemnica");
  click(d, "cmdNivelacija");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].templateFile, FrmPrikazDokMat::kTemplateImportReceipt);
  EXPECT_EQ(runs[2].templateFile, FrmPrikazDokMat::kTemplateLevelling);
  EXPECT_EQ(naslov("Tekst4").toString(), "ostava");
  EXPECT_EQ(naslov("Tekst1").toString(), "Magacin 1");
  EXPECT_EQ(runs[1].rows().size(), 1u);

  // Delete: the question names the document; the window closes either way.
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozFakturiMat")] = 3;
  msgs.clear();
  click(d, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  1/2-'00004/13' ?");
  EXPECT_TRUE(msgs.texts().contains(kInvoiceRights.msgDelete));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 2").toInt(), 1);
  settle();
  EXPECT_EQ(findWindow(FrmPrikazDokMat::kName), nullptr);
  firma().DozvoliKorisnik.levels.fill(4);
  QTest::keyClick(sgrid, Qt::Key_Return);
  settle();
  d = findWindow<FrmPrikazDokMat>(FrmPrikazDokMat::kName);
  ASSERT_NE(d, nullptr);
  click(d, "cmdBrisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 2").toInt(), 0);
}

}  // namespace materials_test

namespace materials_test {

// The review typed through from the keyboard: digits only in the code boxes,
// Enter along the chain, the names looked up on the way, an unknown buyer
// opening the partner list, Enter on "prikaz" listing and Enter in the list
// picking; then the copy window typed through and its store lookup.
TEST_F(DocWindowsTest, ReviewAndCopyFromTheKeyboard) {
  write(line(1, "00001/13", 1, "A1", 100, 80));
  write(sale("00001/13", 1, "A1", 2, 80, 100));
  main->item("mnuIsppregl")->trigger();
  auto* w = active<FrmFaktPreglMat>(FrmFaktPreglMat::kName);
  ASSERT_NE(w, nullptr);
  auto typeInto = [](const QString& text) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f, text);
    QTest::keyClick(f, Qt::Key_Return);
    settle();
  };
  go(w, "txtSifMag");
  c(w, "txtSifMag")->clear();
  typeInto("1x");  // the letter is refused
  EXPECT_EQ(c(w, "txtSifMag")->text(), "1");
  EXPECT_EQ(QApplication::focusWidget(), c(w, "txtVidDok"));
  EXPECT_EQ(kit::text(c(w, "txtImeMag")), "Magacin 1");
  c(w, "txtVidDok")->clear();
  typeInto("41");
  EXPECT_EQ(kit::text(c(w, "txtImeDok")), "Faktura");
  c(w, "txtSifDobavuvac")->clear();
  typeInto("77");  // no such buyer: the partner list opens for the review
  EXPECT_NE(findWindow("frmDelPar1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::FaktPreglMat), 1);
  closeWindow("frmDelPar1");
  settle();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  go(w, "txtSifDobavuvac");
  c(w, "txtSifDobavuvac")->setText("5");
  go(w, "txtGrupa1");
  EXPECT_EQ(kit::text(c(w, "txtImeDobavuvac")), "Dobavuvac 5");
  typeInto("");
  typeInto("");
  c(w, "txtDatPoc")->setText("01-01-2013");
  typeInto("");
  c(w, "txtDatZav")->setText("31-12-2013");
  typeInto("");
  EXPECT_EQ(QApplication::focusWidget(), c<QPushButton>(w, "cmdPrikazi"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  EXPECT_EQ(w->totals().count, 1);
  EXPECT_EQ(QApplication::focusWidget(), w->headGrid());
  QTest::keyClick(w->headGrid(), Qt::Key_Return);
  settle();
  EXPECT_EQ(w->shownNumber(), "00001/13");

  click(w, "cmdKopiraj");
  auto* k = active<FrmKopiraj>(FrmKopiraj::kName);
  ASSERT_NE(k, nullptr);
  go(k, "txtSifMag");
  c(k, "txtSifMag")->clear();
  typeInto("9");  // no store 9: the store list opens for the copy window
  EXPECT_NE(findWindow("frmDelobj1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::PriemPreglMat), 102);
  closeWindow("frmDelobj1");
  settle();
  k->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(k));
  go(k, "txtSifMag");
  c(k, "txtSifMag")->setText("1");
  go(k, "txtVidDok");
  EXPECT_EQ(cyr::caption(c<QLabel>(k, "lblImeDel")), "Magacin 1");
  c(k, "txtVidDok")->setText("41");
  go(k, "txtBrojDok");
  EXPECT_EQ(cyr::caption(c<QLabel>(k, "lblImeDok")), "Faktura");
  typeInto("00002/13");
  EXPECT_EQ(QApplication::focusWidget(), c(k, "txtSifDob"));
  typeInto("");
  typeInto("");
  typeInto("");
  EXPECT_EQ(QApplication::focusWidget(), c<QPushButton>(k, "cmdKopiraj"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matBrojDok = '00002/13' AND matVidDok = 41").toInt(), 1);
  EXPECT_EQ(findWindow(FrmKopiraj::kName), nullptr);
}

}  // namespace materials_test
