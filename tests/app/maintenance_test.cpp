#include <QApplication>
#include <QCryptographicHash>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <deque>
#include <thread>
#include <functional>
#include <gtest/gtest.h>

#include "stop_after.h"
#include "app/core/maintenance.h"
#include "app/ui/maintenance_windows.h"
#include "app/core/menu.h"
#include "common/ui/report/report_output.h"
#include "common/core/report/report_template.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/core/cyrillic.h"
#include "common/ui/windows.h"
#include "common/core/db/db.h"
#include "common/core/db/sql_functions.h"
#include "common/core/db/db_error.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "testenv.h"

namespace maint_test {

using dx::MsgAnswer;
using dx::MsgIcon;

QByteArray fileHash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A copy handed on is one whole file: no write-ahead log beside it, and
// marked for the plain rollback journal (bytes 18 and 19 of the header),
// so that it opens anywhere, read-only too.
bool isOneWholeFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(20);
  return head.size() == 20 && head[18] == 1 && head[19] == 1 && !QFileInfo::exists(path + "-wal");
}

QStringList dump(const QSqlDatabase& db, const QString& sql) {
  QStringList rows;
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < q.record().count(); ++i) cells << (q.isNull(i) ? "NULL" : q.value(i).toString());
    rows << cells.join("|");
  }
  return rows;
}

qlonglong count(const QSqlDatabase& db, const QString& table) {
  return dx::scalar(db, QString("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

// Hidden work files left beside a path (".<name>.new", ".<name>.compact").
QStringList workFilesBeside(const QString& path) {
  return QDir(QFileInfo(path).absolutePath()).entryList({"." + QFileInfo(path).fileName() + ".*"}, QDir::Files | QDir::Hidden);
}

class MaintenanceTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    company = makeCompany(2013, "abc");
    openSession(company);
  }
  QSqlDatabase db() { return dx::bazaFirma(); }
  void run(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(db(), sql, values);
    ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
  }
  void line(const QString& vid, int broj, int stavka, const QString& konto, const QVariant& partner,
            const QVariant& patnik = 0, const QString& datum = "2013-02-10") {
    run("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {vid, broj, stavka, datum, konto, partner, patnik});
  }
  void setPristap(int level) {
    auto& r = dx::firma().DozvoliKorisnik;
    r.open = true;
    r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozPristap")] = level;
  }
  void fillCodeLists() {
    run("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('100', 'Ziro smetka'), ('12000', 'Kupuvaci')");
    run("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (2, 'Primi', '100'), (66, 'Isplati', '100')");
    run("INSERT INTO dBilansi (bilBilans, bilAOP, bilAOPopis, bilKonto) VALUES (1, 1, 'Aktiva', '0'), (1, 2, 'Pasiva', ' ')");
  }

  QString company;
};

// ---- Journal export for a client ------------------------------------------

TEST_F(MaintenanceTest, ExportCollapsesTheCopysJournalInAccountAndPartnerOrder) {
  // Stored out of order; kinds in several forms, opening balances among them.
  line("IF", 7, 1, "22000", 5);    // 5th: 22000/5
  line(" PS", 1, 3, "12000", 9);   // 3rd: 12000/9, kept
  line("F", 2, 1, "12000", 10);    // 4th: 12000/10
  line("PS", 1, 8, "100", 1);      // 1st: 100/1, kept
  line("ps", 1, 9, "22000", 7);    // 7th: 22000/7, kept (case ignored)
  line("F", 2, 2, "12000", 1);     // 2nd: 12000/1
  line("F", 3, 1, "22000", 5);     // 6th: 22000/5, after the first 22000/5 line
  line("PS ", 1, 4, "22000", 8);   // 8th: kept (kinds compare without trailing blanks)
  fillCodeLists();
  const QStringList sourceBefore = dump(db(), "SELECT * FROM dNalog ORDER BY rowid");
  const QByteArray sourceHash = fileHash(company);

  // An earlier export is replaced.
  const QString target = dx::app::clientExportPath(company);
  ASSERT_EQ(target, dx::jFolder() + "/ZaKlienti/abc.db");
  QDir().mkpath(QFileInfo(target).absolutePath());
  { QFile old(target); ASSERT_TRUE(old.open(QIODevice::WriteOnly)); old.write("old export"); }

  // The lines are in the company's write-ahead log still; the copy has them.
  if (!dxtest::onServer()) ASSERT_GT(QFileInfo(company + "-wal").size(), 0);
  ASSERT_TRUE(dx::app::runClientExport());
  EXPECT_EQ(msgs.texts(), QStringList{"Zavrsi"});
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Information);
  EXPECT_TRUE(isOneWholeFile(target));

  {
    QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "export_check");
    copy.setDatabaseName(target);
    ASSERT_TRUE(copy.open());
    const QStringList got = dump(copy, "SELECT nalVid, nalBroj, nalStavka, nalKonto, nalPartner FROM dNalog ORDER BY rowid");
    const QStringList expected = {
        " |1|5|22000|5", " PS|1|3|12000|9", " |1|4|12000|10", "PS|1|8|100|1",
        "ps|1|9|22000|7", " |1|2|12000|1",  " |1|6|22000|5",  "PS |1|4|22000|8",
    };
    EXPECT_EQ(got, expected);
    // Dates are stored as the file engine keeps them.
    EXPECT_EQ(dump(copy, "SELECT DISTINCT nalDatum, typeof(nalDatum) FROM dNalog"), QStringList{"2013-02-10|text"});
    // The other tables come along as they are.
    EXPECT_EQ(dump(copy, "SELECT kplKonto, kplOpis FROM dKplan ORDER BY kplKonto"),
              (QStringList{"100|Ziro smetka", "12000|Kupuvaci"}));
    EXPECT_EQ(count(copy, "dBilansi"), 2);
    copy.close();
  }
  QSqlDatabase::removeDatabase("export_check");

  // The company database and its session connection are as before.
  EXPECT_EQ(dump(db(), "SELECT * FROM dNalog ORDER BY rowid"), sourceBefore);
  EXPECT_EQ(fileHash(company), sourceHash);
  EXPECT_TRUE(db().isOpen());
  run("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('F', 9, 1, '100')");
  EXPECT_TRUE(workFilesBeside(target).isEmpty());
}

// Tables and columns that only this company's database holds go into the
// export too.
TEST_F(MaintenanceTest, ExportKeepsTablesAndColumnsOfThisDatabaseOnly) {
  fillCodeLists();
  const dx::Dialect& d = dx::Dialect::of(db());
  run(QString("ALTER TABLE dKplan ADD COLUMN kplDodatok %1").arg(d.columnType(dx::schema::ColType::Money)));
  run("UPDATE dKplan SET kplDodatok = 12345678901 WHERE kplKonto = '100'");
  dx::schema::Table extra;
  extra.name = "dDodatok";
  extra.columns = {{"dodKluc", dx::schema::ColType::Long, ""}, {"dodTekst", dx::schema::ColType::Text, ""},
                   {"dodDatum", dx::schema::ColType::Date, ""}};
  dxtest::createTable(db(), extra);
  run("INSERT INTO dDodatok (dodKluc, dodTekst, dodDatum) VALUES (2, 'vtor', NULL), (1, 'prv', '2013-01-31')");
  ASSERT_TRUE(dx::app::runClientExport()) << msgs.texts().join("\n").toStdString();
  {
    QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "export_check");
    copy.setDatabaseName(dx::app::clientExportPath(company));
    ASSERT_TRUE(copy.open());
    EXPECT_EQ(dump(copy, "SELECT kplKonto, kplDodatok FROM dKplan ORDER BY kplKonto"),
              (QStringList{"100|12345678901", "12000|NULL"}));
    EXPECT_EQ(dump(copy, "SELECT dodKluc, dodTekst, dodDatum FROM dDodatok ORDER BY rowid"),
              (QStringList{"2|vtor|NULL", "1|prv|2013-01-31"}));
    copy.close();
  }
  QSqlDatabase::removeDatabase("export_check");
}

