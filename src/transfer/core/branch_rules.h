#pragma once
// The tables of the branch transfer as rules of the table copier
// (transfer/core/copier.h), in the run's order: the code lists of articles
// and partners, the organisation lists, then (after the stock documents,
// stock_replace.h) the service documents, bills of materials, dependent
// costs and the cash desk, the tax on other income and the travel orders.
// Every appended table is added by its natural key, so that a second run
// from the same branch adds nothing.
#include <QSet>
#include <QString>
#include <vector>

#include "transfer/core/copier.h"

namespace dx::transfer {

// Tariffs, groups, articles, places, banks, profit centres, business units
// and partners; business objects, journal kinds, document kinds and
// currencies.
std::vector<CopyRule> branchCodeListRules();
// Service documents, bills of materials, dependent costs (store 3 when
// `storeThree`), cash document kinds and cash documents.
std::vector<CopyRule> branchDocumentRules(bool storeThree);
// The kinds of other income.
CopyRule otherIncomeKindRule();
// Payment descriptions, taxpayers and payments; the payments of the
// taxpayers in `conflicting` (their keys) stay out.
std::vector<CopyRule> otherIncomeRules(const QSet<QString>& conflicting);
// Travel-order settings, per-diem rates, means of travel and the orders.
std::vector<CopyRule> travelOrderRules();
// The articles of another database, added where the company lacks their
// key; `cutUnit`: the unit of measure cut to three letters.
CopyRule articleRule(bool cutUnit);

}  // namespace dx::transfer
