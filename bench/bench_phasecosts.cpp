// The phase costs of a month at volume: a million and a half journal lines
// (150,000 of them on class-4 accounts across the year and sixty business
// units) and two million stock lines, of which March 2013 holds 50,000 in
// the four phase-1 passes (2,000 articles a pass) and 300 invoices of ten
// lines in each of stores 3 and 4.
//   - the month's overview (class-4 costs per unit, stock sums) under 500 ms;
//   - the phase-1 distribution over the month under 5 s;
//   - posting the month's 600 invoices, a transaction per journal, under 30 s.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "ledger_volume.h"
#include "posting/core/phase_costs.h"
#include "stock_volume.h"

namespace {

constexpr int kJournalLines = 1500000;
constexpr int kClassFourLines = 150000;
constexpr int kStockLines = 2000000;
constexpr int kArticlesPerPass = 2000;
constexpr int kInvoices = 300;          // in each of stores 3 and 4
constexpr int kInvoiceLines = 10;
constexpr int kPassLines = (50000 - kInvoices * kInvoiceLines) / 3;  // stores 2/6, 2/48 and 3/8
constexpr qint64 kOverviewLimitMs = 500;
constexpr qint64 kSpreadLimitMs = 5000;
constexpr qint64 kPostLimitMs = 30000;
const dx::posting::PhasePeriod kMonth{2013, 3};

bool run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q = dx::exec(db, sql, values);
  if (!q.lastError().isValid()) return true;
  std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
  return false;
}

QString phaseArticle(int a) { return dxbench::stockArticle(a % kArticlesPerPass * 7); }

