// The table copier on a pair of small company databases: each algorithm,
// the columns it writes into new and into found rows, the conditions and
// transforms of a rule, text and number keys, tables and columns that one
// side lacks, and a copy that fails rolled back whole.  The source is
// opened only as a company database of the data root.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/dialect.h"
#include "common/core/paths.h"
#include "testenv.h"
#include "transfer/core/copier.h"

using namespace dx::transfer;

class Copier : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    srcPath = makeCompany(2013, "stara");
    dstPath = makeCompany(2014, "nova");
    ASSERT_TRUE(dx::openDatabase("cp_src", srcPath).ok);
    ASSERT_TRUE(dx::openDatabase("cp_dst", dstPath).ok);
  }
  void TearDown() override {
    dx::closeDatabase("cp_src");
    dx::closeDatabase("cp_dst");
    DxTest::TearDown();
  }
  QSqlDatabase src() const { return QSqlDatabase::database("cp_src", false); }
  QSqlDatabase dst() const { return QSqlDatabase::database("cp_dst", false); }
  static void put(const QSqlDatabase& db, const QString& sql, const QVariantList& v = {}) {
    QSqlQuery q = dx::exec(db, sql, v);
    ASSERT_FALSE(q.lastError().isValid()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  CopyReport copy(const std::vector<CopyRule>& rules) { return copyTables(src(), dst(), rules, "nova.db"); }
  QString srcPath, dstPath;
};

namespace {

QStringList reasons(const CopyReport& r) {
  QStringList out;
  for (const LeftOut& l : r.leftOut) out << l.table + ": " + l.reason;
  return out;
}

CopyRule banks() {
  CopyRule r;
  r.table = "dBanka";
  r.key = {{"banKluc", KeyType::Number}};
  r.columns = {"banKluc", "banIme", "banZiro", "banDanbr"};
  return r;
}

CopyRule articles() {
  CopyRule r;
  r.table = "dArtikal";
  r.key = {{"artKluc", KeyType::Text}};
  r.columns = {"artKluc", "artOpis", "artTarifa"};
  return r;
}

CopyRule chart(Algorithm a) {
  CopyRule r;
  r.table = "dKplan";
  r.algorithm = a;
  r.key = {{"kplKonto", KeyType::Text}};
  r.columns = {"kplKonto", "kplNaziv", "kplOpis", "kplKnizi", "kplPartner", "kplDevizno", "kplProf"};
  r.description = "kplOpis";
  return r;
}

CopyRule rules(int fromScheme, int toScheme) {
  CopyRule r;
  r.table = "dBilansi";
  r.algorithm = Algorithm::Append;
  r.key = {{"bilBilans", KeyType::Number}, {"bilAOP", KeyType::Number}, {"bilKonto", KeyType::Text}};
  r.columns = {"bilBilans", "bilAOP", "bilKonto", "bilAOPopis"};
  r.filters = {{"bilBilans", RowFilter::Op::GreaterOrEqual, double(fromScheme)},
               {"bilBilans", RowFilter::Op::LessOrEqual, double(toScheme)}};
  return r;
}

}  // namespace

TEST_F(Copier, KeyedInsertAddsMissingKeysAndLeavesFoundRows) {
  put(src(), "INSERT INTO dBanka (banKluc, banIme, banZiro) VALUES (1, 'Stopanska', '200'), (2, 'NLB', '210')");
  put(dst(), "INSERT INTO dBanka (banKluc, banIme, banZiro) VALUES (1, 'Stopanska banka AD', '999')");
  // Text keys: "01" and "1" are two articles; "a'b" finds "A'B".
  put(src(), "INSERT INTO dArtikal (artKluc, artOpis, artTarifa) VALUES ('01', 'nula eden', 1), ('a''b', 'navodnik', 2),"
             " ('1 ', 'so prazno', 1)");
  put(dst(), "INSERT INTO dArtikal (artKluc, artOpis, artTarifa) VALUES ('1', 'eden', 1), ('A''B', 'postoi', 1)");

  const CopyReport r = copy({banks(), articles()});
  ASSERT_TRUE(r.committed()) << reportLines(r).join("\n").toStdString();
  EXPECT_TRUE(r.complete()) << reasons(r).join("\n").toStdString();
  EXPECT_EQ(dxtest::rows(dst(), "SELECT banKluc, banIme, banZiro FROM dBanka ORDER BY banKluc"),
            (QStringList{"1|Stopanska banka AD|999", "2|NLB|210"}));
  EXPECT_EQ(dxtest::rows(dst(), "SELECT artKluc, artOpis FROM dArtikal ORDER BY artOpis"),
            (QStringList{"1|eden", "01|nula eden", "A'B|postoi", "1 |so prazno"}));
  const TableOutcome* b = r.outcome("dBanka");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->read, 2);
  EXPECT_EQ(b->added, 1);
  EXPECT_EQ(b->unchanged, 1);
  EXPECT_EQ(r.outcome("dArtikal")->unchanged, 1);
}

