#include "hospitality/core/purchase_prints.h"


#include "common/core/db/db.h"
#include "common/core/own_company.h"
#include "common/core/value.h"
#include "materials/core/review.h"

namespace dx::hospitality {

namespace {

const QString kPurchaseStoreKind = "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2}";
// Two blanks after the kind's equals sign, as those selections were written.
const QString kPurchaseStoreKindWide = "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2}";
const QString kPurchaseNumber = " and {Dmater.matBrojDok} = {Naslov.Tekst7}";

// The document's own fields after the window's.
report::Params purchaseWithDocument(report::Params fields, const PurchaseHead& head) {
  fields.push_back({"Broj1", head.magacin});
  fields.push_back({"Broj2", head.vidDok});
  fields.push_back({"Tekst7", head.brojDok});
  return fields;
}

report::Launch purchaseDocumentLaunch(const char* templateFile) {
  report::Launch l = report::Launch::forSession(templateFile);
  l.dataFiles = {report::companyData(), report::companyData(), report::companyData(), report::parameterData(),
                 report::companyData(), {}, {}};
  l.sortFields = {kSortLines, {}, {}, {}};
  return l;
}

}  // namespace

QString noteFormula(PrintOrigin origin) {
  return kPurchaseStoreKindWide + kPurchaseNumber + (origin == PrintOrigin::PurchaseWindow ? " " : "");
}

QString pltFormula() { return kPurchaseStoreKind + kPurchaseNumber + " and {Dmater.matGrupa} < 50"; }

QString listFormula(qint64 supplier) {
  const QString period = " and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  if (supplier >= materials::kAllPartners) return kPurchaseStoreKindWide + period;
  return kPurchaseStoreKind + period + " and {Dmater.matPartner} = {Naslov.Broj3}";
}

report::Params purchaseWindowFields(const QString& imeMag, const QString& imePartner, Money vkTrosoci,
                                    const QString& companyPath) {
  const Money vat = vkTrosoci > Money() ? vkTrosoci.timesPercent(Percent::whole(18)) : Money();
  return {{"Broj4", 1}, {"Tekst1", imeMag}, {"Tekst2", imePartner}, {"Tekst5", companyPath}, {"Iznos1", vat}};
}

report::Params reviewFields(const ReviewPrintState& s) {
  return {{"Datum1", s.od},
          {"Datum2", s.doDatum},
          {"Iznos1", Money()},
          {"Broj3", value::leadingWhole(s.dobavuvac)},
          {"Broj4", s.oznaka},
          {"Tekst1", s.imeMag},
          {"Tekst2", s.imeDok},
          {"Tekst3", s.imeDob}};
}

report::Launch purchaseNoteLaunch(const PurchaseHead& head, report::Params fields, PrintOrigin origin) {
  report::Launch l = purchaseDocumentLaunch(kTemplateNote);
  l.naslov = purchaseWithDocument(std::move(fields), head);
  l.formula = noteFormula(origin);
  return l;
}

ResultOf<report::Launch> purchasePltLaunch(const QSqlDatabase& db, const PurchaseHead& head, report::Params fields,
                                           PrintOrigin) {
  const ResultOf<OwnCompanyAddress> company = readOwnCompanyAddress(db);
  if (!company) return Result(company);
  report::Params p = purchaseWithDocument(std::move(fields), head);
  if (const OwnCompanyAddress& c = company.value; c.found) {
    // In place of the window's names of those fields.
    const std::pair<const char*, const QString*> own[] = {
        {"Tekst6", &c.ime}, {"Tekst5", &c.mesto}, {"Tekst4", &c.adresa}, {"Tekst3", &c.danBroj}};
    for (const auto& [column, value] : own) {
      std::erase_if(p, [&](const report::Param& x) { return x.column == column; });
      p.push_back({column, *value});
    }
  }
  report::Launch l = purchaseDocumentLaunch(kTemplatePlt);
  l.naslov = std::move(p);
  l.formula = pltFormula();
  return ResultOf<report::Launch>::okWith(std::move(l));
}

report::Launch purchaseListLaunch(const ReviewPrintState& s) {
  report::Launch l = report::Launch::forSession(kTemplateList);
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData(), report::companyData(), {},
                 {}, {}};
  report::Params p = reviewFields(s);
  p.push_back({"Broj1", value::leadingWhole(s.magacin)});
  p.push_back({"Broj2", value::leadingWhole(s.vid)});
  p.push_back({"Tekst7", s.shown});
  l.naslov = std::move(p);
  l.sortFields = {kSortDocuments, {}, {}, {}};
  l.formula = listFormula(value::leadingWhole(s.dobavuvac));
  return l;
}

}  // namespace dx::hospitality
