#include "cashdesk/core/journal_posting.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <set>

#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/own_company.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::cashdesk {

namespace {

using finance::JournalLine;

constexpr int kLastRate = 20;

// x * r / (100 + r) of an amount, to the ten-thousandth (a half to the even
// one), or to whole denars (a half to the even one) when `whole`.
Money vatPart(Money x, int r, bool whole) {
  const __int128 num = static_cast<__int128>(x.raw()) * r;
  const __int128 den = static_cast<__int128>(100 + r) * (whole ? Money::kScale : 1);
  __int128 q = num / den;
  __int128 rem = num % den;
  if (rem < 0) {
    rem += den;
    q -= 1;
  }
  const __int128 twice = rem * 2;
  if (twice > den || (twice == den && (q % 2 != 0))) q += 1;
  return whole ? Money::fromDenars(static_cast<std::int64_t>(q)) : Money::fromRaw(static_cast<std::int64_t>(q));
}

bool isReceipt(const CashDoc& d) { return d.vidDokument < 50; }

QString lineText(const QString& s) { return s.trimmed().left(40).trimmed(); }

QString unitText(qint64 u) { return QString::number(u); }

}  // namespace

QString journalKind(int desk) {
  if (desk == 1) return QStringLiteral("BP");
  if (desk == 2) return QStringLiteral("BT");
  const QString kind = QStringLiteral("B") + QString::number(desk);
  if (desk <= 0 || kind.size() > nalog::kVidWidth) return {};
  return kind;
}

QString lawOfficeQuestion(const QSqlDatabase& db) {
  return QStringLiteral("Dali ") + ownCompanyName(db) + QString::fromLatin1(kMsgLawOffice);
}

QString cashAccount(const PostingInput& in) {
  if (in.lawOffice) return QStringLiteral("48900");
  if (in.desk == 1) return QStringLiteral("10201");
  return in.vidFirma == 2 ? QStringLiteral("10100") : QStringLiteral("10200");
}

