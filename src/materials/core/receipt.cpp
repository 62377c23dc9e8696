#include "materials/core/receipt.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "access/core/locks.h"
#include "common/core/db.h"
#include "common/core/numbering.h"
#include "common/core/transaction.h"
#include "common/core/value.h"
#include "materials/core/costs.h"

namespace dx::materials {

namespace {

const char* const kColumns =
    "matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, matPatnik, matVidNalog, "
    "matBrojNalog, matOrgDatum, matOrgDokum, matZabeleska, matArtikal, matEdm, matKolicina, matPaketi, matGrupa, "
    "matFaktCena, matZavTros, matProdazna, matDanok, matTarifa, matProcent, matRabatIzn, matRabatProc, "
    "matRabatIzn1, matRabatProc1, matRabatIzn2, matRabatProc2, matDeviza, matDevCena, matDevKurs, matProfCentar";

QVariantList valuesOf(const MaterLine& l) {
  using value::dateToDb;
  return {l.matMagacin, l.matVidDok, l.matBrojDok, l.matStavka, dateToDb(l.matDatum), dateToDb(l.matDospeva),
          l.matPartner, l.matPatnik, l.matVidNalog, l.matBrojNalog, dateToDb(l.matOrgDatum), l.matOrgDokum,
          l.matZabeleska, l.matArtikal, l.matEdm, l.matKolicina, l.matPaketi, l.matGrupa, l.matFaktCena.toDb(),
          l.matZavTros.toDb(), l.matProdazna.toDb(), l.matDanok.toDb(), l.matTarifa, l.matProcent,
          l.matRabatIzn.toDb(), l.matRabatProc, l.matRabatIzn1.toDb(), l.matRabatProc1, l.matRabatIzn2.toDb(),
          l.matRabatProc2, l.matDeviza, l.matDevCena.toDb(), l.matDevKurs, l.matProfCentar};
}

MaterLine lineOf(const QSqlQuery& q) {
  using value::dateFromDb;
  MaterLine l;
  int i = 0;
  auto next = [&]() { return q.value(i++); };
  l.matMagacin = next().toInt();
  l.matVidDok = next().toInt();
  l.matBrojDok = next().toString();
  l.matStavka = next().toInt();
  l.matDatum = dateFromDb(next());
  l.matDospeva = dateFromDb(next());
  l.matPartner = next().toLongLong();
  l.matPatnik = next().toLongLong();
  l.matVidNalog = next().toString();
  l.matBrojNalog = next().toLongLong();
  l.matOrgDatum = dateFromDb(next());
  l.matOrgDokum = next().toString();
  l.matZabeleska = next().toString();
  l.matArtikal = next().toString();
  l.matEdm = next().toString();
  l.matKolicina = next().toDouble();
  l.matPaketi = next().toLongLong();
  l.matGrupa = next().toLongLong();
  l.matFaktCena = Money::fromDb(next());
  l.matZavTros = Money::fromDb(next());
  l.matProdazna = Money::fromDb(next());
  l.matDanok = Money::fromDb(next());
  l.matTarifa = next().toLongLong();
  l.matProcent = next().toDouble();
  l.matRabatIzn = Money::fromDb(next());
  l.matRabatProc = next().toDouble();
  l.matRabatIzn1 = Money::fromDb(next());
  l.matRabatProc1 = next().toDouble();
  l.matRabatIzn2 = Money::fromDb(next());
  l.matRabatProc2 = next().toDouble();
  l.matDeviza = next().toString();
  l.matDevCena = Money::fromDb(next());
  l.matDevKurs = next().toDouble();
  l.matProfCentar = next().toString();
  return l;
}

Result checkRight(const RightsRow& rights, int level) {
  if (rights.level(kRightsField) >= level) return Result::ok();
  const char* text = level >= 4 ? kMsgNoRightDelete : level == 3 ? kMsgNoRightChange : kMsgNoRightAdd;
  return Result::refused(text).because(WriteRefusal::NoRight);
}

Result checkLock(const QSqlDatabase& db, const QDate& date) {
  if (!access::ProveriZabrana(db, date)) return Result::ok();
  return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Critical).because(WriteRefusal::Locked);
}

Result checkNotPosted(const QSqlDatabase& db, const DocKey& key, const QString& vidNalog, const QString& profil) {
  const ResultOf<bool> posted = isPosted(db, key.broj, vidNalog, key.vid, profil);
  if (!posted) return posted;
  if (posted.value) return Result::refused(postedMessage()).because(WriteRefusal::Posted);
  return Result::ok();
}

QString keyWhere() { return "matMagacin = ? AND matVidDok = ? AND matBrojDok = ?"; }
QVariantList keyValues(const DocKey& k) { return {k.magacin, k.vid, k.broj}; }

ResultOf<std::optional<MaterLine>> readLine(const QSqlDatabase& db, const DocKey& key, int stavka) {
  QSqlQuery q(db);
  QVariantList v = keyValues(key);
  v << stavka;
  if (Result r = run(q, QString("SELECT %1 FROM dMater WHERE %2 AND matStavka = ?").arg(kColumns, keyWhere()), v,
                     kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<MaterLine>>::okWith(std::nullopt);
  return ResultOf<std::optional<MaterLine>>::okWith(lineOf(q));
}

Result refusedNotFound() {
  return Result::refused("Stavkata ne postoi vo dokumentot.").because(WriteRefusal::NotFound);
}

}  // namespace

ResultOf<QString> proposeNumber(const QSqlDatabase& db, int store, int kind, const QDate& today,
                                const QString& profil) {
  return numbering::proposeDocumentNumber(
      db, store, kind, today,
      isPelmora(profil) ? numbering::DocNumbering::PlainAfterLongNumber : numbering::DocNumbering::FiveDigitsYear);
}

LineAmounts computeLine(const LineInput& in) {
  LineAmounts a;
  const Money p = in.typedPrice - in.typedPrice.timesPercent(Percent::fromDouble(in.rabatProc));
  a.netPrice = p;
  const double r = in.procent;
  Money price = p;
  Money vat;
  if (in.priceWithVat) {
    vat = (100 + r) != 0 ? Money::fromDouble(p.toDouble() * r / (100 + r)) : Money();
    price = p - vat;
  } else {
    vat = p.timesPercent(Percent::fromDouble(r));
  }
  if (!in.vatPayer) {
    if (in.priceWithVat) price = price + vat;
    vat = Money();
  }
  if (in.import) {
    a.devCena = price;
    price = price.times(in.kurs);
  }
  a.faktCena = price;
  a.ddv = vat;
  a.iznos = price.times(in.kolicina);
  return a;
}

ResultOf<std::vector<MaterLine>> readDocument(const QSqlDatabase& db, const DocKey& key) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, QString("SELECT %1 FROM dMater WHERE %2 ORDER BY matStavka DESC").arg(kColumns, keyWhere()),
                     keyValues(key), kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<MaterLine> out;
  while (q.next()) out.push_back(lineOf(q));
  return ResultOf<std::vector<MaterLine>>::okWith(std::move(out));
}

DocTotals totalsOf(const std::vector<MaterLine>& lines) {
  DocTotals t;
  for (const MaterLine& l : lines) {
    t.bezDdv += l.matFaktCena.times(l.matKolicina);
    t.ddv += l.matDanok.times(l.matKolicina);
    t.trosoci += l.matZavTros.times(l.matKolicina);
    t.carina += l.matRabatIzn.times(l.matKolicina);
  }
  t.soDdv = t.bezDdv + t.ddv;
  return t;
}

ResultOf<QString> addLine(const QSqlDatabase& db, const RightsRow& rights, const MaterLine& line, bool newDocument,
                          const QDate& today, const QString& profil) {
  if (Result r = checkRight(rights, 2); !r) return r;
  const QString broj = line.matBrojDok.trimmed();
  if (broj.isEmpty() || broj == "0")
    return Result::refused("vnesete BROJ NA DOKUMENT").because(WriteRefusal::BadNumber);
  QString taken;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = checkLock(db, line.matDatum); !c) return c;
    if (Result c = checkNotPosted(db, line.key(), line.matVidNalog, profil); !c) return c;
    if (newDocument) {
      QSqlQuery q(db);
      if (Result c = run(q, QString("SELECT 1 FROM dMater WHERE %1 LIMIT 1").arg(keyWhere()), keyValues(line.key()),
                         kTitleGreskaCitanje);
          !c)
        return c;
      if (q.next()) {
        const ResultOf<QString> next = proposeNumber(db, line.matMagacin, line.matVidDok, today, profil);
        if (!next) return next;
        taken = next.value;
        return Result::refused(QString(kMsgNumberTaken).arg(line.matBrojDok, next.value))
            .shownAs(MsgIcon::Information)
            .because(WriteRefusal::NumberTaken);
      }
    }
    MaterLine l = line;
    l.matBrojNalog = journalNumberValue(l.matBrojDok);
    QSqlQuery q(db);
    const QString sql = QString("INSERT INTO dMater (%1) VALUES (%2)")
                            .arg(kColumns, QStringList(34, "?").join(", "));
    return run(q, sql, valuesOf(l));
  });
  return ResultOf<QString>(std::move(r), taken);
}