TEST_F(Copier, KeyedUpdateRewritesTheListedColumnsOfFoundRows) {
  put(src(), "INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis, kplKnizi, kplPatnik) VALUES "
             "('100', 'Ziro', 'Ziro smetka', 1, 0), ('120', NULL, 'Kupuvaci', 1, 0), ('130', 'Novo', 'Novo konto', 1, 1)");
  put(dst(), "INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis, kplKnizi, kplPatnik) VALUES "
             "('100', 'Staro', 'Staro ime', 0, 1), ('120', 'Imase', 'Kupuvaci', 1, 1), ('999', 'Samo', 'Samo tuka', 0, 0)");
  // The partner's first name line is written into new partners only.
  CopyRule partners;
  partners.table = "dDobkup";
  partners.algorithm = Algorithm::KeyedUpdate;
  partners.key = {{"dobKluc", KeyType::Number}};
  partners.columns = {"dobKluc", "dobIme1", "dobIme2", "dobMesto"};
  partners.newOnly = {"dobIme1"};
  put(src(), "INSERT INTO dDobkup (dobKluc, dobIme1, dobIme2, dobMesto) VALUES (5, 'Alfa', 'DOO', 'Skopje'),"
             " (6, 'Beta', NULL, 'Bitola')");
  put(dst(), "INSERT INTO dDobkup (dobKluc, dobIme1, dobIme2, dobMesto) VALUES (5, 'Alfa Trade', 'DOOEL', 'Ohrid')");

  const CopyReport r = copy({chart(Algorithm::KeyedUpdate), partners});
  ASSERT_TRUE(r.complete()) << reportLines(r).join("\n").toStdString();
  // Found accounts take the listed columns (an empty name included) and keep kplPatnik.
  EXPECT_EQ(dxtest::rows(dst(), "SELECT kplKonto, kplNaziv, kplOpis, kplKnizi, kplPatnik FROM dKplan ORDER BY kplKonto"),
            (QStringList{"100|Ziro|Ziro smetka|1|1", "120||Kupuvaci|1|1", "130|Novo|Novo konto|1|0",
                         "999|Samo|Samo tuka|0|0"}));
  EXPECT_EQ(dxtest::rows(dst(), "SELECT dobKluc, dobIme1, dobIme2, dobMesto FROM dDobkup WHERE dobKluc > 1 "
                                "ORDER BY dobKluc"),
            (QStringList{"5|Alfa Trade|DOO|Skopje", "6|Beta||Bitola"}));
  EXPECT_EQ(r.outcome("dKplan")->updated, 2);
  EXPECT_EQ(r.outcome("dKplan")->added, 1);

  // A second run changes nothing more.
  const CopyReport again = copy({chart(Algorithm::KeyedUpdate), partners});
  ASSERT_TRUE(again.complete());
  EXPECT_EQ(again.outcome("dKplan")->updated, 0);
  EXPECT_EQ(again.outcome("dKplan")->added, 0);
  EXPECT_EQ(again.outcome("dDobkup")->updated, 0);
}

