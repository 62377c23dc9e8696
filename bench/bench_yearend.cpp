// The year-end work at a busy company's volumes: 1.5 million journal lines a
// year over 50,000 partners, a scheme of 300 AOP rules, 20,000 articles in a
// store.  The statement with the previous year under 2 s, the closing of
// classes 4 and 7 under 2 s, the carry-over of the balances under 5 s, of
// the open items of account 120 under 5 s, of a store's stock under 10 s;
// on files and, with a server named, on the server.  Beside the closing the
// floor of its write: the same lines put into dNalog by the engine's plainest
// way in its fastest form (one prepared INSERT of a row stepped for each
// under the writer's page cache, the row triggers paused and the kept sums
// added in one statement; or one COPY), in the order the writer takes, in
// one transaction, without reading or checking anything.
//   bench_yearend [engine options of bench_root.h] [word ...]
// Words given: only the steps whose labels hold one of them.
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "bare_sql.h"
#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept_sums.h"
#include "common/core/db/sql_functions.h"
#include "common/core/db/schema.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "finance/yearend/core/carryover.h"
#include "finance/core/journal_table.h"
#include "finance/yearend/core/closing.h"
#include "finance/yearend/core/previous_year.h"
#include "finance/yearend/core/rules.h"
#include "finance/yearend/core/statement.h"

