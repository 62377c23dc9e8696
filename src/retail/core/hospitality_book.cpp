#include "retail/core/hospitality_book.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"

namespace dx::retail {

namespace {

bool begins(const QString& text, const char* prefix) {
  return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// The book's lines: its accounts as key ranges, the outlet, a debit, its
// kinds.  Binds the values into `params`.
QString bookWhere(qint64 outlet, QVariantList& params) {
  QStringList ranges;
  for (const char* a : kBookAccounts) {
    const cards::KeyRange r = cards::prefixRange(QString::fromLatin1(a));
    ranges << "(nalKonto >= ? AND nalKonto < ?)";
    params << r.lo << r.hi;
  }
  params << outlet;
  for (const char* k : kBookKinds) params << QString::fromLatin1(k);
  return "(" + ranges.join(" OR ") + ") AND nalPatnik = ? AND nalDolzi <> 0 AND UPPER(RTRIM(nalVid)) IN (?, ?)";
}

// The lines of the period on the book's accounts and outlet under a kind
// other than its own, as `columns`: one SELECT per account range, joined by
// UNION ALL.  Each range then reads the account-led index by itself; the
// ranges joined by OR beside the negated kinds leave the planner the date
// index, which for a year looks up every line of the journal in the table
// to find none.  The ranges are apart, so the union holds each line once.
QString otherKindLines(const QString& columns, qint64 outlet, const QDate& from, const QDate& to, QVariantList& params) {
  QStringList selects;
  for (const char* a : kBookAccounts) {
    const cards::KeyRange r = cards::prefixRange(QString::fromLatin1(a));
    selects << "SELECT " + columns +
                   " FROM dNalog WHERE nalKonto >= ? AND nalKonto < ? AND nalPatnik = ? AND nalDolzi <> 0 "
                   "AND UPPER(RTRIM(nalVid)) NOT IN (?, ?) AND nalDatum >= ? AND nalDatum <= ?";
    params << r.lo << r.hi << outlet;
    for (const char* k : kBookKinds) params << QString::fromLatin1(k);
    params << value::dateToDb(from) << value::dateToDb(to);
  }
  return selects.join(" UNION ALL ");
}

}  // namespace

std::optional<BookColumn> classifyGroup(const BookGroup& g, const QString& outletTyped, bool balance) {
  const QString vid = g.vid.trimmed();
  for (const BookClass& c : kBookClasses) {
    if (c.balanceOnly && !balance) continue;
    if (!begins(g.konto, c.account) || !begins(vid, c.kindPrefix)) continue;
    if (c.category && g.kategorija != Money::fromDenars(*c.category)) continue;
    if (c.outletNumber && (outletTyped.isEmpty() || !QString::number(g.broj).startsWith(outletTyped))) continue;
    return c.column;
  }
  return std::nullopt;
}

BookAmounts HospitalityBook::cumulative() const {
  BookAmounts s{};
  for (int i = 0; i < kBookColumns; ++i) s[i] = previous[i] + period[i];
  return s;
}

QString bookDescription(const QString& vid, const QString& dokument) {
  return vid.left(5).leftJustified(5, ' ') + " - " + dokument;
}

std::vector<BookDay> bookDays(const std::vector<BookGroup>& groups, const QString& outletTyped, BookAmounts& period) {
  std::vector<BookDay> days;
  BookDay day;
  QString vid, dokument;
  const auto close = [&] {
    day.opis = bookDescription(vid, dokument);
    days.push_back(day);
    day = BookDay{};
  };
  for (const BookGroup& g : groups) {
    if (day.datum.isValid() && g.datum != day.datum) close();
    day.datum = g.datum;
    vid = g.vid;
    dokument = g.dokument;
    if (const std::optional<BookColumn> c = classifyGroup(g, outletTyped, false)) {
      day.amounts[*c] += g.suma;
      period[*c] += g.suma;
    }
    day.amounts[kTurnover] += g.suma;
    period[kTurnover] += g.suma;
  }
  if (!groups.empty()) close();
  return days;
}

ResultOf<HospitalityBook> readHospitalityBook(const QSqlDatabase& db, const BookRequest& r) {
  const Dialect& d = Dialect::of(db);
  HospitalityBook book;

  // The balance brought forward: everything before the period.
  {
    QVariantList params;
    const QString where = bookWhere(r.outlet, params);
    params << value::dateToDb(r.from);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result e = run(q,
                       "SELECT nalKonto, nalVid, nalBroj, nalDevDolzi, " + d.sumMoney("nalDolzi") +
                           " FROM dNalog WHERE " + where +
                           " AND nalDatum < ? GROUP BY nalKonto, nalVid, nalBroj, nalDevDolzi",
                       params, kTitleGreskaCitanje);
        !e)
      return e;
    while (q.next()) {
      BookGroup g;
      g.konto = q.value(0).toString();
      g.vid = q.value(1).toString();
      g.broj = q.value(2).toLongLong();
      g.kategorija = Money::fromDb(q.value(3));
      g.suma = Money::fromDb(q.value(4));
      if (const std::optional<BookColumn> c = classifyGroup(g, r.outletTyped, true)) book.previous[*c] += g.suma;
      book.previous[kTurnover] += g.suma;
    }
  }

