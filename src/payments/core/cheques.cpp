#include "payments/core/cheques.h"

#include <QSqlQuery>

#include "common/core/admin.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"

namespace dx::payments {

namespace {

qint64 chequeSetting(const char* key, qint64 fallback) {
  const std::optional<qint64> n = value::readWhole(installationSetting(key));
  return n ? *n : fallback;
}

// The columns of a listed cheque, with its bank's name.
constexpr const char* kChequeColumns =
    "c.cekDatum, c.cekStavka, c.cekBanka, c.cekSerBroj, c.cekTekovna, c.cekIzdaden, c.cekIznos, b.banIme "
    "FROM dCekovi c INNER JOIN dBanka b ON b.banKluc = c.cekBanka";

ResultOf<std::vector<Cheque>> readChequeRows(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
  std::vector<Cheque> out;
  RowReader r(db, sql, params);
  while (r.next()) {
    Cheque c;
    c.datum = value::dateFromDb(r.value(0));
    c.stavka = r.value(1).toLongLong();
    c.banka = r.value(2).toLongLong();
    c.serBroj = r.value(3).toString();
    c.tekovna = r.value(4).toString();
    c.izdaden = r.value(5).toString();
    c.iznos = Money::fromDb(r.value(6));
    c.imeBanka = r.value(7).toString();
    out.push_back(std::move(c));
  }
  if (r.error().isValid()) return Result::dbError(r.error(), kTitleGreskaCitanje);
  return ResultOf<std::vector<Cheque>>::okWith(std::move(out));
}

Result chequeRight(const RightsRow& rights, int level, const char* text) {
  if (chequeLevel(rights) >= level) return Result::ok();
  return Result::refused(text).because(ChequeRefusal::Rights);
}

QVariantList chequeRangeParams(const ChequeRange& r) {
  return {value::dateToDb(r.from), value::dateToDb(r.to), r.bankFrom, r.bankTo};
}

constexpr const char* kChequeRangeWhere =
    " WHERE c.cekDatum >= ? AND c.cekDatum <= ? AND c.cekBanka >= ? AND c.cekBanka <= ?";

}  // namespace

qint64 chequeReceivingBank() { return chequeSetting(kSettingReceivingBank, kDefaultReceivingBank); }
qint64 chequeReceivingAccount() { return chequeSetting(kSettingReceivingAccount, kDefaultReceivingAccount); }

int chequeLevel(const RightsRow& rights) {
  return std::max(rights.level("dozVirmani"), rights.level("dozBlagajna"));
}

ResultOf<std::vector<Cheque>> readChequeDay(const QSqlDatabase& db, const QDate& day) {
  return readChequeRows(db, QString("SELECT %1 WHERE c.cekDatum = ? ORDER BY c.cekStavka DESC").arg(kChequeColumns),
                     {value::dateToDb(day)});
}

ResultOf<qint64> highestChequeLine(const QSqlDatabase& db, const QDate& day) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT MAX(cekStavka) FROM dCekovi WHERE cekDatum = ?", {value::dateToDb(day)},
                     kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<qint64>::okWith(q.next() ? q.value(0).toLongLong() : 0);
}

Money totalOf(const std::vector<Cheque>& cheques) {
  Money total;
  for (const Cheque& c : cheques) total += c.iznos;
  return total;
}