namespace {

using namespace dx;
using namespace dx::yearend;

constexpr int kRuns = 3;
constexpr int kLines = 1'500'000;
constexpr int kPartners = 50'000;
constexpr int kArticles = 20'000;
constexpr int kRules = 300;

// The accounts the journal books on: cash, customers (120, and 121 in
// euros), suppliers, expenses and revenues.
const QStringList& accounts() {
  static const QStringList a = [] {
    QStringList l{"10000", "12000", "12100", "22000", "22100"};
    for (int i = 0; i < 40; ++i) l << QString("4%1").arg(1000 + i * 10) << QString("7%1").arg(4000 + i * 10);
    return l;
  }();
  return a;
}

bool fillCompany(const QSqlDatabase& db, int year, bool stock) {
  // The rows a new company starts with make way for the volumes.
  for (const char* t : {"dDobkup", "dKplan", "dVidNal", "dDelObj"}) exec(db, QString("DELETE FROM %1").arg(t));
  bool ok = dxbench::insertRows(db, "dDobkup", {"dobKluc", "dobIme1"}, kPartners,
                                [](int i) { return QVariantList{i + 1, QString("Partner %1").arg(i + 1)}; });
  QStringList chart = accounts();
  chart << "49000" << "79000" << "80000" << "81000" << "82000" << "95100" << "89000" << "89100" << "26300";
  ok = ok && dxbench::insertRows(db, "dKplan", {"kplKonto", "kplNaziv", "kplOpis"}, chart.size(), [&](int i) {
         return QVariantList{chart[i], "Konto " + chart[i], "Konto " + chart[i]};
       });
  ok = ok && dxbench::insertRows(db, "dVidNal", {"vdnKluc", "vdnOpis"}, 3, [](int i) {
         return QVariantList{QStringList{"10", "ZAV", " PS"}[i], "vid"};
       });
  ok = ok && dxbench::insertRows(db, "dDelObj", {"delKluc", "delIme"}, 1, [](int) { return QVariantList{1, "Magacin"}; });
  const QStringList& a = accounts();
  const QDate first(year, 1, 1);
  ok = ok && dxbench::insertRows(db, "dNalog",
                                 {"nalVid", "nalBroj", "nalStavka", "nalDatum", "nalKonto", "nalPartner", "nalPatnik",
                                  "nalDokument", "nalDatIzd", "nalDatDos", "nalDolzi", "nalPobaruva", "nalDeviza",
                                  "nalDevDolzi", "nalDevPobaruva"},
                                 kLines, [&](int i) {
                                   const QString& konto = a[i % a.size()];
                                   const QDate d = first.addDays(i % 360);
                                   const bool debit = i % 3 != 0;
                                   const Money amount = Money::fromDenars(100 + i % 9000);
                                   const bool euro = konto == "12100";
                                   return QVariantList{"10",
                                                       1 + i / 1000,
                                                       1 + i % 1000,
                                                       value::dateToDb(d),
                                                       konto,
                                                       1 + i % kPartners,
                                                       0,
                                                       QString("F-%1").arg(i % 200'000),
                                                       value::dateToDb(d),
                                                       value::dateToDb(d.addDays(30)),
                                                       (debit ? amount : Money()).toDb(),
                                                       (debit ? Money() : amount).toDb(),
                                                       euro ? "EUR" : "MKD",
                                                       (euro && debit ? Money::fromDenars(2) : Money()).toDb(),
                                                       (euro && !debit ? Money::fromDenars(1) : Money()).toDb()};
                                 });
  if (stock)
    ok = ok && dxbench::insertRows(db, "dMater",
                                   {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matGrupa",
                                    "matArtikal", "matKolicina", "matFaktCena", "matZavTros", "matRabatIzn"},
                                   2 * kArticles, [&](int i) {
                                     const int art = i / 2;
                                     const bool in = i % 2 == 0;
                                     return QVariantList{1, in ? 1 : 41, "00001/12", i + 1, value::dateToDb(first.addDays(art % 300)),
                                                         1, QString("ART%1").arg(art, 6, 10, QChar('0')), in ? 10.0 : 3.0,
                                                         Money::fromDenars(50).toDb(), Money::fromDenars(2).toDb(), Money().toDb()};
                                   });
  return ok;
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  QString err;
  const QString previous = companyDbPath(2012, "bench");
  if (!schema::createDatabase(schema::DbKind::Company, previous, &err)) {
    r.out << err << "\n";
    return false;
  }
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kRightsField)] = 4;
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  bool ok = fillCompany(db, 2013, false);
  for (int i = 0; ok && i < kRules; ++i) {
    QSqlQuery q(db);
    const QString konto = i % 10 == 9 ? QString("A%1").arg(i - 1, 3, 10, QChar('0')) : accounts()[i % accounts().size()].left(2 + i % 3);
    ok = run(q, "INSERT INTO dBilansi (bilBilans, bilAOP, bilAOPopis, bilKonto, bilStrana) VALUES (1, ?, 'red', ?, ?)",
             {i, konto, 1 + i % 3})
             .isOk();
  }
  {
    const DbOpenResult o = openDatabase("bench_lani", previous);
    ok = ok && o.ok && fillCompany(QSqlDatabase::database("bench_lani", false), 2012, true);
    if (ok) dxbench::settleAfterLoad(QSqlDatabase::database("bench_lani", false));
  }
  closeDatabase("bench_lani");
  if (!ok) {
    r.out << "the volumes could not be stored\n";
    return false;
  }
  dxbench::settleAfterLoad(db);
  r.out << "journal lines: " << scalar(db, "SELECT COUNT(*) FROM dNalog").toLongLong() << " a year, partners "
        << kPartners << ", rules " << kRules << ", articles " << kArticles << " (stored in " << t.elapsed()
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";

  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  // The steps the words name (every step without words).
  const auto wanted = [&](const QString& label) {
    if (r.args.isEmpty()) return true;
    for (const QString& w : r.args)
      if (label.contains(w, Qt::CaseInsensitive)) return true;
    return false;
  };
  const auto measure = [&](const QString& label, qint64 limitMs, const std::function<void()>& prepare,
                           const std::function<void()>& step) {
    if (wanted(label)) timer.measure(label, limitMs, prepare, step);
  };
  measure("statement of 300 rules with the previous year (2 x 1.5 million lines)", 2000, {}, [&] {
    PreviousYearDb prev;
    StatementRequest q;
    q.scheme = 1;
    q.heading = StatementHeading{firma().PatekaFirma, QDate(2013, 1, 1), QDate(2013, 12, 31), "Bilans"};
    const bool opened = prev.open(previous, {{"dNalog", {"nalKonto"}}}).isOk();
    const QSqlDatabase p = prev.db();
    const ResultOf<Statement> s = runStatement(db, bazaNaslov(), q, opened ? &p : nullptr);
    if (!opened || !s.isOk()) {
      r.out << "statement failed: " << s.message() << s.errorText() << "\n";
      ok = false;
    }
  });
  ClosingRequest c;
  c.od = QDate(2013, 1, 1);
  c.doo = c.datum = QDate(2013, 12, 31);
  // The kind the closing's lines are stored under ("ZAV" of the box's "ZAV  ").
  const QString closingKind = storedKind(c.vid);
  const auto deleteClosing = [&] { exec(db, "DELETE FROM dNalog WHERE nalVid = ?", {closingKind}); };
  const QString closingLabel = "closing of classes 4 and 7 (80 accounts x 50,000 partners' lines)";
  measure(
      closingLabel, 2000,
      deleteClosing,
      [&] {
        const ResultOf<finance::Posted> p = postClosing(db, rights, c);
        if (!p.isOk()) {
          r.out << "closing failed: " << p.message() << p.errorText() << "\n";
          ok = false;
        }
      });
  const QString floorLabel = "closing, bare SQL floor of its write";
  if (wanted(floorLabel)) {
    // The closing's own lines, made as it makes them from the journal
    // without them, then written bare in their place: the table ends as the
    // closing leaves it.
    deleteClosing();
    std::vector<finance::JournalLine> lines;
    {
      const ResultOf<std::vector<ClosingRow>> rows = readClosingRows(db, c.od, c.doo);
      std::map<QString, QString> names;
      QSqlQuery q(db);
      q.exec("SELECT kplKonto, kplNaziv FROM dKplan");
      while (q.next()) names[q.value(0).toString().trimmed()] = q.value(1).toString();
      if (rows.isOk()) lines = finance::applyRules({c.vid, c.broj, c.datum, closingLines(rows.value, names, c)}, {});
    }
    QStringList columns;
    for (const char* col : nalog::kColumns) columns << QString::fromLatin1(col);
    dxbench::Bare bare(db);
    // The plainest write that leaves the table as the closing does, in its
    // fastest form of those tried: the lines in the order of the table's
    // index on account, date, unit and amounts (in the closing's own order,
    // by account and partner, either engine takes a fifth longer; in no
    // order, twice as long or more); on a file under a page cache of 512 MB
    // (the default 2 MB takes nearly twice as long; 64 MB or 2 GB as long as
    // 512), its row triggers paused and the kept sums of the lines added in
    // one statement before the commit (a server's trigger runs once per
    // copy).  The indexes set aside and made again save nothing: on a file
    // the write takes over twice as long, on a server as long (800,000 lines
    // are a third of the table, and the eight indexes are made over all of
    // it).
    const std::vector<size_t> order = finance::bulkWriteOrder(lines);
    const LargerPageCache cache(db, 512);
    std::vector<double> ms;
    for (int i = 0; i < kRuns && !lines.empty(); ++i) {
      deleteClosing();
      const qint64 last = scalar(db, "SELECT COALESCE(MAX(rowid), 0) FROM dNalog").toLongLong();
      std::optional<KeptSumsPause> paused;
      paused.emplace(db);
      const bool fileSums = paused->paused();
      ms.push_back(bare.insertMany(
          "dNalog", columns, static_cast<qint64>(lines.size()),
          [&](qint64 k, QVariantList* row) { *row = finance::rowValues(closingKind, c.broj, lines[order[static_cast<size_t>(k)]]); },
          [&] {
            paused.reset();
            return !fileSums || addKeptSums(db, nalog::keptDays(), "(SELECT * FROM dNalog WHERE rowid > ?)", {last});
          }));
    }
    const double floor = ms.empty() ? -1 : dxbench::median(ms);
    if (floor < 0) ok = false;
    r.figures.emplace_back(floorLabel, floor);
    double writer = -1;
    for (const auto& [label, figure] : r.figures)
      if (label == closingLabel) writer = figure;
    r.out << floorLabel << " (" << lines.size()
          << " lines, one transaction; in the order of the index on account, date, unit and amounts, "
          << (Dialect::of(db).isServer() ? "one COPY a few megabytes, the sums' trigger once a copy"
                                         : "a prepared INSERT stepped for each under a 512 MB page cache, the row "
                                           "triggers paused and the sums added in one statement")
          << "): " << qint64(floor) << " ms; the closing " << qint64(writer) << " ms, its limit 2000 ms\n";
    r.out.flush();
  }
  CarryRun run;
  run.source = previous;
  run.datum = QDate(2013, 1, 1);
  BalanceOptions b;
  b.od = QDate(2012, 1, 1);
  b.doo = QDate(2012, 12, 31);
  measure(
      "carry-over of the balances (1.5 million lines of the previous year)", 5000,
      [&] { exec(db, "DELETE FROM dNalog WHERE nalVid = ' PS'"); },
      [&] {
        const ResultOf<CarryOutcome> o = carryBalances(db, rights, run, b);
        if (!o.isOk()) {
          r.out << "balances failed: " << o.message() << o.errorText() << "\n";
          ok = false;
        }
      });
  OpenItemOptions i;
  i.konto = "120";
  i.od = QDate(2000, 1, 1);
  i.doo = QDate(2012, 12, 31);
  measure(
      "carry-over of the open items of account 120", 5000,
      [&] { exec(db, "DELETE FROM dNalog WHERE nalVid = ' PS'"); },
      [&] {
        const ResultOf<CarryOutcome> o = carryOpenItems(db, rights, run, i);
        if (!o.isOk()) {
          r.out << "open items failed: " << o.message() << o.errorText() << "\n";
          ok = false;
        }
      });
  StockOptions s;
  s.od = QDate(2012, 1, 1);
  s.doo = QDate(2013, 1, 1);
  measure(
      "opening stock of a store (20,000 articles)", 10000,
      [&] { exec(db, "DELETE FROM dMater WHERE matBrojDok = '00000/PS'"); },
      [&] {
        const ResultOf<CarryOutcome> o = carryStock(db, rights, previous, s, 2013);
        if (!o.isOk()) {
          r.out << "stock failed: " << o.message() << o.errorText() << "\n";
          ok = false;
        }
      });
  r.out << "written: " << scalar(db, "SELECT COUNT(*) FROM dNalog WHERE nalVid = ' PS'").toLongLong()
        << " open-item lines, " << scalar(db, "SELECT COUNT(*) FROM dMater WHERE matBrojDok = '00000/PS'").toLongLong()
        << " stock lines, " << scalar(bazaNaslov(), "SELECT COUNT(*) FROM datBilansi").toLongLong() << " statement lines\n";
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
