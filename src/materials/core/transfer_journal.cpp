#include "materials/core/transfer_journal.h"

#include <QSqlQuery>
#include <algorithm>
#include <tuple>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "finance/core/journal_number.h"
#include "finance/core/journal_table.h"

namespace dx::materials {

namespace {

// A document number as numbers compare: trailing blanks and letter case aside.
QString numberKey(const QString& broj) { return value::withoutTrailingBlanks(broj).toUpper(); }

// A line of a journal as the holder is told by it.
struct NamedLine {
  QString dokument;  // as numberKey() gives it
  qint64 patnik = 0;
};

ResultOf<std::vector<NamedLine>> journalLines(const QSqlDatabase& db, const QString& vid, qint64 broj) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT nalDokument, nalPatnik FROM dNalog WHERE nalVid = ? AND nalBroj = ?",
                     {nalog::storedKind(vid), broj},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<NamedLine> lines;
  while (q.next()) lines.push_back({numberKey(q.value(0).toString()), q.value(1).toLongLong()});
  return ResultOf<std::vector<NamedLine>>::okWith(std::move(lines));
}

// The journal's first line: its date, document and text; empty when it has
// no line.
ResultOf<QString> firstLineText(const QSqlDatabase& db, const QString& vid, qint64 broj) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT nalDatum, nalDokument, nalOpis FROM dNalog WHERE nalVid = ? AND nalBroj = ? "
                     "ORDER BY nalStavka LIMIT 1",
                     {nalog::storedKind(vid), broj}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<QString>::okWith(QString());
  QStringList parts;
  if (const QDate d = value::dateFromDb(q.value(0)); d.isValid()) parts << value::date(d);
  if (const QString d = value::withoutTrailingBlanks(q.value(1).toString()).trimmed(); !d.isEmpty())
    parts << "dokument " + d;
  if (const QString o = value::withoutTrailingBlanks(q.value(2).toString()).trimmed(); !o.isEmpty()) parts << o;
  if (parts.isEmpty()) return ResultOf<QString>::okWith(QString());
  return ResultOf<QString>::okWith(QString(kMsgJournalFirstLine).arg(broj).arg(vid.trimmed(), parts.join(", ")));
}

// Of the documents numbered with the journal's value, the one whose journal
// the lines are: the one a line names; of two that bear the same number,
// the one whose lines are as its posting writes them: the outlet
// transfer's (46) carry no business unit, the posting window's lines of a
// warehouse transfer (45) carry the stores as units.  nullopt when the
// lines name none of them; `*ambiguous` when they name several alike.
std::optional<StockDocRef> holderAmong(const std::vector<StockDocRef>& docs, const std::vector<NamedLine>& lines,
                                       bool* ambiguous) {
  *ambiguous = false;
  std::vector<StockDocRef> named;
  for (const StockDocRef& d : docs) {
    const QString key = numberKey(d.broj);
    if (std::any_of(lines.begin(), lines.end(), [&](const NamedLine& l) { return l.dokument == key; }))
      named.push_back(d);
  }
  if (named.size() <= 1) return named.empty() ? std::nullopt : std::optional<StockDocRef>(named.front());
  std::vector<StockDocRef> alike;
  for (const StockDocRef& d : named) {
    const QString key = numberKey(d.broj);
    const qint64 unit = d.kind == 45 ? d.store : 0;
    if (std::any_of(lines.begin(), lines.end(), [&](const NamedLine& l) { return l.dokument == key && l.patnik == unit; }))
      alike.push_back(d);
  }
  if (alike.size() == 1) return alike.front();
  *ambiguous = true;
  return std::nullopt;
}

StockDocRef heldAs(const StockDocRef& d) { return {d.store, d.kind, value::withoutTrailingBlanks(d.broj)}; }

// The stock document whose lines carry the journal kind and number, those
// of a kind posted under it (not the rows that go with a document, a sale's
// consumption), when one alone does.
ResultOf<std::optional<StockDocRef>> documentCarrying(const QSqlDatabase& db, const QString& vid, qint64 broj) {
  // The kind as kinds are stored (its leading blanks kept), the columns as
  // codes compare.
  const QString kind = nalog::storedKind(vid).toUpper();
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT DISTINCT m.matMagacin, m.matVidDok, m.matBrojDok FROM dMater m JOIN dDokum k ON "
                     "k.dokKluc = m.matVidDok WHERE m.matBrojNalog = ? AND UPPER(RTRIM(m.matVidNalog)) = ? AND "
                     "UPPER(RTRIM(k.dokVidNalog)) = ? ORDER BY m.matMagacin, m.matVidDok, m.matBrojDok LIMIT 2",
                     {broj, kind, kind}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<StockDocRef> documents;
  while (q.next()) documents.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
  return ResultOf<std::optional<StockDocRef>>::okWith(documents.size() == 1 ? std::optional(documents.front())
                                                                            : std::nullopt);
}

}  // namespace

bool StockDocRef::operator==(const StockDocRef& o) const {
  return store == o.store && kind == o.kind && numberKey(broj) == numberKey(o.broj);
}

QString numberHeldText(const QString& broj, const QString& heldBy, const QString& next) {
  return QString(kMsgNumberJournalHeld).arg(broj.trimmed(), heldBy, next);
}

QString journalHeldByText(const QString& vid, qint64 broj, const StockDocRef& d) {
  const StockDocRef h = heldAs(d);
  return QString(kMsgJournalHeldBy).arg(broj).arg(vid.trimmed(), h.broj).arg(h.kind).arg(h.store);
}

