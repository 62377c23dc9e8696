// The pay of 5,000 employees with 20 work lines each and 12 contribution
// rows each: the preparation of the pay under 2 s; its calculation under
// 5 s and beside the bare SQL that leaves the same rows (the same reads,
// each changed row written by one prepared UPDATE stepped per row on a
// file, by one UPDATE from a bound list per table on a server, the new rows
// inserted the plainest way), at most 1.5x on files and 2x on the server;
// on files and, with a server named, on the server.
//   bench_payroll_calc [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>
#include <map>

#include "bare_sql.h"
#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "payroll/core/calculation.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::payroll;

constexpr int kRuns = 5;
constexpr int kEmployees = 5000;
constexpr int kLinesEach = 20;
constexpr qint64 kPrepareLimitMs = 2000;
constexpr qint64 kCalculateLimitMs = 5000;
constexpr double kFileRatio = 1.5, kServerRatio = 2.0;
const PayKey kPay{2013, 3, 1};

bool exec(const QSqlDatabase& db, const QString& sql, const QVariantList& v = {}) {
  QSqlQuery q(db);
  const Result r = run(q, sql, v);
  if (!r) std::printf("%s: %s\n", qPrintable(sql), qPrintable(r.errorText()));
  return r.isOk();
}

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int u = 1; u <= 10; ++u) rows.push_back({u, QString("Edinica %1").arg(u), 120});
           if (Result r = store::insertRows(db, "dDelEdinica", {"ediKluc", "ediOpis", "ediOpstina"}, rows); !r) return r;
           rows.clear();
           const std::pair<int, double> rates[] = {{1, 18},  {2, 7.3}, {3, 1.2}, {4, 0.5},  {31, 0}, {32, 0},
                                                   {33, 0},  {34, 0},  {50, 0},  {90, 0},   {91, 10}, {92, 0}};
           for (const auto& [code, pct] : rates)
             rows.push_back({120, code, pct, 7, "300000000000001", "840000000000001", "723012", "0000"});
           if (Result r = store::insertRows(db, "dOpstinPrid",
                                            {"oprOpstina", "oprPridones", "oprProcent", "oprBanka", "oprZiroSka",
                                             "oprUplatnaSka", "oprPrihSifra", "oprBudzet"},
                                            rows);
               !r)
             return r;
           rows.clear();
           const std::tuple<int, bool, double> kinds[] = {{1, true, 1},  {2, true, 1},   {10, true, 1.35}, {20, true, 1},
                                                          {32, true, 0}, {41, true, 0},  {50, false, 0},   {85, false, 0}};
           for (const auto& [k, hours, koef] : kinds) rows.push_back({k, QString("vid %1").arg(k), hours ? 1 : 0, koef});
           if (Result r = store::insertRows(db, "dNacin", {"nacKluc", "nacOpis", "nacNacin", "nacKoeficient"}, rows); !r)
             return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; ++e)
             rows.push_back({e, QString("Ime%1").arg(e), QString("Prezime%1").arg(e), QString::number(100 + e % 85),
                             100.0 + e % 400, double(e % 30), "300000001234", 1 + e % 2, 1 + e % 10, e % 3, e % 2,
                             e % 4 == 0 ? 1 : 0, e % 50 == 0 ? 1 : 0, "PC1", e % 3, 1, 5});
           if (Result r = store::insertRows(db, "dKadrova",
                                            {"kadKluc", "kadIme", "kadPrezime", "kadPtt", "kadBodRZ", "kadBodMT",
                                             "kadTekStedna", "kadRabOdnos", "kadDelEdinica", "kadHrana", "kadPrevoz",
                                             "kadMleko", "kadSindikat", "kadProfCentar", "kadRbrSpisok",
                                             "kadNacinIsplata", "kadBanka"},
                                            rows);
               !r)
             return r;
           rows.clear();
           // 20 lines a month: regular days, overtime, sick leave, an amount
           // and a deduction; a few employees with amount rows only.
           for (int e = 1; e <= kEmployees; ++e)
             for (int i = 0; i < kLinesEach; ++i) {
               int kind = 2, hours = 8;
               std::int64_t amount = 0;
               if (e % 97 == 0) {
                 kind = 50;
                 hours = 0;
                 amount = 100 + i;
               } else if (i == 17) {
                 kind = 10;
               } else if (i == 18) {
                 kind = e % 5 == 0 ? 32 : 41;
                 amount = kind == 32 ? 600 : 0;
               } else if (i == 19) {
                 kind = 85;
                 hours = 0;
                 amount = -150;
               }
               rows.push_back({kPay.godina, kPay.mesec, e, kind, hours, Money::fromDenars(amount).toDb(), 1 + e % 10,
                               e % 3});
             }
           if (Result r = store::insertRows(db, "dVidRabota",
                                            {"vidGodina", "vidMesec", "vidVraboten", "vidRabota", "vidCasovi",
                                             "vidIznos", "vidDelEdinica", "vidRbrSpisok"},
                                            rows);
               !r)
             return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; e += 3)
             rows.push_back({kPay.godina, kPay.mesec, e, 5, "kredit", Money::fromDenars(1000).toDb()});
           return store::insertRows(db, "dZadrska",
                                    {"zadGodina", "zadMesec", "zadVraboten", "zadKreditor", "zadDokument", "zadIznos"},
                                    rows);
         })
      .isOk();
}

