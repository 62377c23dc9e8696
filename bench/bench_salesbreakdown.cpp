// The sales breakdowns over a year of 2 million sales lines (invoices, bills
// and returns) of 50,000 partners and 20,000 articles: the breakdown of one
// store by business unit, groups and articles under 2 s; by customer and
// place under 2 s; the data of a print under 2 s; on files and, with a
// server named, on the server.
//   bench_salesbreakdown [engine options of bench_root.h]
#include <QDate>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "sales/core/breakdown_listing.h"
#include "sales/core/breakdown_print.h"

namespace {

using namespace dx;
using namespace dx::sales;

constexpr int kRuns = 3;
constexpr int kLines = 2'000'000;
constexpr int kPartners = 50'000;
constexpr int kArticles = 20'000;
constexpr int kPlaces = 40;
constexpr qint64 kLimitMs = 2000;

const char* const kKinds[] = {"41", "41", "41", "41", "41", "41", "41", "44", "44", "3"};

bool fill(const QSqlDatabase& db) {
  using dxbench::insertRows;
  const QDate first(2013, 1, 1);
  return insertRows(db, "dDelObj", {"delKluc", "delIme"}, 2,
                    [](int i) { return QVariantList{i + 1, QString("Magacin %1").arg(i + 1)}; }) &&
         insertRows(db, "dDokum", {"dokKluc", "dokOpis"}, 3,
                    [](int i) { return QVariantList{QVariantList{3, 41, 44}[i], QString("Vid %1").arg(i)}; }) &&
         insertRows(db, "dPatnik", {"patKluc", "patIme"}, 3,
                    [](int i) { return QVariantList{i + 1, QString("Patnik %1").arg(i + 1)}; }) &&
         insertRows(db, "dGrupa", {"gruKluc", "gruOpis"}, 100,
                    [](int i) { return QVariantList{i + 1, QString("Grupa %1").arg(i + 1)}; }) &&
         insertRows(db, "dArtikal", {"artKluc", "artOpis", "artGramaza", "artGrupa"}, kArticles,
                    [](int i) {
                      return QVariantList{QString::number(i + 1), QString("Artikal %1").arg(i + 1),
                                          i % 4 == 0 ? 0.0 : 50.0 * (i % 20), 1 + i % 100};
                    }) &&
         // Partners 2 to 50,001 in 40 places; every 25th a shop of one of two
         // chains (partners 2 and 3 stand for the chains).
         dx::exec(db, "DELETE FROM dDobkup").isActive() &&
         insertRows(db, "dDobkup", {"dobKluc", "dobIme1", "dobMesto", "dobRabat2"}, kPartners,
                    [](int i) {
                      const int key = i + 2;
                      const int chain = i % 25 == 0 ? 2 + (i / 25) % 2 : key;
                      return QVariantList{key, QString("Partner %1").arg(key), QString("Mesto %1").arg(i % kPlaces),
                                          chain};
                    }) &&
         insertRows(db, "dMater",
                    {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matPatnik",
                     "matArtikal", "matGrupa", "matKolicina", "matProdazna", "matDanok", "matRabatIzn"},
                    kLines, [&](int i) {
                      const int article = static_cast<int>(qint64(i) * 7919 % kArticles);
                      return QVariantList{1 + (i % 5 == 4 ? 1 : 0),
                                          QString(kKinds[i % 10]).toInt(),
                                          QString::number(i / 20),
                                          i % 20,
                                          value::dateToDb(first.addDays((i / 5500) % 365)),
                                          2 + (i * 31) % kPartners,
                                          1 + i % 3,
                                          QString::number(article + 1),
                                          1 + article % 100,
                                          double(1 + i % 12),
                                          Money::fromDenars(50 + article % 400).toDb(),
                                          Money::fromDenars(9).toDb(),
                                          Money::fromDenars(i % 3).toDb()};
                    });
}

// A print's data prepared, as the report window receives it, not drawn.
class KeptOutput : public report::ReportOutput {
 public:
  bool deliver(const report::ReportRun& run, QString*) override {
    bands = run.report ? run.report->bands.size() : 0;
    return true;
  }
  size_t bands = 0;
};

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "sales lines: " << scalar(db, "SELECT COUNT(*) FROM dMater").toLongLong()
        << ", partners: " << scalar(db, "SELECT COUNT(*) FROM dDobkup").toLongLong()
        << ", articles: " << scalar(db, "SELECT COUNT(*) FROM dArtikal").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const auto boxesOf = [](BreakdownKind kind) {
    BreakdownBoxes b;
    b.store = "1";
    b.dateFrom = "01-01-2013";
    b.dateTo = "31-12-2013";
    b.group2 = configOf(kind).defaultGroupTo;
    b.detail = Detail::Articles;
    return b;
  };
  const auto listing = [&](BreakdownKind kind, BreakdownBoxes b, const QString& label) {
    BreakdownLookups lookups;
    if (!BreakdownLookups::load(db, configOf(kind), &lookups)) {
      ok = false;
      return;
    }
    size_t rows = 0;
    Money amount;
    timer.measure(label, kLimitMs, {}, [&] {
      BreakdownBoxes boxes = b;
      BreakdownLabels labels;
      const BreakdownOutcome o = runBreakdown(db, configOf(kind), lookups, &boxes, &labels);
      rows = o.rows.size();
      amount = o.amount;
      if (!o.listed) ok = false;
    });
    r.out << "  " << rows << " rows, total " << value::amount(amount) << "\n";
  };
  listing(BreakdownKind::ByUnit, boxesOf(BreakdownKind::ByUnit),
          "a year of store 1 by business unit, groups and articles (1.6 million lines)");
  BreakdownBoxes place = boxesOf(BreakdownKind::ByBuyer);
  place.place = "mesto 7";
  listing(BreakdownKind::ByBuyer, place, "a year of store 1 by customer of one place, groups and articles");
  BreakdownBoxes every = boxesOf(BreakdownKind::ByBuyer);
  every.detail = Detail::First;
  listing(BreakdownKind::ByBuyer, every, "a year of store 1 by customer of every place (50,000 customers)");

  KeptOutput kept;
  timer.measure("the data of the print by business unit, groups and articles", kLimitMs, {}, [&] {
    BreakdownBoxes b = boxesOf(BreakdownKind::ByUnit);
    BreakdownLabels labels;
    const std::optional<report::Launch> l = breakdownLaunch(configOf(BreakdownKind::ByUnit), &b, labels);
    if (!l || !report::runReport(*l, kept)) ok = false;
  });
  r.out << "  " << kept.bands << " bands\n";
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
