// Service documents at volume: 1.5 million journal lines, 50,000 partners
// and 300,000 service lines (100,000 documents of the five kinds in 2013).
// Proposing the number of a kind and saving a line (the first line of a new
// document, taking and checking its number, and a line added to a stored
// one) each under 50 ms; the review of the year, its first screen and its
// totals, under 500 ms.
#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/clock.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "journal_volume.h"
#include "posting/core/window_postings.h"
#include "materials/core/services.h"
#include "materials/ui/frmuslugi.h"
#include "materials/ui/frmuslugipregl.h"

namespace {

constexpr int kServiceLines = 300'000;
constexpr int kLinesPerDocument = 3;
constexpr int kRuns = 7;
constexpr qint64 kLineLimitMs = 50;
constexpr qint64 kReviewLimitMs = 500;
constexpr qint64 kReceiptLimitMs = 200;

void makeLine(int i, dx::finance::JournalLine& l) {
  l.konto = i % 3 == 0 ? "10000" : i % 3 == 1 ? "12000" : "22000";
  l.partner = i % 3 == 0 ? 0 : 1 + i % 50'000;
  l.dokument = QString::number(i % 1000);
  if (i % 2 == 0)
    l.dolzi = dx::Money::fromDenars(100 + i % 900);
  else
    l.pobaruva = dx::Money::fromDenars(100 + i % 900);
}

bool fillServices(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db, "DELETE FROM dDanok");
  dx::exec(db, "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18), (2, 'Povlastena', 5)");
  dxbench::RowInserter ins(db, "dUslugi",
                           {"uslVidDok", "uslBrojDok", "uslStavka", "uslDatum", "uslDospeva", "uslPartner",
                            "uslVidNalog", "uslBrojNalog", "uslZabeleska", "uslSifra", "uslOpis", "uslEdm",
                            "uslKolicina", "uslCena", "uslDanok", "uslTarifa", "uslProcent", "uslDeviza",
                            "uslDevCena"});
  const char* const kinds = "FFFPOZD";
  int perKind[7] = {};
  for (int d = 0; d * kLinesPerDocument < kServiceLines; ++d) {
    const int k = d % 7;
    const QString vid(QChar(kinds[k]));
    const int n = ++perKind[QString(kinds).indexOf(vid)];
    const QString broj = QString("%1/13").arg(n, 5, 10, QChar('0'));
    const QDate datum = QDate(2013, 1, 1).addDays(d % 365);
    for (int s = 1; s <= kLinesPerDocument; ++s) {
      const dx::Money cena = dx::Money::fromDenars(100 + (d + s) % 900);
      const double procent = s == 3 ? 5 : 18;
      if (!ins.add({vid, broj, s, dx::value::dateToDb(datum), dx::value::dateToDb(datum.addDays(15)),
                    1 + d % 50'000, "F-Usl", n, " ", QString("U%1").arg(s), "Usluga", "~as", 1 + s % 2, cena.toDb(),
                    dx::materials::serviceVat(cena, procent).toDb(), s == 3 ? 2 : 1, procent, "MKD",
                    dx::Money().toDb()}))
        return false;
    }
  }
  return ins.finish() && tx.commit();
}

constexpr const char* kReceiptNumber = "09999/13";

// The receipt: 200 lines over tariffs 1 and 2, 20 costs of other partners
// and of the supplier, and what its journal names.
bool fillReceipt(QSqlDatabase db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  for (const char* k : {"31000", "13001", "13002", "99018", "99518", "99005", "99505", "76904", "46903"})
    dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, -1, 0)",
             {k, k, k});
  dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (10, 'edinica 10')");
  for (int s = 1; s <= 200; ++s) {
    const bool five = s % 4 == 0;
    const dx::Money cena = dx::Money::fromDouble(10 + s * 0.37);
    dx::exec(db,
             "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
             "matKolicina, matFaktCena, matZavTros, matDanok, matTarifa, matGrupa, matVidNalog) "
             "VALUES (1, 1, ?, ?, ?, 77, ?, ?, ?, ?, ?, ?, 3, 'PM')",
             {kReceiptNumber, s, dx::value::dateToDb(QDate(2013, 12, 20)), QString("A%1").arg(s), 1 + s % 7,
              cena.toDb(), dx::Money::fromDouble(0.35).toDb(), cena.timesPercent(dx::Percent::whole(five ? 5 : 18)).toDb(),
              five ? 2 : 1});
  }
  for (int t = 1; t <= 20; ++t)
    dx::exec(db,
             "INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsPartner, trsDokument, "
             "trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
             {kReceiptNumber, t, t % 5 == 0 ? 77 : 100 + t, QString("T-%1").arg(t),
              dx::value::dateToDb(QDate(2013, 12, 18)), dx::value::dateToDb(QDate(2013, 12, 28)),
              dx::Money::fromDenars(100 + t).toDb(), dx::Money::fromDenars(18).toDb()});
  return tx.commit();
}