ResultOf<qint64> saveCheque(const QSqlDatabase& db, const RightsRow& rights, const QDate& day, qint64 counter,
                            std::optional<qint64> changing, const ChequeInput& in) {
  if (Result r = chequeRight(rights, changing ? 3 : 2, changing ? kChequeRefusedChange : kChequeRefusedAdd); !r)
    return r;
  if (!day.isValid())
    return Result::refused(kChequeBadDay, "txtDatum")
        .shownAs(MsgIcon::Question, kChequeBadDayTitle)
        .because(ChequeRefusal::Day);
  const std::optional<qint64> bank = value::readWhole(in.banka);
  if (!bank || *bank <= kBankRangeLow || *bank >= kBankRangeHigh)
    return Result::refused(kChequeBadBank, "txtBanka").because(ChequeRefusal::Bank);
  const QString typedAmount = in.iznos.trimmed().isEmpty() ? QStringLiteral("0") : in.iznos;
  const std::optional<Money> amount = Money::parse(typedAmount);
  if (!amount) return Result::refused(kChequeBadAmount, "txtIznos").because(ChequeRefusal::Amount);
  if (amount->isZero())
    return Result::refused(kChequeNoAmount, "txtIznos").shownAs(MsgIcon::Question).because(ChequeRefusal::Amount);

  qint64 line = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result b = run(q, "SELECT 1 FROM dBanka WHERE banKluc = ?", {*bank}); !b) return b;
    if (!q.next()) return Result::refused(kChequeNoBank, "txtBanka").because(ChequeRefusal::Bank);
    const ResultOf<qint64> highest = highestChequeLine(db, day);
    if (!highest) return highest;
    line = std::max(counter, highest.value) + 1;
    const QVariantList values{*bank, in.serBroj, in.tekovna, in.izdaden, amount->toDb()};
    if (!changing) {
      QVariantList all{value::dateToDb(day), line};
      all += values;
      return run(q,
                 "INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekSerBroj, cekTekovna, cekIzdaden, cekIznos) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 all);
    }
    QVariantList all{line};
    all += values;
    all << value::dateToDb(day) << *changing;
    if (Result u = run(q,
                       "UPDATE dCekovi SET cekStavka = ?, cekBanka = ?, cekSerBroj = ?, cekTekovna = ?, "
                       "cekIzdaden = ?, cekIznos = ? WHERE cekDatum = ? AND cekStavka = ?",
                       all);
        !u)
      return u;
    if (q.numRowsAffected() != 1) return Result::refused(kChequeGone).because(ChequeRefusal::Gone);
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<qint64>::okWith(line);
}

Result deleteCheque(const QSqlDatabase& db, const RightsRow& rights, const QDate& day, qint64 line) {
  if (Result r = chequeRight(rights, 4, kChequeRefusedDelete); !r) return r;
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        if (Result d = run(q, "DELETE FROM dCekovi WHERE cekDatum = ? AND cekStavka = ?",
                           {value::dateToDb(day), line}, kTitleGreskaBrisenje);
            !d)
          return d;
        if (q.numRowsAffected() != 1) return Result::refused(kChequeGone).because(ChequeRefusal::Gone);
        return Result::ok();
      },
      kTitleGreskaBrisenje);
}

namespace {

// The count and total of the range's cheques whose bank is known, from
// `from` (the cheques or the sums kept per day and bank); the third column
// marks sums kept past their limit.
ResultOf<ChequeSummary> summaryOf(const QSqlDatabase& db, const QString& sql, const ChequeRange& range,
                                  bool* beyond) {
  QSqlQuery q(db);
  if (Result r = run(q, sql, chequeRangeParams(range), kTitleGreskaCitanje); !r) return r;
  ChequeSummary s;
  if (q.next()) {
    s.count = q.value(0).toInt();
    s.total = Money::fromDb(q.value(1));
    *beyond = q.value(2).toLongLong() != 0;
  }
  return ResultOf<ChequeSummary>::okWith(s);
}

}  // namespace

