#include "finance/openitems/core/open_items.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"

namespace dx::openitems {

namespace {

constexpr int kKey = 20;

Rules baseRules() { return Rules{}; }

std::optional<Writer>& lastWriter() {
  static std::optional<Writer> w;
  return w;
}

// Partner and unit names, read once for a computation.
struct Names {
  QHash<qint64, QString> partneri, patnici;
  QString partner(qint64 k) const { return partneri.value(k, QStringLiteral(" ")); }
  QString patnik(qint64 k) const { return patnici.value(k, QStringLiteral(" ")); }
};

// One partner's items need that partner's name only.
Result readNames(const QSqlDatabase& db, Names& n, qint64 partner) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = partner > 0 ? run(q, "SELECT dobKluc, dobIme1 FROM dDobkup WHERE dobKluc = ?", {partner},
                                   kTitleGreskaCitanje)
                             : run(q, "SELECT dobKluc, dobIme1 FROM dDobkup", {}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) n.partneri.insert(q.value(0).toLongLong(), q.value(1).toString());
  if (Result r = run(q, "SELECT patKluc, patIme FROM dPatnik", {}, kTitleGreskaCitanje); !r) return r;
  while (q.next()) n.patnici.insert(q.value(0).toLongLong(), q.value(1).toString());
  return Result::ok();
}

}  // namespace

QString openItemsSql(const Dialect& d, const Selection& s, const Rules& rules, QVariantList& values) {
  const char* dolzi = rules.devizi ? "nalDevDolzi" : "nalDolzi";
  const char* pobaruva = rules.devizi ? "nalDevPobaruva" : "nalPobaruva";
  QString sql = QString("SELECT nalVid, nalBroj, nalStavka, nalDokument, nalPartner, %1, %2, nalDatIzd, nalDatDos, "
                        "nalDeviza, nalPatnik FROM dNalog WHERE ")
                    .arg(dolzi, pobaruva);
  if (!s.onlyKonto.isEmpty()) {
    // One account: its lines come from the index in the order wanted.
    sql += "nalKonto = ?";
    values << s.onlyKonto;
  } else {
    const cards::KeyRange k = cards::prefixRange(s.konto);
    sql += "nalKonto >= ?";
    values << k.lo;
    if (!k.unbounded()) {
      sql += " AND nalKonto < ?";
      values << k.hi;
    }
  }
  if (!s.deviza.isEmpty()) {
    sql += " AND " + d.exactEquals("nalDeviza", s.deviza);
    values << s.deviza;
  }
  if (s.partner > 0) {
    sql += " AND nalPartner = ?";
    values << s.partner;
  }
  if (s.patnici) {
    sql += " AND nalPatnik >= ? AND nalPatnik <= ?";
    values << s.patnici->first << s.patnici->second;
  }
  const QVariant od = value::dateToDb(s.od), doo = value::dateToDb(s.doo);
  switch (s.period) {
    case PeriodTest::Booked:
      sql += " AND nalDatum >= ? AND nalDatum <= ?";
      break;
    case PeriodTest::BookedDue:
      sql += " AND nalDatum >= ? AND nalDatDos <= ?";
      break;
    case PeriodTest::Issued:
      sql += " AND nalDatIzd >= ? AND nalDatIzd <= ?";
      break;
    case PeriodTest::Due:
      sql += " AND nalDatDos >= ? AND nalDatDos <= ?";
      break;
  }
  values << od << doo;
  QStringList order;
  if (rules.unitFirst) order << d.orderKey("nalPatnik");
  order << d.orderKey("nalPartner") << d.exactOrderKey("nalDokument");
  if (rules.thirdByClass) order << d.orderKey(s.konto.startsWith('2') ? "nalPobaruva" : "nalDolzi");
  // Lines of one document in the order they were written.
  order << d.orderKey("nalVid") << d.orderKey("nalBroj") << d.orderKey("nalStavka");
  return sql + " ORDER BY " + order.join(", ");
}

ResultOf<QString> singleAccount(const QSqlDatabase& db, const QString& prefix) {
  const cards::KeyRange k = cards::prefixRange(prefix);
  QSqlQuery q(db);
  // The lowest and the highest account apart: each seeks one end of the
  // account index, where both in one query read the whole range.
  QString range = "FROM dNalog WHERE nalKonto >= ?";
  QVariantList values{k.lo};
  if (!k.unbounded()) {
    range += " AND nalKonto < ?";
    values << k.hi;
  }
  const QVariantList once = values;
  values << once;
  const QString sql = "SELECT (SELECT MIN(nalKonto) " + range + "), (SELECT MAX(nalKonto) " + range + ")";
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  QString one;
  if (q.next() && !q.value(0).isNull() && q.value(0).toString() == q.value(1).toString()) one = q.value(0).toString();
  return ResultOf<QString>::okWith(one);
}

