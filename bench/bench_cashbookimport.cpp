// The take-over of a client's workbooks at volume.
//
// A company of 1.5 million journal lines (journal_volume.h) and 100,000 cash
// documents over its three desks takes sheets of 7,000 rows of each kind:
// partners (new ones), business units, the cash and card turnover books,
// the expense book, domestic and export invoices; each section under 5 s.
// Then a diary of 2,000 documents is posted under 1 s, 2,000 imported
// invoices (one journal each) under 5 s, and a revenue workbook of 7,000
// rows gives the lines of its documents their units under 5 s.  Each figure
// is the median of 3 runs, and the first of them, the one right after the
// step before filled the tables it reads (the import before the posting,
// the postings before the distribution), is shown and held to the limit as
// well; what a run writes is removed before the next.
// The sheets are read from workbooks written with libxlsxwriter when the
// workbook reader reads them, else held in memory.  Run with --engine files
// or --engine pg.
#include <xlsxwriter.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "journal_volume.h"
#include "transfer/core/cashbook_distribution.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/cashbook_posting.h"
#include "common/core/workbook/workbook_cells.h"

namespace {

using namespace dx::transfer;
using namespace dx::workbook;

constexpr int kRows = 7000;
constexpr int kCashDocuments = 100000;
constexpr int kDiaryDocuments = 2000;
constexpr int kInvoices = 2000;
constexpr int kRuns = 3;
constexpr qint64 kSectionLimitMs = 5000;
constexpr qint64 kDiaryLimitMs = 1000;
constexpr qint64 kInvoicesLimitMs = 5000;
constexpr qint64 kDistributionLimitMs = 5000;

void makeLine(int i, dx::finance::JournalLine& l) {
  l.konto = i % 2 ? "12000" : "22000";
  l.partner = 1 + i % 50000;
  l.dokument = QString("%1/13").arg(i % 90000, 5, 10, QChar('0'));
  l.dolzi = dx::Money::fromDenars(100 + i % 997);
}

bool fillCompany(const QSqlDatabase& db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  for (const char* k : {"10200", "10201", "10202", "10095", "10096", "740011", "740021", "740001", "740012", "740022",
                        "740002", "99018", "99518", "13001", "99005", "99505", "13002", "1000", "12100", "74001",
                        "74002", "74000", "74600", "74900", "74200", "23001", "23002", "76904", "46903"})
    dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, -1, 0)",
             {k, k, k});
  for (int u : {7, 8, 9}) dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, "edinica"});
  for (int u = 2000; u < 2010; ++u) dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, "presmetka"});
  dx::exec(db, "INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (7, 'Materijali', '1000'), "
               "(60, 'Gorivo', '1000')");
  dxbench::RowInserter ins(db, "dBlagajna",
                           {"blaVidBlagajna", "blaVidDokument", "blaBrojDokument", "blaDnevnik", "blaDatum",
                            "blaPartner", "blaPatnik", "blaProfCentar", "blaOpis", "blaOsnov", "blaDenari",
                            "blaCekovi", "blaDeviza", "blaKurs", "blaDevIznos", "blaKonto", "blaZatvVid",
                            "blaZatvDok"});
  for (int i = 0; i < kCashDocuments; ++i) {
    const int desk = 1 + i % 3;
    const bool receipt = i % 4 != 0;
    const QString broj = QString("%1/%2-%3").arg(i / 3 % 99999, 5, 10, QChar('0')).arg(receipt ? "KP" : "KI").arg(i);
    const QDate d = QDate(2013, 1, 1).addDays(i % 300);
    if (!ins.add({desk, receipt ? 1 : 51, broj, 1 + i / 3000, dx::value::dateToDb(d), 1, 1 + i % 6, " ",
                  "dneven pazar", "pazar", dx::Money::fromDenars(100 + i % 997).toDb(), qlonglong(0), "MKD", 1.0,
                  qlonglong(0), "740001", 1, " "}))
      return false;
  }
  return ins.finish() && tx.commit();
}

// The sheets of each kind.
GridCells partnersSheet() {
  GridCells s;
  s.set(1, 'A', "ID").set(1, 'B', "Naziv");
  for (int r = 2; r <= kRows; ++r)
    s.set(r, 'A', QString::number(60000 + r)).set(r, 'B', QString("Firma %1 dooel").arg(r))
        .set(r, 'C', QString("Ulica %1").arg(r)).set(r, 'D', QString("Mesto %1").arg(r % 300))
        .set(r, 'E', QString("40%1").arg(r, 11, 10, QChar('0')));
  return s;
}

GridCells unitsSheet() {
  GridCells s;
  s.set(6, 'A', "ID").set(6, 'B', "Ime");
  for (int r = 7; r <= kRows; ++r) s.set(r, 'A', QString::number(3000 + r)).set(r, 'B', QString("Presmetka %1").arg(r));
  return s;
}

