// The client invoice book window and the monthly VAT window as a user works
// them: a workbook of invoices imported, stepped through and posted, an
// entry shown and saved again, the scan button, the book printed; the VAT
// list shown, printed both ways and posted once.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>

#include "common/core/clock.h"
#include "common/core/codelist/entry.h"
#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "look.h"
#include "screen.h"
#include "outage.h"
#include "testenv.h"
#include "common/core/cyrillic.h"
#include "common/ui/picker.h"
#include "finance/ledger/ui/frmmispomesec.h"
#include "transfer/ui/frmslika.h"
#include "vat/ui/frmddvqelvan.h"
#include "vat/ui/frmknigaqelvan.h"

namespace {

class ClientWindowsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "klientp"));
    dx::setTodayForTests(QDate(2013, 3, 20));
    for (const char* k : {"22000", "22100", "12000", "66000", "13001", "13002", "23001", "23002", "99018", "99518", "99005", "99505",
                          "740001", "740003", "410000", "23000", "13000", "76904", "46903"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (25, 'Dobavuvac 25')");
    sql("INSERT INTO dPatnik (patKluc, patIme, patRabatSki) VALUES (2001, 'Prodavnica 1', 3)");
    dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
    rights.open = rights.hasRow = true;
    rights.levels[dx::rightsFieldIndex("dozNalozi")] = 4;
    rights.levels[dx::rightsFieldIndex("dozDDV")] = 2;
    dx::firma().ProfilFirma = dx::kProfilQelvan;
    dx::vat::FrmKnigaQelvan::setInvoiceTakenForTests(false);
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    dx::report::setReportSinkForTests({});
    dx::setTodayForTests({});
    dx::unregisterWindow("frmSlika");
    dx::unregisterWindow("frmKnigaQelvan");
    DxTest::TearDown();
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // A domestic workbook of invoices: F-1 in two rows (18 % and 5 %), F-2, F-3.
  static QString writeWorkbook(const QString& folder) {
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath("vlezni mart.xlsx");
    lxw_workbook* w = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(w, "Fakturi");
    worksheet_write_string(ws, 0, 0, "Edinica", nullptr);
    const struct {
      const char* broj;
      double tarifa, base, total;
    } rows[] = {{"F-1", 1, 1000, 1180}, {"F-1", 2, 200, 210}, {"F-2", 3, 50, 50}, {"F-3", 1, 100, 118}};
    for (int r = 0; r < 4; ++r) {
      worksheet_write_string(ws, r + 1, 0, "2001", nullptr);
      worksheet_write_string(ws, r + 1, 1, rows[r].broj, nullptr);
      worksheet_write_string(ws, r + 1, 2, "05.03.2013", nullptr);
      worksheet_write_number(ws, r + 1, 3, 25, nullptr);
      worksheet_write_number(ws, r + 1, 4, rows[r].tarifa, nullptr);
      worksheet_write_number(ws, r + 1, 6, rows[r].base, nullptr);
      worksheet_write_number(ws, r + 1, 7, rows[r].total, nullptr);
    }
    EXPECT_EQ(workbook_close(w), LXW_NO_ERROR);
    return path;
  }
  static QStringList journal() {
    return dxtest::rows(dx::bazaFirma(),
                        "SELECT nalVid, nalBroj, nalStavka, nalKonto, nalDolzi, nalPobaruva, nalDokument FROM dNalog "
                        "ORDER BY nalVid, nalBroj, nalStavka");
  }
  // The book as the user has it in front, an invoice taken from a workbook
  // (the check passes).
  static dx::vat::FrmKnigaQelvan* openBook() {
    dx::vat::FrmKnigaQelvan::setInvoiceTakenForTests(true);
    auto* w = new dx::vat::FrmKnigaQelvan;
    w->show();
    QApplication::setActiveWindow(w);
    settle();
    return w;
  }
  std::vector<dx::report::ReportRun> runs;
};

TEST_F(ClientWindowsTest, AWorkbookIsSteppedThroughAndEachInvoicePosted) {
  dx::ScopedRecordingMessages msgs;
  const QString folder = QDir(dx::jFolder()).filePath("Prenos");
  writeWorkbook(folder);
  auto* w = new dx::vat::FrmKnigaQelvan;
  w->show();
  settle();
  auto box = [&](const char* n) { return w->findChild<QLineEdit*>(n); };
  EXPECT_EQ(box("txtVidNalog")->text(), "TF");
  EXPECT_EQ(box("txtNalog")->text(), "1");
  EXPECT_EQ(box("txtStavka")->text(), "1");
  EXPECT_EQ(box("txtArhBroj")->text(), "1");
  EXPECT_NE(w->findChild<QLineEdit*>("txtIznosVk"), nullptr);
  auto* files = w->findChild<QListWidget*>("filDatoteki");
  ASSERT_EQ(files->count(), 1);
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdPDF")->isEnabled());  // no viewer yet

  w->chooseWorkbook(QDir(folder).filePath(files->item(0)->text()));
  EXPECT_TRUE(w->findChild<QCheckBox*>("chkDoma")->isChecked());
  EXPECT_FALSE(w->findChild<QCheckBox*>("chkUvoz")->isChecked());
  w->prevzemi();
  settle();
  auto* grid = w->findChild<QTableWidget*>("Grid1");
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(box("txtFraBroj")->text(), "F-1/25");
  EXPECT_EQ(box("txtIznosVk")->text(), "1,390.00");
  EXPECT_EQ(box("txtIznos1")->text(), "1,200.00");
  EXPECT_EQ(box("txtDDV5")->text(), "10.00");
  EXPECT_EQ(box("txtPatnik")->text(), "2001");
  EXPECT_EQ(w->findChild<QLabel*>("lblPartner")->text(), dx::cyr::toDisplay("Dobavuvac 25"));
  if (qEnvironmentVariableIsSet("DX_SHOT")) {
    w->grab().save(qEnvironmentVariable("DX_SHOT") + "-kniga.png");
    w->resize(1366, 740);
    settle();
    w->grab().save(qEnvironmentVariable("DX_SHOT") + "-kniga-1366.png");
  }

  // F-1: the counter account, checked and saved; the next invoice follows.
  box("txtKonto1")->setText("66000");
  w->proveri();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("; ").toStdString();
  w->zapisi();
  settle();
  EXPECT_EQ(box("txtFraBroj")->text(), "F-2/25") << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(box("txtStavka")->text(), "2");
  box("txtKonto1")->setText("66000");
  w->zapisi();
  settle();
  EXPECT_EQ(box("txtFraBroj")->text(), "F-3/25");
  const QStringList lines = journal();
  EXPECT_EQ(lines.filter("F-1/25").size(), 8) << lines.join("\n").toStdString();  // 66000, 2 VAT, 22000, 2 memo pairs
  EXPECT_EQ(lines.filter("F-2/25").size(), 2);
  EXPECT_TRUE(lines.last().startsWith("TF|1|10|")) << lines.last().toStdString();

  // Shown again by number, changed and saved: its lines replaced, not doubled.
  box("txtStavka")->setText("1");
  w->findChild<QRadioButton*>("optVlezni")->setFocus();
  box("txtStavka")->setFocus();
  w->findChild<QPushButton*>("cmdPisi")->setFocus();
  settle();
  EXPECT_EQ(box("txtFraBroj")->text(), "F-1/25");
  msgs.answers = {dx::MsgAnswer::Yes};
  w->zapisi();
  settle();
  EXPECT_EQ(journal().filter("F-1/25").size(), 8);
  EXPECT_EQ(journal().size(), lines.size());

  // The scan button: the viewer opens on the name the book derives and shows
  // the scan's first page (the book open as the menu opens it).
  dx::registerWindow("frmKnigaQelvan", [w] { return w; });
  ASSERT_EQ(dx::showWindow("frmKnigaQelvan"), w);
  dx::registerWindow("frmSlika", [] { return new dx::transfer::FrmSlika; });
  box("txtFraBroj")->setText("12/3-2025");
  EXPECT_TRUE(w->findChild<QPushButton*>("cmdPDF")->isEnabled());
  const QString scans = QDir(dx::jFolder()).filePath("Prenos/Vlezni Fakturi Qelvan");
  QDir().mkpath(scans);
  // No scan yet: the message names the folder under the data root where it
  // was looked for, and no viewer opens.
  msgs.clear();
  w->prikaziFaktura();
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Fakturata so ime: 12_3_2025_1.jpg   ne postoi na   " +
                                      QDir::toNativeSeparators(scans)});
  EXPECT_EQ(dx::findWindow("frmSlika"), nullptr);
  QImage page(40, 60, QImage::Format_RGB32);
  page.fill(Qt::white);
  ASSERT_TRUE(page.save(QDir(scans).filePath("12_3_2025_1.jpg"), "JPG"));
  msgs.clear();
  w->prikaziFaktura();
  settle();
  auto* viewer = dx::findWindow<dx::transfer::FrmSlika>("frmSlika");
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(viewer->stem(), "12_3_2025");
  EXPECT_EQ(viewer->page(), 1);
  auto* picture = viewer->findChild<QLabel*>("Picture1");
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->pixmap().isNull());
  EXPECT_EQ(dx::vat::FrmKnigaQelvan::scanName("AB/1-2:<>*?x"), "AB_1_2x");
  viewer->close();
  settle();

  // The book printed for the incoming side.
  runs.clear();
  w->pecati();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, "{dKniga.kniVid} = 2");
  EXPECT_EQ(runs[0].rows().size(), 2u);
  if (qEnvironmentVariableIsSet("DX_PDF")) dx::report::PdfOutput(qEnvironmentVariable("DX_PDF") + "-kniga.pdf").deliver(runs[0], nullptr);
  w->close();
}

