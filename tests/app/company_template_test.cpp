// The template of a new company: it holds every account the postings of
// every area write (read from their source, so that a posting that names
// a new account fails here until the template has it) and the accounts a
// new fixed asset is posted on, the codes its own rows name, and "nova
// firma" fills a new company from it in one transaction after one
// question.  In a company so filled a first receipt, an invoice, a shop
// receipt and a cash journal post without a missing code, and the
// company's own record can be saved once its data are typed.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "access/core/password.h"
#include "assets/core/assets.h"
#include "payroll/core/employee.h"
#include "app/core/company_template.h"
#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/frmfirma.h"
#include "app/ui/mainwindow.h"
#include "cashdesk/core/cash_document.h"
#include "cashdesk/core/journal_posting.h"
#include "codelists/core/partners.h"
#include "codelists/ui/frmdelpar.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "materials/core/receipt.h"
#include "posting/core/posting_run.h"
#include "posting/core/window_postings.h"
#include "retail/core/shop_posting.h"
#include "retail/core/shop_receipt.h"
#include "testenv.h"

using namespace dx;

namespace company_template_test {

// ---- the accounts the postings name ------------------------------------------------------

// The files of the postings: the posting area, every core file of any area
// named for a posting or that makes journal lines (the payroll's, the
// depreciation's, the year-end closing's, the VAT per unit's ...), the
// journal writer (its balancing line) and the writers of the daily takings
// and of the invoice books.  The carry-over into a new year writes the
// accounts it reads and names account prefixes only to pass them over.
QStringList postingSources() {
  const QDir src(QStringLiteral(DX_SOURCE_DIR) + "/src");
  static const QRegularExpression writesJournal(R"(\bJournalLine\b|\bpostJournal\(|finance::Journal\b)");
  QStringList files;
  QDirIterator it(src.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = src.relativeFilePath(path);
    const QString name = QFileInfo(path).fileName();
    if (!rel.contains("/core/") || name.startsWith("carryover.")) continue;
    if (rel.startsWith("posting/core/") || name.contains("posting") || name.startsWith("journal_writer.") ||
        name == "takings_handover.cpp" || name == "invoice_book.cpp") {
      files << path;
      continue;
    }
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && writesJournal.match(QString::fromUtf8(f.readAll())).hasMatch()) files << path;
  }
  return files;
}

// The payroll posting of a non-profit association (a company of kind 2)
// writes the accounts of that chart, which a company of the template does
// not keep.
const QSet<QString> kNonProfitChart{"28010", "28110", "28300", "28400", "28410",
                                    "28420", "28491", "46011", "46025", "46030"};

// The code of a line without its comment.
QString withoutComment(const QString& line) {
  bool inText = false;
  for (int i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) inText = !inText;
    if (!inText && line[i] == '/' && line[i + 1] == '/') return line.left(i);
  }
  return line;
}

// Every account in quotes (five or six digits), and the accounts of every
// stem of four digits: the stem followed by a tariff's last digit ("1300"
// and tariff 1 give 13001); an input VAT of an import takes the tariff and
// two; a shop's goods its store's last digit.  A four-digit literal that is
// an account of its own ("7421") stands for itself.
struct Named {
  QSet<QString> accounts;
  QSet<QString> stems;
};
Named namedInPostings() {
  Named out;
  static const QRegularExpression literal(R"rx("(\d{4,6})")rx");
  for (const QString& path : postingSources()) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
      auto m = literal.globalMatch(withoutComment(line));
      while (m.hasNext()) {
        const QString code = m.next().captured(1);
        (code.size() == 4 ? out.stems : out.accounts).insert(code);
      }
    }
  }
  return out;
}

class TemplateTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    QDir().mkpath(yearFolder(2013));
  }
  void TearDown() override {
    closeDatabase("t_tpl");
    DxTest::TearDown();
  }
  // The template of 2013, prepared and open under "t_tpl".
  QSqlDatabase openTemplate() {
    const ResultOf<QString> made = prepareTemplate();
    EXPECT_TRUE(made.isOk()) << made.message().toStdString() << made.errorText().toStdString();
    EXPECT_TRUE(openDatabase("t_tpl", made.value).ok);
    return QSqlDatabase::database("t_tpl", false);
  }
  static ResultOf<QString> prepareTemplate() { return app::prepareTemplate(yearFolder(2013)); }
  static QStringList column(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    QSqlQuery q = exec(db, sql, values);
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  static qint64 count(const QSqlDatabase& db, const QString& table) {
    return scalar(db, "SELECT COUNT(*) FROM " + table).toLongLong();
  }
};

TEST_F(TemplateTest, EveryAccountThePostingsNameIsInTheChart) {
  QSqlDatabase t = openTemplate();
  QHash<QString, int> chart;  // account -> kplKnizi
  {
    QSqlQuery q = exec(t, "SELECT kplKonto, kplKnizi FROM dKplan");
    while (q.next()) chart.insert(q.value(0).toString(), q.value(1).toInt());
  }
  const QStringList tariffs = column(t, "SELECT danKluc FROM dDanok ORDER BY danKluc");
  ASSERT_EQ(tariffs, (QStringList{"1", "2", "3"}));

  const Named named = namedInPostings();
  QSet<QString> needed = named.accounts - kNonProfitChart;
  for (const QString& stem : named.stems) {
    if (chart.contains(stem)) continue;
    for (const QString& t : tariffs) {
      needed << stem + QString::number(t.toInt() % 10);
      if (stem == "1300") needed << stem + QString::number((t.toInt() + 2) % 10);
    }
    if (stem == "6630")
      for (int d = 0; d <= 9; ++d) needed << stem + QString::number(d);
  }
  // The read found the postings: accounts written as literals, composed
  // from a tariff, from an import's tariff and from a shop; the payroll's,
  // the closing's, the VAT per unit's, the other income's, the outlets'.
  for (const char* k : {"22000", "76904", "46903", "99518", "23002", "74003", "13005", "66309", "600001", "24010",
                        "23404", "42102", "80000", "89100", "26300", "23000", "44901", "40002", "44222"})
    EXPECT_TRUE(needed.contains(k)) << k;
  EXPECT_TRUE(named.accounts.contains("28110"));  // the non-profit chart is read, and left to its companies
  EXPECT_TRUE(named.stems.contains("7421"));  // an account of four digits, in the chart as it stands

  // A new fixed asset's accounts, which its depreciation posts on.
  const assets::AssetBoxes asset = assets::newAssetBoxes(QDate(2013, 1, 1), 1);
  for (const QString& k : {asset.kontoOtpis, asset.polisa}) {
    ASSERT_TRUE(chart.contains(k)) << k.toStdString();
    EXPECT_EQ(chart.value(k), -1) << k.toStdString();
  }
  EXPECT_TRUE(chart.contains(asset.konto));

  for (const QString& k : needed) {
    SCOPED_TRACE(k.toStdString());
    ASSERT_TRUE(chart.contains(k)) << "the template lacks the account";
    EXPECT_EQ(chart.value(k), -1) << "posting not allowed";
    // Under its three-digit account, on which nothing is posted.
    ASSERT_TRUE(chart.contains(k.left(3)));
    EXPECT_EQ(chart.value(k.left(3)), 0);
  }
  // The memo accounts of the VAT bases.
  for (const char* k : {"99005", "99018", "99505", "99518"}) EXPECT_TRUE(chart.contains(k)) << k;
}