ResultOf<ChequeSummary> summarizeChequeRange(const QSqlDatabase& db, const ChequeRange& range) {
  const Dialect& d = Dialect::of(db);
  // From the sums the database keeps per day and bank; from the cheques
  // themselves only when a day's total went past the limit.
  bool beyond = false;
  ResultOf<ChequeSummary> s = summaryOf(
      db,
      QString("SELECT CAST(COALESCE(SUM(z.ckBroj), 0) AS BIGINT), %1, MAX(z.ckIzvan) FROM dCekoviZbir z "
              "INNER JOIN dBanka b ON b.banKluc = z.ckBanka WHERE z.ckDatum >= ? AND z.ckDatum <= ? AND "
              "z.ckBanka >= ? AND z.ckBanka <= ?")
          .arg(d.sumMoney("z.ckIznos")),
      range, &beyond);
  if (!s || !beyond) return s;
  return summaryOf(db,
                   QString("SELECT COUNT(*), %1, 0 FROM dCekovi c INNER JOIN dBanka b ON b.banKluc = c.cekBanka%2")
                       .arg(d.sumMoney("c.cekIznos"), kChequeRangeWhere),
                   range, &beyond);
}

Result ChequeRows::openDay(const QSqlDatabase& db, const QDate& day) {
  // A read that fails leaves the list as it was.
  ResultOf<std::vector<Cheque>> read = readChequeDay(db, day);
  if (!read) return read;
  clear();
  rows_ = std::move(read.value);
  summary_ = {static_cast<int>(rows_.size()), totalOf(rows_)};
  return Result::ok();
}

Result ChequeRows::openRange(const QSqlDatabase& db, const ChequeRange& range) {
  clear();
  const ResultOf<ChequeSummary> s = summarizeChequeRange(db, range);
  if (!s) return s;
  db_ = db;
  filter_ = range;
  summary_ = s.value;
  atEnd_ = false;
  Result err;
  fetchMore(&err);
  return err;
}

void ChequeRows::clear() {
  rows_.clear();
  atEnd_ = true;
  summary_ = {};
}

bool ChequeRows::fetchMore(Result* error) {
  if (atEnd_) return false;
  QString after;
  QVariantList params = chequeRangeParams(filter_);
  if (!rows_.empty()) {
    // The rows after the last one read, by the key's order.
    after = " AND (c.cekDatum > ? OR (c.cekDatum = ? AND c.cekStavka > ?))";
    const QVariant d = value::dateToDb(rows_.back().datum);
    params << d << d << rows_.back().stavka;
  }
  // Along the key (day and line), the banks tested on the way: a file
  // would else take the banks' index and sort every cheque of the range.
  const QString bank = Dialect::of(db_).testedOnly("c.cekBanka");
  ResultOf<std::vector<Cheque>> page = readChequeRows(
      db_, QString("SELECT %1 WHERE c.cekDatum >= ? AND c.cekDatum <= ? AND %2 >= ? AND %2 <= ?%3 "
                   "ORDER BY c.cekDatum, c.cekStavka LIMIT %4")
               .arg(kChequeColumns, bank, after)
               .arg(kPage),
      params);
  return takePage(std::move(page), error);
}

ResultOf<int> deleteChequeRange(const QSqlDatabase& db, const RightsRow& rights, const ChequeRange& range,
                                const ChequeSummary& listed) {
  if (Result r = chequeRight(rights, 4, kChequeRefusedDelete); !r) return r;
  int deleted = 0;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        const ResultOf<ChequeSummary> now = summarizeChequeRange(db, range);
        if (!now) return Result(now).underTitle(kTitleGreskaBrisenje);
        if (now.value.count != listed.count || now.value.total != listed.total)
          return Result::refused(kChequeRangeChanged).because(ChequeRefusal::RangeChanged);
        QSqlQuery q(db);
        if (Result d = run(q,
                           "DELETE FROM dCekovi WHERE cekDatum >= ? AND cekDatum <= ? AND cekBanka >= ? AND "
                           "cekBanka <= ? AND EXISTS (SELECT 1 FROM dBanka b WHERE b.banKluc = dCekovi.cekBanka)",
                           chequeRangeParams(range), kTitleGreskaBrisenje);
            !d)
          return d;
        deleted = q.numRowsAffected();
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

ResultOf<OwnCompanyRow> readOwnCompanyRow(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT dobIme1, dobZiro, dobDanBroj FROM dDobkup WHERE dobKluc = 1", {}, kTitleGreskaCitanje);
      !r)
    return r;
  OwnCompanyRow own;
  if (q.next()) {
    own.found = true;
    own.ime = q.value(0).toString();
    own.ziro = q.value(1).toString();
    own.danBroj = q.value(2).toString();
  }
  return ResultOf<OwnCompanyRow>::okWith(own);
}

