#include "materials/core/article_card.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/core/db/db.h"
#include "common/core/value.h"
#include "materials/core/move_rows.h"
#include "materials/core/stock_list.h"

namespace dx::materials {

namespace {

constexpr qint64 kCardFirstIssue = 40;   // the first issuing kind
constexpr qint64 kCardOdjava = 30;     // consignment sign-off
constexpr qint64 kCardZadolzenie = 50; // consignment charge

// Whether the card takes the shop's price levellings (takesLevellings): the
// shop's card at the sale prices of the lines.
bool cardTakesLevellings(CardKind kind, const CardFilter& f) {
  return takesLevellings(kind == CardKind::Prodavnica, f.cena == CardPrice::Prodazna, f.vid,
                         f.movement == CardMovement::Site);
}

// The kinds of a card as a condition on m.matVidDok.
QString cardKindCondition(CardKind kind, const CardFilter& f, QVariantList* params) {
  if (f.vid != 0) {
    *params << f.vid;
    return "m.matVidDok = ?";
  }
  if (kind == CardKind::Konsignacija) {
    switch (f.movement) {
      case CardMovement::Site: return "m.matVidDok IN (30, 50)";
      case CardMovement::Priem: return "m.matVidDok = 50";
      case CardMovement::Izlez: return "m.matVidDok = 30";
    }
  }
  QString c;
  switch (f.movement) {
    case CardMovement::Site:
      c = cardTakesLevellings(kind, f) ? withLevellings("m.matVidDok < 80") : QString("m.matVidDok < 80");
      break;
    case CardMovement::Priem: c = "m.matVidDok < 40"; break;
    case CardMovement::Izlez: c = "m.matVidDok >= 40 AND m.matVidDok < 80"; break;
  }
  if (kind == CardKind::Artikal && f.bezKonsignacija) c += " AND m.matVidDok <> 30 AND m.matVidDok <> 50";
  return c;
}

ResultOf<CardCode> lookUpCardRow(const QSqlDatabase& db, const QString& table, const QString& key, const QString& columns,
                          const QVariant& value) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns, table, key), {value},
                     kTitleGreskaCitanje);
      !r)
    return r;
  CardCode c;
  if (q.next()) {
    QStringList row;
    for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
    c.row = row;
    return ResultOf<CardCode>::okWith(c);
  }
  QSqlQuery any(db);
  any.setForwardOnly(true);
  if (Result r = run(any, QString("SELECT 1 FROM %1 LIMIT 1").arg(table), {}, kTitleGreskaCitanje); !r) return r;
  c.listEmpty = !any.next();
  return ResultOf<CardCode>::okWith(c);
}

}  // namespace

CardDirection cardDirection(CardKind kind, qint64 vid) {
  if (kind == CardKind::Konsignacija) {
    if (vid == kCardZadolzenie) return CardDirection::In;
    if (vid == kCardOdjava) return CardDirection::Out;
    return CardDirection::None;
  }
  // A shop's price levelling moves no quantity (its value: readCard).
  if (kind == CardKind::Prodavnica && vid == kLevellingKind) return CardDirection::None;
  return vid < kCardFirstIssue ? CardDirection::In : CardDirection::Out;
}

int cardPriceList(CardKind kind, qint64 magacin) {
  if (kind == CardKind::Prodavnica) return 1;
  if (kind == CardKind::Ugostitel) {
    switch (magacin) {
      case 21: return 1;
      case 22: return 2;
      case 20: return 3;
    }
  }
  return 0;
}

Money cardPrice(CardKind kind, CardPrice option, qint64 vid, const CardPrices& p, qint64 magacin) {
  switch (option) {
    case CardPrice::Cenovnik: {
      // The present price of the list; an outlet's in two decimals, and
      // none (0) for an outlet without a list of its own.
      const int list = cardPriceList(kind, magacin);
      if (list == 0) return Money{};
      const Money c = p.cenovnik[list - 1];
      return kind == CardKind::Ugostitel ? c.roundHalfEven(2) : c;
    }
    case CardPrice::Deviza: return p.devCena;
    case CardPrice::Prodazna: return p.prodazna;
    case CardPrice::Faktura: return p.faktCena;
    case CardPrice::Nabavna: break;
  }
  // The purchase cost of a domestic receipt adds its dependent costs, that
  // of an import also its customs; every other line enters at its price.
  if (kind == CardKind::Artikal || isShopCard(kind)) {
    if (vid == 1) return p.faktCena + p.zavTros;
    if (vid == 2) return p.faktCena + p.zavTros + p.rabatIzn;
  }
  return p.faktCena;
}

