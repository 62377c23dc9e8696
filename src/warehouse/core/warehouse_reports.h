#pragma once
// The storekeeper's stock reports over the warehouse-document lines
// (dMagac): the stock list of a warehouse, the two movement cards of an
// article (the METG card and the article card at a chosen price) and the
// sales card of an article to one buyer; and what each print writes into
// the parameter row and selects.
//
//   LagerFilter f;
//   f.magacin = 1; f.od = QDate(2013, 1, 1); f.doo = QDate(2013, 12, 31);
//   ResultOf<LagerList> l = readLagerList(bazaFirma(), f);
//
// Every report reads only lines dated inside its period: there is no
// opening balance.  Each runs one statement whose values are all bound.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx {
class Dialect;
}

namespace dx::warehouse {

// The movement option of the stock list and the cards: kinds below 80,
// below 40 (receipts), 40 to 79 (issues).  A kind box not 0 overrides it.
enum class Movement { Site, Priem, Izlez };

// ---- the stock list --------------------------------------------------------

enum class LagerOrder { Sifra, Naziv };

struct LagerFilter {
  qint64 magacin = 1;
  QDate od, doo;  // both included
  qint64 grupaOd = 1, grupaDo = 9999;
  qint64 partner = 0;  // 0: every partner
  qint64 vidDok = 0;   // 0: the kinds of the movement option
  Movement movement = Movement::Site;
  LagerOrder order = LagerOrder::Naziv;
};

// The sums of the lines of one article, kind and unit, as the query gives
// them.
struct LagerGroup {
  QString artikal, opis, edm;
  qint64 vid = 0;
  double kolicina = 0;
  Money vrednost;  // the sum of (magProdazna + magDanok) x magKolicina
};

struct LagerRow {
  QString artikal, opis, edm;
  double vlez = 0, izlez = 0;  // four decimals
  Money vrednost;              // receipts add, issues take
  double saldo() const;
  // The value divided by the balance, to four decimals; none at a balance
  // of 0 (the grid then shows "0" in price and value).
  std::optional<Money> cena() const;
};

struct LagerList {
  std::vector<LagerRow> rows;
  double vlez = 0, izlez = 0;
  Money vrednost;  // also the value of the rows whose balance is 0
  double saldo() const;
  // A list with movement enables its grid and print.
  bool moved() const { return vlez != 0 || izlez != 0; }
};

QString lagerSql(const Dialect& d, const LagerFilter& f, QVariantList* params);
// The rows of the groups in the order given: a new row at each change of
// the article (compared without regard to case), each group counted by its
// kind (below 40 in, 40 to 79 out, 80 and above nothing).
LagerList buildLagerList(const std::vector<LagerGroup>& groups);
ResultOf<LagerList> readLagerList(const QSqlDatabase& db, const LagerFilter& f);

// What the list's print writes and selects; the names are the labels'.
struct LagerHeading {
  QString datPoc, datZav;  // the boxes' texts
  QString imeMagacin, imeDob, imeDok;
};
report::Params lagerNaslov(const LagerFilter& f, const LagerHeading& h);
QString lagerFormula(const LagerFilter& f);

inline constexpr const char* kTplSosMag = "j:\\Magacin\\crSosMag.rpt";
inline constexpr const char* kTplKartMETG = "j:\\Magacin\\crKartMETG.rpt";
inline constexpr const char* kTplMagKartica = "J:\\Magacin\\crMagKartica.rpt";
inline constexpr const char* kTplKartProdazba = "j:\\Magacin\\crKartProdazba.rpt";
inline constexpr const char* kSortMagDatum = "+{Dmagac.magDatum}";
inline constexpr const char* kSortMagKartica = "+{dMagac.magDatum}";

// ---- the movement cards -----------------------------------------------------

// The METG card (frmKartMETGmag) prices its lines at the purchase price and
// shows quantities with three decimals; the article card (frmMagKartica)
// at the purchase or the sale price, in whole quantities.
struct MagCardFilter {
  QString artikal;
  qint64 magacin = 1;
  QDate od, doo;
  qint64 partner = 0;  // 0: every partner
  qint64 vid = 0;      // 0: the movement option decides; else this kind alone
  Movement movement = Movement::Site;
  bool prodazna = false;  // price the lines at magProdazna, not magFaktCena
};

struct MagCardLine {
  QDate datum;
  qint64 vid = 0;
  QString broj;
  qint64 partner = 0;
  QString dobIme;
  QString dokOpis;  // the kind's name; blank when the kind has no row
  double kolicina = 0;
  bool izlez = false;  // kinds 40 and above
  double saldo = 0;    // the running quantity after the line
  Money cena;          // the line's price
  Money vrednost;      // the running value after the line
  qint64 tarifa = 0, grupa = 0;
};

struct MagCard {
  std::vector<MagCardLine> lines;
  double vlez = 0, izlez = 0, saldo = 0;
  Money vrednost;
  bool moved() const { return vlez != 0 || izlez != 0; }
};

// Lines whose partner has no row in dDobkup are not read.
QString magCardSql(const MagCardFilter& f, QVariantList* params);
// Adds a line to the card: its direction, the running quantity and value,
// every sum held to four decimals.
void addCardLine(MagCard& card, MagCardLine line);
ResultOf<MagCard> readMagCard(const QSqlDatabase& db, const MagCardFilter& f);

struct CardHeading {
  QString datPoc, datZav;
  QString imeMagacin, imeDob, imeDok;
  bool latinica = false;  // the article card's name script
};
report::Params metgNaslov(const MagCardFilter& f, const CardHeading& h);
QString metgFormula(const MagCardFilter& f);
report::Params magKarticaNaslov(const MagCardFilter& f, const CardHeading& h);
QString magKarticaFormula(const MagCardFilter& f);

// ---- the sales card ----------------------------------------------------------

struct SalesFilter {
  QString artikal;
  qint64 magacin = 1;
  qint64 partner = 0;  // the buyer
  qint64 vid = 0;      // 0: kinds 3, 41 and 44
  QDate od, doo;
};

struct SalesLine {
  QDate datum;
  qint64 vid = 0;
  QString broj;
  double kolicina = 0;             // negative for kinds up to 39
  std::optional<Money> cenaDdv;    // before the discount; none at 100 %
  double rabatProc = 0;
  Money cenaRabat;                 // magProdazna + magDanok
  qint64 patnik = 0;
  QString patIme;
};

// Lines whose agent has no row in dPatnik are not read.
QString salesSql(const SalesFilter& f, QVariantList* params);
ResultOf<std::vector<SalesLine>> readSalesCard(const QSqlDatabase& db, const SalesFilter& f);
report::Params salesNaslov(const SalesFilter& f, const CardHeading& h);
QString salesFormula(const SalesFilter& f);

}  // namespace dx::warehouse
