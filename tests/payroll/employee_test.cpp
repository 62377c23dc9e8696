// The employee file: the next key, the new employee's defaults, the ten
// checks of a save in their order, the filler of the first empty box, the
// save (new, changed, a key taken, an unknown municipality, rights), the
// read back, the delete and the reset of three columns for every employee.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "payroll/core/employee.h"
#include "testenv.h"

namespace employee_test {

using namespace dx;
using namespace dx::payroll;

class EmployeeTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    setLevel(4);
  }
  static void setLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex(kRightsField)] = level;
  }
  static EmployeeBoxes valid(const QString& key) {
    EmployeeBoxes b = newEmployeeBoxes("10", QDate(2013, 12, 31));
    b.kluc = key;
    b.ime = "Petar";
    b.prezime = "Petrovski";
    return b;
  }
  static qint64 count() { return scalar(bazaFirma(), "SELECT COUNT(*) FROM dKadrova").toLongLong(); }
};

TEST_F(EmployeeTest, KeysDefaultsAndRoundTrip) {
  EXPECT_EQ(proposeEmployeeKey(bazaFirma()).value, 1);
  for (const char* k : {"1", "2", "7"}) ASSERT_TRUE(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, valid(k), std::nullopt).isOk());
  EXPECT_EQ(proposeEmployeeKey(bazaFirma()).value, 8);
  // The user may type another free key.
  ASSERT_TRUE(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, valid("3"), std::nullopt).isOk());
  const auto taken = saveEmployee(bazaFirma(), firma().DozvoliKorisnik, valid("3"), std::nullopt);
  EXPECT_EQ(taken.message(), kMsgKeyTaken);
  EXPECT_EQ(count(), 4);

  const EmployeeBoxes fresh = newEmployeeBoxes("PC7", QDate(2013, 12, 31));
  EXPECT_EQ(fresh.vraboten, "31-12-2013");
  EXPECT_EQ(fresh.prestanok, "01-01-2000");
  EXPECT_EQ(fresh.profCentar, "PC7");
  EXPECT_EQ(fresh.stepenKval, "5");
  EXPECT_EQ(fresh.nacinIsplata, "3");

  // Every box written comes back as typed; a change keeps the key.
  EmployeeBoxes b = valid("9");
  b.tatIme = "Jovan";
  b.ulica = "Ul. Makedonija 12";
  b.maticBroj = "0101980450012";
  b.bodRZ = "2.75";
  b.sindikat = true;
  // The municipality he lives in must be one of the list.
  b.ptt = "182";
  const auto unknown = saveEmployee(bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt);
  EXPECT_EQ(unknown.message(), "Opstinata 182 ne postoi vo sifrarnikot na opstini !!!");
  EXPECT_EQ(unknown.focus(), "txtPtt");
  b.ptt = "x1";
  EXPECT_EQ(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).message(),
            "Opstinata x1 ne postoi vo sifrarnikot na opstini !!!");
  EXPECT_EQ(count(), 4);
  QSqlQuery(bazaFirma()).exec("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (182, 'Centar')");
  b.ptt = "182";
  ASSERT_TRUE(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).isOk());
  EXPECT_EQ(readEmployee(bazaFirma(), 9).value, b);
  b.kluc = "99";
  b.prezime = "Stojanovska";
  ASSERT_TRUE(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, b, 9).isOk());
  EXPECT_EQ(readEmployee(bazaFirma(), 9).value->prezime, "Stojanovska");
  EXPECT_FALSE(readEmployee(bazaFirma(), 99).value.has_value());
  // The row changed meanwhile by another: not written over another employee.
  EXPECT_FALSE(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, b, 50).isOk());
  EXPECT_EQ(count(), 5);
}