// The service documents go into the export with the sums the database keeps
// of them, each document once.
TEST_F(MaintenanceTest, ExportCarriesTheServiceDocumentsAndTheirSums) {
  for (int stavka : {1, 2})
    run(QString("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslPartner, uslKolicina, uslCena, "
                "uslDanok) VALUES ('F', '00001/13', %1, '2013-03-01', 5, 2, 1180000, 180000)")
            .arg(stavka));
  ASSERT_TRUE(dx::app::runClientExport()) << msgs.texts().join("\n").toStdString();
  {
    QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "export_check");
    copy.setDatabaseName(dx::app::clientExportPath(company));
    ASSERT_TRUE(copy.open());
    EXPECT_EQ(count(copy, "dUslugi"), 2);
    EXPECT_EQ(dump(copy, "SELECT uzVidDok, uzBrojDok, uzPartner, uzBezDdv, uzDdv, uzProdazna FROM dUslugiZbir"),
              QStringList{"F|00001/13|5|4000000|720000|4720000"});
    copy.close();
  }
  QSqlDatabase::removeDatabase("export_check");
}

TEST_F(MaintenanceTest, ExportOfAnEmptyJournalAndAFailedExport) {
  ASSERT_TRUE(dx::app::runClientExport());
  EXPECT_EQ(count(db(), "dNalog"), 0);

  // A target that cannot be replaced: the earlier export stays, no work
  // file is left and no "Zavrsi" is shown.
  const QString target = dx::app::clientExportPath(company);
  ASSERT_TRUE(QFile::remove(target));
  ASSERT_TRUE(QDir().mkpath(target + "/blocked"));
  msgs.clear();
  EXPECT_FALSE(dx::app::runClientExport());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_TRUE(msgs.lastText().startsWith("Prenosot na podatocite ne uspea."));
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
  EXPECT_TRUE(QFileInfo(target).isDir());
  EXPECT_TRUE(workFilesBeside(target).isEmpty());
}

TEST_F(MaintenanceTest, ExportNeedsAnOpenCompany) {
  dx::closeDatabase(dx::kBazaFirma);
  EXPECT_FALSE(dx::app::runClientExport());
  EXPECT_FALSE(QFileInfo::exists(dx::app::clientExportPath(company)));
  EXPECT_FALSE(msgs.texts().contains("Zavrsi"));
}

// ---- Business-unit repair -------------------------------------------------

TEST_F(MaintenanceTest, RepairGivesPartnerLinesTheirPartnersUnit) {
  run("INSERT INTO dDobkup (dobKluc, dobIme1, dobPatnik) VALUES (45, 'Kupuvac', 3), (46, 'Bez edinica', 0), "
      "(47, 'Null edinica', NULL), (48, 'Dobavuvac', 7)");
  run("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 1)");
  struct Case {
    const char* konto;
    QVariant patnik;
    QVariant partner;
    const char* datum;
    const char* expected;
  };
  const Case cases[] = {
      {"12000", 0, 45, "2013-02-10", "3"},     // repaired
      {"22000", 0, 48, "2013-02-10", "7"},     // repaired
      {"22000", 0, 99, "2013-02-10", "0"},     // partner not in the register
      {"12000", 0, 46, "2013-02-10", "0"},     // partner carries no unit
      {"12000", 0, 47, "2013-02-10", "0"},     // partner's unit is NULL
      {"22000", 0, QVariant(), "2013-02-10", "0"},  // line without partner
      {"12000", 5, 45, "2013-02-10", "5"},     // already has a unit
      {"12000", QVariant(), 45, "2013-02-10", "NULL"},
      {"13000", 0, 45, "2013-02-10", "0"},     // another account
      {"1200", 0, 45, "2013-02-10", "0"},
      {"12000", 0, 45, "2013-01-31", "0"},     // locked month: left out
      {"22000", 0, 48, "2012-01-15", "7"},     // same month of another year
  };
  int n = 0;
  for (const Case& c : cases) line("F", 1, ++n, c.konto, c.partner, c.patnik, c.datum);

  ASSERT_TRUE(dx::app::runBusinessUnitRepair());
  QStringList expected;
  for (const Case& c : cases) expected << c.expected;
  EXPECT_EQ(dump(db(), "SELECT nalPatnik FROM dNalog ORDER BY nalStavka"), expected);
  // Lines are left: it says how many it repaired, then each reason.
  EXPECT_EQ(msgs.texts(), QStringList{"Popraveni stavki: 3 od 8\n\nNe se popraveni stavkite:\n"
                                      "od meseci zabraneti za knizenje: 1\n"
                                      "bez partner ili so partner koj go nema vo sifrarnikot: 2\n"
                                      "partnerot nema delovna edinica: 2"});

  // A second run finds nothing more to repair.
  msgs.clear();
  const dx::app::UnitRepairResult again = dx::app::repairBusinessUnits();
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.changed, 0);
}

TEST_F(MaintenanceTest, RepairOnAnEmptyJournalShowsItsMessage) {
  ASSERT_TRUE(dx::app::runBusinessUnitRepair());
  EXPECT_EQ(msgs.texts(), QStringList{dx::app::kMsgUnitRepairNothing});
}

// ---- Clear-all functions --------------------------------------------------

TEST_F(MaintenanceTest, ClearAllNeedsTheHighestAccessLevel) {
  fillCodeLists();
  for (int level : {0, 3}) {
    setPristap(level);
    msgs.clear();
    EXPECT_FALSE(dx::app::clearCashKindsAndChart());
    EXPECT_FALSE(dx::app::clearStatementDefinitions());
    EXPECT_EQ(msgs.texts(), (QStringList{"Nemate dozvola za Pristap", "Nemate dozvola za Pristap"}));
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  }
  EXPECT_EQ(count(db(), "dKplan"), 2);
  EXPECT_EQ(count(db(), "dVidDokBlagajna"), 2);
  EXPECT_EQ(count(db(), "dBilansi"), 2);
}

TEST_F(MaintenanceTest, ClearCashKindsAndChartFollowsTheAnswers) {
  setPristap(4);
  struct Case {
    std::deque<MsgAnswer> answers;  // after the notice: sure?, kinds?, chart?
    qlonglong kinds, chart;
    bool done;
  };
  const Case cases[] = {
      {{MsgAnswer::No}, 2, 2, false},
      {{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes}, 2, 0, true},
      {{MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No}, 0, 2, true},
      {{MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes}, 0, 0, true},
  };
  for (const Case& c : cases) {
    run("DELETE FROM dKplan");
    run("DELETE FROM dVidDokBlagajna");
    run("DELETE FROM dBilansi");
    fillCodeLists();
    msgs.clear();
    msgs.answers = {MsgAnswer::Ok};
    for (MsgAnswer a : c.answers) msgs.answers.push_back(a);
    EXPECT_EQ(dx::app::clearCashKindsAndChart(), c.done);
    EXPECT_EQ(count(db(), "dVidDokBlagajna"), c.kinds);
    EXPECT_EQ(count(db(), "dKplan"), c.chart);
    EXPECT_EQ(count(db(), "dBilansi"), 2);
    QStringList expected = {"Brisenjeto da bide uspesno treba da se prazni: Blagajnata, Dizivevazto, Osnovniste Sredstva !!!",
                            "Dali navistina sakate da brisete ?"};
    if (c.answers.size() > 1) expected << "Dali gi brisete Vidovite KasaPrimi / KasaIsplati ?" << "Dali go brisete Kontniot Plan ?" << "zavrsi";
    EXPECT_EQ(msgs.texts(), expected);
    EXPECT_EQ(msgs.shown[0].title, "Proverete");
    EXPECT_EQ(msgs.shown[1].buttons, dx::MsgButtons::YesNo);
  }
}

