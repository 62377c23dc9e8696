#include "finance/openitems/core/open_items.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/flight.h"
#include "common/core/db/kept.h"
#include "common/core/db/row_reader.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"
#include "finance/openitems/core/items_writer.h"

namespace dx::openitems {

namespace {

constexpr int kKey = 20;
constexpr const char* kPartnerNameSql = "SELECT dobKluc, dobIme1 FROM dDobkup WHERE dobKluc = ?";

Rules baseRules() { return Rules{}; }

std::optional<Writer>& lastWriter() {
  static std::optional<Writer> w;
  return w;
}

int& writes() {
  static int n = 0;
  return n;
}

// Partner and unit names, read once for a computation.
struct Names {
  QHash<qint64, QString> partneri, patnici;
  QString partner(qint64 k) const { return partneri.value(k, QStringLiteral(" ")); }
  QString patnik(qint64 k) const { return patnici.value(k, QStringLiteral(" ")); }
};

// The lowest and the highest account beginning with `prefix`: each seeks
// one end of the account index, where both in one query read the whole range.
QString accountEndsSql(const QString& prefix, QVariantList& values) {
  const cards::KeyRange k = cards::prefixRange(prefix);
  QString range = "FROM dNalog WHERE nalKonto >= ?";
  values << k.lo;
  if (!k.unbounded()) {
    range += " AND nalKonto < ?";
    values << k.hi;
  }
  const QVariantList once = values;
  values << once;
  return "SELECT (SELECT MIN(nalKonto) " + range + "), (SELECT MAX(nalKonto) " + range + ")";
}

QString oneAccountOf(const Flight::Answer& a) {
  return a.hasRow() && !a.value(0).isNull() && a.value(0).toString() == a.value(1).toString() ? a.value(0).toString()
                                                                                                : QString();
}

}  // namespace

namespace {

// How the read of the lines names their account.
enum class AccountTest {
  Selected,  // the one account of the selection, else the prefix's range
  Lowest,    // the lowest account beginning with the prefix, found by the statement itself
};

QString linesSql(const Dialect& d, const Selection& s, const Rules& rules, AccountTest test, QVariantList& values) {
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
    QString range = "nalKonto >= ?";
    values << k.lo;
    if (!k.unbounded()) {
      range += " AND nalKonto < ?";
      values << k.hi;
    }
    // The lowest account seeks one end of the index, and the lines of that
    // one account follow it, where the range would walk every account's
    // lines for those of one partner.
    sql += test == AccountTest::Lowest ? "nalKonto = (SELECT MIN(nalKonto) FROM dNalog WHERE " + range + ")" : range;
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

}  // namespace

QString openItemsSql(const Dialect& d, const Selection& s, const Rules& rules, QVariantList& values) {
  return linesSql(d, s, rules, AccountTest::Selected, values);
}

ResultOf<QString> singleAccount(const QSqlDatabase& db, const QString& prefix) {
  Flight f(db);
  QVariantList values;
  const QString sql = accountEndsSql(prefix, values);
  const int ends = f.add(sql, values);
  QSqlError e;
  if (!f.run(&e)) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<QString>::okWith(oneAccountOf(f.answer(ends)));
}

namespace {

// The places of the columns openItemsSql() reads.
enum Column { cVid, cBroj, cStavka, cDokument, cPartner, cDolzi, cPobaruva, cDatIzd, cDatDos, cDeviza, cPatnik, kColumns };

QString textOf(const StoredValue& v) {
  return v.kind() == StoredValue::Kind::Text ? v.textValue() : v.variant().toString();
}

QDate dateOf(const StoredValue& v) {
  if (v.isNull()) return {};
  return value::dateFromDb(v.kind() == StoredValue::Kind::Text ? QVariant(v.textValue()) : v.variant());
}

// Every partner's name, in a table by key.
Result readAllPartners(const QSqlDatabase& company, QHash<qint64, QString>& names) {
  RowReader all(company, "SELECT dobKluc, dobIme1 FROM dDobkup", {});
  StoredValue v[2];
  while (all.next()) {
    all.values(0, 2, v);
    names.insert(v[0].longValue(), textOf(v[1]));
  }
  if (all.error().isValid()) return Result::dbError(all.error(), kTitleGreskaCitanje);
  return Result::ok();
}

// The partners' names read in the order of their keys, beside lines that
// come in the partners' order: each name is asked for in turn, and found
// among the next rows, without a table of every partner.  A partner asked
// for out of that order (a line whose partner the order places elsewhere)
// turns it into that table.
class NamesInOrder {
 public:
  explicit NamesInOrder(const QSqlDatabase& company)
      : company_(company),
        rows_(company, "SELECT dobKluc, dobIme1 FROM dDobkup ORDER BY " + Dialect::of(company).orderKey("dobKluc"), {},
              RowReader::Statement::Kept) {}

