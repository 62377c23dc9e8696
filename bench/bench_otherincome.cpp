// The tax on other income at volume: 50,000 taxpayers and 500,000 payments.
// A payment's look-ups (description, kind, taxpayer, the duplicate test)
// and its save under 50 ms; the first page of the taxpayer list in each of
// its orders under 100 ms; the take-over of the paid salaries of 5,000
// employees over 12 months under 3 s.  On files and, with a server named,
// on the server.
//   bench_otherincome [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/codelist/list.h"
#include "common/core/company_profile.h"
#include "common/core/codelist/paged_rows.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "othertax/core/payments.h"
#include "othertax/core/takeover.h"
#include "othertax/core/taxpayers.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::othertax;

constexpr int kRuns = 5;
constexpr int kTaxpayers = 50000;
constexpr int kPaymentsEach = 10;
constexpr int kEmployees = 5000;
constexpr qint64 kPaymentLimitMs = 50;
constexpr qint64 kListLimitMs = 100;
constexpr qint64 kTakeOverLimitMs = 3000;

const char* const kSurnames[] = {"PETROVSKI", "NIKOLOVSKA", "STOJANOV", "ANGELOVA", "DIMITRIEVSKI", "TRAJKOVSKA",
                                 "JOVANOV",   "GEORGIEVA",  "KOSTOV",   "ILIEVSKA"};
const char* const kPlaces[] = {"Skopje", "Bitola", "Ohrid", "Tetovo", "Stip", "Prilep", "Kumanovo", "Veles"};

QString embgOf(int n) { return QString("01019904%1").arg(n, 5, 10, QChar('0')); }

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int k = 1; k <= 20; ++k)
             rows.push_back({k, QString("Vid na prihod %1").arg(k), "neto", "197", "danok", "84000012345", "711111"});
           if (Result r = payroll::store::insertRows(db, "PDvidIsplata",
                                                     {"PDvidKluc", "PDvidOpis", "PDvidCel30", "PDvidSifra30",
                                                      "PDvidCel50", "pdVidUplata", "pdVidPrihodna"},
                                                     rows);
               !r)
             return r;
           rows.clear();
           for (int d = 1; d <= 30; ++d) rows.push_back({QString("OPIS%1").arg(d), QString("Opis %1").arg(d), 1 + d % 20});
           if (Result r = payroll::store::insertRows(db, "PDZaSto", {"pdStoSifra", "PDStoOpis", "PDStoVid"}, rows); !r)
             return r;
           rows.clear();
           for (int t = 1; t <= kTaxpayers; ++t)
             rows.push_back({QString::number(t), QString("IME%1").arg(t % 700), QString("%1%2").arg(kSurnames[t % 10]).arg(t % 900),
                             embgOf(t), "Ulica 5", kPlaces[t % 8], "1000", "070000000", " ", 300, "300000001234", 1 + t % 80,
                             "PLATA", Money().toDb(), 1});
           if (Result r = payroll::store::insertRows(db, "PDobvrznik",
                                                     {"pdObvKluc", "PDobvIme", "PDobvPrezime", "PDobvEMBG",
                                                      "pdobvAdresa", "pdobvMesto", "pdobvPtt", "pdObvTelefon",
                                                      "pdobvZabeleska", "pdobvBanka", "PDobvTekovna", "pdObvOpstina",
                                                      "pdObvOpis", "pdObvIznos", "pdObvDelEdinica"},
                                                     rows);
               !r)
             return r;
           rows.clear();
           for (int t = 1; t <= kTaxpayers; ++t)
             for (int i = 0; i < kPaymentsEach; ++i)
               rows.push_back({QString("OPIS%1").arg(1 + (t + i) % 30), QString::number(t),
                               value::dateToDb(QDate(2013, 1 + i, 1 + t % 28)), 1 + t % 20, "dogovor",
                               "isplata", Money::fromDenars(1000 + t % 500).toDb(), Money::fromDenars(100).toDb(),
                               Money().toDb(), Money().toDb(), Money().toDb()});
           if (Result r = payroll::store::insertRows(db, "pdIsplata",
                                                     {"pdZaSto", "pdObvrznik", "pdDatum", "pdVid", "pdDokument",
                                                      "pdOpis", "pdNeto", "pdPers15", "pdPers18", "pdPers24",
                                                      "pdOslobod"},
                                                     rows);
               !r)
             return r;
           rows.clear();
           // Employees: the first half are taxpayers already (by EMBG), the
           // others become taxpayers at the take-over.
           for (int e = 1; e <= kEmployees; ++e)
             rows.push_back({e, QString("Ime%1").arg(e), QString("Prezime%1").arg(e),
                             e <= kEmployees / 2 ? embgOf(e) : embgOf(100000 + e), "Ulica 1", "Skopje", "",
                             300, "300000001", QString::number(1 + e % 80), 1});
           if (Result r = payroll::store::insertRows(db, "dKadrova",
                                                     {"kadKluc", "kadIme", "kadPrezime", "kadMaticBroj", "kadUlica",
                                                      "kadMesto", "kadTelefon", "kadBanka", "kadTekStedna", "kadPtt",
                                                      "kadDelEdinica"},
                                                     rows);
               !r)
             return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; ++e)
             for (int m = 1; m <= 12; ++m)
               rows.push_back({2013, m, 1, e, Money::fromDenars(25000).toDb(), Money().toDb(),
                               Money::fromDenars(2500).toDb(), Money().toDb(), Money::fromDenars(7269).toDb(),
                               Money::fromDenars(9000).toDb(), Money().toDb()});
           return payroll::store::insertRows(db, "dPlata",
                                             {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaNetoPlata",
                                              "plaBoleduvanje", "plaPersDanok15", "plaPersDanok18",
                                              "plaOsloboduvanje", "plaPridBruto1", "plaPridDoplata"},
                                             rows);
         })
      .isOk();
}