TEST_F(TemplateTest, ItsRowsNameOnlyItsOwnCodesAndFitTheirBoxes) {
  QSqlDatabase t = openTemplate();
  // Every cash document kind's account is in the chart, every document
  // kind's journal kind among the journal kinds.
  EXPECT_EQ(column(t, "SELECT bldKonto FROM dVidDokBlagajna WHERE bldKonto NOT IN (SELECT kplKonto FROM dKplan)"),
            QStringList());
  EXPECT_EQ(column(t, "SELECT dokVidNalog FROM dDokum WHERE dokVidNalog <> '' AND "
                      "dokVidNalog NOT IN (SELECT vdnKluc FROM dVidNal)"),
            QStringList());
  // The VAT tariffs, the business units and the cash desks.
  EXPECT_EQ(dxtest::rows(t, "SELECT danKluc, danProcent FROM dDanok ORDER BY danKluc"),
            (QStringList{"1|18", "2|5", "3|0"}));
  EXPECT_EQ(column(t, "SELECT patKluc FROM dPatnik ORDER BY patKluc").mid(0, 2), (QStringList{"0", "1"}));
  // The payroll unit a new employee and a new fixed asset are given is a
  // business unit of the journal, which their postings name.
  const QStringList units = column(t, "SELECT patKluc FROM dPatnik");
  EXPECT_TRUE(units.contains(payroll::newEmployeeBoxes(" ", QDate(2013, 1, 1)).delEdinica));
  EXPECT_TRUE(units.contains(assets::newAssetBoxes(QDate(2013, 1, 1), 1).delEdinica));
  EXPECT_EQ(column(t, "SELECT blvKluc FROM dVidBlagajna ORDER BY blvKluc"), (QStringList{"1", "2"}));
  // The kinds the postings write and the windows start on.
  for (const char* v : {" PS", "ZAV", "BP  ", "BT  ", "TF", "IF", "TREB", "PROIZ", "PLT", "PRIEM", "RAZN", "F",
                        "FM", "D-Usl", "PREN", "PREMP", "POVMP", "NIVEL", "SF", "UGO", "AMO", "PLATA", "DDV"})
    EXPECT_EQ(column(t, "SELECT vdnOpis FROM dVidNal WHERE vdnKluc = ?", {QString(v)}).size(), 1) << v;
  for (int k : {1, 2, 3, 5, 15, 16, 21, 41, 44, 45, 46, 47, 53, 55, 56, 61, 72, 81, 95, 96})
    EXPECT_EQ(column(t, "SELECT dokOpis FROM dDokum WHERE dokKluc = ?", {k}).size(), 1) << k;
  for (int k : {2, 11, 12, 66, 170, 171}) EXPECT_EQ(column(t, "SELECT bldOpis FROM dVidDokBlagajna WHERE bldKluc = ?", {k}).size(), 1) << k;

  // Texts are stored as typed on the 7-bit keyboard and fit the boxes of
  // their entry windows.
  struct Limit {
    const char* table;
    const char* column;
    int length;
  };
  const Limit limits[] = {{"dKplan", "kplKonto", 6},  {"dKplan", "kplOpis", 50},   {"dKplan", "kplNaziv", 20},
                          {"dVidNal", "vdnKluc", 5},  {"dVidNal", "vdnOpis", 30},  {"dDokum", "dokOpis", 30},
                          {"dDokum", "dokVidNalog", 5}, {"dDanok", "danOpis", 30}, {"dPatnik", "patIme", 50},
                          {"dVidBlagajna", "blvOpis", 50}, {"dVidDokBlagajna", "bldOpis", 30},
                          {"dVidDokBlagajna", "bldKonto", 6}, {"dMesta", "mesNaziv", 15},
                          {"dMesta", "mesRegion", 15}, {"dBanka", "banIme", 30}};
  for (const Limit& l : limits)
    for (const QString& text : column(t, QString("SELECT %1 FROM %2").arg(l.column, l.table))) {
      EXPECT_LE(text.size(), l.length) << l.table << "." << l.column << ": " << text.toStdString();
      for (QChar c : text) EXPECT_LT(c.unicode(), 128) << text.toStdString();
    }
}