namespace {

// One item as it is formed.
struct Running {
  qint64 partner = 0;
  QString key;
  Money dolzi, pobaruva;
  // The attributes of the item's last line, and of its first.
  QString vid, deviza;
  qint64 broj = 0, stavka = 0, patnik = 0;
  QDate datIzd, datDos;
  bool firstKept = false;
  QString vid1;
  qint64 broj1 = 0;
  QDate datIzd1, datDos1;
  int lines = 0;
  Money lastPobaruva;
};

}  // namespace

Rules Rules::statement(bool devizi, bool writeSettled) {
  Rules r = baseRules();
  r.devizi = devizi;
  r.writeSettled = writeSettled;
  return r;
}

Rules Rules::ageing(const QString&) {
  Rules r = baseRules();
  r.writer = Writer::Ageing;
  r.thirdByClass = true;
  r.firstLineRule = true;
  r.daysPastDue = true;
  return r;
}

Rules Rules::units() {
  Rules r = baseRules();
  r.writer = Writer::Units;
  r.pad = 20;
  r.unitFirst = true;
  r.writeDeviza = false;
  return r;
}

std::optional<Writer> datIosWriter() { return lastWriter(); }

QString documentKey(const QString& dokument, int pad) { return (dokument + QString(pad, ' ')).left(kKey); }

