#include "assets/core/overview.h"

#include <QSqlQuery>
#include <unordered_map>

#include "assets/core/asset_query.h"
#include "assets/core/depreciation.h"
#include "assets/core/movement_sums.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/report/naslov.h"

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

// The purchase and status dates the selection keeps: the period bounds the
// status date for written-off and sold assets, the purchase date otherwise.
struct OverviewDates {
  QDate purchaseFrom{1950, 1, 1}, purchaseTo{2050, 1, 1}, statusFrom{1950, 1, 1}, statusTo{2050, 1, 1};
};

OverviewDates overviewDates(const OverviewFilter& f) {
  OverviewDates d;
  if (f.basis == DateBasis::WrittenOff || f.basis == DateBasis::Sold) {
    d.statusFrom = f.from;
    d.statusTo = f.to;
  } else {
    d.purchaseFrom = f.from;
    d.purchaseTo = f.to;
  }
  return d;
}

// The conditions on dOsnSr the filters add, bound in `params`.
QString overviewWhere(const OverviewFilter& f, const OverviewDates& d, QVariantList& params) {
  QString where;
  if (f.status != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnStatus = ?");
    params << f.status;
  }
  whereAssetIs(where, params, f.konto, f.delEdinica, f.nomen);
  if (f.basis != DateBasis::Additions) {
    where += QStringLiteral(
        " AND o.osnDatumNabavka >= ? AND o.osnDatumNabavka <= ? AND o.osnDatumStatus >= ? AND o.osnDatumStatus <= ?");
    params << d.purchaseFrom << d.purchaseTo << d.statusFrom << d.statusTo;
  }
  return where;
}

// The asset columns both readers select first; the sums, the group's
// rate and the partners follow at 13 to 18.
constexpr const char* kOverviewColumns =
    "SELECT o.osnKluc, o.osnNaziv, o.osnStatus, o.osnKonto, o.osnKontoOtpis, o.osnPolisa, o.osnDelEdinica, "
    "o.osnNomen, o.osnInventBroj, o.osnNadPropis, o.osnDatumNabavka, o.osnDatumAktiviranje, o.osnDatumStatus, ";

// An asset's row from those columns, its sums apart.
OverviewRow overviewRow(const RowReader& rows) {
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
  r.rate = rateSum(rows.value(15), rows.value(9));
  r.nabaveno = rows.value(10).toDate();
  r.aktivirano = rows.value(11).toDate();
  r.statusDate = r.status > QLatin1String("1") ? rows.value(12).toDate() : kOverviewNoStatusDate;
  r.dobavuvac = rows.value(16).toLongLong();
  r.proizvoditel = rows.value(17).toLongLong();
  r.osiguritel = rows.value(18).toLongLong();
  return r;
}

}  // namespace

ResultOf<Overview> readOverview(const QSqlDatabase& db, const OverviewFilter& f) {
  const OverviewDates dates = overviewDates(f);
  // The movements of the selection summed per asset from the kept sums
  // (movement_sums.h): those dated up to the end, or with "+ dopol.vl." the
  // additions of the period; the assets the filters keep joined to the
  // sums after.
  const bool additions = f.basis == DateBasis::Additions;
  const QDate to = dates.purchaseTo.isValid() ? dates.purchaseTo.addDays(1) : QDate();
  std::vector<QDate> days{to};
  if (additions) days.push_back(dates.purchaseFrom);
  ResultOf<SumsByAsset> kept = movementSumsBefore(db, days);
  if (!kept) return Result(kept);
  struct AssetSums {
    Money base, written;
  };
  std::unordered_map<qint64, AssetSums> sums;
  sums.reserve(kept.value.size());
  for (const auto& [sifra, keys] : kept.value) {
    MovementSums s;
    for (const KeyedSums& k : keys) {
      s.add(k.before[0], 1);
      if (additions) s.add(k.before[1], -1);
    }
    if (additions ? s.additionCount <= 0 : s.count <= 0) continue;
    // Kinds below 5 all raise the base; every kind from 40 on is written off.
    if (additions) sums[sifra] = {s.additions, Money()};
    else sums[sifra] = {s.base, s.writtenOff + s.neutral};
  }
  QVariantList params;
  const QString where = overviewWhere(f, dates, params);
  const QString sql =
      QString::fromLatin1(kOverviewColumns) +
      "0, 0, n.nomProcent, o.osnDobavuvac, o.osnProizvoditel, o.osnOsiguritel FROM dOsnSr o "
      "JOIN dNomen n ON n.nomKluc = o.osnNomen WHERE 1 = 1" +
      where + " ORDER BY " + overviewOrder(f.order);
  Overview out;
  RowReader rows(db, sql, params);
  while (rows.next()) {
    const qint64 sifra = rows.value(0).toLongLong();
    auto found = sums.find(sifra);
    if (found == sums.end()) continue;
    OverviewRow r = overviewRow(rows);
    r.base = found->second.base;
    r.written = found->second.written;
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
    l.rate = rateSum(rows.value(4), rows.value(5));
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

bool cardPartnersToIzlez(const std::vector<AssetPartners>& assets, const QSqlDatabase& naslov) {
  std::vector<QStringList> rows;
  std::vector<qint64> keys;
  rows.reserve(assets.size());
  keys.reserve(assets.size());
  for (const AssetPartners& p : assets) {
    rows.push_back({p.proizvoditel, p.dobavuvac, p.osiguritel});
    keys.push_back(p.sifra);
  }
  return report::polniIzlez(rows, {{0, "Tekst1"}, {1, "Tekst2"}, {2, "Tekst3"}}, keys, naslov);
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