const char* priceTitle(CardPrice option) {
  switch (option) {
    case CardPrice::Nabavna: return "nab.cena";
    case CardPrice::Faktura: return "fakt.cena";
    case CardPrice::Deviza: return "dev.cena";
    case CardPrice::Prodazna: return "prod.cena";
    case CardPrice::Cenovnik: return "cenovnik";
  }
  return "nab.cena";
}

QString cardSql(const Dialect& d, CardKind kind, const CardFilter& f, QVariantList* params) {
  *params << f.artikal << f.magacin << value::dateToDb(f.od) << value::dateToDb(f.doo);
  QString where = d.foldedKey("m.matArtikal") + " = " + d.foldedKey("?") +
                  " AND m.matMagacin = ? AND m.matDatum >= ? AND m.matDatum <= ?";
  if (f.partner != 0) {
    where += " AND m.matPartner = ?";
    *params << f.partner;
  }
  where += " AND " + cardKindCondition(kind, f, params);
  const bool names = kind == CardKind::Metg;
  // The shop and outlet cards read the article's price lists with its
  // lines (a line of an article not in the catalogue is not theirs).
  const bool lists = isShopCard(kind);
  // A move between stores names the other store in matPartner: its name
  // is read beside the partner's (namesStore).
  return QString("SELECT m.matDatum, m.matVidDok, m.matBrojDok, m.matPartner, d.dobIme1, m.matKolicina, "
                 "m.matFaktCena, m.matZavTros, m.matRabatIzn, m.matDevCena, m.matProdazna, m.matTarifa, m.matGrupa, "
                 "%1, %2, m.matPaketi, s.delIme FROM dMater m LEFT JOIN dDobkup d ON d.dobKluc = m.matPartner "
                 "LEFT JOIN dDelObj s ON s.delKluc = m.matPartner %3%4"
                 "WHERE %5 ORDER BY m.matDatum, m.matVidDok, m.matBrojDok")
      .arg(names ? "k.dokOpis" : "NULL", lists ? "a.artProdCena1, a.artProdCena2, a.artProdCena3" : "NULL, NULL, NULL",
           names ? "LEFT JOIN dDokum k ON k.dokKluc = m.matVidDok " : "",
           lists ? "INNER JOIN dArtikal a ON a.artKluc = m.matArtikal " : "", where);
}

ResultOf<Card> readCard(const QSqlDatabase& db, CardKind kind, const CardFilter& f) {
  QVariantList params;
  const QString sql = cardSql(Dialect::of(db), kind, f, &params);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  Card card;
  Money cena;  // a line that moves nothing repeats the price before it
  const bool levellings = cardTakesLevellings(kind, f);
  while (q.next()) {
    CardLine l;
    l.datum = value::dateFromDb(q.value(0));
    l.vid = q.value(1).toLongLong();
    l.broj = q.value(2).toString();
    l.partner = q.value(3).toLongLong();
    l.dobIme = namesStore(l.vid, q.value(17).toLongLong()) ? q.value(18).toString() : q.value(4).toString();
    l.kolicina = q.value(5).toDouble();
    const CardPrices p{Money::fromDb(q.value(6)),
                       Money::fromDb(q.value(7)),
                       Money::fromDb(q.value(8)),
                       Money::fromDb(q.value(9)),
                       Money::fromDb(q.value(10)),
                       {Money::fromDb(q.value(14)), Money::fromDb(q.value(15)), Money::fromDb(q.value(16))}};
    l.tarifa = q.value(11).toLongLong();
    l.grupa = q.value(12).toLongLong();
    l.dokOpis = q.value(13).toString();
    l.smer = cardDirection(kind, l.vid);
    if (l.smer != CardDirection::None) cena = cardPrice(kind, f.cena, l.vid, p, f.magacin);
    if (levellings && l.vid == kLevellingKind) {
      // The value moves by the levelling's change and stands at its new price.
      cena = p.prodazna;
      card.vrednost += levellingChange(p.faktCena.times(l.kolicina), p.prodazna.times(l.kolicina));
    }
    if (l.smer == CardDirection::In) {
      card.saldo = roundTenThousandth(card.saldo + l.kolicina);
      card.vlez = roundTenThousandth(card.vlez + l.kolicina);
      card.vrednost += cena.times(l.kolicina);
    } else if (l.smer == CardDirection::Out) {
      card.saldo = roundTenThousandth(card.saldo - l.kolicina);
      card.izlez = roundTenThousandth(card.izlez + l.kolicina);
      card.vrednost -= cena.times(l.kolicina);
    }
    l.saldo = card.saldo;
    l.cena = cena;
    l.vrednost = card.vrednost;
    card.lines.push_back(std::move(l));
  }
  return ResultOf<Card>::okWith(std::move(card));
}

