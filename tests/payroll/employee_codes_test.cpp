// The employee's coded boxes: each code's text while entering and for a
// stored employee (the two differ in places, trailing blanks kept), the
// qualification codes of the choice list's rows, what keeps an employee or
// a unit from deletion, and the payroll rights by level.
#include <gtest/gtest.h>

#include "codelists_fixture.h"
#include "payroll/core/employee.h"
#include "payroll/core/employee_codes.h"
#include "payroll/core/units.h"

using dx::payroll::CodeShown;
using dx::payroll::EmployeeCode;

namespace employee_codes_test {

TEST(EmployeeCodes, TextsWhileEnteringAndShown) {
  struct Case {
    EmployeeCode code;
    const char* box;
    const char* entering;  // nullptr: none (a message instead)
    const char* shown;
  };
  const Case cases[] = {
      {EmployeeCode::Isplata, "1", "na tekovna smetka", "na tekovna smetka"},
      {EmployeeCode::Isplata, "2", "na {tedna kni{ka", "na {tedna kni{ka"},
      {EmployeeCode::Isplata, "", "POGRE[NA ISPLATA", "POGRE[NA ISPLATA"},
      {EmployeeCode::Isplata, "7", "POGRE[NA ISPLATA", "POGRE[NA ISPLATA"},
      {EmployeeCode::RabOdnos, "3", "ne raboti pove}e", "ne raboti pove}e"},
      {EmployeeCode::RabOdnos, "x", "POGRE[EN RABOTEN ODNOS", "POGRE[EN RABOTEN ODNOS"},
      {EmployeeCode::FondPIO, "0", "nema Privaten Fond PIO", "nema Privaten Fond PIO"},
      {EmployeeCode::FondPIO, "1", "Komercijalna Banka", "Komercijalna banka"},
      {EmployeeCode::FondPIO, "2", "Tutunska Banka", "Tutunska banka"},
      {EmployeeCode::FondPIO, "3", nullptr, "POGRE[EN PRIVATEN FOND PIO"},
      {EmployeeCode::Hrana, "3", "organizirana ishrana", "organizirana ishrana"},
      {EmployeeCode::Hrana, "4", "POGRE[NA HRANARINA", "POGRE[NA HRANARINA"},
      {EmployeeCode::Prevoz, "2", "slobodna karta", "slobodna karta"},
      {EmployeeCode::Prevoz, "5", "POGRE[NA PREVOZNINA", "POGRE[NA PREVOZNINA"},
      {EmployeeCode::Mleko, "0", "ne e ~len ", "ne e ~len"},
      {EmployeeCode::Mleko, "1", "~len na sindikat", "~len na sindikat"},
      {EmployeeCode::Mleko, "4", " ??? ", " ??? "},
      {EmployeeCode::Stepen, "1", "NKV - ne kvalifikuvan rabotnik", "NKV - nekvalifikuvan rabotnik"},
      {EmployeeCode::Stepen, "2", "PKV - polu kvalifikuvan rabotnik", "PKV - polukvalifikuvan rabotnik"},
      {EmployeeCode::Stepen, "6/1", "V[/1 - vi{a so specijalizacija", "V[ - vi{a so specijalizacija"},
      {EmployeeCode::Stepen, "7/1", "VSS - visoka stru~na sprema", "VSS - visoka stru~na sprema"},
      {EmployeeCode::Stepen, "8", "MG - magister na nauki ", "MG - magister na nauki "},
      {EmployeeCode::Stepen, "9", "DR - doktor na nauki ", "DR - doktor na nauki "},
      // A 7 alone is no qualification, nor a code with blanks around it.
      {EmployeeCode::Stepen, "7", "POGRE[EN STEPEN", "POGRE[EN STEPEN"},
      {EmployeeCode::Stepen, " 5", "POGRE[EN STEPEN", "POGRE[EN STEPEN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    const std::optional<QString> entering = dx::payroll::codeText(c.code, CodeShown::Entering, c.box);
    if (c.entering) EXPECT_EQ(dx::payroll::codeLabel(c.code, CodeShown::Entering, c.box), c.entering);
    else EXPECT_FALSE(entering.has_value());
    EXPECT_EQ(dx::payroll::codeLabel(c.code, CodeShown::Display, c.box), c.shown);
  }
}

TEST(EmployeeCodes, ChoiceListsAndQualificationRows) {
  EXPECT_EQ(dx::payroll::choiceItems(EmployeeCode::Mleko), (QStringList{"0 - ne e~len", "1 - ~len e na sindikat"}));
  EXPECT_EQ(dx::payroll::choiceItems(EmployeeCode::RabOdnos).back(), "3 - ne raboti poveke");
  const QStringList stepen = dx::payroll::choiceItems(EmployeeCode::Stepen);
  ASSERT_EQ(stepen.size(), 11);
  // The code of a row comes from its place, not from the item's text.
  for (int row = 0; row < stepen.size(); ++row) {
    const std::optional<QString> code = dx::payroll::PopolniStepen(row);
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(stepen[row].startsWith(*code + " - ")) << stepen[row].toStdString();
    EXPECT_TRUE(dx::payroll::codeText(EmployeeCode::Stepen, CodeShown::Entering, *code).has_value());
  }
  EXPECT_FALSE(dx::payroll::PopolniStepen(-1).has_value());
  EXPECT_FALSE(dx::payroll::PopolniStepen(11).has_value());
  // Every first character of the one-character lists is a code of its list.
  for (EmployeeCode c : {EmployeeCode::Isplata, EmployeeCode::Hrana, EmployeeCode::Prevoz, EmployeeCode::Mleko,
                         EmployeeCode::RabOdnos, EmployeeCode::FondPIO})
    for (const QString& item : dx::payroll::choiceItems(c))
      EXPECT_TRUE(dx::payroll::codeText(c, CodeShown::Entering, item.left(1)).has_value()) << item.toStdString();
}

class EmployeeDeleteTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    level(4);
  }
  static void level(int l) { dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payroll::kRightsField)] = l; }
  static dx::ResultOf<qint64> add(int key, int unit = 1) {
    dx::payroll::EmployeeBoxes e = dx::payroll::newEmployeeBoxes("10", QDate(2013, 12, 31));
    e.kluc = QString::number(key);
    e.ime = "Ana";
    e.prezime = "Trajkovska";
    e.delEdinica = QString::number(unit);
    return dx::payroll::saveEmployee(dx::bazaFirma(), dx::firma().DozvoliKorisnik, e, std::nullopt);
  }
};

