// The cash desk at volume.
//
// ---- receipts and payments --------------------------------------------------
// A desk of 100,000 cash documents (receipts and payments, numbered in turn,
// a few typed by hand) among 50,000 partners: entering the number box of
// the receipt window (the kind looked up, the next number of the desk's
// receipts proposed and tested free) and saving a receipt (its checks and
// the row written in its transaction) each under 50 ms, as medians of 25
// runs.  Run with --engine files or --engine pg.
//
// ---- the cash journal's posting ---------------------------------------------
// The company then takes 1.5 million journal lines (journal_volume.h) and
// one more journal of the desk, 5,000 documents (receipts and payments,
// every fifth payment with input VAT at 18 %): posting it (the documents
// read, the lines made, the posted test and the write in one transaction)
// under 0.5 s, the median of 5 runs; the journal written is removed
// between the runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "cashdesk/core/cash_form.h"
#include "cashdesk/core/journal_posting.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "journal_volume.h"

namespace {

constexpr int kDocuments = 100000;
constexpr int kPartners = 50000;
constexpr qint64 kLimitMs = 50;
constexpr int kRuns = 25;

bool fillDesk(const QSqlDatabase& db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  {
    QSqlQuery del(db);
    del.exec("DELETE FROM dDobkup");
    del.exec("DELETE FROM dPatnik");
  }
  dxbench::RowInserter partners(db, "dDobkup", {"dobKluc", "dobIme1"});
  for (int i = 1; i <= kPartners; ++i)
    if (!partners.add({i, QString("Partner %1 Dooel").arg(i)})) return false;
  if (!partners.finish()) return false;
  dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'centrala')");
  dx::exec(db, "INSERT INTO dVidBlagajna (blvKluc, blvOpis) VALUES (1, 'dneven pazar'), (2, ' tro{kovna blagajna')");
  dx::exec(db, "INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (2, ' materijalni tro{oci', '4000'), "
               "(3, 'avansi', '4100'), (66, 'kancelariski', '4020'), (70, 'patni', '4400')");
  // The kinds' accounts: a document is saved only with its account in the chart.
  for (const char* k : {"4000", "4100", "4020", "4400"})
    dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, -1, 0)",
             {k, k, k});
  dxbench::RowInserter docs(db, "dBlagajna",
                            {"blaVidBlagajna", "blaVidDokument", "blaBrojDokument", "blaDnevnik", "blaDatum",
                             "blaPartner", "blaPatnik", "blaProfCentar", "blaOpis", "blaOsnov", "blaDenari",
                             "blaCekovi", "blaDeviza", "blaKurs", "blaDevIznos", "blaKonto", "blaZatvVid",
                             "blaZatvDok"});
  const QDate first(2013, 1, 1);
  for (int i = 0; i < kDocuments; ++i) {
    // Receipts and payments in turn: 50,000 of each, every 997th typed by hand.
    const bool receipt = i % 2 == 0;
    const int n = i / 2 + 1;
    const QString broj = i % 997 == 0 ? QString::number(n) : QString("%1%2").arg(n, 5, 10, QChar('0')).arg(receipt ? "/KP" : "/KI");
    const QDate d = first.addDays(i % 365);
    if (!docs.add({2, receipt ? (i % 4 == 0 ? 2 : 3) : (i % 4 == 1 ? 66 : 70), broj, d.month(), dx::value::dateToDb(d),
                   1 + i % kPartners, 1, " ", "opis", "osnov", dx::Money::fromDenars(100 + i % 900).toDb(),
                   qlonglong(0), "MKD", 1.0, qlonglong(0), receipt ? "4000" : "4020", 1, " "}))
      return false;
  }
  return docs.finish() && tx.commit();
}

// ---- the cash journal's posting ----

constexpr int kJournalDocuments = 5000;
constexpr qint64 kPostingLimitMs = 500;
constexpr int kPostingRuns = 5;
// A journal number of the desk no month uses: the journal holds only the
// documents written for it.
constexpr int kDnevnik = 20;

void makeLine(int i, dx::finance::JournalLine& l) {
  const char* const accounts[] = {"10000", "12000", "22000"};
  l.konto = accounts[i % 3];
  l.partner = l.konto == "10000" ? 1 : 1 + i % kPartners;
  l.dokument = QString("D-%1").arg(i % 100000, 5, 10, QChar('0'));
  (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(1000000 + (i % 977) * 10000);
}

bool fillCashJournal(const QSqlDatabase& db) {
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
    const QString broj = QString("D%1/%2").arg(i + 1, 5, 10, QChar('0')).arg(receipt ? "KP" : "KI");
    const QDate d = QDate(2013, 3, 1).addDays(i % 31);
    if (!ins.add({2, receipt ? 2 : 66, broj, kDnevnik, dx::value::dateToDb(d), 2 + i % (kPartners - 2), 1 + i % 6,
                  " ", "uplata po smetka", "tro{oci", dx::Money::fromRaw(100000 + (i % 9973) * 1237).toDb(),
                  qlonglong(0), "MKD", 1.0, qlonglong(0), receipt ? "12000" : "44000",
                  !receipt && i % 5 == 0 ? 18 : 1, " "}))
      return false;
  }
  return ins.finish() && tx.commit();
}