QString journalClaimedByText(const QString& vid, qint64 broj, const StockDocRef& d) {
  const StockDocRef h = heldAs(d);
  return QString(kMsgJournalClaimedBy).arg(broj).arg(vid.trimmed(), h.broj).arg(h.kind).arg(h.store);
}

ResultOf<std::vector<StockDocRef>> sharedJournalDocuments(const QSqlDatabase& db, const numbering::SharedJournal& j,
                                                          qint64 value) {
  const QString digits = Dialect::of(db).leadingDigits(quoteIdent("matBrojDok"));
  std::vector<StockDocRef> docs;
  for (const int kind : j.kinds) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q,
                       "SELECT DISTINCT matMagacin, matBrojDok FROM dMater WHERE matVidDok = ? AND " + digits +
                           " = ? ORDER BY matMagacin, matBrojDok",
                       {kind, value}, kTitleGreskaCitanje);
        !r)
      return r;
    while (q.next()) docs.push_back({q.value(0).toInt(), kind, q.value(1).toString()});
  }
  std::sort(docs.begin(), docs.end(), [](const StockDocRef& a, const StockDocRef& b) {
    return std::tie(a.store, a.kind, a.broj) < std::tie(b.store, b.kind, b.broj);
  });
  return ResultOf<std::vector<StockDocRef>>::okWith(std::move(docs));
}

ResultOf<JournalHolding> transferJournalHolding(const QSqlDatabase& db, const StockDocRef& self) {
  JournalHolding out;
  const numbering::SharedJournal* j = numbering::sharedJournalOf(self.kind);
  const qint64 value = finance::journalNumberValue(self.broj);
  if (!j || value <= 0) return ResultOf<JournalHolding>::okWith(out);
  const ResultOf<std::vector<NamedLine>> lines = journalLines(db, j->vid, value);
  if (!lines) return lines;
  ResultOf<std::vector<StockDocRef>> docs = sharedJournalDocuments(db, *j, value);
  if (!docs) return docs;
  if (lines.value.empty()) {
    // Nothing posted yet: another document of the value would take it.
    for (const StockDocRef& d : docs.value)
      if (!(d == self)) {
        out.hold = JournalHold::Other;
        out.heldBy = journalClaimedByText(j->vid, value, d);
        break;
      }
    return ResultOf<JournalHolding>::okWith(out);
  }
  bool ambiguous = false;
  std::optional<StockDocRef> holder = holderAmong(docs.value, lines.value, &ambiguous);
  if (!holder && !ambiguous) {
    // Another kind's document posted under the kind (a purchase whose kind
    // posts as "PREN").
    const ResultOf<std::optional<StockDocRef>> other = documentCarrying(db, j->vid, value);
    if (!other) return other;
    holder = other.value;
  }
  const bool selfStored = std::find(docs.value.begin(), docs.value.end(), self) != docs.value.end();
  // A journal whose lines name no stored document is this document's when
  // they name its number (its lines gone since it was posted), or when
  // they name no document at all and it is the one stored of the value.
  const QString key = numberKey(self.broj);
  const bool namesSelf =
      std::any_of(lines.value.begin(), lines.value.end(), [&](const NamedLine& l) { return l.dokument == key; });
  const bool unnamed = std::all_of(lines.value.begin(), lines.value.end(),
                                   [](const NamedLine& l) { return l.dokument.trimmed().isEmpty(); });
  const bool own = holder ? *holder == self
                          : (ambiguous && selfStored) || (!ambiguous && namesSelf) ||
                                (selfStored && unnamed && docs.value.size() == 1);
  if (own) {
    out.hold = JournalHold::Own;
    return ResultOf<JournalHolding>::okWith(out);
  }
  out.hold = JournalHold::Other;
  if (holder) {
    out.heldBy = journalHeldByText(j->vid, value, *holder);
    return ResultOf<JournalHolding>::okWith(out);
  }
  const ResultOf<QString> first = firstLineText(db, j->vid, value);
  if (!first) return first;
  out.heldBy = first.value.isEmpty() ? QString(kMsgJournalExists).arg(value).arg(j->vid) : first.value;
  return ResultOf<JournalHolding>::okWith(out);
}

ResultOf<std::optional<StockDocRef>> journalHolder(const QSqlDatabase& db, const QString& vid, qint64 broj) {
  using Holder = std::optional<StockDocRef>;
  const QString kind = vid.trimmed();
  const numbering::SharedJournal& shared = numbering::transferJournal();
  if (kind.compare(shared.vid, Qt::CaseInsensitive) == 0) {
    const ResultOf<std::vector<NamedLine>> lines = journalLines(db, vid, broj);
    if (!lines) return lines;
    const ResultOf<std::vector<StockDocRef>> docs = sharedJournalDocuments(db, shared, broj);
    if (!docs) return docs;
    bool ambiguous = false;
    if (const Holder h = holderAmong(docs.value, lines.value, &ambiguous)) return ResultOf<Holder>::okWith(h);
  }
  return documentCarrying(db, vid, broj);
}

ResultOf<QString> journalHolderText(const QSqlDatabase& db, const QString& vid, qint64 broj) {
  const ResultOf<std::optional<StockDocRef>> h = journalHolder(db, vid, broj);
  if (!h) return h;
  if (h.value) return ResultOf<QString>::okWith(journalHeldByText(vid, broj, *h.value));
  return firstLineText(db, vid, broj);
}

}  // namespace dx::materials
