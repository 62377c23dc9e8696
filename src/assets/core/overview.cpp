#include "assets/core/overview.h"

#include <QSqlQuery>
#include <unordered_map>

#include "assets/core/depreciation.h"
#include "assets/core/movement_scan.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"

namespace dx::assets {

namespace {

QString overviewOrder(OverviewOrder o) {
  switch (o) {
    case OverviewOrder::Konto: return QStringLiteral("o.osnKonto, o.osnKluc");
    case OverviewOrder::Nomen: return QStringLiteral("o.osnNomen, o.osnKluc");
    case OverviewOrder::DelEdinica: return QStringLiteral("o.osnDelEdinica, o.osnKluc");
    case OverviewOrder::Sifra: break;
  }
  return QStringLiteral("o.osnKluc");
}

}  // namespace

namespace {

// On a server the engine sums the movements per asset itself.
ResultOf<Overview> overviewSummedByServer(const QSqlDatabase& db, const OverviewFilter& f) {
  const Dialect& d = Dialect::of(db);
  QDate purchaseFrom(1950, 1, 1), purchaseTo(2050, 1, 1), statusFrom(1950, 1, 1), statusTo(2050, 1, 1);
  if (f.basis == DateBasis::WrittenOff || f.basis == DateBasis::Sold) {
    statusFrom = f.from;
    statusTo = f.to;
  } else {
    purchaseFrom = f.from;
    purchaseTo = f.to;
  }
  // The movements are summed per asset first, the assets joined to the
  // sums after.
  QVariantList params;
  QString movements;
  if (f.basis == DateBasis::Additions) {
    movements = QStringLiteral("a.amoVidPromena < 5 AND a.amoMesec >= ? AND a.amoMesec <= ?");
    params << purchaseFrom << purchaseTo;
  } else {
    movements = QStringLiteral("a.amoMesec <= ?");
    params << purchaseTo;
  }
  QString where;
  if (f.status != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnStatus = ?");
    params << f.status;
  }
  if (f.konto != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnKonto = ?");
    params << f.konto;
  }
  if (f.delEdinica > 0) {
    where += QStringLiteral(" AND o.osnDelEdinica = ?");
    params << f.delEdinica;
  }
  if (f.nomen != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnNomen = ?");
    params << f.nomen;
  }
  if (f.basis != DateBasis::Additions) {
    where += QStringLiteral(
        " AND o.osnDatumNabavka >= ? AND o.osnDatumNabavka <= ? AND o.osnDatumStatus >= ? AND o.osnDatumStatus <= ?");
    params << purchaseFrom << purchaseTo << statusFrom << statusTo;
  }
  const QString sums =
      "SELECT a.amoSifra, " +
      d.sumMoney("CASE WHEN " + kindCondition("a.amoVidPromena", ValueSide::Base, ValueMode::Overview) +
                 " THEN a.amoIznos ELSE 0 END") +
      " AS b, " +
      d.sumMoney("CASE WHEN " + kindCondition("a.amoVidPromena", ValueSide::WrittenOff, ValueMode::Overview) +
                 " THEN a.amoIznos ELSE 0 END") +
      " AS w FROM dAmort a WHERE " + movements + " GROUP BY a.amoSifra";
  const QString sql =
      "SELECT o.osnKluc, o.osnNaziv, o.osnStatus, o.osnKonto, o.osnKontoOtpis, o.osnPolisa, o.osnDelEdinica, "
      "o.osnNomen, o.osnInventBroj, o.osnNadPropis, o.osnDatumNabavka, o.osnDatumAktiviranje, o.osnDatumStatus, "
      "s.b, s.w, n.nomProcent, o.osnDobavuvac, o.osnProizvoditel, o.osnOsiguritel FROM (" +
      sums + ") s JOIN dOsnSr o ON o.osnKluc = s.amoSifra JOIN dNomen n ON n.nomKluc = o.osnNomen WHERE 1 = 1" +
      where + " ORDER BY " + overviewOrder(f.order);
  Overview out;
  RowReader rows(db, sql, params);
  while (rows.next()) {
    OverviewRow r;
    r.sifra = rows.value(0).toLongLong();
    r.naziv = rows.value(1).toString();
    r.status = rows.value(2).toString().left(1);
    r.konto = sixWide(rows.value(3).toString());
    r.kontoOtpis = sixWide(rows.value(4).toString());
    r.polisa = sixWide(rows.value(5).toString());
    r.delEdinica = rows.value(6).toInt();
    r.nomen = sixWide(rows.value(7).toString());
    r.inventBroj = rows.value(8).toString().left(20).leftJustified(20, QLatin1Char(' '));
    r.rate = Percent::fromRaw(Percent::fromDouble(rows.value(15).toDouble()).raw() +
                              Percent::fromDouble(rows.value(9).toDouble()).raw())
                 .toDouble();
    r.nabaveno = rows.value(10).toDate();
    r.aktivirano = rows.value(11).toDate();
    r.statusDate = r.status > QLatin1String("1") ? rows.value(12).toDate() : kOverviewNoStatusDate;
    r.base = Money::fromDb(rows.value(13));
    r.written = Money::fromDb(rows.value(14));
    r.dobavuvac = rows.value(16).toLongLong();
    r.proizvoditel = rows.value(17).toLongLong();
    r.osiguritel = rows.value(18).toLongLong();
    out.base += r.base;
    out.written += r.written;
    out.rows.push_back(std::move(r));
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<Overview>::okWith(std::move(out));
}


}  // namespace

ResultOf<Overview> readOverview(const QSqlDatabase& db, const OverviewFilter& f) {
  if (Dialect::of(db).isServer()) return overviewSummedByServer(db, f);
  QDate purchaseFrom(1950, 1, 1), purchaseTo(2050, 1, 1), statusFrom(1950, 1, 1), statusTo(2050, 1, 1);
  if (f.basis == DateBasis::WrittenOff || f.basis == DateBasis::Sold) {
    statusFrom = f.from;
    statusTo = f.to;
  } else {
    purchaseFrom = f.from;
    purchaseTo = f.to;
  }
  // The movements of the selection summed per asset, in one pass over
  // dAmort; the assets the filters keep joined to the sums after.
  struct AssetSums {
    Money base, written;
  };
  std::unordered_map<qint64, AssetSums> sums;
  const bool additions = f.basis == DateBasis::Additions;
  const qint64 from = purchaseFrom.isValid() ? purchaseFrom.toJulianDay() : 0;
  const qint64 to = purchaseTo.isValid() ? purchaseTo.toJulianDay() : 0;
  Result scanned = scanMovements(db, [&](const ScannedMovement& m) {
    if (m.day == 0 || m.day > to) return;
    if (additions && (!isAddition(m.vid) || m.day < from)) return;
    AssetSums& a = sums[m.sifra];
    if (sideOf(m.vid, ValueMode::Overview) == ValueSide::Base) a.base += m.iznos;
    else a.written += m.iznos;
  });
  if (!scanned) return scanned;
  QVariantList params;
  QString where;
  if (f.status != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnStatus = ?");
    params << f.status;
  }
  if (f.konto != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnKonto = ?");
    params << f.konto;
  }
  if (f.delEdinica > 0) {
    where += QStringLiteral(" AND o.osnDelEdinica = ?");
    params << f.delEdinica;
  }
  if (f.nomen != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnNomen = ?");
    params << f.nomen;
  }
  if (!additions) {
    where += QStringLiteral(
        " AND o.osnDatumNabavka >= ? AND o.osnDatumNabavka <= ? AND o.osnDatumStatus >= ? AND o.osnDatumStatus <= ?");
    params << purchaseFrom << purchaseTo << statusFrom << statusTo;
  }
  const QString sql =
      "SELECT o.osnKluc, o.osnNaziv, o.osnStatus, o.osnKonto, o.osnKontoOtpis, o.osnPolisa, o.osnDelEdinica, "
      "o.osnNomen, o.osnInventBroj, o.osnNadPropis, o.osnDatumNabavka, o.osnDatumAktiviranje, o.osnDatumStatus, "
      "0, 0, n.nomProcent, o.osnDobavuvac, o.osnProizvoditel, o.osnOsiguritel FROM dOsnSr o "
      "JOIN dNomen n ON n.nomKluc = o.osnNomen WHERE 1 = 1" +
      where + " ORDER BY " + overviewOrder(f.order);
  Overview out;
  RowReader rows(db, sql, params);
  while (rows.next()) {
    OverviewRow r;
    r.sifra = rows.value(0).toLongLong();
    auto found = sums.find(r.sifra);
    if (found == sums.end()) continue;
    r.naziv = rows.value(1).toString();
    r.status = rows.value(2).toString().left(1);
    r.konto = sixWide(rows.value(3).toString());
    r.kontoOtpis = sixWide(rows.value(4).toString());
    r.polisa = sixWide(rows.value(5).toString());
    r.delEdinica = rows.value(6).toInt();
    r.nomen = sixWide(rows.value(7).toString());
    r.inventBroj = rows.value(8).toString().left(20).leftJustified(20, QLatin1Char(' '));
    r.rate = Percent::fromRaw(Percent::fromDouble(rows.value(15).toDouble()).raw() +
                              Percent::fromDouble(rows.value(9).toDouble()).raw())
                 .toDouble();
    r.nabaveno = rows.value(10).toDate();
    r.aktivirano = rows.value(11).toDate();
    r.statusDate = r.status > QLatin1String("1") ? rows.value(12).toDate() : kOverviewNoStatusDate;
    r.base = found->second.base;
    r.written = found->second.written;
    r.dobavuvac = rows.value(16).toLongLong();
    r.proizvoditel = rows.value(17).toLongLong();
    r.osiguritel = rows.value(18).toLongLong();
    out.base += r.base;
    out.written += r.written;
    out.rows.push_back(std::move(r));
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<Overview>::okWith(std::move(out));
}

ResultOf<std::vector<MovementLine>> readMovements(const QSqlDatabase& db, qint64 sifra, ValueMode mode) {
  std::vector<MovementLine> out;
  RowReader rows(db,
                 "SELECT amoVidPromena, amoOpis, amoMesec, amoIznos, amoProcentAmort, amoProcentNadPropis, "
                 "amoDatumPresmetka FROM dAmort WHERE amoSifra = ? ORDER BY amoMesec, amoVidPromena",
                 {sifra});
  Money running;
  while (rows.next()) {
    MovementLine l;
    l.vid = rows.value(0).toInt();
    l.opis = rows.value(1).toString();
    l.mesec = rows.value(2).toDate();
    const Money amount = Money::fromDb(rows.value(3));
    l.side = sideOf(l.vid, mode);
    if (l.side == ValueSide::Base) {
      l.base = amount;
      running += amount;
    } else if (l.side == ValueSide::WrittenOff) {
      l.written = amount;
      running -= amount;
    }
    l.present = running;
    l.rate = Percent::fromRaw(Percent::fromDouble(rows.value(4).toDouble()).raw() +
                              Percent::fromDouble(rows.value(5).toDouble()).raw())
                 .toDouble();
    l.datumPresmetka = rows.value(6).toDate();
    out.push_back(std::move(l));
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<std::vector<MovementLine>>::okWith(std::move(out));
}

ResultOf<QString> partnerName(const QSqlDatabase& db, qint64 dobKluc) {
  QSqlQuery q(db);
  if (Result r = run(q, QStringLiteral("SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?"), {dobKluc},
                     kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<QString>::okWith(q.next() ? q.value(0).toString() : QString());
}

ResultOf<std::vector<AssetPartners>> assetPartnerNames(const QSqlDatabase& db) {
  std::vector<AssetPartners> out;
  RowReader rows(db,
                 "SELECT o.osnKluc, p.dobIme1, d.dobIme1, s.dobIme1 FROM dOsnSr o "
                 "LEFT JOIN dDobkup p ON p.dobKluc = o.osnProizvoditel "
                 "LEFT JOIN dDobkup d ON d.dobKluc = o.osnDobavuvac "
                 "LEFT JOIN dDobkup s ON s.dobKluc = o.osnOsiguritel WHERE o.osnKluc > 0 ORDER BY o.osnKluc",
                 {});
  while (rows.next())
    out.push_back({rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toString(),
                   rows.value(3).toString()});
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<std::vector<AssetPartners>>::okWith(std::move(out));
}

ResultOf<int> deleteMovements(const QSqlDatabase& db, const RightsRow& rights, qint64 sifra) {
  if (rights.level(QString::fromLatin1(kRightsField)) < 4)
    return Result::refused(QString::fromLatin1(kMsgNoRightDelete)).because(DepreciationRefusal::NoRight);
  int deleted = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result e = run(q, QStringLiteral("DELETE FROM dAmort WHERE amoSifra = ?"), {sifra}, kTitleGreskaBrisenje); !e)
      return e;
    deleted = q.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

// ---- the inventory lists ------------------------------------------------------------

namespace {

struct Combination {
  bool group, account, unit, status;
  const char* clauses;  // G group, A account, U unit, S status; as joined
};

// The sixteen filter combinations in the order they are tested, with their
// clauses as the lists join them (account, unit and status alone keep two
// blanks before the status).
constexpr Combination kCombinations[] = {
    {false, false, false, false, ""},
    {true, false, false, false, "G"},
    {false, false, true, false, "U"},
    {false, true, false, false, "A"},
    {true, false, true, false, "G and U"},
    {true, true, false, false, "G and A"},
    {false, true, true, false, "A and U"},
    {true, true, true, false, "A and U and G"},
    {true, true, true, true, "A and U and G and S"},
    {false, true, true, true, "A and U and  S"},
    {true, true, false, true, "A and G and S"},
    {true, false, true, true, "U and G and S"},
    {false, true, false, true, "A and S"},
    {false, false, true, true, "U and S"},
    {true, false, false, true, "G and S"},
    {false, false, false, true, "S"},
};

}  // namespace

QString inventoryFormula(const InventoryFilter& f) {
  QString opening, status;
  switch (f.basis) {
    case DateBasis::Purchased:
      opening = "{dOsnSr.osnDatumNabavka} >= {Naslov.Datum1} and {dOsnSr.osnDatumNabavka} <= {Naslov.Datum2}";
      status = "{dOsnSr.osnStatus} = {Naslov.Tekst3}";
      break;
    case DateBasis::WrittenOff:
    case DateBasis::Sold:
      opening = "{dOsnSr.osnDatumStatus} >= {Naslov.Datum1} and {dOsnSr.osnDatumStatus} <= {Naslov.Datum2}";
      status = "{dOsnSr.osnStatus} = {Naslov.Tekst6}";
      break;
    case DateBasis::Additions:
      opening =
          "{dAmort.amoMesec} >= {Naslov.Datum1} and {dAmort.amoMesec} <= {Naslov.Datum2} and "
          "{dAmort.amoVidPromena} < {Naslov.Broj5}";
      status = "{dOsnSr.osnStatus} = {Naslov.Tekst3}";
      break;
  }
  const bool group = f.nomen != QLatin1String("0");
  const bool account = f.konto != QLatin1String("0");
  const bool unit = f.delEdinica.trimmed().toLongLong() > 0;
  const bool byStatus = f.status != QLatin1String("0");
  QString clauses;
  for (const Combination& c : kCombinations)
    if (c.group == group && c.account == account && c.unit == unit && c.status == byStatus) {
      clauses = QString::fromLatin1(c.clauses);
      break;
    }
  QString out;
  for (const QChar ch : clauses) {
    if (ch == QLatin1Char('G')) out += "{dOsnSr.osnNomen} = {Naslov.Tekst1}";
    else if (ch == QLatin1Char('A')) out += "{dOsnSr.osnKonto} = {Naslov.Tekst2}";
    else if (ch == QLatin1Char('U')) out += "{dOsnSr.osnDelEdinica} = {Naslov.Broj1}";
    else if (ch == QLatin1Char('S')) out += status;
    else out += ch;
  }
  // "and" holds no capital letter of the clauses.
  return opening + " and " + (out.isEmpty() ? QString() : out + " and ") + "{dAmort.amoMesec} <= {Naslov.Datum2}";
}

}  // namespace dx::assets
