// The review of payments outside employment at an office's volume: 500,000
// payments of 50,000 taxpayers in a year and 1.5 million journal lines.
// A year's review with its totals under 500 ms, the posting of a month's
// 20,000 payments under 1 s, the annual return files of the year under 2 s
// and the e-banking file of those 20,000 payments under 1 s; on files and,
// with a server named, on the server.
//   bench_otherincome_review [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "othertax/core/ebank.h"
#include "othertax/core/gi_return.h"
#include "othertax/core/posting.h"
#include "othertax/core/review.h"
#include "othertax/core/taxpayers.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::othertax;

constexpr int kRuns = 5;
constexpr int kTaxpayers = 50000;
constexpr int kPaymentsEach = 10;  // 500,000 payments
constexpr int kMonthPayments = 20000;
constexpr int kJournals = 1500;
constexpr int kJournalLines = 1000;  // 1.5 million lines
constexpr qint64 kReviewLimitMs = 500;
constexpr qint64 kPostLimitMs = 1000;
constexpr qint64 kGiLimitMs = 2000;
constexpr qint64 kEbankLimitMs = 1000;

const char* const kOtherCodes[] = {"AH", "ZAKUP1", "DIV", "DP", "K15", "PLATA"};

Result fillRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                std::vector<QVariantList>& rows, bool flush) {
  if (!flush && rows.size() < 20000) return Result::ok();
  Result r = payroll::store::insertRows(db, table, columns, rows);
  rows.clear();
  return r;
}

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (const QString& s : {"DELETE FROM dDobkup WHERE dobKluc = 1", "DELETE FROM dFirma"}) {
             QSqlQuery q(db);
             if (Result r = run(q, s, {}); !r) return r;
           }
           for (int k = 8; k <= 9; ++k)
             rows.push_back({k, QString("vid %1").arg(k), "930", "84012312345", "714112"});
           rows.push_back({1, "Plata", "101", "84012300001", "711111"});
           if (Result r = payroll::store::insertRows(
                   db, "PDvidIsplata", {"PDvidKluc", "PDvidOpis", "PDvidSifra30", "pdVidUplata", "pdVidPrihodna"}, rows);
               !r)
             return r;
           rows.clear();
           rows.push_back({"DD", "Dogovor za delo", 8});
           for (const char* c : kOtherCodes) rows.push_back({QString(c), QString("Opis %1").arg(c), 8});
           if (Result r = payroll::store::insertRows(db, "PDZaSto", {"pdStoSifra", "PDStoOpis", "PDStoVid"}, rows); !r)
             return r;
           rows.clear();
           for (int m = 1; m <= 80; ++m) rows.push_back({m, QString("Opstina %1").arg(m)});
           if (Result r = payroll::store::insertRows(db, "dOpstina", {"opsKluc", "opsNaziv"}, rows); !r) return r;
           rows.clear();
           for (int u : {1, 2, 3, 4, 5, 99}) rows.push_back({u, QString("Edinica %1").arg(u)});
           if (Result r = payroll::store::insertRows(db, "dPatnik", {"patKluc", "patIme"}, rows); !r) return r;
           rows.clear();
           for (const char* k : {"44901", "24011", "23501", "44261", "27103", "26907", "44900", "27102", "27302",
                                 "41400", "25300", "23503", "41402", "95100", "26302", "26905", "24700", "44131",
                                 "24904", "26906", "76904", "46903"})
             rows.push_back({QString(k), QString("Konto %1").arg(k), -1});
           if (Result r = payroll::store::insertRows(db, "dKplan", {"kplKonto", "kplOpis", "kplKnizi"}, rows); !r)
             return r;
           rows.clear();
           rows.push_back({1, "Firma", "Ulica 1", "Skopje", "firma@firma.mk"});
           if (Result r = payroll::store::insertRows(db, "dDobkup", {"dobKluc", "dobIme1", "dobAdresa", "dobMesto",
                                                                     "dobEmail"},
                                                     rows);
               !r)
             return r;
           rows.clear();
           rows.push_back({"Firma", "4030000000001", "02 123", "Potpisnik", "Upravitel", "300000000099999"});
           if (Result r = payroll::store::insertRows(
                   db, "dFirma", {"firKluc", "firEDB", "firTelefon", "firPotpisnik", "firSvojstvo", "firZiroSmetka1"},
                   rows);
               !r)
             return r;
           rows.clear();
           const QStringList taxpayerColumns{"pdObvKluc", "PDobvIme", "PDobvPrezime", "PDobvEMBG", "pdobvBanka",
                                             "PDobvTekovna", "pdObvOpstina", "pdObvDelEdinica"};
           for (int t = 1; t <= kTaxpayers; ++t) {
             rows.push_back({QString::number(t), QString("Ime%1").arg(t), QString("Prezime%1").arg(t),
                             QString::number(1000000000000LL + t), 5, QString("3000000%1").arg(t, 8, 10, QChar('0')),
                             1 + t % 80, t % 100 == 0 ? 99 : 1 + t % 5});
             if (Result r = fillRows(db, "PDobvrznik", taxpayerColumns, rows, t == kTaxpayers); !r) return r;
           }
           const QStringList paymentColumns{"pdZaSto", "pdObvrznik", "pdDatum", "pdVid", "pdDokument", "pdOpis",
                                            "pdNeto", "pdPers15", "pdPers18", "pdPers24", "pdOslobod"};
           for (int k = 0; k < kPaymentsEach; ++k)
             for (int t = 1; t <= kTaxpayers; ++t) {
               // March's first 20,000 taxpayers are paid under DD.
               const QString code = k == 2 ? (t <= kMonthPayments ? QString("DD") : QString("AH"))
                                           : QString(kOtherCodes[(k + t) % 6]);
               const QDate d(2013, 1 + k, 1 + t % 28);
               const Money neto = Money::fromDenars(1000 + t % 5000) + Money::fromRaw((t % 100) * 100);
               rows.push_back({code, QString::number(t), value::dateToDb(d), code == "PLATA" ? 1 : 8,
                               QString("D-%1").arg(t), "Isplata", neto.toDb(),
                               Money::fromDenars(100 + t % 500).toDb(), 0, Money::fromDenars(t % 7).toDb(), 0});
               if (Result r = fillRows(db, "pdIsplata", paymentColumns, rows, k == kPaymentsEach - 1 && t == kTaxpayers);
                   !r)
                 return r;
             }
           const QStringList lineColumns{"nalVid", "nalBroj", "nalStavka", "nalDatum", "nalKonto", "nalPartner",
                                         "nalPatnik", "nalDokument", "nalOpis", "nalDatIzd", "nalDatDos",
                                         "nalDolzi", "nalPobaruva", "nalDeviza"};
           for (int j = 1; j <= kJournals; ++j)
             for (int s = 1; s <= kJournalLines; ++s) {
               const QVariant d = value::dateToDb(QDate(2013, 1 + j % 12, 1 + s % 28));
               rows.push_back({"XX", j, s, d, s % 2 ? "44901" : "24011", 1, 1, "Dok", "Stavka", d, d,
                               Money::fromDenars(s % 2 ? 100 : 0).toDb(), Money::fromDenars(s % 2 ? 0 : 100).toDb(),
                               "MKD"});
               if (Result r = fillRows(db, "dNalog", lineColumns, rows, j == kJournals && s == kJournalLines); !r)
                 return r;
             }
           return Result::ok();
         })
      .isOk();
}

