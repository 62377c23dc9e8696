// The VAT return DDV-04: each profile's table on a hand-made journal, the
// rounding of its boxes, the period, and the window with its print.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <map>

#include "../finance/journal_window_fixture.h"
#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "vat/core/ddv04.h"
#include "vat/ui/frmddv04.h"
#include "vat/ui/vat_windows.h"

using namespace dx;
using namespace dx::vat;
using finance_test::JournalWindowTest;

namespace {

struct Line {
  const char* konto;
  QVariant patnik;  // invalid: no unit
  double dolzi, pobaruva;
  QDate datum = QDate(2013, 3, 15);
};

class Ddv04Test : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    registerVatWindows();
  }
  static void journal(const std::vector<Line>& lines) {
    sql("DELETE FROM dNalog");
    int stavka = 0;
    for (const Line& l : lines)
      sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
          "nalDatIzd, nalDolzi, nalPobaruva) VALUES ('F', 1, ?, ?, ?, 1, ?, 'D1', ?, ?, ?)",
          {++stavka, l.datum, l.konto, l.patnik.isValid() ? l.patnik : QVariant(QMetaType(QMetaType::LongLong)),
           l.datum, Money::fromDouble(l.dolzi).toDb(), Money::fromDouble(l.pobaruva).toDb()});
  }
  // The boxes that are not 0, as whole denars.
  static std::map<int, qint64> nonZero(const Ddv04& d) {
    std::map<int, qint64> out;
    for (int i = 1; i <= 15; ++i)
      if (!d.box(i).isZero()) out[i] = d.box(i).raw() / Money::kScale;
    return out;
  }
  static Ddv04 compute(const QString& profil, QDate od = QDate(2013, 1, 1), QDate doo = QDate(2013, 12, 31)) {
    ResultOf<Ddv04> r = computeDdv04(bazaFirma(), profil, od, doo);
    EXPECT_TRUE(r.ok()) << r.message().toStdString();
    return r.value;
  }
  struct Case {
    const char* what;
    std::vector<Line> lines;
    std::map<int, qint64> boxes;
    bool printable;
  };
  void check(const QString& profil, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      journal(c.lines);
      const Ddv04 d = compute(profil);
      EXPECT_EQ(nonZero(d), c.boxes);
      EXPECT_EQ(d.printable(), c.printable);
    }
  }
};

TEST_F(Ddv04Test, StandardTable) {
  check(kProfilOsnoven,
        {
            {"no line", {}, {}, false},
            {"revenue at 18 % and 5 %, six-digit accounts by their first five characters",
             {{"740015", 2, 10, 1010}, {"74501", 3, 0, 500}, {"745021", {}, 0, 300}, {"74002", 1, 0, 200},
              {"23001", 1, 0, 270}, {"23002", 1, 0, 25}},
             {{1, 1500}, {2, 270}, {3, 500}, {4, 25}, {7, 2000}, {8, 295}, {15, 295}},
             true},
            {"only exempt turnover: boxes 5 and 7, nothing to print",
             {{"74200", 1, 40, 700}}, {{5, 700}, {7, 700}}, false},
            {"accounts outside the table and the wrong side count nowhere",
             {{"74000", 1, 0, 900}, {"74300", 1, 0, 900}, {"23001", 1, 90, 0}, {"13001", 1, 0, 90},
              {"13005", 1, 9, 0}, {"74600", 1, 0, 5}},
             {}, false},
            {"input VAT at 18 % gives its base",
             {{"13001", 1, 180, 0}}, {{9, 1000}, {10, 180}, {13, 180}, {15, -180}}, true},
            {"input VAT at both rates",
             {{"13001", 1, 18, 0}, {"130021", 1, 5, 0}}, {{9, 200}, {10, 23}, {13, 23}, {15, -23}}, true},
            {"import VAT at 5 % gives its base",
             {{"13004", 1, 50, 0}}, {{11, 1000}, {12, 50}, {13, 50}, {15, -50}}, true},
            {"import VAT at 18 %",
             {{"13003", 1, 36, 0}}, {{11, 200}, {12, 36}, {13, 36}, {15, -36}}, true},
            {"a half goes to the even denar: 1000.50 down", {{"74001", 1, 0, 1000.50}}, {{1, 1000}, {7, 1000}}, false},
            {"a half goes to the even denar: 1001.50 up", {{"74001", 1, 0, 1001.50}}, {{1, 1002}, {7, 1002}}, false},
            {"derived boxes are rounded on their own",
             {{"74001", 1, 0, 0.5}, {"74002", 1, 0, 0.5}, {"74200", 1, 0, 0.5}},
             {{7, 2}}, false},
        });
}

