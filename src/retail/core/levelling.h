#pragma once
// The price levelling of a shop: document kind 81 of dMater, one row per
// article whose sale price changes, no quantity moved.  Each row holds the
// quantity held, the OLD sale price with VAT (matFaktCena), the NEW one
// (matProdazna) and the VAT the difference contains per unit (matDanok).
//
// The window keeps the document in a doc::Document of levellingDocumentDef:
// every line is saved at once, in one transaction that checks the user's
// level of dozNivelacii (2 add, 3 change, 4 delete), the locked months, the
// posted guard and the codes written, and, when the price list is ticked,
// writes each new price into the article's artProdCena1 in that same
// transaction.
//
//   auto rules = std::make_shared<LevellingRules>(LevellingRules{rights, vidNalog, cenovnik});
//   doc::Document d(levellingDocumentDef(rules));
//   d.load(db, levellingKey(10, "0007/81"));
//   if (d.lineCount() == 0) d.startNew(levellingHead({10, "0007/81", datum}));
//   doc::Line l = d.blankLine(); setLevellingLine(l, line); d.addLine(l);
//   reportResult(d.save(db));
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::retail {

inline constexpr int kVidNivelacija = 81;
inline constexpr const char* kRightsNivelacii = "dozNivelacii";
inline constexpr const char* kNivelVidNalog = "NIVEL";  // matVidNalog of every row

// ---- texts -------------------------------------------------------------------------
inline constexpr const char* kMsgNoKind81 =
    "Molam vnesete vid na dokument: 81 - Nivelacija vo Sifrarnikot na vidovi dokumenti !";
inline constexpr const char* kTitleNoKind81 = "POGRESEN VID NA DOKUMENT !!!";
inline constexpr const char* kMsgNoRightAdd = "Nemate dozvola za vnesuvanje vo Nivelacija na ceni";
inline constexpr const char* kMsgNoRightChange = "Nemate dozvola za promena vo Nivelacija na ceni";
inline constexpr const char* kMsgNoRightDelete = "Nemate dozvola za brisenje vo Nivelacija na ceni";
inline constexpr const char* kMsgNoRightPostLevelling = "Nemate dozvola za kontirawe na Nivelacija na ceni";
inline constexpr const char* kMsgNoNumber = "vnesete BROJ NA DOKUMENT";
inline constexpr const char* kTitleNoNumber = "POGRESEN BROJ NA DOKUMENT";
inline constexpr const char* kMsgNoQuantity = "vnesete KOLICINA";
inline constexpr const char* kTitleNoQuantity = "POGRESNA KOLICINA";
inline constexpr const char* kMsgNoDate = "Pogresen datum na dokumentot";

enum class LevellingRefusal { NoRight = 1, Locked, Posted, BadValue, NoKind, NoLines, BadTariff, NothingToPost };

// ---- typed numbers and the line's arithmetic ------------------------------------------

// A number as the levelling's boxes take it: a comma typed alone is the
// decimal point ("12,5" is 12.5); a text with a point reads as everywhere
// else ("1,234.50").  nullopt for anything that is no number.
std::optional<double> levellingNumber(const QString& text);

// The VAT contained in a price difference at the rate r: (new - old) x r /
// (100 + r), exact, to the ten-thousandth (a half to the even one; 118 ->
// 141.60 at 18 % gives 3.6): what a line stores as matDanok; beyond the
// range the overflow.
Money differenceVat(Money stara, Money nova, double procent);

// ---- numbers ---------------------------------------------------------------------------

// The number after the one whose leading digits are `last` (the greatest
// number of the shop in text order; nullopt: none): that value plus 1 in
// four digits or more, then "/81".  None gives "0001/81", 41 "0042/81",
// 9999 "10000/81".
QString nextLevellingNumber(std::optional<qint64> last);
// The proposal for a shop: the next after the greatest kind-81 number in
// text order, over every store (a kind's numbers are one sequence across
// the company's stores); when that one is taken (past "9999/81"), the next
// after the highest value.
ResultOf<QString> proposeLevellingNumber(const QSqlDatabase& db, int magacin);
// The journal number of a levelling: its number's leading digits.
qint64 levellingJournalNumber(const QString& brojDok);

// ---- the document ------------------------------------------------------------------------

struct LevellingHead {
  int magacin = 10;
  QString brojDok;
  QDate datum;
};
// Every head column of a kind-81 row: the dates, partner 1, unit 0,
// "NIVEL" and the number's value, the number as the source document, the
// blanks and zeros of the columns a levelling does not use.
QVariantMap levellingHead(const LevellingHead& h);
QVariantMap levellingKey(int magacin, const QString& brojDok);

struct LevellingLine {
  QString artikal, edm;
  double kolicina = 0;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double procent = 0;
  Money stara, nova;  // sale prices with VAT per unit
};
// The line columns; matDanok is differenceVat() of the prices.
void setLevellingLine(doc::Line& l, const LevellingLine& in);

// The value change of a line: quantity x (new - old).
Money valueChange(const doc::Line& l);

struct LevellingRules {
  RightsRow rights;
  QString vidNalog;        // the journal kind of kind 81 (empty: kind 81 is missing)
  bool cenovnik = false;   // write each saved new price into artProdCena1
};

doc::DocumentDef levellingDocumentDef(std::shared_ptr<const LevellingRules> rules);

// The journal kind of a document kind (dokVidNalog) as kinds are stored
// (nalog::storedKind); nullopt when the kind has no row.
ResultOf<std::optional<QString>> kindJournal(const QSqlDatabase& db, int vidDok);

}  // namespace dx::retail
