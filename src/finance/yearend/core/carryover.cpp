#include "finance/yearend/core/carryover.h"

#include <QSqlQuery>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/yearend/core/closing.h"
#include "finance/yearend/core/previous_year.h"
#include "finance/yearend/core/rules.h"

namespace dx::yearend {

namespace {

// The line number's place among a journal line's stored values.
constexpr int kLineNumberColumn = 2;
static_assert(std::string_view(nalog::kColumns[kLineNumberColumn]) == std::string_view(nalog::kStavka));

// dx::run under a name that a CarryRun called run leaves visible.
Result carrySql(QSqlQuery& q, const QString& sql, const QVariantList& values = {},
                const QString& title = kTitleGreskaZapisuvanje) {
  return dx::run(q, sql, values, title);
}

// The names the opening lines take: the partners' and the accounts' of the
// new year, by key.
Result readNames(const QSqlDatabase& db, std::map<qint64, QString>* partners, std::map<QString, QString>* accounts) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (partners) {
    if (Result e = carrySql(q, "SELECT dobKluc, dobIme1 FROM dDobkup", {}, kTitleGreskaCitanje); !e) return e;
    while (q.next()) (*partners)[q.value(0).toLongLong()] = q.value(1).toString();
  }
  if (accounts) {
    if (Result e = carrySql(q, "SELECT kplKonto, kplNaziv FROM dKplan", {}, kTitleGreskaCitanje); !e) return e;
    while (q.next()) (*accounts)[value::withoutTrailingBlanks(q.value(0).toString())] = q.value(1).toString();
  }
  return Result::ok();
}

// A key as the carry-over groups it: cut and filled with blanks to its
// width, so that a key an earlier year stored padded is the same key.
QString padded(const QString& s, int width) { return s.left(width).leftJustified(width, ' '); }

// `konto >= ? AND konto < ?` for the accounts that begin with `prefix`
// (digits and letters alike: the next text after every one it begins).
std::pair<QString, QVariantList> prefixCondition(const QString& column, const QString& prefix) {
  if (prefix.isEmpty()) return {"1 = 1", {}};
  QString hi = prefix;
  hi.back() = QChar(hi.back().unicode() + 1);
  return {QString("%1 >= ? AND %1 < ?").arg(column), {prefix, hi}};
}

Result refuseCarryRight(const RightsRow& rights) {
  if (rights.level(kRightsField) >= 2) return Result::ok();
  return Result::refused(kMsgCarryNoRight).shownAs(MsgIcon::Information);
}

// Reads the previous year's rows on a connection of its own.
Result readSource(const QString& path, const NeededColumns& needed,
                  const std::function<Result(const QSqlDatabase&)>& read) {
  PreviousYearDb prev;
  if (Result r = prev.open(path, needed); !r) return r;
  return read(prev.db());
}

// The opening journal's lines of one carry-over: the earlier lines of its
// scope refused or deleted, the rest of the journal kept, the new lines
// after it.
}  // namespace

ResultOf<QString> openingKind(const QSqlDatabase& db) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const auto [cond, values] = Dialect::of(db).textKeyEquals("vdnKluc", QString::fromLatin1(kOpeningKind));
  if (Result e = carrySql(q, "SELECT COUNT(*) FROM dVidNal WHERE " + cond, values, kTitleGreskaCitanje); !e) return e;
  const bool held = q.next() && q.value(0).toLongLong() > 0;
  return ResultOf<QString>::okWith(QString::fromLatin1(held ? kOpeningKind : kEarlierOpeningKind));
}

ResultOf<QString> carryKind(const QSqlDatabase& db, const QString& vid) {
  if (vid.trimmed().isEmpty()) return openingKind(db);
  return ResultOf<QString>::okWith(storedKind(vid));
}