TEST_F(MaintenanceTest, ChartStillInUseIsNotDeleted) {
  setPristap(4);
  fillCodeLists();
  line("F", 1, 1, "12000", 1);
  msgs.answers = {MsgAnswer::Ok, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
  EXPECT_FALSE(dx::app::clearCashKindsAndChart());
  EXPECT_EQ(count(db(), "dVidDokBlagajna"), 0);
  EXPECT_EQ(count(db(), "dKplan"), 2);
  EXPECT_EQ(msgs.lastText(), "Brisenjeto ne e izvrseno: podatocite od dKplan se koristat vo dNalog !!!");
  EXPECT_EQ(msgs.shown.back().title, "Greska pri brisenje !!!");
  EXPECT_FALSE(msgs.texts().contains("zavrsi"));
}

TEST_F(MaintenanceTest, ClearStatementDefinitions) {
  setPristap(4);
  fillCodeLists();
  msgs.answers = {MsgAnswer::No};
  EXPECT_FALSE(dx::app::clearStatementDefinitions());
  EXPECT_EQ(count(db(), "dBilansi"), 2);
  EXPECT_EQ(msgs.texts(), QStringList{"Dali navistina sakate da brisete site mapirani bilansi ?"});

  msgs.clear();
  EXPECT_TRUE(dx::app::clearStatementDefinitions());
  EXPECT_EQ(count(db(), "dBilansi"), 0);
  EXPECT_EQ(count(db(), "dKplan"), 2);
  EXPECT_EQ(msgs.texts(), (QStringList{"Dali navistina sakate da brisete site mapirani bilansi ?", "zavrsi"}));
}

// ---- Compaction -----------------------------------------------------------

class CompactionTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    fillCodeLists();
    // A hundred lines a statement: quick on a server too.
    for (int from = 1; from <= 3000; from += 100) {
      QStringList rows;
      QVariantList values;
      for (int i = from; i < from + 100; ++i) {
        rows << "('F', ?, ?, '2013-02-10', ?, ?, 0)";
        values << i / 100 + 1 << i << QString::number(10000 + i % 50) << i % 70;
      }
      run("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik) VALUES " +
              rows.join(", "),
          values);
    }
    run("DELETE FROM dNalog WHERE nalStavka % 3 = 0");  // leaves free pages
    // Everything into the file itself, out of the write-ahead log: the size
    // of the file is the size of the database.
    if (!dxtest::onServer()) run("PRAGMA wal_checkpoint(TRUNCATE)");
    journal = dump(db(), "SELECT * FROM dNalog ORDER BY rowid");
  }
  QStringList journal;
};

TEST_F(CompactionTest, KeepsEveryRowAndABackupAndReopensTheSession) {
  if (dxtest::onServer()) GTEST_SKIP() << "the file copies of the file engine's compaction";
  const QString keep = dx::app::compactionBackupPath(company);
  ASSERT_EQ(keep, dx::kFolder() + "/Staro_abc.db");
  { QFile old(keep); ASSERT_TRUE(old.open(QIODevice::WriteOnly)); old.write("an earlier backup"); }
  const qint64 sizeBefore = QFileInfo(company).size();

  // Other writers wait while the compaction runs.
  bool otherWriterHeldOff = false;
  auto tryToWrite = [&](const QString&) {
    {
      QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other_writer");
      other.setDatabaseName(company);
      other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=50");
      ASSERT_TRUE(other.open());
      otherWriterHeldOff = !QSqlQuery(other).exec("INSERT INTO dKplan (kplKonto) VALUES ('999')");
      other.close();
    }
    QSqlDatabase::removeDatabase("other_writer");
  };
  msgs.answers = {MsgAnswer::Yes};
  ASSERT_TRUE(dx::app::runRepairDatabase({tryToWrite})) << msgs.texts().join("\n").toStdString();
  EXPECT_TRUE(otherWriterHeldOff);
  EXPECT_EQ(msgs.texts(), (QStringList{"Ne ja popravajte bazata 2 i poveke pati edno po drugo !!!\nDali prodolzuvate ?",
                                       "zavrsi"}));

  EXPECT_LT(QFileInfo(company).size(), sizeBefore);
  EXPECT_EQ(dx::firma().PatekaFirma, company);
  ASSERT_TRUE(db().isOpen());
  EXPECT_EQ(dump(db(), "SELECT * FROM dNalog ORDER BY rowid"), journal);
  EXPECT_EQ(count(db(), "dKplan"), 2);
  run("INSERT INTO dKplan (kplKonto) VALUES ('200')");

  // The kept copy holds the data as it was before the compaction.
  {
    QSqlDatabase old = QSqlDatabase::addDatabase("QSQLITE", "keep_check");
    old.setDatabaseName(keep);
    ASSERT_TRUE(old.open());
    EXPECT_EQ(dump(old, "SELECT * FROM dNalog ORDER BY rowid"), journal);
    EXPECT_EQ(count(old, "dKplan"), 2);
    old.close();
  }
  QSqlDatabase::removeDatabase("keep_check");
  EXPECT_TRUE(workFilesBeside(company).isEmpty());
  EXPECT_TRUE(workFilesBeside(keep).isEmpty());
}

TEST_F(CompactionTest, AFailedCheckLeavesTheCompanyFileAsItWas) {
  if (dxtest::onServer()) GTEST_SKIP() << "the file copies of the file engine's compaction";
  struct Spoil {
    const char* name;
    std::function<void(const QString&)> spoil;
  };
  const Spoil spoils[] = {
      {"a row lost", [](const QString& path) {
         QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "spoil");
         d.setDatabaseName(path);
         d.open();
         // The journal's triggers call the program's own functions.
         dx::addSqlFunctions(d);
         QSqlQuery(d).exec("DELETE FROM dNalog WHERE rowid = (SELECT MAX(rowid) FROM dNalog)");
         d.close();
         d = QSqlDatabase();
         QSqlDatabase::removeDatabase("spoil");
       }},
      {"not a database", [](const QString& path) {
         QFile f(path);
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         f.write("garbage");
       }},
      {"missing", [](const QString& path) { QFile::remove(path); }},
  };
  for (const Spoil& s : spoils) {
    SCOPED_TRACE(s.name);
    const QByteArray before = fileHash(company);
    msgs.clear();
    msgs.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(dx::app::runRepairDatabase({s.spoil}));
    EXPECT_FALSE(msgs.texts().contains("zavrsi"));
    EXPECT_TRUE(msgs.lastText().startsWith("Popravkata na bazata ne uspea."));
    EXPECT_TRUE(msgs.lastText().endsWith("Bazata na podatoci ostanuva nepromeneta.")) << msgs.lastText().toStdString();
    EXPECT_EQ(fileHash(company), before);
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(dump(db(), "SELECT * FROM dNalog ORDER BY rowid"), journal);
    EXPECT_TRUE(workFilesBeside(company).isEmpty());
  }
}

// Stopped in any phase before the write-back, the compaction leaves the
// company file as it was, and no work file beside it.
TEST_F(CompactionTest, StoppedBeforeTheWriteBackLeavesTheFileAsItWas) {
  if (dxtest::onServer()) GTEST_SKIP() << "the file copies of the file engine's compaction";
  for (qint64 phase : {1, 2, 3}) {
    SCOPED_TRACE(phase);
    const QByteArray before = fileHash(company);
    dxtest::StopAfter stop(phase);
    dx::app::CompactHooks hooks;
    hooks.progress = &stop;
    msgs.clear();
    msgs.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(dx::app::runRepairDatabase(hooks));
    EXPECT_EQ(msgs.lastText(), dx::kMsgStoppedNothingWritten);
    EXPECT_EQ(stop.totals, (QList<qint64>{4}));
    EXPECT_EQ(fileHash(company), before);
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(dump(db(), "SELECT * FROM dNalog ORDER BY rowid"), journal);
    EXPECT_TRUE(workFilesBeside(company).isEmpty());
  }
  // Not stopped, the bar reaches the write-back's end.
  dxtest::StopAfter all;
  dx::app::CompactHooks hooks;
  hooks.progress = &all;
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(dx::app::runRepairDatabase(hooks));
  EXPECT_EQ(all.last, 4);
}

