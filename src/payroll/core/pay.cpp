#include "payroll/core/pay.h"

#include <QDate>
#include <QSqlQuery>
#include <map>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_store.h"
#include "payroll/core/units.h"

namespace dx::payroll {

namespace {

// The exemption and minimal gross by year; the last row is every later year.
struct YearRow {
  int godina;
  std::int64_t osloboduvanje;
  std::int64_t minPIO;  // 0: unchanged
};
constexpr YearRow kYears[] = {{2006, 2966, 0},     {2007, 3064, 0},     {2008, 3294, 0},    {2009, 7000, 0},
                              {2010, 7035, 29829}, {2011, 7316, 30349}, {2012, 7470, 30591}, {2013, 7269, 30595}};

constexpr const char* kMesecColumns =
    "mesGodina, mesMesec, mesBroj, mesCasovi, mesKonecna, mesMinPIO, mesMinZdravstvo, mesDoplataZdravstvo, "
    "mesDoplataDopolnZdrav, mesKoeficient, mesVrednostBod, mesHrana, mesPrevoz, mesMleko, mesOsloboduvanje";

QVariantList monthValues(const MonthParams& m) {
  return {m.key.godina,
          m.key.mesec,
          m.key.broj,
          m.casovi,
          value::yesNoToDb(m.konecna),
          m.minPIO.toDb(),
          maximumBase(m.key.godina, m.minPIO).toDb(),
          m.doplataZdravstvo.toDb(),
          m.doplataDopolnZdrav.toDb(),
          m.koeficient,
          m.vrednostBod.toDb(),
          m.hrana.toDb(),
          m.prevoz.toDb(),
          m.procent,
          m.osloboduvanje.toDb()};
}

// The save of a month inside the caller's transaction.
ResultOf<bool> writeMonth(const QSqlDatabase& db, const MonthParams& m, bool change) {
  if (!(m.minPIO > Money() && m.key.mesec > 0 && m.key.godina > 0 && m.casovi > 0 && m.vrednostBod > Money()))
    return ResultOf<bool>::okWith(false);
  QSqlQuery q(db);
  const QVariantList key{m.key.godina, m.key.mesec, m.key.broj};
  if (Result r = run(q, "SELECT COUNT(*) FROM dMesec WHERE mesGodina = ? AND mesMesec = ? AND mesBroj = ?", key,
                     kTitleGreskaCitanje);
      !r)
    return r;
  const bool exists = q.next() && q.value(0).toLongLong() > 0;
  q.finish();
  if (!change && exists) return Result::refused(kMsgMonthSaved).shownAs(MsgIcon::Information);
  if (change && !exists) return Result::refused(kMsgMonthGone).shownAs(MsgIcon::Information);
  QVariantList v = monthValues(m);
  if (change) {
    const QStringList cols = QString(kMesecColumns).split(", ");
    QStringList sets;
    for (int i = 3; i < cols.size(); ++i) sets << cols[i] + " = ?";
    QVariantList u = v.mid(3);
    u += key;
    if (Result r = run(q,
                       "UPDATE dMesec SET " + sets.join(", ") +
                           " WHERE mesGodina = ? AND mesMesec = ? AND mesBroj = ?",
                       u);
        !r)
      return r;
  } else if (Result r = run(q,
                            QString("INSERT INTO dMesec (%1) VALUES (%2)")
                                .arg(kMesecColumns, QStringList(v.size(), "?").join(", ")),
                            v);
             !r) {
    return r;
  }
  return ResultOf<bool>::okWith(true);
}

QString refusedEmployee(qint64 kluc, const QString& ime, const QString& prezime) {
  return QString::number(kluc) + " - " + ime + " " + prezime;
}

}  // namespace

ResultOf<PayState> payState(const QSqlDatabase& db, const PayKey& key) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT COUNT(*), SUM(CASE WHEN plaNetoPlata > 0 THEN 1 ELSE 0 END) FROM dPlata "
                     "WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?",
                     {key.godina, key.mesec, key.broj}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next() || q.value(0).toLongLong() == 0) return ResultOf<PayState>::okWith(PayState::NotPrepared);
  return ResultOf<PayState>::okWith(q.value(1).toLongLong() > 0 ? PayState::Calculated : PayState::Prepared);
}

ResultOf<bool> isPayPosted(const QSqlDatabase& db, const PayKey& key) {
  return finance::isPosted(db, QString::fromLatin1(kPayJournalKind), key.mesec);
}

