#include "production/core/requisition_prints.h"

#include "materials/core/transfer_prints.h"
#include "production/core/requisition.h"

namespace dx::production {

using report::Launch;
using report::Params;

namespace {

const char* const kSortStavka = "+{Dmater.matStavka}";
const char* const kFormulaBroj12 =
    "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
    "{Dmater.matBrojDok} = {Naslov.Tekst7}";
const char* const kFormulaBroj34 =
    "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} =  {Naslov.Broj4} and "
    "{Dmater.matBrojDok} = {Naslov.Tekst7}";

Launch trebuvanjeBase() {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplateTrebuvanje));
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), report::companyData()};
  l.sortFields[0] = kSortStavka;
  return l;
}

}  // namespace

Launch requisitionLaunch(ReqSide side, const ReqStores& s, const QString& broj) {
  const bool issue = side == ReqSide::Issue;
  Launch l = trebuvanjeBase();
  l.naslov = Params{{"Broj1", s.giving},
                    {"Broj2", kIssueKind},
                    {"Broj3", s.receiving},
                    {"Broj4", kReceiptKind},
                    {"Broj5", issue ? kIssueKind : kReceiptKind},
                    {"Broj6", issue ? s.giving : s.receiving},
                    {"Tekst2", materials::printedStoreName(s.receiving)},
                    {"Tekst3", materials::printedStoreName(s.giving)},
                    {"Tekst7", broj}};
  l.formula = issue ? kFormulaBroj34 : kFormulaBroj12;
  return l;
}

Launch orderRequisitionLaunch(const QString& broj) {
  Launch l = trebuvanjeBase();
  l.naslov = Params{{"Broj1", kRawStore},
                    {"Broj2", kIssueKind},
                    {"Broj3", kProductionStore},
                    {"Broj4", kReceiptKind},
                    {"Broj5", kIssueKind},
                    {"Broj6", kRawStore},
                    {"Tekst2", "Proizvodstvo vo tek"},
                    {"Tekst3", "Magacin za surovini"},
                    {"Tekst7", broj}};
  l.formula = kFormulaBroj12;
  return l;
}

Launch workOrderLaunch(const WorkOrderPrint& p) {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplateRabNalog));
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), QString()};
  l.naslov = Params{{"Datum1", p.datum},        {"Broj1", p.izdavac},          {"Broj2", p.izvrsitel},
                    {"Tekst1", p.imeIzdavac},   {"Tekst2", p.imeIzvrsitel},    {"Tekst7", p.broj}};
  l.sortFields[0] = "+{Drabnalozi.rabStavka}";
  l.formula = "{Drabnalozi.rabBrojNalog} = {Naslov.Tekst7}";
  return l;
}

Launch reviewRequisitionLaunch(const ReqReviewPrint& p) {
  Launch l = trebuvanjeBase();
  const bool receipt = p.kind == kReceiptKind;
  const qint64 giving = receipt ? p.rowPartner : qint64(p.store);
  const qint64 receiving = receipt ? qint64(p.store) : p.rowPartner;
  l.naslov = Params{{"Datum1", p.from},
                    {"Datum2", p.to},
                    {"Broj1", giving},
                    {"Broj2", receipt ? qint64(p.rowPaketi) : qint64(p.kind)},
                    {"Broj3", receiving},
                    {"Broj4", receipt ? qint64(p.kind) : qint64(p.rowPaketi)},
                    {"Broj5", p.kind},
                    {"Broj6", p.store},
                    {"Tekst1", materials::printedStoreName(p.store)},
                    {"Tekst2", materials::printedStoreName(receiving)},
                    {"Tekst3", materials::printedStoreName(giving)},
                    {"Tekst7", p.broj}};
  l.formula = kFormulaBroj12;
  return l;
}

Launch reviewListLaunch(const ReqReviewPrint& p) {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplateTrebPregl));
  l.dataFiles = {report::companyData(), report::parameterData(), QString(), QString()};
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  l.naslov = Params{{"Datum1", p.from},     {"Datum2", p.to},         {"Broj1", p.store},
                    {"Broj2", p.kind},      {"Tekst1", p.storeName}, {"Tekst2", p.kindName},
                    {"Tekst3", p.rowDobavuvac}};
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
      "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  return l;
}

}  // namespace dx::production