report::Params chequeListParams(const ChequeRange& range, const OwnCompanyRow& own) {
  report::Params p{{"Datum1", range.from}, {"Datum2", range.to}, {"Broj1", range.bankFrom},
                   {"Broj2", range.bankTo}, {"Broj3", 0},          {"Broj4", 0},
                   {"Broj5", 0},           {"Broj6", 0}};
  if (own.found) {
    p.emplace_back("Tekst1", own.ime);
    p.emplace_back("Tekst2", own.ziro);
    p.emplace_back("Tekst3", own.danBroj);
  }
  return p;
}

report::Params chequePayInParams(qint64 bank, const QString& bankName, Money total, const OwnCompanyRow& own) {
  const Money account = bank == chequeReceivingBank() ? Money::fromDenars(chequeReceivingAccount()) : Money();
  return {{"Broj1", bank},          {"Broj2", kChequePayInCode}, {"Iznos1", total},
          {"Iznos3", account},      {"Tekst1", " "},             {"Tekst2", kChequePayInText},
          {"Tekst3", " "},          {"Tekst4", own.ime},         {"Tekst5", " "},
          {"Tekst6", bankName},     {"Tekst7", own.ziro}};
}

namespace {

ResultOf<report::Launch> chequeListLaunch(const QSqlDatabase& db, const ChequeRange& range, const char* templ,
                                    const QString& sort1, const QString& sort2, const QString& sort3) {
  const ResultOf<OwnCompanyRow> own = readOwnCompanyRow(db);
  if (!own) return own;
  report::Launch l = report::Launch::forSession(templ);
  l.dataFiles[0] = report::companyData();
  l.naslov = chequeListParams(range, own.value);
  l.sortFields = {sort1, sort2, sort3, QString()};
  l.formula = kChequeRangeFormula;
  return ResultOf<report::Launch>::okWith(l);
}

}  // namespace

ResultOf<report::Launch> chequeReviewLaunch(const QSqlDatabase& db, const ChequeRange& range) {
  return chequeListLaunch(db, range, kTemplateChequeReview, "+{dCekovi.cekDatum}", "+{dCekovi.cekBanka}",
                    "+{dCekovi.cekStavka}");
}

ResultOf<report::Launch> chequeSpecLaunch(const QSqlDatabase& db, const ChequeRange& range) {
  return chequeListLaunch(db, range, kTemplateChequeSpec, "+{dCekovi.cekBanka}", "+{dCekovi.cekStavka}", QString());
}

ResultOf<report::Launch> chequePayInLaunch(const QSqlDatabase& db, const ChequeRange& range) {
  const ResultOf<OwnCompanyRow> own = readOwnCompanyRow(db);
  if (!own) return own;
  // The amount as the cheques stand now.
  const ResultOf<ChequeSummary> cheques = summarizeChequeRange(db, range);
  if (!cheques) return cheques;
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT banIme FROM dBanka WHERE banKluc = ?", {range.bankFrom}, kTitleGreskaCitanje); !r)
    return r;
  const QString bankName = q.next() ? q.value(0).toString() : QString(" ");
  report::Launch l = report::Launch::forSession(kTemplateChequePayIn);
  l.title.clear();
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::companyData();
  l.naslov = chequePayInParams(range.bankFrom, bankName, cheques.value.total, own.value);
  return ResultOf<report::Launch>::okWith(l);
}

}  // namespace dx::payments
