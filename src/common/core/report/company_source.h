#pragma once
// Where a print takes the company's own data its texts name
// ({company.name}, .address, .place, .taxNumber, .account, .bank, .phone,
// .fax): partner 1 of the company database, unless the template's folder
// belongs to an area that keeps the company's data of its own.  The
// payroll's papers (J:\Plata, J:\DrugiIsplati) name the company from the
// payroll's company data, whatever partner 1 holds; the area says so once,
// when the program starts:
//
//   const report::CompanySourceRegistration payrollPapers({"Plata"}, &payrollCompanyFields);
//
// Every template of the folder, a site's own copy included, then prints that
// company.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "common/core/result.h"

namespace dx::report {

// The company's own data, as the texts name it.
struct CompanyFields {
  QString name, address, place, taxNumber, account, bank, phone, fax;
  // In the order of the fields' names ("name", "address", ... "fax").
  QStringList inOrder() const { return {name, address, place, taxNumber, account, bank, phone, fax}; }
};

// Reads the company's own data from the company database the report reads.
using CompanySource = ResultOf<CompanyFields> (*)(const QSqlDatabase& companyDb);

// The source of the prints of the template folders `folders` (the folder
// under J:, without regard to case).
class CompanySourceRegistration {
 public:
  CompanySourceRegistration(std::initializer_list<const char*> folders, CompanySource source);
};

// The source of a template named as the windows name it ("j:\Plata\crPDDMP.rpt");
// nullptr: partner 1.
CompanySource companySourceOf(const QString& legacyTemplatePath);

}  // namespace dx::report
