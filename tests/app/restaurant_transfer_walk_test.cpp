// A restaurant's month in a company made from the program's template, as
// its bookkeeper goes through the windows: the ingredients bought into
// outlet 22 and posted; part of them moved to the kitchen (21) with the
// outlet transfer ("&1. Prenos od/vo Kafule"), posted from its window; part
// returned to the warehouse (1) with the warehouse transfer ("&1. Prenos
// od/vo Magacin"), posted from the posting window.  Both transfers post as
// "PREN" under their number: each window proposes a number whose journal
// is free, a number whose journal the other window's note holds is refused
// with that note named, and both are posted under journals of their own;
// the stock accounts of the three stores then equal their stock.  Then a
// client's invoice workbook imported and posted at once from the import
// window, its journals in the trial balance.
#include <xlsxwriter.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "app/core/company_template.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/db/db.h"
#include "common/core/numbering.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "finance/ledger/ui/frmglkniga.h"
#include "hospitality/core/purchase_document.h"
#include "hospitality/core/purchase_posting.h"
#include "hospitality/ui/frmugoprenosnica.h"
#include "materials/core/receipt_document.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/transfer_window.h"
#include "posting/ui/frmknizi1.h"
#include "walk_fixture.h"
#include "transfer/ui/frmprevzqelvan.h"

using namespace dx;

namespace restaurant_transfer_walk_test {

const int kYear = 2026;

class RestaurantWalkTest : public dxtest::TemplateCompanyTest {
 protected:
  void SetUp() override {
    TemplateCompanyTest::SetUp();
    openTemplateCompany(kYear, "restoran");
    if (HasFatalFailure()) return;
    // What a new user types in: the stores, a supplier and a customer, the
    // ingredients.
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin'), (21, 'Kujna'), (22, 'Surovini')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto) VALUES (200, 'Dobavuva~', 'Skopje'), "
        "(25, 'Gostin DOO', 'Bitola')");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa) VALUES "
        "('S1', 'Bra{no', 'kg', 1, 2), ('S2', 'Meso', 'kg', 1, 1)");
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    TemplateCompanyTest::TearDown();
  }

  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = exec(bazaFirma(), text, values);
    ASSERT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static QVariant scalar(const QString& text, const QVariantList& values = {}) {
    return dx::scalar(bazaFirma(), text, values);
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  template <class W>
  W* fromMenu(const char* item, const char* name) {
    main->item(item)->trigger();
    settle();
    auto* w = dynamic_cast<W*>(findWindow(name));
    EXPECT_NE(w, nullptr) << name;
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    settle();
    return w;
  }
  static void click(QWidget* w, const char* n) {
    auto* b = w->findChild<QPushButton*>(n);
    ASSERT_NE(b, nullptr) << n;
    ASSERT_TRUE(b->isEnabled()) << n;
    b->click();
    settle();
  }
  static void enter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
  }
  // Types over what the focused box holds, then presses Enter.
  static void type(const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr) << dxtest::focusName().toStdString();
    e->selectAll();
    QTest::keyClicks(e, text);
    enter();
  }
  static QString text(QWidget* w, const char* n) { return materials::kit::text(w->findChild<QWidget*>(n)); }
  QString said() const { return msgs.texts().join(" | "); }

  // The month's purchase of outlet 22, saved and posted: 40 kg of flour at
  // 50 and 10 kg of meat at 400.
  static void purchase() {
    hospitality::PurchaseDocHead h;
    h.head.magacin = 22;
    h.head.vidDok = 5;
    h.head.brojDok = numbering::proposeOutletNumber(bazaFirma(), 22, 5, QDate::currentDate()).value;
    h.head.vidNalog = scalar("SELECT dokVidNalog FROM dDokum WHERE dokKluc = 5").toString();
    h.head.datum = h.head.dospeva = h.orgDatum = QDate(kYear, 12, 1);
    h.head.partner = 200;
    h.head.imePartner = "Dobavuva~";
    h.head.orgDokum = "F-1201";
    int stavka = 0;
    for (const auto& [art, kol, cena, tarifa, procent] :
         {std::tuple{"S1", 40.0, 50.0, 2, 5.0}, std::tuple{"S2", 10.0, 400.0, 1, 18.0}}) {
      hospitality::PurchaseLineInput in;
      in.artikal = art;
      in.edm = "kg";
      in.grupa = 1;
      in.kolicina = kol;
      in.faktCena = Money::fromDouble(cena);
      in.ddv = Money::fromDouble(cena * procent / 100);
      in.tarifa = tarifa;
      in.procent = procent;
      doc::Document d(hospitality::purchaseDocumentDef(
          hospitality::purchaseRules(firma().DozvoliKorisnik, h.head.vidNalog, QDate::currentDate())));
      ASSERT_TRUE(d.load(bazaFirma(), materials::documentKey({22, 5, h.head.brojDok})).isOk());
      d.addLine(hospitality::toPurchaseDocLine(hospitality::purchaseRow(h, ++stavka, in)));
      const Result r = d.save(bazaFirma());
      ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    }
    const ResultOf<finance::Posted> p = hospitality::postPurchase(bazaFirma(), firma().DozvoliKorisnik, h.head, {});
    ASSERT_TRUE(p.isOk()) << p.message().toStdString() << p.errorText().toStdString();
  }

  // A store's stock at purchase cost, and what its stock account holds.
  static Money stock(int store) {
    Money total;
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT matVidDok, matKolicina, matFaktCena, matZavTros, matRabatIzn FROM dMater WHERE "
                       "matMagacin = ?",
                       {store});
    while (q.next()) {
      const int kind = q.value(0).toInt();
      const double kol = q.value(1).toDouble();
      const Money fakt = Money::fromDb(q.value(2));
      if (kind < 40) total += (fakt + Money::fromDb(q.value(3)) + Money::fromDb(q.value(4))).times(kol);
      else if (kind < 80) total -= fakt.times(kol);
    }
    return total;
  }
  static Money account(const QString& konto) {
    QSqlQuery q = exec(bazaFirma(), "SELECT nalDolzi, nalPobaruva FROM dNalog WHERE nalKonto = ?", {konto});
    Money total;
    while (q.next()) total += Money::fromDb(q.value(0)) - Money::fromDb(q.value(1));
    return total;
  }

  std::unique_ptr<app::MainWindow> main;
  ScopedRecordingMessages msgs;
};