bool fillMonth(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  QStringList accounts = {"60000", "63000", "66000", "70000", "70100", "76904", "46903", "600001", "490001", "630001",
                          "700001", "630002", "490002", "700002", "630003", "490003", "700003", "40000"};
  for (int t = 0; t <= 9; ++t)
    for (const char* stem : {"7400", "2300"}) accounts << QString(stem) + QString::number(t);
  for (int k = 0; k < 13; ++k) accounts << QString::number(41000 + k);
  for (const QString& k : accounts)
    if (!run(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, "Konto " + k})) return false;

  // The class-4 costs of the year: journals of fifty lines, a debit on every other.
  {
    dxbench::RowInserter ins(db, "dNalog",
                             {"nalVid", "nalBroj", "nalStavka", "nalDatum", "nalKonto", "nalPartner", "nalPatnik",
                              "nalDolzi", "nalPobaruva"});
    for (int i = 0; i < kClassFourLines; ++i) {
      const QDate d = QDate(2013, 1, 1).addDays((i / 50) % 365);
      const QString konto = i % 97 == 0 ? QString("40000") : QString::number(41000 + i % 13);
      const dx::Money a = dx::Money::fromRaw(1000000 + (i % 911) * 10037);
      if (!ins.add({"K4", 1 + i / 50, 1 + i % 50, dx::value::dateToDb(d), konto, 1, i % 61,
                    i % 2 ? dx::Money().toDb() : a.toDb(), i % 2 ? a.toDb() : dx::Money().toDb()}))
        return false;
    }
    if (!ins.finish()) return false;
  }

  // The volume's own invoices of stores 3 and 4 in the month give way to the month's.
  if (!run(db, "DELETE FROM dMater WHERE matMagacin IN (3, 4) AND matVidDok = 41 AND matDatum >= ? AND matDatum < ?",
           {dx::value::dateToDb(kMonth.first()), dx::value::dateToDb(kMonth.next())}))
    return false;
  dxbench::RowInserter ins(db, "dMater",
                           {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matDospeva",
                            "matPartner", "matPatnik", "matArtikal", "matKolicina", "matFaktCena", "matProdazna",
                            "matDanok", "matTarifa"});
  auto put = [&](int store, int kind, const QString& broj, int stavka, const QDate& d, int partner, int art, int i) {
    const double fakt = 20 + i % 80;
    return ins.add({store, kind, broj, stavka, dx::value::dateToDb(d), dx::value::dateToDb(d.addDays(30)), partner,
                    1 + partner % 5, phaseArticle(art), double(1 + i % 9), dx::Money::fromDouble(fakt).toDb(),
                    dx::Money::fromDouble(fakt * 1.4).toDb(), dx::Money::fromDouble(fakt * 1.4 * 0.18).toDb(),
                    1 + i % 3});
  };
  const int passes[3][2] = {{2, 6}, {2, 48}, {3, 8}};
  for (const auto& [store, kind] : passes)
    for (int i = 0; i < kPassLines; ++i)
      if (!put(store, kind, QString("%1%2/13").arg(store).arg(i / 10, 4, 10, QChar('0')), i % 10 + 1,
               QDate(2013, 3, 1 + i % 28), store, i, i))
        return false;
  for (int store : {3, 4})
    for (int n = 1; n <= kInvoices; ++n)
      for (int s = 1; s <= kInvoiceLines; ++s) {
        const int i = n * kInvoiceLines + s;
        if (!put(store, 41, QString("%1/13").arg(store * 10000 + n, 5, 10, QChar('0')), s,
                 QDate(2013, 3, 1 + n % 28), 1 + n % 500, i, i))
          return false;
      }
  return ins.finish() && tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dxbench::openSession(root.company());
  dx::Firma& f = dx::firma();
  f.AktivnaGodina = 2013;
  f.RabotenDatum = QDate(2013, 12, 31);
  QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer t;
  t.start();
  dxbench::LedgerVolume lv;
  lv.lines = kJournalLines - kClassFourLines;
  dxbench::StockVolume sv;
  sv.lines = kStockLines - 3 * kPassLines - 2 * kInvoices * kInvoiceLines;
  if (!dxbench::fillLedgerVolume(db, lv) || !dxbench::fillStockVolume(db, sv) || !fillMonth(db)) return 1;
  std::printf("filled %lld stock lines and %lld journal lines in %.1f s\n",
              dx::scalar(db, "SELECT COUNT(*) FROM dMater").toLongLong(),
              dx::scalar(db, "SELECT COUNT(*) FROM dNalog").toLongLong(), t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);

  dx::ScopedRecordingMessages messages;
  QTextStream out(stdout);
  dxbench::StepTimer timer(out, 3);
  const dx::RightsRow& rights = f.DozvoliKorisnik;
  using namespace dx::posting;

  dx::ResultOf<PhaseOverview> ov;
  timer.measure("overview of March 2013", kOverviewLimitMs, {}, [&] { ov = readPhaseOverview(db, kMonth); });
  if (!ov) {
    std::fprintf(stderr, "overview: %s %s\n", qPrintable(ov.message()), qPrintable(ov.errorText()));
    return 1;
  }
  out << "  class 4 " << dx::value::amount(ov.value.costs.klasa4) << ", phase 1 " << dx::value::amount(ov.value.costs.faza1)
      << ", purchase value of the production " << dx::value::amount(ov.value.nabFaza1) << "\n";

  dx::ResultOf<DistributionOutcome> d;
  timer.measure(
      "phase-1 distribution of March (four passes of 2,000 articles, 50,000 lines)", kSpreadLimitMs,
      [&] { (void)resetPhase(db, rights, Phase::One, kMonth); },
      [&] { d = distributePhase(db, rights, Phase::One, kMonth); });
  if (!d) {
    std::fprintf(stderr, "distribution: %s %s\n", qPrintable(d.message()), qPrintable(d.errorText()));
    return 1;
  }
  out << "  " << d.value.articles << " articles written, distributed on the invoices "
      << dx::value::amount(d.value.distributed.value_or(dx::Money())) << "\n";

  dx::ResultOf<PhaseRunOutcome> p;
  timer.measure(
      "posting of March's 300 store-3 and 300 store-4 invoices", kPostLimitMs,
      [&] { (void)deletePhaseJournals(db, rights, kVidFaktura, kMonth); },
      [&] { p = postPhaseInvoices(db, rights, kMonth, false); });
  if (!p) {
    std::fprintf(stderr, "posting: %s %s\n", qPrintable(p.message()), qPrintable(p.errorText()));
    return 1;
  }
  out << "  posted " << p.value.posted << " journals, " << p.value.notes.size() << " left out"
      << (p.value.notes.isEmpty() ? QString() : ": " + p.value.notes.first()) << "\n";
  out.flush();
  return p.value.posted == 2 * kInvoices ? 0 : 1;
}
