// The codes a cash document names: its desk, kind, partner, business unit
// and account are looked up in the saving transaction.  A code without its
// row is refused with its list's message and nothing is written, also when
// another station deleted the row after the window had looked it up.
#include <functional>

#include "access/core/locks.h"
#include "cash_fixture.h"
#include "cashdesk/core/cash_document.h"
#include "cashdesk/core/cash_form.h"
#include "codelists/core/code_lists.h"
#include "common/core/db/transaction.h"

namespace cash_codes_test {

using dx::cashdesk::CashDocument;
using dx::cashdesk::CashForm;
using dx::cashdesk::CashSide;
using dx::cashdesk::cashSide;

class CashCodesTest : public cash_test::CashTest {
 protected:
  void SetUp() override {
    CashTest::SetUp();
    sql("DELETE FROM dDobkup");
    sql("DELETE FROM dPatnik");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (1, 'firmata'), (17, 'kupuvac')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'centrala')");
    sql("INSERT INTO dVidBlagajna (blvKluc, blvOpis) VALUES (1, 'dneven pazar'), (2, ' tro{kovna blagajna')");
    sql("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (2, ' materijalni tro{oci', '4000'), "
        "(3, 'bez konto', ''), (66, 'kancelariski', '4020')");
    sql("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('4000', 'Materijal'), ('4020', 'Kancelariski')");
  }
  // A document of the side that names only codes on record.
  static CashDocument valid(CashSide side) {
    CashDocument d;
    d.desk = 2;
    d.kind = side == CashSide::Receipts ? 2 : 66;
    d.broj = side == CashSide::Receipts ? "00001/KP" : "00001/KI";
    d.datum = QDate(2013, 3, 5);
    d.partner = 17;
    d.patnik = 1;
    d.opis = "opis";
    d.osnov = "osnov";
    d.denari = dx::Money::fromDenars(100);
    d.konto = side == CashSide::Receipts ? "4000" : "4020";
    return d;
  }
};

TEST_F(CashCodesTest, EachCodeIsLookedUpAndAMissingOneRefusesTheWholeDocument) {
  using dx::codelists::kAccounts;
  using dx::codelists::kCashDesks;
  using dx::codelists::kCashKinds;
  using dx::codelists::kPartners;
  using dx::codelists::kUnits;
  using Doc = CashDocument;
  struct Case {
    const char* name;
    std::function<void(Doc&)> change;
    std::function<QString(const Doc&)> message;  // null: saved
    QString focus;
  };
  const std::vector<Case> cases{
      {"codes on record", [](Doc&) {}, nullptr, {}},
      {"no business unit, a kind without an account",
       [](Doc& d) {
         d.patnik = 0;
         d.konto = " ";
       },
       nullptr, {}},
      {"partner 999999", [](Doc& d) { d.partner = 999999; },
       [](const Doc&) { return QString(kPartners.missing).arg(999999); }, "txtUplatil"},
      {"partner 0", [](Doc& d) { d.partner = 0; }, [](const Doc&) { return QString(kPartners.missing).arg(0); },
       "txtUplatil"},
      {"an account not in the chart", [](Doc& d) { d.konto = "4999"; },
       [](const Doc&) { return QString(kAccounts.missing).arg("4999"); }, ""},
      {"desk 0", [](Doc& d) { d.desk = 0; }, [](const Doc&) { return QString(kCashDesks.missing).arg(0); },
       "txtVidBlag"},
      {"desk 7, not in the list", [](Doc& d) { d.desk = 7; },
       [](const Doc&) { return QString(kCashDesks.missing).arg(7); }, "txtVidBlag"},
      {"a kind of the side not in the list", [](Doc& d) { d.kind = d.kind == 2 ? 4 : 67; },
       [](const Doc& d) { return QString(kCashKinds.missing).arg(d.kind); }, "txtVidDokBlag"},
      {"business unit 55", [](Doc& d) { d.patnik = 55; }, [](const Doc&) { return QString(kUnits.missing).arg(55); },
       "txtDelEdinica"},
  };
  for (const CashSide side : {CashSide::Receipts, CashSide::Payments}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side == CashSide::Receipts ? "receipt: " : "payment: ") + c.name);
      sql("DELETE FROM dBlagajna");
      Doc d = valid(side);
      c.change(d);
      const dx::Result r = dx::cashdesk::saveCashDocument(db(), cashSide(side), d, 2);
      if (!c.message) {
        EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
        EXPECT_EQ(countOf("dBlagajna"), 1);
        continue;
      }
      ASSERT_TRUE(r.isRefused()) << r.errorText().toStdString();
      EXPECT_TRUE(r.refusedBecause(dx::CodeRefusal::Missing));
      EXPECT_EQ(r.messages(), QStringList{c.message(d)});
      EXPECT_EQ(r.focus(), c.focus);
      EXPECT_EQ(countOf("dBlagajna"), 0);
    }
  }
}

