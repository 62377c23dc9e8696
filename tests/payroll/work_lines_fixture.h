#pragma once
// A company with three current employees and one who left, kinds in hours
// and as amounts, the payroll's rights at a level of the test's choice, and
// the payroll windows registered.
#include "codelists_fixture.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "payroll/core/employee.h"
#include "payroll/core/work_lines.h"
#include "payroll/ui/payroll_windows.h"

namespace work_lines_test {

class WorkLinesTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    setPayrollLevel(4);
    addEmployee(12, "Ana", "Trajkovska", 3, 1, false, 200, 50);
    addEmployee(14, "Boris", "Petrovski", 2, 0, true, 300, 0);
    addEmployee(15, "Vesna", "Ilievska", 1, 2, false, 100, 0);
    addEmployee(20, "Goce", "Stojanov", 1, 0, false, 100, 0, 3);  // left
    addKind(3, "Redovna rabota", true, true, 1);
    addKind(35, "Boleduvawe do 30 dena", true, true, 0.8);
    addKind(50, "Prekuvremena rabota", true, false, 1.35);
    addKind(65, "Nagrada", false, false, 0);
    addKind(80, "Regres", false, false, 0);
    addKind(85, "Kredit", false, false, 0);
  }
  static void setPayrollLevel(int level) {
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payroll::kRightsField)] = level;
  }
  static void addEmployee(int key, const QString& ime, const QString& prezime, int unit, int fund, bool bruto,
                          double bodRZ, double bodMT, int rabOdnos = 1) {
    sql("INSERT INTO dKadrova (kadKluc, kadIme, kadPrezime, kadDelEdinica, kadRbrSpisok, kadSindikat, kadBodRZ, "
        "kadBodMT, kadRabOdnos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {key, ime, prezime, unit, fund, dx::value::yesNoToDb(bruto), bodRZ, bodMT, rabOdnos});
  }
  static void addKind(int key, const QString& opis, bool inHours, bool tretman, double koef) {
    sql("INSERT INTO dNacin (nacKluc, nacOpis, nacNacin, nacTretman, nacKoeficient) VALUES (?, ?, ?, ?, ?)",
        {key, opis, dx::value::yesNoToDb(inHours), dx::value::yesNoToDb(tretman), koef});
  }
  // A stored row as the payroll calculation might leave it, naming codes
  // that need not exist.
  static void addRaw(int year, int month, int employee, int kind, int hours, qint64 denars) {
    sql("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos, vidDelEdinica, "
        "vidRbrSpisok) VALUES (?, ?, ?, ?, ?, ?, 0, 0)",
        {year, month, employee, kind, hours, dx::Money::fromDenars(denars).toDb()});
  }
  static dx::ResultOf<qint64> saveLine(const QString& year, const QString& month, const QString& employee,
                                       const QString& kind, const QString& hours, const QString& amount,
                                       std::optional<qint64> row = std::nullopt) {
    return dx::payroll::saveWorkLine(dx::bazaFirma(), dx::firma().DozvoliKorisnik,
                                     {year, month, employee, kind, hours, amount}, row);
  }
  static QStringList stored(const QString& where = "1 = 1") {
    QStringList out;
    QSqlQuery q = dx::exec(dx::bazaFirma(),
                           "SELECT vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos, vidDelEdinica, "
                           "vidRbrSpisok FROM dVidRabota WHERE " +
                               where + " ORDER BY " + dx::Dialect::rowId());
    while (q.next()) {
      QStringList r;
      for (int i = 0; i < 5; ++i) r << q.value(i).toString();
      r << dx::value::amount(dx::Money::fromDb(q.value(5))) << q.value(6).toString() << q.value(7).toString();
      out << r.join(" ");
    }
    return out;
  }
};

}  // namespace work_lines_test
