#include "warehouse/core/warehouse_lines.h"

#include <QSqlQuery>
#include <array>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::warehouse {

namespace {

constexpr std::array<const char*, 24> kColumns = {
    "magMagacin", "magVidDok",    "magBrojDok",  "magStavka", "magDatum",    "magDospeva",
    "magPartner", "magOrgDatum",  "magOrgDokum", "magZabeleska", "magArtikal", "magEdm",
    "magKolicina", "magPaketi",   "magGrupa",    "magFaktCena", "magProdazna", "magDanok",
    "magTarifa",  "magProcent",   "magRabatIzn", "magRabatProc", "magPatnik",  "magProfCentar"};

}  // namespace

std::span<const char* const> columns() { return kColumns; }

int columnIndex(const QString& name) {
  for (std::size_t i = 0; i < kColumns.size(); ++i)
    if (name.compare(QLatin1String(kColumns[i]), Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

QVariant Line::value(const QString& column) const {
  const int i = columnIndex(column);
  return i < 0 ? QVariant() : values[std::size_t(i)];
}

QString Line::brojDok() const { return values[2].toString(); }

ResultOf<std::vector<DocTotal>> documentTotals(const QSqlDatabase& db, const Selection& s) {
  const Dialect& d = Dialect::of(db);
  const QString sql =
      "SELECT g.b, " + d.moneyResult("g.n") + ", " + d.moneyResult("g.pb") + ", " + d.moneyResult("g.ps") +
      ", g.k FROM (SELECT magBrojDok AS b, " + d.sumTimes("COALESCE(magFaktCena, 0)", "magKolicina") + " AS n, " +
      d.sumTimes("COALESCE(magProdazna, 0)", "magKolicina") + " AS pb, " +
      d.sumTimes("COALESCE(magProdazna, 0) + COALESCE(magDanok, 0)", "magKolicina") +
      " AS ps, SUM(magKolicina) AS k FROM dMagac WHERE magMagacin = ? AND magVidDok = ? AND magDatum >= ? AND "
      "magDatum <= ? GROUP BY magBrojDok) g ORDER BY g.b";
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, {s.magacin, s.vidDok, value::dateToDb(s.od), value::dateToDb(s.doDatum)},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<DocTotal> out;
  while (q.next())
    out.push_back({q.value(0).toString(), Money::fromDb(q.value(1)), Money::fromDb(q.value(2)),
                   Money::fromDb(q.value(3)), q.value(4).toDouble()});
  return ResultOf<std::vector<DocTotal>>::okWith(std::move(out));
}

ResultOf<std::vector<Line>> readLines(const QSqlDatabase& db, const Selection& s, const QString& odBroj,
                                      const QString& doBroj) {
  QStringList cols;
  for (const char* c : kColumns) cols << QString::fromLatin1(c);
  const QString sql = "SELECT " + cols.join(", ") +
                      " FROM dMagac WHERE magMagacin = ? AND magVidDok = ? AND magBrojDok >= ? AND magBrojDok <= ? "
                      "AND magDatum >= ? AND magDatum <= ? ORDER BY magBrojDok, magStavka";
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql,
                     {s.magacin, s.vidDok, odBroj, doBroj, value::dateToDb(s.od), value::dateToDb(s.doDatum)},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<Line> out;
  while (q.next()) {
    Line l;
    l.values.reserve(kColumns.size());
    for (int i = 0; i < int(kColumns.size()); ++i) l.values.push_back(q.value(i));
    out.push_back(std::move(l));
  }
  return ResultOf<std::vector<Line>>::okWith(std::move(out));
}

}  // namespace dx::warehouse
