#pragma once
// The template of a new company: a company-shaped database in the year
// folder, "_sifrarnici.db", holding the common code lists that the
// distribution of code lists reads: the chart of accounts with every
// account the postings write, the VAT tariffs, the journal kinds, the
// document kinds, the business units, the places, the banks, the cash desks
// and the cash document kinds, the municipalities and payroll units the new
// rows of the payroll and the tax on other income propose, and the
// currencies.  The program brings its rows (templateRows()); the database is made
// from them in the year folder the first time it is needed.  An office may
// open the template like a company and keep its lists to its liking: its
// rows and changes stay, and it only gains the rows of the program that it
// lacks.
//
//   if (askYesNo(QString(kMsgFillFromTemplate).arg(kTemplateFile), kTitleNovaFirma, MsgIcon::Question))
//     reportResult(fillFromTemplate(companyPath));
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "common/core/result.h"

namespace dx::app {

inline constexpr const char* kTemplateCode = "_sifrarnici";
inline constexpr const char* kTemplateFile = "_sifrarnici.db";

// The question of "nova firma" (Yes by default); %1 the template's file.
inline constexpr const char* kMsgFillFromTemplate =
    "Dali da se vnesat zaednickite sifrarnici od %1 vo novata firma ?\n"
    "(konten plan, tarifi za DDV, vidovi nalozi i dokumenti, delovni edinici, mesta, banki, blagajni i vidovi "
    "kasa primi/isplati)";
inline constexpr const char* kTitleNovaFirma = "nova firma";

// The rows of one code list the program brings: the table, its columns
// (the key first) and the rows in that order.
struct TemplateList {
  const char* table;
  QStringList columns;
  std::vector<QVariantList> rows;
};
const std::vector<TemplateList>& templateRows();
// Rows as the templates of earlier builds held them where this build's rows
// differ (a kind's journal kind, a name): a template row that still holds
// them exactly, left as the program made it, takes this build's values; a
// row the office changed stays as it is.
const std::vector<TemplateList>& earlierRows();

// The template database of a year folder.
QString templatePath(const QString& yearFolder);

// Makes the template database of the year folder when there is none, or
// brings the one there up to date, adds the program's rows whose keys it
// lacks and gives the rows an earlier build left unchanged this build's
// values (in one transaction); its path.
ResultOf<QString> prepareTemplate(const QString& yearFolder);

// Fills the company database at `companyPath` from the template of its year
// folder (prepared first): the add-or-update copy of every common code list,
// in one transaction.  The number of rows written.
ResultOf<int> fillFromTemplate(const QString& companyPath);

}  // namespace dx::app