  // The period, a group per date, account, kind, number, document and
  // category, in the order of the day rows.
  {
    QVariantList params;
    const QString where = bookWhere(r.outlet, params);
    params << value::dateToDb(r.from) << value::dateToDb(r.to);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result e = run(q,
                       "SELECT nalDatum, nalKonto, nalVid, nalBroj, nalDokument, nalDevDolzi, " +
                           d.sumMoney("nalDolzi") + " FROM dNalog WHERE " + where +
                           " AND nalDatum >= ? AND nalDatum <= ? "
                           "GROUP BY nalDatum, nalKonto, nalVid, nalBroj, nalDokument, nalDevDolzi "
                           "ORDER BY nalDatum, nalVid, nalDokument, nalKonto, nalBroj, nalDevDolzi",
                       params, kTitleGreskaCitanje);
        !e)
      return e;
    std::vector<BookGroup> groups;
    while (q.next()) {
      BookGroup g;
      g.datum = value::dateFromDb(q.value(0));
      g.konto = q.value(1).toString();
      g.vid = q.value(2).toString();
      g.broj = q.value(3).toLongLong();
      g.dokument = q.value(4).toString();
      g.kategorija = Money::fromDb(q.value(5));
      g.suma = Money::fromDb(q.value(6));
      groups.push_back(std::move(g));
    }
    book.days = bookDays(groups, r.outletTyped, book.period);
  }

  // What the period holds on the book's accounts under other kinds.
  {
    QVariantList params;
    const QString lines = otherKindLines("UPPER(RTRIM(nalVid)) AS vid, nalBroj, nalDolzi", r.outlet, r.from, r.to, params);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result e = run(q,
                       "SELECT vid, COUNT(DISTINCT nalBroj), " + d.sumMoney("nalDolzi") + " FROM (" + lines +
                           ") l GROUP BY vid ORDER BY vid",
                       params, kTitleGreskaCitanje);
        !e)
      return e;
    while (q.next())
      book.unread.push_back({q.value(0).toString(), q.value(1).toLongLong(), Money::fromDb(q.value(2))});
  }
  return ResultOf<HospitalityBook>::okWith(std::move(book));
}

QString unreadKindsNote(const HospitalityBook& b) {
  if (b.unread.empty()) return {};
  QStringList kinds;
  for (const UnreadKind& u : b.unread)
    kinds << QString("%1 %2 %3 %4").arg(u.vid).arg(u.journals).arg(u.journals == 1 ? "nalog" : "naloga",
                                                                    value::amount(u.suma));
  return QString::fromLatin1(kNoteUnreadKinds) + kinds.join("; ");
}

std::vector<QStringList> bookPrintRows(const HospitalityBook& b) {
  std::vector<QStringList> rows;
  rows.reserve(b.days.size());
  for (const BookDay& day : b.days) {
    QStringList r{value::date(day.datum), day.opis};
    for (const Money& m : day.amounts) r << value::amount(m);
    rows.push_back(r);
  }
  return rows;
}

report::GridColumns bookPrintColumns() {
  report::GridColumns cols{{0, "Datum1"}, {1, "Tekst1"}};
  for (int i = 0; i < kBookColumns; ++i) cols.push_back({i + 2, QString("Iznos%1").arg(i + 1)});
  return cols;
}

ResultOf<report::Launch> hospitalityLaunch(const QSqlDatabase& db, const HospitalityBook& b, const BookPrint& p) {
  report::Launch l = report::Launch::forSession(QString::fromLatin1(kTemplateUgoKniga));
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  report::Params n{{"Datum1", p.from}, {"Datum2", p.to}, {"Broj1", p.outlet}, {"Tekst4", p.outletName}};
  for (int i = 0; i < kBookColumns; ++i) n.emplace_back(QString("Iznos%1").arg(i + 1), b.previous[i]);
  // The company's own partner record: its name, place and tax number.
  QSqlQuery q(db);
  if (Result e = run(q, "SELECT dobIme1, dobMesto, dobDanBroj FROM dDobkup WHERE dobKluc = ?", {1},
                     kTitleGreskaCitanje);
      !e)
    return e;
  if (q.next()) {
    n.emplace_back("Tekst1", q.value(0).toString());
    n.emplace_back("Tekst2", q.value(1).toString());
    n.emplace_back("Tekst3", q.value(2).toString());
  }
  l.naslov = std::move(n);
  return ResultOf<report::Launch>::okWith(std::move(l));
}

}  // namespace dx::retail
