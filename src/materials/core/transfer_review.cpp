#include "materials/core/transfer_review.h"

#include <QSqlQuery>
#include <optional>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::materials {

namespace {

// The lines of the store and kind in the period.
QString reviewedLines() {
  return " FROM dMater m WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matDatum >= ? AND m.matDatum <= ?";
}

}  // namespace

ResultOf<std::optional<QString>> reviewedStoreName(const QSqlDatabase& db, int store) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT delIme FROM dDelObj WHERE delKluc = ?", {store}, kTitleGreskaCitanje); !r) return r;
  std::optional<QString> name;
  if (q.next()) name = q.value(0).toString();
  return ResultOf<std::optional<QString>>::okWith(name);
}

namespace {
QVariantList reviewedValues(const TransferReviewFilter& f) {
  return {f.store, f.kind, value::dateToDb(f.from), value::dateToDb(f.to)};
}
// In the order of ix_dMater_sums; the groups are the same in any order of
// their columns.
const char* const kGroup = " GROUP BY m.matDatum, m.matBrojDok, m.matPartner, m.matPaketi";

// The documents in the index's own order (its columns' empty values first,
// Dialect::indexColumn), so that a server groups the index's ordered lines
// as they come instead of sorting every line first.
QString inIndexOrder(const Dialect& d) {
  QStringList terms;
  for (const char* c : {"m.matDatum", "m.matBrojDok", "m.matPartner", "m.matPaketi"})
    terms << QString(c) + (d.isServer() ? " NULLS FIRST" : "");
  return " ORDER BY " + terms.join(", ");
}
}  // namespace

SqlQuery transferReviewQuery(const QSqlDatabase& db, const TransferReviewFilter& f, const QString& storeName) {
  const Dialect& d = Dialect::of(db);
  SqlQuery q;
  q.sql = "SELECT g.matBrojDok, g.matDatum, g.matPartner, ? AS Dobavuvac, g.VkFakt, g.matPaketi FROM (SELECT "
          "m.matBrojDok, m.matDatum, m.matPartner, " +
          d.moneyResult(d.sumPrinted("COALESCE(m.matFaktCena, 0)", "m.matKolicina")) + " AS VkFakt, m.matPaketi" +
          reviewedLines() + kGroup + inIndexOrder(d) + ") g ORDER BY " + d.exactOrderKey("matBrojDok") +
          ", g.matDatum, g.matPartner, g.matPaketi";
  q.values << storeName << reviewedValues(f);
  return q;
}

namespace {
TransferReviewRow reviewRowOf(const QSqlQuery& q);
}  // namespace

ResultOf<std::vector<TransferReviewRow>> transferReviewPage(const QSqlDatabase& db, const TransferReviewFilter& f,
                                                           int offset, int limit) {
  const ResultOf<std::optional<QString>> name = reviewedStoreName(db, f.store);
  if (!name) return name;
  if (!name.value) return ResultOf<std::vector<TransferReviewRow>>::okWith({});
  SqlQuery list = transferReviewQuery(db, f, *name.value);
  list.sql += " LIMIT ? OFFSET ?";
  list.values << limit << offset;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, list.sql, list.values, kTitleGreskaCitanje); !r) return r;
  std::vector<TransferReviewRow> rows;
  while (q.next()) rows.push_back(reviewRowOf(q));
  return ResultOf<std::vector<TransferReviewRow>>::okWith(std::move(rows));
}

namespace {
TransferReviewRow reviewRowOf(const QSqlQuery& q) {
  TransferReviewRow row;
  row.broj = q.value(0).toString();
  row.datum = value::dateFromDb(q.value(1));
  row.partner = q.value(2).toLongLong();
  row.dobavuvac = q.value(3).toString();
  row.vkFakt = Money::fromDb(q.value(4));
  row.paketi = q.value(5).toInt();
  return row;
}
}  // namespace

ResultOf<TransferReviewScreen> transferReviewScreen(const QSqlDatabase& db, const TransferReviewFilter& f,
                                                    int screen) {
  TransferReviewScreen out;
  const ResultOf<std::optional<QString>> name = reviewedStoreName(db, f.store);
  if (!name) return name;
  if (!name.value) return ResultOf<TransferReviewScreen>::okWith(out);
  const SqlQuery list = transferReviewQuery(db, f, *name.value);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, list.sql, list.values, kTitleGreskaCitanje); !r) return r;
  while (q.next()) {
    const Money value = Money::fromDb(q.value(4));
    if (out.totals.count < screen) out.rows.push_back(reviewRowOf(q));
    ++out.totals.count;
    out.totals.total += value;
  }
  return ResultOf<TransferReviewScreen>::okWith(std::move(out));
}

ResultOf<TransferReviewTotals> transferReviewTotals(const QSqlDatabase& db, const TransferReviewFilter& f) {
  const ResultOf<std::optional<QString>> name = reviewedStoreName(db, f.store);
  if (!name) return name;
  if (!name.value) return ResultOf<TransferReviewTotals>::okWith({});
  const Dialect& d = Dialect::of(db);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // The total of the documents is the total of their lines.
  QVariantList values = reviewedValues(f);
  values << reviewedValues(f);
  if (Result r = run(q,
                     "SELECT (SELECT COUNT(*) FROM (SELECT 1 AS x" + reviewedLines() + kGroup + ") g), (SELECT " +
                         d.moneyResult(d.sumPrinted("COALESCE(m.matFaktCena, 0)", "m.matKolicina")) +
                         reviewedLines() + ")",
                     values, kTitleGreskaCitanje);
      !r)
    return r;
  TransferReviewTotals t;
  if (q.next()) {
    t.count = q.value(0).toInt();
    t.total = Money::fromDb(q.value(1));
  }
  return ResultOf<TransferReviewTotals>::okWith(t);
}

ResultOf<std::vector<TransferReviewLine>> transferReviewLines(const QSqlDatabase& db, int store, int kind,
                                                             const QString& broj) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT m.matStavka, m.matArtikal, a.artOpis, m.matEdm, m.matKolicina, m.matFaktCena FROM dMater m "
                     "JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND m.matVidDok = ? AND "
                     "m.matBrojDok = ? ORDER BY m.matStavka",
                     {store, kind, broj}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<TransferReviewLine> lines;
  while (q.next()) {
    TransferReviewLine l;
    l.stavka = q.value(0).toInt();
    l.artikal = q.value(1).toString();
    l.imeArtikal = q.value(2).toString();
    l.edm = q.value(3).toString();
    l.kolicina = q.value(4).toDouble();
    l.faktCena = Money::fromDb(q.value(5));
    lines.push_back(l);
  }
  return ResultOf<std::vector<TransferReviewLine>>::okWith(std::move(lines));
}

QString deleteDocumentQuestion(const QString& store, const QString& kind, const QString& broj) {
  return QString(kMsgAskDeleteDocument) + store + "/" + kind + "-'" + broj + "' ?";
}

}  // namespace dx::materials