TEST_F(CompactionTest, AnsweringNoOrNoCompanyChangesNothing) {
  const QByteArray before = fileHash(company);
  msgs.answers = {MsgAnswer::No};
  EXPECT_FALSE(dx::app::runRepairDatabase());
  EXPECT_EQ(fileHash(company), before);
  EXPECT_FALSE(QFileInfo::exists(dx::app::compactionBackupPath(company)));

  dx::closeDatabase(dx::kBazaFirma);
  dx::firma().PatekaFirma.clear();
  msgs.clear();
  EXPECT_FALSE(dx::app::runRepairDatabase());
  EXPECT_FALSE(dx::app::runRebuild());
  EXPECT_EQ(msgs.texts(), (QStringList{dx::app::kNoCompanyText, dx::app::kNoCompanyText}));
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::None);
}

TEST_F(CompactionTest, AnotherOpenCopyKeepsWritingIntoTheCompactedFile) {
  if (dxtest::onServer()) GTEST_SKIP() << "the file copies of the file engine's compaction";
  {
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other_copy");
    other.setDatabaseName(company);
    other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=2000");
    ASSERT_TRUE(other.open());
    // A commit of the other copy that lives only in the write-ahead log
    // goes into the compacted file and into the kept copy.
    ASSERT_TRUE(QSqlQuery(other).exec("INSERT INTO dKplan (kplKonto) VALUES ('666')"));
    ASSERT_GT(QFileInfo(company + "-wal").size(), 0);
    msgs.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(dx::app::runRepairDatabase());
    ASSERT_TRUE(QSqlQuery(other).exec("INSERT INTO dKplan (kplKonto) VALUES ('777')"));
    EXPECT_EQ(count(other, "dKplan"), 4);
    other.close();
  }
  QSqlDatabase::removeDatabase("other_copy");
  EXPECT_EQ(dump(db(), "SELECT kplKonto FROM dKplan ORDER BY kplKonto"), (QStringList{"100", "12000", "666", "777"}));
  EXPECT_EQ(dump(db(), "SELECT * FROM dNalog ORDER BY rowid"), journal);
  {
    QSqlDatabase old = QSqlDatabase::addDatabase("QSQLITE", "keep_check");
    old.setDatabaseName(dx::app::compactionBackupPath(company));
    ASSERT_TRUE(old.open());
    EXPECT_EQ(dump(old, "SELECT kplKonto FROM dKplan ORDER BY kplKonto"), (QStringList{"100", "12000", "666"}));
    old.close();
  }
  QSqlDatabase::removeDatabase("keep_check");
}

// Another connection keeps inserting while compactions run: every row it was
// told is saved is there afterwards, and no compaction wrote its copy over
// a change committed after the copy was taken.
TEST_F(CompactionTest, AWriterDuringCompactionsLosesNoSavedRow) {
  if (dxtest::onServer()) GTEST_SKIP() << "the file copies of the file engine's compaction";
  std::atomic<bool> compacting{true};
  std::vector<QString> saved, refused;  // the writer's, read after it ends
  std::thread writer([&] {
    {
      QSqlDatabase w = QSqlDatabase::addDatabase("QSQLITE", "compaction_writer");
      w.setDatabaseName(company);
      // A writer that retries every millisecond while the file is locked
      // (as a busy wait does) writes whenever the compaction lets it.
      w.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
      if (w.open()) {
        for (int i = 0; i < 300 || (compacting && i < 5000); ++i) {
          const QString key = QString("W%1").arg(i, 5, 10, QChar('0'));
          QSqlQuery q(w);
          q.prepare("INSERT INTO dKplan (kplKonto, kplOpis) VALUES (?, 'pisuvac')");
          q.addBindValue(key);
          QElapsedTimer waited;
          waited.start();
          bool ok = q.exec();
          while (!ok && dx::dbErrorKind(q.lastError()) == dx::DbErrorKind::Busy && waited.elapsed() < dx::kBusyTimeoutMs) {
            QThread::usleep(1000);
            ok = q.exec();
          }
          (ok ? saved : refused).push_back(key);
          QThread::usleep(500);
        }
        w.close();
      }
    }
    QSqlDatabase::removeDatabase("compaction_writer");
  });
  int compacted = 0;
  QStringList refusals;
  // Ten compactions, and more while none has got through: on a loaded
  // machine the writer can hold the file through the first ones.
  for (int i = 0; i < 10 || (compacted == 0 && i < 60); ++i) {
    QString error;
    if (dx::app::compactCompanyDatabase(&error)) ++compacted;
    else refusals << error;
  }
  compacting = false;
  writer.join();

  ASSERT_GE(saved.size(), 300u);
  const QStringList present = dump(db(), "SELECT kplKonto FROM dKplan WHERE kplOpis = 'pisuvac' ORDER BY kplKonto");
  QStringList lost;
  for (const QString& key : saved)
    if (!present.contains(key)) lost << key;
  EXPECT_TRUE(lost.isEmpty()) << lost.size() << " of " << saved.size() << " saved rows lost: "
                              << lost.join(", ").toStdString();
  EXPECT_EQ(present.size(), static_cast<qsizetype>(saved.size())) << refused.size() << " inserts refused";
  EXPECT_EQ(dump(db(), "SELECT * FROM dNalog ORDER BY rowid"), journal);
  EXPECT_GT(compacted, 0) << refusals.join("\n").toStdString();
  for (const QString& r : refusals) EXPECT_TRUE(r.contains(dx::kDbTextBusy)) << r.toStdString();
  EXPECT_TRUE(workFilesBeside(company).isEmpty());
}

// A station that writes after the copy is taken waits for the write-back
// and then commits into the compacted file: the copy is never written over
// its change, and the change is not lost.
TEST_F(CompactionTest, AWriteAfterTheCopyWaitsForTheWriteBack) {
  if (dxtest::onServer()) GTEST_SKIP() << "the file copies of the file engine's compaction";
  const qint64 sizeBefore = QFileInfo(company).size();
  std::atomic<bool> writing{false}, written{false};
  std::thread late;
  dx::app::CompactHooks hooks;
  hooks.beforeWriteBack = [&] {
    late = std::thread([&] {
      if (dx::openDatabase("late_writer", company).ok) {
        writing = true;
        written = QSqlQuery(QSqlDatabase::database("late_writer")).exec("INSERT INTO dKplan (kplKonto) VALUES ('555')");
      }
      dx::closeDatabase("late_writer");
    });
    while (!writing) QThread::msleep(1);
    QThread::msleep(300);
    EXPECT_FALSE(written);  // still waiting
  };
  QString error;
  const bool compacted = dx::app::compactCompanyDatabase(&error, hooks);
  late.join();
  ASSERT_TRUE(compacted) << error.toStdString();
  EXPECT_TRUE(written);
  EXPECT_EQ(dump(db(), "SELECT kplKonto FROM dKplan ORDER BY kplKonto"), (QStringList{"100", "12000", "555"}));
  EXPECT_EQ(dump(db(), "SELECT * FROM dNalog ORDER BY rowid"), journal);
  EXPECT_LT(QFileInfo(company).size(), sizeBefore);
  EXPECT_TRUE(workFilesBeside(company).isEmpty());
}

