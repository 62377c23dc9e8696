// The service-document table: a company file of the build before it gains
// the table with its columns and keeps its own rows.  The index of the stock
// lines that carries a store's values per kind, date and group with the
// article, partner and unit of each line: a new company has it, and a file
// of an earlier build gains it in place of the narrower one it replaced.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/money.h"
#include "testenv.h"

namespace {

using dx::schema::DbKind;

class ServiceTableTest : public dxtest::DxTest {};

TEST_F(ServiceTableTest, ACompanyOfTheBuildBeforeGainsItAndKeepsItsRows) {
  const QString p = makeCompany(2013, "usl");
  const char* conn = "usl_evolve";
  ASSERT_TRUE(dx::openDatabase(conn, p).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database(conn, false);
    const dx::Dialect& d = dx::Dialect::of(db);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QString("DROP TABLE %1").arg(d.definedName("dUslugi")))) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('74001', 'Prihodi')"));
    ASSERT_TRUE(dx::schema::recordVersion(
        db, dx::schema::versionStamp(DbKind::Company, dx::schema::programVersion(DbKind::Company) - 1)));
    EXPECT_FALSE(dx::Dialect::hasColumn(db, "dUslugi", "uslBrojDok"));

    const dx::Result r = dx::schema::bringUpToDate(db, DbKind::Company);
    ASSERT_TRUE(r) << r.errorText().toStdString();
    QString problem;
    EXPECT_TRUE(dx::schema::checkShape(db, DbKind::Company, &problem)) << problem.toStdString();
    QSqlQuery w = dx::exec(db,
                           "INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslKolicina, uslCena, uslDanok, "
                           "uslTarifa) VALUES ('F', '00012/13', 1, 2, ?, ?, 1)",
                           {dx::Money::fromDenars(118).toDb(), dx::Money::fromDenars(18).toDb()});
    EXPECT_FALSE(w.lastError().isValid()) << w.lastError().text().toStdString();
    EXPECT_EQ(dxtest::rows(db, "SELECT uslBrojDok, uslDeviza, uslCena, uslPatnik FROM dUslugi"),
              QStringList{"00012/13|MKD|1180000|0"});
    EXPECT_EQ(dxtest::rows(db, "SELECT kplOpis FROM dKplan WHERE kplKonto = '74001'"), QStringList{"Prihodi"});
  }
  dx::closeDatabase(conn);
}

// A line of a document: kind, number, line, date, buyer, quantity, price
// and VAT in denars.
void line(const QSqlDatabase& db, const char* vid, const char* broj, int stavka, const char* datum, int partner,
          double kol, qint64 cena, qint64 danok) {
  QSqlQuery q = dx::exec(db,
                         "INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, "
                         "uslKolicina, uslCena, uslDanok, uslDeviza, uslDevCena) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                         "'MKD', 0)",
                         {vid, broj, stavka, datum, datum, partner, kol, dx::Money::fromDenars(cena).toDb(),
                          dx::Money::fromDenars(danok).toDb()});
  ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
}

const char* const kSums =
    "SELECT uzVidDok, uzBrojDok, uzDatum, uzPartner, uzBezDdv, uzDdv, uzProdazna FROM dUslugiZbir "
    "ORDER BY uzVidDok, uzBrojDok";

