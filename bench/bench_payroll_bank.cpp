// The salary transfer files of a pay of 5,000 employees: for each of the
// five banks the pay rows read, their employees and the company read, the
// file laid out and written whole into the bank folder, each under 1 s; on
// files and, with a server named, on the server.
//   bench_payroll_bank [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "payroll/core/bank_files.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_store.h"

namespace {

using namespace dx;
using namespace dx::payroll;

constexpr int kRuns = 5;
constexpr int kEmployees = 5000;
constexpr qint64 kFileLimitMs = 1000;
const PayKey kPay{2013, 3, 1};

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (int e = 1; e <= kEmployees; ++e)
             rows.push_back({e, QString("Ime%1").arg(e), QString("Prezime%1").arg(e),
                             QString("%1").arg(1000000000000LL + e), QString("2000000%1").arg(e, 8, 10, QChar('0'))});
           if (Result r = store::insertRows(db, "dKadrova",
                                            {"kadKluc", "kadIme", "kadPrezime", "kadMaticBroj", "kadTekStedna"}, rows);
               !r)
             return r;
           rows.clear();
           for (int e = 1; e <= kEmployees; ++e)
             rows.push_back({kPay.godina, kPay.mesec, kPay.broj, e, 1 + e % 10, QString("2000000%1").arg(e, 8, 10, QChar('0')),
                             Money::fromDenars(20000 + e).toDb(), Money::fromRaw(5000 * (e % 7)).toDb(),
                             Money::fromDenars(e % 5 * 100).toDb(), Money::fromDenars(3000).toDb(),
                             Money::fromRaw(12005000).toDb(), 4});
           if (Result r = store::insertRows(db, "dPlata",
                                            {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaDelEdinica",
                                             "plaTekStedna", "plaNetoPlata", "plaBoleduvanje", "plaZadrski", "plaHrana",
                                             "plaPrevoz", "plaBanka"},
                                            rows);
               !r)
             return r;
           return store::insertRows(db, "dFirma", {"firKluc", "firZiroSmetka3", "firStatistika"},
                                    {{"Firma Test", "300000000012345", "4012345"}});
         })
      .isOk();
}

// The pay rows of the pay in dossier order, as the payment list selects them.
std::vector<bank::PayRow> payRows(const QSqlDatabase& db) {
  std::vector<bank::PayRow> out;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  run(q,
      "SELECT plaVraboten, plaTekStedna, plaNetoPlata, plaBoleduvanje, plaZadrski, plaHrana, plaPrevoz FROM dPlata "
      "WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? ORDER BY plaVraboten",
      {kPay.godina, kPay.mesec, kPay.broj});
  while (q.next())
    out.push_back({q.value(0).toLongLong(), q.value(1).toString(), Money::fromDb(q.value(2)),
                   Money::fromDb(q.value(3)), Money::fromDb(q.value(4)), Money::fromDb(q.value(5)),
                   Money::fromDb(q.value(6))});
  return out;
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 2;
  QSqlDatabase db = bazaFirma();
  if (!fill(db)) return false;
  dxbench::settleAfterLoad(db);
  r.out << "pay rows: " << scalar(db, "SELECT COUNT(*) FROM dPlata").toLongLong() << ", median of " << kRuns
        << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  const std::pair<int, const char*> banks[] = {{bank::kBankTutunska, "NLB (layout 3, pay)"},
                                               {bank::kBankStopanska, "SB (layout 4, all kinds)"},
                                               {bank::kBankAlfa, "AB (layout 1, 5,000 pay records)"},
                                               {bank::kBankKomercijalna, "KB (layout 5, pay)"},
                                               {bank::kBankIk, "IK (layout 10, pay)"}};
  for (const auto& [key, name] : banks) {
    qint64 size = 0;
    timer.measure(
        QString("bank file %1 for 5,000 employees").arg(name), kFileLimitMs, [] {},
        [&] {
          ResultOf<bank::BankInput> in = bank::readBankInput(db, kPay, payRows(db));
          if (!in.isOk()) {
            r.out << "reading failed: " << in.errorText() << "\n";
            ok = false;
            return;
          }
          in.value.answers = {1, QDate(2013, 4, 10), "12345", QDate(2013, 4, 5)};
          if (key == bank::kBankAlfa) {  // at most 9,999 records: the pay alone
            for (bank::BankLine& l : in.value.lines) l.pay.hrana = l.pay.prevoz = Money();
          }
          const ResultOf<bank::BankFile> f = bank::writeBankFile(key, in.value);
          const ResultOf<QString> w = f.isOk() ? bank::saveBankFile(rights, f.value) : ResultOf<QString>(f);
          if (!w.isOk()) {
            r.out << "writing failed: " << w.message() << "\n";
            ok = false;
            return;
          }
          size = QFileInfo(w.value).size();
        });
    r.out << "  " << size << " bytes\n";
  }
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
