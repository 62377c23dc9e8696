// The payroll's master data at a large company's size: 20,000 employees in
// 500 business units.  The employee list's first page (its count and the
// rows the grid shows) in each of its three orders under 100 ms, and an
// employee's save with all its checks, new and changed, under 30 ms; on
// files and, with a server named, on the server.
//   bench_payroll [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/codelist/list.h"
#include "common/core/codelist/list_model.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/core/session.h"
#include "payroll/core/employee.h"
#include "payroll/core/employee_list.h"

namespace {

constexpr int kRuns = 15;
constexpr int kEmployees = 20000;
constexpr int kUnits = 500;
constexpr int kShownRows = 30;  // the rows a list's grid shows at once

const char* const kSurnames[] = {"Trajkovski", "Petrovska", "Angelov", "Stojanovski", "Nikolovska",
                                 "Georgiev",   "Dimitrova", "Ristov",  "Jovanovski",  "Ilievska"};
const char* const kNames[] = {"Ana", "Marko", "Ivan", "Elena", "Goce", "Biljana", "Zoran", "Lile"};

bool fill(const QSqlDatabase& db, QTextStream& out) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  QSqlQuery unit(db);
  unit.prepare("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (?, ?, ?)");
  for (int u = 1; u <= kUnits; ++u) {
    unit.addBindValue(u);
    unit.addBindValue(QString("Edinica %1").arg(u));
    unit.addBindValue(100 + u % 85);
    if (!unit.exec()) {
      out << "units: " << unit.lastError().text() << "\n";
      return false;
    }
  }
  QSqlQuery e(db);
  e.prepare(
      "INSERT INTO dKadrova (kadKluc, kadPrezime, kadTatIme, kadIme, kadDelEdinica, kadRbrSpisok, kadStepenKval, "
      "kadRabOdnos, kadVraboten, kadPrestanok, kadBodRZ, kadBodMT, kadBanka, kadNacinIsplata, kadTekStedna, "
      "kadUlica, kadMesto, kadPtt, kadSindikat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (int k = 1; k <= kEmployees; ++k) {
    e.addBindValue(k);
    e.addBindValue(QString("%1 %2").arg(kSurnames[k % 10]).arg(k * 7919 % kEmployees));
    e.addBindValue("Petar");
    e.addBindValue(kNames[k % 8]);
    e.addBindValue(1 + k % kUnits);
    e.addBindValue(k % 3);
    e.addBindValue("5");
    e.addBindValue(k % 20 == 0 ? 3 : 1);
    e.addBindValue(QDate(2000 + k % 20, 1 + k % 12, 1 + k % 28));
    e.addBindValue(QDate(2000, 1, 1));
    e.addBindValue(100.0 + k % 900);
    e.addBindValue(0.0);
    e.addBindValue(1 + k % 40);
    e.addBindValue(1 + k % 3);
    e.addBindValue(QString("300%1").arg(k, 12, 10, QChar('0')));
    e.addBindValue("Ulica Partizanska 12");
    e.addBindValue("Bitola");
    e.addBindValue(QString::number(100 + k % 85));
    e.addBindValue(dx::value::yesNoToDb(k % 50 == 0));
    if (!e.exec()) {
      out << "employees: " << e.lastError().text() << "\n";
      return false;
    }
  }
  if (!tx.commit()) {
    out << "commit failed\n";
    return false;
  }
  return true;
}

bool run(const dxbench::EngineRun& r) {
  dx::ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db, r.out)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "employees: " << dx::scalar(db, "SELECT COUNT(*) FROM dKadrova").toLongLong()
        << ", units: " << dx::scalar(db, "SELECT COUNT(*) FROM dDelEdinica").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;

  // The list's first page in each order, as its grid reads it: the count,
  // the first page of rows and the cells of the rows in sight.
  const dx::codelist::ListDef def = dx::payroll::employeeList();
  for (int order = 0; order < static_cast<int>(def.orders.size()); ++order) {
    dx::codelist::ListLogic logic(def);
    logic.select(order, 0);
    const dx::codelist::ListQuery q = logic.query();
    dx::codelist::ListModel model(def.table, def.columns);
    int rows = 0;
    timer.measure(QString("employee list, first page by %1 (limit 100 ms)").arg(def.orders[order].column), 100, {},
                  [&] {
                    if (!model.load(db, q)) ok = false;
                    rows = model.rowCount();
                    for (int row = 0; row < kShownRows; ++row)
                      for (int c = 0; c < model.columnCount(); ++c) model.data(model.index(row, c));
                  });
    if (rows != kEmployees) {
      r.out << "  FAULT: the list holds " << rows << " rows\n";
      ok = false;
    }
  }

  // A new employee and a change of one, each with every check of the save.
  const dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  qint64 next = kEmployees + 1;
  dx::payroll::EmployeeBoxes boxes = dx::payroll::newEmployeeBoxes("10", QDate(2013, 12, 31));
  boxes.prezime = "Novakovska";
  boxes.ime = "Marija";
  boxes.delEdinica = "250";
  boxes.banka = "7";
  timer.measure("employee save, new (limit 30 ms)", 30, [&] { boxes.kluc = QString::number(next++); }, [&] {
    dx::payroll::EmployeeBoxes b = boxes;
    dx::payroll::fillFirstEmpty(b);
    if (!dx::payroll::employeeRefusals(b).empty() ||
        !dx::payroll::saveEmployee(db, rights, b, std::nullopt).isOk())
      ok = false;
  });
  if (const qint64 n = dx::scalar(db, "SELECT COUNT(*) FROM dKadrova").toLongLong(); n != next - 1) {
    r.out << "  FAULT: " << n << " employees after the saves\n";
    ok = false;
  }
  qint64 changed = 10000;
  std::optional<dx::payroll::EmployeeBoxes> stored;
  timer.measure(
      "employee save, changed (limit 30 ms)", 30,
      [&] {
        stored = dx::payroll::readEmployee(db, ++changed).value;
        if (stored) stored->bodRZ = "456.50";
      },
      [&] {
        if (!stored || !dx::payroll::employeeRefusals(*stored).empty() ||
            !dx::payroll::saveEmployee(db, rights, *stored, changed).isOk())
          ok = false;
      });
  if (dx::scalar(db, "SELECT COUNT(*) FROM dKadrova WHERE kadBodRZ = 456.5").toLongLong() != kRuns) {
    r.out << "  FAULT: the changes were not all written\n";
    ok = false;
  }
  if (!msgs.shown.empty()) r.out << "  message: " << msgs.lastText() << "\n";
  if (!ok) r.out << "  FAULT: a step failed\n";
  for (const QString& m : timer.missed()) r.out << "MISSED: " << m << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