// The journal volume, the journal of the desk and its posting timed.
bool postingSection(const QSqlDatabase& db, QTextStream& out) {
  QElapsedTimer fill;
  fill.start();
  if (!dxbench::fillJournalVolume(db, {}, makeLine) || !fillCashJournal(db)) return false;
  dxbench::settleAfterLoad(db);
  out << "journal lines: " << dx::scalar(db, "SELECT COUNT(*) FROM dNalog").toLongLong() << ", the journal of "
      << kJournalDocuments << " documents added (filled in " << fill.elapsed() / 1000 << " s)\n";
  out.flush();
  dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozBlagajna")] = 4;
  dx::cashdesk::PostingInput in;
  in.desk = 2;
  in.dnevnik = kDnevnik;
  in.datum = QDate(2013, 3, 31);
  int lines = 0;
  bool ok = true;
  dxbench::StepTimer posting(out, kPostingRuns);
  posting.measure(QString("posting a cash journal of %1 documents").arg(kJournalDocuments), kPostingLimitMs,
                  [&] {
                    dx::exec(db, "DELETE FROM dNalog WHERE nalVid = ? AND nalBroj = ?",
                             {dx::cashdesk::journalKind(2), kDnevnik});
                  },
                  [&] {
                    const auto r =
                        dx::cashdesk::postCashJournal(db, dx::finance::Access::session("dozBlagajna"), in, 2013);
                    if (!r.isOk()) {
                      out << "posting failed: " << r.messages().join("; ") << r.errorText() << "\n";
                      ok = false;
                    }
                    lines = r.value.lines;
                  });
  out << "  journal lines written: " << lines << "\n";
  return ok && posting.missed().isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dx::ScopedRecordingMessages msgs;
  QTextStream out(stdout);
  dxbench::openSession(root.company());
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 6, 14);
  const QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer fill;
  fill.start();
  if (!fillDesk(db)) return 1;
  dxbench::settleAfterLoad(db);
  out << "engine: " << dxbench::engineName(root.engine()) << ", cash documents: "
      << dx::scalar(db, "SELECT COUNT(*) FROM dBlagajna").toLongLong()
      << ", partners: " << dx::scalar(db, "SELECT COUNT(*) FROM dDobkup").toLongLong() << " (filled in "
      << fill.elapsed() / 1000 << " s)\n";
  out.flush();

  // ---- receipts and payments ----
  using dx::cashdesk::CashForm;
  CashForm form(db, dx::cashdesk::cashSide(dx::cashdesk::CashSide::Receipts));
  form.open(dx::firma().RabotenDatum);
  form.enter("txtVidDokBlag");
  std::vector<std::pair<QString, double>> figures;  // medians in ms, to three places
  dxbench::StepTimer timer(out, kRuns, &figures);
  timer.measure("next receipt number of the desk", kLimitMs, {}, [&] { form.enter("txtBrojKasaPrimi"); });
  const QString proposed = form.text("txtBrojKasaPrimi");
  int partner = 1;
  timer.measure("saving a receipt", kLimitMs,
                [&] {
                  form.enter("txtBrojKasaPrimi");
                  form.set("txtUplatil", QString::number(partner += 1999));
                  form.enter("txtDelEdinica");
                  form.leave("txtDelEdinica");
                  form.enter("txtDatum");
                  form.enter("txtOsnov");
                  form.enter("txtDnevnik");
                  form.set("txtDenari", "1500.50");
                  form.enter("txtCekovi");
                  form.leave("txtCekovi");
                },
                [&] {
                  if (!form.save(4).saved) out << "a receipt was not saved\n";
                });
  form.enter("txtBrojKasaPrimi");
  out << "proposed " << proposed << "; after the saves " << form.text("txtBrojKasaPrimi") << ", receipts of the desk: "
      << dx::scalar(db, "SELECT COUNT(*) FROM dBlagajna WHERE blaVidBlagajna = 2 AND blaVidDokument < 50").toLongLong()
      << "\n";
  for (const auto& [label, ms] : figures) out << label << ": " << QString::number(ms, 'f', 3) << " ms (median)\n";

  // ---- the cash journal's posting ----
  const bool posted = postingSection(db, out);
  const bool met = timer.missed().isEmpty() && posted;
  out << (met ? "all limits met\n" : "a limit was MISSED\n");
  if (!msgs.shown.empty()) out << "messages: " << msgs.texts().join(" / ") << "\n";
  return met ? 0 : 2;
}
