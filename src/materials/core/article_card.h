#pragma once
// The movement cards of one article in one store over a period: the article
// card (at a chosen unit price, with a running value), its shop and outlet
// forms (which value also at the article's present price list), the
// consignment card (charges and sign-offs held by partners) and the
// material card (METG, in quantities), all read by one engine whose switches
// say how each differs;
// the sales card of an article to one buyer, read by its own query; and
// what each card's print writes into the parameter row and selects.
//
//   CardFilter f;
//   f.artikal = "A1"; f.magacin = 1; f.od = ...; f.doo = ...;
//   f.cena = CardPrice::Nabavna;
//   ResultOf<Card> card = readCard(bazaFirma(), CardKind::Artikal, f);
//
// A card starts at 0 on the first day of its period: there is no opening
// balance.  Its lines come in date, kind and document-number order.  The
// partner of a line is joined outward: a line whose partner has no row
// stays on the card and in its balance, with a blank name.  A side of a
// move between stores (a transfer: move_rows.h namesStore) holds the other
// store's code and shows that store's name, never the partner's whose code
// equals the store's.  On the shop's card a price levelling (kind 81) moves
// no quantity; at the sale prices of the lines over every kind (or with the
// levelling's kind typed) it adds its change, new price less old times its
// quantity, as the shop's stock list does (stock_list.h takesLevellings):
// the balance stands at the prices of the last levelling.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

#include "common/core/db/dialect.h"
#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx::materials {

enum class CardKind {
  Artikal,       // the article card: kinds below 40 in, 40 and above out, a price and a value
  Konsignacija,  // the consignment card: kind 50 in, kind 30 out, other kinds counted nowhere
  Metg,          // the material card: as the article card, in quantities, with the kind's name
  Prodavnica,    // the shop's card: as the article card, with the shop's price list
  Ugostitel,     // the outlet's card: as the shop's, with the outlet's own price list
};

// The movement option: every movement, the first kind of movement only
// (receipts; consignment charges), the second only (issues; sign-offs).
enum class CardMovement { Site, Priem, Izlez };
// The unit price of the article and consignment cards.
// Cenovnik: the article's present sale price list (shop and outlet cards).
enum class CardPrice { Nabavna, Faktura, Deviza, Prodazna, Cenovnik };

struct CardFilter {
  QString artikal;
  qint64 magacin = 0;
  QDate od, doo;        // both included
  qint64 partner = 0;   // 0: every partner
  qint64 vid = 0;       // 0: the movement option decides; else this kind alone
  CardMovement movement = CardMovement::Site;
  bool bezKonsignacija = false;  // article card: kinds 30 and 50 left out while vid is 0
  CardPrice cena = CardPrice::Nabavna;
};

// How a line moves the balance.
enum class CardDirection { In, Out, None };

struct CardLine {
  QDate datum;
  qint64 vid = 0;
  QString broj;
  qint64 partner = 0;
  QString dobIme;   // the partner's name, a move's other store's; blank without a row
  QString dokOpis;  // the kind's name (material card); blank when the kind has no row
  double kolicina = 0;
  CardDirection smer = CardDirection::None;
  double saldo = 0;  // the quantity balance after the line
  Money cena;        // the line's price (article and consignment cards)
  Money vrednost;    // the running value after the line
  qint64 tarifa = 0, grupa = 0;
};

struct Card {
  std::vector<CardLine> lines;
  double vlez = 0, izlez = 0, saldo = 0;
  Money vrednost;
  // A card with movement enables its print.
  bool moved() const { return vlez != 0 || izlez != 0; }
};

// The card query and its parameters.
QString cardSql(const Dialect& d, CardKind kind, const CardFilter& f, QVariantList* params);
ResultOf<Card> readCard(const QSqlDatabase& db, CardKind kind, const CardFilter& f);

// The price a line enters the card at under the price option.
struct CardPrices {
  Money faktCena, zavTros, rabatIzn, devCena, prodazna;
  Money cenovnik[3];  // artProdCena1..3
};
// The price list a card values at under "cenovnik": the shop card list 1;
// the outlet card the outlet's own list by its code (outletPriceList), none
// (0) for a store without one; 0 for the other cards.
int cardPriceList(CardKind kind, qint64 magacin);
// Whether a card has the shop's and outlet's price options and print.
inline bool isShopCard(CardKind k) { return k == CardKind::Prodavnica || k == CardKind::Ugostitel; }
Money cardPrice(CardKind kind, CardPrice option, qint64 vid, const CardPrices& p, qint64 magacin = 0);
CardDirection cardDirection(CardKind kind, qint64 vid);