namespace {

ResultOf<CarryOutcome> writeOpening(const QSqlDatabase& db, const RightsRow& rights, const CarryRun& asked,
                                    const QString& scope, const QVariantList& scopeValues,
                                    const std::function<Result(qint64 first, std::vector<finance::JournalLine>*)>& build,
                                    const std::function<Result(const std::vector<finance::JournalLine>&, int*)>&
                                        beforeWrite = {}) {
  if (Result r = refuseCarryRight(rights); !r) return r;
  // The kind as every kind is stored (" PS  " is the opening kind " PS",
  // whose journal the new lines follow), none the company's opening kind.
  CarryRun run = asked;
  CarryOutcome out;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<QString> kind = carryKind(db, asked.vid);
    if (!kind) return kind;
    run.vid = kind.value;
    CodeCheck kinds;
    kinds.need(codelists::kJournalKinds, run.vid, "txtVidNalog");
    if (Result e = kinds.run(db); !e) return e;
    QSqlQuery q(db);
    const QVariantList journal{run.vid, run.broj};
    if (Result e = carrySql(q, "SELECT COUNT(*), MIN(nalDatum), MAX(nalDatum) FROM dNalog WHERE nalVid = ? AND nalBroj = ? AND " + scope,
                        journal + scopeValues);
        !e)
      return e;
    q.next();
    const int earlier = q.value(0).toInt();
    const QDate first = value::dateFromDb(q.value(1)), last = value::dateFromDb(q.value(2));
    q.finish();
    finance::PostingRules rules;
    rules.balancing = std::nullopt;  // an opening journal of one carry-over need not balance by itself
    rules.addToJournal = true;
    // The lines to write, numbered after the journal's lines outside the
    // scope (those the earlier lines' deletion leaves).
    std::optional<std::vector<finance::JournalLine>> built;
    if (earlier > 0) {
      if (Result e = carrySql(q,
                              "SELECT MAX(CASE WHEN (" + scope +
                                  ") THEN NULL ELSE nalStavka END) FROM dNalog WHERE nalVid = ? AND nalBroj = ?",
                              scopeValues + journal);
          !e)
        return e;
      q.next();
      const qint64 rest = q.value(0).isNull() ? 0 : q.value(0).toLongLong();
      q.finish();
      built.emplace();
      if (Result e = build(rest > 0 ? rest + 11 : 1, &*built); !e) return e;
      // The earlier lines that the new ones would write again with the
      // values they hold, line by line in number order: no change.  A re-run
      // that would write the lines stored, every one, asks nothing, deletes
      // nothing and writes nothing, wherever they stand in the journal: what
      // it would write is compared with what it wrote, its line numbers left
      // aside (lines added to the journal after them move the rebuilt lines'
      // numbers, not the lines).
      const std::vector<finance::JournalLine> writing =
          finance::applyRules(finance::Journal{run.vid, run.broj, run.datum, *built}, rules);
      if (Result e = carrySql(q,
                              "SELECT " + finance::columnList() + " FROM dNalog WHERE nalVid = ? AND nalBroj = ? AND " +
                                  scope + " ORDER BY nalStavka",
                              journal + scopeValues);
          !e)
        return e;
      std::array<schema::ColType, nalog::kColumns.size()> types;
      for (size_t c = 0; c < types.size(); ++c) types[c] = schema::columnType(nalog::kTable, nalog::kColumns[c]);
      size_t at = 0;
      int sameLines = 0;  // the same but for the line number
      while (q.next()) {
        if (at < writing.size()) {
          const QVariantList values = finance::rowValues(run.vid, run.broj, writing[at]);
          bool same = true, sameNumber = true;
          for (int c = 0; same && c < values.size(); ++c) {
            const bool equal = value::sameStored(types[c], q.value(c), values[c]);
            if (c == kLineNumberColumn)
              sameNumber = equal;
            else
              same = equal;
          }
          if (same) ++sameLines;
          if (same && sameNumber) ++out.kept;
        }
        ++at;
      }
      if (q.lastError().isValid()) return Result::dbError(q.lastError());
      q.finish();
      if (sameLines == earlier && static_cast<int>(writing.size()) == earlier) {
        out.unchanged = earlier;
        out.kept = 0;
        out.vid = run.vid;
        out.broj = run.broj;
        return Result::ok();
      }
    }
    if (run.repeat == Repeat::Replace && run.replacing >= 0 && earlier != run.replacing)
      return Result::refused(QString::fromLatin1(doc::kMsgDocumentChanged))
          .shownAs(MsgIcon::Critical)
          .because(doc::DocRefusal::DocumentChanged);
    if (earlier > 0) {
      if (run.repeat == Repeat::Refuse) {
        out.replaced = earlier;
        return Result::refused(QString::fromLatin1(kMsgAlreadyCarried).arg(run.vid.trimmed()).arg(run.broj).arg(earlier))
            .shownAs(MsgIcon::Question)
            .because(CarryRefusal::AlreadyCarried);
      }
      for (const QDate& d : {first, last})
        if (access::zabranaStatus(db, d) != access::LockState::Open)
          return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Information);
      if (Result e = carrySql(q, "DELETE FROM dNalog WHERE nalVid = ? AND nalBroj = ? AND " + scope, journal + scopeValues);
          !e)
        return e;
      out.replaced = earlier;
    }
    if (!built) {
      if (Result e = carrySql(q, "SELECT MAX(nalStavka) FROM dNalog WHERE nalVid = ? AND nalBroj = ?", journal); !e)
        return e;
      q.next();
      const qint64 highest = q.value(0).isNull() ? 0 : q.value(0).toLongLong();
      q.finish();
      built.emplace();
      if (Result e = build(highest > 0 ? highest + 11 : 1, &*built); !e) return e;
    }
    const std::vector<finance::JournalLine>& lines = *built;
    // A partner or unit the new year lacks: its code lists are taken over
    // from the previous year first, and the refusal says where.
    CodeCheck codes;
    for (const finance::JournalLine& l : lines) {
      if (l.partner != nalog::kNoPartner) codes.needUnlessZero(codelists::kPartners, l.partner);
      codes.needUnlessZero(codelists::kUnits, l.patnik);
    }
    if (Result e = codes.run(db); !e) {
      if (!e.refusedBecause(CodeRefusal::Missing)) return e;
      return Result::refused(e.message() + "\n" + QString::fromLatin1(kMsgCopyCodeListsFirst))
          .shownAs(MsgIcon::Information)
          .because(CodeRefusal::Missing);
    }
    if (beforeWrite)
      if (Result e = beforeWrite(lines, &out.accountsAdded); !e) return e;
    finance::Journal j{run.vid, run.broj, run.datum, lines};
    const ResultOf<finance::Posted> p =
        finance::postJournal(db, finance::Access{rights, QString::fromLatin1(kRightsField)}, j, rules);
    if (!p) return p;
    out.lines = p.value.lines;
    return Result::ok();
  });
  if (!r) return ResultOf<CarryOutcome>(r, out);
  return ResultOf<CarryOutcome>::okWith(out);
}

}  // namespace