// An incoming invoice of 1,180.00 typed into the book's boxes.
void typeInvoice(QWidget* w, const QString& fraBroj) {
  auto set = [&](const char* n, const QString& t) { w->findChild<QLineEdit*>(n)->setText(t); };
  set("txtFraBroj", fraBroj);
  set("txtPartner", "25");
  set("txtPatnik", "2001");
  set("txtKontoVk", "22000");
  set("txtIznosVk", "1,180.00");
  set("txtKonto1", "66000");
  set("txtIznos1", "1,000.00");
  set("txtOsnov18", "1,000.00");
  set("txtDDV18", "180.00");
}

// The stored entry `stavka` shown by its number, as leaving the box shows it.
void showStored(QWidget* w, const char* stavka) {
  auto* box = w->findChild<QLineEdit*>("txtStavka");
  box->setFocus();
  box->setText(stavka);
  w->findChild<QLineEdit*>("txtArhBroj")->setFocus();
  dxtest::settle();
}

// An entry another station changes while the window shows it: shown as
// stored when the window comes back (on a server as the change is told),
// and said in its status line; over an entry the user typed into nothing
// is read; one deleted elsewhere leaves a new entry under its number.
TEST_F(ClientWindowsTest, AnEntryAnotherStationChangedIsReadAgainAndSaidSo) {
  dx::ScopedRecordingMessages msgs;
  auto* w = openBook();
  typeInvoice(w, "F-7");
  w->zapisi();
  settle();
  ASSERT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga"), QStringList{"1|F-7"})
      << msgs.texts().join("; ").toStdString();
  showStored(w, "1");
  auto* fraBroj = w->findChild<QLineEdit*>("txtFraBroj");
  ASSERT_EQ(fraBroj->text(), "F-7") << msgs.texts().join("; ").toStdString();
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  msgs.clear();
  const QSqlDatabase other = anotherStation();
  auto changeElsewhere = [&](const QString& text) {
    dx::doc::ChangeNotice::of(w)->hideStatus();
    ASSERT_FALSE(dx::exec(other, text).lastError().isValid()) << text.toStdString();
  };

  changeElsewhere("UPDATE dKniga SET kniFraBroj = 'F-8' WHERE kniStavka = 1");
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(fraBroj->text(), "F-8");
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), dx::codelist::kMsgRowChangedElsewhere);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("; ").toStdString();

  fraBroj->setText("F-9");
  changeElsewhere("UPDATE dKniga SET kniZabeleska = 'Drugo' WHERE kniStavka = 1");
  QTest::qWait(200);
  dxtest::changeReaches(w, false);
  EXPECT_EQ(fraBroj->text(), "F-9");
  EXPECT_NE(w->findChild<QLineEdit*>("txtZabeleska")->text(), "Drugo");

  fraBroj->setText("F-8");
  changeElsewhere("DELETE FROM dKniga WHERE kniStavka = 1");
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(fraBroj->text(), "");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtIznosVk")->text(), "0");
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("; ").toStdString();
  w->close();
}

