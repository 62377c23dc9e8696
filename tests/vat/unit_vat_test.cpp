// The month's VAT per business unit: the units chosen by their VAT month,
// income and cost accounts, subtotals with the base and VAT, and the
// settlement journal in its three phases with its refusals.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/value.h"
#include "testenv.h"
#include "vat/core/unit_vat.h"

namespace {

using dx::Money;
using namespace dx::vat::unitvat;

Money um(double v) { return Money::fromDouble(v); }
QString ushow(Money v) { return QString::number(v.toDouble(), 'f', 2); }

TEST(UnitVatFigures, BaseAndVatOfADifference) {
  const struct {
    double diff, base, vat;
  } cases[] = {{1180, 1000, 180}, {147.5, 125, 22}, {0.4, 0, 0}, {-118, -100, -18}, {0.5, 0, 0}, {1.5, 1, 0}};
  for (const auto& c : cases) {
    const BaseVat b = baseAndVat(um(c.diff));
    EXPECT_EQ(b.osnovica, um(c.base)) << c.diff;
    EXPECT_EQ(b.ddv, um(c.vat)) << c.diff;
  }
  EXPECT_EQ(lastDayOf(2, 2012), QDate(2012, 2, 29));
  EXPECT_EQ(lastDayOf(2, 2013), QDate(2013, 2, 28));
  EXPECT_EQ(lastDayOf(11, 2013), QDate(2013, 11, 30));
  EXPECT_EQ(lastDayOf(12, 2013), QDate(2013, 12, 31));
  EXPECT_FALSE(lastDayOf(13, 2013).isValid());
  EXPECT_EQ(journalTitle(3), "Nalog broj:3 / DDV");
}

class UnitVatTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "edinici"));
    for (const char* k : {"740001", "740003", "730000", "700000", "410000", "420000", "13001", "13002", "23001",
                          "23002", "23000", "13000", "76904", "46903", "10000"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
    sql("INSERT INTO dPatnik (patKluc, patIme, patRabatSki) VALUES (2001, 'Prodavnica 1', 3), "
        "(2002, 'Prodavnica 2', 4), (2003, 'Prodavnica 3', 3), (3001, 'Nadvor', 3)");
    access.rights.open = access.rights.hasRow = true;
    access.field = "dozDDV";
    access.rights.levels[dx::rightsFieldIndex("dozDDV")] = 2;
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static void line(const char* vid, qint64 unit, const char* konto, double dolzi, double pobaruva,
                   const QDate& d = QDate(2013, 1, 15)) {
    static int stavka = 0;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDolzi, "
        "nalPobaruva, nalDeviza) VALUES (?, 1, ?, ?, ?, 1, ?, ?, ?, 'MKD')",
        {vid, ++stavka, dx::value::dateToDb(d), konto, unit, um(dolzi).toDb(), um(pobaruva).toDb()});
  }
  static QStringList shown(const List& l) {
    QStringList out;
    for (const Row& r : l.rows) {
      if (r.kind == Row::Kind::Empty) {
        out << "-";
      } else if (r.kind == Row::Kind::Subtotal) {
        out << QString("%1 %2 %3 %4 %5 %6 %7")
                   .arg(r.unit)
                   .arg(r.kontoOpis.trimmed(), ushow(r.prihodi), ushow(r.trosoci), ushow(r.razlika), ushow(r.osnovica),
                        ushow(r.ddv));
      } else {
        out << QString("%1 %2 %3 %4").arg(r.unit).arg(r.konto, ushow(r.prihodi), ushow(r.trosoci));
      }
    }
    return out;
  }
  static QStringList journal(int month) {
    return dxtest::rows(dx::bazaFirma(),
                        QString("SELECT nalStavka, nalKonto, nalPatnik, nalDolzi, nalPobaruva, nalOpis, nalDatum, "
                                "nalDokument FROM dNalog WHERE nalVid = 'DDV' AND nalBroj = %1 ORDER BY nalStavka")
                            .arg(month));
  }
  dx::finance::Access access;
};