TEST_F(RestaurantWalkTest, TransfersFromTheOutletAndFromTheWarehousePostUnderJournalsOfTheirOwn) {
  purchase();
  const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, '0');

  // ---- the outlet transfer: 10 kg of flour from 22 to the kitchen ----------------
  auto* outlet = fromMenu<hospitality::FrmUgoPrenosnica>("mnuPrenKafana", hospitality::FrmUgoPrenosnica::kName);
  ASSERT_NE(outlet, nullptr);
  dxtest::focusOn(outlet, "txtBrojDok");
  EXPECT_EQ(text(outlet, "txtBrojDok"), "20001/" + yy);
  enter();
  enter();  // no storekeeper's document
  ASSERT_EQ(dxtest::focusName(), "txtDatum");
  type(QString("02-12-%1").arg(kYear));
  ASSERT_EQ(dxtest::focusName(), "txtArtikal") << said().toStdString();
  type("S1");
  type("10");
  ASSERT_EQ(dxtest::focusName(), "cmdZapisi") << said().toStdString();
  click(outlet, "cmdZapisi");
  dxtest::focusOn(outlet, "txtArtikal");
  msgs.clear();
  click(outlet, "cmdKontiraj");
  EXPECT_EQ(said(), "Uspesno proknizen dokument !!!");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dNalog WHERE nalVid = 'PREN' AND nalBroj = 20001").toInt(), 2);
  click(outlet, "cmdIzlez");  // "zavr{i"

  // ---- the warehouse transfer: 4 kg of meat back from 22 to the warehouse ----------
  auto* wh = fromMenu<materials::TransferWindow>("mnuPrenosMagMag", "frmPrenosnica");
  ASSERT_NE(wh, nullptr);
  dxtest::focusOn(wh, "txtMagDava");
  type("22");
  type("1");
  ASSERT_EQ(dxtest::focusName(), "txtBrojDok");
  // A number whose journal is free: past the outlet's transfer.
  EXPECT_EQ(text(wh, "txtBrojDok"), "20002/" + yy);
  // The outlet's number typed over it: refused with the outlet's note
  // named, never as posted; the next free number is back in the box.
  msgs.clear();
  type("20001/" + yy);
  EXPECT_EQ(said(), QString("Brojot 20001/%1 ne moze da se zeme za ovoj dokument:\nNalogot 20001 / PREN go ima "
                            "dokumentot 20001/%1 (vid na dokument 46, deloven objekt 22).\nPredlozen e sledniot "
                            "sloboden broj: 20002/%1")
                        .arg(yy));
  EXPECT_EQ(dxtest::focusName(), "txtBrojDok");
  EXPECT_EQ(text(wh, "txtBrojDok"), "20002/" + yy);
  enter();
  enter();  // no storekeeper's document
  ASSERT_EQ(dxtest::focusName(), "txtDatum") << said().toStdString();
  type(QString("03-12-%1").arg(kYear));
  ASSERT_EQ(dxtest::focusName(), "txtArtikal") << said().toStdString();
  type("S2");
  type("4");
  ASSERT_EQ(dxtest::focusName(), "cmdZapisi") << said().toStdString();
  click(wh, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok IN (45, 5) AND matBrojDok = ?", {"20002/" + yy}).toInt(),
            2);

  // ---- the outlet window again: past the warehouse's note ---------------------------
  outlet->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(outlet));
  dxtest::focusOn(outlet, "txtBrojDok");
  EXPECT_EQ(text(outlet, "txtBrojDok"), "20003/" + yy);
  msgs.clear();
  type("20002/" + yy);
  EXPECT_EQ(said(), QString("Brojot 20002/%1 ne moze da se zeme za ovoj dokument:\nNalogot 20002 / PREN e za "
                            "dokumentot 20002/%1 (vid na dokument 45, deloven objekt 22), koj ne e uste proknizen.\n"
                            "Predlozen e sledniot sloboden broj: 20003/%1")
                        .arg(yy));
  closeWindow(outlet);
  settle();

  // ---- the posting window posts the warehouse transfer --------------------------
  auto* post = fromMenu<posting::FrmKnizi1>("mnuPrevzMagKont", posting::FrmKnizi1::kName);
  ASSERT_NE(post, nullptr);
  dxtest::focusOn(post, "txtMagacin1");
  type("22");
  type("45");
  ASSERT_EQ(dxtest::focusName(), "txtDatPoc");
  type(QString("01-12-%1").arg(kYear));
  type(QString("31-12-%1").arg(kYear));
  ASSERT_EQ(dxtest::focusName(), "cmdPregled") << said().toStdString();
  msgs.clear();
  enter();
  EXPECT_TRUE(msgs.shown.empty()) << said().toStdString();
  EXPECT_EQ(post->grid()->model()->rowCount(), 1);
  click(post, "cmdKontiraj");
  EXPECT_EQ(said(), "Uspesno proknizeni dokumenti");

  // Each transfer under a journal of its own, on the stores' own accounts.
  const auto lines = [](qint64 broj) {
    return dxtest::rows(bazaFirma(),
                        QString("SELECT nalKonto, nalDolzi, nalPobaruva, nalDokument FROM dNalog WHERE nalVid = 'PREN' "
                                "AND nalBroj = %1 ORDER BY nalStavka")
                            .arg(broj));
  };
  EXPECT_EQ(lines(20001), (QStringList{"31001|5000000|0|20001/" + yy, "31002|0|5000000|20001/" + yy}));
  EXPECT_EQ(lines(20002), (QStringList{"31000|16000000|0|20002/" + yy, "31002|0|16000000|20002/" + yy}));
  // The stock accounts equal the stock: 22 keeps 30 kg of flour and 6 of
  // meat, the kitchen 10 kg of flour, the warehouse 4 of meat.
  for (const auto& [store, konto, value] :
       {std::tuple{22, "31002", 3900.0}, std::tuple{21, "31001", 500.0}, std::tuple{1, "31000", 1600.0}}) {
    EXPECT_EQ(stock(store), Money::fromDouble(value)) << store;
    EXPECT_EQ(account(konto), stock(store)) << konto;
  }
}