// ---- balances --------------------------------------------------------------------

bool carriesBalance(const QString& konto, const BalanceOptions& o) {
  if (konto.startsWith('4') || konto.startsWith('7')) return false;
  const QString four = konto.left(4).trimmed();
  if (four == "1300" || four == "1600" || four == "2300" || four == "2600") return false;
  if (o.withoutGroup99 && !(konto.left(2).trimmed() < QString("99"))) return false;
  const QString three = konto.left(3);
  if (o.openItemsApart && (three == "120" || three == "121" || three == "220" || three == "221")) return false;
  return true;
}

std::vector<finance::JournalLine> balanceLines(const std::vector<BalanceRow>& rows, const QDate& datum, int year,
                                               const std::map<qint64, QString>& partners,
                                               const std::map<QString, QString>& accounts, qint64 first) {
  std::vector<finance::JournalLine> out;
  qint64 n = first;
  for (const BalanceRow& r : rows) {
    const Money balance = r.dolzi - r.pobaruva;
    if (balance.isZero()) continue;
    finance::JournalLine l;
    l.stavka = n++;
    l.datum = l.datIzd = l.datDos = datum;
    l.konto = r.konto;
    l.partner = r.partner;
    l.patnik = r.patnik;
    l.dokument = " PS " + QString::number(year);
    const auto account = accounts.find(value::withoutTrailingBlanks(r.konto));
    l.opis = account != accounts.end() ? account->second : QString(" ??? ");
    if (r.partner > 1)
      if (const auto p = partners.find(r.partner); p != partners.end()) l.opis = p->second;
    if (balance > Money()) l.dolzi = balance;
    else l.pobaruva = -balance;
    out.push_back(std::move(l));
  }
  return out;
}