TEST_F(TemplateTest, AnOfficesTemplateKeepsItsRowsAndGainsTheProgramsMissingOnes) {
  const qint64 accounts = count(openTemplate(), "dKplan");
  for (const char* s : {"UPDATE dKplan SET kplOpis = 'Dobavuva~i od na{ata zemja' WHERE kplKonto = '22000'",
                        "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi) VALUES ('22005', "
                        "'Stari dobavuva~i', 'Stari dobavuva~i', -1)",
                        "DELETE FROM dKplan WHERE kplKonto = '99518'", "DELETE FROM dDanok WHERE danKluc = 3",
                        // Kinds as an earlier build made them, one of them since changed by the office.
                        "UPDATE dDokum SET dokOpis = 'Prenos - priem', dokVidNalog = 'PREN' WHERE dokKluc = 5",
                        "UPDATE dDokum SET dokOpis = 'Smetki', dokVidNalog = 'SMX' WHERE dokKluc = 47"})
    exec(QSqlDatabase::database("t_tpl", false), s);
  closeDatabase("t_tpl");

  // The program's next use: what the office changed stays, what it lacks comes back.
  EXPECT_EQ(count(openTemplate(), "dKplan"), accounts + 1);
  EXPECT_EQ(column(QSqlDatabase::database("t_tpl", false), "SELECT kplOpis FROM dKplan WHERE kplKonto = '22000'"),
            QStringList{"Dobavuva~i od na{ata zemja"});
  EXPECT_EQ(column(QSqlDatabase::database("t_tpl", false), "SELECT danProcent FROM dDanok WHERE danKluc = 3"),
            QStringList{"0"});
  // The kind the earlier build left as it made it takes this build's journal kind; the office's stays.
  EXPECT_EQ(dxtest::rows(QSqlDatabase::database("t_tpl", false),
                         "SELECT dokKluc, dokVidNalog FROM dDokum WHERE dokKluc IN (5, 47) ORDER BY dokKluc"),
            (QStringList{"5|UGO", "47|SMX"}));
  closeDatabase("t_tpl");
  // A company filled from it takes the office's rows.
  const QString company = makeCompany(2013, "firma");
  const ResultOf<int> filled = app::fillFromTemplate(company);
  ASSERT_TRUE(filled.isOk()) << filled.message().toStdString() << filled.errorText().toStdString();
  ASSERT_TRUE(openDatabase("t_c", company).ok);
  EXPECT_EQ(column(QSqlDatabase::database("t_c", false),
                   "SELECT kplOpis FROM dKplan WHERE kplKonto IN ('22000', '22005', '99518') ORDER BY kplKonto"),
            (QStringList{"Dobavuva~i od na{ata zemja", "Stari dobavuva~i", "Osnovica za DDV pri nabavka 18% - protivstavka"}));
  closeDatabase("t_c");
}

TEST_F(TemplateTest, AFillingThatFailsWritesNothing) {
  const QString company = makeCompany(2013, "firma");
  ASSERT_TRUE(openDatabase("t_c", company).ok);
  {
    QSqlDatabase c = QSqlDatabase::database("t_c", false);
    dxtest::refuseWrites(c, "t_no_kinds", "INSERT", "dDokum", "1 = 1", "no kinds");
    const ResultOf<int> filled = app::fillFromTemplate(company);
    EXPECT_FALSE(filled.isOk());
    EXPECT_EQ(count(c, "dKplan"), 0);  // the chart went before the kinds, and was undone with them
    EXPECT_EQ(count(c, "dVidNal"), 0);
    dxtest::allowWrites(c, "t_no_kinds", "dDokum");
  }
  closeDatabase("t_c");
}

// ---- "nova firma" -------------------------------------------------------------------------------

class NovaFirmaTest : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    unregisterWindow("frmFirma");
    TemplateTest::TearDown();
  }
  app::FrmFirma* firmaWindow() {
    app::dispatch("mnuGodina");
    auto* w = findWindow<app::FrmFirma>("frmFirma");
    w->txtAktivnaGodina->setText("2013");
    w->onZapisi();
    return w;
  }
  std::unique_ptr<app::MainWindow> main;
};