// The title of the grid's price column under the option.
const char* priceTitle(CardPrice option);

// ---- the sales card ------------------------------------------------------------

struct SalesFilter {
  QString artikal;
  qint64 magacin = 0;
  qint64 partner = 0;  // the buyer; 0 is a partner number like any other
  qint64 vid = 0;      // 0: buyer's returns (3), invoices (41) and bills (44)
  QDate od, doo;
};

struct SalesLine {
  QDate datum;
  qint64 vid = 0;
  QString broj;
  double kolicina = 0;           // returns (kinds up to 39) negative
  std::optional<Money> cenaDdv;  // the unit price with VAT before the discount; none when it is not defined
  std::optional<double> rabatProc;
  std::optional<Money> cenaRabat;  // the unit price paid, with VAT
  qint64 patnik = 0;
  QString patIme;
};

// The price with VAT before a discount of r per cent from the price paid g:
// g + g * r / (100 - r), to two decimals, a half to the even one; none for
// a discount of 100 or more.
std::optional<Money> priceBeforeDiscount(Money g, double r);

QString salesSql(const Dialect& d, const SalesFilter& f, QVariantList* params);
// The lines of a business unit that has no row are left out.
ResultOf<std::vector<SalesLine>> readSalesCard(const QSqlDatabase& db, const SalesFilter& f);

// ---- code look-ups -------------------------------------------------------------

// A code looked up by its key: the named columns of its row, or none; and
// whether its table holds no row at all (the windows then skip the test).
struct CardCode {
  std::optional<QStringList> row;
  bool listEmpty = false;
};
ResultOf<CardCode> lookUpCardArticle(const QSqlDatabase& db, const QString& key);  // artOpis, artOpis1, artEdm
ResultOf<CardCode> lookUpCardStore(const QSqlDatabase& db, qint64 key);            // delIme
ResultOf<CardCode> lookUpCardPartner(const QSqlDatabase& db, qint64 key);  // dobIme1, dobAdresa, dobMesto, dobDanBroj
ResultOf<CardCode> lookUpCardKind(const QSqlDatabase& db, qint64 key);     // dokOpis

// ---- the prints ------------------------------------------------------------------

inline constexpr const char* kTplMatKartica = "j:\\Materijalno\\crMatKartica.rpt";
inline constexpr const char* kTplMatKarticaKons = "j:\\Materijalno\\crMatKarticaKons.rpt";
inline constexpr const char* kTplMatMETG = "j:\\Materijalno\\crMatMETG.rpt";
inline constexpr const char* kTplKartProdazbaMat = "j:\\Materijalno\\crKartProdazbaMat.rpt";
inline constexpr const char* kTplMatKarticaProd = "j:\\Prodavnica\\crMatKartica.rpt";
inline constexpr const char* kTplUgoKartica = "j:\\Ugostitelstvo\\crUgoKartica.rpt";

// What a print takes from its window beside the filter: the names shown.
struct CardHeading {
  QString imeMagacin, imeDob, imeDok, imeArtikal, edm;
  bool latinica = false;
  // The company's own partner row (partner 1): address, place, tax number;
  // none when there is no such row (the columns are then left as they were).
  std::optional<QStringList> firma;
};

const char* cardTemplate(CardKind kind);
// The slot of the parameter table in the card's template; the other
// slots 0 to 3 (0 to 4 in the material card) name the company database.
int cardParameterSlot(CardKind kind);
int cardLastSlot(CardKind kind);
inline constexpr const char* kCardSort = "+{Dmater.matDatum}";
inline constexpr const char* kSalesSort = "+{dMater.matDatum}";

report::Params cardNaslov(CardKind kind, const CardFilter& f, const CardHeading& h);
QString cardFormula(CardKind kind, const CardFilter& f);
report::Params salesNaslov(const SalesFilter& f, const CardHeading& h);
QString salesFormula(const SalesFilter& f);

}  // namespace dx::materials