// Entry 1 shown; the user types another invoice number; another station
// saves its change of the entry meanwhile: the save is refused with the
// frame's words, nothing written over, the entry shown as stored and said.
// Typed again over what is shown, the save changes the entry: no entry
// added, its journal's lines replaced, not doubled.
TEST_F(ClientWindowsTest, ASaveOverAnotherStationsChangeIsRefusedAndTheNextChangesTheEntry) {
  dx::ScopedRecordingMessages msgs;
  auto* w = openBook();
  typeInvoice(w, "F-7");
  w->zapisi();
  settle();
  ASSERT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga"), QStringList{"1|F-7"})
      << msgs.texts().join("; ").toStdString();
  const QStringList lines = journal();
  showStored(w, "1");
  auto* fraBroj = w->findChild<QLineEdit*>("txtFraBroj");
  ASSERT_EQ(fraBroj->text(), "F-7") << msgs.texts().join("; ").toStdString();
  fraBroj->setText("F-202");
  // As the other station's save leaves it: the entry and its journal's lines.
  const QSqlDatabase other = anotherStation();
  ASSERT_FALSE(dx::exec(other, "UPDATE dKniga SET kniFraBroj = 'F-201' WHERE kniStavka = 1").lastError().isValid());
  ASSERT_FALSE(
      dx::exec(other, "UPDATE dNalog SET nalDokument = 'F-201' WHERE nalDokument = 'F-7'").lastError().isValid());
  const QStringList theirs = journal();
  if (dxtest::onServer()) QTest::qWait(300);
  dxtest::changeReaches(w, false);
  EXPECT_EQ(fraBroj->text(), "F-202");
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  w->zapisi();
  settle();
  // Refused before the posting question is asked.
  EXPECT_EQ(msgs.texts(), QStringList{dx::doc::kMsgDocumentChanged});
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga"), QStringList{"1|F-201"});
  EXPECT_EQ(journal(), theirs);
  EXPECT_EQ(fraBroj->text(), "F-201");
  QLabel* status = dx::doc::ChangeNotice::of(w)->statusLine();
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(status->text().contains(dx::doc::kMsgTypedNotWritten)) << status->text().toStdString();

  fraBroj->setText("F-202");
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  w->zapisi();
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::vat::client::kMsgPrasanjeKontiranje});
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga"), QStringList{"1|F-202"});
  const QStringList now = journal();
  EXPECT_EQ(now.size(), lines.size());
  EXPECT_EQ(now.filter("F-202").size(), lines.filter("F-7").size()) << now.join("; ").toStdString();
  w->close();
}

