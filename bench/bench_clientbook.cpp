// The client invoice book at a client's volumes: a book of 100,000 entries
// and a journal of 1.5 million lines; a workbook of 7,000 invoice rows read
// and gridded under 2 s, one invoice stepped to and posted under 50 ms, the
// month's VAT of 1,000 business units under 1 s.
//   bench_clientbook [engine options of bench_root.h]
#include <xlsxwriter.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/company_profile.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "payroll/core/pay_store.h"
#include "vat/core/client_book.h"
#include "vat/core/client_import.h"
#include "vat/core/unit_vat.h"

namespace {

using namespace dx;
using namespace dx::vat;

constexpr int kRuns = 5;
constexpr int kBookEntries = 100000;
constexpr int kJournalLines = 1500000;
constexpr int kUnits = 1000;
constexpr int kWorkbookRows = 7000;
constexpr qint64 kReadLimitMs = 2000;
constexpr qint64 kStepLimitMs = 50;
constexpr qint64 kVatLimitMs = 1000;

bool fill(const QSqlDatabase& db) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
           std::vector<QVariantList> rows;
           for (const char* k : {"22000", "66000", "13001", "13002", "23001", "23002", "99018", "99518", "99005",
                                 "99505", "740001", "410000", "740003", "23000", "13000", "76904", "46903"})
             rows.push_back({k, QString("Konto %1").arg(k), -1});
           if (Result r = payroll::store::insertRows(db, "dKplan", {"kplKonto", "kplOpis", "kplKnizi"}, rows); !r)
             return r;
           rows.clear();
           for (int p = 2; p <= 300; ++p) rows.push_back({p, QString("Partner %1").arg(p)});
           if (Result r = payroll::store::insertRows(db, "dDobkup", {"dobKluc", "dobIme1"}, rows); !r) return r;
           rows.clear();
           for (int u = 0; u < kUnits; ++u) rows.push_back({2000 + u, QString("Edinica %1").arg(2000 + u), 3});
           if (Result r = payroll::store::insertRows(db, "dPatnik", {"patKluc", "patIme", "patRabatSki"}, rows); !r)
             return r;
           rows.clear();
           const QVariant date = value::dateToDb(QDate(2013, 2, 10));
           for (int e = 1; e <= kBookEntries; ++e)
             rows.push_back({2, e, e, date, QString("S-%1/%2").arg(e).arg(2 + e % 299), date, date, 2 + e % 299,
                             2000 + e % kUnits, "22000", Money::fromDenars(1180).toDb(), "TF", 1 + e / 500});
           if (Result r = payroll::store::insertRows(
                   db, "dKniga",
                   {"kniVid", "kniStavka", "kniArhBroj", "kniArhDatum", "kniFraBroj", "kniDatum", "kniDospeva",
                    "kniPartner", "kniPatnik", "kniKontoVk", "kniIznosVk", "kniVidNalog", "kniBrojNalog"},
                   rows);
               !r)
             return r;
           rows.clear();
           const char* const accounts[] = {"740001", "410000", "66000", "22000", "13001"};
           for (int l = 0; l < kJournalLines; ++l) {
             const int broj = 1 + l / 1000;
             rows.push_back({"TF", broj, 1 + l % 1000, date, accounts[l % 5], 2 + l % 299, 2000 + l % kUnits,
                             QString("D-%1").arg(broj), date, date, Money::fromDenars(l % 5 == 0 ? 0 : 100).toDb(),
                             Money::fromDenars(l % 5 == 0 ? 118 : 0).toDb(), "MKD"});
             if (rows.size() == 50000) {
               if (Result r = payroll::store::insertRows(
                       db, "dNalog",
                       {"nalVid", "nalBroj", "nalStavka", "nalDatum", "nalKonto", "nalPartner", "nalPatnik",
                        "nalDokument", "nalDatIzd", "nalDatDos", "nalDolzi", "nalPobaruva", "nalDeviza"},
                       rows);
                   !r)
                 return r;
               rows.clear();
             }
           }
           return Result::ok();
         })
      .isOk();
}

