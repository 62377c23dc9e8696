#pragma once
// A year of the general journal at volume, for the measures of the general
// ledger and the synthetic cards: 1.5 million lines over 1,300 analytic
// accounts (100 synthetic accounts "100" to "199" of 13 analytic accounts
// each, "10000" to "19912") and 60 business units.  The synthetic account
// "120" ("12000" to "12012") holds 70,000 of the lines; the other lines are
// spread over the other accounts.  Every synthetic and analytic account is
// in the chart of accounts.
//
//   if (!dxbench::fillLedgerVolume(dx::bazaFirma())) return 1;
//   dxbench::settleAfterLoad(dx::bazaFirma());
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"

namespace dxbench {

struct LedgerVolume {
  int lines = 1'500'000;
  int units = 60;
  int year = 2013;
  // Of every 300 lines, this many go to the accounts of "120".
  int per300On120 = 14;
  static constexpr int kSynthetic = 100;
  static constexpr int kPerSynthetic = 13;
  static constexpr int kAccounts = kSynthetic * kPerSynthetic;
  static constexpr int kSynthetic120 = 20;  // "120" is the 21st synthetic account from "100"
};

inline QString ledgerAccount(int k) {  // k from 0 to kAccounts - 1
  return QString::number((100 + k / LedgerVolume::kPerSynthetic) * 100 + k % LedgerVolume::kPerSynthetic);
}

// The account of line i.
inline QString ledgerAccountOfLine(const LedgerVolume& v, int i) {
  if (i % 300 < v.per300On120)
    return ledgerAccount(LedgerVolume::kSynthetic120 * LedgerVolume::kPerSynthetic + (i / 300) % LedgerVolume::kPerSynthetic);
  // Every other account, skipping those of "120".
  constexpr int others = LedgerVolume::kAccounts - LedgerVolume::kPerSynthetic;
  int k = (i / 7 + i % 7 * 181) % others;
  if (k >= LedgerVolume::kSynthetic120 * LedgerVolume::kPerSynthetic) k += LedgerVolume::kPerSynthetic;
  return ledgerAccount(k);
}

inline bool fillLedgerVolume(QSqlDatabase db, const LedgerVolume& v = {}) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dx::exec(db, "DELETE FROM dPatnik");
  for (int u = 0; u <= v.units; ++u)
    dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, QString("edinica %1").arg(u)});
  {
    RowInserter chart(db, "dKplan", {"kplKonto", "kplOpis", "kplNaziv", "kplKnizi"});
    for (int s = 0; s < LedgerVolume::kSynthetic; ++s) {
      const QString k = QString::number(100 + s);
      if (!chart.add({k, "sinteticko " + k, "sinteticko " + k, 0})) return false;
    }
    for (int k = 0; k < LedgerVolume::kAccounts; ++k) {
      const QString a = ledgerAccount(k);
      if (!chart.add({a, "konto " + a, "konto " + a, -1})) return false;
    }
    if (!chart.finish()) return false;
  }
  QStringList columns = dx::finance::columnList().split(",");
  for (QString& c : columns) c = c.trimmed();
  RowInserter ins(db, "dNalog", columns);
  const char* const kinds[] = {"1", "2", "5", "F", "PLT", " PS", "BP  "};
  constexpr int perJournal = 50;
  int written = 0;
  for (int j = 0; written < v.lines; ++j) {
    const QString vid = kinds[j % 7];
    const QDate d = QDate(v.year, 1, 1).addDays(j % 364);
    for (int s = 1; s <= perJournal && written < v.lines; ++s, ++written) {
      const int i = written;
      dx::finance::JournalLine l;
      l.stavka = s;
      l.datum = d;
      l.datIzd = d.addDays(-(i % 3));
      l.datDos = d.addDays(30);
      l.konto = ledgerAccountOfLine(v, i);
      l.partner = 1;
      l.patnik = 1 + i % v.units;
      l.dokument = QString("F-%1").arg(i % 100000, 5, 10, QChar('0'));
      l.opis = "stavka na nalog";
      (i % 2 ? l.pobaruva : l.dolzi) = dx::Money::fromRaw(1000000 + (i % 977) * 10037);
      if (!ins.add(dx::finance::rowValues(vid, 1 + j / 7, l))) return false;
    }
  }
  return ins.finish() && tx.commit();
}

// The bare aggregate the year's reports are measured against: the lines of
// the year summed per account from the covering index, read to the last row.
// Gives the milliseconds it took; `rows` the accounts read.
inline qint64 timeYearAggregate(QSqlDatabase db, int year, int& rows) {
  const dx::Dialect& d = dx::Dialect::of(db);
  const QString index = d.isServer() ? QString() : QString(" INDEXED BY ix_dNalog_1");
  const QString bare = QString("SELECT nalKonto, %1, %2 FROM dNalog%3 WHERE nalDatum >= ? AND nalDatum <= ? "
                               "GROUP BY nalKonto ORDER BY nalKonto")
                           .arg(d.sumMoney("nalDolzi"), d.sumMoney("nalPobaruva"), index);
  QElapsedTimer t;
  t.start();
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(bare);
  q.addBindValue(dx::value::dateToDb(QDate(year, 1, 1)));
  q.addBindValue(dx::value::dateToDb(QDate(year, 12, 31)));
  q.exec();
  rows = 0;
  while (q.next()) {
    (void)q.value(1);
    ++rows;
  }
  return t.elapsed();
}

}  // namespace dxbench