TEST_F(UnitVatTest, UnitsOfTheMonthWithTheirAccountsAndSubtotals) {
  line("TF", 2001, "740001", 0, 1180);               // income
  line("IF", 2001, "730000", 100, 400, QDate(2013, 11, 2));  // income of another month's date counts
  line("TF", 2001, "410000", 300, 0);                // cost
  line("TF", 2001, "700000", 20, 0);                 // 70 to 72 count as costs
  line("TF", 2001, "740003", 0, 999);                // the margin account is never listed
  line("TF", 2001, "10000", 500, 0);                 // neither class 4 nor 7
  line("DDV", 2001, "740001", 0, 50);                // the settlement journal: only with "so"
  line("TF", 2002, "740001", 0, 1000);               // VAT month 4
  line("TF", 2003, "420000", 118, 0);                // costs only: a negative difference
  line("TF", 3001, "740001", 0, 1000);               // outside the range
  auto l = unitVat(dx::bazaFirma(), {.month = 3});
  ASSERT_TRUE(l.isOk()) << l.message().toStdString();
  EXPECT_TRUE(l.value.hasData);
  EXPECT_EQ(shown(l.value), (QStringList{"2001 740001 1180.00 0.00", "2001 730000 300.00 0.00",
                                          "2001 700000 0.00 20.00", "2001 410000 0.00 300.00",
                                          "2001 vkupno: 1480.00 320.00 1160.00 983.00 177.00", "-",
                                          "2003 420000 0.00 118.00",
                                          "2003 vkupno: 0.00 118.00 -118.00 -100.00 -18.00"}));
  EXPECT_EQ(l.value.prihodi, um(1480));
  EXPECT_EQ(l.value.trosoci, um(438));
  EXPECT_EQ(l.value.saldo, um(1042));
  EXPECT_EQ(l.value.osnovica, um(883));  // 883.05
  EXPECT_EQ(l.value.ddv, um(159));       // 158.94
  auto so = unitVat(dx::bazaFirma(), {.month = 3, .withDdvJournal = true});
  EXPECT_EQ(so.value.rows.front().prihodi, um(1230));
  auto none = unitVat(dx::bazaFirma(), {.month = 7});
  EXPECT_FALSE(none.value.hasData);
  EXPECT_TRUE(none.value.rows.empty());
  EXPECT_EQ(none.value.osnovica, Money());
  auto narrow = unitVat(dx::bazaFirma(), {.month = 3, .fromUnit = 2003, .toUnit = 2003});
  EXPECT_EQ(narrow.value.rows.size(), 2u);
}

// The lines of one unit and account come in many journals, kinds and dates,
// among those of the unit's other accounts and of other units: they make one
// row with their sum.  Accounts are told by their first digit only, each
// class read as a range (4 and 7, never 40 to 79 as numbers nor 5 or 6).
TEST_F(UnitVatTest, LinesOfOneUnitAndAccountMakeOneRowWhateverTheirJournals) {
  sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES ('4', 'Klasa 4', -1), ('7999', 'Konto 7999', -1), "
      "('50000', 'Konto 50000', -1), ('80000', 'Konto 80000', -1)");
  line("TF", 2001, "740001", 0, 100, QDate(2013, 1, 5));
  line("IF", 2003, "740001", 0, 7, QDate(2013, 1, 5));
  line("IF", 2001, "740001", 2, 50, QDate(2013, 6, 30));
  line("TF", 2001, "410000", 10, 0, QDate(2013, 2, 1));
  line("UVOZ", 2001, "740001", 0, 0.25, QDate(2013, 12, 31));
  line("IF", 2001, "410000", 5, 1, QDate(2013, 2, 1));
  line("TF", 2001, "4", 3, 0);
  line("TF", 2001, "7999", 0, 9);
  line("TF", 2001, "50000", 40, 0);
  line("TF", 2001, "80000", 0, 40);
  auto l = unitVat(dx::bazaFirma(), {.month = 3});
  ASSERT_TRUE(l.isOk()) << l.message().toStdString();
  EXPECT_EQ(shown(l.value), (QStringList{"2001 7999 9.00 0.00", "2001 740001 148.25 0.00", "2001 410000 0.00 14.00",
                                          "2001 4 0.00 3.00", "2001 vkupno: 157.25 17.00 140.25 119.00 21.00", "-",
                                          "2003 740001 7.00 0.00", "2003 vkupno: 7.00 0.00 7.00 6.00 1.00"}));
}

