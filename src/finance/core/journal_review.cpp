#include "finance/core/journal_review.h"

#include <QSqlQuery>

#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::finance {

QString ReviewList::selectSql(bool after, QVariantList* params) const {
  // In kind order the period is tested on each line without the date
  // index (the date wrapped in an expression): the read then walks the
  // (kind, number, date) index in its order and stops after a page, where
  // a plain date range would make the engine read the whole period by the
  // date index and sort it first.
  const bool walkKinds = !filter_.byDate && filter_.allKinds();
  const QString datum = walkKinds ? "(CASE WHEN 1 = 1 THEN nalDatum END)" : "nalDatum";
  QString where = QString("%1 >= ? AND %1 <= ?").arg(datum);
  *params << value::dateToDb(filter_.od) << value::dateToDb(filter_.doo);
  QString having;
  QVariantList groupParams;
  if (!filter_.allKinds()) {
    where += " AND nalVid = ?";
    *params << filter_.kind();
  }
  const QString key = filter_.byDate ? "nalDatum, nalVid, nalBroj" : "nalVid, nalBroj, nalDatum";
  if (after && !rows_.empty()) {
    const ReviewRow& last = rows_.back();
    // The groups after the last one read: compared column by column, so
    // that the read starts at the right place of the index.
    if (filter_.byDate) {
      where += " AND nalDatum >= ?";
      *params << value::dateToDb(last.datum);
      having += QString(having.isEmpty() ? " HAVING " : " AND ") +
                "(nalDatum > ? OR (nalDatum = ? AND (nalVid > ? OR (nalVid = ? AND nalBroj > ?))))";
      groupParams << value::dateToDb(last.datum) << value::dateToDb(last.datum) << last.vid << last.vid << last.broj;
    } else {
      where += " AND nalVid >= ?";
      *params << last.vid;
      having += QString(having.isEmpty() ? " HAVING " : " AND ") +
                "(nalVid > ? OR (nalVid = ? AND (nalBroj > ? OR (nalBroj = ? AND nalDatum > ?))))";
      groupParams << last.vid << last.vid << last.broj << last.broj << value::dateToDb(last.datum);
    }
  }
  *params << groupParams;
  const Dialect& d = Dialect::of(db_);
  return QString("SELECT nalVid, nalBroj, nalDatum, %5, %6 FROM dNalog WHERE %1 GROUP BY %2%3 ORDER BY %2 LIMIT %4")
      .arg(where, key, having)
      .arg(kPage)
      .arg(d.sumMoney("nalDolzi"), d.sumMoney("nalPobaruva"));
}

bool ReviewList::fetchMore(Result* error) {
  if (atEnd_) return false;
  QVariantList params;
  const QString sql = selectSql(true, &params);
  return readPage(sql, params, error, [](const QSqlQuery& q) {
    return ReviewRow{q.value(0).toString(), q.value(1).toLongLong(), value::dateFromDb(q.value(2)),
                     Money::fromDb(q.value(3)), Money::fromDb(q.value(4))};
  });
}

ResultOf<int> ReviewList::countAll() const {
  QVariantList params;
  QString where = "nalDatum >= ? AND nalDatum <= ?";
  params << value::dateToDb(filter_.od) << value::dateToDb(filter_.doo);
  if (!filter_.allKinds()) {
    where += " AND nalVid = ?";
    params << filter_.kind();
  }
  QSqlQuery q(db_);
  if (Result r = run(q,
                     QString("SELECT COUNT(*) FROM (SELECT nalVid FROM dNalog WHERE %1 GROUP BY nalVid, nalBroj, nalDatum) g")
                         .arg(where),
                     params, kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : 0);
}

QString formulaLiteral(const QString& text) {
  QString t = text;
  t.replace('"', "\"\"");
  return '"' + t + '"';
}

report::Params reviewNaslov(ReviewPrint print, const ReviewFilter& filter, const std::optional<OpenedJournal>& opened,
                            int summaryUnit) {
  const bool one = print == ReviewPrint::JedenNalog;
  report::Params p{{"Datum1", one && opened ? opened->datum : filter.od},
                   {"Datum2", filter.doo},
                   {"Broj1", one && opened ? opened->broj : 0},
                   {"Broj2", 0},
                   {"Broj3", 0},
                   {"Broj4", summaryUnit}};
  // The list prints select on Tekst1: the kind box, as the list shows it.
  const bool list = print == ReviewPrint::Pregled || print == ReviewPrint::Otvoreni;
  p.push_back({"Tekst1", list ? (filter.allKinds() ? filter.vid : filter.kind()) : (opened ? opened->vid : QString())});
  for (int i = 2; i <= 7; ++i) p.push_back({QString("Tekst%1").arg(i), QString(" ")});
  return p;
}

QString reviewFormula(ReviewPrint print, const ReviewFilter& filter, int summaryUnit) {
  const QString period = "{Dnalog.nalDatum} >= {Naslov.Datum1} and {Dnalog.nalDatum} <= {Naslov.Datum2}";
  switch (print) {
    case ReviewPrint::Pregled:
    case ReviewPrint::Otvoreni:
      return filter.allKinds() ? period : "{Dnalog.nalVid} = {Naslov.Tekst1} and " + period;
    case ReviewPrint::JedenNalog:
      return "{Dnalog.nalBroj} = {Naslov.Broj1} and {Dnalog.nalVid} = {Naslov.Tekst1}";
    case ReviewPrint::Grupirani:
    case ReviewPrint::Zbiren: {
      QString f = period + " and {Dnalog.nalVid} = " + formulaLiteral(filter.kind());
      if (print == ReviewPrint::Zbiren && summaryUnit > 0) f += QString(" and {dNalog.nalPatnik} = %1").arg(summaryUnit);
      return f;
    }
  }
  return period;
}

}  // namespace dx::finance