ResultOf<CarryOutcome> carryBalances(const QSqlDatabase& db, const RightsRow& rights, const CarryRun& run,
                                     const BalanceOptions& o) {
  if (Result r = refuseCarryRight(rights); !r) return r;
  std::vector<BalanceRow> rows;
  Result read = readSource(run.source, {{"dNalog", {"nalKonto", "nalPartner", "nalPatnik", "nalDatum", "nalDolzi", "nalPobaruva"}}},
                           [&](const QSqlDatabase& src) -> Result {
                             const Dialect& d = Dialect::of(src);
                             const QString unit = o.perUnit ? "nalPatnik" : "0";
                             const QString group = o.perUnit ? "nalKonto, nalPartner, nalPatnik" : "nalKonto, nalPartner";
                             QSqlQuery q(src);
                             q.setForwardOnly(true);
                             // Classes 4 and 7 never carry: their accounts' ranges
                             // are left unread.
                             if (Result e = carrySql(q,
                                                 QString("SELECT nalKonto, nalPartner, %1, %2, %3 FROM dNalog "
                                                         "WHERE (nalKonto < '4' OR (nalKonto >= '5' AND nalKonto < '7') "
                                                         "OR nalKonto >= '8' OR nalKonto IS NULL) AND %7 >= ? AND %7 <= ? "
                                                         "GROUP BY %4 ORDER BY %5, nalPartner%6")
                                                     .arg(unit, d.sumMoney("nalDolzi"), d.sumMoney("nalPobaruva"),
                                                          group, d.exactOrderKey("nalKonto"),
                                                          o.perUnit ? ", nalPatnik" : "", d.testedOnly("nalDatum")),
                                                 {value::dateToDb(o.od), value::dateToDb(o.doo)}, kTitleGreskaCitanje);
                                 !e)
                               return e;
                             // An account an earlier year stored with trailing
                             // blanks is the account itself: its sums join those
                             // of the account, written without the blanks.
                             std::map<std::tuple<QString, qint64, qint64>, size_t> at;
                             while (q.next()) {
                               BalanceRow r{value::withoutTrailingBlanks(q.value(0).toString()),
                                            q.value(1).toLongLong(), q.value(2).toLongLong(),
                                            Money::fromDb(q.value(3)), Money::fromDb(q.value(4))};
                               if (!carriesBalance(r.konto, o)) continue;
                               const auto [it, fresh] = at.try_emplace({r.konto, r.partner, r.patnik}, rows.size());
                               if (fresh) {
                                 rows.push_back(std::move(r));
                               } else {
                                 rows[it->second].dolzi += r.dolzi;
                                 rows[it->second].pobaruva += r.pobaruva;
                               }
                             }
                             return Result::ok();
                           });
  if (!read) return read;

  const int year = run.datum.isValid() ? run.datum.year() : firma().AktivnaGodina;
  return writeOpening(
      db, rights, run, "nalDokument = ?", {" PS " + QString::number(year)},
      [&](qint64 first, std::vector<finance::JournalLine>* lines) -> Result {
        std::map<qint64, QString> partners;
        std::map<QString, QString> accounts;
        if (Result e = readNames(db, &partners, &accounts); !e) return e;
        *lines = balanceLines(rows, run.datum, year, partners, accounts, first);
        return Result::ok();
      },
      [&](const std::vector<finance::JournalLine>& lines, int* added) -> Result {
        // Accounts the new chart lacks are added to it, once.
        QSqlQuery q(db);
        std::map<QString, bool> have;
        for (const finance::JournalLine& l : lines) {
          const QString k = value::withoutTrailingBlanks(l.konto);
          if (have.count(k)) continue;
          CodeCheck one;
          one.need(codelists::kAccounts, l.konto);
          const bool exists = one.run(db).isOk();
          have[k] = true;
          if (exists) continue;
          if (Result e = carrySql(q,
                              "INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis, kplKnizi, kplPartner, kplPatnik, "
                              "kplDevizno, kplProf) VALUES (?, ' ??? ', ' ??? ', -1, -1, -1, 0, 0)",
                              {l.konto});
              !e)
            return e;
          ++*added;
        }
        return Result::ok();
      });
}

// ---- open items --------------------------------------------------------------------

namespace {

struct ItemKey {
  QString konto, dokument;
  qint64 partner = 0, patnik = 0;
  bool operator==(const ItemKey&) const = default;
};

ItemKey itemKey(const ItemRow& r, bool perUnit) {
  return ItemKey{padded(r.konto, 6), padded(r.dokument, 20), r.partner, perUnit ? r.patnik : 0};
}

finance::JournalLine itemLine(const ItemKey& k, qint64 stavka, const QDate& datum) {
  finance::JournalLine l;
  l.stavka = stavka;
  l.datum = datum;
  l.konto = value::withoutTrailingBlanks(k.konto);
  l.partner = k.partner;
  l.patnik = k.patnik;
  l.dokument = value::withoutTrailingBlanks(k.dokument);
  return l;
}

// Reads the rows of a previous year's journal into items' rows.
Result readItemRows(const QString& path, const QString& sql, const QVariantList& values, bool withName,
                    std::vector<ItemRow>* rows) {
  NeededColumns needed{{"dNalog", {"nalKonto", "nalPartner", "nalDokument", "nalPatnik", "nalDatIzd", "nalDatDos",
                                   "nalDevDolzi", "nalDevPobaruva", "nalDeviza"}}};
  if (withName) needed.push_back({"dDobkup", {"dobKluc", "dobIme1"}});
  return readSource(path, needed, [&](const QSqlDatabase& src) -> Result {
    QSqlQuery q(src);
    q.setForwardOnly(true);
    const Dialect& d = Dialect::of(src);
    // The groups ordered outside, by the names of their columns.
    const QString grouped = QString(sql).arg(d.sumMoney(withName ? "n.nalDolzi" : "nalDevDolzi"),
                                             d.sumMoney(withName ? "n.nalPobaruva" : "nalDevPobaruva"));
    if (Result e = carrySql(q,
                            QString("SELECT * FROM (%1) g ORDER BY %2, nalPartner, %3, nalPatnik")
                                .arg(grouped, d.exactOrderKey("nalKonto"), d.exactOrderKey("nalDokument")),
                            values, kTitleGreskaCitanje);
        !e)
      return e;
    while (q.next())
      rows->push_back(ItemRow{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString(),
                              q.value(3).toLongLong(), value::dateFromDb(q.value(4)), value::dateFromDb(q.value(5)),
                              Money::fromDb(q.value(6)), Money::fromDb(q.value(7)),
                              withName ? q.value(8).toString() : QString()});
    return Result::ok();
  });
}

}  // namespace