TEST_F(UnitVatTest, SettlementPostsThreePhasesOnceAndOnlyForQelvan) {
  line("TF", 2001, "740001", 0, 1180);
  line("TF", 2001, "410000", 0.4, 0);
  // The month's VAT accounts: input 10.50 on 13001, output 20.40 on 23001.
  line("TF", 0, "13001", 10.5, 0, QDate(2013, 3, 10));
  line("IF", 0, "23001", 0, 20.4, QDate(2013, 3, 11));
  line("IF", 0, "23001", 0, 99, QDate(2013, 4, 1));  // another month
  auto l = unitVat(dx::bazaFirma(), {.month = 3});
  ASSERT_TRUE(l.isOk());

  auto other = postSettlement(dx::bazaFirma(), access, dx::kProfilOsnoven, 3, 2013, l.value);
  EXPECT_EQ(other.message(), kMsgSamoQelvan);
  EXPECT_TRUE(journal(3).isEmpty());
  EXPECT_EQ(postSettlement(dx::bazaFirma(), access, dx::kProfilQelvan, 13, 2013, l.value).message(), kMsgLosMesec);

  auto r = postSettlement(dx::bazaFirma(), access, dx::kProfilQelvan, 3, 2013, l.value);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  const QString when = dxtest::rows(dx::bazaFirma(), "SELECT nalDatum FROM dNalog WHERE nalVid = 'DDV'").first();
  const QStringList j = journal(3);
  // Unit 2001: 1180 - 0.40 = 1179.60, base 999.66 -> 1000, VAT 180.
  // B: 13001 10.50 -> 11 credit; 23001 20.40 + 180 = 200.40 -> 200 debit; 23000 189.90 -> 190.
  const QStringList expected{
      "1|740001|2001|11800000|0|Prodavnica 1",   "2|410000|2001|0|0|Prodavnica 1",
      "3|740003|2001|0|11800000|Prodavnica 1",   "4|740003|2001|0|-1800000|Prodavnica 1",
      "5|23001|2001|0|1800000|Prodavnica 1",     "6|13001|0|0|110000|Vlezen DDV 18%",
      "7|23001|0|2000000|0|DDV Obvrska 18%",     "8|23000|0|0|1900000|DDV Obvrska",
      "9|46903|0|10000|0|Usoglasuvawe nalog"};
  QStringList got;
  for (const QString& row : j) got << row.section('|', 0, 5);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(r.value, static_cast<int>(expected.size()));
  for (const QString& row : j) {
    EXPECT_EQ(row.section('|', 6, 6), when);
    EXPECT_EQ(row.section('|', 7, 7), "DDV za 3/2013");
  }

  // Again: refused under its title, nothing added.
  auto again = postSettlement(dx::bazaFirma(), access, dx::kProfilQelvan, 3, 2013, l.value);
  EXPECT_EQ(again.message(), kMsgVekeProkniznen);
  EXPECT_EQ(again.title(), "Nalog broj:3 / DDV");
  EXPECT_EQ(journal(3), j);

  // A locked month and a user without the right write nothing.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  EXPECT_TRUE(postSettlement(dx::bazaFirma(), access, dx::kProfilQelvan, 5, 2013, l.value).isRefused());
  EXPECT_TRUE(journal(5).isEmpty());
  access.rights.levels[dx::rightsFieldIndex("dozDDV")] = 1;
  EXPECT_EQ(postSettlement(dx::bazaFirma(), access, dx::kProfilQelvan, 6, 2013, l.value).message(), kMsgNemaDozvola);
  EXPECT_TRUE(journal(6).isEmpty());
}

}  // namespace