ResultOf<finance::Journal> journalLines(const PostingInput& in) {
  const QString kind = journalKind(in.desk);
  if (kind.isEmpty())
    return Result::refused(QStringLiteral("Nepravilen vid blagajna: ") + QString::number(in.desk))
        .because(PostingRefusal::BadDesk);
  if (in.dnevnik <= 0)
    return Result::refused(QStringLiteral("Nepravilen broj na blagajnicki dnevnik")).because(PostingRefusal::NoJournal);

  // Step B: the sums per unit, and per unit and rate.
  const bool takingsDesk = in.desk == 1;
  bool mark11 = false, mark12 = false;
  std::map<qint64, Money> receipts, payments;
  std::map<qint64, std::map<int, Money>> byRate;
  std::set<qint64> units;
  for (const CashDoc& d : in.docs) {
    if (d.patnik < 0)
      return Result::refused(QStringLiteral("Nepravilna delovna edinica ") + QString::number(d.patnik) +
                             QStringLiteral(" vo dokumentot ") + d.broj)
          .because(PostingRefusal::BadUnit);
    const qint64 u = d.patnik == 0 ? 1 : d.patnik;
    units.insert(u);
    if (isReceipt(d)) {
      int r = 1;
      if (takingsDesk && (d.vidDokument == 11 || d.vidDokument == 12)) {
        if (d.zatvVid < 0 || d.zatvVid > kLastRate)
          return Result::refused(QStringLiteral("Nepravilna stapka na DDV ") + QString::number(d.zatvVid) +
                                 QStringLiteral(" vo dokumentot ") + d.broj)
              .because(PostingRefusal::BadRate);
        r = d.zatvVid;
        (d.vidDokument == 11 ? mark11 : mark12) = true;
      }
      if (r == 0) r = 1;
      if (!in.ddvObvrznik) r = 1;
      receipts[u] += d.denari;
      byRate[u][r] += d.denari;
    } else {
      payments[u] += d.denari;
    }
  }

  finance::Journal j;
  j.vid = kind;
  j.broj = in.dnevnik;
  j.datum = in.datum;
  const QString konto = cashAccount(in);
  const QString dokument = QStringLiteral("Blagajna ") + QString::number(in.dnevnik);
  auto summary = [&](const QString& account, qint64 unit, Money dolzi, Money pobaruva, const char* text) {
    JournalLine l;
    l.konto = account;
    l.partner = 1;
    l.patnik = unit;
    l.dokument = dokument;
    l.opis = QString::fromLatin1(text);
    l.datIzd = in.datum;
    l.datDos = in.datum;
    l.dolzi = dolzi;
    l.pobaruva = pobaruva;
    j.lines.push_back(l);
  };

  // Step C: the summary lines, unit by unit.
  for (qint64 u : units) {
    const Money in_ = receipts[u];
    if (!in_.isZero()) summary(konto, u, in_, {}, "Kasa denari");
    if (takingsDesk && (mark11 || mark12)) {
      const bool full = mark11;
      for (int r = 1; r <= kLastRate; ++r) {
        const Money g = byRate[u][r];
        if (!(g > Money())) continue;
        const Money v = r == 1 ? Money() : vatPart(g, r, false);
        const Money n = g - v;
        const QString revenue = r == 1 || !in.ddvObvrznik ? QStringLiteral("74000")
                                : r == 5                  ? QStringLiteral("74002")
                                                          : QStringLiteral("74001");
        summary(revenue, u, {}, n, "Prihodi od proda`ba na malo");
        if (full) {
          summary(QStringLiteral("70100"), u, n, {}, "Nabavna vrednost od proda`ba na malo");
          summary(QStringLiteral("66300"), u, {}, g, "Proda`na vrednost na malo");
          if (r >= 2) summary(r == 5 ? QStringLiteral("66402") : QStringLiteral("66401"), 0, v, {}, "Vkalkuliran DDV na malo");
        }
        if (r >= 2) summary(r == 5 ? QStringLiteral("23002") : QStringLiteral("23001"), u, {}, v, "Obvrska za DDV");
      }
    }
    const Money out = payments[u];
    if (!out.isZero()) summary(konto, u, {}, out, "Kasa denari");
  }

  // Step D: the document lines.
  const bool takings = takingsDesk && (mark11 || mark12);
  for (const CashDoc& d : in.docs) {
    if (d.denari.isZero()) continue;
    JournalLine l;
    l.konto = d.konto;
    l.partner = d.partner;
    l.patnik = d.patnik;
    l.dokument = d.broj;
    l.datIzd = d.datum;
    l.datDos = d.datum;
    if (isReceipt(d)) {
      if (takings) continue;
      l.opis = lineText(d.opis);
      l.pobaruva = d.denari;
      j.lines.push_back(l);
      continue;
    }
    l.opis = lineText(d.osnov);
    const int r = d.zatvVid;
    if (r != 18 && r != 5) {
      l.dolzi = d.denari;
      j.lines.push_back(l);
      continue;
    }
    const Money p = vatPart(d.denari, r, true);
    const Money base = d.denari - p;
    l.dolzi = base;
    j.lines.push_back(l);
    JournalLine v = l;
    v.partner = 1;
    v.opis = QStringLiteral("Osnovnica za DDV");
    v.konto = r == 18 ? QStringLiteral("99018") : QStringLiteral("99005");
    v.dolzi = base;
    j.lines.push_back(v);
    v.konto = r == 18 ? QStringLiteral("99518") : QStringLiteral("99505");
    v.dolzi = Money();
    v.pobaruva = base;
    j.lines.push_back(v);
    v.konto = r == 18 ? QStringLiteral("13001") : QStringLiteral("13002");
    v.opis = r == 18 ? QStringLiteral("Prethoden DDV 18%") : QStringLiteral("Prethoden DDV 5%");
    v.pobaruva = Money();
    v.dolzi = p;
    j.lines.push_back(v);
  }

  if (j.lines.empty())
    return Result::refused(QStringLiteral("Blagajnickiot dnevnik nema iznosi za kontiranje"))
        .because(PostingRefusal::Empty);

  // The lines as computed must balance before they are rounded.
  Money dolzi, pobaruva;
  for (const JournalLine& l : j.lines) {
    dolzi += l.dolzi;
    pobaruva += l.pobaruva;
  }
  if (dolzi.isOverflow() || pobaruva.isOverflow() || dolzi != pobaruva)
    return Result::refused(QStringList{
                               QStringLiteral("Blagajnickiot dnevnik ne e uramnotezen: dolzi ") + value::amount(dolzi) +
                                   QStringLiteral(", pobaruva ") + value::amount(pobaruva) + QStringLiteral("."),
                               QStringLiteral("Nalogot ne e kontiran.")})
        .because(PostingRefusal::Unbalanced);

  finance::Balancing b;
  b.partner = 1;
  b.patnik = 0;
  b.creditDocument = dokument;
  b.debitDocument = dokument;
  b.datIzd = in.datum;
  b.datDos = in.datum;
  j.lines = finance::applyRules(j, finance::PostingRules{finance::Rounding::WholeDenars, b});
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

ResultOf<std::vector<CashDoc>> readJournalDocs(const QSqlDatabase& db, int desk, qint64 dnevnik, int year) {
  const QDate from(year, 1, 1), to(year, 12, 31);
  QSqlQuery q(db);
  Result r = run(q,
                 QStringLiteral("SELECT blaVidDokument, blaBrojDokument, blaPartner, blaPatnik, blaKonto, blaOpis, "
                                "blaOsnov, blaDenari, blaZatvVid, blaDatum FROM dBlagajna "
                                "WHERE blaVidBlagajna = ? AND blaDnevnik = ? AND blaDatum >= ? AND blaDatum <= ? "
                                "ORDER BY blaVidDokument, blaBrojDokument"),
                 {desk, dnevnik, value::dateToDb(from), value::dateToDb(to)});
  if (!r) return r;
  std::vector<CashDoc> docs;
  while (q.next()) {
    CashDoc d;
    d.vidDokument = q.value(0).toInt();
    d.broj = q.value(1).toString();
    d.partner = q.value(2).toLongLong();
    d.patnik = q.value(3).toLongLong();
    d.konto = q.value(4).toString().trimmed();
    d.opis = q.value(5).toString();
    d.osnov = q.value(6).toString();
    d.denari = Money::fromDb(q.value(7));
    d.zatvVid = q.value(8).toInt();
    d.datum = value::dateFromDb(q.value(9));
    docs.push_back(std::move(d));
  }
  return ResultOf<std::vector<CashDoc>>::okWith(std::move(docs));
}

ResultOf<bool> isJournalPosted(const QSqlDatabase& db, int desk, qint64 dnevnik) {
  const QString kind = journalKind(desk);
  if (kind.isEmpty()) return ResultOf<bool>::okWith(false);
  return finance::isPosted(db, kind, dnevnik);
}

ResultOf<finance::Posted> postCashJournal(const QSqlDatabase& db, const finance::Access& access, PostingInput in,
                                          int year, const doc::AsRead& read) {
  if (access.level() < finance::kLevelAdd)
    return Result::refused(QString::fromLatin1(kMsgPostNoRight)).because(PostingRefusal::NoRight);
  if (journalKind(in.desk).isEmpty())
    return Result::refused(QStringLiteral("Nepravilen vid blagajna: ") + QString::number(in.desk))
        .because(PostingRefusal::BadDesk);
  finance::Posted posted;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<bool> done = isJournalPosted(db, in.desk, in.dnevnik);
    if (!done) return done;
    if (done.value)
      return Result::refused(QString::fromLatin1(kMsgPostedAlready)).because(PostingRefusal::Posted);
    if (Result c = doc::stillAsRead(db, read); !c) return c;
    ResultOf<std::vector<CashDoc>> docs = readJournalDocs(db, in.desk, in.dnevnik, year);
    if (!docs) return docs;
    in.docs = std::move(docs.value);
    if (in.docs.empty())
      return Result::refused(QStringLiteral("Blagajnickiot dnevnik nema dokumenti")).because(PostingRefusal::Empty);
    ResultOf<finance::Journal> j = journalLines(in);
    if (!j) return j;
    if (std::any_of(in.docs.begin(), in.docs.end(), [](const CashDoc& d) { return d.patnik == 0; })) {
      CodeCheck unitOne;
      unitOne.need(kUnitOfUnitZero, 1);
      if (Result c = unitOne.run(db); !c) return c;
    }
    ResultOf<finance::Posted> p = finance::postJournal(db, access, j.value);
    if (!p) {
      if (p.refusedBecause(finance::JournalRefusal::Posted))
        return Result::refused(QString::fromLatin1(kMsgPostedAlready)).because(PostingRefusal::Posted);
      return p;
    }
    posted = p.value;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<finance::Posted>::okWith(posted);
}

}  // namespace dx::cashdesk