// ---- the sales card ------------------------------------------------------------

std::optional<Money> priceBeforeDiscount(Money g, double r) {
  if (r >= 100 || g.isOverflow()) return std::nullopt;
  const std::optional<Money> share = g.times(r).dividedBy(100 - r);
  if (!share) return std::nullopt;
  const Money v = g + *share;
  if (v.isOverflow()) return std::nullopt;
  return v.roundHalfEven(2);
}

QString salesSql(const Dialect& d, const SalesFilter& f, QVariantList* params) {
  *params << f.artikal << f.magacin << f.partner << value::dateToDb(f.od) << value::dateToDb(f.doo);
  QString kinds = "m.matVidDok IN (3, 41, 44)";
  if (f.vid != 0) {
    kinds = "m.matVidDok = ?";
    *params << f.vid;
  }
  return "SELECT m.matDatum, m.matVidDok, m.matBrojDok, m.matPatnik, p.patIme, m.matKolicina, m.matProdazna, "
         "m.matRabatProc, m.matDanok FROM dMater m JOIN dPatnik p ON p.patKluc = m.matPatnik "
         "WHERE " +
         d.foldedKey("m.matArtikal") + " = " + d.foldedKey("?") +
         " AND m.matMagacin = ? AND m.matPartner = ? AND m.matDatum >= ? AND m.matDatum <= ? AND " +
         kinds + " ORDER BY m.matDatum, m.matVidDok, m.matBrojDok";
}

ResultOf<std::vector<SalesLine>> readSalesCard(const QSqlDatabase& db, const SalesFilter& f) {
  QVariantList params;
  const QString sql = salesSql(Dialect::of(db), f, &params);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<SalesLine> lines;
  while (q.next()) {
    SalesLine l;
    l.datum = value::dateFromDb(q.value(0));
    l.vid = q.value(1).toLongLong();
    l.broj = q.value(2).toString();
    l.patnik = q.value(3).toLongLong();
    l.patIme = q.value(4).toString();
    l.kolicina = q.value(5).toDouble();
    if (l.vid <= 39) l.kolicina = -l.kolicina;
    if (!q.value(7).isNull()) l.rabatProc = q.value(7).toDouble();
    if (!q.value(6).isNull() && !q.value(8).isNull()) {
      l.cenaRabat = Money::fromDb(q.value(6)) + Money::fromDb(q.value(8));
      if (l.rabatProc) l.cenaDdv = priceBeforeDiscount(*l.cenaRabat, *l.rabatProc);
    }
    lines.push_back(std::move(l));
  }
  return ResultOf<std::vector<SalesLine>>::okWith(std::move(lines));
}

// ---- code look-ups -------------------------------------------------------------

ResultOf<CardCode> lookUpCardArticle(const QSqlDatabase& db, const QString& key) {
  return lookUpCardRow(db, "dArtikal", "artKluc", "artOpis, artOpis1, artEdm", key);
}
ResultOf<CardCode> lookUpCardStore(const QSqlDatabase& db, qint64 key) {
  return lookUpCardRow(db, "dDelObj", "delKluc", "delIme", key);
}
ResultOf<CardCode> lookUpCardPartner(const QSqlDatabase& db, qint64 key) {
  return lookUpCardRow(db, "dDobkup", "dobKluc", "dobIme1, dobAdresa, dobMesto, dobDanBroj", key);
}
ResultOf<CardCode> lookUpCardKind(const QSqlDatabase& db, qint64 key) {
  return lookUpCardRow(db, "dDokum", "dokKluc", "dokOpis", key);
}

// ---- the prints ------------------------------------------------------------------

const char* cardTemplate(CardKind kind) {
  switch (kind) {
    case CardKind::Artikal: return kTplMatKartica;
    case CardKind::Konsignacija: return kTplMatKarticaKons;
    case CardKind::Metg: return kTplMatMETG;
    case CardKind::Prodavnica: return kTplMatKarticaProd;
    case CardKind::Ugostitel: return kTplUgoKartica;
  }
  return kTplMatKartica;
}

int cardParameterSlot(CardKind kind) { return kind == CardKind::Metg ? 1 : 2; }
int cardLastSlot(CardKind kind) { return kind == CardKind::Metg ? 4 : 3; }

