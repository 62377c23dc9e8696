#include "posting/core/group_alignment.h"

#include <QSqlQuery>
#include <QStringList>

#include "access/core/locks.h"
#include "common/core/closing_text.h"
#include "common/core/db/dialect.h"

namespace dx::posting {

namespace {

// `a` and `b` differ, an empty value counting as a value of its own.
QString differ(const QString& a, const QString& b) {
  return QString("(%1 <> %2 OR (%1 IS NULL) <> (%2 IS NULL))").arg(a, b);
}

// `column` (a date of our own naming) lies in a locked month; an empty date
// lies in none.
QString lockedDate(const access::LockedMonths& locks, const QString& column, QVariantList* params) {
  return QString("(%1 IS NOT NULL AND %2)").arg(column, locks.lockedSql(column, params));
}

ResultOf<int> count(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
  QSqlQuery q(db);
  if (Result r = run(q, sql, params); !r) return r;
  return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : 0);
}

ResultOf<int> update(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
  QSqlQuery q(db);
  if (Result r = run(q, sql, params); !r) return r;
  return ResultOf<int>::okWith(q.numRowsAffected());
}

// One step: the rows of `table` that `filter` selects and whose value
// `differs` from the source are set to `source`, except those of a locked
// month, which are counted.  `filter`'s values come first.
struct Step {
  QString table;
  QString filter;  // an SQL condition over `table`, "1 = 1" for every row
  QVariantList filterValues;
  QString column;   // the column written
  QString source;   // a scalar subquery giving its new value
  QString differs;  // the condition that the row's value differs from it
  QStringList dates;  // the date columns a locked month is told by
};

// The step that sets `column` of the rows of `table` that `filter` selects
// to `sourceColumn` of the row `from` names ("FROM <table> <alias> WHERE
// <its key> = <table's column>"), where the two differ.
Step copiedFrom(const QString& table, const QString& filter, const QVariantList& filterValues, const QString& column,
                const QString& from, const QString& sourceColumn, const QStringList& dates) {
  return {table,
          filter,
          filterValues,
          column,
          "(SELECT " + sourceColumn + " " + from + ")",
          "EXISTS (SELECT 1 " + from + " AND " + differ(sourceColumn, table + "." + column) + ")",
          dates};
}

// Runs the step; keeps how many rows it changed and how many it left in a
// locked month.
Result runStep(const QSqlDatabase& db, const access::LockedMonths& locks, const Step& s, int* changed, int* locked) {
  auto lockedOf = [&](QVariantList* params) {
    QStringList parts;
    for (const QString& d : s.dates) parts << lockedDate(locks, s.table + "." + d, params);
    return "(" + parts.join(" OR ") + ")";
  };
  QVariantList cp = s.filterValues;
  const QString lockedCount = lockedOf(&cp);
  ResultOf<int> left = count(
      db, QString("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 AND %4").arg(s.table, s.filter, s.differs, lockedCount), cp);
  if (!left) return left;
  QVariantList up = s.filterValues;
  const QString lockedUpdate = lockedOf(&up);
  ResultOf<int> set =
      update(db,
             QString("UPDATE %1 SET %2 = %3 WHERE %4 AND %5 AND NOT %6")
                 .arg(s.table, s.column, s.source, s.filter, s.differs, lockedUpdate),
             up);
  if (!set) return set;
  *locked = left.value;
  *changed = set.value;
  return Result::ok();
}

}  // namespace

