#pragma once
// The recalculation of the purchase price that the lines of goods invoices
// (kind 41) and bills (kind 47) of a store carry, over a period: each line
// takes the moving-average purchase price of its article in the store as of
// its date (AverageRule::recalculation), and its dependent cost becomes 0.
//
//   RecalcFilter f{.magacin = 1, .od = od, .doo = doo};
//   ResultOf<RecalcOutcome> r = recalculatePurchasePrices(db, f, firma().ProfilFirma, progress);
//
// The history of a line is every line of its article in the store dated up
// to the line's day, walked in (date, kind, number) order: incoming lines of
// the line's day count, issues of that day do not, and each new price counts
// for the issues of later days.  Every article's history is read once.
// Lines of posted documents and of locked months stay as stored and are
// named in the outcome.  The whole run is one transaction.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/core/money.h"
#include "common/core/progress.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::materials {

inline constexpr const char* kMsgRecalcDone = "Presmetkata na nova nabavna cena zavrsi";
inline constexpr const char* kMsgRecalcLeftOut =
    "Ne se promeneti stavkite na proknizenite dokumenti i na zabranetite periodi:";
inline constexpr const char* kMsgRecalcSome = "Presmetana nova nabavna cena na stavki: %1 od %2";
inline constexpr const char* kMsgRecalcNone = "Nitu na edna stavka ne e presmetana nova nabavna cena.";
inline constexpr const char* kMsgRecalcNothing =
    "Nema fakturi i smetki vo magacinot za periodot: nisto ne e presmetano.";
// Every line taken holds its new price already (and no dependent cost).
inline constexpr const char* kMsgRecalcUnchanged =
    "Site stavki vo periodot veke ja imaat presmetanata nabavna cena: nisto ne e promeneto.";
// The lines of a run that rewrote others and left these as they were.
inline constexpr const char* kMsgRecalcHeld = "Stavki koi veke ja imaat presmetanata nabavna cena (ne se zapisani povtorno): %1";
inline constexpr const char* kMsgRecalcNoRight = "Nemate dozvola za promena na nabavnata cena vo Materijalno";
inline constexpr int kRecalcLevel = 3;
inline constexpr const char* kMsgPogresenPocetenDatum = "Pogresen poceten datum: ";
inline constexpr const char* kMsgPogresenKraenDatum = "Pogresen kraen datum: ";

struct RecalcFilter {
  qint64 magacin = 0;
  QDate od, doo;  // both included
};

struct RecalcOutcome {
  // Lines whose stored price (or dependent cost) changed: only they are
  // written.  A line that holds its new price and no dependent cost is no
  // change (value::sameStored), counted in `unchanged`.
  int rewritten = 0;
  int unchanged = 0;
  // The documents whose lines were left as stored ("41 00012/13"), each once,
  // and how many lines they hold in the period.
  QStringList leftOut;
  int linesLeft = 0;
  // The last line computed.
  QString artikal;
  Money cena;
  // The closing message: kMsgRecalcDone over a run that rewrote every line
  // it took; else how many it rewrote of how many, or why none; then how
  // many held their price already and the documents left as stored.
  QString message() const;
};

// Called after each line is computed, with its article and new price.
using RecalcProgress = std::function<void(const QString& artikal, Money cena)>;
inline constexpr const char* kTitleRecalcProgress = "Nabavna cena";
inline constexpr const char* kStepRecalc = "Presmetka na nabavnata cena po artikli";

// Refused without the change level of dozSostojbaMat, or with an invalid
// period; a database error undoes the whole run.  `bar` learns of each
// article walked; stopped, the run writes nothing (stoppedNothingWritten()).
ResultOf<RecalcOutcome> recalculatePurchasePrices(const QSqlDatabase& db, const RecalcFilter& f,
                                                  const RightsRow& rights, const QString& profil,
                                                  const RecalcProgress& progress = {}, Progress& bar = noProgress());

}  // namespace dx::materials
