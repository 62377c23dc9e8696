#include "vat/core/input_supplies.h"

#include <QSqlQuery>

#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"
#include "finance/cards/core/key_range.h"

namespace dx::vat {

namespace supplies_detail {

struct VatAccount {
  const char* prefix;
  SupplyColumn ddv, osnova;
  int divisor;
};
const VatAccount kVatAccounts[] = {
    {"13001", SDdv18, SOsn18, 18},
    {"13002", SDdv5, SOsn5, 5},
    {"13003", SDdvUvoz18, SOsnUvoz18, 18},
    {"13004", SDdvUvoz5, SOsnUvoz5, 5},
};

void feed(SupplyRow& row, InputSupplies& s, SupplyColumn c, Money m) {
  row.cells[c] = row.cells[c].value_or(Money()) + m;
  s.totals[c] += m;
}

}  // namespace supplies_detail

using namespace supplies_detail;

bool SupplyRow::inBlock(int block) const {
  for (int c = block * kSupplyBlock; c < (block + 1) * kSupplyBlock; ++c)
    if (cells[c] && !cells[c]->isZero()) return true;
  return false;
}

InputSupplies formInputSupplies(const std::vector<SupplyGroup>& groups) {
  InputSupplies s;
  std::optional<QString> prev;
  for (const SupplyGroup& g : groups) {
    const QString k3 = g.konto.left(3), k5 = g.konto.left(5);
    const bool supplier = k3 == "220" || k3 == "221";
    if (g.partner == kPartnerLeftOut || (supplier && g.pobaruva.isZero())) continue;
    const QString key = g.dokument.left(20).leftJustified(20, ' ');
    if (!prev || *prev != key) s.rows.emplace_back();
    prev = key;
    SupplyRow& row = s.rows.back();
    if (supplier) {
      row.partner = g.partner;
      row.ime = g.ime;
    }
    row.datum = g.datum;
    row.dokument = g.dokument;
    if (supplier) {
      feed(row, s, k3 == "220" ? S220 : S221, g.pobaruva);
      continue;
    }
    for (const VatAccount& a : kVatAccounts) {
      if (k5 != a.prefix) continue;
      feed(row, s, a.ddv, g.dolzi);
      feed(row, s, a.osnova, (g.dolzi * 100).dividedBy(a.divisor).value_or(Money()));
    }
  }
  return s;
}

ResultOf<InputSupplies> readInputSupplies(const QSqlDatabase& db, const QDate& od, const QDate& doo,
                                          const QString& vid) {
  QVariantList params;
  QStringList ors;
  for (const char* g : {"220", "221", "130"}) {
    const cards::KeyRange r = cards::prefixRange(g);
    ors << "(n.nalKonto >= ? AND n.nalKonto < ?)";
    params << r.lo << r.hi;
  }
  QString where = "(" + ors.join(" OR ") + ") AND n.nalDatum >= ? AND n.nalDatum <= ?";
  params << value::dateToDb(od) << value::dateToDb(doo);
  // The kind as kinds are stored: "F  " typed is the kind "F".
  if (!vid.trimmed().isEmpty()) {
    where += " AND n.nalVid = ?";
    params << nalog::storedKind(vid);
  }
  const Dialect& dialect = Dialect::of(db);
  const QString sql =
      "SELECT n.nalDatum, n.nalDokument, n.nalPartner, d.dobIme1, n.nalKonto, " + dialect.sumMoney("n.nalDolzi") +
      ", " + dialect.sumMoney("n.nalPobaruva") +
      " FROM dNalog n JOIN dDobkup d ON d.dobKluc = n.nalPartner WHERE " +
      where +
      " GROUP BY n.nalDatum, n.nalDokument, n.nalPartner, d.dobIme1, n.nalKonto"
      " ORDER BY n.nalDatum, n.nalDokument, n.nalKonto, n.nalPartner";
  QSqlQuery q(db);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<SupplyGroup> groups;
  while (q.next()) {
    SupplyGroup g;
    g.datum = value::dateFromDb(q.value(0));
    g.dokument = q.value(1).toString();
    g.partner = q.value(2).toLongLong();
    g.ime = q.value(3).toString();
    g.konto = q.value(4).toString();
    g.dolzi = Money::fromDb(q.value(5));
    g.pobaruva = Money::fromDb(q.value(6));
    groups.push_back(std::move(g));
  }
  return ResultOf<InputSupplies>::okWith(formInputSupplies(groups));
}

}  // namespace dx::vat
