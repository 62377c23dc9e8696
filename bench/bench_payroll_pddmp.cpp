// The monthly return of a calculated pay of 5,000 employees (13
// contribution and tax rows each, over 5 units): its display under 1 s,
// and the posting of the pay into a company whose journal holds 1.5
// million lines under 500 ms; on files and, with a server named, on the
// server.
//   bench_payroll_pddmp [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"
#include "journal_volume.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_store.h"
#include "payroll/core/pddmp.h"

namespace {

using namespace dx;
using namespace dx::payroll;

constexpr int kRuns = 5;
constexpr int kEmployees = 5000;
constexpr int kUnits = 5;
constexpr qint64 kDisplayLimitMs = 1000;
constexpr qint64 kPostingLimitMs = 500;
const PayKey kPay{2013, 3, 1};

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int u = 1; u <= kUnits; ++u) rows.push_back({u, QString("Edinica %1").arg(u), 120});
           if (Result r = store::insertRows(db, "dDelEdinica", {"ediKluc", "ediOpis", "ediOpstina"}, rows); !r) return r;
           rows.clear();
           for (const char* k : {"24010", "23400", "23401", "23402", "23403", "23404", "24000", "42100", "42101",
                                 "42102", "76904", "46903"})
             rows.push_back({QString(k), QString(k), -1});
           if (Result r = store::insertRows(db, "dKplan", {"kplKonto", "kplOpis", "kplKnizi"}, rows); !r) return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; ++e)
             rows.push_back({e, QString("Ime%1").arg(e), QString("Prezime%1").arg(e), QString::number(100 + e % 85),
                             1 + e % 2, 1 + e % kUnits, e % 6});
           if (Result r = store::insertRows(db, "dKadrova",
                                            {"kadKluc", "kadIme", "kadPrezime", "kadPtt", "kadRabOdnos",
                                             "kadDelEdinica", "kadKoefSloz"},
                                            rows);
               !r)
             return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; ++e)
             rows.push_back({kPay.godina, kPay.mesec, kPay.broj, e, 1 + e % kUnits,
                             Money::fromDouble(15000 + e % 7000 + 0.25 * (e % 4)).toDb(),
                             Money::fromDouble(e % 9 == 0 ? 1200.5 : 0).toDb(), Money::fromDenars(7269).toDb(), 1});
           if (Result r = store::insertRows(db, "dPlata",
                                            {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaDelEdinica",
                                             "plaNetoPlata", "plaBoleduvanje", "plaOsloboduvanje", "plaNacinIsplata"},
                                            rows);
               !r)
             return r;
           rows.clear();
           const int codes[] = {1, 2, 3, 4, 31, 32, 33, 34, 51, 53, 54, 91, 92};
           for (int e = 1; e <= kEmployees; ++e)
             for (int c : codes)
               rows.push_back({kPay.godina, kPay.mesec, kPay.broj, e, 1 + e % kUnits, 120, c,
                               Money::fromDouble(c > 30 && c < 40 && e % 5 != 0 ? 0 : 100 + c + 0.5 * (e % 3)).toDb(),
                               "840000000000001", "723012"});
           if (Result r = store::insertRows(db, "dPridones",
                                            {"priGodina", "priMesec", "priPlataBroj", "priVraboten", "priDelEdinica",
                                             "priOpstina", "priPridones", "priIznos", "priUplatSka", "priPrihSifra"},
                                            rows);
               !r)
             return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; e += 7) rows.push_back({kPay.godina, kPay.mesec, e, 41, 168, 1 + e % kUnits});
           if (Result r = store::insertRows(db, "dVidRabota",
                                            {"vidGodina", "vidMesec", "vidVraboten", "vidRabota", "vidCasovi",
                                             "vidDelEdinica"},
                                            rows);
               !r)
             return r;
           QSqlQuery q(db);
           return run(q, "INSERT INTO dMesec (mesGodina, mesMesec, mesBroj, mesCasovi, mesOsloboduvanje) VALUES "
                         "(?, ?, ?, 168, ?)",
                      {kPay.godina, kPay.mesec, kPay.broj, Money::fromDenars(7269).toDb()});
         })
      .isOk();
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  // The journal at volume: 1.5 million lines of other kinds, partner 1 and
  // the business units 0 to 6 among the rows it makes.
  if (!dxbench::startVolumeSession(r.root, r.out, {}, [](int i, finance::JournalLine& l) {
        l.konto = "12000";
        l.partner = 1 + i % 50000;
        l.dokument = QString::number(i);
        (i % 2 ? l.pobaruva : l.dolzi) = Money::fromDenars(100 + i % 50);
      }))
    return false;
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 4;
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  dxbench::settleAfterLoad(db);
  r.out << "employees: " << kEmployees << ", contribution rows: "
        << scalar(db, "SELECT COUNT(*) FROM dPridones").toLongLong() << " (stored in " << t.elapsed()
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const PddmpSelection sel{kPay, 1, 999};
  PddmpDisplay shown;
  timer.measure("display of the monthly return (5,000 pay rows, 65,000 contribution rows)", kDisplayLimitMs, {}, [&] {
    ResultOf<PddmpDisplay> d = pddmpDisplay(db, sel);
    if (!d.isOk() || d.value.VkRabotnici != kEmployees) {
      r.out << "display failed: " << d.message() << d.errorText() << "\n";
      ok = false;
    }
    shown = std::move(d.value);
  });
  const finance::Access access{rights, QString::fromLatin1(kRightsField)};
  int lines = 0;
  timer.measure(
      "posting of the pay (5 units) into 1.5 million journal lines", kPostingLimitMs,
      [&] { exec(db, "DELETE FROM dNalog WHERE nalVid = 'PLATA'"); },
      [&] {
        ResultOf<PayPosting> p = postPay(db, access, shown);
        if (!p.isOk()) {
          r.out << "posting failed: " << p.message() << p.errorText() << "\n";
          ok = false;
        }
        lines = p.value.lines;
      });
  r.out << "posted: " << lines << " lines\n";
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
