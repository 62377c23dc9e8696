#include "finance/core/journal_lookups.h"

#include "common/core/db/dialect.h"
#include "common/core/db/flight.h"
#include "common/core/db/row_reader.h"

#include "common/core/db/kept.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/core/value.h"

namespace dx::finance {

namespace {

// A look-up run again and again (a line's account, partner, unit as the
// window is filled) through its kept statement: prepared once a connection.
bool read(KeptQuery& q, const QSqlDatabase& db, const QString& sql, const QVariantList& values, Result* error) {
  QSqlError e;
  q = runKept(db, sql, values, &e);
  const Result r = e.isValid() ? Result::dbError(e, kTitleGreskaCitanje) : Result::ok();
  if (error) *error = r;
  return r.isOk() && q && q->next();
}

// The account's columns, and the partner's after them.
Account accountOf(const QSqlQuery& q) {
  Account a;
  a.konto = q.value(0).toString();
  a.opis = q.value(1).toString();
  a.naziv = q.value(2).toString();
  a.knizi = value::yesNoFromDb(q.value(3));
  a.partner = value::yesNoFromDb(q.value(4));
  a.devizno = value::yesNoFromDb(q.value(5));
  return a;
}
Partner partnerOf(const QSqlQuery& q, int from) {
  return Partner{q.value(from).toLongLong(), q.value(from + 1).toString(), q.value(from + 2).toLongLong()};
}

}  // namespace

std::optional<QString> kindName(const QSqlDatabase& db, const QString& vid, Result* error) {
  KeptQuery q;
  if (!read(q, db, "SELECT vdnOpis FROM dVidNal WHERE vdnKluc = ?", {nalog::storedKind(vid)}, error))
    return std::nullopt;
  return q->value(0).toString();
}

bool anyKind(const QSqlDatabase& db) {
  KeptQuery q;
  return read(q, db, "SELECT 1 FROM dVidNal LIMIT 1", {}, nullptr);
}

std::optional<Account> account(const QSqlDatabase& db, const QString& konto, Result* error) {
  KeptQuery q;
  if (!read(q, db,
            "SELECT kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner, kplDevizno FROM dKplan WHERE kplKonto = ?",
            {konto}, error))
    return std::nullopt;
  return accountOf(*q);
}

std::optional<Partner> partner(const QSqlDatabase& db, qint64 kluc, Result* error) {
  KeptQuery q;
  if (!read(q, db, "SELECT dobKluc, dobIme1, dobPatnik FROM dDobkup WHERE dobKluc = ?", {kluc}, error))
    return std::nullopt;
  return partnerOf(*q, 0);
}

std::optional<AccountWithPartner> accountWithPartner(const QSqlDatabase& db, const QString& konto, qint64 kluc,
                                                     Result* error) {
  KeptQuery q;
  if (!read(q, db,
            "SELECT kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner, kplDevizno, dobKluc, dobIme1, dobPatnik "
            "FROM dKplan LEFT JOIN dDobkup ON dobKluc = ? WHERE kplKonto = ?",
            {kluc, konto}, error))
    return std::nullopt;
  AccountWithPartner a{accountOf(*q), std::nullopt};
  if (!q->isNull(6)) a.partner = partnerOf(*q, 6);
  return a;
}

std::optional<QString> unitName(const QSqlDatabase& db, qint64 patnik, Result* error) {
  KeptQuery q;
  if (!read(q, db, "SELECT patIme FROM dPatnik WHERE patKluc = ?", {patnik}, error)) return std::nullopt;
  return q->value(0).toString();
}

bool currencyExists(const QSqlDatabase& db, const QString& deviza, Result* error) {
  KeptQuery q;
  return read(q, db, "SELECT 1 FROM dDevizi WHERE devKluc = ?", {deviza}, error);
}

ResultOf<std::vector<ShownLine>> readShownLines(const QSqlDatabase& db, const QString& vid, qint64 broj,
                                                bool newestFirst) {
  QSqlQuery q(db);
  const QString sql =
      QString("SELECT %1, p.dobKluc, p.dobIme1, u.patKluc, u.patIme FROM dNalog n "
              "LEFT JOIN dDobkup p ON p.dobKluc = n.nalPartner LEFT JOIN dPatnik u ON u.patKluc = n.nalPatnik "
              "WHERE n.nalVid = ? AND n.nalBroj = ? ORDER BY n.nalStavka %2")
          .arg(columnList("n."), newestFirst ? "DESC" : "ASC");
  if (Result r = run(q, sql, {nalog::storedKind(vid), broj}, kTitleGreskaCitanje); !r) return r;
  std::vector<ShownLine> out;
  while (q.next()) {
    ShownLine s;
    s.line = lineFromRow(q);
    s.imePartner = q.value(16).isNull() ? QString(kMissingName) : q.value(17).toString();
    s.imePatnik = q.value(18).isNull() ? QString(kMissingName) : q.value(19).toString();
    out.push_back(std::move(s));
  }
  return ResultOf<std::vector<ShownLine>>::okWith(std::move(out));
}

ResultOf<JournalNames> readJournalNames(const QSqlDatabase& db, const QString& vid, qint64 broj) {
  // The partners' and the units' names in one read: 1 marks a partner, 2 a unit.
  JournalNames out;
  QSqlError e;
  const KeptQuery q = runKept(db,
                              "SELECT 1, p.dobKluc, p.dobIme1 FROM dDobkup p WHERE p.dobKluc IN "
                              "(SELECT nalPartner FROM dNalog WHERE nalVid = ? AND nalBroj = ?) "
                              "UNION ALL SELECT 2, u.patKluc, u.patIme FROM dPatnik u WHERE u.patKluc IN "
                              "(SELECT nalPatnik FROM dNalog WHERE nalVid = ? AND nalBroj = ?)",
                              {nalog::storedKind(vid), broj, nalog::storedKind(vid), broj}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  while (q->next())
    (q->value(0).toInt() == 1 ? out.partners : out.units).insert(q->value(1).toLongLong(), q->value(2).toString());
  if (q->lastError().isValid()) return Result::dbError(q->lastError(), kTitleGreskaCitanje);
  return ResultOf<JournalNames>::okWith(std::move(out));
}

namespace {

// The names of a journal's partners and units in one read (one round trip
// to a server), each list of keys bound as one value: the same statement
// for any number of keys.  1 marks a partner, 2 a unit.
QString journalNamesSql(const Dialect& d) {
  return QStringLiteral("SELECT 1, dobKluc, dobIme1 FROM %1 UNION ALL SELECT 2, patKluc, patIme FROM %2")
      .arg(d.rowsOfWholeNumbers(QStringLiteral("dDobkup"), QStringLiteral("dobKluc")),
           d.rowsOfWholeNumbers(QStringLiteral("dPatnik"), QStringLiteral("patKluc")));
}

QVariantList journalNamesValues(const Dialect& d, const QVariantList& partners, const QVariantList& units) {
  // Each key once (a missing key and 0 are the same key).
  auto keys = [](const QVariantList& list) {
    std::vector<qint64> k;
    k.reserve(static_cast<size_t>(list.size()));
    for (const QVariant& v : list) {
      bool ok = false;
      const qint64 n = v.isNull() ? 0 : v.toLongLong(&ok);
      if (ok) k.push_back(n);
    }
    std::sort(k.begin(), k.end());
    k.erase(std::unique(k.begin(), k.end()), k.end());
    return k;
  };
  return {d.wholeNumbersValue(keys(partners)), d.wholeNumbersValue(keys(units))};
}

ResultOf<JournalNames> journalNamesFrom(RowReader& q, const QVariantList& partners, const QVariantList& units) {
  JournalNames out;
  out.partners.reserve(partners.size());
  out.units.reserve(units.size());
  StoredValue row[3];
  while (q.next()) {
    q.values(0, 3, row);
    (row[0].longValue() == 1 ? out.partners : out.units).insert(row[1].longValue(), row[2].string());
  }
  if (q.error().isValid()) return Result::dbError(q.error(), kTitleGreskaCitanje);
  return ResultOf<JournalNames>::okWith(std::move(out));
}

}  // namespace

// The same statement at every opening of a journal, its plan (the keys
// looked up by the tables' own keys) good for any keys: a server neither
// parses nor plans it again.
ResultOf<JournalNames> readJournalNames(const QSqlDatabase& db, const QVariantList& partners,
                                       const QVariantList& units) {
  const Dialect& d = Dialect::of(db);
  RowReader q(db, journalNamesSql(d), journalNamesValues(d, partners, units), RowReader::Statement::KeptWithPlan);
  return journalNamesFrom(q, partners, units);
}

ResultOf<JournalNames> readJournalNames(Flight& first, const QVariantList& partners, const QVariantList& units) {
  const Dialect& d = Dialect::of(first.database());
  RowReader q(first, journalNamesSql(d), journalNamesValues(d, partners, units), RowReader::Statement::KeptWithPlan);
  return journalNamesFrom(q, partners, units);
}

std::optional<qint64> unitOfDocument(const QSqlDatabase& db, const QString& vid, qint64 partnerKey,
                                     const QString& dokument) {
  KeptQuery q;
  if (!read(q, db,
            "SELECT nalPatnik FROM dNalog WHERE nalVid = ? AND nalPartner = ? AND nalDokument = ? "
            "ORDER BY nalDokument LIMIT 1",
            {nalog::storedKind(vid), partnerKey, dokument}, nullptr))
    return std::nullopt;
  return q->value(0).toLongLong();
}

BoxColours balanceColours(Money saldo, BalanceMoment moment) {
  if (saldo.isZero()) return {{192, 192, 192}, {192, 192, 192}};
  if (saldo > Money()) return {{192, 255, 192}, {0, 0, 0}};
  if (moment == BalanceMoment::AfterSave) return {{255, 255, 192}, {0, 0, 0}};
  return {{192, 192, 255}, {0, 0, 0}};
}

ResultOf<CodeLookup> lookUpCode(const QSqlDatabase& db, const QString& table, const QString& key, const QString& name,
                                const QVariant& value) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(name, table, key), {value}, kTitleGreskaCitanje);
      !r)
    return r;
  CodeLookup l;
  if (q.next()) {
    l.name = q.value(0).toString();
    return ResultOf<CodeLookup>::okWith(l);
  }
  QSqlQuery any(db);
  any.setForwardOnly(true);
  if (Result r = run(any, QString("SELECT 1 FROM %1 LIMIT 1").arg(table), {}, kTitleGreskaCitanje); !r) return r;
  l.listEmpty = !any.next();
  return ResultOf<CodeLookup>::okWith(l);
}

ResultOf<std::vector<BalanceScheme>> readBalanceSchemes(const QSqlDatabase& db) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT vblKluc, vblOpis, vblKolona1, vblKolona2, vblKolona3 FROM dVidBilans ORDER BY vblKluc",
                     {}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<BalanceScheme> schemes;
  while (q.next())
    schemes.push_back(BalanceScheme{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString(), q.value(4).toString()});
  return ResultOf<std::vector<BalanceScheme>>::okWith(std::move(schemes));
}

const BalanceScheme* findScheme(const std::vector<BalanceScheme>& schemes, qint64 code) {
  for (const BalanceScheme& s : schemes)
    if (s.kluc == code) return &s;
  return nullptr;
}

}  // namespace dx::finance