TEST_F(Copier, AppendTakesTheRowsOfItsRangeOnceAndPassesOverTheirNaturalKey) {
  put(src(), "INSERT INTO dBilansi (bilBilans, bilAOP, bilKonto, bilAOPopis) VALUES (1, 1, '100', 'Paricni'),"
             " (1, 2, '120', 'Pobaruvanja'), (150, 1, '400', 'MIS'), (99, 3, '130', 'Granica'), (100, 4, '140', 'Granica MIS')");
  put(dst(), "INSERT INTO dBilansi (bilBilans, bilAOP, bilKonto, bilAOPopis) VALUES (1, 2, '120', 'Svoe')");

  const CopyReport r = copy({rules(0, 99)});
  ASSERT_TRUE(r.complete()) << reportLines(r).join("\n").toStdString();
  EXPECT_EQ(dxtest::rows(dst(), "SELECT bilBilans, bilAOP, bilKonto, bilAOPopis FROM dBilansi ORDER BY bilBilans, bilAOP"),
            (QStringList{"1|1|100|Paricni", "1|2|120|Svoe", "99|3|130|Granica"}));
  EXPECT_EQ(r.outcome("dBilansi")->duplicates, 1);
  EXPECT_EQ(r.outcome("dBilansi")->filtered, 2);

  const CopyReport mis = copy({rules(100, 1000), rules(0, 99)});
  ASSERT_TRUE(mis.complete());
  EXPECT_EQ(dxtest::rows(dst(), "SELECT bilBilans FROM dBilansi ORDER BY bilBilans, bilAOP"),
            (QStringList{"1", "1", "99", "100", "150"}));
  EXPECT_EQ(mis.tables[1].added, 0);
  EXPECT_EQ(mis.tables[1].duplicates, 3);
}

TEST_F(Copier, TransformsDefaultsAndConditionsShapeTheNewRows) {
  put(src(), "INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto) VALUES (7, 'gama', 'Skopje'), (8, 'delta', 'Stip')");
  CopyRule r;
  r.table = "dDobkup";
  r.key = {{"dobKluc", KeyType::Number}};
  r.columns = {"dobKluc", "dobIme1", "dobMesto"};
  r.filters = {{"dobKluc", RowFilter::Op::Greater, 1}};
  r.where = [](const Row& row) { return row.value("dobMesto").toString() != "Stip"; };
  r.transforms = {{"dobIme1", [](const Row& row) { return QVariant(row.value("DOBIME1").toString().toUpper()); }}};
  r.defaults = {{"dobTelefon", QVariant("nema")}};
  const CopyReport out = copy({r});
  ASSERT_TRUE(out.complete()) << reportLines(out).join("\n").toStdString();
  EXPECT_EQ(dxtest::rows(dst(), "SELECT dobKluc, dobIme1, dobMesto, dobTelefon FROM dDobkup WHERE dobKluc > 1"),
            QStringList{"7|GAMA|Skopje|nema"});
  // Partner 1 of the source (the company) and the partner of Stip are passed over.
  EXPECT_EQ(out.outcome("dDobkup")->filtered, 2);
}

TEST_F(Copier, TheConsolidatedChartAddsNothingForADescriptionItHolds) {
  put(src(), "INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('100', ' ziro smetka '), ('200', 'Drugo ime'),"
             " ('300', NULL), ('400', 'Novo')");
  put(dst(), "INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('100', 'ZIRO SMETKA'), ('200', 'Dobavuvaci'),"
             " ('300', 'Nesto')");
  const CopyReport r = copy({chart(Algorithm::Consolidated)});
  ASSERT_TRUE(r.committed()) << reportLines(r).join("\n").toStdString();
  // The chart takes one row per account: the account of another description is named, not added.
  EXPECT_EQ(dxtest::rows(dst(), "SELECT kplKonto, kplOpis FROM dKplan ORDER BY kplKonto"),
            (QStringList{"100|ZIRO SMETKA", "200|Dobavuvaci", "300|Nesto", "400|Novo"}));
  ASSERT_EQ(r.leftOut.size(), 1u);
  EXPECT_TRUE(r.leftOut[0].reason.startsWith("200:")) << r.leftOut[0].reason.toStdString();
  EXPECT_EQ(r.outcome("dKplan")->added, 1);
}