TEST_F(EmployeeDeleteTest, AnEmployeeOrUnitThatRowsNameStays) {
  ASSERT_TRUE(add(5, 3).isOk());
  ASSERT_TRUE(add(6, 3).isOk());
  ASSERT_TRUE(add(7).isOk());
  for (int i = 0; i < 3; ++i)
    sql("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidDelEdinica) VALUES (2013, 5, 5, 3)");
  sql("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten) VALUES (2013, 5, 5)");
  sql("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten) VALUES (2013, 5, 6)");

  const dx::Result r5 = dx::payroll::deleteEmployee(dx::bazaFirma(), dx::firma().DozvoliKorisnik, 5);
  EXPECT_FALSE(r5.isOk());
  EXPECT_EQ(r5.message(),
            "Vraboteniot so sifra 5 ne moze da se izbrise: go imaat vnesot na vidovi rabota (3 reda), zadrskite (1 red).");
  const dx::Result r6 = dx::payroll::deleteEmployee(dx::bazaFirma(), dx::firma().DozvoliKorisnik, 6);
  EXPECT_EQ(r6.message(), "Vraboteniot so sifra 6 ne moze da se izbrise: go imaat zadrskite (1 red).");
  EXPECT_TRUE(dx::payroll::deleteEmployee(dx::bazaFirma(), dx::firma().DozvoliKorisnik, 7).isOk());
  EXPECT_EQ(column("SELECT kadKluc FROM dKadrova ORDER BY kadKluc"), (QStringList{"5", "6"}));

  // Unit 3: two employees and three work lines; unit 4 only work lines; unit 9 nothing.
  sql("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidDelEdinica) VALUES (2013, 6, 7, 4)");
  auto used = [](qint64 u) { return dx::payroll::unitInUse(dx::bazaFirma(), u).value.value_or("-"); };
  EXPECT_EQ(used(3), "Delovnata Edinica 3 ne moze da se izbrise: ja imaat vrabotenite (2 reda), "
                     "vnesot na vidovi rabota (3 reda).");
  EXPECT_EQ(used(4), "Delovnata Edinica 4 ne moze da se izbrise: ja imaat vnesot na vidovi rabota (1 red).");
  EXPECT_EQ(used(9), "-");

  // A pay's rows name the employee and the unit too.
  ASSERT_TRUE(add(8, 9).isOk());
  sql("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica) VALUES (2013, 7, 1, 8, 9)");
  sql("INSERT INTO dPridones (priGodina, priMesec, priPlataBroj, priVraboten, priDelEdinica, priPridones) "
      "VALUES (2013, 7, 1, 8, 9, 1), (2013, 7, 1, 8, 9, 2)");
  EXPECT_EQ(dx::payroll::deleteEmployee(dx::bazaFirma(), dx::firma().DozvoliKorisnik, 8).message(),
            "Vraboteniot so sifra 8 ne moze da se izbrise: go imaat platite (1 red), pridonesite od plata (2 reda).");
  EXPECT_EQ(used(9), "Delovnata Edinica 9 ne moze da se izbrise: ja imaat vrabotenite (1 red), platite (1 red), "
                     "pridonesite od plata (2 reda).");
}

TEST_F(EmployeeDeleteTest, RightsByLevel) {
  const QSqlDatabase db = dx::bazaFirma();
  const dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  struct Case {
    int level;
    bool add, change, reset, remove;
  };
  const Case cases[] = {{1, false, false, false, false},
                        {2, true, false, false, false},
                        {3, true, true, true, false},
                        {4, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    sql("DELETE FROM dKadrova");
    level(4);
    ASSERT_TRUE(add(1).isOk());
    level(c.level);
    EXPECT_EQ(add(2).isOk(), c.add);
    dx::payroll::EmployeeBoxes e = *dx::payroll::readEmployee(db, 1).value;
    e.zanimanje = "vozac";
    EXPECT_EQ(dx::payroll::saveEmployee(db, rights, e, 1).isOk(), c.change);
    EXPECT_EQ(dx::payroll::mayResetExemptions(rights).isOk(), c.reset);
    EXPECT_EQ(dx::payroll::resetExemptions(db, rights).isOk(), c.reset);
    EXPECT_EQ(dx::payroll::deleteEmployee(db, rights, 1).isOk(), c.remove);
    EXPECT_EQ(column("SELECT COUNT(*) FROM dKadrova WHERE kadKluc = 1"), QStringList{c.remove ? "0" : "1"});
  }
}

}  // namespace employee_codes_test
