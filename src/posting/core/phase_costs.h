#pragma once
// The phase costs of a month: the month's class-4 costs split by business
// unit into phases 1, 2/1 and 2/2, each spread as a cost per unit over the
// month's stock lines in proportion to their purchase value, and the cut
// pieces ("PROIZ") and the invoices of stores 3 and 4 ("F") posted with
// those costs.
//
//   ResultOf<PhasePeriod> p = readPhasePeriod(txtMesec, txtGodina);   // "Pogresen mesec" ...
//   ResultOf<PhaseOverview> o = readPhaseOverview(db, p.value);
//   ResultOf<DistributionOutcome> d = distributePhase(db, rights, Phase::One, p.value);
//   ResultOf<PhaseRunOutcome> r = postPhase1(db, rights, p.value);
//   msgBox(phasePostingText(r.value));
//
// Every step takes its period from the boxes at the click.  Each
// distribution, reset and journal deletion is one transaction, each journal
// one transaction of its own; a month closed for posting (dZabrana) refuses
// every step that writes.  Rights (dozSostojbaMat): 3 to distribute or
// reset, 2 to post, 4 to delete journals.
//
// The spreading and the journals are pure functions (spreadCost,
// kniziFaza1, kniziFaza2, knizi660); the runs read, test and write.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"
#include "posting/core/posting_frame.h"

