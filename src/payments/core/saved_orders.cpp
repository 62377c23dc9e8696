#include "payments/core/saved_orders.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/db_error.h"
#include "common/core/db/row_reader.h"

namespace dx::payments {

namespace {

Result readPartnerRows(const QSqlDatabase& db, OrderLists& lists) {
  // Read straight from the engine: the partners are the longest list.
  RowReader rows(db, "SELECT dobKluc, dobIme1, dobAdresa, dobZiro, dobBanka, dobDanBroj FROM dDobkup ORDER BY dobKluc",
                 {});
  auto partners = std::make_shared<Partners>();
  partners->reserve(lists.partners->size());
  StoredValue v[6];
  auto text = [](const StoredValue& s) { return s.isNull() ? QString() : s.string(); };
  while (rows.next()) {
    rows.values(0, 6, v);
    const qint64 key = v[0].longValue();
    if (!partners->empty() && partners->back().first == key) continue;  // the first of a code is the one found
    partners->emplace_back(key, PartnerRow{text(v[1]), text(v[2]), text(v[3]), text(v[5]), v[4].longValue()});
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  lists.partners = std::move(partners);
  return Result::ok();
}

// The partners a server's connection read last, with the count of the
// writes to them it read just before: while the server counts as many, the
// partners are as read.
struct KeptPartners {
  QString place;  // server, port and database
  QVariant stamp;
  std::shared_ptr<const Partners> rows;
};

KeptPartners& keptPartners() {
  static KeptPartners k;
  return k;
}

// The count of the writes to the partners, with the database's identity (a
// database made again under the name counts from the start); invalid when
// the server keeps none.
QVariant partnerStamp(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QString("SELECT CAST(n AS text) || '/' || CAST(d.oid AS text) FROM dx_changes, pg_database d "
                      "WHERE tbl = '%1' AND d.datname = current_database()")
                  .arg(Dialect::changeCountKey("dDobkup"))) ||
      !q.next())
    return {};
  return q.value(0);
}

Result readPartners(const QSqlDatabase& db, OrderLists& lists, bool again) {
  if (!Dialect::of(db).isServer()) return readPartnerRows(db, lists);
  const QString place = QString("%1:%2/%3").arg(db.hostName()).arg(db.port()).arg(db.databaseName());
  const QVariant stamp = partnerStamp(db);
  KeptPartners& k = keptPartners();
  if (!again && stamp.isValid() && k.rows && k.place == place && k.stamp == stamp) {
    lists.partners = k.rows;
    return Result::ok();
  }
  if (Result r = readPartnerRows(db, lists); !r) return r;
  k = stamp.isValid() ? KeptPartners{place, stamp, lists.partners} : KeptPartners{};
  return Result::ok();
}

Result readKeyed(const QSqlDatabase& db, const QString& sql, QHash<qint64, QString>& into) {
  RowReader q(db, sql, {});
  QHash<qint64, QString> rows;
  while (q.next())
    if (!rows.contains(q.value(0).toLongLong())) rows.insert(q.value(0).toLongLong(), q.value(1).toString());
  if (q.error().isValid()) return Result::dbError(q.error(), kTitleGreskaCitanje);
  into = std::move(rows);
  return Result::ok();
}

}  // namespace

const PartnerRow* OrderLists::partner(qint64 key) const {
  const auto it = std::lower_bound(partners->begin(), partners->end(), key,
                                   [](const std::pair<qint64, PartnerRow>& p, qint64 k) { return p.first < k; });
  return it != partners->end() && it->first == key ? &it->second : nullptr;
}

std::optional<qint64> codeOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 15) return std::nullopt;
  for (QChar ch : t)
    if (!ch.isDigit()) return std::nullopt;
  return t.toLongLong();
}

Result rereadPartners(const QSqlDatabase& db, OrderLists& lists) { return readPartners(db, lists, true); }

Result rereadCodes(const QSqlDatabase& db, OrderLists& lists) {
  return readKeyed(db, "SELECT virSifra, virSifraOpis FROM dVirmanSifri ORDER BY virSifra", lists.sifri);
}

