// The distribution of a template's common lists over the year's companies:
// only the companies of the template's kind change, found rows take the
// template's values, a second run doubles nothing, one company's failure
// leaves that company as it was and is named, the right and the template
// are checked first.  Then the statement console's guard.
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "access/core/password.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "test_rights.h"
#include "testenv.h"
#include "transfer/core/copy_console.h"
#include "transfer/core/distribution.h"

using namespace dx::transfer;
using transfertest::rightsWith;

namespace {

void put(const QString& path, const QStringList& statements) {
  ASSERT_TRUE(dx::openDatabase("dt_put", path).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database("dt_put", false);
    for (const QString& s : statements) {
      QSqlQuery q = dx::exec(db, s);
      ASSERT_FALSE(q.lastError().isValid()) << s.toStdString() << ": " << q.lastError().text().toStdString();
    }
  }
  dx::closeDatabase("dt_put");
}

QStringList rowsOf(const QString& path, const QString& sql) {
  EXPECT_TRUE(dx::openDatabase("dt_read", path).ok);
  const QStringList r = dxtest::rows(QSqlDatabase::database("dt_read", false), sql);
  dx::closeDatabase("dt_read");
  return r;
}

QSet<QString> allBoxes() {
  QSet<QString> t;
  for (const DistributionBox& b : distributionBoxes()) t.insert(b.name);
  return t;
}

}  // namespace

class DistributionTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    open = makeCompany(2014, "glavna");
    tplA = makeCompany(2014, "_A");
    tplB = makeCompany(2014, "_B");
    for (const char* c : {"prva", "vtora", "treta", "zdruzenie1", "zdruzenie2"}) companies << makeCompany(2014, c);
    for (const QString& p : {tplB, companies[3], companies[4]}) put(p, {"UPDATE dDobkup SET dobCena = 2 WHERE dobKluc = 1"});
    put(tplA, {"INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES ('100', 'Ziro smetka', 1), ('1''2', 'Navodnik', 0)",
               "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (81, 'Opsta', 18)",
               "INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (71, 'Od sablonot'), (72, 'Nov')",
               "INSERT INTO dOpstinPrid (oprOpstina, oprPridones, oprProcent) VALUES (901, 71, 18.8)",
               "INSERT INTO dBilansi (bilBilans, bilAOP, bilKonto, bilAOPopis) VALUES (1, 1, '100', 'Paricni'),"
               " (150, 1, '400', 'MIS')",
               "INSERT INTO PDZaSto (pdStoSifra, PDStoOpis, PDStoVid) VALUES ('ZAKUP', 'Zakupnina', 3)"});
    put(tplB, {"INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('900', 'Zdruzenie')"});
    // The first company holds an account, a contribution and a description of its own.
    put(companies[0], {"INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi, kplPatnik) VALUES ('100', 'Staro', 0, 1),"
                       " ('999', 'Samo svoe', 1, 0)",
                       "INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (71, 'Svoe ime')",
                       "INSERT INTO PDZaSto (pdStoSifra, PDStoOpis, PDStoVid) VALUES ('ZAKUP', 'Staro', 1)"});
    openSession(open);
  }
  Distribution run(const QString& tpl, QSet<QString> ticked = allBoxes()) {
    Distribution d;
    d.templatePath = tpl;
    d.ticked = std::move(ticked);
    d.yearFolder = dx::yearFolder(2014);
    d.progress = [this](const QString& c) { visited << c; };
    return d;
  }
  dx::ResultOf<DistributionReport> distributeFrom(const QString& tpl, const QSet<QString>& ticked = allBoxes()) {
    const Distribution d = run(tpl, ticked);
    const auto list = prepareDistribution(rightsWith("dozDDV", 4), d, open);
    EXPECT_TRUE(list.isOk()) << list.message().toStdString();
    return distribute(rightsWith("dozDDV", 4), d, list.value, open);
  }
  QString open, tplA, tplB;
  QStringList companies;
  QStringList visited;
};