// The sums under the boxes are those of the entry shown, "0" for a new
// one; after a save the number offered is free as the book stands, and a
// refusal of a number taken names a free one.
TEST_F(ClientWindowsTest, TheSumsAndTheNumbersOfferedAreTheEntrysOwn) {
  dx::ScopedRecordingMessages msgs;
  auto* w = openBook();
  auto set = [&](const char* n, const QString& t) { w->findChild<QLineEdit*>(n)->setText(t); };
  auto text = [&](const char* n) { return w->findChild<QLineEdit*>(n)->text(); };
  auto sums = [&] {
    QStringList out;
    for (const char* l : {"lblVkProtiv", "lblVkOsn", "lblVkDDV", "lblVkDolzi", "lblVkPobaruva"})
      out << w->findChild<QLabel*>(l)->text();
    return out.join("/");
  };
  typeInvoice(w, "F-7");
  w->zapisi();
  settle();
  typeInvoice(w, "F-8");
  set("txtIznosVk", "590.00");
  set("txtIznos1", "500.00");
  set("txtOsnov18", "500.00");
  set("txtDDV18", "90.00");
  w->proveri();
  EXPECT_EQ(sums(), "500.00/500.00/90.00/1,090.00/1,090.00");
  w->zapisi();
  settle();
  ASSERT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga ORDER BY kniStavka"),
            (QStringList{"1|F-7", "2|F-8"}))
      << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(sums(), "0/0/0/0/0");
  EXPECT_EQ(text("txtStavka"), "3");
  showStored(w, "1");
  EXPECT_EQ(sums(), "1,000.00/1,000.00/180.00/2,180.00/2,180.00");
  showStored(w, "2");
  EXPECT_EQ(sums(), "500.00/500.00/90.00/1,090.00/1,090.00");
  // A change of entry 1: 2 is taken, 3 is offered.
  showStored(w, "1");
  set("txtFraBroj", "F-77");
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::No};
  w->zapisi();
  settle();
  EXPECT_EQ(text("txtStavka"), "3") << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(sums(), "0/0/0/0/0");
  // A new entry under number 1: refused, naming 3, which the box then
  // holds; a free number typed over it is saved as the new entry's on the
  // first press, with nothing said.
  typeInvoice(w, "F-9");
  set("txtStavka", "1");
  msgs.clear();
  w->zapisi();
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{QString(dx::vat::kMsgStavkaPostoi) + "3"});
  auto* stavka = w->findChild<QLineEdit*>("txtStavka");
  EXPECT_EQ(stavka->text(), "3");
  EXPECT_TRUE(stavka->hasFocus());
  stavka->selectAll();
  QTest::keyClicks(stavka, "4");
  msgs.clear();
  QTest::mouseClick(w->findChild<QPushButton*>("cmdPisi"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga ORDER BY kniStavka"),
            (QStringList{"1|F-77", "2|F-8", "4|F-9"}));
  w->close();
}