// A file that another copy kept in the rollback journal until now (it held
// a transaction at every opening) switches to WAL mode for the compaction;
// another user who keeps the write lock past the busy time refuses it.
TEST_F(CompactionTest, AFileInTheRollbackJournalSwitchesAndABusyFileIsRefused) {
  if (dxtest::onServer()) GTEST_SKIP() << "the file copies of the file engine's compaction";
  run("PRAGMA journal_mode=DELETE");
  ASSERT_FALSE(dx::isWal(db()));
  QString error;
  ASSERT_TRUE(dx::app::compactCompanyDatabase(&error)) << error.toStdString();
  EXPECT_EQ(dump(db(), "SELECT * FROM dNalog ORDER BY rowid"), journal);
  EXPECT_TRUE(dx::isWal(db()));

  const QByteArray before = fileHash(company);
  ASSERT_TRUE(dx::openDatabase("holder", company).ok);
  QSqlDatabase holder = QSqlDatabase::database("holder");
  ASSERT_TRUE(QSqlQuery(holder).exec("BEGIN IMMEDIATE"));
  QElapsedTimer waited;
  waited.start();
  EXPECT_FALSE(dx::app::compactCompanyDatabase(&error));
  EXPECT_GE(waited.elapsed(), dx::kBusyTimeoutMs - 100);
  EXPECT_EQ(error, QString("%1\nBazata na podatoci ostanuva nepromeneta.").arg(dx::kDbTextBusy));
  QSqlQuery(holder).exec("ROLLBACK");
  dx::closeDatabase("holder");
  EXPECT_EQ(fileHash(company), before);
  EXPECT_TRUE(workFilesBeside(company).isEmpty());
}

TEST_F(CompactionTest, RebuildCompactsThenClosesTheSession) {
  ASSERT_TRUE(dx::app::runRebuild()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.texts(), QStringList{"Zadolzitelno izlezete od programot !!! "});
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Information);
  // Every session connection and the rights row are closed.
  EXPECT_FALSE(dx::bazaFirma().isOpen());
  EXPECT_FALSE(dx::bazaPristap().isOpen());
  EXPECT_FALSE(dx::bazaNaslov().isOpen());
  EXPECT_FALSE(dx::firma().DozvoliKorisnik.open);
  ASSERT_TRUE(dx::openDatabase("rebuild_check", company).ok);
  EXPECT_EQ(dump(QSqlDatabase::database("rebuild_check"), "SELECT * FROM dNalog ORDER BY rowid"), journal);
  dx::closeDatabase("rebuild_check");
  // The file engine keeps the copy it compacted from; the server compacts in place.
  EXPECT_EQ(QFileInfo::exists(dx::app::compactionBackupPath(company)), !dxtest::onServer());
}

// Codes an earlier build stored twice, once with trailing blanks: the file
// opens and works as it is, and the repair window's check names each twin
// with its table and the keys as stored (letter case folded as keys compare).
TEST_F(CompactionTest, TheRepairCheckNamesCodesStoredTwiceWithTrailingBlanks) {
  run("INSERT INTO dKplan (kplKonto) VALUES ('74002'), ('74002 ')");
  run("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('TW1', 'x'), ('tw1  ', 'y')");
  QStringList twins = dx::app::keyTwins(db());
  twins.sort();
  EXPECT_EQ(twins, (QStringList{"dArtikal.artKluc: \"TW1\", \"tw1  \"", "dKplan.kplKonto: \"74002\", \"74002 \""}));
  ASSERT_TRUE(dx::app::runRebuild()) << msgs.texts().join("\n").toStdString();
  ASSERT_EQ(msgs.texts().size(), 2);
  EXPECT_TRUE(msgs.texts()[0].startsWith(QString(dx::app::kKeyTwinsText) + "\n"));
  EXPECT_TRUE(msgs.texts()[0].contains("dKplan.kplKonto: \"74002\", \"74002 \""));
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Warning);
  EXPECT_EQ(msgs.texts()[1], "Zadolzitelno izlezete od programot !!! ");
  // The repair keeps both rows: which one stays is the user's choice.
  ASSERT_TRUE(dx::openDatabase("twins_check", company).ok);
  EXPECT_EQ(count(QSqlDatabase::database("twins_check"), "dKplan WHERE kplKonto LIKE '74002%'"), 2);
  dx::closeDatabase("twins_check");
}

// On the server the compaction is the server's VACUUM ANALYZE: every row
// stays, the session goes on, and no file copy is made.
TEST_F(CompactionTest, OnTheServerTheServerCompactsInPlace) {
  if (!dxtest::onServer()) GTEST_SKIP() << "the server's own compaction";
  auto maintained = [&] {
    return dump(db(), "SELECT last_vacuum IS NOT NULL, last_analyze IS NOT NULL FROM pg_stat_user_tables "
                      "WHERE relname = 'dnalog'");
  };
  ASSERT_EQ(maintained(), QStringList{"false|false"});
  msgs.answers = {MsgAnswer::Yes};
  ASSERT_TRUE(dx::app::runRepairDatabase()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.texts(), (QStringList{"Ne ja popravajte bazata 2 i poveke pati edno po drugo !!!\nDali prodolzuvate ?",
                                       "zavrsi"}));
  EXPECT_EQ(maintained(), QStringList{"true|true"});
  EXPECT_EQ(dump(db(), "SELECT * FROM dNalog ORDER BY rowid"), journal);
  EXPECT_EQ(count(db(), "dKplan"), 2);
  run("INSERT INTO dKplan (kplKonto) VALUES ('200')");
  EXPECT_FALSE(QFileInfo::exists(dx::app::compactionBackupPath(company)));

  // Work of the session still open: nothing starts, and the user is told.
  {
    dx::Transaction open(db());
    ASSERT_TRUE(open.ok());
    msgs.clear();
    msgs.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(dx::app::runRepairDatabase());
    EXPECT_TRUE(msgs.lastText().startsWith("Popravkata na bazata ne uspea.\nKompaktiranjeto ne uspea:"));
    EXPECT_TRUE(msgs.lastText().endsWith("Bazata na podatoci ostanuva nepromeneta.")) << msgs.lastText().toStdString();
  }
  EXPECT_EQ(count(db(), "dKplan"), 3);
}

// The repair window's check on the server reads the shape and every table:
// what it finds is shown, and the repair (every index of the program's
// tables rebuilt, then the compaction) still runs and closes the session.
TEST_F(CompactionTest, OnTheServerTheRepairWindowsCheckReportsWhatItFinds) {
  if (!dxtest::onServer()) GTEST_SKIP() << "the server's own check";
  run("ALTER TABLE dKplan RENAME COLUMN kplOpis TO kplOpisStar");
  // A rebuilt index is written anew: its storage changes.
  const QString indexFiles = "SELECT c.relfilenode FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                             "WHERE i.indrelid = 'dnalog'::regclass ORDER BY c.relname";
  const QStringList before = dump(db(), indexFiles);
  ASSERT_FALSE(before.isEmpty());
  ASSERT_TRUE(dx::app::runRebuild());
  EXPECT_EQ(msgs.texts(), (QStringList{"Proverkata na bazata najde greski:\nVo tabelata dKplan ja nema kolonata kplOpis.",
                                       "Zadolzitelno izlezete od programot !!! "}));
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Warning);
  EXPECT_FALSE(dx::bazaFirma().isOpen());
  ASSERT_TRUE(dx::openDatabase("rebuild_check", company).ok);
  const QStringList after = dump(QSqlDatabase::database("rebuild_check"), indexFiles);
  dx::closeDatabase("rebuild_check");
  ASSERT_EQ(after.size(), before.size());
  for (const QString& f : after) EXPECT_FALSE(before.contains(f)) << f.toStdString();
}

// ---- Backup of all databases ----------------------------------------------