// The sums of each document follow every write of its lines, whoever makes
// it: an added line, a changed price, a line moved to another document, a
// deleted line and the last line of a document.
TEST_F(ServiceTableTest, TheDocumentSumsFollowEveryWriteOfALine) {
  const QString p = makeCompany(2013, "usl");
  const char* conn = "usl_sums";
  ASSERT_TRUE(dx::openDatabase(conn, p).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database(conn, false);
    line(db, "F", "00001/13", 1, "2013-03-01", 5, 2, 118, 18);
    line(db, "F", "00001/13", 2, "2013-03-01", 5, 1, 105, 5);
    line(db, "D", "00001/13", 1, "2013-03-02", 7, 1, 100, 0);
    EXPECT_EQ(dxtest::rows(db, kSums), (QStringList{"D|00001/13|2013-03-02|7|1000000|0|1000000",
                                                   "F|00001/13|2013-03-01|5|3000000|410000|3410000"}));
    struct Step {
      const char* name;
      const char* sql;
      QStringList sums;
    } steps[] = {
        {"a changed price", "UPDATE dUslugi SET uslCena = 2360000, uslDanok = 360000 WHERE uslVidDok = 'F' AND uslStavka = 1",
         {"D|00001/13|2013-03-02|7|1000000|0|1000000", "F|00001/13|2013-03-01|5|5000000|770000|5770000"}},
        {"a line moved to another document",
         "UPDATE dUslugi SET uslBrojDok = '00002/13' WHERE uslVidDok = 'F' AND uslStavka = 2",
         {"D|00001/13|2013-03-02|7|1000000|0|1000000", "F|00001/13|2013-03-01|5|4000000|720000|4720000",
          "F|00002/13|2013-03-01|5|1000000|50000|1050000"}},
        {"a deleted line and a document's last line",
         "DELETE FROM dUslugi WHERE uslVidDok = 'D' OR uslBrojDok = '00002/13'",
         {"F|00001/13|2013-03-01|5|4000000|720000|4720000"}},
        {"lines of a kept and a new document in one statement",
         "INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslKolicina, "
         "uslCena, uslDanok, uslDeviza, uslDevCena) VALUES "
         "('F', '00001/13', 3, '2013-03-01', '2013-03-01', 5, 1, 1180000, 180000, 'MKD', 0), "
         "('F', '00003/13', 1, '2013-03-05', '2013-03-05', 6, 1, 590000, 90000, 'MKD', 0), "
         "('F', '00003/13', 2, '2013-03-05', '2013-03-05', 6, 2, 1180000, 180000, 'MKD', 0)",
         {"F|00001/13|2013-03-01|5|5000000|900000|5900000", "F|00003/13|2013-03-05|6|2500000|450000|2950000"}},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      QSqlQuery q = dx::exec(db, s.sql);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      EXPECT_EQ(dxtest::rows(db, kSums), s.sums);
    }
  }
  dx::closeDatabase(conn);
}

// A company file of the build before the sums gains them filled from its
// lines, and keeps them in step from then on.
TEST_F(ServiceTableTest, ACompanyOfTheBuildBeforeGainsTheDocumentSumsFilled) {
  const QString p = makeCompany(2013, "usl");
  const char* conn = "usl_sums_evolve";
  ASSERT_TRUE(dx::openDatabase(conn, p).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database(conn, false);
    const dx::Dialect& d = dx::Dialect::of(db);
    // The earlier build had neither the table nor what keeps it.
    const QStringList before =
        d.isServer() ? QStringList{"DROP TRIGGER dx_uslugi_zbir_ins ON dUslugi", "DROP TRIGGER dx_uslugi_zbir_upd ON dUslugi",
                                   "DROP TRIGGER dx_uslugi_zbir_del ON dUslugi", "DROP TABLE dUslugiZbir"}
                     : QStringList{"DROP TRIGGER dx_uslugi_zbir_ins", "DROP TRIGGER dx_uslugi_zbir_upd",
                                   "DROP TRIGGER dx_uslugi_zbir_del", "DROP TABLE dUslugiZbir"};
    for (const QString& s : before) {
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
    }
    line(db, "F", "00001/13", 1, "2013-03-01", 5, 2, 118, 18);
    line(db, "F", "00001/13", 2, "2013-03-01", 5, 1, 105, 5);
    line(db, "Z", "00001/13", 1, "2013-03-31", 123, 1, 59, 9);
    ASSERT_TRUE(dx::schema::recordVersion(db, dx::schema::versionStamp(DbKind::Company, 13)));

    const dx::Result r = dx::schema::bringUpToDate(db, DbKind::Company);
    ASSERT_TRUE(r) << r.errorText().toStdString();
    QString problem;
    EXPECT_TRUE(dx::schema::checkShape(db, DbKind::Company, &problem)) << problem.toStdString();
    EXPECT_EQ(dxtest::rows(db, kSums), (QStringList{"F|00001/13|2013-03-01|5|3000000|410000|3410000",
                                                   "Z|00001/13|2013-03-31|123|500000|90000|590000"}));
    line(db, "Z", "00001/13", 2, "2013-03-31", 123, 1, 118, 18);
    EXPECT_EQ(dxtest::rows(db, kSums), (QStringList{"F|00001/13|2013-03-01|5|3000000|410000|3410000",
                                                   "Z|00001/13|2013-03-31|123|1500000|270000|1770000"}));
  }
  dx::closeDatabase(conn);
}