TEST_F(Ddv04Test, QelvanTable) {
  check(kProfilQelvan,
        {
            {"76900 of a unit of group 5 counts twice",
             {{"76900", 5200, 0, 100}}, {{1, 100}, {6, 100}, {7, 200}}, false},
            {"76900 of another unit counts once", {{"76900", 2, 0, 100}}, {{1, 100}, {7, 100}}, false},
            {"74000: unit 1 its credit, group 4 credit less debit, others nowhere",
             {{"74000", 1, 30, 100}, {"74000", 4100, 30, 200}, {"74000", 2, 0, 400}, {"74000", 3100, 0, 800},
              {"74000", {}, 0, 1600}},
             {{5, 100}, {6, 170}, {7, 270}}, false},
            {"74701 and 74702 only for units 3 and 3000 to 3999",
             {{"74701", 3, 0, 10}, {"74701", 3999, 0, 20}, {"74701", 4000, 0, 40}, {"74702", 3000, 0, 7},
              {"74702", 2999, 0, 70}},
             {{1, 30}, {3, 7}, {7, 37}}, false},
            {"whole accounts: a six-digit 74001 and 74501 count nowhere, 740003 does",
             {{"740011", 1, 0, 50}, {"74501", 1, 0, 50}, {"74502", 1, 0, 50}, {"740003", 1, 5, 60}},
             {{1, 55}, {7, 55}}, false},
            {"memo bases by their first five characters, debit less credit",
             {{"990181", 1, 1000, 100}, {"99005", 1, 300, 0}}, {{9, 1200}}, false},
            {"input VAT without output VAT; import VAT counts nowhere",
             {{"13001", 1, 180, 0}, {"13003", 1, 36, 0}, {"13004", 1, 50, 0}},
             {{10, 180}, {13, 180}, {15, -180}}, true},
            {"output VAT",
             {{"23001", 1, 10, 180}, {"23002", 1, 0, 5}, {"13002", 2, 5, 0}},
             {{2, 180}, {4, 5}, {8, 185}, {10, 5}, {13, 5}, {15, 180}}, true},
        });
}

// A profile name compares without regard to case; any other name takes the
// standard table.
TEST_F(Ddv04Test, ProfileChoosesTable) {
  journal({{"74001", 1, 0, 100}, {"740015", 1, 0, 10}});
  EXPECT_EQ(nonZero(compute("profilqelvan")), (std::map<int, qint64>{{1, 100}, {7, 100}}));
  EXPECT_EQ(nonZero(compute(kProfilJovtRek)), (std::map<int, qint64>{{1, 110}, {7, 110}}));
}

// The period applies to the journal date, both days included; a start after
// the end selects nothing.
TEST_F(Ddv04Test, PeriodOfJournalDates) {
  journal({{"23001", 1, 0, 1, QDate(2013, 2, 28)},
           {"23001", 1, 0, 10, QDate(2013, 3, 1)},
           {"23001", 1, 0, 100, QDate(2013, 3, 31)},
           {"23001", 1, 0, 1000, QDate(2013, 4, 1)}});
  EXPECT_EQ(compute(kProfilOsnoven, QDate(2013, 3, 1), QDate(2013, 3, 31)).box(2), Money::fromDenars(110));
  EXPECT_TRUE(nonZero(compute(kProfilOsnoven, QDate(2013, 4, 1), QDate(2013, 3, 1))).empty());
}

// Every account of a table is sought in the journal's account-led covering
// index, never read from the table; the standard table sums in the index's
// order, with no sort for its groups.
TEST_F(Ddv04Test, ReadsThroughTheCoveringIndex) {
  for (const QString& profil : {QString(kProfilOsnoven), QString(kProfilQelvan)}) {
    SCOPED_TRACE(profil.toStdString());
    const DdvQuery dq = ddvQuery(Dialect::of(bazaFirma()), rulesFor(profil), QDate(2013, 1, 1), QDate(2013, 12, 31));
    QStringList steps;
    if (dxtest::onServer()) {
      sql("SET enable_seqscan = off");
      QString plain = dq.sql;
      for (const QVariant& v : dq.params) {
        QString lit = v.toString();
        if (v.typeId() == QMetaType::QDate) lit = "DATE '" + v.toDate().toString(Qt::ISODate) + "'";
        else if (v.typeId() == QMetaType::QString) lit = "'" + lit + "'";
        plain.replace(plain.indexOf('?'), 1, lit);
      }
      QSqlQuery q = exec(bazaFirma(), "EXPLAIN " + plain);
      EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      while (q.next()) steps << q.value(0).toString();
      sql("RESET enable_seqscan");
      EXPECT_FALSE(steps.join(" | ").contains("Seq Scan on dnalog")) << steps.join(" | ").toStdString();
    } else {
      QSqlQuery q = exec(bazaFirma(), "EXPLAIN QUERY PLAN " + dq.sql, dq.params);
      while (q.next()) steps << q.value(3).toString();
      int searches = 0;
      for (const QString& st : steps) {
        if (st.contains("dNalog")) {
          EXPECT_TRUE(st.startsWith("SEARCH dNalog USING COVERING INDEX ix_dNalog_1 (nalKonto")) << st.toStdString();
          ++searches;
        }
        if (profil == kProfilOsnoven) EXPECT_FALSE(st.contains("TEMP B-TREE")) << st.toStdString();
      }
      EXPECT_GT(searches, 0);
    }
  }
}