// The look-ups the payment entry makes as its boxes are entered and left,
// then its save.
bool enterPayment(const QSqlDatabase& db, const RightsRow& rights, const QString& taxpayer) {
  QSqlQuery q = exec(db, "SELECT PDStoOpis, PDStoVid FROM PDZaSto WHERE pdStoSifra = ?", {"OPIS7"});
  if (!q.next()) return false;
  q = exec(db, "SELECT PDvidOpis, PDvidSifra30, pdVidUplata, pdVidPrihodna FROM PDvidIsplata WHERE PDvidKluc = ?",
           {8});
  if (!q.next()) return false;
  q = exec(db,
           "SELECT PDobvIme, PDobvPrezime, PDobvEMBG, pdobvAdresa, pdobvPtt, pdobvMesto, PDobvTekovna, pdobvBanka, "
           "pdObvOpstina FROM PDobvrznik WHERE pdObvKluc = ?",
           {taxpayer});
  if (!q.next()) return false;
  const QDate date(2013, 12, 15);
  const ResultOf<bool> dup = paymentExists(db, "OPIS7", taxpayer, date);
  if (!dup || dup.value) return false;
  Payment p;
  p.zaSto = "OPIS7";
  p.obvrznik = taxpayer;
  p.datum = date;
  p.vid = 8;
  p.dokument = "dogovor 15";
  p.opis = "isplata po dogovor";
  p.amounts.neto = Money::fromDenars(9000);
  p.amounts.pers15 = Money::fromDenars(1000);
  return savePayment(db, rights, p).isOk();
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 4;
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) {
    r.out << "filling failed\n";
    return false;
  }
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "taxpayers: " << scalar(db, "SELECT COUNT(*) FROM PDobvrznik").toLongLong()
        << ", payments: " << scalar(db, "SELECT COUNT(*) FROM pdIsplata").toLongLong()
        << ", pay rows: " << scalar(db, "SELECT COUNT(*) FROM dPlata").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;

  int taxpayer = 31337;
  timer.measure(
      "a payment: its look-ups and its save", kPaymentLimitMs, [&] { taxpayer += 97; },
      [&] {
        if (!enterPayment(db, rights, QString::number(taxpayer))) {
          r.out << "the payment was not saved\n";
          ok = false;
        }
      });

  const codelist::ListDef list = taxpayerList();
  for (int order = 0; order < static_cast<int>(list.orders.size()); ++order) {
    // Every taxpayer, and those of a surname's first letters.
    for (const auto& [filter, letters] : {std::pair{0, QString()}, std::pair{2, QString("PE")}}) {
      codelist::ListLogic logic(list);
      logic.select(order, filter);
      if (!letters.isEmpty()) logic.setLetters(letters);
      const codelist::ListQuery q = logic.query();
      timer.measure(QString("the taxpayer list's first page by %1%2")
                        .arg(list.orders[order].caption, letters.isEmpty() ? QString() : ", surnames from " + letters),
                    kListLimitMs, {}, [&] {
                      codelist::PagedRows rows;
                      if (!rows.open(db, q) || rows.count() == 0 || !rows.row(0)) {
                        r.out << "the list was not read\n";
                        ok = false;
                      }
                    });
    }
  }

  TakeOverInput in = takeOverDefaults(2013, kProfilOsnoven);
  timer.measure(
      "the take-over of 5,000 employees x 12 months", kTakeOverLimitMs,
      [&] {
        QSqlQuery d(db);
        run(d, "DELETE FROM pdIsplata WHERE pdZaSto = 'PLATA'", {});
        // The taxpayers the last run made: the EMBGs of 14 digits.
        run(d, "DELETE FROM PDobvrznik WHERE LENGTH(PDobvEMBG) = 14", {});
      },
      [&] {
        const ResultOf<TakeOverOutcome> o = takeOver(db, rights, in);
        if (!o.isOk() || o.value.payments != kEmployees || o.value.taxpayersAdded != kEmployees / 2) {
          r.out << "the take-over failed: " << o.message() << o.errorText() << " payments " << o.value.payments
                << " taxpayers " << o.value.taxpayersAdded << "\n";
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
