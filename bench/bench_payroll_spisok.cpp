// The payment list of a pay of 5,000 employees among twelve months of pays
// (60,000 pay rows): the list's first page and its six totals under 300 ms
// in each of the three orders, the window's display (grid and totals) under
// 300 ms, and every row of the selection, as the bank files read it, under
// 300 ms as well; on files and, with a server named, on the server.
//   bench_payroll_spisok [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "payroll/core/pay_list.h"
#include "payroll/ui/frmplatenspisok.h"
#include "payroll/ui/payroll_windows.h"

namespace {

constexpr int kRuns = 15;
constexpr int kEmployees = 5000;
constexpr int kMonths = 12;

bool fill(const QSqlDatabase& db) {
  if (!dxbench::insertRows(db, "dDelEdinica", {"ediKluc", "ediOpis", "ediOpstina"}, 20, [](int i) -> QVariantList {
        return {i + 1, QString("Edinica %1").arg(i + 1), 120};
      }))
    return false;
  return dxbench::insertRows(
      db, "dPlata",
      {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaIme", "plaPrezime", "plaDelEdinica",
       "plaNacinIsplata", "plaBanka", "plaNetoPlata", "plaBoleduvanje", "plaZadrski", "plaHrana", "plaPrevoz",
       "plaTekStedna", "plaOpstina"},
      kEmployees * kMonths, [](int i) -> QVariantList {
        const int month = 1 + i / kEmployees, e = i % kEmployees;
        return {2013, month, 1, e + 1, QString("Ime %1").arg(e % 300), QString("Prezime %1").arg(e % 2000),
                1 + e % 20, 1 + e % 3, 1 + e % 5, dx::Money::fromRaw(150000000 + qint64(e) * 1234).toDb(),
                dx::Money::fromRaw(qint64(e % 7) * 100005).toDb(), dx::Money::fromDenars(e % 4 * 500).toDb(),
                dx::Money::fromDenars(1500).toDb(), dx::Money::fromDenars(800).toDb(),
                QString("3000000%1").arg(e, 8, 10, QLatin1Char('0')), QString::number(100 + e % 80)};
      });
}

bool run(const dxbench::EngineRun& r) {
  dx::ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  dx::firma().RabotenDatum = QDate(2013, 6, 30);
  dx::payroll::registerPayrollWindows();
  QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "pay rows: " << dx::scalar(db, "SELECT COUNT(*) FROM dPlata").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;

  using dx::payroll::PayListOrder;
  const std::pair<PayListOrder, const char*> orders[] = {
      {PayListOrder::Vraboten, "by dossier"}, {PayListOrder::Prezime, "by surname"},
      {PayListOrder::DelEdinica, "by unit"}};
  for (auto [order, name] : orders) {
    dx::payroll::PayListFilter f;
    f.key = {2013, 6, 1};
    f.order = order;
    qint64 rows = 0;
    timer.measure(QString("the list %1: first page and totals (limit 300 ms)").arg(name), 300, {}, [&] {
      dx::payroll::PayListRows page;
      const dx::ResultOf<dx::payroll::PayListTotals> totals = dx::payroll::payListTotals(db, f);
      ok = page.open(db, f).isOk() && totals.isOk() && !page.rows().empty() && ok;
      rows = totals.value.rows;
    });
    ok = ok && rows == kEmployees;
  }
  dx::payroll::PayListFilter bank;
  bank.key = {2013, 6, 1};
  bank.banka = 3;
  bank.nacin = dx::payroll::kMethodTekovna;
  timer.measure("the list of one bank and method (limit 300 ms)", 300, {}, [&] {
    dx::payroll::PayListRows page;
    ok = page.open(db, bank).isOk() && dx::payroll::payListTotals(db, bank).isOk() && ok;
  });
  size_t all = 0;
  dx::payroll::PayListFilter every;
  every.key = {2013, 6, 1};
  every.order = PayListOrder::Prezime;
  timer.measure("every row of the list, as a bank file reads it (limit 300 ms)", 300, {}, [&] {
    const dx::ResultOf<std::vector<dx::payroll::PayListRow>> rows = dx::payroll::payListAllRows(db, every);
    ok = rows.isOk() && ok;
    all = rows.value.size();
  });
  ok = ok && all == size_t(kEmployees);
  auto* w = dynamic_cast<dx::payroll::FrmPlatenSpisok*>(dx::showWindow(dx::payroll::kPayListWindow));
  ok = w != nullptr && ok;
  if (w) {
    timer.measure("the window's display: grid and totals (limit 300 ms)", 300, {}, [&] { w->prikazi(); });
    ok = !w->selection().rows().empty() && ok;
  }
  dx::closeAllWindows();
  for (const QString& m : timer.missed()) r.out << "MISSED: " << m << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