TEST_F(Copier, TheSingleRowIsReplacedOnlyWhenAllowed) {
  put(src(), "INSERT INTO dFirma (firKluc, firAdresa, firPotpisnik) VALUES ('Nova firma', 'Ulica 2', 'Petar')");
  CopyRule r;
  r.table = "dFirma";
  r.algorithm = Algorithm::SingleRow;
  r.label = "Osnovni podat.firma";
  r.key = {{"firKluc", KeyType::Text}};
  r.columns = {"firKluc", "firAdresa"};
  // An empty target takes the source's row.
  ASSERT_TRUE(copy({r}).complete());
  EXPECT_EQ(dxtest::rows(dst(), "SELECT firKluc, firAdresa, firPotpisnik FROM dFirma"), QStringList{"Nova firma|Ulica 2|"});

  put(dst(), "UPDATE dFirma SET firKluc = 'Stara firma', firAdresa = 'Ulica 1', firPotpisnik = 'Ana'");
  const CopyReport kept = copy({r});
  ASSERT_TRUE(kept.committed());
  EXPECT_EQ(kept.leftOut.size(), 1u);
  EXPECT_EQ(dxtest::rows(dst(), "SELECT firKluc, firAdresa FROM dFirma"), QStringList{"Stara firma|Ulica 1"});

  r.replaceSingleRow = true;
  ASSERT_TRUE(copy({r}).complete());
  EXPECT_EQ(dxtest::rows(dst(), "SELECT firKluc, firAdresa, firPotpisnik FROM dFirma"),
            QStringList{"Nova firma|Ulica 2|Ana"});
  EXPECT_EQ(firstRowValue(dst(), "dfirma", "firKluc").toString(), "Nova firma");
}

TEST_F(Copier, MovementsFollowOnlyTheAssetsThisCopyAdded) {
  put(src(), "INSERT INTO dOsnSr (osnKluc, osnNaziv) VALUES (1, 'Kompjuter'), (2, 'Vozilo')");
  put(dst(), "INSERT INTO dOsnSr (osnKluc, osnNaziv) VALUES (1, 'Kompjuter')");
  put(src(), "INSERT INTO dAmort (amoSifra, amoVidPromena, amoOpis) VALUES (1, 1, 'nabavka 1'), (2, 1, 'nabavka 2'),"
             " (2, 5, 'amortizacija 2')");
  CopyRule assets;
  assets.table = "dOsnSr";
  assets.key = {{"osnKluc", KeyType::Number}};
  assets.columns = {"osnKluc", "osnNaziv"};
  CopyRule moves;
  moves.table = "dAmort";
  moves.algorithm = Algorithm::Append;
  moves.columns = {"amoSifra", "amoVidPromena", "amoOpis"};
  moves.onlyForAdded = {"dOsnSr", "amoSifra"};
  ASSERT_TRUE(copy({assets, moves}).complete());
  EXPECT_EQ(dxtest::rows(dst(), "SELECT amoSifra, amoOpis FROM dAmort ORDER BY amoVidPromena"),
            (QStringList{"2|nabavka 2", "2|amortizacija 2"}));
  // A second run adds no asset, so no movement either.
  const CopyReport again = copy({assets, moves});
  EXPECT_EQ(again.outcome("dAmort")->added, 0);
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM dAmort"), QStringList{"2"});
}

