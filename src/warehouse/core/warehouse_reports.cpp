#include "warehouse/core/warehouse_reports.h"

#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"
#include "materials/core/article_card.h"

namespace dx::warehouse {

namespace {

constexpr qint64 kFirstIssue = 40;
constexpr qint64 kFirstOther = 80;

// The kinds of a movement option as a condition on m.magVidDok; a kind
// chosen in its box stands alone.
QString kindCondition(qint64 vid, Movement m, QVariantList* params) {
  if (vid != 0) {
    *params << vid;
    return "m.magVidDok = ?";
  }
  switch (m) {
    case Movement::Priem: return "m.magVidDok < 40";
    case Movement::Izlez: return "m.magVidDok >= 40 AND m.magVidDok < 80";
    case Movement::Site: break;
  }
  return "m.magVidDok < 80";
}

// The same as the print's selection formula writes it, for a table spelt
// `t` ("Dmagac", "dMagac").
QString kindFormula(const QString& t, Movement m) {
  switch (m) {
    case Movement::Priem: return QString(" and {%1.magViddok} < 40").arg(t);
    case Movement::Izlez: return QString(" and {%1.magViddok} < 80 and {%1.magViddok} > 39").arg(t);
    case Movement::Site: break;
  }
  return QString(" and {%1.magViddok} < 80").arg(t);
}

}  // namespace

// ---- the stock list --------------------------------------------------------

double LagerRow::saldo() const { return roundTenThousandth(vlez - izlez); }

std::optional<Money> LagerRow::cena() const {
  const double s = saldo();
  if (s == 0) return std::nullopt;
  return vrednost.dividedBy(s).value_or(Money::overflow());
}

double LagerList::saldo() const { return roundTenThousandth(vlez - izlez); }

QString lagerSql(const Dialect& d, const LagerFilter& f, QVariantList* params) {
  *params << f.magacin << value::dateToDb(f.od) << value::dateToDb(f.doo) << f.grupaOd << f.grupaDo;
  QString where = "m.magMagacin = ? AND m.magDatum >= ? AND m.magDatum <= ? AND m.magGrupa >= ? AND m.magGrupa <= ?";
  where += " AND " + kindCondition(f.vidDok, f.movement, params);
  if (f.partner != 0) {
    where += " AND m.magPartner = ?";
    *params << f.partner;
  }
  // By description, then code, so that one article's groups meet even when
  // two articles share a description.
  const QString order = f.order == LagerOrder::Naziv
                            ? d.orderKey("artOpis") + ", " + d.orderKey("artKluc") + ", g.vid"
                            : d.orderKey("artKluc") + ", g.vid";
  // The lines are summed per article and kind first, ordered exactly as the
  // store's index holds them (no sort of the lines), the unit one of the
  // article's;
  // the catalogue row joins the sums (a line whose article has none is not
  // counted).
  return "SELECT a.artKluc, a.artOpis, g.edm, g.vid, g.kol, " + d.moneyResult("g.vrednost") +
         " FROM (SELECT m.magArtikal AS art, m.magVidDok AS vid, MAX(CAST(m.magEdm AS TEXT)) AS edm, "
         "SUM(m.magKolicina) AS kol, " +
         d.sumTimes("(m.magProdazna + m.magDanok)", "m.magKolicina") + " AS vrednost FROM dMagac m WHERE " + where +
         " GROUP BY m.magArtikal, m.magVidDok ORDER BY " + d.indexColumn("magArtikal") + ", " +
         d.indexColumn("magVidDok") +
         ") g INNER JOIN dArtikal a ON a.artKluc = g.art ORDER BY " + order;
}

LagerList buildLagerList(const std::vector<LagerGroup>& groups) {
  LagerList list;
  LagerRow cur;
  bool any = false;
  auto close = [&] {
    list.rows.push_back(cur);
    cur = LagerRow{};
  };
  for (const LagerGroup& g : groups) {
    if (any && g.artikal.compare(cur.artikal, Qt::CaseInsensitive) != 0) close();
    any = true;
    cur.artikal = g.artikal;
    cur.opis = g.opis;
    cur.edm = g.edm;
    if (g.vid < kFirstIssue) {
      cur.vlez = roundTenThousandth(cur.vlez + g.kolicina);
      list.vlez = roundTenThousandth(list.vlez + g.kolicina);
      cur.vrednost += g.vrednost;
      list.vrednost += g.vrednost;
    } else if (g.vid < kFirstOther) {
      cur.izlez = roundTenThousandth(cur.izlez + g.kolicina);
      list.izlez = roundTenThousandth(list.izlez + g.kolicina);
      cur.vrednost -= g.vrednost;
      list.vrednost -= g.vrednost;
    }
  }
  if (any) close();
  return list;
}

ResultOf<LagerList> readLagerList(const QSqlDatabase& db, const LagerFilter& f) {
  QVariantList params;
  const QString sql = lagerSql(Dialect::of(db), f, &params);
  // A group per article and kind: tens of thousands of rows, read straight
  // from the engine's client library.
  RowReader rows(db, sql, params);
  std::vector<LagerGroup> groups;
  QVariant v[6];
  while (rows.next()) {
    rows.values(0, 6, v);
    groups.push_back({v[0].toString(), v[1].toString(), v[2].toString(), v[3].toLongLong(), v[4].toDouble(),
                      Money::fromDb(v[5])});
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<LagerList>::okWith(buildLagerList(groups));
}

report::Params lagerNaslov(const LagerFilter& f, const LagerHeading& h) {
  return {{"Datum1", h.datPoc},   {"Datum2", h.datZav},   {"Tekst1", h.imeMagacin}, {"Tekst2", h.imeDob},
          {"Tekst3", h.imeDok},   {"Tekst4", " "},        {"Tekst5", " "},          {"Tekst6", " "},
          {"Tekst7", " "},        {"Broj1", f.magacin},   {"Broj2", f.partner},     {"Broj3", f.vidDok},
          {"Broj4", f.grupaOd},   {"Broj5", f.grupaDo},   {"Broj7", 1}};
}

QString lagerFormula(const LagerFilter& f) {
  QString s =
      "{Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magDatum} >= {Naslov.Datum1} and {Dmagac.magDatum} <= "
      "{Naslov.Datum2}";
  if (f.partner > 0) s += " and {Dmagac.magPartner} = {Naslov.Broj2}";
  const QString grupa = " and {Dmagac.magGrupa} >= {Naslov.Broj4} and {Dmagac.magGrupa} <= {Naslov.Broj5}";
  if (f.vidDok != 0) return s + " and {Dmagac.magVidDok} = {Naslov.Broj3}" + grupa;
  return s + grupa + kindFormula("Dmagac", f.movement);
}

// ---- the movement cards -----------------------------------------------------

QString magCardSql(const MagCardFilter& f, QVariantList* params) {
  *params << f.artikal << f.magacin << value::dateToDb(f.od) << value::dateToDb(f.doo);
  QString where = "m.magArtikal = ? AND m.magMagacin = ? AND m.magDatum >= ? AND m.magDatum <= ?";
  if (f.partner != 0) {
    where += " AND m.magPartner = ?";
    *params << f.partner;
  }
  where += " AND " + kindCondition(f.vid, f.movement, params);
  // The lines of one document keep their line order.
  return "SELECT m.magDatum, m.magVidDok, m.magBrojDok, m.magPartner, p.dobIme1, m.magKolicina, m.magFaktCena, "
         "m.magProdazna, m.magTarifa, m.magGrupa, k.dokOpis FROM dMagac m "
         "INNER JOIN dDobkup p ON p.dobKluc = m.magPartner LEFT JOIN dDokum k ON k.dokKluc = m.magVidDok WHERE " +
         where + " ORDER BY m.magDatum, m.magVidDok, m.magBrojDok, m.magStavka";
}

void addCardLine(MagCard& card, MagCardLine l) {
  l.izlez = l.vid >= kFirstIssue;
  const Money v = l.cena.times(l.kolicina);
  if (l.izlez) {
    card.saldo = roundTenThousandth(card.saldo - l.kolicina);
    card.izlez = roundTenThousandth(card.izlez + l.kolicina);
    card.vrednost -= v;
  } else {
    card.saldo = roundTenThousandth(card.saldo + l.kolicina);
    card.vlez = roundTenThousandth(card.vlez + l.kolicina);
    card.vrednost += v;
  }
  l.saldo = card.saldo;
  l.vrednost = card.vrednost;
  card.lines.push_back(std::move(l));
}

ResultOf<MagCard> readMagCard(const QSqlDatabase& db, const MagCardFilter& f) {
  QVariantList params;
  const QString sql = magCardSql(f, &params);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  MagCard card;
  while (q.next()) {
    MagCardLine l;
    l.datum = value::dateFromDb(q.value(0));
    l.vid = q.value(1).toLongLong();
    l.broj = q.value(2).toString();
    l.partner = q.value(3).toLongLong();
    l.dobIme = q.value(4).toString();
    l.kolicina = q.value(5).toDouble();
    l.cena = Money::fromDb(q.value(f.prodazna ? 7 : 6));
    l.tarifa = q.value(8).toLongLong();
    l.grupa = q.value(9).toLongLong();
    l.dokOpis = q.value(10).toString();
    addCardLine(card, std::move(l));
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  return ResultOf<MagCard>::okWith(std::move(card));
}

namespace {

report::Params cardParams(const MagCardFilter& f, const CardHeading& h) {
  return {{"Datum1", h.datPoc},   {"Datum2", h.datZav}, {"Tekst1", h.imeMagacin}, {"Tekst2", h.imeDob},
          {"Tekst3", h.imeDok},   {"Tekst4", " "},      {"Tekst5", " "},          {"Tekst6", " "},
          {"Tekst7", f.artikal},  {"Broj1", f.magacin}, {"Broj2", f.partner},     {"Broj3", f.vid},
          {"Broj4", 0},           {"Broj5", 0}};
}

QString cardFormula(const QString& t, const MagCardFilter& f, const QString& kindColumn) {
  QString s = QString("{%1.magArtikal} = {Naslov.Tekst7} and {%1.magMagacin} = {Naslov.Broj1} and {%1.magDatum} >= "
                      "{Naslov.Datum1} and {%1.magDatum} <= {Naslov.Datum2}")
                  .arg(t);
  if (f.partner >= 1) s += QString(" and {%1.magPartner} = {Naslov.Broj2}").arg(t);
  if (f.vid != 0) return s + QString(" and {%1.magVidDok} = {Naslov.Broj3}").arg(t);
  QString kinds = kindFormula(t, f.movement);
  if (kindColumn != "magViddok") kinds.replace("magViddok", kindColumn);
  return s + kinds;
}

}  // namespace

report::Params metgNaslov(const MagCardFilter& f, const CardHeading& h) {
  report::Params p = cardParams(f, h);
  p.push_back({"Broj7", 0});
  return p;
}

QString metgFormula(const MagCardFilter& f) { return cardFormula("Dmagac", f, "magViddok"); }

report::Params magKarticaNaslov(const MagCardFilter& f, const CardHeading& h) {
  report::Params p = cardParams(f, h);
  p.push_back({"Broj6", h.latinica ? 0 : 1});
  p.push_back({"Broj7", f.prodazna ? 0 : 1});
  return p;
}

QString magKarticaFormula(const MagCardFilter& f) { return cardFormula("dMagac", f, "magVidDok"); }

// ---- the sales card ----------------------------------------------------------

QString salesSql(const SalesFilter& f, QVariantList* params) {
  *params << f.artikal << f.magacin << f.partner << value::dateToDb(f.od) << value::dateToDb(f.doo);
  QString kinds = "m.magVidDok IN (3, 41, 44)";
  if (f.vid != 0) {
    kinds = "m.magVidDok = ?";
    *params << f.vid;
  }
  return "SELECT m.magDatum, m.magVidDok, m.magBrojDok, m.magKolicina, m.magProdazna, m.magDanok, m.magRabatProc, "
         "m.magPatnik, p.patIme FROM dMagac m INNER JOIN dPatnik p ON p.patKluc = m.magPatnik "
         "WHERE m.magArtikal = ? AND m.magMagacin = ? AND m.magPartner = ? AND m.magDatum >= ? AND m.magDatum <= ? "
         "AND " +
         kinds + " ORDER BY m.magDatum, m.magVidDok, m.magBrojDok, m.magStavka";
}

ResultOf<std::vector<SalesLine>> readSalesCard(const QSqlDatabase& db, const SalesFilter& f) {
  QVariantList params;
  const QString sql = salesSql(f, &params);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<SalesLine> lines;
  while (q.next()) {
    SalesLine l;
    l.datum = value::dateFromDb(q.value(0));
    l.vid = q.value(1).toLongLong();
    l.broj = q.value(2).toString();
    l.kolicina = q.value(3).toDouble();
    if (l.vid <= 39) l.kolicina = -l.kolicina;
    l.cenaRabat = Money::fromDb(q.value(4)) + Money::fromDb(q.value(5));
    l.rabatProc = q.value(6).toDouble();
    l.cenaDdv = materials::priceBeforeDiscount(l.cenaRabat, l.rabatProc);
    l.patnik = q.value(7).toLongLong();
    l.patIme = q.value(8).toString();
    lines.push_back(std::move(l));
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  return ResultOf<std::vector<SalesLine>>::okWith(std::move(lines));
}

report::Params salesNaslov(const SalesFilter& f, const CardHeading& h) {
  return {{"Datum1", h.datPoc},  {"Datum2", h.datZav},  {"Tekst1", h.imeMagacin}, {"Tekst2", h.imeDob},
          {"Tekst3", h.imeDok},  {"Tekst4", " "},       {"Tekst5", " "},          {"Tekst6", " "},
          {"Tekst7", f.artikal}, {"Broj1", f.magacin},  {"Broj2", f.partner},     {"Broj3", f.vid},
          {"Broj4", 0},          {"Broj5", 0},          {"Broj7", 0}};
}

QString salesFormula(const SalesFilter& f) {
  const QString s =
      "{Dmagac.magArtikal} = {Naslov.Tekst7} and {Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magDatum} >= "
      "{Naslov.Datum1} and {Dmagac.magDatum} <= {Naslov.Datum2} and {Dmagac.magPartner} = {Naslov.Broj2}";
  if (f.vid != 0) return s + " and {Dmagac.magViddok} = {Naslov.Broj3}";
  return s + " and ({Dmagac.magViddok} = 3 or {Dmagac.magVidDok} = 41 or {Dmagac.magViddok} = 44 )";
}

}  // namespace dx::warehouse