std::optional<Result> payClosedRefusal(const QSqlDatabase& db, const PayKey& key) {
  const QDate first(key.godina, key.mesec, 1);
  QSqlError error;
  const access::LockState lock = first.isValid() ? access::zabranaStatus(db, first, &error) : access::LockState::Open;
  // A lock that cannot be read (the server out of reach) is told as the
  // failed read it is; nothing is written either way.
  if (lock == access::LockState::Error && error.isValid()) return Result::dbError(error, kTitleGreskaCitanje);
  if (lock != access::LockState::Open)
    return Result::refused(access::kMsgPeriodLockedChange).shownAs(MsgIcon::Information);
  ResultOf<bool> posted = isPayPosted(db, key);
  if (!posted) return Result(posted);
  if (posted.value) return Result::refused(kMsgPayPosted).shownAs(MsgIcon::Information);
  return std::nullopt;
}

MonthParams newMonthParams(int godina, int mesec) {
  MonthParams m;
  m.key = {godina, mesec, 1};
  m.minPIO = Money::fromDenars(29829);
  m.vrednostBod = Money::fromDenars(1);
  m.osloboduvanje = Money::fromDenars(7269);
  return m;
}

std::optional<YearDefaults> yearDefaults(int godina) {
  const YearRow& later = kYears[std::size(kYears) - 1];
  for (const YearRow& y : kYears)
    if (y.godina == godina || (&y == &later && godina > later.godina)) {
      YearDefaults d;
      d.osloboduvanje = Money::fromDenars(y.osloboduvanje);
      if (y.minPIO > 0) d.minPIO = Money::fromDenars(y.minPIO);
      return d;
    }
  return std::nullopt;
}

void applyYearDefaults(MonthParams& m, const YearDefaults& d) {
  m.osloboduvanje = d.osloboduvanje;
  if (d.minPIO) m.minPIO = *d.minPIO;
}

Money maximumBase(int godina, Money minPIO) {
  return minPIO.timesRatio(1, godina >= 2012 ? 6 : 4, 1, 0).value_or(Money::overflow());
}

Money minimumBase(Money minPIO, double procent) {
  return minPIO.timesRatio(procent, 1, 100, 0).value_or(Money::overflow());
}

int monthHours(int godina, int mesec) {
  Firma& f = firma();
  f.CasoviGodina = godina;
  f.CasoviMesec = mesec;
  PresmetajCasovi();
  return f.RabotniCasovi;
}

ResultOf<RateSums> rateSums(const QSqlDatabase& db, int opstina) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT oprPridones, oprProcent FROM dOpstinPrid WHERE oprOpstina = ? ORDER BY oprPridones",
                     {opstina}, kTitleGreskaCitanje);
      !r)
    return r;
  RateSums s;
  std::int64_t below = 0, above = 0;
  while (q.next()) {
    const int code = q.value(0).toInt();
    const Percent p = Percent::fromDouble(q.value(1).toDouble());
    if (code < 30) below += p.raw();
    if (code > 90) above += p.raw();
    if (code >= 1 && code <= 4) s.r[code - 1] = p;
  }
  s.below30 = Percent::fromRaw(below);
  s.above90 = Percent::fromRaw(above);
  return ResultOf<RateSums>::okWith(s);
}

ResultOf<int> firstUnitMunicipality(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT ediOpstina FROM dDelEdinica ORDER BY ediKluc", {}, kTitleGreskaCitanje); !r) return r;
  return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : 0);
}

ResultOf<int> unitOneMunicipality(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT ediOpstina FROM dDelEdinica WHERE ediKluc = 1", {}, kTitleGreskaCitanje); !r)
    return r;
  return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : kDefaultMunicipality);
}

Money minimumNetPointValue(Money minPIO, double procent, Money osloboduvanje, const RateSums& rates) {
  const Money b = minimumBase(minPIO, procent);
  const Money c = b.timesPercent(rates.below30);
  const Money n = b - c;
  const Money tax = (n - osloboduvanje).timesPercent(rates.above90);
  return n - tax;
}

Money loweredPointValue(Money vrednostBod, Money hrana, Money prevoz) { return vrednostBod - hrana - prevoz; }

ResultOf<std::optional<MonthParams>> readMonth(const QSqlDatabase& db, const PayKey& key) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     QString("SELECT %1 FROM dMesec WHERE mesGodina = ? AND mesMesec = ? AND mesBroj = ?")
                         .arg(kMesecColumns),
                     {key.godina, key.mesec, key.broj}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<MonthParams>>::okWith(std::nullopt);
  MonthParams m;
  m.key = key;
  m.casovi = q.value(3).toInt();
  m.konecna = value::yesNoFromDb(q.value(4));
  m.minPIO = Money::fromDb(q.value(5));
  m.maksimalec = Money::fromDb(q.value(6));
  m.doplataZdravstvo = Money::fromDb(q.value(7));
  m.doplataDopolnZdrav = Money::fromDb(q.value(8));
  m.koeficient = q.value(9).toDouble();
  m.vrednostBod = Money::fromDb(q.value(10));
  m.hrana = Money::fromDb(q.value(11));
  m.prevoz = Money::fromDb(q.value(12));
  m.procent = q.value(13).toDouble();
  m.osloboduvanje = Money::fromDb(q.value(14));
  return ResultOf<std::optional<MonthParams>>::okWith(m);
}