TEST_F(NovaFirmaTest, OneQuestionFillsTheNewCompanyOrLeavesItEmpty) {
  app::FrmFirma* w = firmaWindow();
  msgs.clear();
  msgs.inputs.push_back(QString("nova"));
  w->onNovaFirma();
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.shown[0].text,
            QString(app::kMsgFillFromProgramTemplate).arg(screenName(yearFolder(2013) + "/_sifrarnici.db")));
  EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(msgs.shown[0].title, app::kTitleNovaFirma);
  // The template was made in the year folder, and the company holds its lists.
  EXPECT_TRUE(databaseExists(yearFolder(2013) + "/_sifrarnici.db"));
  ASSERT_TRUE(openDatabase("t_c", yearFolder(2013) + "/nova.db").ok);
  {
    QSqlDatabase t = openTemplate();
    QSqlDatabase c = QSqlDatabase::database("t_c", false);
    for (const char* table : {"dKplan", "dVidNal", "dDokum", "dDanok", "dPatnik", "dMesta", "dBanka", "dVidBlagajna",
                              "dVidDokBlagajna"}) {
      EXPECT_GT(count(t, table), 0) << table;
      EXPECT_EQ(count(c, table), count(t, table)) << table;
    }
    // The company is still itself as partner 1, the template's partner not copied.
    EXPECT_EQ(column(c, "SELECT dobIme1 FROM dDobkup"), QStringList{"nova"});
  }
  closeDatabase("t_c");
  EXPECT_EQ(w->chosenPath(), yearFolder(2013) + "/nova.db");

  // No: the company stays empty.
  msgs.clear();
  msgs.inputs.push_back(QString("prazna"));
  msgs.answers.push_back(MsgAnswer::No);
  w->onNovaFirma();
  EXPECT_EQ(msgs.shown.size(), 1u);
  ASSERT_TRUE(openDatabase("t_c", yearFolder(2013) + "/prazna.db").ok);
  EXPECT_EQ(count(QSqlDatabase::database("t_c", false), "dKplan"), 0);
  closeDatabase("t_c");
}

TEST_F(NovaFirmaTest, TheFirstLoginIntoTheNewCompanyOpensItsOwnData) {
  {
    ASSERT_TRUE(openDatabase("t_r", rightsDbPath()).ok);
    QStringList cols{"dozVraboten", "dozLozinka"};
    QVariantList values{"ANA", access::makeVerifier("pw", 1000)};
    for (const char* f : kRightsFields) {
      cols << f;
      values << 4;
    }
    exec(QSqlDatabase::database("t_r"),
         QString("INSERT INTO datPristap (%1) VALUES (?%2)").arg(cols.join(", "), QString(", ?").repeated(cols.size() - 1)),
         values);
    closeDatabase("t_r");
  }
  app::FrmFirma* w = firmaWindow();
  msgs.inputs.push_back(QString("nova"));
  w->onNovaFirma();
  w->txtLozinka->setText("pw");
  w->onOk();
  ASSERT_EQ(firma().PatekaFirma, yearFolder(2013) + "/nova.db") << msgs.texts().join("\n").toStdString();
  auto* p = findWindow<codelists::FrmDelPar>("frmDelPar");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->form().entry().state(), codelist::State::Browse);
  EXPECT_EQ(p->textBox("dobKluc")->text(), "1");
  EXPECT_TRUE(p->ownCompanyNote()->isVisibleTo(p));
  EXPECT_EQ(p->ownCompanyNote()->objectName(), "lblNasaFirma");
  // The company's own data typed in, its place and bank from the
  // template: saved as typed, with no box left to refuse it.
  msgs.clear();
  p->textBox("dobIme1")->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  for (const char* typed : {"Restoran Dumarix", "DOOEL", "Partizanska 12", "SKOPJE", "1000", "5", "300000000012345",
                            "4030999123456", "Ana", "02/3111222", "02/3111223", "070111222", "ana@dumarix.mk", "1",
                            "0", "0", "0", "0"}) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr) << typed;
    if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
    QTest::keyClicks(f, typed);
    QTest::keyClick(f, Qt::Key_Return);
    QApplication::processEvents();
  }
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdPisi") << msgs.texts().join(" | ").toStdString();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT dobIme1, dobMesto, dobBanka, dobZiro, dobDanBroj FROM dDobkup "
                                      "WHERE dobKluc = 1"),
            QStringList{"Restoran Dumarix|SKOPJE|5|300000000012345|4030999123456"});
  EXPECT_EQ(controlValue(p->textBox("banIme")).toString(), "KOMERCIJALNA BANKA");

  // Another partner: the line goes.
  exec(bazaFirma(), "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (2, 'Kupuva~')");
  p->form().entry().showKey(qint64(2));
  EXPECT_FALSE(p->ownCompanyNote()->isVisibleTo(p));
  p->form().entry().showKey(qint64(1));
  EXPECT_TRUE(p->ownCompanyNote()->isVisibleTo(p));

  // A later login into it is an ordinary one.
  closeWindow(p);
  w = firmaWindow();
  w->chooseFile("nova.db");
  w->txtLozinka->setText("pw");
  w->onOk();
  EXPECT_EQ(findWindow("frmDelPar"), nullptr);
}