bool run(const dxbench::EngineRun& e) {
  dx::ScopedRecordingMessages msgs;
  QTextStream& out = e.out;
  if (!dxbench::startVolumeSession(e.root, out, {}, makeLine)) return false;
  dx::firma().DozvoliKorisnik.levels.fill(4);
  QSqlDatabase db = dx::bazaFirma();
  if (!fillServices(db)) return false;
  dxbench::settleAfterLoad(db);
  out << "service lines: " << dx::scalar(db, "SELECT count(*) FROM dUslugi").toLongLong() << "\n";
  dxbench::StepTimer timer(out, kRuns, &e.figures);
  using namespace dx::materials;

  QString proposed;
  timer.measure("proposing the number of an invoice", kLineLimitMs, {},
                [&] { proposed = proposeServiceNumber(db, "F", QDate(2013, 12, 31)).value; });
  out << "  proposed " << proposed << "\n";

  ServiceHead h;
  h.vid = "F";
  h.datum = h.dospeva = QDate(2013, 12, 20);
  h.partner = 12'345;
  ServiceLine l;
  l.opis = "Usluga";
  l.cena = dx::Money::fromDenars(118);
  auto rules = std::make_shared<ServiceRules>();
  rules->rights = dx::firma().DozvoliKorisnik;
  rules->today = QDate(2013, 12, 31);
  auto doc = std::make_unique<dx::doc::Document>(serviceDocumentDef(rules));
  dx::Result saved = dx::Result::ok();
  timer.measure(
      "the first line of a new invoice, its number checked", kLineLimitMs,
      [&] {
        h.broj = proposeServiceNumber(db, "F", rules->today).value;
        doc->startNew(serviceKey(h.vid, h.broj));
      },
      [&] {
        doc->addLine(serviceDocLine(h, l));
        saved = doc->save(db);
      });
  out << "  " << (saved.isOk() ? "saved" : "REFUSED: " + saved.message()) << "\n";
  timer.measure("a line added to the stored invoice", kLineLimitMs, {}, [&] {
    doc->addLine(serviceDocLine(h, l));
    saved = doc->save(db);
  });
  out << "  " << (saved.isOk() ? "saved" : "REFUSED: " + saved.message()) << ", the invoice has "
      << doc->lineCount() << " lines\n";

  {
    // The totals alone, for comparison with the window's whole step.
    const ServiceFilter f{QDate(2013, 1, 1), QDate(2013, 12, 31)};
    timer.measure("  of which the count and totals of the year", kReviewLimitMs, {},
                  [&] { serviceReviewTotals(db, f); });
  }

  // A domestic receipt of 200 lines with 20 dependent costs, posted from the
  // receipt window's posting into the journal at volume.
  if (!fillReceipt(db)) return false;
  dx::posting::ReceiptHead rh;
  rh.magacin = 1;
  rh.vidDok = 1;
  rh.brojDok = kReceiptNumber;
  rh.vidNalog = "PM";
  rh.datum = QDate(2013, 12, 20);
  rh.dospeva = QDate(2013, 12, 31);
  rh.orgDokum = "F-200";
  rh.partner = 77;
  rh.imePartner = "partner 77";
  dx::ResultOf<dx::finance::Posted> posted;
  timer.measure(
      "posting a receipt of 200 lines and 20 costs", kReceiptLimitMs,
      [&] {
        dx::exec(db, "DELETE FROM dNalog WHERE nalVid = ? AND nalBroj = ?",
                 {rh.vidNalog, dx::posting::receiptJournalNumber(rh)});
      },
      [&] { posted = dx::posting::postReceiptWith(db, dx::firma().DozvoliKorisnik, rh, {}); });
  out << "  " << (posted.isOk() ? QString("posted %1 journal lines").arg(posted.value.lines) : "REFUSED: " + posted.message())
      << "\n";

  registerServiceWindows();
  auto* w = dx::showWindow<FrmUslugiPregl>(FrmUslugiPregl::kName);
  w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
  w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
  timer.measure("the review of the year, first screen and totals", kReviewLimitMs, {}, [&] {
    w->prikazi();
    w->headGrid()->viewport()->repaint();
  });
  out << "  listed " << w->totals().count << " documents, with VAT " << dx::value::amount(w->totals().prodazna)
      << "\n";
  dx::closeAllWindows();
  QApplication::processEvents();
  out << (timer.missed().isEmpty() ? "all limits met\n" : "a limit was MISSED\n");
  out.flush();
  return timer.missed().isEmpty();
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, run); }