std::vector<finance::JournalLine> openItemLines(const std::vector<ItemRow>& rows, const OpenItemOptions& o,
                                                const QDate& datum, qint64 first) {
  std::vector<finance::JournalLine> out;
  const QDate noDate(2050, 1, 1);
  qint64 n = first;
  bool open = false;
  ItemKey key;
  QString name;
  Money balance;
  QDate datIzd = noDate, datDos;
  auto close = [&] {
    if (!open) return;
    const Money magnitude = balance < Money() ? -balance : balance;
    if (magnitude > o.threshold) {
      finance::JournalLine l = itemLine(key, n++, datum);
      l.opis = name.trimmed().left(40);
      l.datIzd = datIzd;
      l.datDos = datDos;
      if (balance > Money()) l.dolzi = balance;
      else l.pobaruva = -balance;
      out.push_back(std::move(l));
    }
    balance = Money();
    datIzd = noDate;
    datDos = QDate();
  };
  for (const ItemRow& r : rows) {
    const ItemKey k = itemKey(r, o.perUnit);
    if (!open || !(k == key)) {
      close();
      open = true;
    }
    key = k;
    name = r.ime;
    balance += r.dolzi - r.pobaruva;
    if (r.datIzd.isValid() && r.datIzd < datIzd) {
      datIzd = r.datIzd;
      datDos = r.datDos;
    }
  }
  close();
  return out;
}

ResultOf<CarryOutcome> carryOpenItems(const QSqlDatabase& db, const RightsRow& rights, const CarryRun& run,
                                      const OpenItemOptions& o) {
  if (Result r = refuseCarryRight(rights); !r) return r;
  std::vector<ItemRow> rows;
  const QString prefix = o.konto.left(3);
  if (prefix.size() == 3) {
    const auto [range, values] = prefixCondition("n.nalKonto", prefix);
    const QString unit = o.perUnit ? "n.nalPatnik" : "0";
    const QString sql =
        "SELECT n.nalKonto AS nalKonto, n.nalPartner AS nalPartner, n.nalDokument AS nalDokument, " + unit +
        " AS nalPatnik, n.nalDatIzd, n.nalDatDos, %1 AS Dolzi, %2 AS Pobaruva, d.dobIme1 FROM dNalog n "
        "JOIN dDobkup d ON n.nalPartner = d.dobKluc "
        "WHERE " + range + " AND n.nalDatum >= ? AND n.nalDatum <= ? "
        "GROUP BY n.nalKonto, n.nalPartner, n.nalDokument" + (o.perUnit ? QString(", n.nalPatnik") : QString()) +
        ", n.nalDatIzd, n.nalDatDos, d.dobIme1";
    if (Result r = readItemRows(run.source, sql, values + QVariantList{value::dateToDb(o.od), value::dateToDb(o.doo)},
                                true, &rows);
        !r)
      return r;
  } else if (Result r = readSource(run.source, {{"dNalog", {"nalKonto"}}}, [](const QSqlDatabase&) { return Result::ok(); });
             !r) {
    return r;
  }
  // The scope of an earlier run: the accounts of the three characters, in
  // denars, not the balances' lines.
  const auto [scope, scopeValues] = prefixCondition("nalKonto", prefix.size() == 3 ? prefix : QString("\x01"));
  const int year = run.datum.isValid() ? run.datum.year() : firma().AktivnaGodina;
  return writeOpening(db, rights, run, scope + " AND nalDeviza = 'MKD' AND nalDokument <> ?",
                      scopeValues + QVariantList{" PS " + QString::number(year)},
                      [&](qint64 first, std::vector<finance::JournalLine>* lines) -> Result {
                        *lines = openItemLines(rows, o, run.datum, first);
                        return Result::ok();
                      });
}

// ---- foreign-currency items ----------------------------------------------------------

std::vector<finance::JournalLine> foreignLines(const std::vector<ItemRow>& rows, const ForeignOptions& o,
                                               const QDate& datum, const std::map<qint64, QString>& partners,
                                               qint64 first) {
  std::vector<finance::JournalLine> out;
  qint64 n = first;
  bool open = false;
  ItemKey key;
  Money balance;
  QDate datIzd, datDos;
  auto close = [&] {
    if (!open || balance.isZero()) {
      balance = Money();
      datIzd = datDos = QDate();
      return;
    }
    finance::JournalLine l = itemLine(key, n++, datum);
    l.patnik = 0;
    l.deviza = o.deviza;
    l.datIzd = datIzd;
    l.datDos = datDos;
    const auto p = partners.find(key.partner);
    l.opis = p != partners.end() ? p->second.left(40) : QString::fromLatin1(kMsgUnknownPartner);
    const Money magnitude = balance < Money() ? -balance : balance;
    const Money denars = magnitude.timesRatio(o.kurs, 1, 1, 0).value_or(Money::overflow());
    if (balance > Money()) {
      l.devDolzi = balance;
      l.dolzi = denars;
    } else {
      l.devPobaruva = magnitude;
      l.pobaruva = denars;
    }
    out.push_back(std::move(l));
    balance = Money();
    datIzd = datDos = QDate();
  };
  for (const ItemRow& r : rows) {
    const ItemKey k = itemKey(r, false);
    if (!open || !(k == key)) {
      close();
      open = true;
    }
    key = k;
    balance += r.dolzi - r.pobaruva;
    // The item's own dates: its row with a debit on a customers' account,
    // with a credit on a suppliers'.
    const QString three = key.konto.left(3);
    if ((three == "121" && r.dolzi > Money()) || (three == "221" && r.pobaruva > Money())) {
      datIzd = r.datIzd;
      datDos = r.datDos;
    }
  }
  close();
  return out;
}

