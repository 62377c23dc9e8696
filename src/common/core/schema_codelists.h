#pragma once
// Tables of the code lists kept by the code-list windows: currencies, cost
// kinds and balance kinds; business partners, places and banks.
#include <vector>

#include "common/core/schema.h"

namespace dx::schema {

std::vector<Table> codeListTables();
// dDobkup, dMesta, dBanka.
std::vector<Table> partnerTables();

// The partner every company keeps as row 1: the company itself.  Written
// into a new company database, named after the company's code.
bool addCompanyPartner(const QSqlDatabase& db, const QString& companyCode, QString* error = nullptr);

// The article catalogue: articles, article groups, VAT tariffs and the
// price lists per buyer.
std::vector<Table> articleTables();

}  // namespace dx::schema