TEST_F(DistributionTest, OnlyTheCompaniesOfTheTemplatesKindReceiveItsLists) {
  const auto r = distributeFrom(tplA);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.kind, 1);
  // The open company is a company of the year like the others.
  EXPECT_EQ(r.value.changed, (QStringList{"glavna.db", "prva.db", "treta.db", "vtora.db"}));
  EXPECT_EQ(r.value.otherKind, (QStringList{"zdruzenie1.db", "zdruzenie2.db"}));
  EXPECT_EQ(visited.size(), 6);
  EXPECT_TRUE(r.value.complete()) << distributionClosing(r.value).toStdString();

  // Found rows take the template's listed values and keep the rest; the
  // company's own rows stay; contributions only gain the codes missing.
  EXPECT_EQ(rowsOf(companies[0], "SELECT kplKonto, kplOpis, kplKnizi, kplPatnik FROM dKplan ORDER BY kplKonto"),
            (QStringList{"1'2|Navodnik|0|0", "100|Ziro smetka|1|1", "999|Samo svoe|1|0"}));
  EXPECT_EQ(rowsOf(companies[0], "SELECT mprKluc, mprOpis FROM dMatPridones WHERE mprKluc > 70 ORDER BY mprKluc"),
            (QStringList{"71|Svoe ime", "72|Nov"}));
  EXPECT_EQ(rowsOf(companies[0], "SELECT PDStoOpis, PDStoVid FROM PDZaSto"), QStringList{"Zakupnina|3"});
  EXPECT_EQ(rowsOf(companies[1], "SELECT bilBilans FROM dBilansi ORDER BY bilBilans"), (QStringList{"1", "150"}));
  EXPECT_EQ(rowsOf(companies[3], "SELECT COUNT(*) FROM dKplan"), QStringList{"0"});

  // A second run doubles no rate and no rule, and changes the template's
  // values back where a company changed them.
  put(companies[1], {"UPDATE dOpstinPrid SET oprProcent = 1 WHERE oprOpstina = 901"});
  const auto again = distributeFrom(tplA);
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(rowsOf(companies[1], "SELECT oprPridones, oprProcent FROM dOpstinPrid WHERE oprOpstina = 901"),
            QStringList{"71|18.8"});
  EXPECT_EQ(rowsOf(companies[1], "SELECT COUNT(*) FROM dBilansi"), QStringList{"2"});

  // The other kind's template reaches only the other kind.
  const auto b = distributeFrom(tplB, {"chkKplan"});
  ASSERT_TRUE(b.isOk());
  EXPECT_EQ(b.value.changed, (QStringList{"zdruzenie1.db", "zdruzenie2.db"}));
  EXPECT_EQ(rowsOf(companies[4], "SELECT kplKonto FROM dKplan"), QStringList{"900"});
  EXPECT_EQ(rowsOf(companies[0], "SELECT COUNT(*) FROM dKplan WHERE kplKonto = '900'"), QStringList{"0"});
}

TEST_F(DistributionTest, AFailingCompanyKeepsAllItsListsAndIsNamed) {
  ASSERT_TRUE(dx::openDatabase("dt_refuse", companies[1]).ok);
  dxtest::refuseWrites(QSqlDatabase::database("dt_refuse", false), "no_bilans", "INSERT", "dBilansi", "1 = 1", "odbieno");
  dx::closeDatabase("dt_refuse");
  const auto r = distributeFrom(tplA);
  ASSERT_TRUE(r.isOk());
  EXPECT_FALSE(r.value.changed.contains("vtora.db"));
  EXPECT_TRUE(r.value.changed.contains("treta.db"));
  ASSERT_EQ(r.value.leftOut.size(), 1u);
  EXPECT_EQ(r.value.leftOut[0].table, "dBilansi");
  EXPECT_EQ(r.value.leftOut[0].company, "vtora.db");
  EXPECT_FALSE(r.value.leftOut[0].reason.isEmpty());
  // Nothing of the lists before the failing one stayed.
  EXPECT_EQ(rowsOf(companies[1], "SELECT COUNT(*) FROM dKplan"), QStringList{"0"});
  EXPECT_EQ(rowsOf(companies[2], "SELECT COUNT(*) FROM dKplan"), QStringList{"2"});
  EXPECT_TRUE(distributionClosing(r.value).contains("dBilansi (vtora.db): ")) << distributionClosing(r.value).toStdString();
}