Result changeLine(const QSqlDatabase& db, const RightsRow& rights, const MaterLine& line, const QString& profil) {
  if (Result r = checkRight(rights, 3); !r) return r;
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = checkNotPosted(db, line.key(), line.matVidNalog, profil); !c) return c;
    const auto stored = readLine(db, line.key(), line.matStavka);
    if (!stored) return stored;
    if (!stored.value) return refusedNotFound();
    if (Result c = checkLock(db, stored.value->matDatum); !c) return c;
    if (Result c = checkLock(db, line.matDatum); !c) return c;
    MaterLine l = line;
    l.matBrojNalog = journalNumberValue(l.matBrojDok);
    l.matZavTros = Money();
    if (l.matVidDok == 2) {
      l.matRabatIzn = stored.value->matRabatIzn;
      l.matDanok = stored.value->matDanok;
    }
    QStringList sets;
    for (const QString& c : QString(kColumns).split(", ")) sets << c + " = ?";
    QVariantList v = valuesOf(l);
    v << keyValues(l.key()) << l.matStavka;
    QSqlQuery q(db);
    if (Result c = run(q, QString("UPDATE dMater SET %1 WHERE %2 AND matStavka = ?").arg(sets.join(", "), keyWhere()),
                       v);
        !c)
      return c;
    const ResultOf<CostTotals> costs = costTotals(db, l.key());
    if (!costs) return costs;
    return rasporediTrosoci(db, l.key(), costs.value.iznos);
  });
}