GridCells cashSheet(int rows, bool expenses, int firstVoucher) {
  GridCells s;
  s.set(1, 'A', "VID").set(1, 'B', "Broj");
  for (int r = 2; r <= rows + 1; ++r) {
    const bool receipt = r % 5 != 0;
    s.set(r, 'A', receipt ? "KP" : "KI").set(r, 'B', QString::number(firstVoucher + r))
        .set(r, 'C', QDate(2013, 11, 1).addDays(r % 28).toString("dd.MM.yyyy")).set(r, 'D', "Pazar na den")
        .set(r, 'E', QString::number(1 + r % 5)).set(r, 'F', QString::number(1000 + r % 977))
        .set(r, 'G', QString::number(100 + r % 311) + ".50").set(r, 'H', QString::number(r % 3)).set(r, 'I', "1");
    if (expenses) s.set(r, 'L', receipt ? "7" : "60");
  }
  return s;
}

GridCells invoiceSheet(int rows, bool exportKind) {
  GridCells s;
  s.set(1, 'A', "DELOVNA EDINICA").set(1, 'B', "Broj na faktura");
  for (int r = 2; r <= rows + 1; ++r) {
    s.set(r, 'A', QString("0%1").arg(1 + r % 9)).set(r, 'B', QString("IF-%1").arg(r, 4, 10, QChar('0')))
        .set(r, 'C', QDate(2013, 11, 1).addDays(r % 28).toString("dd.MM.yyyy")).set(r, 'D', QString::number(2 + r % 40000));
    if (exportKind)
      s.set(r, 'E', "EUR").set(r, 'F', "1").set(r, 'G', "61.5").set(r, 'I', QString::number(100 + r % 500) + ".25");
    else
      s.set(r, 'E', QString::number(1 + r % 2)).set(r, 'H', QString::number(1000 + r % 977) + ".50");
  }
  return s;
}

GridCells revenueSheet(int firstVoucher) {
  GridCells s;
  s.set(1, 'A', "Prihodi po presmetka");
  for (int r = 8; r < 8 + kRows; ++r) {
    if (r % 2) {
      s.set(r, 'A', QString::number(r % 9)).set(r, 'C', "KASA PRIMI")
          .set(r, 'D', QString::number(firstVoucher + r % kDiaryDocuments)).set(r, 'F', "GOTOVINA");
    } else {
      s.set(r, 'A', QString::number(r % 9)).set(r, 'C', "FAKTURA")
          .set(r, 'D', QString("0%1-%2").arg(1 + r % 9).arg(r % kInvoices, 4, 10, QChar('0')));
    }
  }
  return s;
}

