// The pay control of 5,000 employees' pay: the grid's first page in each
// order, by ranges, and one employee's row, each under 100 ms; on files and,
// with a server named, on the server.
//   bench_payroll_kontrola [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_control.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::payroll;

constexpr int kRuns = 7;
constexpr int kEmployees = 5000;
constexpr qint64 kPageLimitMs = 100;
const PayKey kPay{2013, 3, 1};

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int u = 1; u <= 10; ++u) rows.push_back({u, QString("Edinica %1").arg(u), 120});
           if (Result r = store::insertRows(db, "dDelEdinica", {"ediKluc", "ediOpis", "ediOpstina"}, rows); !r) return r;
           rows.clear();
           // The pay of the month and the same pay of the month before.
           for (int mesec : {2, 3})
             for (int e = 1; e <= kEmployees; ++e)
               rows.push_back({kPay.godina, mesec, 1, e, QString("Ime%1").arg(e), QString("Prezime%1").arg(e % 997),
                               QString::number(100 + e % 85), 1 + e % 10, 100.0 + e % 400,
                               Money::fromDenars(60).toDb(), Money::fromDenars(15000 + e).toDb(), 1, 5,
                               "300000001234", "PC1"});
           if (Result r = store::insertRows(db, "dPlata",
                                            {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaIme",
                                             "plaPrezime", "plaOpstina", "plaDelEdinica", "plaBodoviRZ",
                                             "plaVrednostBod", "plaNetoPlata", "plaNacinIsplata", "plaBanka",
                                             "plaTekStedna", "plaProfCentar"},
                                            rows);
               !r)
             return r;
           return Result::ok();
         })
      .isOk();
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "pay rows: " << scalar(db, "SELECT COUNT(*) FROM dPlata").toLongLong() << " (two months, stored in "
        << fillMs << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  auto page = [&](const char* label, const ControlFilter& f, size_t expected) {
    timer.measure(label, kPageLimitMs, [] {}, [&] {
      ControlRows rows;
      const Result res = rows.open(db, f);
      if (!res.isOk() || rows.rows().size() != expected) {
        r.out << label << " failed: " << res.message() << res.errorText() << " rows " << rows.rows().size() << "\n";
        ok = false;
      }
    });
  };
  const size_t full = size_t(ControlRows::kPage);
  page("first page at the opening (the whole pay)", ControlFilter{.key = kPay}, full);
  ControlFilter ranged{.key = kPay, .ranged = true};
  page("first page by employee, every employee and unit", ranged, full);
  ranged.order = ControlOrder::Prezime;
  page("first page by surname", ranged, full);
  ranged.order = ControlOrder::DelEdinica;
  page("first page by unit", ranged, full);
  ControlFilter narrow{.key = kPay, .ranged = true, .sifra1 = 2000, .sifra2 = 2999, .del1 = 3, .del2 = 3,
                       .order = ControlOrder::Prezime};
  page("first page of one unit's range by surname", narrow, 100);
  timer.measure("one employee's row with its names", kPageLimitMs, [] {}, [&] {
    const ResultOf<std::optional<ControlDetail>> d = readControlRow(db, ranged, 4321);
    if (!d.isOk() || !d.value) {
      r.out << "the row failed: " << d.message() << d.errorText() << "\n";
      ok = false;
    }
  });
  // The last page as a user scrolls to it.
  timer.measure("every page by surname to the end (25 pages)", 25 * kPageLimitMs, [] {}, [&] {
    ControlRows rows;
    ControlFilter f = ranged;
    f.order = ControlOrder::Prezime;
    Result res = rows.open(db, f);
    while (res.isOk() && rows.fetchMore(&res)) {
    }
    if (!res.isOk() || rows.rows().size() != size_t(kEmployees)) {
      r.out << "scrolling failed: " << res.message() << res.errorText() << " rows " << rows.rows().size() << "\n";
      ok = false;
    }
  });
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