TEST_F(DistributionTest, ListLinesOutsideTheYearAreLeftOutAndNamed) {
  const Distribution d = run(tplA, {"chkTarifi"});
  const QString list = QDir(dx::jFolder()).filePath("Prenos/lista-test.txt");
  QDir().mkpath(QFileInfo(list).absolutePath());
  QFile f(list);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("prva.db\r\n../2014/vtora.db\r\n_A.db\r\n\r\n  treta.db  \r\n");
  f.close();
  const auto r = distribute(rightsWith("dozDDV", 4), d, list, open);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.changed, (QStringList{"prva.db", "treta.db"}));
  ASSERT_EQ(r.value.lines.size(), 1u);
  EXPECT_EQ(r.value.lines[0].text, "../2014/vtora.db");
  EXPECT_TRUE(distributionClosing(r.value).contains("../2014/vtora.db (2. red na listata)"))
      << distributionClosing(r.value).toStdString();
  EXPECT_EQ(rowsOf(companies[1], "SELECT COUNT(*) FROM dDanok WHERE danKluc = 81"), QStringList{"0"});
}

TEST_F(DistributionTest, TheRightAndTheTemplateComeFirst) {
  const Distribution d = run(tplA);
  EXPECT_TRUE(prepareDistribution(rightsWith("dozDDV", 3), d, open).refusedBecause(DistributionRefusal::NoRight));
  const auto noTemplate = prepareDistribution(rightsWith("dozDDV", 4), run(""), open);
  EXPECT_TRUE(noTemplate.refusedBecause(DistributionRefusal::NoTemplate));
  EXPECT_EQ(noTemplate.message(), QString("Sifrarnicite NE se prevzemeni"));
  EXPECT_TRUE(prepareDistribution(rightsWith("dozDDV", 4), run("/tmp/_A.db"), open)
                  .refusedBecause(DistributionRefusal::BadTemplate));
  EXPECT_FALSE(QFile::exists(companyListPath()));
  // A template without partner 1 of kind 1 or 2 reaches no company.
  put(tplA, {"UPDATE dDobkup SET dobCena = 0 WHERE dobKluc = 1"});
  EXPECT_EQ(templateKind(tplA), 0);
  const auto r = distributeFrom(tplA);
  ASSERT_TRUE(r.isOk());
  EXPECT_TRUE(r.value.changed.isEmpty());
  EXPECT_TRUE(visited.isEmpty());
  EXPECT_TRUE(distributionClosing(r.value).startsWith(kCodeListDistributionClosing.nothing + "\n\n" + kMsgTemplateNoKind))
      << distributionClosing(r.value).toStdString();
}

TEST_F(DistributionTest, TheConsoleIsTheAdministratorsWhoTypesThePasswordAgain) {
  QSqlQuery q = dx::exec(dx::bazaPristap(), "INSERT INTO datPristap (dozVraboten, dozLozinka, dozPristap) VALUES (?, ?, 4)",
                         {"ADMIN", dx::access::makeVerifier("tajna", 1000)});
  ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  dx::RightsRow admin = rightsWith("dozPristap", 4);
  admin.id = dx::scalar(dx::bazaPristap(), "SELECT MAX(dozId) FROM datPristap").toLongLong();
  dx::RightsRow bookkeeper = rightsWith("dozPristap", 3);
  bookkeeper.id = admin.id;
  EXPECT_FALSE(consoleAllowed(bookkeeper));
  EXPECT_TRUE(consoleAllowed(admin));

  const QString insert = "INSERT INTO dBanka (banKluc, banIme) VALUES (7, 'Konzola')";
  struct Case {
    const dx::RightsRow* who;
    QString password, statement;
    ConsoleRefusal refusal;
  };
  for (const Case& c : std::vector<Case>{{&bookkeeper, "tajna", insert, ConsoleRefusal::NoRight},
                                         {&admin, "pogresna", insert, ConsoleRefusal::WrongPassword},
                                         {&admin, "tajna", "  ", ConsoleRefusal::Empty}})
    EXPECT_TRUE(runConsoleStatement(dx::bazaFirma(), dx::bazaPristap(), *c.who, c.password, c.statement)
                    .refusedBecause(c.refusal));
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT COUNT(*) FROM dBanka"), QStringList{"0"});

  EXPECT_TRUE(runConsoleStatement(dx::bazaFirma(), dx::bazaPristap(), admin, "tajna", insert).isOk());
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT banIme FROM dBanka"), QStringList{"Konzola"});
  const dx::Result bad = runConsoleStatement(dx::bazaFirma(), dx::bazaPristap(), admin, "tajna", "UPDATE nema SET x = 1");
  EXPECT_TRUE(bad.isDbError());
}