// The server stopped between the invoice typed and its save: the save says
// once why and the boxes keep what was typed; once the server is back the
// same save writes the entry and its journal lines once.
TEST_F(ClientWindowsTest, AnEntrySavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  dx::ScopedRecordingMessages msgs;
  auto* w = openBook();
  typeInvoice(w, "F-7");
  outage.stop();
  msgs.clear();
  w->zapisi();
  settle();
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("; ").toStdString();
  EXPECT_TRUE(msgs.shown[0].text.contains("8006")) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(w->findChild<QLineEdit*>("txtFraBroj")->text(), "F-7");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtIznosVk")->text(), "1,180.00");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtStavka")->text(), "1");
  outage.start();
  EXPECT_TRUE(dxtest::rows(anotherStation(), "SELECT kniStavka FROM dKniga").isEmpty());
  msgs.clear();
  w->zapisi();
  settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(dxtest::rows(anotherStation(), "SELECT kniStavka, kniFraBroj FROM dKniga"), QStringList{"1|F-7"});
  EXPECT_EQ(journal().filter("F-7").size(), 5) << journal().join("\n").toStdString();
  EXPECT_EQ(w->findChild<QLineEdit*>("txtStavka")->text(), "2");
  w->close();
}

TEST_F(ClientWindowsTest, TheMonthsVatIsShownPrintedAndPostedOnce) {
  dx::ScopedRecordingMessages msgs;
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDolzi, "
      "nalPobaruva, nalDeviza) VALUES ('IF', 1, 1, ?, '740001', 1, 2001, 0, ?, 'MKD'), "
      "('IF', 1, 2, ?, '410000', 1, 2001, ?, 0, 'MKD')",
      {dx::value::dateToDb(QDate(2013, 1, 9)), dx::Money::fromDenars(1180).toDb(),
       dx::value::dateToDb(QDate(2013, 1, 9)), dx::Money::fromDenars(0).toDb()});
  auto* w = new dx::vat::FrmDDVQelvan;
  w->show();
  settle();
  EXPECT_EQ(w->findChild<QLineEdit*>("txtMesec")->text(), "3");
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdGlEdna")->isEnabled());
  w->prikazi();
  auto* grid = w->findChild<QTableWidget*>("Grid1");
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(2, 3)->text(), "vkupno: ");
  EXPECT_EQ(grid->item(2, 7)->text(), "1,000.00");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtDDV")->text(), "180.00");
  if (qEnvironmentVariableIsSet("DX_SHOT")) w->grab().save(qEnvironmentVariable("DX_SHOT") + "-ddv.png");
  for (bool zbirno : {false, true}) {
    runs.clear();
    w->pecati(zbirno);
    ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("; ").toStdString();
    EXPECT_EQ(runs[0].rows().size(), 2u);
    if (qEnvironmentVariableIsSet("DX_PDF"))
      dx::report::PdfOutput(qEnvironmentVariable("DX_PDF") + (zbirno ? "-ddvz.pdf" : "-ddv.pdf")).deliver(runs[0], nullptr);
  }
  // A month with nothing to post writes nothing and says so.
  msgs.clear();
  w->findChild<QLineEdit*>("txtMesec")->setText("4");
  w->prikazi();
  w->kontiraj();
  EXPECT_EQ(msgs.lastText(), "Za mesecot nema iznosi za knizenje: nalogot ne e zapisan.") << msgs.texts().join("; ").toStdString();
  EXPECT_TRUE(dxtest::rows(dx::bazaFirma(), "SELECT nalStavka FROM dNalog WHERE nalVid = 'DDV'").isEmpty());
  w->findChild<QLineEdit*>("txtMesec")->setText("3");
  w->prikazi();
  msgs.clear();
  w->kontiraj();
  EXPECT_EQ(msgs.lastText(), "Uspesno proknizen nalog vo Dizivevazto !!!") << msgs.texts().join("; ").toStdString();
  const int lines = dxtest::rows(dx::bazaFirma(), "SELECT nalStavka FROM dNalog WHERE nalVid = 'DDV'").size();
  EXPECT_GT(lines, 0);
  w->kontiraj();
  EXPECT_EQ(msgs.lastText(), "Toj nalog e veke proknizen vo Dizivevazto !!!");
  EXPECT_EQ(msgs.shown.back().title, "Nalog broj:3 / DDV");
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT nalStavka FROM dNalog WHERE nalVid = 'DDV'").size(), lines);
  w->close();
}