ResultOf<CarryOutcome> carryForeignItems(const QSqlDatabase& db, const RightsRow& rights, const CarryRun& run,
                                         const ForeignOptions& asked) {
  if (Result r = refuseCarryRight(rights); !r) return r;
  // The account and the currency as codes are stored: "EUR " typed is the
  // currency EUR that the lines read and write name.
  ForeignOptions o = asked;
  o.konto = value::withoutTrailingBlanks(asked.konto);
  o.deviza = value::withoutTrailingBlanks(asked.deviza);
  std::vector<ItemRow> rows;
  const auto [range, values] = prefixCondition("nalKonto", o.konto);
  const QString sql =
      "SELECT nalKonto, nalPartner, nalDokument, 0 AS nalPatnik, nalDatIzd, nalDatDos, %1 AS Dolzi, %2 AS Pobaruva "
      "FROM dNalog WHERE " + range + " AND nalDeviza = ? AND nalDatum >= ? AND nalDatum <= ? "
      "GROUP BY nalKonto, nalPartner, nalDokument, nalDeviza, nalDatIzd, nalDatDos";
  if (Result r = readItemRows(run.source, sql,
                              values + QVariantList{o.deviza, value::dateToDb(o.od), value::dateToDb(o.doo)}, false,
                              &rows);
      !r)
    return r;
  const auto [scope, scopeValues] = prefixCondition("nalKonto", o.konto);
  return writeOpening(db, rights, run, scope + " AND nalDeviza = ?", scopeValues + QVariantList{o.deviza},
                      [&](qint64 first, std::vector<finance::JournalLine>* lines) -> Result {
                        std::map<qint64, QString> partners;
                        if (Result e = readNames(db, &partners, nullptr); !e) return e;
                        *lines = foreignLines(rows, o, run.datum, partners, first);
                        return Result::ok();
                      });
}

// ---- stock -----------------------------------------------------------------------------

std::vector<StockArticle> openingStock(const std::vector<StockRow>& rows) {
  std::vector<StockArticle> out;
  QString code;
  double in = 0, outQ = 0;
  Money value;
  bool open = false;
  auto close = [&] {
    if (!open) return;
    StockArticle a;
    a.code = value::withoutTrailingBlanks(code);
    a.position = static_cast<int>(out.size()) + 1;
    a.stock = roundTenThousandth(in - outQ);
    a.unitCost = a.stock != 0 ? value.dividedBy(a.stock).value_or(Money()) : Money();
    out.push_back(a);
  };
  for (const StockRow& r : rows) {
    const QString c = padded(r.artikal, 15);
    if (!open || c != code) {
      close();
      open = true;
      code = c;
      in = outQ = 0;
      value = Money();
    }
    if (r.vidDok < 40) {
      in = roundTenThousandth(in + r.kolicina);
      Money add = r.faktCena.times(r.kolicina);
      if (r.vidDok == 1 || r.vidDok == 2) add += r.zavTros.times(r.kolicina);
      if (r.vidDok == 2) add += r.rabatIzn.times(r.kolicina);
      value += add;
    } else if (r.vidDok < 80) {
      outQ = roundTenThousandth(outQ + r.kolicina);
      value -= r.faktCena.times(r.kolicina);
    }
  }
  close();
  return out;
}