ResultOf<bool> saveMonth(const QSqlDatabase& db, const RightsRow& rights, const MonthParams& m, bool change) {
  if (rights.level(kRightsField) < (change ? kPayLevelChange : kPayLevelPrepare))
    return Result::refused(change ? kMsgNoRightPayChange : kMsgNoRightPay).shownAs(MsgIcon::Information);
  bool written = false;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<bool> w = writeMonth(db, m, change);
    written = w.value;
    return w;
  });
  if (!r) return r;
  return ResultOf<bool>::okWith(written);
}

std::vector<BoxRefusal> preparationRefusals(const MonthParams& m) {
  std::vector<BoxRefusal> out;
  if (m.minPIO < Money::fromDenars(20000) || m.minPIO > Money::fromDenars(50000))
    out.push_back({kMsgMinPIO, {}, "txtMinPIO"});
  if (!(m.procent >= 1 && m.procent <= 1000)) out.push_back({kMsgPercent, {}, "txtMinZdravstvo"});
  if (m.vrednostBod < Money::fromDenars(1) || m.vrednostBod > Money::fromDenars(300000))
    out.push_back({kMsgPointValue, {}, "txtVrednostBod"});
  return out;
}

std::optional<Result> payNumberRefusal(int broj) {
  if (broj != 1) return Result::refused(kMsgOnlyOnePay, "txtBroj").shownAs(MsgIcon::Information);
  return std::nullopt;
}

namespace {
// The statistics of a table just filled, where the engine keeps them: the
// statements after it then go along the table's keys.
Result gatherStatistics(const QSqlDatabase& db, const QString& table) {
  const QString sql = Dialect::of(db).statisticsSql(table);
  if (sql.isEmpty()) return Result::ok();
  QSqlQuery q(db);
  return run(q, sql, {});
}
}  // namespace

