#pragma once
// The analytic card of an account: the journal lines of one account, or of
// every account whose code begins with the digits typed, within a period,
// narrowed by partner, business unit, journal kind and currency, in denar or
// currency amounts, with a running balance that starts from 0 at the first
// line of the period; and what its three prints hand the report (the
// parameter row and one scratch row per line).
//
//   CardFilter f;
//   f.konto = "22000";  f.partner = 15;  f.od = ...;  f.doo = ...;
//   ResultOf<Card> c = readCard(bazaFirma(), f);
//   if (c && !c.value.tooMany) show(c.value.lines);
//
// The read goes through an index led by the account: the prefix is a key
// range, the kind and unit conditions are tested on each line only (on a
// server on the plain columns, weighed by their statistics).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "finance/cards/core/card_opener.h"

namespace dx::cards {

// A card of more lines is refused.
inline constexpr int kCardLineLimit = 18300;
inline constexpr const char* kAllKindsTo = "ZZZZZ";
inline constexpr qint64 kAllUnitsTo = 9999;

inline constexpr const char* kMsgChooseAccount = "Molam odberete konto !!!";
inline constexpr const char* kTitleBadAccount = "Pogresno konto";
inline constexpr const char* kMsgTooManyLines = "Pregolem broj na stavki";
inline constexpr const char* kTitleTooManyLines = "Molam odberete pokratok period ... ";
inline constexpr const char* kMsgBadStart = "Pogresen poceten datum: ";
inline constexpr const char* kMsgBadEnd = "Pogresen kraen datum: ";
inline constexpr const char* kMsgBadPartner = "Delovniot partner mora da bide cel broj: ";
inline constexpr const char* kMsgBadUnit = "Delovnata edinica mora da bide cel broj: ";
inline constexpr const char* kMsgNoAnalytics = "Nemate dozvola za pristap do Analitikata";
inline constexpr const char* kZbirnaKartica = "zbirna kartica";
inline constexpr const char* kSiteDevizi = "site devizi";

struct CardFilter {
  QString konto;         // as typed, not trimmed
  bool prefix = false;   // every account that begins with konto ("so"), else konto alone ("bez")
  QDate od, doo;         // both included
  bool poDokument = true;  // the period and the order on the document date, else the journal date
  QString vidOd = QStringLiteral(" "), vidDo = QString::fromLatin1(kAllKindsTo);
  qint64 patnikOd = 0, patnikDo = kAllUnitsTo;
  qint64 partner = 0;    // 0: every partner
  QString deviza;        // empty: every currency
  bool devizi = false;   // amounts in the line's currency
};

// One line of the card, with its typed values.
struct CardLine {
  QDate datum;           // journal date
  QString vid;
  qint64 broj = 0;
  qint64 stavka = 0;
  QString dokument;
  qint64 partner = 0;
  QString imePartner;
  QString deviza;        // blank in denars
  Money dolzi, pobaruva; // a line without amount counts 0
  Money saldo;           // the running balance after the line
  QString opis;
  QDate datIzd, datDos;
  QString konto;
  qint64 patnik = 0;
  QString imePatnik;
};

struct Card {
  std::vector<CardLine> lines;
  Money dolzi, pobaruva;
  bool tooMany = false;  // more than kCardLineLimit lines: none kept
  Money saldo() const { return dolzi - pobaruva; }
  // The prints and the grid are enabled by a card whose totals are not both 0.
  bool hasAmounts() const { return !dolzi.isZero() || !pobaruva.isZero(); }
};

// The statement of the card and its values (for the plan test).
QString cardSql(const QSqlDatabase& db, const CardFilter& f, QVariantList* params);
ResultOf<Card> readCard(const QSqlDatabase& db, const CardFilter& f);

// ---- the window's boxes as the computation reads and completes them -----

// The kinds: " " or empty, every kind up to "ZZZZZ"; else the one typed.
QString kindsTo(const QString& vidOd);
// The units: 0 every unit up to 9999; else the one typed.
qint64 unitsTo(qint64 patnikOd);
// A whole number typed into a box; an empty box is 0; nullopt for anything
// else than digits.
std::optional<qint64> wholeBox(const QString& text);

// ---- the hand-back to the journal entry window ----------------------------

// What a double-clicked line gives the journal entry window: its document
// and unit, and on a customer account (120, 121) its debit as the credit, on
// a supplier account (220, 221) its credit as the debit.
struct CounterEntry {
  QString dokument;
  qint64 patnik = 0;
  QString imePatnik;
  std::optional<Money> dolzi, pobaruva;
};
CounterEntry counterEntry(const QString& konto, const CardLine& line);
// The entry of a document of account `konto` (its business unit and the
// unit's name): on customer accounts (120, 121) `receivable` as the credit,
// on supplier accounts (220, 221) `payable` as the debit.
CounterEntry counterEntry(const QString& konto, const QString& dokument, qint64 patnik, const QString& imePatnik,
                          Money receivable, Money payable);

// ---- the roads into the card ---------------------------------------------

// What a road copies into the card's boxes.
struct RoadCopy {
  QString konto;
  qint64 partner = 0;
  std::optional<QString> datPoc, datZav;  // nullopt: the boxes keep their values
  std::optional<QString> deviza;
  bool devizi = false;                    // select the currency amounts
};
// nullopt for a road that does not lead to the account card.
std::optional<RoadCopy> roadCopy(const CardRequest& r);

// ---- the prints -----------------------------------------------------------

enum class CardPrint { BezPatnik, SoPatnik, Zbirna };
QString cardTemplate(CardPrint p);

// The window's header as it stands at the click.
struct CardHeader {
  QString datPoc, datZav;  // the texts of the period boxes
  QString konto;           // as typed
  QString imeDob;          // the partner name, "zbirna kartica" or " "
  QString imeKonto;
  QString deviza;
  QString sifDob;          // the partner box's text
  bool devizi = false;     // printed in currency amounts
};
report::Params cardNaslov(const CardHeader& h);
// The scratch rows of Izlez, one per line in card order, and the columns
// they fill.
std::vector<QStringList> cardIzlezRows(const std::vector<CardLine>& lines);
const report::GridColumns& cardIzlezColumns();

}  // namespace dx::cards
