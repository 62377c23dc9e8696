#include "production/core/requisition_prints.h"

#include "materials/core/transfer_prints.h"
#include "production/core/requisition.h"

namespace dx::production {

using report::Launch;
using report::Params;

namespace {

const char* const kFormulaBroj12 =
    "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
    "{Dmater.matBrojDok} = {Naslov.Tekst7}";
const char* const kFormulaBroj34 =
    "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} =  {Naslov.Broj4} and "
    "{Dmater.matBrojDok} = {Naslov.Tekst7}";

// The requisition's note of its two sides under the stores' names; the
// caller's formula selects the rows.
Launch requisitionNote(const ReqStores& s, bool receivingSide, const QString& giving, const QString& receiving,
                       const QString& broj) {
  return materials::sidesNoteLaunch(kTemplateTrebuvanje,
                                    {s.giving, kIssueKind, giving, s.receiving, kReceiptKind, receiving},
                                    receivingSide, broj);
}

}  // namespace

Launch requisitionLaunch(ReqSide side, const ReqStores& s, const QString& broj) {
  const bool issue = side == ReqSide::Issue;
  Launch l = requisitionNote(s, !issue, materials::printedStoreName(s.giving), materials::printedStoreName(s.receiving),
                             broj);
  l.formula = issue ? kFormulaBroj34 : kFormulaBroj12;
  return l;
}

Launch orderRequisitionLaunch(const QString& broj) {
  Launch l = requisitionNote({kRawStore, kProductionStore}, false, "Magacin za surovini", "Proizvodstvo vo tek", broj);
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
  return materials::reviewNoteLaunch(kTemplateTrebuvanje, p, kReceiptKind);
}

Launch reviewListLaunch(const ReqReviewPrint& p) {
  return materials::reviewListLaunch(kTemplateTrebPregl, p, {p.storeName, p.kindName, p.rowDobavuvac});
}

}  // namespace dx::production
