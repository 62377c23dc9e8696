// The reconciliation of stock documents and the journal at a year's volume:
// 100,000 stock documents of 20 lines each (2,000,000 dMater lines in ten
// stores), each posted as a journal of 15 lines (1,500,000 dNalog lines),
// and the storekeeper's copies of store 1's invoices in dMagac.  Limits:
// material documents against their journals and journals against their
// documents over the year under 3 s each, the totals per journal kind of
// one prefix under 300 ms, a store's totals per document kind under 1 s, a
// document comparison under 2 s.
//   bench_reconcile [engine options of bench_root.h]
#include <QDate>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "finance/reconcile/core/account_by_kind.h"
#include "finance/reconcile/core/doc_compare.h"
#include "finance/reconcile/core/mat_fin.h"
#include "finance/reconcile/core/store_by_kind.h"
#include "finance/reconcile/core/veveza.h"

namespace {

using namespace dx;
using namespace dx::reconcile;

constexpr int kRuns = 3;
constexpr int kDocuments = 100000;
constexpr int kLinesEach = 20;
constexpr int kJournalLines = 15;
constexpr int kStore1Invoices = 12000;  // store 1, kind 41; then 8,000 receipts of store 1
constexpr int kStore1Documents = 20000;
const QDate kJan1(2013, 1, 1), kDec31(2013, 12, 31);

// Document d: its store, kind, number and date.
int storeOf(int d) { return d < kStore1Documents ? 1 : 2 + d % 9; }
int kindOf(int d) { return d < kStore1Invoices ? 41 : (d < kStore1Documents ? 1 : (d % 2 ? 41 : 1)); }
QString numberOf(int d) { return QString("%1/13").arg(d + 1, 6, 10, QChar('0')); }
QDate dateOf(int d) { return kJan1.addDays(d % 365); }

bool fill(const QSqlDatabase& db) {
  exec(db, "DELETE FROM dDelObj");
  exec(db, "DELETE FROM dDokum");
  for (int s = 1; s <= 10; ++s)
    exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (?, ?)", {s, QString("Magacin %1").arg(s)});
  exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PRIEM'), (41, 'Fakturi', '5')");
  exec(db, "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('PRIEM', 'priemnici'), ('5', 'fakturi')");
  exec(db, "INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('12', 'kupuvaci'), ('120', 'kupuvaci'), "
           "('740', 'prihodi'), ('220', 'dobavuvaci')");
  const QVariant price = Money::fromDouble(100).toDb(), vat = Money::fromDouble(18).toDb(),
                 cost = Money::fromDouble(60).toDb(), zero = Money().toDb();
  const QStringList matCols{"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner",
                            "matKolicina", "matFaktCena", "matZavTros", "matProdazna", "matDanok", "matProcent",
                            "matRabatIzn", "matGrupa", "matBrojNalog", "matVidNalog", "matArtikal"};
  if (!dxbench::insertRows(db, "dMater", matCols, kDocuments * kLinesEach, [&](int i) {
        const int d = i / kLinesEach;
        return QVariantList{storeOf(d), kindOf(d), numberOf(d), i % kLinesEach + 1, dateOf(d), 1 + d % 5000,
                            2, cost, zero, price, vat, 18, zero, 1 + i % 50, d + 1,
                            kindOf(d) == 41 ? "5" : "PRIEM", QString("A%1").arg(i % 20000)};
      }))
    return false;
  // Each document's journal: the partner's line, twelve revenue or stock
  // lines and the VAT, under the document's number.
  const QStringList nalCols{"nalVid", "nalBroj", "nalStavka", "nalDatum", "nalKonto", "nalPartner", "nalDolzi",
                            "nalPobaruva"};
  if (!dxbench::insertRows(db, "dNalog", nalCols, kDocuments * kJournalLines, [&](int i) {
        const int d = i / kJournalLines, l = i % kJournalLines;
        const bool invoice = kindOf(d) == 41;
        // 40 units at 100 and 18 of VAT: 4,000 and 720 (one journal in a
        // hundred changed by hand by one denar).
        const double total = 4720 + (d % 100 == 0 ? 1 : 0);
        QString konto;
        double dolzi = 0, pobaruva = 0;
        if (l == 0) {
          konto = invoice ? "12000" : "22000";
          (invoice ? dolzi : pobaruva) = total;
        } else if (l < kJournalLines - 1) {
          konto = invoice ? QString("7400%1").arg(l % 5) : QString("1300%1").arg(l % 5);
          (invoice ? pobaruva : dolzi) = (total - 720) / 13;
        } else {
          konto = invoice ? "23000" : "13090";
          (invoice ? pobaruva : dolzi) = 720;
        }
        return QVariantList{invoice ? "5" : "PRIEM", d + 1, l + 1, dateOf(d), konto, 1 + d % 5000,
                            Money::fromDouble(dolzi).toDb(), Money::fromDouble(pobaruva).toDb()};
      }))
    return false;
  const QStringList magCols{"magMagacin", "magVidDok", "magBrojDok", "magStavka", "magDatum", "magKolicina",
                            "magFaktCena", "magProdazna", "magDanok"};
  return dxbench::insertRows(db, "dMagac", magCols, kStore1Invoices * kLinesEach, [&](int i) {
    const int d = i / kLinesEach;
    return QVariantList{1, 41, numberOf(d), i % kLinesEach + 1, dateOf(d), 2 + (d % 50 == 0 ? 1 : 0), cost,
                        price, vat};
  });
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
  r.out << "dMater lines: " << scalar(db, "SELECT COUNT(*) FROM dMater").toLongLong()
        << ", dNalog lines: " << scalar(db, "SELECT COUNT(*) FROM dNalog").toLongLong()
        << ", dMagac lines: " << scalar(db, "SELECT COUNT(*) FROM dMagac").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  auto fault = [&](const QString& what) {
    r.out << "FAULT: " << what << "\n";
    ok = false;
  };

  MatFinFilter mf;
  mf.magacin = 1;
  mf.vidDok = 41;
  mf.konto = "120";
  mf.od = kJan1;
  mf.doo = kDec31;
  mf.razlika = Money::fromDouble(1);
  mf.value = MatValue::V120;
  mf.side = Side::Dolzi;
  mf.profil = "ProfilOsnoven";
  timer.measure("material documents against their journals, store 1, a year (12,000 documents)", 3000, {}, [&] {
    const ResultOf<MatFinResult> m = readMatFin(db, mf);
    if (!m.isOk() || m.value.all.size() != static_cast<size_t>(kStore1Invoices) || m.value.rows.size() != 0)
      fault(QString("material against journals: %1 documents, %2 listed %3")
                .arg(m.value.all.size())
                .arg(m.value.rows.size())
                .arg(m.message()));
  });
  mf.razlika = Money::fromDouble(0.5);
  timer.measure("the same at a tolerance of 0.50 (120 journals changed by hand)", 3000, {}, [&] {
    const ResultOf<MatFinResult> m = readMatFin(db, mf);
    if (!m.isOk() || m.value.rows.size() != static_cast<size_t>(kStore1Invoices / 100))
      fault(QString("material against journals: %1 listed").arg(m.value.rows.size()));
  });

  VevEzaFilter vf;
  vf.konto = "740";
  vf.vidNalog = "5";
  vf.magacin = 1;
  vf.od = kJan1;
  vf.doo = kDec31;
  vf.razlika = Money::fromDouble(1);
  vf.value = MatValue::V751;
  vf.side = Side::Pobaruva;
  timer.measure("journals of kind 5 against the documents of store 1, a year (52,000 journals)", 3000, {}, [&] {
    const ResultOf<VevEzaResult> v = readVevEza(db, vf);
    // The journals of the other stores' invoices have no document in store 1.
    if (!v.isOk() || v.value.rows.size() < static_cast<size_t>(kDocuments - kStore1Documents) / 2)
      fault(QString("journals against documents: %1 listed %2").arg(v.value.rows.size()).arg(v.message()));
  });

  timer.measure("an account prefix per journal kind, \"12\" (52,000 lines)", 300, {}, [&] {
    const ResultOf<KindTotals> k = readKindTotals(db, KindFilter{"12", kJan1, kDec31});
    if (!k.isOk() || k.value.rows.size() != 1) fault("totals per journal kind");
  });
  timer.measure("an account prefix per journal kind, \"1\" (724,000 lines)", 300, {}, [&] {
    const ResultOf<KindTotals> k = readKindTotals(db, KindFilter{"1", kJan1, kDec31});
    if (!k.isOk() || k.value.rows.size() != 2) fault("totals per journal kind of 1");
  });

  timer.measure("store 1 per document kind, a year (400,000 lines)", 1000, {}, [&] {
    const ResultOf<StoreKindTotals> s =
        readStoreKinds(db, StoreKindFilter{1, 1, 9999, kJan1, kDec31}, StoreMeasure::BezDdv751);
    if (!s.isOk() || s.value.rows.size() != 2) fault("store totals per document kind");
  });

  timer.measure("the same in the measure of four sums (220)", 1000, {}, [&] {
    const ResultOf<StoreKindTotals> s =
        readStoreKinds(db, StoreKindFilter{1, 1, 9999, kJan1, kDec31}, StoreMeasure::NabavnaDdv220);
    if (!s.isOk() || s.value.rows.size() != 2) fault("store totals per document kind in 220");
  });

  timer.measure("warehouse against material documents, store 1 kind 41, a year (12,000 documents)", 2000, {}, [&] {
    const ResultOf<CompareResult> c = compareDocuments(db, DocSelection{DocTable::Magac, 1, 41},
                                                       DocSelection{DocTable::Mater, 1, 41}, kJan1, kDec31,
                                                       Basis::Kolicina, Money::fromDouble(1));
    if (!c.isOk() || c.value.rows.size() != static_cast<size_t>(kStore1Invoices / 50))
      fault(QString("comparison: %1 listed").arg(c.value.rows.size()));
  });

  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
