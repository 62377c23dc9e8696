// A new office starts its books, on whichever engine the run names: from the
// company window it creates its first company (which brings the rights
// database of the new installation) and logs in, enters accounts from the
// menu while a second station of the office enters accounts into the same
// company, lists and prints the chart of accounts with both stations'
// accounts in it, backs the data up and compacts the company.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "access/core/password.h"
#include "app/core/menu.h"
#include "app/ui/frmfirma.h"
#include "common/core/codelist/rowset.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "walk_fixture.h"

using namespace dx;

namespace office_walk_test {

class OfficeWalkTest : public dxtest::WalkTest {
 protected:
  OfficeWalkTest() { withSession = false; }

  // The office's user with every right, as the user window would store it.
  static void addUser(const QString& name, const QString& password) {
    ASSERT_TRUE(openDatabase("t_rights", rightsDbPath()).ok);
    QStringList cols{"dozVraboten", "dozLozinka"};
    QVariantList values{name, access::makeVerifier(password, 1000)};
    for (const char* f : kRightsFields) {
      cols << f;
      values << 4;
    }
    QSqlQuery q = exec(QSqlDatabase::database("t_rights"),
                       QString("INSERT INTO datPristap (%1) VALUES (?%2)")
                           .arg(cols.join(", "), QString(", ?").repeated(cols.size() - 1)),
                       values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    q = QSqlQuery();
    closeDatabase("t_rights");
  }
  // A new account typed into the entry window in adding, from the account
  // box on; a posting account.
  static void typeAccount(codelist::EntryWindow* w, const QString& konto, const QString& opis) {
    w->textBox("kplKonto")->setFocus(Qt::MouseFocusReason);
    settle();
    type(konto);
    EXPECT_EQ(QApplication::focusWidget(), w->textBox("kplOpis"));
    type(opis);
    EXPECT_EQ(QApplication::focusWidget(), w->textBox("kplNaziv"));
    w->checkBox("kplKnizi")->setChecked(true);
  }
  static QString box(codelist::EntryWindow* w, const char* column) {
    return static_cast<CyrLineEdit*>(w->textBox(column))->value();
  }
  static QStringList gridColumn(codelist::ListWindow* l) {
    QStringList out;
    for (int r = 0; r < l->model()->rowCount(); ++r) out << l->model()->index(r, 0).data().toString();
    return out;
  }
};

TEST_F(OfficeWalkTest, NewCompanyAccountsFromTwoStationsAndTheirList) {
  dxtest::removeDatabase(rightsDbPath());  // nothing yet but this workstation's files

  // The company window: the year, a new company, the password.
  auto* f = fromMenu<app::FrmFirma>("mnuGodina", "frmFirma");
  ASSERT_NE(f, nullptr);
  f->txtAktivnaGodina->setText("2013");
  click(f, "cmdAG");
  msgs.inputs = {QString("nova")};
  msgs.answers = {MsgAnswer::No};  // the office types its chart itself
  click(f, "cmdPrijavi");  // "nova firma"
  const QString company = yearFolder(2013) + "/nova.db";
  ASSERT_TRUE(databaseExists(company)) << msgs.lastText().toStdString();
  ASSERT_TRUE(databaseExists(rightsDbPath()));
  addUser("ANA", "pw");
  EXPECT_EQ(placeOf(company).onServer(), dxtest::onServer());
  ASSERT_NE(f->filDatoteki->currentItem(), nullptr);
  EXPECT_EQ(f->filDatoteki->currentItem()->text(), dxtest::onServer() ? "nova" : "nova.db");
  EXPECT_EQ(f->chosenPath(), company);
  EXPECT_EQ(f->txtIzbor->text(), screenName(company));
  f->txtLozinka->setFocus();
  type("pw");
  ASSERT_EQ(firma().PatekaFirma, company) << msgs.lastText().toStdString();
  EXPECT_EQ(main->windowTitle(), screenName(company) + "  korisnik: ANA");
  EXPECT_EQ(bazaFirma().driverName(), dxtest::onServer() ? "QPSQL" : "QSQLITE");
  msgs.clear();

  // The second station opens the same company.
  ASSERT_TRUE(openDatabase("stanica2", company).ok);
  {
    codelist::TableRows station2;
    ASSERT_TRUE(station2.open(QSqlDatabase::database("stanica2"), "dKplan", codelist::KeyOrder("kplKonto")));
    auto addOn2 = [&](const QString& konto, const QString& opis) {
      DbError error;
      EXPECT_TRUE(station2.insert({{"kplKonto", konto}, {"kplOpis", opis}, {"kplNaziv", opis.left(20)}, {"kplKnizi", -1}},
                                  nullptr, &error))
          << error.description.toStdString();
    };

    // This station enters an account from the menu.
    auto* w = fromMenu<codelist::EntryWindow>("mnuKplan", "frmKplan");
    ASSERT_NE(w, nullptr);
    typeAccount(w, "10000", "Ziro smetka");
    click(w, "cmdSnimi");
    EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();

    // While it types the next one, the other station saves two, one of them
    // the same account: the later save is refused in the key test's words
    // and the window keeps what was typed, for another key; the earlier
    // account stays as its station wrote it.
    click(w, "cmdNov");
    typeAccount(w, "12000", "Kupuvaci od ovaa stanica");
    addOn2("12000", "Kupuvaci vo zemjata");
    addOn2("22000", "Dobavuvaci vo zemjata");
    click(w, "cmdSnimi");
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.lastText(), "Toa konto e veke vneseno");
    EXPECT_EQ(box(w, "kplKonto"), "12000");
    EXPECT_EQ(box(w, "kplOpis"), "Kupuvaci od ovaa stanica");
    msgs.clear();
    typeAccount(w, "12100", "Kupuvaci vo stranstvo");
    click(w, "cmdSnimi");
    EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();

    // Both stations' accounts in the list, printed.
    click(w, "cmdVidi");
    auto* l = findWindow<codelist::ListWindow>("frmKplan1");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(gridColumn(l), (QStringList{"10000", "12000", "12100", "22000"}));
    addOn2("30000", "Zalihi");
    click(l, "cmdIzvrsi");
    EXPECT_EQ(gridColumn(l), (QStringList{"10000", "12000", "12100", "22000", "30000"}));
    printToPdf("kplan");
    click(l, "cmdPecati");
    expectPdfs(1);
    ASSERT_EQ(printed.size(), 1u);
    QStringList accounts;
    for (const QStringList& row : printed[0].rows()) accounts << row.value(0);
    EXPECT_EQ(accounts, (QStringList{"10000", "12000", "12100", "22000", "30000"}));
  }
  const QStringList chart{"10000|Ziro smetka", "12000|Kupuvaci vo zemjata", "12100|Kupuvaci vo stranstvo",
                          "22000|Dobavuvaci vo zemjata", "30000|Zalihi"};
  EXPECT_EQ(rows("SELECT kplKonto, kplOpis FROM dKplan ORDER BY kplKonto"), chart);