TEST_F(Copier, WhatOneSideLacksIsNamedAndTheRestCopied) {
  const dx::Dialect& d = dx::Dialect::of(src());
  put(src(), QString("DROP TABLE %1").arg(d.definedName("dPatniPrevoz")));
  put(dst(), QString("ALTER TABLE %1 DROP COLUMN %2").arg(d.definedName("dBanka"), d.definedName("banDanbr")));
  put(src(), "INSERT INTO dBanka (banKluc, banIme, banDanbr) VALUES (3, 'Halk', '4030')");
  CopyRule transport;
  transport.table = "dPatniPrevoz";
  transport.key = {{"prevKluc", KeyType::Number}};
  transport.columns = {"prevKluc", "prevNaziv"};
  transport.emptyMessage = "Patni-Prevoz od koj prevzemate se prazni !!!";
  CopyRule empty = banks();
  empty.table = "dDelObj";
  empty.key = {{"delKluc", KeyType::Number}};
  empty.columns = {"delKluc", "delIme"};
  empty.emptyMessage = "prazno";
  const CopyReport r = copy({transport, banks(), empty});
  ASSERT_TRUE(r.committed()) << reportLines(r).join("\n").toStdString();
  EXPECT_FALSE(r.complete());
  EXPECT_EQ(reasons(r), (QStringList{QString("dPatniPrevoz: ") + kMsgTableMissingInSource,
                                     "dBanka: " + QString(kMsgColumnMissingInTarget).arg("banDanbr")}));
  EXPECT_EQ(r.emptyMessages, (QStringList{"Patni-Prevoz od koj prevzemate se prazni !!!", "prazno"}));
  EXPECT_EQ(dxtest::rows(dst(), "SELECT banKluc, banIme FROM dBanka"), QStringList{"3|Halk"});
  const QStringList lines = reportLines(r);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains("nova.db"));
}

TEST_F(Copier, AFailureRollsTheWholeCopyBack) {
  put(src(), "INSERT INTO dBanka (banKluc, banIme) VALUES (4, 'Ohridska')");
  put(src(), "INSERT INTO dArtikal (artKluc, artOpis) VALUES ('X1', 'dobar'), ('X2', 'los')");
  dxtest::refuseWrites(dst(), "no_los", "INSERT", "dArtikal", "NEW.artOpis = 'los'", "odbien red");
  const CopyReport r = copy({banks(), articles()});
  dxtest::allowWrites(dst(), "no_los", "dArtikal");
  EXPECT_FALSE(r.committed());
  EXPECT_EQ(r.failedTable, "dArtikal");
  EXPECT_TRUE(r.failure.isDbError());
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM dBanka"), QStringList{"0"});
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM dArtikal"), QStringList{"0"});
  EXPECT_TRUE(reportLines(r).last().startsWith("dArtikal (nova.db): ")) << reportLines(r).last().toStdString();
}

TEST_F(Copier, OnlyAnotherCompanyDatabaseOfTheDataRootIsASource) {
  // A database of another program in a year folder, a file that is no
  // database, a company outside the year folders, the open company, a
  // missing file.
  const QString other = makeCompany(2013, "drugo");
  {
    ASSERT_TRUE(dx::openDatabase("cp_other", other).ok);
    const QSqlDatabase o = QSqlDatabase::database("cp_other", false);
    put(o, QString("DROP TABLE %1").arg(dx::Dialect::of(o).definedName("dDobkup")));
  }
  dx::closeDatabase("cp_other");
  QDir().mkpath(dx::yearFolder(2013));
  QFile junk(QDir(dx::yearFolder(2013)).filePath("tekst.db"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("ova ne e baza");
  junk.close();
  struct Case {
    QString path;
    const char* expect;
  };
  const std::vector<Case> cases{
      {QDir(dx::yearFolder(2013)).filePath("tekst.db"), nullptr},
      {other, kMsgSourceNotCompany},
      {"/tmp/stara.db", kMsgSourceNotUnderRoot},
      {QDir(dx::kFolder()).filePath("stara.db"), kMsgSourceNotUnderRoot},
      {QDir(dx::yearFolder(2013)).filePath("stara.txt"), kMsgSourceNotUnderRoot},
      {QDir(dx::yearFolder(2013)).filePath("../2014/nova.db"), kMsgSourceIsOpenCompany},
      {QDir(dx::yearFolder(2013)).filePath("nema.db"), nullptr},
  };
  for (const Case& c : cases) {
    const auto s = openSource(c.path, dstPath);
    EXPECT_FALSE(s.isOk()) << c.path.toStdString();
    if (c.expect)
      EXPECT_TRUE(s.message().startsWith(QString(c.expect).section('%', 0, 0).trimmed()))
          << c.path.toStdString() << ": " << s.message().toStdString();
  }
  const auto good = openSource(srcPath, dstPath);
  ASSERT_TRUE(good.isOk()) << good.message().toStdString();
  EXPECT_TRUE(dx::isReadOnly(good.value.db().connectionName()));
}