TEST_F(MaintenanceTest, ProtectCopiesEveryDatabaseIntoAFolderOfItsOwn) {
  fillCodeLists();
  ASSERT_FALSE(dx::exec(dx::bazaPristap(), "INSERT INTO datPristap (dozVraboten) VALUES ('NOV')").lastError().isValid());
  // The new rows are in the write-ahead logs still; the copies have them.
  if (!dxtest::onServer()) {
    ASSERT_GT(QFileInfo(company + "-wal").size(), 0);
    ASSERT_GT(QFileInfo(dx::rightsDbPath() + "-wal").size(), 0);
  }
  QString folder;
  QString error;
  ASSERT_TRUE(dx::app::backupAllDatabases(&folder, &error)) << error.toStdString();
  EXPECT_TRUE(folder.startsWith(dx::kFolder() + "/Backup/"));
  for (const char* rel : {"C/Tervik/Naslov.db", "C/Tervik/Veveza.db"})
    EXPECT_TRUE(dx::isSqliteFile(folder + "/" + rel) && isOneWholeFile(folder + "/" + rel)) << rel;
  if (dxtest::onServer()) {
    // The server's databases are its archives, checked further below.
    EXPECT_EQ(QDir(folder + "/K").entryList(QDir::Files), QStringList{"Pristap.dump"});
    EXPECT_EQ(QDir(folder + "/K/2013").entryList(QDir::Files), QStringList{"abc.dump"});
  } else {
    for (const char* rel : {"K/2013/abc.db", "K/Pristap.db"})
      EXPECT_TRUE(dx::isSqliteFile(folder + "/" + rel) && isOneWholeFile(folder + "/" + rel)) << rel;
    QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "backup_check");
    copy.setDatabaseName(folder + "/K/2013/abc.db");
    ASSERT_TRUE(copy.open());
    EXPECT_EQ(count(copy, "dKplan"), 2);
    copy.close();
    copy.setDatabaseName(folder + "/K/Pristap.db");
    ASSERT_TRUE(copy.open());
    EXPECT_EQ(count(copy, "datPristap"), 1);
    copy.close();
    copy = QSqlDatabase();
    QSqlDatabase::removeDatabase("backup_check");
  }

  // A second backup at once goes into another folder.
  ASSERT_TRUE(dx::app::runProtect());
  EXPECT_EQ(msgs.texts(), QStringList{"Zastitata na podatocite zavrsi"});
  EXPECT_EQ(msgs.shown.back().title, "Zastita na podatoci");
  EXPECT_EQ(QDir(dx::kFolder() + "/Backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
  EXPECT_TRUE(db().isOpen());
}


// A backup stopped between two databases leaves no backup folder at all.
TEST_F(MaintenanceTest, AProtectStoppedMidwayLeavesNoBackup) {
  fillCodeLists();
  dxtest::StopAfter stop(2);
  msgs.clear();
  EXPECT_FALSE(dx::app::runProtect({}, stop));
  EXPECT_EQ(msgs.texts(), QStringList{dx::kMsgStoppedNothingWritten});
  EXPECT_EQ(stop.totals, (QList<qint64>{4}));
  EXPECT_EQ(QDir(dx::kFolder() + "/Backup").entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{});
  EXPECT_TRUE(db().isOpen());
}

// Backup folders whose dated name a backup has given.
QStringList datedBackups() {
  return QDir(dx::kFolder() + "/Backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}
QStringList workBackups() {
  return QDir(dx::kFolder() + "/Backup").entryList({".work-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A backup killed midway leaves no folder that looks complete; the next
// backup removes what it left and makes a whole one, leaving alone the work
// folder of a backup that is still running.
TEST_F(MaintenanceTest, ABackupKilledMidwayLeavesNoFolderThatLooksComplete) {
  fillCodeLists();
  for (int run = 0; run < 2; ++run) {
    QProcess probe;
    probe.start(DX_BACKUP_PROBE, {company});
    ASSERT_TRUE(probe.waitForFinished(60000));
    ASSERT_EQ(probe.exitStatus(), QProcess::CrashExit) << probe.readAllStandardError().toStdString();
  }
  EXPECT_TRUE(datedBackups().isEmpty()) << datedBackups().join(", ").toStdString();
  ASSERT_FALSE(workBackups().isEmpty());  // what the killed backups left

  // A backup running in another copy of the program, holding its lock.
  const QString base = dx::kFolder() + "/Backup";
  ASSERT_TRUE(QDir().mkpath(base + "/.work-19990101-000000"));
  QLockFile running(base + "/.work-19990101-000000.lock");
  ASSERT_TRUE(running.tryLock(0));

  QString folder, error;
  ASSERT_TRUE(dx::app::backupAllDatabases(&folder, &error)) << error.toStdString();
  EXPECT_EQ(workBackups(), QStringList{".work-19990101-000000"});
  ASSERT_EQ(datedBackups(), QStringList{QFileInfo(folder).fileName()});
  for (const char* rel : {"C/Tervik/Naslov.db", "C/Tervik/Veveza.db"})
    EXPECT_TRUE(dx::app::checkIntegrity(folder + "/" + rel) && isOneWholeFile(folder + "/" + rel)) << rel;
  if (dxtest::onServer()) {
    for (const char* rel : {"K/2013/abc.dump", "K/Pristap.dump"})
      EXPECT_TRUE(dx::server::checkDump(folder + "/" + rel, &error)) << rel << ": " << error.toStdString();
  } else {
    for (const char* rel : {"K/2013/abc.db", "K/Pristap.db"})
      EXPECT_TRUE(dx::app::checkIntegrity(folder + "/" + rel) && isOneWholeFile(folder + "/" + rel)) << rel;
  }
  EXPECT_TRUE(QDir(folder).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// The backup holds every database of the root: the other companies of the
// year, those of another year, a warehouse database and the template of
// the common code lists, each at its place, as a whole copy (on the server
// its archive).  Folders that are no year add nothing.
TEST_F(MaintenanceTest, TheBackupHoldsEveryCompanyOfEveryYear) {
  const QString druga = makeCompany(2013, "druga");
  makeCompany(2013, "Magacin-abc");
  makeCompany(2013, "_sifrarnici");
  makeCompany(2012, "lani");
  ASSERT_TRUE(dx::openDatabase("druga", druga).ok);
  ASSERT_FALSE(dx::exec(QSqlDatabase::database("druga"), "INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('100', 'Kasa')")
                   .lastError()
                   .isValid());
  dx::closeDatabase("druga");
  // A copy in a folder that is no year is no database of the root.
  ASSERT_TRUE(dx::schema::createDatabase(dx::schema::DbKind::Company, dx::kFolder() + "/Bilansi/abc/abc.db"));

  QString folder, error;
  QStringList leftOut{"nothing yet"};
  dxtest::StopAfter progress;
  dx::app::BackupHooks hooks;
  hooks.progress = &progress;
  ASSERT_TRUE(dx::app::backupAllDatabases(&folder, &error, hooks, &leftOut)) << error.toStdString();
  EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join("\n").toStdString();
  EXPECT_EQ(progress.totals, (QList<qint64>{8}));  // the four of the session and four more
  const QString kind = dxtest::onServer() ? "dump" : "db";
  auto files = [](const QString& f) { return QDir(f).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase); };
  // On the server the names are the databases' own, in small letters.
  const QString warehouse = dxtest::onServer() ? "magacin-abc." : "Magacin-abc.";
  EXPECT_EQ(files(folder + "/K/2013"), (QStringList{"_sifrarnici." + kind, "abc." + kind, "druga." + kind, warehouse + kind}));
  EXPECT_EQ(files(folder + "/K/2012"), QStringList{"lani." + kind});
  EXPECT_EQ(files(folder + "/K"), QStringList{"Pristap." + kind});
  EXPECT_FALSE(QFileInfo::exists(folder + "/K/Bilansi"));
  if (dxtest::onServer()) {
    for (const QString& f : {"/K/2013/druga.dump", "/K/2012/lani.dump"})
      EXPECT_TRUE(dx::server::checkDump(folder + f, &error)) << f.toStdString() << ": " << error.toStdString();
    return;
  }
  for (const QString& f : files(folder + "/K/2013"))
    EXPECT_TRUE(dx::app::checkIntegrity(folder + "/K/2013/" + f) && isOneWholeFile(folder + "/K/2013/" + f)) << f.toStdString();
  QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "backup_check");
  copy.setDatabaseName(folder + "/K/2013/druga.db");
  ASSERT_TRUE(copy.open());
  EXPECT_EQ(dump(copy, "SELECT kplKonto, kplOpis FROM dKplan"), QStringList{"100|Kasa"});
  copy.close();
  copy = QSqlDatabase();
  QSqlDatabase::removeDatabase("backup_check");
}

// A company of the root that cannot be copied whole (a damaged file) is
// left out and named in the closing message; every other database goes in.
// Without the open company there is no backup at all.
TEST_F(MaintenanceTest, ADamagedCompanyIsLeftOutAndNamed) {
  if (dxtest::onServer()) GTEST_SKIP() << "a damaged file";
  makeCompany(2013, "druga");
  const QString damaged = makeCompany(2012, "ostetena");
  ASSERT_TRUE(dx::openDatabase("ostetena", damaged).ok);
  for (int i = 0; i < 300; ++i)
    dx::exec(QSqlDatabase::database("ostetena"), "INSERT INTO dKplan (kplKonto, kplOpis) VALUES (?, ?)",
             {QString::number(10000 + i), QString(200, 'x')});
  dx::exec(QSqlDatabase::database("ostetena"), "PRAGMA wal_checkpoint(TRUNCATE)");
  dx::closeDatabase("ostetena");
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 8 * 4096);
    f.seek(f.size() / 2);
    f.write(QByteArray(3 * 4096, '\x5a'));
  }
  msgs.clear();
  EXPECT_TRUE(dx::app::runProtect());
  const QStringList backups = datedBackups();
  ASSERT_EQ(backups.size(), 1);
  const QString folder = dx::kFolder() + "/Backup/" + backups[0];
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Warning);
  EXPECT_EQ(msgs.shown.back().title, "Zastita na podatoci");
  // How many of how many, the folder, then the database left out.
  const QStringList lines = msgs.lastText().split('\n');
  ASSERT_EQ(lines.size(), 5) << msgs.lastText().toStdString();
  EXPECT_TRUE(lines[0].startsWith("Zastiteni bazi: ")) << lines[0].toStdString();
  EXPECT_EQ(lines[1], QString(dx::app::kMsgProtectLeftOut).arg(QDir::toNativeSeparators(folder)));
  EXPECT_EQ(lines[3], dx::app::kProtectClosing.leftOut);
  // The database, then why (SQLite's word on the damaged file).
  EXPECT_TRUE(lines[4].startsWith(damaged + ": ") || lines[4].startsWith("Bazata " + damaged + " e ostetena: "))
      << lines[4].toStdString();
  EXPECT_TRUE(lines[4].contains("malformed") || lines[4].contains("ostetena")) << lines[4].toStdString();
  EXPECT_FALSE(msgs.lastText().contains("zavrsi"));
  EXPECT_FALSE(QFileInfo::exists(folder + "/K/2012/ostetena.db"));
  EXPECT_TRUE(QDir(folder + "/K/2012").entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty());
  for (const char* rel : {"K/2013/abc.db", "K/2013/druga.db", "K/Pristap.db", "C/Tervik/Naslov.db"})
    EXPECT_TRUE(dx::app::checkIntegrity(folder + "/" + rel)) << rel;
}

// Row counts of every table of a database.
QStringList rowCounts(const QSqlDatabase& db) {
  QStringList tables, out;
  EXPECT_TRUE(dx::Dialect::tableNames(db, &tables));
  for (const QString& t : tables) out << QString("%1=%2").arg(t.toLower()).arg(count(db, dx::quoteIdent(t)));
  return out;
}

// On the server the backup holds the server's archives of the company and
// rights databases: each restores into an empty database with every row.
TEST_F(MaintenanceTest, OnTheServerTheBackupsArchivesRestore) {
  if (!dxtest::onServer()) GTEST_SKIP() << "the server's archives";
  fillCodeLists();
  for (int i = 1; i <= 50; ++i) line("F", 1, i, "12000", i);
  QString folder, error;
  ASSERT_TRUE(dx::app::backupAllDatabases(&folder, &error)) << error.toStdString();

  const QString pgRestore = dx::server::program("pg_restore", &error);
  ASSERT_FALSE(pgRestore.isEmpty()) << error.toStdString();
  const dx::server::Setting s = dx::server::setting();
  const std::pair<const char*, QString> archives[] = {{"K/2013/abc.dump", company}, {"K/Pristap.dump", dx::rightsDbPath()}};
  int n = 0;
  for (const auto& [rel, path] : archives) {
    SCOPED_TRACE(rel);
    const QString restored = s.prefix + QString("restored%1").arg(++n);
    ASSERT_TRUE(dx::server::createDatabase(restored, [](const QSqlDatabase&, QString*) { return true; }, &error))
        << error.toStdString();
    QProcess p;
    p.start(pgRestore, {"--no-owner", "--exit-on-error", "--host=" + s.host, "--port=" + QString::number(s.port),
                        "--username=" + s.user, "--dbname=" + restored, folder + "/" + rel});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(dx::openServerDatabase("restored", restored, 1000, s).ok);
    ASSERT_TRUE(dx::openDatabase("original", path).ok);
    const QStringList original = rowCounts(QSqlDatabase::database("original"));
    EXPECT_EQ(rowCounts(QSqlDatabase::database("restored")), original);
    EXPECT_TRUE(original.contains(rel == QString("K/Pristap.dump") ? "datpristap=0" : "dnalog=50")) << original.join(" ").toStdString();
    dx::closeDatabase("restored");
    dx::closeDatabase("original");
  }
}

// A backup whose archive cannot be made says why and leaves no folder at
// all: the server down, pg_dump missing, pg_dump failing, and an archive
// that does not read through.
TEST_F(MaintenanceTest, OnTheServerAFailedArchiveSaysSoAndLeavesNoFolder) {
  if (!dxtest::onServer()) GTEST_SKIP() << "the server's archives";
  const dx::server::Setting usable = dx::server::setting();
  QString error;
  const QString pgRestore = dx::server::program("pg_restore", &error);
  ASSERT_FALSE(pgRestore.isEmpty()) << error.toStdString();
  auto programs = [&](const QString& name, const QByteArray& pgDump) {
    const QString bin = root->path() + "/" + name;
    QDir().mkpath(bin);
    if (!pgDump.isEmpty()) {
      QFile f(bin + "/pg_dump");
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\n" + pgDump);
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QFile::link(pgRestore, bin + "/pg_restore");
    }
    return bin;
  };
  const QString database = dx::server::companyDatabase(2013, "abc");
  struct Case {
    const char* name;
    QString bin;
    QString message;  // after "Zastitata na podatocite ne uspea.\n"
  };
  const Case cases[] = {
      {"server down", {}, QString(dx::server::kMsgServerDown).arg(root->path() + "/no-server:5999")},
      {"missing", programs("empty", {}), "Programot pg_dump ne e najden na ovoj kompjuter"},
      {"failing", programs("failing", "echo 'pg_dump: error: nema vrska' >&2\nexit 1\n"),
       QString("Kopijata na bazata %1 ne moze da se napravi: pg_dump: error: nema vrska").arg(database)},
      {"spoilt archive",
       programs("spoilt", "for a in \"$@\"; do case \"$a\" in --file=*) printf 'PGDMP nisto' > \"${a#--file=}\";; esac; done\n"),
       "Kopijata " + dx::kFolder() + "/Backup/.work-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dx::server::Setting s = usable;
    s.bin = c.bin;
    if (c.bin.isEmpty()) {
      s.host = root->path() + "/no-server";
      s.port = 5999;
    }
    dx::server::writeSetting(s);
    msgs.clear();
    EXPECT_FALSE(dx::app::runProtect());
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.lastText().startsWith("Zastitata na podatocite ne uspea.\n" + c.message)) << msgs.lastText().toStdString();
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
    EXPECT_TRUE(QDir(dx::kFolder() + "/Backup").entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  }
  dx::server::writeSetting(usable);
  EXPECT_TRUE(dx::app::runProtect());
}

// ---- Windows --------------------------------------------------------------

namespace windows_test {

QString captionOf(QWidget* w, const char* name) {
  auto* c = w->findChild<QWidget*>(name);
  return c ? dx::cyr::caption(c) : QString("<missing %1>").arg(name);
}

void click(QWidget* w, const char* name) {
  auto* b = w->findChild<QPushButton*>(name);
  ASSERT_NE(b, nullptr) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

class MaintenanceWindowsTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    dx::app::registerMaintenanceWindows();
    savedHost = dx::app::dispatchHost();
  }
  void TearDown() override {
    dx::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dx::report::setReportSinkForTests({});
    dx::app::setDispatchHost(savedHost);
    MaintenanceTest::TearDown();
  }
  dx::app::DispatchHost savedHost;
};

TEST_F(MaintenanceWindowsTest, EachWindowHasItsTitleAndCaptions) {
  struct Case {
    const char* window;
    const char* title;
    std::vector<std::pair<const char*, const char*>> captions;
  };
  const Case cases[] = {
      {"frmPomos", "Pomos",
       {{"lblUpatstvo", "Upatstvo"}, {"cmdOpsto", "Op{to"}, {"cmdDizivevaz", "1. Dizivevaz"},
        {"cmdMaterijalno", "2. Materijalno"}, {"cmdMagacin", "3. Magacinsko"}, {"cmdPlata", "4. Plata"},
        {"cmdOsnovni", "5. Osnovni sredstva"}, {"cmdBlagajna", "6. Blagajna"}, {"cmdVirmani", "7. Virmani"},
        {"cmdSifrarnici", "8. Pristap do podatoci"},
        {"cmdRazliki", "     razliki pome|u        DOS i Vindovs verziite"},
        {"cmdBrisi", "Izbri{i gi site Vidovi     Kasa Primi / Isplati     i Kontniot Plan"},
        {"cmdBrisi1", "Izbri{i gi site definicii na BILANSI"}, {"cmdPopravi", "popravi ja bazata"},
        {"cmdIzlez", "izlezi"}}},
      {"frmZaKlienti", "Export na Podatoci za Klienti",
       {{"cmdKontiraj", "Podgotvi gi podatocite za prenos kaj klientot"}, {"cmdIzlez", "Izlezi"}}},
      {"frmPolkRabat", "Pomosen program", {{"Command1", "popravi rabat"}, {"Command2", "izlezi"}}},
      {"frmRebuild", "Popravka na baza na podatoci",
       {{"Label1", "Popravka na podatocite  ( reindeksirawe )"}, {"cmdPopravi", "popravi"}, {"cmdIzlezi", "izlezi"}}},
      {"frmZastita", "Zastita na podatoci",
       {{"Label1", "Za{tita na bazite na podatoci"}, {"cmdSnimi", "za{titi"}, {"cmdIzlez", "izlezi"}}},
      {"frmAvtor", "Za avtorot", {{"cmdIzlez", "Izlezi"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    QWidget* w = dx::showWindow(c.window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), c.title);
    for (const auto& [name, caption] : c.captions) EXPECT_EQ(captionOf(w, name), caption) << name;
    EXPECT_EQ(dx::showWindow(c.window), w);  // one instance
  }
  // The texts of the repair and backup windows are shown in the display font.
  auto* text = dx::findWindow("frmRebuild")->findChild<QPlainTextEdit*>("Text1");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->toPlainText().contains(dx::cyr::toDisplay("So ovaa procedura se vr{i popravka na o{tetenata baza.")));
  EXPECT_TRUE(text->toPlainText().endsWith(dx::cyr::toDisplay("Vi blagodarime.")));
  text = dx::findWindow("frmZastita")->findChild<QPlainTextEdit*>("Text1");
  EXPECT_TRUE(text->toPlainText().contains(dx::cyr::toDisplay("Molime koristete ja najmalku dva pati nedelno.")));
}

TEST_F(MaintenanceWindowsTest, ManualButtonsPrintTheirTemplatesWithoutACompany) {
  dx::closeDatabase(dx::kBazaFirma);
  dx::resetSession();
  std::vector<dx::report::ReportRun> runs;
  dx::report::setReportSinkForTests([&](const dx::report::ReportRun& r) { runs.push_back(r); });
  QWidget* w = dx::showWindow("frmPomos");
  const std::pair<const char*, const char*> manuals[] = {
      {"cmdOpsto", "crOpsto"},     {"cmdDizivevaz", "crDizivevaz"}, {"cmdMaterijalno", "crMaterijalno"},
      {"cmdMagacin", "crMagacin"}, {"cmdPlata", "crPlata"},         {"cmdOsnovni", "crOsnSr"},
      {"cmdBlagajna", "crBlagajna"}, {"cmdVirmani", "crVirmani"},   {"cmdSifrarnici", "crPristap"},
      {"cmdRazliki", "crPromeni"},
  };
  for (const auto& [button, name] : manuals) {
    SCOPED_TRACE(button);
    runs.clear();
    click(w, button);
    ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(runs[0].templateFile, QString("J:\\Pomos\\%1.rpt").arg(name));
    EXPECT_TRUE(runs[0].templateOnly);
    EXPECT_EQ(QFileInfo(runs[0].templatePath).completeBaseName(), name);
    EXPECT_GE(runs[0].pageCount, 1);
    // The manual's lines are plain text: no line was read as a field.
    QFile f(runs[0].templatePath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString error;
    const auto t = dx::report::parseTemplate(QString::fromUtf8(f.readAll()), &error);
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_GE(t->headings.size(), 3u);
    for (const auto& line : t->headings)
      for (const auto& piece : line.pieces) EXPECT_FALSE(piece.field) << line.text.toStdString();
  }
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
}

TEST_F(MaintenanceWindowsTest, ButtonsRunTheirWork) {
  fillCodeLists();
  line("F", 1, 1, "12000", 45);
  run("INSERT INTO dDobkup (dobKluc, dobPatnik) VALUES (45, 3)");

  QWidget* pomos = dx::showWindow("frmPomos");
  setPristap(3);
  click(pomos, "cmdBrisi");
  click(pomos, "cmdBrisi1");
  EXPECT_EQ(msgs.texts(), (QStringList{"Nemate dozvola za Pristap", "Nemate dozvola za Pristap"}));
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(pomos, "cmdPopravi");
  EXPECT_EQ(msgs.lastText(), "zavrsi");
  EXPECT_EQ(QFileInfo::exists(dx::app::compactionBackupPath(company)), !dxtest::onServer());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  msgs.clear();
  click(dx::showWindow("frmPolkRabat"), "Command1");
  EXPECT_EQ(msgs.texts(), QStringList{"prevzemanjeto 1 zavrsi uspesno !"});
  EXPECT_EQ(dx::scalar(db(), "SELECT nalPatnik FROM dNalog").toInt(), 3);

  msgs.clear();
  click(dx::showWindow("frmRebuild"), "cmdPopravi");
  EXPECT_EQ(msgs.texts(), QStringList{"Zadolzitelno izlezete od programot !!! "});
  EXPECT_FALSE(db().isOpen());

  // The backup still works with the session closed.
  msgs.clear();
  QPointer<QWidget> zastita = dx::showWindow("frmZastita");
  click(zastita, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), QStringList{"Zastitata na podatocite zavrsi"});
  EXPECT_EQ(dx::findWindow("frmZastita"), nullptr);
}

TEST_F(MaintenanceWindowsTest, ExportWindowExportsAndItsExitEndsTheProgram) {
  int exits = 0;
  dx::app::DispatchHost host = savedHost;
  host.exitProgram = [&] { ++exits; };
  dx::app::setDispatchHost(host);

  QWidget* w = dx::showWindow("frmZaKlienti");
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts(), QStringList{"Zavrsi"});
  EXPECT_TRUE(dx::isSqliteFile(dx::app::clientExportPath(company)));
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(db().isOpen());

  click(w, "cmdIzlez");
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(dx::findWindow("frmZaKlienti"), nullptr);

  // Exit without an export ends the program too.
  click(dx::showWindow("frmZaKlienti"), "cmdIzlez");
  EXPECT_EQ(exits, 2);
}

}  // namespace windows_test

}  // namespace maint_test