// Every window whose print takes a text from a label hands the report the
// text as stored, not as the label shows it in Cyrillic: the VAT list its
// units (the default range and a unit's name looked up), the management
// report its units as a list window answered them.
TEST_F(ClientWindowsTest, ReportTextsTakenFromLabelsAreTheStoredOnes) {
  dx::ScopedRecordingMessages msgs;
  sql("UPDATE dPatnik SET patIme = 'Prodavnica {ar`' WHERE patKluc = 2001");
  const auto naslov = [](const char* column) {
    return dx::scalar(dx::bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(column)).toString();
  };
  auto* ddv = new dx::vat::FrmDDVQelvan;
  auto* mis = new dx::ledger::FrmMISpoMesec;
  const struct Case {
    const char* name;
    std::function<void()> print;
    std::vector<std::pair<const char*, QString>> texts;
  } cases[] = {
      {"the VAT list over all units",
       [&] {
         ddv->prikazi();
         ddv->pecati(false);
       },
       {{"Tekst6", " cela del.edinica 2+"}, {"Tekst7", " cela del.edinica 2+"}}},
      {"the VAT list of a unit looked up",
       [&] {
         ddv->findChild<QLineEdit*>("txtProekt1")->setText("2001");
         ddv->prikazi();
         ddv->pecati(true);
       },
       {{"Tekst6", "Prodavnica {ar`"}, {"Tekst7", " cela del.edinica 2+"}}},
      {"the management report's units as answered",
       [&] {
         dx::setControlValue(mis->findChild<QLabel*>("lblProekt1"), "Prodavnica {ar`");
         dx::setControlValue(mis->findChild<QLabel*>("lblProekt2"), "Magacin ~");
         mis->print();
       },
       {{"Tekst2", "Prodavnica {ar`"}, {"Tekst3", "Magacin ~"}}},
  };
  for (QWidget* w : {static_cast<QWidget*>(ddv), static_cast<QWidget*>(mis)}) w->show();
  settle();
  for (const Case& c : cases) {
    runs.clear();
    c.print();
    ASSERT_EQ(runs.size(), 1u) << c.name << ": " << msgs.texts().join("; ").toStdString();
    for (const auto& [column, stored] : c.texts) EXPECT_EQ(naslov(column), stored) << c.name << " " << column;
  }
  // The labels show them in Cyrillic all the same.
  EXPECT_EQ(ddv->findChild<QLabel*>("lblProekt1")->text(), dx::cyr::toDisplay("Prodavnica {ar`"));
  ddv->close();
  mis->close();
}