// ---- the first postings of a company filled from the template ------------------------------------

class FirstPostingsTest : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    const QString company = makeCompany(2013, "firma");
    const ResultOf<int> filled = app::fillFromTemplate(company);
    ASSERT_TRUE(filled.isOk()) << filled.message().toStdString();
    openSession(company);
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels.fill(2);
    // What the user types in: a supplier, a customer, an article, a
    // warehouse and a shop.
    for (const char* s : {"INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (200, 'Dobavuva~'), (25, 'Kupuva~')",
                          "INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES ('A1', 'Artikal', 1, 1, 'kom')",
                          "INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin'), (10, 'Prodavnica')"}) {
      QSqlQuery q = exec(bazaFirma(), s);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    }
  }
  static QString journalKindOf(int kind) {
    return scalar(bazaFirma(), "SELECT dokVidNalog FROM dDokum WHERE dokKluc = ?", {kind}).toString();
  }
  static materials::MaterLine line(int kind, const QString& broj, qint64 partner) {
    materials::MaterLine l;
    l.matMagacin = 1;
    l.matVidDok = kind;
    l.matBrojDok = broj;
    l.matStavka = 1;
    l.matDatum = QDate(2013, 3, 5);
    l.matDospeva = QDate(2013, 4, 4);
    l.matPartner = partner;
    l.matVidNalog = journalKindOf(kind);
    l.matOrgDatum = l.matDatum;
    l.matOrgDokum = "F-1";
    l.matArtikal = "A1";
    l.matEdm = "kom";
    l.matGrupa = 1;
    l.matTarifa = 1;
    l.matProcent = 18;
    return l;
  }
  static qint64 journalLines(const QString& vid) {
    return scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalVid = ?", {vid}).toLongLong();
  }
};

