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
// (the posting of a journal of 5,000 documents goes here)
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "cashdesk/core/cash_form.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"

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
  out << (timer.missed().isEmpty() ? "all limits met\n" : "a limit was MISSED\n");
  if (!msgs.shown.empty()) out << "messages: " << msgs.texts().join(" / ") << "\n";
  return timer.missed().isEmpty() ? 0 : 2;
}
