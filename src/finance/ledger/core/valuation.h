#pragma once
// The valuation price ("cena na cinenje") of the articles sold out of a
// store on goods invoices (stock-document kind 41): the purchase price at
// issue plus the three production-phase costs the lines carry (phase 1 in
// matZavTros, phase 2/1 in matRabatIzn1, phase 2/2 in matRabatIzn2), set
// against the sale price.
//
//   ValuationFilter f{.magacin = 3, .od = od, .doo = doo};
//   ResultOf<std::vector<ValuationRow>> rows = readAverageValuation(db, f);   // one row per article
//   f.artikal = "A1";
//   ResultOf<ValuationCard> card = readValuationCard(db, f);                   // the lines of one article
//
// Every sum is money with four decimals, each product of a line's quantity
// and unit amount rounded to the ten-thousandth before it is added.  The
// averages are the sums divided by the summed quantity in floating point.
// A valuation price of 0 has no percentage (nullopt, shown blank).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_lookups.h"

namespace dx::ledger {

inline constexpr int kVidFaktura = 41;
// The article key of the summary: the code trimmed, blank-padded or cut to
// this many characters.
inline constexpr int kArticleKeyWidth = 15;

inline constexpr const char* kMsgOdberiMagacin = "Molam odberete magacin !!!";
inline constexpr const char* kTitlePogresenMagacin = "Pogresen magacin";
inline constexpr const char* kMsgOdberiArtikal = "Molam odberete artikal !!!";
inline constexpr const char* kTitlePogresenArtikal = "Pogresen artikal";
inline constexpr const char* kMsgMagacinNeBroj = "Magacinot mora da bide cel broj: ";
inline constexpr const char* kMsgPartnerNeBroj = "Delovniot partner mora da bide cel broj: ";
inline constexpr const char* kSitePartneri = "site del.partneri";
inline constexpr const char* kSitePartner = "site del.partner";

struct ValuationFilter {
  qint64 magacin = 0;
  QDate od, doo;        // both included
  qint64 partner = 0;   // 0: every buyer; a negative number selects nothing
  QString artikal;      // the card's article (trimmed before use)
};

// The article key as the summary shows and compares it.
QString articleKey(const QString& code);

// The quantity-weighted sums of invoice lines.
struct ValuationSums {
  Money kolicina, nabavna, faza1, faza21, faza22, cinenje, prodazna, razlika;
  void add(double kolicina, Money faktCena, Money zavTros, Money rabat1, Money rabat2, Money prodazna);
};

// The averages of sums over a divisor (the summed quantity, or 1 where it
// is 0 in the summary), each worked out in floating point and kept with four
// decimals.
struct ValuationAverages {
  Money nabavna, faza1, faza21, faza22, cinenje, prodazna;
  // Average sale price less average valuation price.
  Money razlika;
  // 100 x the difference / the valuation price; none when the valuation
  // price is 0.
  std::optional<Money> procent;
};

// An amount as the grids, boxes and prints show it: to cents, a half to the
// even cent ("##,##0.00").
QString shownAmount(Money m);

// One article of the summary.
struct ValuationRow {
  QString kluc;  // articleKey of the code
  QString opis;  // artOpis as stored
  ValuationSums sums;
  ValuationAverages averages() const;
};

// The summary: the articles with kind-41 lines of the store and period (and
// buyer), in article order; lines of an article missing from the catalogue
// are left out.
ResultOf<std::vector<ValuationRow>> readAverageValuation(const QSqlDatabase& db, const ValuationFilter& f);

// One invoice line of the card.
struct ValuationLine {
  QDate datum;
  qint64 vidDok = 0;
  QString brojDok;
  qint64 partner = 0;
  QString partnerIme;
  double kolicina = 0;
  Money faktCena, zavTros, rabat1, rabat2, prodazna;
  Money cinenje() const { return faktCena + zavTros + rabat1 + rabat2; }
  Money razlika() const { return prodazna - cinenje(); }
  std::optional<Money> procent() const;
};

struct ValuationCard {
  std::vector<ValuationLine> lines;
  ValuationSums sums;
  // The averages over the summed quantity; none when it is not above 0.
  std::optional<ValuationAverages> averages() const;
};

// The card: the kind-41 lines of one article, store and period (and buyer),
// by date, kind and number; lines of a buyer missing from the register are
// left out.
ResultOf<ValuationCard> readValuationCard(const QSqlDatabase& db, const ValuationFilter& f);

// The name of a store, partner or article by its key (finance/core/journal_lookups.h).
ResultOf<finance::CodeLookup> lookUpStore(const QSqlDatabase& db, qint64 key);
ResultOf<finance::CodeLookup> lookUpPartner(const QSqlDatabase& db, qint64 key);
ResultOf<finance::CodeLookup> lookUpArticle(const QSqlDatabase& db, const QString& key);

// The whole number a code box holds; nullopt for any other text.  An empty
// box reads as 0.
std::optional<qint64> codeNumber(const QString& text);

}  // namespace dx::ledger