// Every account of a table is read as its own key range of the journal's
// index: two ranges that overlapped would count a line twice.
TEST(Ddv04Tables, AccountRangesDoNotOverlap) {
  for (const auto* rules : {&standardRules(), &qelvanRules()})
    for (const DdvRule& a : *rules)
      for (const DdvRule& b : *rules) {
        const QString ka = a.konto, kb = b.konto;
        if (ka == kb && a.whole == b.whole) continue;
        const bool overlap = (!a.whole && kb.startsWith(ka)) || (!b.whole && ka.startsWith(kb)) || ka == kb;
        EXPECT_FALSE(overlap) << a.konto << " " << b.konto;
      }
}

// ---------------------------------------------------------------- the window

TEST_F(Ddv04Test, WindowOpensShowsAndPrintsTheRegister) {
  auto* w = open<FrmDDV04>(FrmDDV04::kName);
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(text(w, "txtDatZav"), value::date(firma().RabotenDatum));
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(text(w, QString("txt%1").arg(i, 2, 10, QChar('0')).toLatin1()), "0") << i;
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  journal({{"74001", 1, 0, 1001.50}, {"74200", 1, 0, 5000000}, {"13001", 1, 180, 0}});
  type(w, "txtDatPoc", "01-01-2013");
  type(w, "txtDatZav", "31-12-2013");
  click(w, "cmdPregled");
  EXPECT_EQ(text(w, "txt01"), "1,002");
  EXPECT_EQ(text(w, "txt05"), "5,000,000");
  EXPECT_EQ(text(w, "txt07"), "5,001,002");
  EXPECT_EQ(text(w, "txt09"), "1,000");
  EXPECT_EQ(text(w, "txt15"), "-180");
  ASSERT_TRUE(enabled(w, "cmdPecati"));

  // The print takes the computed register and its period, not what the
  // boxes show by then.
  c(w, "txt01")->setText("7");
  type(w, "txtDatPoc", "01-06-2013");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u) << msgs.texts().join(" / ").toStdString();
  EXPECT_EQ(runs[0].templateFile, kTemplateDdv04);
  EXPECT_EQ(runs[0].dataFiles[0], report::parameterData());
  EXPECT_EQ(runs[0].dataFiles[1], report::companyData());
  auto naslov = [](const QString& col) { return dx::scalar(bazaNaslov(), "SELECT " + col + " FROM Naslov"); };
  EXPECT_EQ(naslov("Datum1").toDate(), QDate(2013, 1, 1));
  EXPECT_EQ(naslov("Datum2").toDate(), QDate(2013, 12, 31));
  EXPECT_EQ(naslov("Broj1").toLongLong(), 1);
  const std::map<int, qint64> printed = {{1, 1002}, {5, 5000000}, {7, 5001002}, {9, 1000},
                                         {10, 180}, {13, 180},    {15, -180}};
  for (int i = 1; i <= 15; ++i) {
    auto it = printed.find(i);
    EXPECT_EQ(Money::fromDb(naslov(QString("Iznos%1").arg(i))), Money::fromDenars(it == printed.end() ? 0 : it->second))
        << i;
  }
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  // A computation with nothing to print leaves the button as it was; one
  // with VAT enables it again, and the next one without VAT keeps it.
  type(w, "txtDatPoc", "01-01-2013");
  journal({{"74200", 1, 0, 700}});
  click(w, "cmdPregled");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  journal({{"23001", 1, 0, 18}});
  click(w, "cmdPregled");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  journal({});
  click(w, "cmdPregled");
  EXPECT_EQ(text(w, "txt02"), "0");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
}

TEST_F(Ddv04Test, WindowRefusesAPeriodThatIsNoDate) {
  auto* w = open<FrmDDV04>(FrmDDV04::kName);
  journal({{"23001", 1, 0, 18}});
  for (const auto& [boxName, other, message] :
       {std::tuple{"txtDatPoc", "txtDatZav", "Pogresen poceten datum: 32-13-2013"},
        std::tuple{"txtDatZav", "txtDatPoc", "Pogresen kraen datum: 32-13-2013"}}) {
    SCOPED_TRACE(boxName);
    type(w, other, "01-01-2013");
    type(w, boxName, "32-13-2013");
    msgs.clear();
    click(w, "cmdPregled");
    EXPECT_EQ(msgs.lastText(), message);
    EXPECT_EQ(text(w, "txt02"), "0");
    EXPECT_FALSE(enabled(w, "cmdPecati"));
    // Leaving the box says the same and keeps the focus in it.
    focusTo(w, boxName);
    msgs.clear();
    focusTo(w, other);
    EXPECT_EQ(msgs.lastText(), message);
    EXPECT_EQ(focused(), boxName);
    type(w, boxName, "31-12-2013");
  }
}

}  // namespace
