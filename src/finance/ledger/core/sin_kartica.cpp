#include "finance/ledger/core/sin_kartica.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"

namespace dx::ledger {

bool sinKontoLength(const QString& konto) { return konto.size() == 3 || konto.size() == 4; }

Result checkSinKonto(const QString& konto) {
  if (sinKontoLength(konto)) return Result::ok();
  return Result::refused(QString::fromLatin1(kMsgSinDolzina), "txtKonto")
      .shownAs(MsgIcon::Information, QString::fromLatin1(kTitleSinDolzina));
}

namespace {

// The account as a key range and the period, with their parameters.
QString sinSelection(const SinFilter& f, QVariantList* params) {
  const cards::KeyRange r = cards::prefixRange(f.konto);
  QString where = "nalKonto >= ?";
  *params << r.lo;
  if (!r.unbounded()) {
    where += " AND nalKonto < ?";
    *params << r.hi;
  }
  where += " AND nalDatum >= ? AND nalDatum <= ?";
  *params << value::dateToDb(f.od) << value::dateToDb(f.doo);
  return where;
}

}  // namespace

SinQuery sinDaysQuery(const Dialect& d, const SinFilter& f) {
  SinQuery q;
  const QString where = sinSelection(f, &q.params);
  // Grouped in the order of the account index, so that the index alone is
  // read and nothing is sorted; the accounts of a day meet in memory.
  const QString sums = QString("SELECT nalKonto, nalDatum, COUNT(*) AS n, %1 AS dolzi, %2 AS pobaruva FROM dNalog "
                               "WHERE %3 GROUP BY nalKonto, nalDatum")
                           .arg(d.rawSum("nalDolzi"), d.rawSum("nalPobaruva"), where);
  q.sql = QString("SELECT s.nalDatum, s.n, %1, %2 FROM (%3) s")
              .arg(d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), sums);
  return q;
}

SinQuery sinDayLinesQuery(const Dialect& d, const SinFilter& f, const QDate& datum, int offset, int limit) {
  SinQuery q;
  QString where = sinSelection(f, &q.params);
  where += " AND nalDatum = ?";
  q.params << value::dateToDb(datum);
  // A line without a document comes first on both engines; documents in
  // the order their texts compare exactly.
  q.sql = QString("SELECT nalDatum, nalVid, nalBroj, nalStavka, nalDokument, nalKonto, nalPartner, nalPatnik, "
                  "nalDolzi, nalPobaruva, nalOpis, nalDatIzd, nalDatDos FROM dNalog WHERE %1 "
                  "ORDER BY nalKonto, CASE WHEN nalDokument IS NULL THEN 0 ELSE 1 END, %2, nalVid, nalBroj, "
                  "nalStavka LIMIT %3 OFFSET %4")
              .arg(where, d.exactOrderKey("nalDokument"))
              .arg(limit)
              .arg(offset);
  return q;
}

ResultOf<SinTotals> readSinTotals(const QSqlDatabase& db, const SinFilter& f) {
  const SinQuery sq = sinDaysQuery(Dialect::of(db), f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sq.sql, sq.params, kTitleGreskaCitanje); !r) return r;
  SinTotals t;
  std::map<QDate, int> days;
  while (q.next()) {
    days[value::dateFromDb(q.value(0))] += q.value(1).toInt();
    t.dolzi += Money::fromDb(q.value(2));
    t.pobaruva += Money::fromDb(q.value(3));
  }
  for (const auto& [datum, n] : days) {
    t.days.push_back(SinDay{datum, n});
    t.lines += n;
  }
  return ResultOf<SinTotals>::okWith(std::move(t));
}

Result SinLines::open(const QSqlDatabase& db, const SinFilter& f) {
  ResultOf<SinTotals> t = readSinTotals(db, f);
  if (!t) return t;
  close();
  connection_ = db.connectionName();
  filter_ = f;
  totals_ = std::move(t.value);
  int start = 0;
  for (const SinDay& d : totals_.days) {
    dayStart_.push_back(start);
    start += d.lines;
  }
  open_ = true;
  return Result::ok();
}

