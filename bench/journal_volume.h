#pragma once
// A year of analytic journal lines at volume, for the measures of the cards
// and the open items: 50,000 partners, business units 0 to 6, the accounts
// 10000 (bank, without partners), 12000 and 22000 in the chart, and 1.5
// million lines in journals of 50 lines over seven journal kinds, a journal
// a day.  The bench says what each line posts: its account, partner,
// document, amount and issue date.
//
//   dxbench::fillJournalVolume(db, {}, [](int i, dx::finance::JournalLine& l) { ... });
//
// startVolumeSession opens the root's company as the session's for a user
// with the analytic right, fills it and prints what it holds; LimitReport
// prints a figure against its limit and keeps it for the engines' table.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QStringList>
#include <QTextStream>
#include <functional>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "finance/core/journal_writer.h"

namespace dxbench {

struct JournalVolume {
  int lines = 1'500'000;
  int partners = 50'000;
  int year = 2013;
  static constexpr int kJournalLines = 50;
};

// Line i (from 0) of the volume, its journal's date `day` already in its
// date, issue date and due date (30 days later): the bench sets the rest.
using JournalLineMaker = std::function<void(int i, dx::finance::JournalLine& l)>;

inline bool fillJournalVolume(QSqlDatabase db, const JournalVolume& v, const JournalLineMaker& make) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db, "DELETE FROM dDobkup");
  dx::exec(db, "DELETE FROM dPatnik");
  RowInserter partners(db, "dDobkup", {"dobKluc", "dobIme1", "dobPatnik"});
  for (int k = 1; k <= v.partners; ++k)
    if (!partners.add({k, QString("partner %1").arg(k), 0})) return false;
  if (!partners.finish()) return false;
  for (int u = 0; u < 7; ++u)
    dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, QString("edinica %1").arg(u)});
  for (const char* k : {"10000", "12000", "22000"})
    dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, -1, ?)",
             {k, k, k, QString(k) == "10000" ? 0 : -1});
  QStringList columns = dx::finance::columnList().split(",");
  for (QString& c : columns) c = c.trimmed();
  RowInserter ins(db, "dNalog", columns);
  const char* const kinds[] = {"1", "2", "5", "F", "PLT", " PS", "BP  "};
  int written = 0;
  for (int j = 0; written < v.lines; ++j) {
    const QString vid = kinds[j % 7];
    const QDate d = QDate(v.year, 1, 1).addDays(j % 364);
    for (int s = 1; s <= JournalVolume::kJournalLines && written < v.lines; ++s, ++written) {
      dx::finance::JournalLine l;
      l.stavka = s;
      l.datum = l.datIzd = d;
      l.datDos = d.addDays(30);
      l.patnik = written % 7;
      l.opis = "stavka na nalog";
      make(written, l);
      if (!ins.add(dx::finance::rowValues(vid, 1 + j / 7, l))) return false;
    }
  }
  return ins.finish() && tx.commit();
}

// The root's company as the session's, working in 2013 for a user with the
// analytic right, filled with the volume and settled; prints the engine and
// the lines stored (`extra`: more to say on that line).  False after a
// failed fill.
inline bool startVolumeSession(const BenchRoot& root, QTextStream& out, const JournalVolume& v,
                               const JournalLineMaker& make, const std::function<QString()>& extra = {}) {
  openSession(root.company());
  dx::firma().AktivnaGodina = v.year;
  dx::firma().RabotenDatum = QDate(v.year, 12, 31);
  dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozAnalitika")] = 1;
  QElapsedTimer fillTime;
  fillTime.start();
  if (!fillJournalVolume(dx::bazaFirma(), v, make)) return false;
  settleAfterLoad(dx::bazaFirma());
  const qint64 stored = dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dNalog").toLongLong();
  out << "engine: " << engineName(root.engine()) << ", journal lines: " << stored << (extra ? extra() : QString())
      << ", partners: " << v.partners << " (filled in " << fillTime.elapsed() / 1000 << " s)\n";
  out.flush();
  return true;
}

// The median of `runs` computations, each in a window W opened anew: its
// boxes set by `setUp`, timed from its Show (Prikazi) to its grid painted;
// `read` takes what each showed.
template <class W>
qint64 showToPaint(int runs, const std::function<void(W*)>& setUp, const std::function<void(W*)>& read) {
  std::vector<qint64> times;
  for (int run = 0; run < runs; ++run) {
    dx::closeAllWindows();
    QApplication::processEvents();
    W* w = dx::showWindow<W>(W::kName);
    setUp(w);
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    w->Prikazi();
    w->grid()->viewport()->repaint();
    times.push_back(t.elapsed());
    read(w);
  }
  return median(times);
}

}  // namespace dxbench
