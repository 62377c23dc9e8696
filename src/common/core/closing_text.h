#pragma once
// The closing message of a run over many rows or documents (a posting run,
// an import, a take-over, a closing): it opens with what was done, all,
// some or nothing, and then names each row or document left out with its
// reason, so that "finished" or "successfully" never stands over a run that
// wrote nothing or left something out.
//
// Every such run is an entry of `BulkRun` and closes through its own
// ClosingTexts, which name it; the test of every run goes over the entries
// and runs each on nothing, some and all (a new run needs its entry, and its
// entry needs its test).
//
//   const ClosingTexts kTexts{BulkRun::Posting, "Uspesno proknizeni dokumenti", "Proknizeni dokumenti: %1 od %2",
//                             "Nitu eden dokument ne e proknizen.",
//                             "Nema dokumenti za kontiranje: nitu eden dokument ne e proknizen.",
//                             "Ne se proknizeni dokumentite:"};
//   msgBox(closingText(kTexts, out.posted, out.notes), MsgIcon::Information);
#include <QString>
#include <QStringList>

namespace dx {

// The runs over many rows or documents, each closing through closingText.
// A run added here is added to kBulkRuns as well, in the same order.
enum class BulkRun {
  Posting,              // the posting window's run over the listed documents
  PhaseCosts,           // the costs of the production phases posted
  Takeover,             // the take-over window's run
  CashBookPosting,      // the imported cash diaries and output invoices posted
  CashBookImport,       // the client's cash books, partners, units and invoices taken over
  StockImport,          // the client's stock workbooks taken over
  ClientInvoices,       // the client invoice book's invoices taken from a workbook
  YearEndClosing,       // classes 4 and 7 closed at year end
  ArticleTakeover,      // the companion warehouse's articles the company lacks taken over
  BranchTransfer,       // a branch's database taken over
  OtherIncomeTakeover,  // the year's paid salaries taken into the tax on other income
  CarryOver,            // the previous year's balances, items or stock carried into the new year
  RateCopy,             // a municipality's rates copied from another company
  AssetDeletion,        // the asset movements and assets before a year deleted
  AccountAlignment,     // the accounts of the asset movements aligned with their assets'
  DepreciationCalculation,  // the period's depreciation of every asset calculated
  DepreciationPosting,  // the period's depreciation of every asset posted
  PayPosting,           // a pay of every unit posted from its monthly return
  PayCalculation,       // a prepared pay calculated over its rows
  GroupAlignment,       // the stock lines given their article's present group (and units, for the administrator)
  PurchasePriceRecalc,  // a store's invoice and bill lines of a period given their moving-average purchase price
  AccountReplacement,   // one account replaced by another in the journal, cash desk and fixed assets
  JournalCopy,          // a journal's lines copied from a company database under a new kind and number
  UnitRepair,           // the partner lines of 12000 and 22000 without a unit given their partner's
  CodeListCopy,         // the ticked code lists of another company copied into the open one
  UnitDistribution,     // posted journal lines given the business units of a client's workbook
  CodeListDistribution,  // a template's code lists handed to every company of its kind
  SheetDocument,        // a workbook sheet's shop bills or import delivery written as one document
  Backup,               // every database copied into a dated backup folder
};
inline constexpr BulkRun kBulkRuns[] = {
    BulkRun::Posting,        BulkRun::PhaseCosts,      BulkRun::Takeover,       BulkRun::CashBookPosting,
    BulkRun::CashBookImport, BulkRun::StockImport,     BulkRun::ClientInvoices, BulkRun::YearEndClosing,
    BulkRun::ArticleTakeover, BulkRun::BranchTransfer, BulkRun::OtherIncomeTakeover, BulkRun::CarryOver,
    BulkRun::RateCopy,       BulkRun::AssetDeletion,   BulkRun::AccountAlignment,
    BulkRun::DepreciationCalculation, BulkRun::DepreciationPosting, BulkRun::PayPosting, BulkRun::PayCalculation,
    BulkRun::GroupAlignment, BulkRun::PurchasePriceRecalc, BulkRun::AccountReplacement, BulkRun::JournalCopy,
    BulkRun::UnitRepair,
    BulkRun::CodeListCopy,   BulkRun::UnitDistribution, BulkRun::CodeListDistribution, BulkRun::SheetDocument,
    BulkRun::Backup};
// The entry's name, for the tests' reports.
const char* runName(BulkRun r);

// The note of a take-over that found rows stored already with the values it
// would write: they are not written again, and no change (%1 how many).
inline constexpr const char* kMsgRowsStored = "Veke prevzemeni redovi (ne se zapisani povtorno): %1";

struct ClosingTexts {
  BulkRun run;      // the entry the run is
  QString all;      // every row or document the run took was done (the window's own text)
  QString some;     // some were: %1 those done, %2 those the run took
  QString none;     // none was, the notes say why
  QString nothing;  // the run found nothing to do
  QString leftOut;  // the heading of the notes
};

// The message of a run that did `done` rows or documents and left out those
// of `notes` (one line each, with its reason); `afterOpening`, when not
// empty, follows the opening line (a reason common to what was left out, or
// why there was nothing to do).  `leftCount`, when given, is how many were
// left out where `notes` shows only the first of them.
QString closingText(const ClosingTexts& t, int done, const QStringList& notes, const QString& afterOpening = {},
                    int leftCount = -1);

// Which opening a closing message has: the kind of outcome it tells.
enum class ClosingOutcome { All, Some, None, Nothing };
ClosingOutcome outcomeOf(int done, int left);

// The last closing message a run made in this program, and how many it has
// made: what the test of every run compares with the message shown.
struct LastClosing {
  ClosingOutcome outcome = ClosingOutcome::Nothing;
  QString text;
  int made = 0;
};
LastClosing lastClosing(BulkRun r);

}  // namespace dx