TEST_F(FirstPostingsTest, AReceiptAnInvoiceAShopReceiptAndACashJournalPost) {
  const RightsRow& rights = firma().DozvoliKorisnik;
  // A goods receipt, posted from its window; its lines rounded each by
  // itself leave a denar for the balancing line.
  materials::MaterLine r = line(1, "00001/13", 200);
  r.matKolicina = 10;
  r.matFaktCena = Money::fromDouble(100.35);
  r.matDanok = Money::fromDouble(18.06);
  ASSERT_TRUE(materials::addLine(bazaFirma(), rights, r, true, QDate(2013, 3, 15), "ProfilOsnoven").isOk());
  posting::ReceiptHead h{.magacin = 1, .vidDok = 1, .brojDok = "00001/13", .vidNalog = r.matVidNalog,
                         .datum = r.matDatum, .dospeva = r.matDospeva, .orgDokum = "F-1", .partner = 200,
                         .imePartner = "Dobavuva~"};
  const auto receipt = posting::postReceiptWith(bazaFirma(), rights, h, {});
  ASSERT_TRUE(receipt.isOk()) << receipt.message().toStdString() << receipt.errorText().toStdString();
  ASSERT_EQ(r.matVidNalog, "PRIEM");
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT nalKonto, nalPatnik FROM dNalog WHERE nalVid = 'PRIEM' ORDER BY nalStavka"),
            (QStringList{"22000|0", "31000|0", "13001|0", "99018|0", "99518|0", "76904|10"}));

  // An invoice out of that stock, posted from the posting window.
  materials::MaterLine i = line(41, "00001/13", 25);
  i.matKolicina = 2;
  i.matFaktCena = Money::fromDouble(100.33);
  i.matProdazna = Money::fromDouble(150.5);
  i.matDanok = Money::fromDouble(27.09);
  ASSERT_TRUE(materials::addLine(bazaFirma(), rights, i, true, QDate(2013, 3, 15), "ProfilOsnoven").isOk());
  posting::PostingContext ctx;
  ctx.magacin = 1;
  ctx.vidDok = 41;
  ctx.VidNalog = journalKindOf(41);
  ctx.DatumOd = QDate(2013, 1, 1);
  ctx.DatumDo = QDate(2013, 12, 31);
  const auto invoice = posting::postListed(bazaFirma(), rights, ctx, {{"00001/13", {}}});
  ASSERT_TRUE(invoice.isOk()) << invoice.message().toStdString() << invoice.errorText().toStdString();
  EXPECT_EQ(invoice.value.posted, 1) << invoice.value.notes.join("\n").toStdString();

  // A shop receipt at retail prices, posted from its window.
  retail::ShopHead s{.magacin = 10, .vidDok = 21, .brojDok = "0001/21", .vidNalog = journalKindOf(21),
                     .datum = QDate(2013, 3, 6), .dospeva = QDate(2013, 4, 5), .orgDokum = "F-2", .partner = 200,
                     .imePartner = "Dobavuva~"};
  retail::ShopLineInput in{.orgDatum = s.datum, .artikal = "A1", .edm = "kom", .grupa = 1, .kolicina = 4,
                           .faktCena = Money::fromDouble(100), .ddv = Money::fromDouble(18),
                           .prodazna = Money::fromDouble(177), .tarifa = 1, .procent = 18};
  const auto shopLine = retail::addShopLine(bazaFirma(), rights, retail::shopRow(s, 1, in), true, s.vidNalog);
  ASSERT_TRUE(shopLine.isOk()) << shopLine.message().toStdString() << shopLine.errorText().toStdString();
  const auto shop = retail::postShopDocument(bazaFirma(), rights, s, false);
  ASSERT_TRUE(shop.isOk()) << shop.message().toStdString() << shop.errorText().toStdString();

  // A cash receipt and a payment of the petty cash, and their journal.
  using namespace cashdesk;
  const int level = 2;
  CashDocument in1{.desk = 2, .kind = 2, .broj = "00001/KP", .dnevnik = 3, .datum = QDate(2013, 3, 7),
                   .partner = 1, .opis = "Podigawe", .denari = Money::fromDouble(5000)};
  in1.konto = scalar(bazaFirma(), "SELECT bldKonto FROM dVidDokBlagajna WHERE bldKluc = 2").toString();
  ASSERT_TRUE(reportResult(saveCashDocument(bazaFirma(), cashSide(CashSide::Receipts), in1, level)));
  CashDocument out1{.desk = 2, .kind = 66, .broj = "00001/KI", .dnevnik = 3, .datum = QDate(2013, 3, 8),
                    .partner = 200, .osnov = "Kancelariski materijal", .denari = Money::fromDouble(1180),
                    .zatvVid = 18};
  out1.konto = scalar(bazaFirma(), "SELECT bldKonto FROM dVidDokBlagajna WHERE bldKluc = 66").toString();
  ASSERT_TRUE(reportResult(saveCashDocument(bazaFirma(), cashSide(CashSide::Payments), out1, level)));
  finance::Access cash{rights, "dozBlagajna"};
  const auto journal =
      postCashJournal(bazaFirma(), cash, PostingInput{.desk = 2, .dnevnik = 3, .datum = QDate(2013, 3, 8)}, 2013);
  ASSERT_TRUE(journal.isOk()) << journal.message().toStdString() << journal.errorText().toStdString();

  EXPECT_GT(journalLines(journalKindOf(1)), 0);
  EXPECT_GT(journalLines(journalKindOf(41)), 0);
  EXPECT_GT(journalLines(journalKindOf(21)), 0);
  EXPECT_GT(journalLines("BT  "), 0);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
}

}  // namespace company_template_test