  QString of(qint64 partner) {
    if (asked_ && partner == last_) return lastName_;
    if (all_) return all_->value(partner, QStringLiteral(" "));
    if (asked_ && partner < last_) {
      all_.emplace();
      if (Result r = readAllPartners(company_, *all_); !r && !failed_) failed_ = r;
      return all_->value(partner, QStringLiteral(" "));
    }
    while (!ended_ && (!held_ || key_ < partner)) {
      if (!rows_.next()) {
        ended_ = true;
        held_ = false;
        if (rows_.error().isValid() && !failed_) failed_ = Result::dbError(rows_.error(), kTitleGreskaCitanje);
        break;
      }
      rows_.values(0, 2, v_);
      key_ = v_[0].longValue();
      name_ = textOf(v_[1]);
      held_ = true;
    }
    asked_ = true;
    last_ = partner;
    lastName_ = held_ && key_ == partner ? name_ : QStringLiteral(" ");
    return lastName_;
  }
  // The failure of a read of the names; none while all is well.
  const std::optional<Result>& failed() const { return failed_; }

 private:
  QSqlDatabase company_;
  RowReader rows_;
  StoredValue v_[2];
  bool held_ = false, ended_ = false, asked_ = false;
  qint64 key_ = 0, last_ = 0;
  QString name_, lastName_;
  std::optional<QHash<qint64, QString>> all_;
  std::optional<Result> failed_;
};

// One item as it is formed: its sums, and what its first line said.
struct Running {
  qint64 partner = 0;
  QString dokument;  // as the last line has it
  QString key;
  Money dolzi, pobaruva;
  bool firstKept = false;
  StoredValue vid1, broj1, datIzd1, datDos1;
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

QString documentKey(const QString& dokument, int pad) {
  // (dokument + pad blanks).left(20), made at once.
  const qsizetype taken = std::min<qsizetype>(dokument.size(), kKey);
  const qsizetype blanks = std::min<qsizetype>(pad, kKey - taken);
  QString key(taken + blanks, Qt::Uninitialized);
  QChar* out = key.data();
  std::copy_n(dokument.constData(), taken, out);
  std::fill_n(out + taken, blanks, QChar(u' '));
  return key;
}

namespace {

// The items of the selection; written into datIOS as they are formed when
// `naslov` is given, else only handed back.
ResultOf<Outcome> formItems(const QSqlDatabase& company, const QSqlDatabase* naslov, const Selection& s,
                            const Rules& rules, std::vector<Item>* kept, Progress& progress) {
  // The items as formed; the writer reads them where they stand, so they
  // outlive it.
  ItemBlocks items;
  // datIOS is emptied and written on a connection of its own while the
  // lines are read.
  std::optional<ItemsWriter> writer;
  if (naslov) writer.emplace(*naslov, rules.writeDeviza, s.partner == 0);
  const bool server = Dialect::of(company).isServer();
  // One partner's name on a file is looked up once its lines are read (a
  // look-up of the partner just before slows the read of its lines there);
  // on a server it goes with the rest, in one request.
  const bool nameAfter = s.partner > 0 && !server;
  // One partner's lines on a server go in that request too, read as those
  // of the prefix's lowest account: they are few, and when the prefix holds
  // only that account (the ends say so) nothing waits for the ends.
  const bool linesWithNames = s.partner > 0 && server;
  // The names, the account's ends and one partner's lines in one request.
  Flight names(company);
  const int partneri = s.partner > 0 && !nameAfter ? names.add(kPartnerNameSql, {s.partner}) : -1;
  const int patnici = names.add("SELECT patKluc, patIme FROM dPatnik");
  QVariantList endValues;
  const QString endsSql = accountEndsSql(s.konto, endValues);
  const int ends = names.add(endsSql, endValues);
  QVariantList values;
  QString sql;
  // One partner's lines on a server, read after the flight in its request,
  // each value made straight from the server's answer; the server sorts
  // them before it sends the first, so they are taken whole.  The plan of
  // one partner's lines by account, partner and date serves any partner
  // and period: the server keeps it with the statement instead of planning
  // the read anew at every Show (a large part of the read's time).
  std::optional<RowReader> lines;
  if (linesWithNames) {
    sql = linesSql(Dialect::of(company), s, rules, AccountTest::Lowest, values);
    lines.emplace(names, sql, values, RowReader::Statement::KeptWithPlan, RowReader::Arrival::Whole);
    if (lines->error().isValid()) return Result::dbError(lines->error(), kTitleGreskaCitanje);
  } else if (QSqlError e; !names.run(&e)) {
    return Result::dbError(e, kTitleGreskaCitanje);
  }
  Names n;
  if (partneri >= 0) {
    n.partneri.reserve(static_cast<qsizetype>(names.answer(partneri).rows.size()));
    for (const QVariantList& r : names.answer(partneri).rows) n.partneri.insert(r[0].toLongLong(), r[1].toString());
  }
  for (const QVariantList& r : names.answer(patnici).rows) n.patnici.insert(r[0].toLongLong(), r[1].toString());
  // Every partner's name: read beside the lines in the partners' order
  // where the lines come in that order, else all of them first.
  std::optional<NamesInOrder> inOrder;
  if (s.partner == 0 && !rules.unitFirst) {
    inOrder.emplace(company);
  } else if (s.partner == 0) {
    if (Result r = readAllPartners(company, n.partneri); !r) return r;
  }
  Selection sel = s;
  sel.onlyKonto = oneAccountOf(names.answer(ends));
  // The lines read with the names are the selection's when the prefix holds
  // one account (or none); else they are read anew, over the range.
  const bool linesHeld = lines && (!sel.onlyKonto.isEmpty() || names.answer(ends).value(0).isNull());
  if (!linesHeld) {
    values.clear();
    sql = openItemsSql(Dialect::of(company), sel, rules, values);
    // The same read again at the next Show: kept prepared.
    lines.reset();
    lines.emplace(company, sql, values, RowReader::Statement::Kept);
  }
  Outcome out;
  {
    // The row read and the one before it, in turns: an item is closed with
    // the values of its last line, read before the line that ends it.
    StoredValue rowA[kColumns], rowB[kColumns];
    StoredValue* row = rowA;
    StoredValue* prev = rowB;
    auto close = [&](const Running& it, const StoredValue* last) {
      if (!rules.writeSettled && it.dolzi == it.pobaruva) return;
      Item i;
      // The ageing: when the last line is a credit of an item that has a
      // debit, the item shows the journal and dates of its first (debit) line.
      const bool first =
          rules.firstLineRule && it.lines > 1 && it.lastPobaruva > Money() && !it.dolzi.isZero() && it.firstKept;
      i.vidNalog = textOf(first ? it.vid1 : last[cVid]);
      i.brojNalog = (first ? it.broj1 : last[cBroj]).longValue();
      i.datum = dateOf(first ? it.datIzd1 : last[cDatIzd]);
      i.dospeva = dateOf(first ? it.datDos1 : last[cDatDos]);
      i.stavka = last[cStavka].longValue();
      if (rules.daysPastDue) {
        if (i.dospeva.isValid()) {
          // Days past due are a 32-bit count.
          const qint64 d = std::clamp<qint64>(i.dospeva.daysTo(s.doo), INT32_MIN, INT32_MAX);
          i.stavka = d == 0 ? 1 : d;
        } else {
          i.stavka = 0;
          ++out.withoutDueDate;
        }
      } else if (!i.dospeva.isValid()) {
        ++out.withoutDueDate;
      }
      i.redenBroj = ++out.rows;
      i.partner = it.partner;
      i.imePartner = inOrder ? inOrder->of(it.partner) : n.partner(it.partner);
      i.patnik = last[cPatnik].longValue();
      i.imePatnik = n.patnik(i.patnik);
      i.brojDok = it.key;
      if (rules.writeDeviza) i.deviza = rules.devizi ? textOf(last[cDeviza]) : QStringLiteral("MKD");
      i.dolzi = it.dolzi;
      i.pobaruva = it.pobaruva;
      out.dolzi += it.dolzi;
      out.pobaruva += it.pobaruva;
      const Item& stored = items.push(std::move(i));
      if (!nameAfter && writer) writer->add(stored);
    };
    Running it;
    bool open = false;
    progress.begin(QString::fromLatin1(kStepReadLines), 0);
    qint64 read = 0;
    // The line in `row` into its item.
    auto take = [&] {
      const qint64 partner = row[cPartner].longValue();
      const QString dokument = textOf(row[cDokument]);
      // The key is cut anew only when the document's text changes.
      if (!open || partner != it.partner ||
          (dokument != it.dokument && documentKey(dokument, rules.pad) != it.key)) {
        if (open) close(it, prev);
        it = Running{};
        it.partner = partner;
        it.key = documentKey(dokument, rules.pad);
        open = true;
      }
      it.dokument = dokument;
      const Money d = row[cDolzi].money(), c = row[cPobaruva].money();
      it.dolzi += d;
      it.pobaruva += c;
      it.lastPobaruva = c;
      if (++it.lines == 1 && !d.isZero()) {
        it.firstKept = true;
        it.vid1 = row[cVid];
        it.broj1 = row[cBroj];
        it.datIzd1 = row[cDatIzd];
        it.datDos1 = row[cDatDos];
      }
      std::swap(row, prev);
    };
    while (lines->next()) {
      // Stopped while reading: nothing is written.
      if ((++read & 1023) == 0 && !progress.at(read)) return stoppedNothingWritten();
      lines->values(0, kColumns, row);
      take();
    }
    if (lines->error().isValid()) return Result::dbError(lines->error(), kTitleGreskaCitanje);
    if (open) close(it, prev);
  }
  if (inOrder && inOrder->failed()) return *inOrder->failed();

  if (nameAfter) {
    QSqlError e;
    KeptQuery q = runKept(company, kPartnerNameSql, {s.partner}, &e);
    if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
    if (q->next()) n.partneri.insert(q->value(0).toLongLong(), q->value(1).toString());
    q.release();
    items.forEach([&](Item& i) {
      i.imePartner = n.partner(i.partner);
      if (writer) writer->add(i);
    });
  }

  std::vector<Item> all;
  if (writer) {
    // The rows for the prints, written beside the read as they were formed.
    progress.begin(QString::fromLatin1(kStepWriteItems), qint64(items.size()));
    ++writes();
    if (writer->writesAtCommit()) all = items.take();
    const Result written = writer->commit(all, progress);
    // A failed computation leaves datIOS as it was, or empty: no window's.
    lastWriter() = written ? std::optional<Writer>(rules.writer) : std::nullopt;
    if (!written) return written;
  }
  if (kept) *kept = items.size() > 0 ? items.take() : std::move(all);
  return ResultOf<Outcome>::okWith(out);
}

}  // namespace

ResultOf<Outcome> formOpenItems(const QSqlDatabase& company, const QSqlDatabase& naslov, const Selection& s,
                                const Rules& rules, std::vector<Item>* kept, Progress& progress) {
  return formItems(company, &naslov, s, rules, kept, progress);
}

ResultOf<Outcome> holdOpenItems(const QSqlDatabase& company, const Selection& s, const Rules& rules,
                                std::vector<Item>* held, Progress& progress) {
  return formItems(company, nullptr, s, rules, held, progress);
}

Result writeHeldItems(const QSqlDatabase& naslov, const std::vector<Item>& held, const Rules& rules,
                      Progress& progress) {
  ItemsWriter writer(naslov, rules.writeDeviza);
  progress.begin(QString::fromLatin1(kStepWriteItems), qint64(held.size()));
  ++writes();
  const Result written = writer.commit(held, progress);
  lastWriter() = written ? std::optional<Writer>(rules.writer) : std::nullopt;
  return written;
}

int datIosWrites() { return writes(); }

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

Ageing ageBuckets(const std::vector<Item>& items, qint64 k1, qint64 k2, qint64 k3) {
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
  for (const Item& i : items) {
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
  if (open) a.rows.push_back(row);
  return a;
}

ResultOf<Ageing> ageBuckets(const QSqlDatabase& naslov, qint64 k1, qint64 k2, qint64 k3) {
  QSqlQuery q(naslov);
  q.setForwardOnly(true);
  if (Result r = run(q, QString(kItemColumns) + " ORDER BY RedenBroj", {}, kTitleGreskaCitanje); !r) return r;
  std::vector<Item> items;
  while (q.next()) items.push_back(itemFrom(q));
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  return ResultOf<Ageing>::okWith(ageBuckets(items, k1, k2, k3));
}

}  // namespace dx::openitems