TEST_F(RestaurantWalkTest, AClientsInvoiceWorkbookImportedAndPostedAtOnce) {
  // The client's book of output invoices in the exchange folder.
  const QString folder = mapLegacyPath("J:\\Prenos");
  ASSERT_TRUE(QDir().mkpath(folder));
  lxw_workbook* wb = workbook_new(QFile::encodeName(folder + "/IZLEZNI FAKTURI DEKEMVRI.xlsx").constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Fakturi");
  worksheet_write_string(ws, 0, 0, "DELOVNA EDINICA", nullptr);
  const char* numbers[] = {"IF-0101", "IF-0102"};
  const double amounts[] = {1180, 2360};
  for (int r = 1; r <= 2; ++r) {
    worksheet_write_string(ws, r, 0, "03", nullptr);
    worksheet_write_string(ws, r, 1, numbers[r - 1], nullptr);
    worksheet_write_string(ws, r, 2, QString("1%1.12.%2").arg(r).arg(kYear).toLatin1().constData(), nullptr);
    worksheet_write_number(ws, r, 3, 25, nullptr);
    worksheet_write_number(ws, r, 4, 1, nullptr);
    worksheet_write_number(ws, r, 7, amounts[r - 1], nullptr);
  }
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  auto* w = fromMenu<transfer::FrmPrevzQelvan>("mnuPrevzQelvanDok", transfer::kImportWindow);
  ASSERT_NE(w, nullptr);
  w->chooseWorkbook("IZLEZNI FAKTURI DEKEMVRI.xlsx");
  settle();
  EXPECT_TRUE(w->findChild<QCheckBox*>("chkFakturi")->isChecked());
  ASSERT_EQ(dxtest::focusName(), "txtDatPoc");
  QTest::keyClicks(QApplication::focusWidget(), QString("3112%1").arg(kYear));
  enter();
  ASSERT_EQ(dxtest::focusName(), "cmdPrevzemi");
  msgs.clear();
  enter();
  EXPECT_EQ(said(), "Prevzemanjeto zavrsi");
  ASSERT_EQ(dxtest::focusName(), "cmdKontiraj");
  msgs.clear();
  enter();
  EXPECT_EQ(said(), "Kontiranjeto zavrsi");
  closeWindow(w);
  settle();

  // The trial balance of December holds both invoices' journals.
  auto* gl = fromMenu<ledger::FrmGlKniga>("mnuGlKniga", ledger::FrmGlKniga::kName);
  ASSERT_NE(gl, nullptr);
  gl->findChild<QLineEdit*>("txtDatPoc")->setText(QString("01-12-%1").arg(kYear));
  gl->findChild<QLineEdit*>("txtDatZav")->setText(QString("31-12-%1").arg(kYear));
  gl->PrikaziKniga();
  QStringList balances;
  for (const ledger::BalanceRow& r : gl->balances().rows)
    balances << r.konto + " " + value::amount(r.dolzi) + " " + value::amount(r.pobaruva);
  EXPECT_EQ(balances, (QStringList{"12000 3,540.00 0.00", "23001 0.00 540.00", "74001 0.00 3,000.00"}));
  EXPECT_EQ(gl->balances().dolzi, gl->balances().pobaruva);
}

}  // namespace restaurant_transfer_walk_test