namespace dx::posting {

// ---- texts -----------------------------------------------------------------------------

inline constexpr const char* kPhaseRightsField = "dozSostojbaMat";
inline constexpr const char* kPhaseTitle = "Raspored na Trosoci po Fazi";
inline constexpr const char* kMsgZavrsiPosting = "zavrsi";  // postings, resets, deletions
inline constexpr const char* kMsgZavrsiSpread = "Zavrsi";   // distributions
inline constexpr const char* kMsgAlreadySpread = "Veke go imate rasporedeno trosocite za toj period";
inline constexpr const char* kAskReset1 = "Dali sakate da go izbrisete rasporedot na trosoci vo Faza 1 za toj period ?";
inline constexpr const char* kAskReset2 = "Dali sakate da go izbrisete rasporedot na trosoci vo Faza 2 za toj period ?";
inline constexpr const char* kAskDeleteProiz = "Dali sakate da gi izbrisete nalozite za Proizvodstvo za toj period ?";
inline constexpr const char* kAskDeleteF = "Dali sakate da gi izbrisete nalozite za Fakturi za toj period ?";
inline constexpr const char* kMsgNoRightSpread = "Nemate dozvola za raspored na trosocite po fazi";
inline constexpr const char* kMsgNoRightPostPhase = "Nemate dozvola za kontiranje na trosocite po fazi";
inline constexpr const char* kMsgNoRightDeletePhase = "Nemate dozvola za brisenje na nalozite za fazite";
// Before the notes of what a step left out, one a line.
inline constexpr const char* kMsgSpreadLeftOut = "Ne e rasporedeno:";
// Notes of a distribution: %1 store, %2 kind.
inline constexpr const char* kNotePassTotal =
    "magacin %1, vid %2 - vkupnata nabavna vrednost %3 ne e pogolema od 0: nisto ne e rasporedeno";
inline constexpr const char* kNoteZeroQuantity = "magacin %1, vid %2 - artikal %3 so kolicina 0: ne e rasporeden";

// ---- the period ---------------------------------------------------------------------------

struct PhasePeriod {
  int godina = 0;
  int mesec = 0;
  QDate first() const { return QDate(godina, mesec, 1); }
  QDate next() const { return first().addMonths(1); }
};

// The month and year boxes as a period: refused with "Pogresen mesec" (a
// month outside 1 to 12, or no number; focus txtMesec) or "Pogresna godina"
// (a year outside 2001 to 2050; focus txtMesec).  An empty year box takes
// `aktivnaGodina`.
ResultOf<PhasePeriod> readPhasePeriod(const QString& mesec, const QString& godina, int aktivnaGodina);

// ---- overview ------------------------------------------------------------------------------

enum class Phase { One, TwoOne, TwoTwo };

// The month's debits of one business unit (none: an empty unit).
struct UnitCost {
  std::optional<qint64> patnik;
  Money dolzi;
};

struct CostSplit {
  Money klasa4;  // every unit, the empty one too
  Money neRasp;  // below 10
  Money faza1;   // 10 to 19
  Money faza21;  // 20 to 29
  Money faza22;  // 30 and above
  Money rasporeden() const { return faza1 + faza21 + faza22; }
  Money of(Phase p) const { return p == Phase::One ? faza1 : p == Phase::TwoOne ? faza21 : faza22; }
};

// The phase of a business unit; nullopt below 10.
std::optional<Phase> phaseOfUnit(qint64 patnik);
CostSplit classifyCosts(const std::vector<UnitCost>& units);

// The stock sums of one store and kind.
struct StockSum {
  int magacin = 0;
  int vidDok = 0;
  Money nabavna, faza1, faza21, faza22;
};

struct PhaseOverview {
  CostSplit costs;
  Money nabFaza1;               // store 2 kind 6
  Money nabFaza2;               // store 3 kind 8, shown for 2/1 and 2/2
  Money raspFaza1;              // store 2 kind 6
  Money raspFaza21, raspFaza22; // store 3 kind 8
};
PhaseOverview overviewFrom(const std::vector<UnitCost>& units, const std::vector<StockSum>& stock);

// The month's class-4 debits per business unit, "40000" left out, in unit order.
ResultOf<std::vector<UnitCost>> readUnitCosts(const QSqlDatabase& db, const PhasePeriod& p);
// The month's stock sums of store 2 kind 6 and store 3 kind 8.
ResultOf<std::vector<StockSum>> readStockSums(const QSqlDatabase& db, const PhasePeriod& p);
ResultOf<PhaseOverview> readPhaseOverview(const QSqlDatabase& db, const PhasePeriod& p);

// ---- distribution --------------------------------------------------------------------------

// One set of lines a phase is spread over, and the column that takes it.
struct PhasePass {
  int magacin;
  int vidDok;
  const char* column;
};
// The passes of a phase in their order; the reset clears the same lines.
const std::vector<PhasePass>& phasePasses(Phase p);

// An article of a pass: its purchase value and quantity.
struct ArticleSum {
  QString artikal;
  Money vrednost;
  double kolicina = 0;
};

struct ArticleCost {
  QString artikal;
  double share = 0;  // per cent, 8 decimals
  Money cena;        // per unit, 4 decimals
};

struct SpreadResult {
  Money total;                       // the pass total of the purchase values
  bool totalNotPositive = false;     // nothing spread
  std::vector<ArticleCost> costs;    // the articles written, in their order
  QStringList zeroQuantity;          // articles of value above 0 and quantity 0
};

// Spreads `cost` over the articles by their purchase values: share =
// 100 V / T to 8 decimals, cost per unit = cost x share / 100 / Q to 4
// decimals, halves to the even neighbour.  An article of value 0 or below is
// left out (its lines keep their value); one of quantity 0 is left out and
// named; a total not above 0 spreads nothing.
SpreadResult spreadCost(Money cost, const std::vector<ArticleSum>& articles);

struct DistributionOutcome {
  Money cost;                         // the phase cost of the period
  std::optional<Money> distributed;   // the check figure over store 3 kind 41, when it has lines
  std::optional<Money> nabavna;       // the purchase box after the run; nullopt: unchanged
  int articles = 0;                   // articles written
  int left = 0;                       // articles left out (a pass of no total: all its articles)
  QStringList notes;                  // passes and articles left out
};

// Spreads the period's phase cost (read at the call) over the phase's
// passes in one transaction: level 3, the month open.
ResultOf<DistributionOutcome> distributePhase(const QSqlDatabase& db, const RightsRow& rights, Phase phase,
                                              const PhasePeriod& p);

// The closing message of a distribution: "Zavrsi" over one that spread the
// cost over every article it took; else how many it spread, or why none,
// then the passes and articles left out.
inline constexpr const char* kMsgSpreadSome = "Rasporedeni artikli: %1 od %2";
inline constexpr const char* kMsgSpreadNone = "Nitu eden artikal ne e rasporeden.";
inline constexpr const char* kMsgSpreadNothing = "Nema stavki za raspored vo periodot: nisto ne e rasporedeno.";
QString distributionText(const DistributionOutcome& o);

// Clears the phase's column on the lines of its passes: level 3, the month
// open, one transaction.  The number of lines cleared.
ResultOf<int> resetPhase(const QSqlDatabase& db, const RightsRow& rights, Phase phase, const PhasePeriod& p);
// The closing message of a reset: "zavrsi", or that the month has no lines.
inline constexpr const char* kMsgResetNothing = "Nema stavki so raspored vo periodot: nisto ne e izbrisano.";
QString resetText(int cleared);

// ---- postings --------------------------------------------------------------------------

// A document of the month's list.
struct PhaseDoc {
  QString brojDok;
  QDate datum, dospeva;
  qint64 partner = 0;
  qint64 patnik = 0;
};

// A line of a posted document.
struct PhaseLine {
  double kolicina = 0;
  Money faktCena, zavTros, rabatIzn1, rabatIzn2, prodazna, danok;
  qint64 tarifa = 0;
};

struct PhaseJournal {
  finance::Journal journal;  // no lines: nothing to post
  std::optional<finance::Balancing> balancing;
};

inline constexpr const char* kVidProiz = "PROIZ";
inline constexpr const char* kVidFaktura = "F";

// The journal of a cut-piece receipt: purchase value 63000 / 60000 and the
// phase-1 cost 600001 / 490001, 630001 / 600001; none when the purchase
// value is 0.
PhaseJournal kniziFaza1(const PhaseDoc& doc, const std::vector<PhaseLine>& lines);
// The journal of a store-3 invoice with its phase costs, balanced on 76904 /
// 46903 (unit 50 under ProfilJovtRek).  Refused, named, for a tariff outside
// 0 to 30 or revenue or VAT of tariff 0 or 11 to 30.
ResultOf<PhaseJournal> kniziFaza2(const PhaseDoc& doc, const std::vector<PhaseLine>& lines, const PartnerRow& partner,
                                  bool jovtRek);
// The journal of a store-4 invoice: no phase costs, its cost 70100 / 66000.
ResultOf<PhaseJournal> knizi660(const PhaseDoc& doc, const std::vector<PhaseLine>& lines, const PartnerRow& partner,
                                bool jovtRek);

struct PhaseRunOutcome {
  int posted = 0;
  QStringList notes;  // one per document left out, in the order of the run
};

// Posts the month's cut-piece receipts of store 3 under "PROIZ": level 2,
// the month open; a journal a transaction.
ResultOf<PhaseRunOutcome> postPhase1(const QSqlDatabase& db, const RightsRow& rights, const PhasePeriod& p);
// Posts the month's invoices of store 3, then of store 4, under "F".
ResultOf<PhaseRunOutcome> postPhaseInvoices(const QSqlDatabase& db, const RightsRow& rights, const PhasePeriod& p,
                                            bool jovtRek);

// Deletes this window's journals of the month: "PROIZ" numbered after the
// month's store-3 kind-8 documents, or "F" numbered after its store-3 and
// store-4 invoices, the lines dated in the month.  Level 4, the month open,
// one transaction.  The number of lines deleted.
ResultOf<int> deletePhaseJournals(const QSqlDatabase& db, const RightsRow& rights, const QString& vid,
                                  const PhasePeriod& p);

// The closing message of a journal deletion: "zavrsi", or that the month
// has none of this window's journals.
inline constexpr const char* kMsgDeleteNothing = "Nema nalozi za brisenje vo periodot: nisto ne e izbrisano.";
QString deletionText(int deleted);
// The closing message of a posting: "zavrsi" over a run that posted every
// document it took; else what it posted (kMsgRunSomePosted,
// kMsgRunNonePosted, kMsgPhaseNothingToPost), then the documents left out.
inline constexpr const char* kMsgPhaseNothingToPost =
    "Nema dokumenti za kontiranje vo periodot: nitu eden nalog ne e zapisan.";
QString phasePostingText(const PhaseRunOutcome& o);

}  // namespace dx::posting