report::Params cardNaslov(CardKind kind, const CardFilter& f, const CardHeading& h) {
  report::Params p{{"Datum1", f.od}, {"Datum2", f.doo}, {"Tekst1", h.imeMagacin}};
  if (kind == CardKind::Metg) {
    if (h.firma && h.firma->size() >= 4) {
      p.push_back({"Tekst2", h.firma->at(1)});
      p.push_back({"Tekst3", h.firma->at(2)});
      p.push_back({"Tekst4", h.firma->at(3)});
    }
    p.push_back({"Tekst5", f.artikal});
    p.push_back({"Tekst6", h.edm});
    p.push_back({"Tekst7", h.imeArtikal});
  } else {
    p.push_back({"Tekst2", h.imeDob});
    p.push_back({"Tekst3", h.imeDok});
    p.push_back({"Tekst4", " "});
    p.push_back({"Tekst5", " "});
    p.push_back({"Tekst6", " "});
    p.push_back({"Tekst7", f.artikal});
  }
  p.push_back({"Broj1", f.magacin});
  p.push_back({"Broj2", f.partner});
  p.push_back({"Broj3", f.vid});
  p.push_back({"Broj4", 0});
  p.push_back({"Broj5", kind == CardKind::Metg ? f.od.year() : 0});
  p.push_back({"Broj6", kind == CardKind::Metg || !h.latinica ? 1 : 0});
  // The shop and outlet cards tell their template the price option.
  p.push_back({"Broj7", isShopCard(kind) ? qint64(f.cena) + 1 : 0});
  return p;
}

QString cardFormula(CardKind kind, const CardFilter& f) {
  QString s = QString("{Dmater.matArtikal} = {Naslov.%1} and {Dmater.matMagacin} = {Naslov.Broj1} and "
                      "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}")
                  .arg(kind == CardKind::Metg ? "Tekst5" : "Tekst7");
  if (f.partner >= 1) s += " and {Dmater.matPartner} = {Naslov.Broj2}";
  if (f.vid != 0) return s + " and {Dmater.matVidDok} = {Naslov.Broj3}";
  if (kind == CardKind::Konsignacija) {
    switch (f.movement) {
      case CardMovement::Site: return s + " and ({Dmater.matViddok} = 30 or {Dmater.matVidDok} = 50)";
      case CardMovement::Priem: return s + " and {Dmater.matViddok} = 50";
      case CardMovement::Izlez: return s + " and {Dmater.matViddok} < 80 and {Dmater.matViddok} = 30";
    }
  }
  switch (f.movement) {
    case CardMovement::Site:
      s += cardTakesLevellings(kind, f) ? withLevellingsFormula(" and {Dmater.matViddok} < 80")
                                        : QString(" and {Dmater.matViddok} < 80");
      break;
    case CardMovement::Priem: s += " and {Dmater.matViddok} < 40"; break;
    case CardMovement::Izlez: s += " and {Dmater.matViddok} < 80 and {Dmater.matViddok} > 39"; break;
  }
  if (kind == CardKind::Artikal && f.bezKonsignacija)
    s += " and {Dmater.matViddok} <> 30 and {Dmater.matViddok} <> 50";
  return s;
}

report::Params salesNaslov(const SalesFilter& f, const CardHeading& h) {
  return {{"Datum1", f.od},         {"Datum2", f.doo},        {"Tekst1", h.imeMagacin}, {"Tekst2", h.imeDob},
          {"Tekst3", h.imeDok},     {"Tekst4", h.imeArtikal}, {"Tekst5", " "},          {"Tekst6", " "},
          {"Tekst7", f.artikal},    {"Broj1", f.magacin},     {"Broj2", f.partner},     {"Broj3", f.vid},
          {"Broj4", 0},             {"Broj5", 0},             {"Broj7", 0}};
}

QString salesFormula(const SalesFilter& f) {
  QString s =
      "{dMater.matArtikal} = {Naslov.Tekst7} and {dMater.matMagacin} = {Naslov.Broj1} and {dMater.matDatum} >= "
      "{Naslov.Datum1} and {dMater.matDatum} <= {Naslov.Datum2} and {dMater.matPartner} = {Naslov.Broj2}";
  if (f.vid != 0) return s + " and {dMater.matViddok} = {Naslov.Broj3}";
  return s + " and ({dMater.matViddok} = 3 or {dMater.matVidDok} = 41 or {dMater.matViddok} = 44 )";
}

}  // namespace dx::materials