ResultOf<AlignmentOutcome> prilagodiGrupi(const QSqlDatabase& db, const RightsRow& rights, bool administrator) {
  if (rights.level(QString::fromLatin1(kAlignRightsField)) < kAlignLevel)
    return Result::refused(QString::fromLatin1(kMsgNoRightAlign));
  AlignmentOutcome out;
  out.administrator = administrator;
  const Dialect& dialect = Dialect::of(db);
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;

    // The groups of every stock line.
    const QString article = "FROM dArtikal a WHERE a.artKluc = dMater.matArtikal";
    ResultOf<int> missing = count(db, "SELECT COUNT(*) FROM dMater WHERE NOT EXISTS (SELECT 1 " + article + ")", {});
    if (!missing) return missing;
    out.bezArtikal = missing.value;
    const Step groups = copiedFrom("dMater", "1 = 1", {}, "matGrupa", article, "a.artGrupa", {"matDatum"});
    if (Result g = runStep(db, locks.value, groups, &out.grupi, &out.grupiZabraneti); !g) return g;
    if (!administrator) return Result::ok();

    // The business units of the sales invoices.
    const QString invoicePartner = "FROM dDobkup d WHERE d.dobKluc = dMater.matPartner";
    ResultOf<int> noPartner =
        count(db, "SELECT COUNT(*) FROM dMater WHERE matVidDok = 41 AND NOT EXISTS (SELECT 1 " + invoicePartner + ")",
              {});
    if (!noPartner) return noPartner;
    out.fakturiBezPartner = noPartner.value;
    const Step invoices =
        copiedFrom("dMater", "dMater.matVidDok = 41", {}, "matPatnik", invoicePartner, "d.dobPatnik", {"matDatum"});
    if (Result f = runStep(db, locks.value, invoices, &out.fakturi, &out.fakturiZabraneti); !f) return f;

    // The business units of the customer journal lines.
    const QString customers = dialect.like("dNalog.nalKonto");
    const QVariantList customerValues{QStringLiteral("1200%")};
    const QString linePartner = "FROM dDobkup d WHERE d.dobKluc = dNalog.nalPartner";
    QSqlQuery q(db);
    if (Result e = run(q,
                       QString("SELECT nalPartner, COUNT(*) FROM dNalog WHERE %1 AND NOT EXISTS (SELECT 1 %2) "
                               "GROUP BY nalPartner ORDER BY %3")
                           .arg(customers, linePartner, dialect.orderKey("nalPartner")),
                       customerValues);
        !e)
      return e;
    while (q.next()) out.naloziBezPartner.emplace_back(q.value(0).toLongLong(), q.value(1).toInt());
    const Step journal = copiedFrom("dNalog", customers, customerValues, "nalPatnik", linePartner, "d.dobPatnik",
                                    {"nalDatum", "nalDatIzd"});
    return runStep(db, locks.value, journal, &out.nalozi, &out.naloziZabraneti);
  });
  if (!r) return r;
  return ResultOf<AlignmentOutcome>::okWith(std::move(out));
}

QString alignmentMessage(const AlignmentOutcome& o) {
  QStringList done, left;
  int leftCount = o.grupiZabraneti + o.bezArtikal;
  done << QString("Stavki so promeneta grupa: %1").arg(o.grupi);
  if (o.grupiZabraneti > 0) left << QString("vo zabraneti periodi (so druga grupa): %1").arg(o.grupiZabraneti);
  if (o.bezArtikal > 0) left << QString("so artikl koj go nema vo sifrarnikot na artikli: %1").arg(o.bezArtikal);
  if (o.administrator) {
    done << QString("Fakturi (vid 41) - stavki so promenet patnik: %1").arg(o.fakturi);
    if (o.fakturiZabraneti > 0)
      left << QString("od fakturi vo zabraneti periodi (so drug patnik): %1").arg(o.fakturiZabraneti);
    if (o.fakturiBezPartner > 0)
      left << QString("od fakturi so partner koj go nema vo sifrarnikot na partneri: %1").arg(o.fakturiBezPartner);
    done << QString("Nalozi (konta 1200) - stavki so promenet patnik: %1").arg(o.nalozi);
    if (o.naloziZabraneti > 0)
      left << QString("od nalozi vo zabraneti periodi (so drug patnik): %1").arg(o.naloziZabraneti);
    if (!o.naloziBezPartner.empty()) {
      left << QString("od nalozi so partner koj go nema vo sifrarnikot na partneri:");
      for (const auto& [partner, n] : o.naloziBezPartner) {
        left << QString(" ? dobKluc = %1  (stavki: %2)").arg(partner).arg(n);
        leftCount += n;
      }
    }
    leftCount += o.fakturiZabraneti + o.fakturiBezPartner + o.naloziZabraneti;
  }
  const ClosingTexts texts{BulkRun::GroupAlignment, kMsgAlignDone, kMsgAlignSome, kMsgAlignNone, kMsgAlignNothing,
                           kMsgAlignLeftOut};
  const int changed = o.grupi + o.fakturi + o.nalozi;
  return closingText(texts, changed, left, changed > 0 ? done.join("\n") : QString(), leftCount);
}

}  // namespace dx::posting