ResultOf<Outcome> formOpenItems(const QSqlDatabase& company, const QSqlDatabase& naslov, const Selection& s,
                                const Rules& rules) {
  Names names;
  if (Result r = readNames(company, names, s.partner); !r) return r;
  Selection sel = s;
  ResultOf<QString> one = singleAccount(company, s.konto);
  if (!one) return Result(one);
  sel.onlyKonto = one.value;
  QVariantList values;
  const QString sql = openItemsSql(Dialect::of(company), sel, rules, values);
  QSqlQuery q(company);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;

  Outcome out;
  Result written = inTransaction(naslov, TxMode::Immediate, [&]() -> Result {
    QSqlQuery del(naslov);
    if (Result r = run(del, "DELETE FROM datIOS"); !r) return r;
    QSqlQuery ins(naslov);
    if (!ins.prepare("INSERT INTO datIOS (RedenBroj, Partner, ImePartner, Patnik, ImePatnik, ProfCentar, "
                     "ImeProfCentar, BrojDok, Datum, Dospeva, VidNalog, BrojNalog, Stavka, Deviza, Dolzi, Pobaruva) "
                     "VALUES (?, ?, ?, ?, ?, ' ', ' ', ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
      return Result::dbError(ins.lastError(), kTitleGreskaZapisuvanje);

    auto write = [&](const Running& it) -> Result {
      if (!rules.writeSettled && it.dolzi == it.pobaruva) return Result::ok();
      // The ageing: when the last line is a credit of an item that has a
      // debit, the item shows the journal and dates of its first (debit) line.
      QString vid = it.vid;
      qint64 broj = it.broj, stavka = it.stavka;
      QDate datIzd = it.datIzd, datDos = it.datDos;
      if (rules.firstLineRule && it.lines > 1 && it.lastPobaruva > Money() && !it.dolzi.isZero() && it.firstKept) {
        vid = it.vid1;
        broj = it.broj1;
        datIzd = it.datIzd1;
        datDos = it.datDos1;
      }
      if (rules.daysPastDue) {
        if (datDos.isValid()) {
          // Days past due are a 32-bit count.
          const qint64 d = std::clamp<qint64>(datDos.daysTo(s.doo), INT32_MIN, INT32_MAX);
          stavka = d == 0 ? 1 : d;
        } else {
          stavka = 0;
          ++out.withoutDueDate;
        }
      } else if (!datDos.isValid()) {
        ++out.withoutDueDate;
      }
      ++out.rows;
      ins.bindValue(0, out.rows);
      ins.bindValue(1, it.partner);
      ins.bindValue(2, names.partner(it.partner));
      ins.bindValue(3, it.patnik);
      ins.bindValue(4, names.patnik(it.patnik));
      ins.bindValue(5, it.key);
      ins.bindValue(6, value::dateToDb(datIzd));
      ins.bindValue(7, value::dateToDb(datDos));
      ins.bindValue(8, vid);
      ins.bindValue(9, broj);
      ins.bindValue(10, stavka);
      ins.bindValue(11, rules.writeDeviza ? QVariant(it.deviza) : QVariant(QMetaType(QMetaType::QString)));
      ins.bindValue(12, it.dolzi.toDb());
      ins.bindValue(13, it.pobaruva.toDb());
      if (!ins.exec()) return Result::dbError(ins.lastError(), kTitleGreskaZapisuvanje);
      out.dolzi += it.dolzi;
      out.pobaruva += it.pobaruva;
      return Result::ok();
    };

    Running it;
    bool open = false;
    while (q.next()) {
      const qint64 partner = q.value(4).toLongLong();
      const QString key = documentKey(q.value(3).toString(), rules.pad);
      const Money d = Money::fromDb(q.value(5)), c = Money::fromDb(q.value(6));
      if (!open || partner != it.partner || key != it.key) {
        if (open)
          if (Result r = write(it); !r) return r;
        it = Running{};
        it.partner = partner;
        it.key = key;
        open = true;
      }
      it.dolzi += d;
      it.pobaruva += c;
      it.vid = q.value(0).toString();
      it.broj = q.value(1).toLongLong();
      it.stavka = q.value(2).toLongLong();
      it.datIzd = value::dateFromDb(q.value(7));
      it.datDos = value::dateFromDb(q.value(8));
      it.deviza = rules.devizi ? q.value(9).toString() : QStringLiteral("MKD");
      it.patnik = q.value(10).toLongLong();
      it.lastPobaruva = c;
      if (++it.lines == 1 && !d.isZero()) {
        it.firstKept = true;
        it.vid1 = it.vid;
        it.broj1 = it.broj;
        it.datIzd1 = it.datIzd;
        it.datDos1 = it.datDos;
      }
    }
    if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
    if (open)
      if (Result r = write(it); !r) return r;
    return Result::ok();
  });
  // A failed computation leaves datIOS as it was, or empty: no window's.
  lastWriter() = written ? std::optional<Writer>(rules.writer) : std::nullopt;
  if (!written) return written;
  return ResultOf<Outcome>::okWith(out);
}

// ---- reading datIOS -----------------------------------------------------------------

namespace {

Item itemFrom(const QSqlQuery& q) {
  Item i;
  i.redenBroj = q.value(0).toInt();
  i.partner = q.value(1).toLongLong();
  i.imePartner = q.value(2).toString();
  i.patnik = q.value(3).toLongLong();
  i.imePatnik = q.value(4).toString();
  i.brojDok = q.value(5).toString();
  i.datum = value::dateFromDb(q.value(6));
  i.dospeva = value::dateFromDb(q.value(7));
  i.vidNalog = q.value(8).toString();
  i.brojNalog = q.value(9).toLongLong();
  i.stavka = q.value(10).toLongLong();
  i.deviza = q.value(11).toString();
  i.dolzi = Money::fromDb(q.value(12));
  i.pobaruva = Money::fromDb(q.value(13));
  return i;
}

constexpr const char* kItemColumns =
    "SELECT RedenBroj, Partner, ImePartner, Patnik, ImePatnik, BrojDok, Datum, Dospeva, VidNalog, BrojNalog, Stavka, "
    "Deviza, Dolzi, Pobaruva FROM datIOS";

}  // namespace

ResultOf<std::vector<Item>> readItems(const QSqlDatabase& naslov, int from, int count) {
  QSqlQuery q(naslov);
  q.setForwardOnly(true);
  if (Result r = run(q, QString(kItemColumns) + " WHERE RedenBroj >= ? ORDER BY RedenBroj LIMIT ?", {from, count},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<Item> out;
  while (q.next()) out.push_back(itemFrom(q));
  return ResultOf<std::vector<Item>>::okWith(std::move(out));
}

ResultOf<int> countItems(const QSqlDatabase& naslov) {
  QSqlQuery q(naslov);
  if (Result r = run(q, "SELECT COUNT(*) FROM datIOS", {}, kTitleGreskaCitanje); !r) return r;
  return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : 0);
}

ResultOf<Ageing> ageBuckets(const QSqlDatabase& naslov, qint64 k1, qint64 k2, qint64 k3) {
  QSqlQuery q(naslov);
  q.setForwardOnly(true);
  if (Result r = run(q, QString(kItemColumns) + " ORDER BY RedenBroj", {}, kTitleGreskaCitanje); !r) return r;
  Ageing a;
  AgeingRow row;
  bool open = false;
  auto add = [](AgeingRow& to, Money amount, qint64 d, bool due, qint64 k1, qint64 k2, qint64 k3) {
    to.dolg += amount;
    if (!due) return;
    if (d > 0) to.dospeano += amount;
    if (d > 0 && d <= k1) to.koloni[0] += amount;
    else if (d > k1 && d <= k2) to.koloni[1] += amount;
    else if (d > k2 && d <= k3) to.koloni[2] += amount;
    else if (d > k3) to.koloni[3] += amount;
  };
  while (q.next()) {
    const Item i = itemFrom(q);
    if (open && i.partner != row.partner) {
      a.rows.push_back(row);
      row = AgeingRow{};
    }
    open = true;
    row.partner = i.partner;
    row.imePartner = i.imePartner;
    row.patnik = i.patnik;
    row.imePatnik = i.imePatnik;
    const bool due = i.dospeva.isValid();
    if (!due) ++a.withoutDueDate;
    add(row, i.saldo(), i.stavka, due, k1, k2, k3);
    add(a.vkupno, i.saldo(), i.stavka, due, k1, k2, k3);
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  if (open) a.rows.push_back(row);
  return ResultOf<Ageing>::okWith(std::move(a));
}

}  // namespace dx::openitems