// The cells of a sheet written into a workbook of one sheet "List1".
bool writeWorkbook(const QString& path, const GridCells& s, int lastRow) {
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "List1");
  for (int r = 1; r <= lastRow; ++r)
    for (char c = 'A'; c <= 'L'; ++c) {
      const QString t = s.raw(r, col(c));
      if (t.isEmpty()) continue;
      bool number = false;
      const double v = t.toDouble(&number);
      if (number && c != 'C')
        worksheet_write_number(ws, r - 1, c - 'A', v, nullptr);
      else
        worksheet_write_string(ws, r - 1, c - 'A', t.toUtf8().constData(), nullptr);
    }
  return workbook_close(wb) == LXW_NO_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dx::ScopedRecordingMessages msgs;
  QTextStream out(stdout);
  QElapsedTimer fill;
  fill.start();
  if (!dxbench::startVolumeSession(root, out, {}, makeLine)) return 1;
  const QSqlDatabase db = dx::bazaFirma();
  dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(kImportRights)] = 4;
  if (!fillCompany(db)) return 1;
  dxbench::settleAfterLoad(db);
  out << "cash documents: " << dx::scalar(db, "SELECT COUNT(*) FROM dBlagajna").toLongLong() << " (filled in "
      << fill.elapsed() / 1000 << " s)\n";
  out.flush();

  const ImportContext cx{.db = db, .rights = dx::firma().DozvoliKorisnik, .shown = {}};
  std::vector<std::pair<QString, double>> figures;
  dxbench::StepTimer timer(out, kRuns, &figures);
  timer.alsoFirstRun();
  bool ok = true;
  auto check = [&](const dx::Result& r, const char* what) {
    if (!r) {
      out << what << " failed: " << r.messages().join("; ") << r.errorText() << "\n";
      ok = false;
    }
  };
  const QDate batch(2013, 11, 30);

  // ---- the sections ----
  const GridCells partners = partnersSheet();
  timer.measure("partners of 7,000 rows", kSectionLimitMs,
                [&] { dx::exec(db, "DELETE FROM dDobkup WHERE dobKluc > 60000"); },
                [&] { check(importPartners(cx, partners), "partners"); });
  const GridCells units = unitsSheet();
  timer.measure("business units of 7,000 rows", kSectionLimitMs,
                [&] { dx::exec(db, "DELETE FROM dPatnik WHERE patKluc > 5000"); },
                [&] { check(importUnits(cx, units), "units"); });
  const GridCells cash = cashSheet(kRows - 1, false, 100000);
  timer.measure("cash turnover book of 7,000 rows", kSectionLimitMs,
                [&] { dx::exec(db, "DELETE FROM dBlagajna WHERE blaVidBlagajna = 1 AND blaDnevnik = 900"); },
                [&] { check(importTurnover(cx, cash, kDeskCash, 900), "cash book"); });
  const QString cashPath = root.filePath("PROMETNA BLAGAJNA GOTOVINA.xlsx");
  if (!writeWorkbook(cashPath, cash, kRows)) return 1;
  timer.measure("cash turnover book of 7,000 rows read from its workbook", kSectionLimitMs,
                [&] { dx::exec(db, "DELETE FROM dBlagajna WHERE blaVidBlagajna = 1 AND blaDnevnik = 900"); },
                [&] {
                  const dx::ResultOf<std::shared_ptr<const SheetBook>> w = SheetBook::open(cashPath);
                  check(w, "workbook");
                  if (w) check(importTurnover(cx, *w.value->sheet("List1"), kDeskCash, 900), "cash book");
                });
  timer.measure("card turnover book of 7,000 rows", kSectionLimitMs,
                [&] { dx::exec(db, "DELETE FROM dBlagajna WHERE blaVidBlagajna = 3 AND blaDnevnik = 900"); },
                [&] { check(importTurnover(cx, cash, kDeskCards, 900), "card book"); });
  const GridCells expenses = cashSheet(kRows - 1, true, 100000);
  timer.measure("expense book of 7,000 rows", kSectionLimitMs,
                [&] { dx::exec(db, "DELETE FROM dBlagajna WHERE blaVidBlagajna = 2 AND blaDnevnik = 900"); },
                [&] { check(importExpenses(cx, expenses, 900), "expense book"); });
  const GridCells domestic = invoiceSheet(kRows - 1, false);
  timer.measure("domestic invoices of 7,000 rows", kSectionLimitMs,
                [&] { dx::exec(db, "DELETE FROM dUslugi WHERE uslVidDok = 'F'"); },
                [&] { check(importInvoices(cx, domestic, {.kind = "F", .batch = batch, .year = 2013, .askRate = {}}), "invoices"); });
  const GridCells exported = invoiceSheet(kRows - 1, true);
  timer.measure("export invoices of 7,000 rows", kSectionLimitMs,
                [&] { dx::exec(db, "DELETE FROM dUslugi WHERE uslVidDok = 'D'"); },
                [&] { check(importInvoices(cx, exported, {.kind = "D", .batch = batch, .year = 2013, .askRate = {}}), "export"); });

  // ---- the postings ----
  dx::exec(db, "DELETE FROM dBlagajna WHERE blaDnevnik = 900");
  // Vouchers of five digits, which the cash rows of the revenue workbook
  // name (a key of more than eight characters names no cash document).
  check(importTurnover(cx, cashSheet(kDiaryDocuments, false, 20000), kDeskCash, 901), "diary");
  timer.measure("posting a diary of 2,000 documents", kDiaryLimitMs,
                [&] { dx::exec(db, "DELETE FROM dNalog WHERE rtrim(nalVid) = ? AND nalBroj = 901", {diaryJournalKind(kDeskCash)}); },
                [&] { check(postDiary(db, cx.rights, kDeskCash, 901, batch), "diary posting"); });
  dx::exec(db, "DELETE FROM dUslugi WHERE uslVidDok = 'F'");
  check(importInvoices(cx, invoiceSheet(kInvoices, false), {.kind = "F", .batch = batch, .year = 2013, .askRate = {}}),
        "invoices");
  int posted = 0;
  timer.measure("posting 2,000 invoices", kInvoicesLimitMs,
                [&] { dx::exec(db, "DELETE FROM dNalog WHERE nalVid = 'IF'"); },
                [&] {
                  const dx::ResultOf<InvoicePosting> p = postInvoices(db, cx.rights, "F", batch);
                  check(p, "invoice posting");
                  posted = p.value.posted;
                });
  out << "  invoices posted: " << posted << "\n";

  // ---- the distribution ----
  const GridCells revenue = revenueSheet(20000);
  int lines = 0;
  timer.measure("distribution of 7,000 rows", kDistributionLimitMs,
                [&] {
                  dx::exec(db, "UPDATE dNalog SET nalPatnik = 0 WHERE (nalVid = 'BP  ' AND nalBroj = 901) OR "
                               "nalVid = 'IF'");
                },
                [&] {
                  const dx::ResultOf<UnitDistributionReport> r =
                      distributeUnits(cx, revenue, DistributionSide::Output, 2013);
                  check(r, "distribution");
                  lines = r.value.lines;
                });
  out << "  journal lines given a unit: " << lines << "\n";
  if (!timer.missed().isEmpty()) out << "MISSED: " << timer.missed().join(", ") << "\n";
  out.flush();
  return ok && timer.missed().isEmpty() ? 0 : 1;
}