namespace {

// The columns of an opening stock row: those of the program's own fixed
// values written as literals, the rest bound.
struct StockColumn {
  const char* name;
  const char* literal;  // nullptr: bound
};
constexpr StockColumn kStockColumns[] = {
    {"matMagacin", nullptr},     {"matVidDok", nullptr},      {"matBrojDok", nullptr},
    {"matStavka", nullptr},      {"matDatum", nullptr},       {"matDospeva", nullptr},
    {"matPartner", "1"},         {"matPatnik", "0"},          {"matVidNalog", nullptr},
    {"matBrojNalog", "1"},       {"matOrgDokum", "'Popis'"},  {"matOrgDatum", nullptr},
    {"matZabeleska", "'Pocetna sostojba po Popis'"},          {"matArtikal", nullptr},
    {"matTarifa", nullptr},      {"matEdm", nullptr},         {"matGrupa", nullptr},
    {"matProdazna", nullptr},    {"matPaketi", nullptr},      {"matKolicina", nullptr},
    {"matFaktCena", nullptr},    {"matZavTros", "0"},         {"matDanok", "0"},
    {"matProcent", nullptr},     {"matRabatIzn", "0"},        {"matRabatProc", "0"},
    {"matRabatIzn1", "0"},       {"matRabatProc1", "0"},      {"matRabatIzn2", "0"},
    {"matRabatProc2", "0"},      {"matDeviza", "'MKD'"},      {"matDevCena", "0"},
    {"matDevKurs", "0"},         {"matProfCentar", "' '"}};

// The value a literal of kStockColumns stores: a quoted text or a whole number.
QVariant literalValue(const char* literal) {
  const QString s = QString::fromLatin1(literal);
  if (s.startsWith('\'')) return s.mid(1, s.size() - 2);
  return s.toLongLong();
}

}  // namespace