  // The backup, while the other station still has the company open: a
  // dated folder with the company in it (a file, or the server's archive).
  msgs.clear();
  dx::closeAllWindows();
  EXPECT_EQ(app::dispatch("frmZastita"), app::Outcome::Shown);
  QWidget* zastita = findWindow("frmZastita");
  ASSERT_NE(zastita, nullptr);
  click(zastita, "cmdSnimi");  // "za{titi"
  EXPECT_EQ(msgs.texts(), QStringList{"Zastitata na podatocite zavrsi"});
  const QStringList backups = QDir(kFolder() + "/Backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(backups.size(), 1) << backups.join(",").toStdString();
  QFile copy(kFolder() + "/Backup/" + backups[0] + "/K/2013/" + (dxtest::onServer() ? "nova.dump" : "nova.db"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
  EXPECT_EQ(copy.read(5), dxtest::onServer() ? QByteArray("PGDMP") : QByteArray("SQLit"));

  // The compaction from the help window keeps every account and the session.
  msgs.clear();
  auto* pomos = fromMenu<QWidget>("mnuPomos", "frmPomos");
  ASSERT_NE(pomos, nullptr);
  msgs.answers = {MsgAnswer::Yes};
  click(pomos, "cmdPopravi");  // "popravi ja bazata"
  EXPECT_EQ(msgs.lastText(), "zavrsi");
  ASSERT_TRUE(bazaFirma().isOpen());
  EXPECT_EQ(rows("SELECT kplKonto, kplOpis FROM dKplan ORDER BY kplKonto"), chart);
  closeDatabase("stanica2");
}

// An office keeps two years: the companies of 2013 and one of 2012, made in
// the company window, the template of the common code lists among them.
// The backup from the backup window holds every one of them; the statement
// workbooks lie in K/Bilansi.  The company window then lists the years
// alone, and each year its own companies.
TEST_F(OfficeWalkTest, ABackupOfEveryCompanyThenTheCompanyWindowListsYearsOnly) {
  dxtest::removeDatabase(rightsDbPath());
  auto* f = fromMenu<app::FrmFirma>("mnuGodina", "frmFirma");
  ASSERT_NE(f, nullptr);
  auto newCompany = [&](const char* year, const char* code, MsgAnswer fromTemplate) {
    f->txtAktivnaGodina->setText(year);
    click(f, "cmdAG");
    msgs.inputs = {QString(code)};
    msgs.answers = {fromTemplate};
    click(f, "cmdPrijavi");  // "nova firma"
    ASSERT_TRUE(databaseExists(yearFolder(QString(year).toInt()) + "/" + code + ".db")) << msgs.lastText().toStdString();
  };
  newCompany("2012", "stara", MsgAnswer::No);
  newCompany("2013", "nova", MsgAnswer::No);
  newCompany("2013", "druga", MsgAnswer::Yes);  // the year's template is made for it
  addUser("ANA", "pw");
  f->chooseFile("nova.db");
  f->txtLozinka->setFocus();
  type("pw");
  ASSERT_EQ(firma().PatekaFirma, yearFolder(2013) + "/nova.db") << msgs.lastText().toStdString();

  msgs.clear();
  EXPECT_EQ(app::dispatch("frmZastita"), app::Outcome::Shown);
  QWidget* zastita = findWindow("frmZastita");
  ASSERT_NE(zastita, nullptr);
  click(zastita, "cmdSnimi");  // "za{titi"
  EXPECT_EQ(msgs.texts(), QStringList{"Zastitata na podatocite zavrsi"});
  const QStringList backups = QDir(kFolder() + "/Backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(backups.size(), 1);
  const QString set = kFolder() + "/Backup/" + backups[0];
  const QString server = dxtest::onServer() ? "dump" : "db";
  auto files = [](const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase); };
  EXPECT_EQ(files(set + "/K/2013"), (QStringList{"_sifrarnici." + server, "druga." + server, "nova." + server}));
  EXPECT_EQ(files(set + "/K/2012"), QStringList{"stara." + server});
  EXPECT_EQ(files(set + "/K"), QStringList{"Pristap." + server});
  EXPECT_EQ(files(set + "/C/Tervik"), (QStringList{"Naslov.db", "Veveza.db"}));
  // The statement window's workbooks beside the years.
  ASSERT_TRUE(QDir().mkpath(kFolder() + "/Bilansi/nova"));

  // The company window: the two years, nothing of the backup or the workbooks.
  f = fromMenu<app::FrmFirma>("mnuGodina", "frmFirma");
  ASSERT_NE(f, nullptr);
  QStringList years;
  for (int i = 0; i < f->Dir1->count(); ++i) years << f->Dir1->item(i)->text();
  EXPECT_EQ(years, (QStringList{"2012", "2013"}));
  QStringList listed;
  for (int i = 0; i < f->filDatoteki->count(); ++i) listed << f->filDatoteki->item(i)->text();
  // On a server a company is a database named by its year and code: the
  // list names it by its code.
  const bool onServer = dxtest::onServer();
  EXPECT_EQ(listed, onServer ? (QStringList{"druga", "nova"}) : (QStringList{"druga.db", "nova.db"}));
  QListWidgetItem* lani = f->Dir1->item(0);
  f->Dir1->setCurrentItem(lani);
  emit f->Dir1->itemClicked(lani);
  listed.clear();
  for (int i = 0; i < f->filDatoteki->count(); ++i) listed << f->filDatoteki->item(i)->text();
  EXPECT_EQ(listed, QStringList{onServer ? "stara" : "stara.db"});
  EXPECT_EQ(f->txtGodina->text(), screenName(yearFolder(2012)));
  // A click on it chooses that company's database.
  QListWidgetItem* stara = f->filDatoteki->item(0);
  emit f->filDatoteki->itemClicked(stara);
  EXPECT_EQ(f->chosenPath(), yearFolder(2012) + "/stara.db");
  EXPECT_EQ(f->txtIzbor->text(), screenName(yearFolder(2012) + "/stara.db"));
}

}  // namespace office_walk_test
