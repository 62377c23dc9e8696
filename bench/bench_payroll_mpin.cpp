// The MPIN filing of a calculated pay of 5,000 employees (every 40th
// taken on again in the month, every 25th with beneficiary service, every
// 30th exempt): the display, read and computed, and the file written, under
// 2 s together; on files and, with a server named, on the server.
//   bench_payroll_mpin [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "payroll/core/mpin.h"
#include "payroll/core/pay.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::payroll;

constexpr int kRuns = 5;
constexpr int kEmployees = 5000;
constexpr qint64 kLimitMs = 2000;
const PayKey kPay{2011, 3, 1};

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int u = 1; u <= 10; ++u) rows.push_back({u, QString("Edinica %1").arg(u), 120});
           if (Result r = store::insertRows(db, "dDelEdinica", {"ediKluc", "ediOpis", "ediOpstina"}, rows); !r) return r;
           rows.clear();
           for (const auto& [code, pct] : std::vector<std::pair<int, double>>{{1, 18}, {2, 7.3}, {3, 1.2}, {4, 0.5}, {91, 10}})
             rows.push_back({120, code, pct});
           if (Result r = store::insertRows(db, "dOpstinPrid", {"oprOpstina", "oprPridones", "oprProcent"}, rows); !r)
             return r;
           if (Result r = store::insertRows(db, "dMesec",
                                            {"mesGodina", "mesMesec", "mesBroj", "mesCasovi", "mesMinPIO",
                                             "mesOsloboduvanje"},
                                            {{kPay.godina, kPay.mesec, kPay.broj, 184, Money::fromDenars(30000).toDb(),
                                              Money::fromDenars(7269).toDb()}});
               !r)
             return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; ++e)
             rows.push_back({e, QString("Prezime%1").arg(e), QString("Ime%1").arg(e), QString("0101980450%1").arg(e, 3, 10, QChar('0')),
                             "300000001234", 1 + (e % 17 == 0), e % 25 == 0 ? 2 : 0, e % 30 == 0 ? 1 : 0,
                             e % 40 == 0 ? value::dateToDb(QDate(2011, 3, 21)) : QVariant(),
                             e % 40 == 0 ? value::dateToDb(QDate(2011, 3, 10)) : QVariant()});
           if (Result r = store::insertRows(db, "dKadrova",
                                            {"kadKluc", "kadPrezime", "kadIme", "kadMaticBroj", "kadTekStedna",
                                             "kadRabOdnos", "kadKolonaSloz", "kadKoefSloz", "kadVraboten",
                                             "kadPrestanok"},
                                            rows);
               !r)
             return r;
           rows.clear();
           std::vector<QVariantList> contributions, work;
           for (int e = 1; e <= kEmployees; ++e) {
             const std::int64_t neto = 18000 + e % 900;
             rows.push_back({kPay.godina, kPay.mesec, kPay.broj, e, QString("Prezime%1").arg(e), QString("Ime%1").arg(e),
                             1 + e % 10, "120", Money::fromDenars(neto).toDb(), Money::fromDenars(1500).toDb(),
                             Money::fromDenars(e % 7 == 0 ? 800 : 0).toDb(), 100.0 + e % 50,
                             Money::fromDenars(120).toDb()});
             for (const auto& [code, pct] : std::vector<std::pair<int, double>>{{1, 18}, {2, 7.3}, {3, 1.2}, {4, 0.5}, {91, 10}})
               contributions.push_back({kPay.godina, kPay.mesec, kPay.broj, e, code,
                                        Money::fromDenars(neto).times(pct / 100).toDb()});
             work.push_back({kPay.godina, kPay.mesec, e, 1, 168, Money::fromDenars(neto).toDb()});
             work.push_back({kPay.godina, kPay.mesec, e, e % 5 == 0 ? 31 : 41, 16, Money::fromDenars(700).toDb()});
             work.push_back({kPay.godina, kPay.mesec, e, 85, 0, Money::fromDenars(-150).toDb()});
           }
           if (Result r = store::insertRows(db, "dPlata",
                                            {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaPrezime",
                                             "plaIme", "plaDelEdinica", "plaOpstina", "plaNetoPlata", "plaHrana",
                                             "plaZadrski", "plaBodoviRZ", "plaVrednostBod"},
                                            rows);
               !r)
             return r;
           if (Result r = store::insertRows(db, "dPridones",
                                            {"priGodina", "priMesec", "priPlataBroj", "priVraboten", "priPridones",
                                             "priIznos"},
                                            contributions);
               !r)
             return r;
           return store::insertRows(db, "dVidRabota",
                                    {"vidGodina", "vidMesec", "vidVraboten", "vidRabota", "vidCasovi", "vidIznos"},
                                    work);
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
  r.out << "employees: " << kEmployees << " (stored in " << fillMs << " ms), median of " << kRuns
        << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  size_t rows = 0;
  timer.measure("MPIN display (read and rows) and its file, 5,000 employees", kLimitMs, [] {}, [&] {
    const ResultOf<mpin::Opening> o = mpin::readOpening(db);
    const ResultOf<mpin::Input> in = mpin::readInput(db, kPay, o.value);
    if (!o.isOk() || !in.isOk()) {
      r.out << "reading failed: " << in.errorText() << "\n";
      ok = false;
      return;
    }
    const mpin::Display d = mpin::computeDisplay(in.value, "110", '.', nullptr);
    mpin::FileContent f;
    f.parameters = mpin::parameterLine("30000", "7269", "18", "184", "7.3", "1.2", "0.5", {}, {"10"});
    f.mesec = kPay.mesec;
    f.godina = kPay.godina;
    f.obligation = "101";
    f.payer = d.payerKind;
    f.company = mpin::companyLabels(in.value.company);
    f.rows = d.rows;
    rows = d.rows.size();
    const ResultOf<QString> p = mpin::writeFile(f, "bench");
    if (!p.isOk()) {
      r.out << "writing failed: " << p.message() << "\n";
      ok = false;
    }
  });
  r.out << "grid rows: " << rows << "\n";
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