ResultOf<Prepared> preparePay(const QSqlDatabase& db, const RightsRow& rights, const MonthParams& m, int opstina) {
  if (rights.level(kRightsField) < kPayLevelPrepare) return Result::refused(kMsgNoRightPay).shownAs(MsgIcon::Information);
  if (std::optional<Result> r = payNumberRefusal(m.key.broj)) return *r;
  if (const std::vector<BoxRefusal> r = preparationRefusals(m); !r.empty())
    return Result::refused(r.back().text, r.back().box).shownAs(MsgIcon::Information);
  if (std::optional<Result> r = payClosedRefusal(db, m.key)) return *r;
  const PayKey& k = m.key;
  Prepared done;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result e = run(q,
                       "SELECT (SELECT COUNT(*) FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?), "
                       "(SELECT COUNT(*) FROM dMesec WHERE mesGodina = ? AND mesMesec = ? AND mesBroj = ?)",
                       {k.godina, k.mesec, k.broj, k.godina, k.mesec, k.broj}, kTitleGreskaCitanje);
        !e)
      return e;
    if (!q.next()) return Result::refused(kMsgPayHasRows).shownAs(MsgIcon::Information);
    if (q.value(0).toLongLong() > 0) return Result::refused(kMsgPayHasRows).shownAs(MsgIcon::Information);
    if (q.value(1).toLongLong() > 0) return Result::refused(kMsgMonthSaved).shownAs(MsgIcon::Information);
    q.finish();

    // The employees in employment, each checked; one refused writes nothing.
    if (Result e = run(q,
                       "SELECT kadKluc, kadIme, kadPrezime, kadPtt, kadBodRZ, kadBodMT, kadTekStedna "
                       "FROM dKadrova WHERE kadRabOdnos < 3 ORDER BY kadKluc",
                       {}, kTitleGreskaCitanje);
        !e)
      return e;
    QStringList refusals;
    struct Written {
      qint64 kluc;
      qint64 ptt;
    };
    std::vector<Written> written;
    while (q.next()) {
      const qint64 kluc = q.value(0).toLongLong();
      const QString ime = q.value(1).toString(), prezime = q.value(2).toString(), ptt = q.value(3).toString();
      const QString name = refusedEmployee(kluc, ime, prezime);
      bool refused = false;
      if (q.value(4).toDouble() == 0 && q.value(5).toDouble() == 0) {
        refusals << "Nema BODOVI za vraboten: " + name;
        refused = true;
      }
      const std::optional<qint64> opstinaZiveenje = value::readWhole(ptt.trimmed());
      if (!opstinaZiveenje || *opstinaZiveenje < 100 || *opstinaZiveenje > 184) {
        refusals << "Pogresna Opstina: " + ptt + "za vraboten: " + name;
        refused = true;
      }
      if (value::leadingWhole(q.value(6).toString()) < 1) {
        refusals << "Pogresna Banka/Tekovna za vraboten: " + name;
        refused = true;
      }
      if (refused || !refusals.isEmpty()) continue;
      written.push_back({kluc, *opstinaZiveenje});
    }
    q.finish();
    if (!refusals.isEmpty()) {
      refusals << kMsgCorrectEmployees;
      return Result::refused(refusals).shownAs(MsgIcon::Information, kTitleEmployeeRefused);
    }

    ResultOf<bool> saved = writeMonth(db, m, false);
    if (!saved) return saved;
    done.monthSaved = saved.value;

    // The pay rows, copied from the employees just checked.
    if (Result e = run(q,
                       "INSERT INTO dPlata (plaGodina, plaMesec, plaVraboten, plaIme, plaPrezime, plaOpstina, "
                       "plaPlataBroj, plaKonecna, plaProfCentar, plaDelEdinica, plaRbrSpisok, plaOsloboduvanje, "
                       "plaKakoHrana, plaKakoPrevoz, plaKakoMleko, plaBodoviRZ, plaBodoviMT, plaVrednostBod, "
                       "plaNacinIsplata, plaBanka, plaTekStedna) "
                       "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), kadKluc, kadIme, kadPrezime, kadPtt, "
                       "CAST(? AS INTEGER), CAST(? AS INTEGER), kadProfCentar, COALESCE(kadDelEdinica, 0), "
                       "COALESCE(kadRbrSpisok, 0), CAST(? AS BIGINT), COALESCE(kadHrana, 0), COALESCE(kadPrevoz, 0), "
                       "COALESCE(kadMleko, 0), COALESCE(kadBodRZ, 0), COALESCE(kadBodMT, 0), CAST(? AS BIGINT), "
                       "kadNacinIsplata, COALESCE(kadBanka, 0), kadTekStedna FROM dKadrova WHERE kadRabOdnos < 3",
                       {k.godina, k.mesec, k.broj, value::yesNoToDb(m.konecna), m.osloboduvanje.toDb(),
                        m.vrednostBod.toDb()});
        !e)
      return e;
    done.payRows = q.numRowsAffected();
    q.finish();
    if (Result e = gatherStatistics(db, "dPlata"); !e) return e;

    // One contribution row per pay row and rate row of the municipality;
    // the personal-tax rows (codes above 90) take the employee's own
    // municipality of residence, from the list of those who live elsewhere.
    std::vector<QVariantList> residences;
    for (const Written& w : written)
      if (w.ptt != opstina) residences.push_back({w.kluc, w.ptt});
    store::BoundRows elsewhere;
    if (Result e = store::bindRows(db, 2, residences, "r", &elsewhere); !e) return e;
    QVariantList params{value::yesNoToDb(m.konecna), Money().toDb(), opstina};
    params += elsewhere.params;
    params += QVariantList{k.godina, k.mesec, k.broj};
    if (Result e = run(q,
                       "INSERT INTO dPridones (priGodina, priMesec, priPlataBroj, priVraboten, priDelEdinica, "
                       "priOpstina, priPridones, priKonecna, priIznos, priProcent, priBanka, priZiroSka, priUplatSka, "
                       "priPrihSifra, priBudzet) "
                       "SELECT plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica, "
                       "CASE WHEN oprPridones > 90 AND r.c2 IS NOT NULL THEN r.c2 ELSE oprOpstina END, oprPridones, "
                       "CAST(? AS INTEGER), CAST(? AS BIGINT), oprProcent, oprBanka, oprZiroSka, oprUplatnaSka, "
                       "oprPrihSifra, oprBudzet FROM dPlata JOIN dOpstinPrid ON oprOpstina = ? "
                       "LEFT JOIN " + elsewhere.sql + " ON r.c1 = plaVraboten "
                       "WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?",
                       params);
        !e)
      return e;
    done.contributionRows = q.numRowsAffected();
    q.finish();
    if (Result e = store::dropRows(db, elsewhere); !e) return e;
    if (Result e = gatherStatistics(db, "dPridones"); !e) return e;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<Prepared>::okWith(done);
}

}  // namespace dx::payroll