// A company of the build whose sums were exact products gains each line's
// amounts as printed: its sums are worked out again and its triggers are
// the program's (on a server the earlier one of each line taken away).
TEST_F(ServiceTableTest, ACompanyOfExactSumsGainsTheSumsOfPrintedLines) {
  const QString p = makeCompany(2013, "usl");
  const char* conn = "usl_sums_printed";
  ASSERT_TRUE(dx::openDatabase(conn, p).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database(conn, false);
    const dx::Dialect& d = dx::Dialect::of(db);
    // 1,000 with VAT at 18 %: the VAT of 152.5424 prints as 152.54.
    QSqlQuery ins = dx::exec(db,
                             "INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, "
                             "uslKolicina, uslCena, uslDanok, uslDeviza, uslDevCena) VALUES ('F', '00001/13', 1, "
                             "'2013-03-01', '2013-03-01', 5, 1, 10000000, 1525424, 'MKD', 0)");
    ASSERT_FALSE(ins.lastError().isValid()) << ins.lastError().text().toStdString();
    // What the earlier build kept: the exact sums, and triggers of its own
    // (here ones that do nothing).
    const QStringList before =
        d.isServer()
            ? QStringList{"DROP TRIGGER dx_uslugi_zbir_ins ON dUslugi", "DROP TRIGGER dx_uslugi_zbir_upd ON dUslugi",
                          "DROP TRIGGER dx_uslugi_zbir_del ON dUslugi",
                          "CREATE OR REPLACE FUNCTION dx_uslugi_zbir() RETURNS trigger LANGUAGE plpgsql AS "
                          "$f$ BEGIN RETURN NULL; END $f$",
                          "CREATE TRIGGER dx_uslugi_zbir AFTER INSERT OR UPDATE OR DELETE ON dUslugi FOR EACH ROW "
                          "EXECUTE FUNCTION dx_uslugi_zbir()"}
            : QStringList{"DROP TRIGGER dx_uslugi_zbir_ins", "DROP TRIGGER dx_uslugi_zbir_upd",
                          "DROP TRIGGER dx_uslugi_zbir_del",
                          "CREATE TRIGGER dx_uslugi_zbir_ins AFTER INSERT ON dUslugi BEGIN SELECT 1; END"};
    for (const QString& s : before + QStringList{"UPDATE dUslugiZbir SET uzBezDdv = 8474576, uzDdv = 1525424"}) {
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(dx::schema::recordVersion(db, dx::schema::versionStamp(DbKind::Company, 19)));

    const dx::Result r = dx::schema::bringUpToDate(db, DbKind::Company);
    ASSERT_TRUE(r) << r.errorText().toStdString();
    EXPECT_EQ(dxtest::rows(db, kSums), QStringList{"F|00001/13|2013-03-01|5|8474600|1525400|10000000"});
    line(db, "F", "00001/13", 2, "2013-03-01", 5, 1, 118, 18);
    EXPECT_EQ(dxtest::rows(db, kSums), QStringList{"F|00001/13|2013-03-01|5|9474600|1705400|11180000"});
    // A server's trigger of each line is gone with its function.
    if (d.isServer())
      EXPECT_EQ(dxtest::rows(db, "SELECT (SELECT COUNT(*) FROM pg_trigger WHERE tgname = 'dx_uslugi_zbir') + "
                                 "(SELECT COUNT(*) FROM pg_proc WHERE proname = 'dx_uslugi_zbir')"),
                QStringList{"0"});
  }
  dx::closeDatabase(conn);
}

// The stock lines' indexes: the index of sums in a new company, and in
// place of the indexes it took over (the kinds' without the source
// document and the trade book's, the review's, the values' of two earlier
// builds, the store, kind and date alone) in a company file of an earlier
// build; the lines kept.
class StockIndexTest : public dxtest::DxTest {
 protected:
  static QStringList indexes(const QSqlDatabase& db) {
    QStringList names, out;
    EXPECT_TRUE(dx::Dialect::objectNames(db, &names));
    for (const QString& n : names)
      if (n.startsWith("ix_dmater_", Qt::CaseInsensitive)) out << n.toLower();
    out.sort();
    return out;
  }
};

TEST_F(StockIndexTest, ANewCompanyAndOneOfAnEarlierBuildHoldTheSameIndexes) {
  const QString p = makeCompany(2013, "idx");
  const char* conn = "idx_evolve";
  ASSERT_TRUE(dx::openDatabase(conn, p).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database(conn, false);
    const dx::Dialect& d = dx::Dialect::of(db);
    const QStringList fresh = indexes(db);
    // A server's index of the article begins with the article folded, as
    // citext folds it, and compared byte by byte.
    EXPECT_EQ(fresh, (QStringList{d.isServer() ? "ix_dmater_article" : "ix_dmater_1", "ix_dmater_broj",
                                  "ix_dmater_sums", "ix_dmater_vid_num"}));
    if (d.isServer())
      EXPECT_EQ(dxtest::rows(db, "SELECT indexdef LIKE '%(lower((matartikal)::text) COLLATE \"C\" NULLS FIRST, "
                                 "matmagacin NULLS FIRST%INCLUDE (matartikal)' FROM pg_indexes WHERE indexname = "
                                 "'ix_dmater_article'"),
                QStringList{"true"});

    // The file as earlier builds left it: the index of kinds without the
    // source document beside the trade book's, the review's index beside
    // the values' (without the number and packages), or the narrower
    // values' and the index of the store, kind and date alone.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("DROP INDEX " + d.definedName("ix_dMater_sums"))) << q.lastError().text().toStdString();
    // Nor did it read a kind's numbers by their value in every store.
    ASSERT_TRUE(q.exec("DROP INDEX " + d.definedName("ix_dMater_vid_num"))) << q.lastError().text().toStdString();
    // A server of an earlier build: the article's index on the citext.
    if (d.isServer())
      ASSERT_TRUE(q.exec("DROP INDEX " + d.definedName("ix_dMater_article"))) << q.lastError().text().toStdString();
    struct Earlier {
      const char* name;
      const char* columns;
    };
    std::vector<Earlier> earlier = {
        {"ix_dMater_kinds", "matMagacin, matVidDok, matDatum, matBrojDok, matPartner, matPaketi, matGrupa, matKolicina, "
                            "matProdazna, matProcent, matFaktCena, matZavTros, matRabatIzn, matDanok, matArtikal, "
                            "matPatnik"},
        {"ix_dMater_4", "matMagacin, matDatum, matVidDok, matBrojDok, matOrgDokum, matKolicina, matFaktCena, "
                        "matZavTros, matRabatIzn, matDanok, matProdazna"},
        {"ix_dMater_3", "matMagacin, matVidDok, matDatum, matBrojDok, matPartner, matPaketi, matKolicina, matFaktCena"},
        {"ix_dMater_values", "matMagacin, matVidDok, matDatum, matGrupa, matKolicina, matProdazna, matProcent, "
                             "matFaktCena, matZavTros, matRabatIzn, matDanok, matArtikal, matPartner, matPatnik"},
        {"ix_dMater_5", "matMagacin, matVidDok, matDatum, matGrupa, matKolicina, matProdazna, matProcent, matFaktCena, "
                        "matZavTros, matRabatIzn, matDanok"},
        {"ix_dMater_2", "matMagacin, matVidDok, matDatum"},
    };
    if (d.isServer())
      earlier.push_back({"ix_dMater_1", "matArtikal, matMagacin, matDatum, matVidDok, matKolicina, matFaktCena, "
                                        "matZavTros, matRabatIzn"});
    for (const auto& e : earlier)
      ASSERT_TRUE(q.exec(QString("CREATE INDEX %1 ON %2 (%3)").arg(d.definedName(e.name), d.definedName("dMater"), e.columns)))
          << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matArtikal, matKolicina) "
                       "VALUES (1, 41, '7', 1, 'A1', 3)"));
    ASSERT_TRUE(dx::schema::recordVersion(
        db, dx::schema::versionStamp(DbKind::Company, dx::schema::programVersion(DbKind::Company) - 1)));

    const dx::Result r = dx::schema::bringUpToDate(db, DbKind::Company);
    ASSERT_TRUE(r) << r.errorText().toStdString();
    EXPECT_EQ(indexes(db), fresh);
    QString problem;
    EXPECT_TRUE(dx::schema::checkShape(db, DbKind::Company, &problem)) << problem.toStdString();
    EXPECT_EQ(dxtest::rows(db, "SELECT matBrojDok, matArtikal, matKolicina FROM dMater"), QStringList{"7|A1|3"});
  }
  dx::closeDatabase(conn);
}

}  // namespace