void SinLines::close() {
  open_ = false;
  totals_ = {};
  dayStart_.clear();
  pages_.clear();
  recent_.clear();
  readError_ = Result::ok();
}

const SinLine* SinLines::line(int i) const {
  if (!open_ || i < 0 || i >= count()) return nullptr;
  const int page = i / kPage;
  auto it = pages_.find(page);
  if (it == pages_.end()) {
    if (!readError_.isOk() || !readPage(page)) return nullptr;
    it = pages_.find(page);
  } else {
    recent_.erase(std::find(recent_.begin(), recent_.end(), page));
    recent_.push_back(page);
  }
  const size_t at = static_cast<size_t>(i - page * kPage);
  if (at >= it->second.size() || !it->second[at].datum.isValid()) return nullptr;
  return &it->second[at];
}

bool SinLines::readPage(int page) const {
  const int first = page * kPage;
  const int last = std::min(count(), first + kPage);  // one past
  // The day of the page's first line.
  size_t day = static_cast<size_t>(std::upper_bound(dayStart_.begin(), dayStart_.end(), first) - dayStart_.begin()) - 1;
  std::vector<SinLine> lines;
  lines.reserve(static_cast<size_t>(last - first));
  // The connection by its name: the card holds no handle of its own that
  // would keep a closed company's connection alive.
  const QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.isOpen()) return false;
  const Dialect& d = Dialect::of(db);
  int at = first;
  while (at < last && day < totals_.days.size()) {
    const int offset = at - dayStart_[day];
    const int limit = std::min(last - at, totals_.days[day].lines - offset);
    const SinQuery sq = sinDayLinesQuery(d, filter_, totals_.days[day].datum, offset, limit);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q, sq.sql, sq.params, kTitleGreskaCitanje); !r) {
      readError_ = r;
      return false;
    }
    int read = 0;
    while (q.next()) {
      SinLine l;
      l.datum = value::dateFromDb(q.value(0));
      l.vid = q.value(1).toString();
      l.broj = q.value(2).toLongLong();
      l.stavka = q.value(3).toLongLong();
      l.dokument = q.value(4).toString();
      l.konto = q.value(5).toString();
      l.partner = q.value(6).toLongLong();
      l.patnik = q.value(7).toLongLong();
      l.dolzi = Money::fromDb(q.value(8));
      l.pobaruva = Money::fromDb(q.value(9));
      l.opis = q.value(10).toString();
      l.datIzd = value::dateFromDb(q.value(11));
      l.datDos = value::dateFromDb(q.value(12));
      lines.push_back(std::move(l));
      ++read;
    }
    // A day that lost lines since the card was summed leaves its places
    // empty (no date); the lines of the next day keep theirs.
    lines.resize(lines.size() + static_cast<size_t>(limit - read));
    at += limit;
    ++day;
  }
  while (static_cast<int>(recent_.size()) >= kHeldPages) {
    pages_.erase(recent_.front());
    recent_.erase(recent_.begin());
  }
  pages_[page] = std::move(lines);
  recent_.push_back(page);
  return true;
}

// ---- the print -----------------------------------------------------------------

report::Params sinNaslov(const SinPrintBoxes& b) {
  report::Params r{{"Datum1", value::readDate(b.datPoc)},
                   {"Datum2", value::readDate(b.datZav)},
                   {"Tekst1", b.konto},
                   {"Tekst6", b.imeKonto}};
  for (const char* t : {"Tekst2", "Tekst3", "Tekst4", "Tekst5", "Tekst7"}) r.push_back({t, " "});
  for (int i = 1; i <= 7; ++i) r.push_back({QString("Broj%1").arg(i), 0});
  return r;
}

QString sinFormula(const QString& konto) {
  return QString("left({Dnalog.nalKonto}, %1) = {Naslov.Tekst1} and {Dnalog.nalDatum} >= {Naslov.Datum1} and "
                 "{Dnalog.nalDatum} <= {Naslov.Datum2} ")
      .arg(konto.size());
}

}  // namespace dx::ledger
