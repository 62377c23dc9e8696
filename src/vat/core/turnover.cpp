#include "vat/core/turnover.h"

#include <QSqlQuery>

#include "common/core/db/row_reader.h"
#include "common/core/db/stored_value.h"

#include "common/core/db/db_error.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"

namespace dx::vat {

namespace turnover_detail {

const char* const kGroups[] = {"120", "121", "740", "742", "745", "747", "769", "230"};

Money orZero(const std::optional<Money>& m) { return m.value_or(Money()); }

// The accounts selected, as key ranges of nalKonto, and the date range.
QString selection(QVariantList& params, const QDate& od, const QDate& doo) {
  QStringList ors;
  for (const char* g : kGroups) {
    const cards::KeyRange r = cards::prefixRange(g);
    ors << "(n.nalKonto >= ? AND n.nalKonto < ?)";
    params << r.lo << r.hi;
  }
  params << value::dateToDb(od) << value::dateToDb(doo);
  return "FROM dNalog n JOIN dDobkup d ON d.dobKluc = n.nalPartner WHERE (" + ors.join(" OR ") +
         ") AND n.nalDatum >= ? AND n.nalDatum <= ?";
}

}  // namespace turnover_detail

using namespace turnover_detail;

std::optional<std::pair<TurnoverColumn, Money>> turnoverAmount(const TurnoverLine& l) {
  const QString k3 = l.konto.left(3), k5 = l.konto.left(5);
  if (k3 == "120") {
    if (l.dolzi && !l.dolzi->isZero()) return std::pair{T120, *l.dolzi};
    return std::nullopt;
  }
  if (k3 == "121") {
    if (l.dolzi && !l.dolzi->isZero()) return std::pair{T121, *l.dolzi};
    return std::nullopt;
  }
  if (k5 == "74001" || k5 == "74600" || k5 == "74700" || k5 == "76900" || k5 == "74501")
    return std::pair{TOsn1, orZero(l.pobaruva) - orZero(l.dolzi)};
  if (k5 == "74002" || k5 == "74502") return std::pair{TOsn2, orZero(l.pobaruva) - orZero(l.dolzi)};
  if (k5 == "23001") {
    if (l.pobaruva && !l.pobaruva->isZero()) return std::pair{TDdv1, *l.pobaruva};
    return std::nullopt;
  }
  if (k5 == "23002") {
    if (l.pobaruva && !l.pobaruva->isZero()) return std::pair{TDdv2, *l.pobaruva};
    return std::nullopt;
  }
  return std::nullopt;
}

QString turnoverKey(const QString& vid, const QString& dokument) {
  return (vid.toUpper() + dokument.leftJustified(20, ' ')).left(20);
}

Turnover formTurnover(const std::vector<TurnoverLine>& lines) {
  Turnover t;
  if (lines.empty()) return t;
  TurnoverRow row;
  QString prev = turnoverKey(lines.front().vid, lines.front().dokument);
  auto anySum = [&row] {
    for (const Money& m : row.sums)
      if (!m.isZero()) return true;
    return false;
  };
  for (const TurnoverLine& l : lines) {
    const QString key = turnoverKey(l.vid, l.dokument);
    if (key != prev && anySum()) {
      t.rows.push_back(row);
      row = TurnoverRow();
    }
    prev = key;
    const auto amount = turnoverAmount(l);
    if (amount && (amount->first == T120 || amount->first == T121)) {
      row.partner = l.partner;
      row.ime = l.ime;
    }
    row.datum = l.datum;
    row.vid = l.vid;
    row.dokument = l.dokument;
    if (amount) {
      row.sums[amount->first] += amount->second;
      t.totals[amount->first] += amount->second;
    }
  }
  t.rows.push_back(row);  // the last row, even when all its sums are zero
  return t;
}

QString turnoverSql(const QDate& od, const QDate& doo, QVariantList* params) {
  const QString from = selection(*params, od, doo);
  return "SELECT n.nalDokument, n.nalVid, n.nalDatum, n.nalPartner, d.dobIme1, n.nalKonto, n.nalDolzi, "
         "n.nalPobaruva " +
         from + " ORDER BY n.nalDatum, n.nalDokument, n.nalVid, n.nalKonto";
}

ResultOf<Turnover> readTurnover(const QSqlDatabase& db, const QDate& od, const QDate& doo) {
  QVariantList params;
  // One more line than the limit tells a selection over it, read in the
  // same walk as the lines (no count of them beforehand).
  const QString sql = turnoverSql(od, doo, &params) + QString(" LIMIT %1").arg(kTurnoverMaxLines + 1);
  RowReader rows(db, sql, params);
  std::vector<TurnoverLine> lines;
  lines.reserve(1024);
  StoredValue v[8];
  while (rows.next()) {
    if (static_cast<int>(lines.size()) == kTurnoverMaxLines) {
      Turnover t;
      t.tooMany = true;
      return ResultOf<Turnover>::okWith(t);
    }
    rows.values(0, 8, v);
    TurnoverLine& l = lines.emplace_back();
    l.dokument = v[0].string();
    l.vid = v[1].string();
    l.datum = v[2].dateValue();
    l.partner = v[3].longValue();
    l.ime = v[4].string();
    l.konto = v[5].string();
    if (!v[6].isNull()) l.dolzi = v[6].money();
    if (!v[7].isNull()) l.pobaruva = v[7].money();
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<Turnover>::okWith(formTurnover(lines));
}

}  // namespace dx::vat