MonthParams month() {
  MonthParams m = newMonthParams(kPay.godina, kPay.mesec);
  applyYearDefaults(m, *yearDefaults(kPay.godina));
  m.casovi = monthHours(kPay.godina, kPay.mesec);
  m.vrednostBod = Money::fromDenars(60);
  m.hrana = Money::fromDenars(3000);
  m.prevoz = Money::fromDenars(1200);
  return m;
}

// The pay removed, so that it can be prepared again.
void removePay(const QSqlDatabase& db) {
  const QVariantList k{kPay.godina, kPay.mesec, kPay.broj};
  exec(db, "DELETE FROM dPridones WHERE priGodina = ? AND priMesec = ? AND priPlataBroj = ?", k);
  exec(db, "DELETE FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?", k);
  exec(db, "DELETE FROM dMesec WHERE mesGodina = ? AND mesMesec = ? AND mesBroj = ?", k);
}

// The calculation undone, so that it can run again.
void emptyPay(const QSqlDatabase& db) {
  const QVariantList k{kPay.godina, kPay.mesec, kPay.broj};
  exec(db,
       "UPDATE dPlata SET plaCasNeto = 0, plaNetoPlata = 0, plaCasBoled = 0, plaBoleduvanje = 0, plaZadrski = 0, "
       "plaOsloboduvanje = 0, plaPersDanok15 = 0, plaPersDanok18 = 0, plaPersDanok24 = 0, plaPridBruto1 = 0, "
       "plaPridDoplata = 0, plaPridNadBruto = 0, plaHrana = 0, plaPrevoz = 0, plaMleko = 0 "
       "WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?",
       k);
  exec(db, "UPDATE dPridones SET priIznos = 0 WHERE priGodina = ? AND priMesec = ? AND priPlataBroj = ?", k);
  exec(db, "DELETE FROM dVidRabota WHERE vidGodina = ? AND vidMesec = ? AND vidRabota IN (1, 79)",
       {kPay.godina, kPay.mesec});
  exec(db, "DELETE FROM dZadrska WHERE zadGodina = ? AND zadMesec = ? AND zadKreditor = 10",
       {kPay.godina, kPay.mesec});
}

// The rows of the pay's three tables a calculation changes, as they stand:
// the work lines (row identity, amount), the pay rows (the employee, then
// the calculated columns) and the contribution rows (employee, code,
// amount).
const QStringList kPayColumns{"plaCasNeto",     "plaNetoPlata",   "plaCasBoled",    "plaBoleduvanje",
                              "plaZadrski",     "plaOsloboduvanje", "plaPersDanok15", "plaPersDanok18",
                              "plaPersDanok24", "plaPridBruto1",  "plaPridDoplata", "plaPridNadBruto",
                              "plaHrana",       "plaPrevoz",      "plaMleko"};