ResultOf<CarryOutcome> carryStock(const QSqlDatabase& db, const RightsRow& rights, const QString& source,
                                  const StockOptions& o, int activeYear, Repeat repeat) {
  if (Result r = refuseCarryRight(rights); !r) return r;
  std::vector<StockRow> rows;
  Result read = readSource(source, {{"dMater", {"matMagacin", "matVidDok", "matGrupa", "matDatum", "matArtikal",
                                                "matKolicina", "matFaktCena", "matZavTros", "matRabatIzn"}}},
                           [&](const QSqlDatabase& src) -> Result {
                             QSqlQuery q(src);
                             q.setForwardOnly(true);
                             if (Result e = carrySql(
                                     q,
                                     QString("SELECT matArtikal, matVidDok, matKolicina, matFaktCena, matZavTros, "
                                             "matRabatIzn FROM dMater WHERE matMagacin = ? AND matVidDok < 80 AND "
                                             "matGrupa < 1000 AND matDatum >= ? AND matDatum <= ? ORDER BY %1, matVidDok")
                                         .arg(Dialect::of(src).exactOrderKey("matArtikal")),
                                     {o.store, value::dateToDb(o.od), value::dateToDb(o.doo)}, kTitleGreskaCitanje);
                                 !e)
                               return e;
                             while (q.next())
                               rows.push_back(StockRow{q.value(0).toString(), q.value(1).toInt(), q.value(2).toDouble(),
                                                       Money::fromDb(q.value(3)), Money::fromDb(q.value(4)),
                                                       Money::fromDb(q.value(5))});
                             return Result::ok();
                           });
  if (!read) return read;
  const std::vector<StockArticle> articles = openingStock(rows);
  const int kind = o.negative ? 48 : 1;
  const QDate datum(activeYear, 1, 1);
  CarryOutcome out;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    CodeCheck store;
    store.need(codelists::kStores, o.store, "txtSifMag");
    if (Result e = store.run(db); !e) return e;
    QSqlQuery q(db);
    const QVariantList doc{o.store, kind, QString::fromLatin1(kStockDocument)};
    if (Result e = carrySql(q, "SELECT COUNT(*) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                            doc);
        !e)
      return e;
    q.next();
    const int earlier = q.value(0).toInt();
    q.finish();
    struct Catalogue {
      QVariant edm, grupa, tarifa, prodazna;
      double parcinja = 0;
    };
    std::map<QString, Catalogue> catalogue;
    if (Result e = carrySql(q, "SELECT artKluc, artEdm, artGrupa, artTarifa, artProdCena1, artParcinja FROM dArtikal", {},
                            kTitleGreskaCitanje);
        !e)
      return e;
    while (q.next())
      catalogue[value::withoutTrailingBlanks(q.value(0).toString()).toUpper()] =
          Catalogue{q.value(1), q.value(2), q.value(3), q.value(4), q.value(5).toDouble()};
    q.finish();
    // The opening stock names the opening journal's kind of the company.
    const ResultOf<QString> vidNalog = openingKind(db);
    if (!vidNalog) return vidNalog;
    // The rows to write: the bound values of each, in the order of
    // kStockColumns.
    std::vector<QVariantList> writing;
    for (const StockArticle& a : articles) {
      const double quantity = o.negative ? -a.stock : a.stock;
      if (quantity <= 0) continue;
      const auto c = catalogue.find(value::withoutTrailingBlanks(a.code).toUpper());
      const bool known = c != catalogue.end();
      const qint64 tarifa = known ? c->second.tarifa.toLongLong() : 1;
      writing.push_back(QVariantList{o.store, kind, QString::fromLatin1(kStockDocument), a.position,
                                     value::dateToDb(datum), value::dateToDb(datum), vidNalog.value,
                                     value::dateToDb(o.doo), a.code,
                                     tarifa, known ? c->second.edm : QVariant(), known ? c->second.grupa : QVariant(),
                                     known ? Money::fromDb(c->second.prodazna).toDb() : QVariant(),
                                     known ? QVariant(c->second.parcinja > 0 ? quantity / c->second.parcinja : 0.0)
                                           : QVariant(),
                                     quantity, a.unitCost.toDb(), tarifa == 2 ? 5 : 18});
    }
    QStringList columns;
    for (const StockColumn& c : kStockColumns) columns << QString::fromLatin1(c.name);
    if (earlier > 0) {
      // The earlier rows that the new ones would write again with the values
      // they hold, row by row in line order: no change.  A re-run that would
      // write the rows stored, every one, asks nothing, deletes nothing and
      // writes nothing.
      std::vector<schema::ColType> types;
      std::vector<QVariant> fixed;
      for (const StockColumn& c : kStockColumns) {
        types.push_back(schema::columnType("dMater", QString::fromLatin1(c.name)));
        fixed.push_back(c.literal ? literalValue(c.literal) : QVariant());
      }
      if (Result e = carrySql(q,
                              "SELECT " + columns.join(", ") +
                                  " FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? ORDER BY "
                                  "matStavka",
                              doc, kTitleGreskaCitanje);
          !e)
        return e;
      size_t at = 0;
      while (q.next()) {
        if (at < writing.size()) {
          bool same = true;
          int bound = 0;
          for (size_t c = 0; same && c < std::size(kStockColumns); ++c)
            same = value::sameStored(types[c], q.value(int(c)),
                                     kStockColumns[c].literal ? fixed[c] : writing[at][bound++]);
          if (same) ++out.kept;
        }
        ++at;
      }
      if (q.lastError().isValid()) return Result::dbError(q.lastError());
      q.finish();
      if (out.kept == earlier && static_cast<int>(writing.size()) == earlier) {
        out.unchanged = earlier;
        out.kept = 0;
        out.vid = QString::fromLatin1(kStockDocument);
        out.store = o.store;
        return Result::ok();
      }
    }
    if (access::zabranaStatus(db, datum) != access::LockState::Open)
      return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Information);
    if (earlier > 0) {
      if (repeat == Repeat::Refuse)
        return Result::refused(
                   QString::fromLatin1(kMsgStockAlreadyCarried).arg(o.store).arg(QString::fromLatin1(kStockDocument)).arg(earlier))
            .shownAs(MsgIcon::Question)
            .because(CarryRefusal::AlreadyCarried);
      if (Result e = carrySql(q, "DELETE FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?", doc); !e)
        return e;
      out.replaced = earlier;
    }
    // The rows in statements of many rows each: one request for each on a
    // server, not one for every article.
    QStringList placed;
    for (const StockColumn& c : kStockColumns) placed << QString::fromLatin1(c.literal ? c.literal : "?");
    const QString row = "(" + placed.join(", ") + ")";
    const auto insert = [&](const QVariantList& values, int rows) -> Result {
      if (rows == 0) return Result::ok();
      QSqlQuery ins(db);
      if (!ins.prepare("INSERT INTO dMater (" + columns.join(", ") + ") VALUES " +
                       QStringList(rows, row).join(", ")))
        return Result::dbError(ins.lastError());
      for (int i = 0; i < values.size(); ++i) ins.bindValue(i, values[i]);
      if (!ins.exec()) return Result::dbError(ins.lastError());
      return Result::ok();
    };
    constexpr int kRowsEach = 64;
    QVariantList values;
    int rows = 0;
    for (const QVariantList& w : writing) {
      values << w;
      ++out.lines;
      if (++rows == kRowsEach) {
        if (Result e = insert(values, rows); !e) return e;
        values.clear();
        rows = 0;
      }
    }
    if (Result e = insert(values, rows); !e) return e;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<CarryOutcome>::okWith(out);
}

QString carryClosing(const CarryOutcome& o) {
  QStringList after;
  if (o.unchanged > 0 && o.store > 0)
    after << QString::fromLatin1(kNoteStockAlreadyCarried).arg(o.store).arg(o.vid).arg(o.unchanged);
  else if (o.unchanged > 0)
    after << QString::fromLatin1(kNoteAlreadyCarried).arg(o.vid.trimmed()).arg(o.broj).arg(o.unchanged);
  else if (o.lines == 0)
    after << QString::fromLatin1(kNoteNothingToCarry);
  if (o.replaced - o.kept > 0) after << QString::fromLatin1(kNoteReplacedLines).arg(o.replaced - o.kept);
  if (o.accountsAdded > 0) after << QString::fromLatin1(kNoteAccountsAdded).arg(o.accountsAdded);
  return closingText(kCarryClosing, o.lines, {}, after.join("\n"));
}

}  // namespace dx::yearend