ResultOf<OrderLists> readOrderLists(const QSqlDatabase& db) {
  OrderLists l;
  if (Result r = readKeyed(db, "SELECT banKluc, banIme FROM dBanka ORDER BY banKluc", l.banks); !r) return r;
  if (Result r = readPartners(db, l, false); !r) return r;
  if (Result r = rereadCodes(db, l); !r) return r;
  {
    // The three lists nobody looks up are only counted, in one statement.
    QSqlQuery q(db);
    if (Result r = run(q,
                       "SELECT (SELECT COUNT(*) FROM dVirmanBudzet), (SELECT COUNT(*) FROM dVirmanPrihod), "
                       "(SELECT COUNT(*) FROM dVirmanSmetki)",
                       {}, kTitleGreskaCitanje);
        !r)
      return r;
    if (q.next()) {
      l.budzet = q.value(0).toInt();
      l.prihod = q.value(1).toInt();
      l.smetki = q.value(2).toInt();
    }
  }
  RowReader q(db, "SELECT virId, virOpis, virVid FROM Virmani ORDER BY virId", {});
  while (q.next()) l.saved.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
  if (q.error().isValid()) return Result::dbError(q.error(), kTitleGreskaCitanje);
  return ResultOf<OrderLists>::okWith(std::move(l));
}

ResultOf<bool> saveOrder(const QSqlDatabase& db, const RightsRow& rights, const QString& name, OrderForm form,
                         Boxes& boxes, OrderLists& lists) {
  if (name.isEmpty() || name == " ") return ResultOf<bool>::okWith(false);
  if (rights.level(kRightsField) < 2) return Result::refused(kMsgNoRightsSave);
  if (form == OrderForm::PP30) {
    if (boxes.value("txtPP30Povik2").isEmpty()) boxes["txtPP30Povik2"] = " ";
    if (boxes.value("lblPP30Primac2").isEmpty()) boxes["lblPP30Primac2"] = " ";
  }
  QStringList cols = {"virOpis", "virVid"};
  QVariantList values = {name, kindText(form)};
  for (const SavedColumn& c : savedColumns(form)) {
    cols << c.column;
    values << boxes.value(QString::fromLatin1(c.box));
  }
  QStringList marks;
  for (int i = 0; i < cols.size(); ++i) marks << "?";
  qint64 id = 0;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    const QString sql = Dialect::insertReturning(
        QString("INSERT INTO Virmani (%1) VALUES (%2)").arg(cols.join(", "), marks.join(", ")), "virId");
    if (Result w = run(q, sql, values); !w) return w;
    if (q.next()) id = q.value(0).toLongLong();
    return Result::ok();
  });
  if (!r) return r;
  lists.saved.push_back({id, name, kindText(form)});
  return ResultOf<bool>::okWith(true);
}

ResultOf<bool> deleteOrder(const QSqlDatabase& db, const RightsRow& rights, const QString& name, OrderForm form,
                           OrderLists& lists) {
  if (rights.level(kRightsField) < 4) return Result::refused(kMsgNoRightsDelete);
  const QString kind = kindText(form);
  auto it = std::find_if(lists.saved.begin(), lists.saved.end(),
                         [&](const SavedOrderRef& s) { return s.opis == name && s.vid == kind; });
  if (it == lists.saved.end()) return ResultOf<bool>::okWith(false);
  int removed = 0;
  const Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        if (Result w = run(q, "DELETE FROM Virmani WHERE virId = ?", {it->id}, kTitleGreskaBrisenje); !w) return w;
        removed = q.numRowsAffected();
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  lists.saved.erase(it);
  return ResultOf<bool>::okWith(removed > 0);
}

Boxes loadedBoxes(OrderForm form, const QHash<QString, QString>& row) {
  Boxes b;
  b.insert("txtOpisVirman", row.value("virOpis"));
  for (const SavedColumn& c : savedColumns(form)) b.insert(QString::fromLatin1(c.box), row.value(c.column));
  return b;
}

}  // namespace dx::payments