QString writeWorkbook(const QString& folder) {
  const QString path = QDir(folder).filePath("vlezni bench.xlsx");
  lxw_workbook* w = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(w, "Fakturi");
  for (int r = 0; r < kWorkbookRows; ++r) {
    // Invoices of one to three rows.
    const int invoice = r - r % 3 + (r % 7 == 0 ? 1 : 0);
    worksheet_write_string(ws, r, 0, QString::number(2000 + r % kUnits).toLatin1().constData(), nullptr);
    worksheet_write_string(ws, r, 1, QString("W-%1").arg(invoice).toLatin1().constData(), nullptr);
    worksheet_write_string(ws, r, 2, "05.03.2013", nullptr);
    worksheet_write_number(ws, r, 3, 2 + invoice % 299, nullptr);
    worksheet_write_number(ws, r, 4, 1 + r % 3, nullptr);
    worksheet_write_number(ws, r, 6, 1000, nullptr);
    worksheet_write_number(ws, r, 7, 1180, nullptr);
  }
  workbook_close(w);
  return path;
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex("dozNalozi")] = 4;
  firma().ProfilFirma = kProfilQelvan;
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) {
    r.out << "the volumes could not be stored\n";
    return false;
  }
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  QTemporaryDir dir;
  const QString path = writeWorkbook(dir.path());
  r.out << "book entries: " << scalar(db, "SELECT COUNT(*) FROM dKniga").toLongLong()
        << ", journal lines: " << scalar(db, "SELECT COUNT(*) FROM dNalog").toLongLong() << " (stored in " << fillMs
        << " ms), workbook rows: " << kWorkbookRows << "; median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  std::vector<client::ImportRow> rows;
  timer.measure("reading the workbook of 7,000 invoice rows and gridding it", kReadLimitMs, {}, [&] {
    ResultOf<workbook::Workbook> wb = workbook::Workbook::open(path);
    ResultOf<client::ImportRead> read =
        wb ? client::readSheet(wb.value, 0, client::Layout::InvoiceRows, true, false) : ResultOf<client::ImportRead>(wb);
    if (!read || read.value.rows.size() != static_cast<size_t>(kWorkbookRows)) {
      r.out << "reading failed: " << read.message() << "\n";
      ok = false;
      return;
    }
    QStringList grid;
    for (const client::ImportRow& row : read.value.rows)
      for (int c = 0; c < 9; ++c) grid << row.column(c, client::Layout::InvoiceRows);
    rows = read.value.rows;
  });
  client::ImportStepper stepper(rows);
  qint64 stavka = kBookEntries;
  qint64 nalog = 0;
  timer.measure("stepping to the next invoice and posting it", kStepLimitMs, {}, [&] {
    ResultOf<client::StepOutcome> o = stepper.next(db, Side::Vlezni, kProfilQelvan, {});
    if (!o || !o.value.taken) {
      r.out << "stepping failed: " << o.message() << "\n";
      ok = false;
      return;
    }
    const client::TakenInvoice& tk = *o.value.taken;
    client::ClientSave req;
    BookEntry& e = req.entry.book;
    e.side = Side::Vlezni;
    e.stavka = ++stavka;
    e.vidNalog = "TF";
    e.nalog = nalog;
    e.datumNalog = QDate(2013, 3, 20);
    e.arhDatum = e.datumNalog;
    e.fraBroj = tk.fraBroj;
    e.fraDatum = tk.fraDatum;
    e.fraDospeva = tk.fraDospeva;
    e.partner = tk.partner.toLongLong();
    e.patnik = tk.patnik;
    e.kontoVk = tk.kontoVk;
    e.iznosVk = tk.iznosVk;
    e.konto[0] = "66000";
    e.iznos[0] = tk.iznos1;
    e.kontoDdv18 = "13001";
    e.kontoDdv5 = "13002";
    e.osnov18 = tk.osnov18;
    e.osnov5 = tk.osnov5;
    e.osnov0 = tk.osnov0;
    e.ddv18 = tk.ddv18;
    e.ddv5 = tk.ddv5;
    e.iznos[0] = e.iznosVk - e.ddv18 - e.ddv5;
    req.newJournal = nalog == 0;
    ResultOf<client::ClientSaved> s = client::saveClientEntry(db, finance::Access::session(), req);
    if (!s) {
      r.out << "posting failed: " << s.message() << s.errorText() << "\n";
      ok = false;
      return;
    }
    nalog = s.value.nalog;
  });
  timer.measure("the month's VAT of 1,000 business units", kVatLimitMs, {}, [&] {
    ResultOf<vat::unitvat::List> l = vat::unitvat::unitVat(db, {.month = 3});
    if (!l || l.value.rows.size() < static_cast<size_t>(kUnits)) {
      r.out << "the VAT list failed: " << l.message() << l.errorText() << "\n";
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
