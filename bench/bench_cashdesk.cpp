// The cash desk at volume.
//   - posting a cash journal of 5,000 documents (receipts, payments, some
//     with input VAT) into a company of 1.5 million journal lines: under
//     0.5 s, the median of a few runs, each the whole posting (the documents
//     read, the lines made, the posted test and the write in one
//     transaction); the journal written is removed between the runs.
// On files, on the server or on both (bench_root.h: --engine).
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <vector>

#include "bench_root.h"
#include "cashdesk/core/journal_posting.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "journal_volume.h"

namespace {

constexpr int kRuns = 5;
constexpr int kJournalDocuments = 5000;
constexpr qint64 kPostingLimitMs = 500;
constexpr int kDesk = 2;
constexpr int kDnevnik = 3;

void makeLine(int i, dx::finance::JournalLine& l) {
  const char* const accounts[] = {"10000", "12000", "22000"};
  l.konto = accounts[i % 3];
  l.partner = l.konto == "10000" ? 1 : 1 + i % 50'000;
  l.dokument = QString("D-%1").arg(i % 100000, 5, 10, QChar('0'));
  (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
}

// One journal of the desk: receipts and payments over the units and
// partners, every fifth payment at 18 %, amounts with cents.
bool fillCashJournal(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  for (const char* k : {"10200", "44000", "99018", "99518", "13001", "76904", "46903"})
    dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, -1, 0)",
             {k, k, k});
  dxbench::RowInserter ins(db, "dBlagajna",
                           {"blaVidBlagajna", "blaVidDokument", "blaBrojDokument", "blaDnevnik", "blaDatum",
                            "blaPartner", "blaPatnik", "blaProfCentar", "blaOpis", "blaOsnov", "blaDenari",
                            "blaCekovi", "blaDeviza", "blaKurs", "blaDevIznos", "blaKonto", "blaZatvVid",
                            "blaZatvDok"});
  for (int i = 0; i < kJournalDocuments; ++i) {
    const bool receipt = i % 3 != 0;
    const QString broj = QString("%1/%2").arg(i + 1, 5, 10, QChar('0')).arg(receipt ? "KP" : "KI");
    const QDate d = QDate(2013, 3, 1).addDays(i % 31);
    if (!ins.add({kDesk, receipt ? 2 : 66, broj, kDnevnik, dx::value::dateToDb(d), 2 + i % 49'000, 1 + i % 6, " ",
                  "uplata po smetka", "tro{oci", dx::Money::fromRaw(100000 + (i % 9973) * 1237).toDb(),
                  dx::Money().toDb(), "MKD", 1.0, dx::Money().toDb(), receipt ? "12000" : "44000",
                  !receipt && i % 5 == 0 ? 18 : 1, " "}))
      return false;
  }
  return ins.finish() && tx.commit();
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  if (!dxbench::startVolumeSession(e.root, out, {}, makeLine)) return false;
  dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozBlagajna")] = 4;
  if (!fillCashJournal(dx::bazaFirma())) return false;
  dxbench::settleAfterLoad(dx::bazaFirma());
  dxbench::LimitReport report(out, e.figures, e.root.engine());

  dx::cashdesk::PostingInput in;
  in.desk = kDesk;
  in.dnevnik = kDnevnik;
  in.datum = QDate(2013, 3, 31);
  std::vector<qint64> times;
  int lines = 0;
  for (int r = 0; r < kRuns; ++r) {
    dx::exec(dx::bazaFirma(), "DELETE FROM dNalog WHERE nalVid = ? AND nalBroj = ?",
             {dx::cashdesk::journalKind(kDesk), kDnevnik});
    QElapsedTimer t;
    t.start();
    const auto posted =
        dx::cashdesk::postCashJournal(dx::bazaFirma(), dx::finance::Access::session("dozBlagajna"), in, 2013);
    times.push_back(t.elapsed());
    if (!posted.isOk()) {
      out << "posting failed: " << posted.messages().join("; ") << posted.errorText() << "\n";
      return false;
    }
    lines = posted.value.lines;
  }
  if (qEnvironmentVariableIsSet("DX_BENCH_PARTS")) {
    QElapsedTimer t;
    t.start();
    auto docs = dx::cashdesk::readJournalDocs(dx::bazaFirma(), kDesk, kDnevnik, 2013);
    out << "  read: " << t.restart() << " ms\n";
    in.docs = docs.value;
    auto j = dx::cashdesk::journalLines(in);
    out << "  lines: " << t.restart() << " ms\n";
    dx::exec(dx::bazaFirma(), "DELETE FROM dNalog WHERE nalVid = ? AND nalBroj = ?", {dx::cashdesk::journalKind(kDesk), kDnevnik});
    t.restart();
    auto p = dx::finance::postJournal(dx::bazaFirma(), dx::finance::Access::session("dozBlagajna"), j.value);
    out << "  write: " << t.restart() << " ms " << p.isOk() << "\n";
  }
  report.add(QString("posting a cash journal of %1 documents (median of %2)").arg(kJournalDocuments).arg(kRuns),
             dxbench::median(times), kPostingLimitMs);
  out << "  journal lines written: " << lines << "\n";
  report.finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
