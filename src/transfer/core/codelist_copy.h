#pragma once
// The code-list copy: chosen code lists and master data of another company
// (as a rule the same company's database of the previous year) copied into
// the open company, step by step in a fixed order, each step a box of the
// copy window with the rules of its tables (copier.h).
//
// The whole copy is one transaction: every ticked list or none.
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

#include "common/core/closing_text.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "transfer/core/copier.h"

namespace dx::transfer {

// A box of the copy window: its name, the label beside it and whether it is
// ticked when the window opens.
struct CopyBox {
  const char* name;
  const char* label;
  bool ticked;
};
// The forty boxes in the order in which "tick all" and "untick all" set
// them ("chkReval" among them copies nothing).
const std::vector<CopyBox>& copyBoxes();
// The box of the consolidated chart of accounts, not among the forty.
inline constexpr const char* kBoxConsolidated = "chkZbiren";
inline constexpr const char* kLabelConsolidated = "prevzemi vo zbiren konten plan";

// A step of the copy run: the box that asks for it and the rules of its
// tables, in order.
struct CopyStep {
  QString box;
  std::vector<CopyRule> rules;
};
// The steps in run order (the consolidated chart among them).
const std::vector<CopyStep>& copySteps();

inline constexpr const char* kMsgCopied = "Uspesno prevzemeni sifrarnici";
inline constexpr const char* kMsgNotCopied = "Sifrarnicite NE se prevzemeni";
inline constexpr const char* kMsgLeftWithoutCopy = "Sifrarnicite ne se prevzemeni";
inline constexpr const char* kMsgCopyNoRight = "Nemate dozvola za prevzemanje na sifrarnici !!!";
// %1 the target's company name, %2 the source's.
inline constexpr const char* kMsgReplaceCompanyData =
    "Osnovnite podatoci na firmata se za \"%1\", a vo firmata od koja prevzemate za \"%2\".\n"
    "Dali da se zamenat so podatocite od firmata od koja prevzemate ?";
inline constexpr const char* kMsgLeftOutHead = "Ne se prevzemeni:";
// The closing of a copy: "Uspesno prevzemeni sifrarnici" only when every
// list that received rows received all of them and nothing was left out.
inline const ClosingTexts kCopyClosing{BulkRun::CodeListCopy, kMsgCopied, "Celosno prevzemeni sifrarnici: %1 od %2",
                                       "Nitu eden sifrarnik ne e celosno prevzemen.", "Nisto novo ne e prevzemeno.",
                                       kMsgLeftOutHead};
// Why a copy that left nothing out took nothing.
inline constexpr const char* kMsgAllCodesPresent = "Site sifri veke postojat.";
inline constexpr const char* kMsgNoListTicked = "Ne e {tikliran nitu eden sifrarnik.";
// Above the lists the source holds nothing of.
inline constexpr const char* kMsgEmptyHead = "Prazni vo firmata od koja prevzemate:";
// What the summary calls the company's own partner, and the line that
// names it as left: %1 the label, %2 the table, %3 why.
inline constexpr const char* kLabelOwnPartner = "Podatoci na firmata (deloven partner 1)";
inline constexpr const char* kMsgOwnPartnerKept = "%1 (%2): ostanaa kako sto bea, %3";
// The lines that name partner 1 carried from the same company's earlier
// year: written into the new year, or held there as they are already.
inline constexpr const char* kMsgOwnPartnerCarried =
    "%1 (%2): preneseni od prethodnata godina na firmata, site koloni";
inline constexpr const char* kMsgOwnPartnerSame = "%1 (%2): isti kako vo prethodnata godina na firmata";

enum class CopyRefusal { NoRight = 1, NoSource, BadSource };

struct CodeListCopy {
  QString sourcePath;
  // The names of the ticked boxes (kBoxConsolidated included when ticked).
  QSet<QString> ticked;
  // Asked (Yes: true) when the company's own data of the source carry
  // another company name than the open company's.
  std::function<bool(const QString& question)> ask;
};

// Whether `source` is the database of the company at `openCompany` in an
// earlier year: the same company code (without regard to case) in a year
// folder of an earlier year.
bool isEarlierYearOfSameCompany(const QString& source, const QString& openCompany);

// Copies the ticked lists of the source into `target`, the open company at
// `openCompany`.  The company's own partner (1) of the target is left as it
// stands, every column, and the closing names it: the source is another
// company (the copier writes no partner 1).  The same company's earlier year
// is no other company: its partner 1 is carried into the open year, every
// column, and the closing names it (kMsgOwnPartnerCarried).  Needs level 3 of dozSifrarnici.  Refused without a
// source, with a source that is not another company database of the data
// root; a database failure rolls everything back (the report says where).
ResultOf<CopyReport> copyCodeLists(const QSqlDatabase& target, const RightsRow& rights, const CodeListCopy& copy,
                                   const QString& openCompany);

// The rules of the ticked steps in run order (the dFirma rule replacing its
// row when `replaceCompanyData`).
std::vector<CopyRule> rulesFor(const QSet<QString>& ticked, bool replaceCompanyData);

// The closing message of a run: what was done (kCopyClosing), what each
// table received, the lists the source holds nothing of (each once), and
// what was left out.
QString copyClosing(const CopyReport& report);

}  // namespace dx::transfer