ReviewFilter filterOf(const QString& opis, QDate od, QDate doo) {
  ReviewFilter f;
  f.opis = opis;
  f.od = od;
  f.doo = doo;
  return f;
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
    r.out << "the data could not be stored\n";
    return false;
  }
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "payments: " << scalar(db, "SELECT COUNT(*) FROM pdIsplata").toLongLong()
        << ", taxpayers: " << scalar(db, "SELECT COUNT(*) FROM PDobvrznik").toLongLong()
        << ", journal lines: " << scalar(db, "SELECT COUNT(*) FROM dNalog").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const ReviewFilter year = filterOf({}, QDate(2013, 1, 1), QDate(2013, 12, 31));
  timer.measure("a year's review with its totals and first page (500,000 payments)", kReviewLimitMs, [] {}, [&] {
    ResultOf<LastSearch> s = runSearch(db, year);
    ReviewRows rows(db, year);
    Result err;
    rows.fetchMore(&err);
    if (!s.isOk() || s.value.totals.rows != kTaxpayers * kPaymentsEach || rows.rows().empty()) {
      r.out << "review failed: " << s.message() << s.errorText() << "\n";
      ok = false;
    }
  });
  const ReviewFilter march = filterOf("DD", QDate(2013, 3, 1), QDate(2013, 3, 31));
  const ResultOf<LastSearch> marchSearch = runSearch(db, march);
  if (!marchSearch.isOk() || marchSearch.value.totals.rows != kMonthPayments) {
    r.out << "no month of 20,000 payments\n";
    return false;
  }
  timer.measure(
      "posting of a month's 20,000 payments", kPostLimitMs,
      [&] { finance::unpostJournal(db, finance::Access{rights, kRightsField}, "DD   ", 3); },
      [&] {
        ResultOf<PaymentsPosted> p = postPayments(db, rights, marchSearch.value, march);
        if (!p.isOk() || p.value.lines == 0) {
          r.out << "posting failed: " << p.message() << p.errorText() << "\n";
          ok = false;
        }
      });
  ResultOf<LastSearch> yearSearch = runSearch(db, year);
  timer.measure("the annual return files of the year", kGiLimitMs, [] {}, [&] {
    ResultOf<payroll::GiWritten> w = writeOtherIncomeGi(db, rights, yearSearch.value, 2013);
    if (!w.isOk()) {
      r.out << "return files failed: " << w.message() << w.errorText() << "\n";
      ok = false;
    }
  });
  timer.measure("the e-banking file of 20,000 payments", kEbankLimitMs, [] {}, [&] {
    ResultOf<EbankCodes> codes = ebankCodes(db, 8);
    ResultOf<std::vector<EbankPayment>> rows = ebankPayments(db, marchSearch.value, "DD");
    EbankInput in;
    in.payerAccount = codes.value.payerAccount;
    in.uplatna = codes.value.uplatna;
    in.prihodna = codes.value.prihodna;
    in.opisName = "Dogovor za delo";
    in.periodEnd = QDate(2013, 3, 31);
    in.orderDate = QDate(2013, 3, 31);
    in.rows = std::move(rows.value);
    ResultOf<QString> w = writeEbankFile(rights, "DD", in);
    if (!w.isOk()) {
      r.out << "e-banking file failed: " << w.message() << w.errorText() << "\n";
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