// The import grid of a foreign workbook, the window opened as the menu opens
// it: every column whole (its title and its widest cell), the grid within
// its panel, and a scroll bar across that reaches the last column.
TEST_F(ClientWindowsTest, TheImportGridShowsEveryColumnWhole) {
  dx::ScopedRecordingMessages msgs;
  sql("INSERT INTO dDevizi (devKluc, devNaziv) VALUES ('EUR', 'Evro')");
  const QString folder = QDir(dx::jFolder()).filePath("Prenos");
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath("vlezni devizni.xlsx");
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Fakturi");
  worksheet_write_string(ws, 0, 0, "Edinica", nullptr);
  for (int r = 1; r <= 30; ++r) {
    worksheet_write_string(ws, r, 0, "2001", nullptr);
    worksheet_write_string(ws, r, 1, qPrintable(QString("INV-2013/%1-0004567").arg(r, 3, 10, QChar('0'))), nullptr);
    worksheet_write_string(ws, r, 2, "15.03.2013", nullptr);
    worksheet_write_number(ws, r, 3, 25, nullptr);
    worksheet_write_string(ws, r, 4, "EUR", nullptr);
    worksheet_write_number(ws, r, 5, 1, nullptr);
    worksheet_write_number(ws, r, 6, 61.5432, nullptr);
    worksheet_write_number(ws, r, 7, 8888888.88, nullptr);
    worksheet_write_number(ws, r, 8, 10488888.88, nullptr);
  }
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
  dx::registerWindow(dx::vat::FrmKnigaQelvan::kName, [] { return new dx::vat::FrmKnigaQelvan; });
  auto* w = qobject_cast<dx::vat::FrmKnigaQelvan*>(dx::showWindow(dx::vat::FrmKnigaQelvan::kName));
  ASSERT_NE(w, nullptr);
  settle();
  w->chooseWorkbook(path);
  ASSERT_TRUE(w->findChild<QCheckBox*>("chkUvoz")->isChecked());
  w->prevzemi();
  settle();
  auto* grid = w->findChild<QTableWidget*>("Grid1");
  ASSERT_EQ(grid->rowCount(), 30) << msgs.texts().join("; ").toStdString();
  ASSERT_EQ(grid->item(0, 7)->text(), "EUR");

  // Each column as wide as its title and its widest cell need.
  // The style's margins either side of a cell's text, and its line.
  const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
  int columns = 0;
  for (int c = 0; c < grid->columnCount(); ++c) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(grid->isColumnHidden(c));
    const QString title = grid->horizontalHeaderItem(c)->text();
    QHeaderView* head = grid->horizontalHeader();
    int need = head->fontMetrics().horizontalAdvance(title) +
               2 * head->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
    for (int r = 0; r < grid->rowCount(); ++r)
      need = std::max(need, int(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(
                                dx::cyr::toDisplay(grid->item(r, c)->text())))) + margin);
    EXPECT_GE(grid->columnWidth(c), need) << title.toStdString();
    columns += grid->columnWidth(c);
  }
  // The grid within its panel and the panel within the window.
  QWidget* panel = w->findChild<QWidget*>("FrameEksel");
  const QRect inPanel(grid->mapTo(panel, QPoint(0, 0)), grid->size());
  EXPECT_TRUE(panel->contentsRect().contains(inPanel));
  EXPECT_TRUE(w->rect().contains(QRect(panel->mapTo(w, QPoint(0, 0)), panel->size())));
  // Columns wider than the grid scroll across to the last.
  if (columns > grid->viewport()->width()) {
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    const int last = grid->columnCount() - 1;
    EXPECT_LE(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width());
  }
  const QSize screen = dxtest::testScreenSize();
  EXPECT_LE(w->frameGeometry().width(), screen.width());
  EXPECT_LE(w->frameGeometry().height(), screen.height());
  dxtest::shoot(w, screen.width() == 1366 ? "frmKnigaQelvan-1366" : "frmKnigaQelvan");
  w->close();
}

TEST_F(ClientWindowsTest, TheImportGridOnALaptopScreen) {
  const QSize laptop(1366, 768);
  if (dxtest::testScreenSize() == laptop) GTEST_SKIP() << "this program runs on the laptop's screen already";
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(laptop, "ClientWindowsTest.TheImportGridShowsEveryColumnWhole", &output))
      << output.toStdString();
}

}  // namespace