Result deleteLine(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key, int stavka,
                  const QString& vidNalog, const QString& profil) {
  if (Result r = checkRight(rights, 4); !r) return r;
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result c = checkNotPosted(db, key, vidNalog, profil); !c) return c;
        const auto stored = readLine(db, key, stavka);
        if (!stored) return stored;
        if (!stored.value) return refusedNotFound();
        if (Result c = checkLock(db, stored.value->matDatum); !c) return c;
        QSqlQuery q(db);
        QVariantList v = keyValues(key);
        v << stavka;
        return run(q, QString("DELETE FROM dMater WHERE %1 AND matStavka = ?").arg(keyWhere()), v,
                   kTitleGreskaBrisenje);
      },
      kTitleGreskaBrisenje);
}

Result deleteDocument(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key, const QString& vidNalog,
                      const QString& profil) {
  if (Result r = checkRight(rights, 4); !r) return r;
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result c = checkNotPosted(db, key, vidNalog, profil); !c) return c;
        QSqlQuery dates(db);
        if (Result c = run(dates, QString("SELECT DISTINCT matDatum FROM dMater WHERE %1").arg(keyWhere()),
                           keyValues(key), kTitleGreskaBrisenje);
            !c)
          return c;
        std::vector<QDate> ds;
        while (dates.next()) ds.push_back(value::dateFromDb(dates.value(0)));
        for (const QDate& d : ds)
          if (Result c = checkLock(db, d); !c) return c;
        QSqlQuery q(db);
        if (Result c = run(q, QString("DELETE FROM dMater WHERE %1").arg(keyWhere()), keyValues(key),
                           kTitleGreskaBrisenje);
            !c)
          return c;
        return run(q, "DELETE FROM dTrosoci WHERE trsMagacin = ? AND trsVidPriem = ? AND trsBrojPriem = ?",
                   keyValues(key), kTitleGreskaBrisenje);
      },
      kTitleGreskaBrisenje);
}

ResultOf<QString> journalKindOf(const QSqlDatabase& db, int kind) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT dokVidNalog FROM dDokum WHERE dokKluc = ?", {kind}, kTitleGreskaCitanje); !r)
    return r;
  return ResultOf<QString>::okWith(q.next() ? q.value(0).toString() : QString());
}

}  // namespace dx::materials