TEST_F(CashCodesTest, ACodeDeletedByAnotherStationAfterTheWindowReadItIsRefusedAndTheBoxesStay) {
  using dx::codelists::kAccounts;
  using dx::codelists::kCashDesks;
  using dx::codelists::kPartners;
  struct Case {
    const char* name;
    const char* deletion;  // run by the other station between the look-ups and the save
    QString message, focus;
  };
  const Case cases[] = {
      {"the partner", "DELETE FROM dDobkup WHERE dobKluc = 17", QString(kPartners.missing).arg(17), "txtUplatil"},
      {"the kind's account", "DELETE FROM dKplan WHERE kplKonto = '4000'", QString(kAccounts.missing).arg("4000"), ""},
      {"the desk", "DELETE FROM dVidBlagajna WHERE blvKluc = 2", QString(kCashDesks.missing).arg(2), "txtVidBlag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CashForm f(db(), cashSide(CashSide::Receipts));
    f.open(QDate(2013, 3, 15));
    f.enter("txtVidDokBlag");  // the desk found
    f.enter("txtBrojKasaPrimi");  // the kind found, its account taken, the number proposed
    f.set("txtUplatil", "17");
    for (const char* b : {"txtUplatil", "txtDelEdinica", "txtDatum", "txtOsnov", "txtDnevnik"}) {
      f.enter(b);
      f.leave(b);
    }
    ASSERT_EQ(f.text("txtOpis"), "kupuvac");  // the partner found
    ASSERT_EQ(f.text("lblKonto"), "4000");
    f.set("txtDenari", "250");
    f.enter("txtCekovi");
    f.leave("txtCekovi");

    QSqlDatabase other = anotherStation();
    {
      dx::Transaction tx(other, dx::TxMode::Immediate);
      QSqlQuery q = dx::exec(other, c.deletion);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      ASSERT_TRUE(tx.commit());
    }
    const dx::cashdesk::Step s = f.save(2);
    EXPECT_FALSE(s.saved);
    ASSERT_TRUE(s.failure.has_value());
    EXPECT_EQ(s.failure->messages(), QStringList{c.message});
    EXPECT_EQ(s.focus, c.focus);
    EXPECT_EQ(countOf("dBlagajna"), 0);
    EXPECT_EQ(f.text("txtUplatil"), "17");
    EXPECT_EQ(f.text("txtDenari"), "250.00");
    EXPECT_EQ(f.text("txtBrojKasaPrimi"), "00001/KP");

    // Put back, the same boxes save.
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) SELECT 17, 'kupuvac' WHERE NOT EXISTS "
        "(SELECT 1 FROM dDobkup WHERE dobKluc = 17)");
    sql("INSERT INTO dKplan (kplKonto, kplOpis) SELECT '4000', 'Materijal' WHERE NOT EXISTS "
        "(SELECT 1 FROM dKplan WHERE kplKonto = '4000')");
    sql("INSERT INTO dVidBlagajna (blvKluc, blvOpis) SELECT 2, 'tro{kovna' WHERE NOT EXISTS "
        "(SELECT 1 FROM dVidBlagajna WHERE blvKluc = 2)");
    EXPECT_TRUE(f.save(2).saved);
    EXPECT_EQ(countOf("dBlagajna"), 1);
    sql("DELETE FROM dBlagajna");
  }
}

}  // namespace cash_codes_test
