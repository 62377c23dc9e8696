#pragma once
// The distribution of the common code lists: a template company of the year
// folder (a file name beginning with "_") hands its ticked lists to every
// company of the year's company list whose kind (partner 1's dobCena: 1 a
// profit company, 2 a non-profit association) is the template's.  Each
// company's copy is one transaction: all its lists or none.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/core/closing_text.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "transfer/core/codelist_copy.h"
#include "transfer/core/copier.h"
#include "transfer/core/distribution_list.h"

namespace dx::transfer {

// A box of the distribution window, with the label beside it.
struct DistributionBox {
  const char* name;
  const char* label;
};
// The 25 boxes in run order; the last, "chkReval", copies nothing.
const std::vector<DistributionBox>& distributionBoxes();
// The rules of the ticked boxes in run order.
std::vector<CopyRule> distributionRules(const QSet<QString>& ticked);

inline constexpr const char* kTitleDistribution = "Prevzemanje sifrarnici";
inline constexpr const char* kMsgDistributionNoRight = "Nemate dozvola za pristap do Zabrana/Dozvola za knizenje";
inline constexpr const char* kMsgDistributionDone = "Prevzemanjeto zavrsi";
inline constexpr const char* kMsgContinue = "kliknete na OK za da prodolzite";
inline constexpr const char* kMsgDistributedTo = "Prevzemeno vo firmite:";
inline constexpr const char* kMsgOtherKind = "Firmi od drug vid (ne se menuvani):";
inline constexpr const char* kMsgNoCompanyOfKind = "Nitu edna firma od listata ne e od vidot na izbranata firma.";
inline constexpr const char* kMsgTemplateNoKind =
    "Izbranata firma nema deloven partner 1 so vid 1 ili 2: ne se prevzema vo nitu edna firma.";
inline constexpr const char* kMsgCompanyNotOpened = "bazata ne moze da se otvori: %1";

enum class DistributionRefusal { NoRight = 1, NoTemplate, BadTemplate, NoList };

// Partner 1's dobCena of the database: the company's kind; 0 without one.
int companyKind(const QSqlDatabase& db);
// The same for the template at `path`, read on a connection of its own; 0
// when it cannot be read.
int templateKind(const QString& path);

struct Distribution {
  QString templatePath;
  QSet<QString> ticked;
  // The year folder whose companies are listed (the open company's).
  QString yearFolder;
  // Called with each listed company's file name before it is worked on.
  std::function<void(const QString& company)> progress;
};

struct DistributionReport {
  int kind = 0;                 // the template's
  QStringList changed;          // the companies whose copy went in
  QStringList nothingNew;       // of those, the ones that held every code already
  QStringList otherKind;        // listed companies of another kind
  std::vector<ListLineLeftOut> lines;  // list lines left out
  std::vector<LeftOut> leftOut;        // tables, columns and failures per company
  bool complete() const { return lines.empty() && leftOut.empty(); }
};

// Checks the right (level 4 of dozDDV) and the template, then writes the
// year's company list (J/Prenos/ListMDB.txt); the path comes back.
ResultOf<QString> prepareDistribution(const RightsRow& rights, const Distribution& d, const QString& openCompany);
// Goes through the company list at `listPath` and copies the ticked lists
// of the template into every listed company of its kind.
ResultOf<DistributionReport> distribute(const RightsRow& rights, const Distribution& d, const QString& listPath,
                                        const QString& openCompany);
// The closing of the run: "Prevzemanjeto zavrsi" only when every listed
// company of the template's kind received the lists whole; the companies
// counted, then what was left out.
inline const ClosingTexts kCodeListDistributionClosing{BulkRun::CodeListDistribution, kMsgDistributionDone,
                                               "Sifrarnicite se prevzemeni vo %1 od %2 firmi",
                                               "Sifrarnicite ne se prevzemeni vo nitu edna firma.",
                                               "Nisto ne e prevzemeno.", kMsgLeftOutHead};
inline constexpr const char* kMsgNothingNewIn = "Firmi koi veke gi imaat site sifri:";
QString distributionClosing(const DistributionReport& report);

}  // namespace dx::transfer