const QStringList kLineColumns{"vidGodina", "vidMesec", "vidVraboten", "vidRabota", "vidCasovi", "vidIznos",
                               "vidDelEdinica", "vidRbrSpisok"};
const QStringList kFeeColumns{"zadGodina", "zadMesec", "zadVraboten", "zadKreditor", "zadDokument", "zadIznos"};

struct PayTables {
  std::map<qint64, QVariantList> lines, pay, contributions;
  std::vector<QVariantList> newLines, fees;
};

PayTables readPayTables(const QSqlDatabase& db) {
  PayTables t;
  const QVariantList k{kPay.godina, kPay.mesec, kPay.broj};
  QSqlQuery q(db);
  run(q, "SELECT rowid, vidIznos FROM dVidRabota WHERE vidGodina = ? AND vidMesec = ? AND vidRabota NOT IN (1, 79)",
      {kPay.godina, kPay.mesec});
  while (q.next()) t.lines[q.value(0).toLongLong()] = {q.value(0).toLongLong(), q.value(1).toLongLong()};
  run(q, "SELECT plaVraboten, " + kPayColumns.join(", ") +
             " FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?",
      k);
  while (q.next()) {
    QVariantList row;
    for (int c = 0; c <= kPayColumns.size(); ++c) row << q.value(c).toLongLong();
    t.pay[row[0].toLongLong()] = row;
  }
  run(q, "SELECT priVraboten, priPridones, priIznos FROM dPridones WHERE priGodina = ? AND priMesec = ? AND "
         "priPlataBroj = ?",
      k);
  while (q.next())
    t.contributions[q.value(0).toLongLong() * 1000 + q.value(1).toLongLong()] = {
        q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
  run(q, "SELECT " + kLineColumns.join(", ") + " FROM dVidRabota WHERE vidGodina = ? AND vidMesec = ? AND vidRabota IN (1, 79)",
      {kPay.godina, kPay.mesec});
  while (q.next()) {
    QVariantList row;
    for (int c = 0; c < kLineColumns.size(); ++c) row << q.value(c).toLongLong();
    t.newLines.push_back(row);
  }
  run(q, "SELECT " + kFeeColumns.join(", ") + " FROM dZadrska WHERE zadGodina = ? AND zadMesec = ? AND zadKreditor = 10",
      {kPay.godina, kPay.mesec});
  while (q.next()) {
    QVariantList row;
    for (int c = 0; c < kFeeColumns.size(); ++c) row << (c == 4 ? q.value(c) : QVariant(q.value(c).toLongLong()));
    t.fees.push_back(row);
  }
  return t;
}

// The rows of `after` that differ from `before`.
std::vector<QVariantList> changedRows(const std::map<qint64, QVariantList>& before,
                                      const std::map<qint64, QVariantList>& after) {
  std::vector<QVariantList> out;
  for (const auto& [key, row] : after)
    if (const auto it = before.find(key); it == before.end() || it->second != row) out.push_back(row);
  return out;
}

// The bare SQL of a calculation: inside one transaction, the reads of the
// calculation, then its changed rows and its new rows written.
class BareCalculation {
 public:
  BareCalculation(const QSqlDatabase& db, const PayTables& emptied, const PayTables& calculated) : bare_(db) {
    lines_ = changedRows(emptied.lines, calculated.lines);
    pay_ = changedRows(emptied.pay, calculated.pay);
    contributions_ = changedRows(emptied.contributions, calculated.contributions);
    newLines_ = calculated.newLines;
    fees_ = calculated.fees;
  }
  QString counts() const {
    return QString("%1 work lines, %2 pay rows, %3 contribution rows changed, %4 lines and %5 fees added")
        .arg(lines_.size())
        .arg(pay_.size())
        .arg(contributions_.size())
        .arg(newLines_.size())
        .arg(fees_.size());
  }

  double run() {
    QElapsedTimer t;
    t.start();
    const bool server = bare_.isServer();
    if (!bare_.run(server ? "BEGIN" : "BEGIN IMMEDIATE")) return -1;
    const bool ok = reads() && (server ? serverUpdates() : fileUpdates()) &&
                    bare_.insertRows("dVidRabota", kLineColumns, newLines_) &&
                    bare_.insertRows("dZadrska", kFeeColumns, fees_);
    if (!bare_.run(ok ? "COMMIT" : "ROLLBACK") || !ok) return -1;
    return t.nsecsElapsed() / 1e6;
  }

 private:
  bool reads() {
    const QVariantList k{kPay.godina, kPay.mesec, kPay.broj}, month{kPay.godina, kPay.mesec};
    const std::pair<QString, QVariantList> reads[] = {
        {"SELECT plaVraboten, plaBodoviRZ, plaBodoviMT, plaVrednostBod, plaKakoHrana, plaKakoPrevoz, plaDelEdinica, "
         "plaRbrSpisok FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? ORDER BY plaVraboten",
         k},
        {"SELECT rowid, vidVraboten, vidRabota, vidCasovi, vidIznos FROM dVidRabota WHERE vidGodina = ? AND "
         "vidMesec = ?",
         month},
        {"SELECT nacKluc, nacNacin, nacKoeficient FROM dNacin", {}},
        {"SELECT kadKluc, kadSindikat, kadMleko FROM dKadrova", {}},
        {"SELECT zadVraboten, zadIznos FROM dZadrska WHERE zadGodina = ? AND zadMesec = ?", month},
        {"SELECT priVraboten, priPridones FROM dPridones WHERE priGodina = ? AND priMesec = ? AND priPlataBroj = ? "
         "ORDER BY priVraboten, priPridones",
         k}};
    for (const auto& [sql, params] : reads) {
      int rows = 0;
      if (bare_.readTyped(sql, params, &rows) < 0) return false;
    }
    return true;
  }
  bool fileUpdates() {
    std::vector<QVariantList> lines, pay, contributions;
    for (const QVariantList& l : lines_) lines.push_back({l[1], l[0]});
    for (const QVariantList& p : pay_) pay.push_back(p.mid(1) + QVariantList{kPay.godina, kPay.mesec, kPay.broj, p[0]});
    for (const QVariantList& c : contributions_)
      contributions.push_back({c[2], kPay.godina, kPay.mesec, kPay.broj, c[0], c[1]});
    QStringList sets;
    for (const QString& c : kPayColumns) sets << c + " = ?";
    return bare_.stepRows("UPDATE dVidRabota SET vidIznos = ? WHERE rowid = ?", lines) &&
           bare_.stepRows("UPDATE dPlata SET " + sets.join(", ") +
                              " WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? AND plaVraboten = ?",
                          pay) &&
           bare_.stepRows("UPDATE dPridones SET priIznos = ? WHERE priGodina = ? AND priMesec = ? AND "
                          "priPlataBroj = ? AND priVraboten = ? AND priPridones = ?",
                          contributions);
  }
  // One list per column of `rows`, as the server reads an array.
  static QStringList lists(const std::vector<QVariantList>& rows, int width) {
    QStringList out;
    for (int c = 0; c < width; ++c) {
      std::vector<qint64> column;
      for (const QVariantList& r : rows) column.push_back(r[c].toLongLong());
      out << Dialect::wholeNumberList(column);
    }
    return out;
  }
  bool serverUpdates() {
    QStringList sets, arrays, names;
    for (int c = 0; c < kPayColumns.size(); ++c) {
      sets << kPayColumns[c] + " = v.c" + QString::number(c + 2);
      arrays << "CAST(? AS bigint[])";
      names << "c" + QString::number(c + 2);
    }
    const QString pay = "UPDATE dPlata SET " + sets.join(", ") + " FROM unnest(CAST(? AS bigint[]), " +
                        arrays.join(", ") + ") AS v (c1, " + names.join(", ") +
                        ") WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? AND plaVraboten = v.c1";
    const QStringList key{QString::number(kPay.godina), QString::number(kPay.mesec), QString::number(kPay.broj)};
    return (lines_.empty() ||
            bare_.write("UPDATE dVidRabota SET vidIznos = v.c2 FROM unnest(CAST(? AS bigint[]), CAST(? AS bigint[])) "
                        "AS v (c1, c2) WHERE dVidRabota.rowid = v.c1",
                        lists(lines_, 2))) &&
           (pay_.empty() || bare_.write(pay, lists(pay_, kPayColumns.size() + 1) + key)) &&
           (contributions_.empty() ||
            bare_.write("UPDATE dPridones SET priIznos = v.c3 FROM unnest(CAST(? AS bigint[]), CAST(? AS bigint[]), "
                        "CAST(? AS bigint[])) AS v (c1, c2, c3) WHERE priGodina = ? AND priMesec = ? AND "
                        "priPlataBroj = ? AND priVraboten = v.c1 AND priPridones = v.c2",
                        lists(contributions_, 3) + key));
  }

  dxbench::Bare bare_;
  std::vector<QVariantList> lines_, pay_, contributions_, newLines_, fees_;
};

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 4;
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "employees: " << scalar(db, "SELECT COUNT(*) FROM dKadrova").toLongLong()
        << ", work lines: " << scalar(db, "SELECT COUNT(*) FROM dVidRabota").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const MonthParams m = month();
  timer.measure(
      "preparation of the pay (5,000 pay rows, 60,000 contribution rows)", kPrepareLimitMs, [&] { removePay(db); },
      [&] {
        const ResultOf<Prepared> p = preparePay(db, rights, m, 120);
        if (!p.isOk() || p.value.payRows != kEmployees || p.value.contributionRows != 12 * kEmployees) {
          r.out << "preparation failed: " << p.message() << p.errorText() << "\n";
          ok = false;
        }
      });
  const ResultOf<CalcParams> params = calcParamsFor(db, kPay);
  if (!params.isOk()) {
    r.out << "no parameters: " << params.message() << "\n";
    return false;
  }
  // One calculation first, to know the rows it leaves.
  emptyPay(db);
  const PayTables emptied = readPayTables(db);
  if (const Result c = calculatePay(db, rights, params.value); !c.isOk()) {
    r.out << "calculation failed: " << c.message() << c.errorText() << "\n";
    return false;
  }
  BareCalculation bare(db, emptied, readPayTables(db));
  r.out << "the calculation: " << bare.counts() << "\n";
  const dxbench::Pair calc = dxbench::timedBeside(
      [&] {
        emptyPay(db);
        return bare.run();
      },
      [&] { emptyPay(db); },
      [&] {
        const Result c = calculatePay(db, rights, params.value);
        if (!c.isOk()) {
          r.out << "calculation failed: " << c.message() << c.errorText() << "\n";
          ok = false;
        }
      },
      kRuns);
  dxbench::BesideReport beside(r.out, r.figures, r.root.engine());
  beside.add("calculation of the pay (5,000 employees, 100,000 work lines)", calc,
             Dialect::of(db).isServer() ? kServerRatio : kFileRatio);
  if (calc.ms >= kCalculateLimitMs) beside.fault("calculation of the pay over its 5 s");
  r.out << "calculated: " << scalar(db, "SELECT COUNT(*) FROM dPlata WHERE plaNetoPlata > 0").toLongLong()
        << " pay rows with a net pay, " << scalar(db, "SELECT COUNT(*) FROM dVidRabota WHERE vidRabota = 79").toLongLong()
        << " top-up lines, " << scalar(db, "SELECT COUNT(*) FROM dZadrska WHERE zadKreditor = 10").toLongLong()
        << " union fees\n";
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  beside.finish();
  r.out << (ok && timer.missed().isEmpty() && beside.allMet() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