TEST_F(EmployeeTest, TheTenChecksInTheirOrder) {
  EmployeeBoxes b;  // everything empty
  std::vector<QString> boxes;
  for (const BoxRefusal& r : employeeRefusals(b)) boxes.push_back(r.box);
  EXPECT_EQ(boxes, (std::vector<QString>{"txtKluc", "txtBanka", "txtIme", "txtPrezime", "txtBodRZ", "txtIsplata",
                                         "txtRabOdnos", "txtDelEdinica", "txtDatumVrab", "txtDatumPrest"}));
  struct Case {
    const char* name;
    void (*change)(EmployeeBoxes&);
    QStringList messages;
  };
  const std::vector<Case> cases = {
      {"valid", [](EmployeeBoxes&) {}, {}},
      {"bank empty", [](EmployeeBoxes& x) { x.banka = ""; }, {"Molam vnesete BANKA "}},
      {"bank no number", [](EmployeeBoxes& x) { x.banka = "ab"; }, {"Molam vnesete BANKA "}},
      {"both names", [](EmployeeBoxes& x) { x.ime = x.prezime = ""; }, {"Molam vnesete IME ", "Molam vnesete PREZIME"}},
      {"points 0", [](EmployeeBoxes& x) { x.bodRZ = "0"; }, {"Molam vnesete BODOVI ZA RABOTNI ZADACI"}},
      {"unit 0", [](EmployeeBoxes& x) { x.delEdinica = "0"; }, {"Molam vnesete DELOVNA EDINICA"}},
      {"bad date", [](EmployeeBoxes& x) { x.vraboten = "31-02-2013"; }, {"Pogresen datum na vrabotuvanje: 31-02-2013"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmployeeBoxes x = valid("5");
    c.change(x);
    QStringList got;
    for (const BoxRefusal& r : employeeRefusals(x)) got << r.text;
    EXPECT_EQ(got, c.messages);
    if (!c.messages.isEmpty()) {
      EXPECT_EQ(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, x, std::nullopt).message(), c.messages.back());
      EXPECT_EQ(count(), 0);
    }
  }
  // A number box holding no number is refused, nothing written.
  EmployeeBoxes x = valid("5");
  x.hrana = "x";
  EXPECT_FALSE(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, x, std::nullopt).isOk());
  EXPECT_EQ(count(), 0);
}

TEST_F(EmployeeTest, TheFillerGoesIntoTheFirstEmptyBoxOnly) {
  EmployeeBoxes b = valid("1");
  b.ulica = b.mesto = "";
  fillFirstEmpty(b);
  EXPECT_EQ(b.ulica, "   ");
  EXPECT_EQ(b.mesto, "");
  b = valid("1");
  b.ulica = "Ulica";
  b.tatIme = "T";
  b.ptt = "1";
  b.licnaKarta = "L";
  b.mesto = "M";
  b.bodMT = "";
  b.hrana = "";
  fillFirstEmpty(b);
  EXPECT_EQ(b.bodMT, "0");
  EXPECT_EQ(b.hrana, "");
}

TEST_F(EmployeeTest, RightsDeleteAndTheReset) {
  EmployeeBoxes b = valid("1");
  b.kolonaSloz = "3";
  b.koefSloz = "2";
  b.mleko = "1";
  setLevel(1);
  EXPECT_EQ(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).message(), kMsgNoRightAdd);
  setLevel(2);
  ASSERT_TRUE(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).isOk());
  ASSERT_TRUE(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, valid("2"), std::nullopt).isOk());
  EXPECT_EQ(saveEmployee(bazaFirma(), firma().DozvoliKorisnik, b, 1).message(), kMsgNoRightChange);
  EXPECT_EQ(resetExemptions(bazaFirma(), firma().DozvoliKorisnik).message(), kMsgNoRightChange);
  setLevel(3);
  EXPECT_EQ(resetExemptions(bazaFirma(), firma().DozvoliKorisnik).value, 2);
  const EmployeeBoxes after = *readEmployee(bazaFirma(), 1).value;
  EXPECT_EQ(after.kolonaSloz, "0");
  EXPECT_EQ(after.koefSloz, "0");
  EXPECT_EQ(after.mleko, "0");
  EXPECT_EQ(deleteEmployee(bazaFirma(), firma().DozvoliKorisnik, 1).message(), kMsgNoRightDelete);
  setLevel(4);
  ASSERT_TRUE(deleteEmployee(bazaFirma(), firma().DozvoliKorisnik, 1).isOk());
  EXPECT_EQ(count(), 1);
}

}  // namespace employee_test
