#include "retail/core/levelling_prints.h"

namespace dx::retail {

report::Launch levellingDocumentPrint(const LevellingDocPrint& p) {
  report::Launch l = report::Launch::forSession(kTemplateNivelacija);
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData()};
  // The shop's name also in Tekst1, where the document display's print of
  // the same template puts it.
  l.naslov = report::Params{{"Datum1", p.datum}, {"Broj1", p.magacin}, {"Broj2", p.vid},
                            {"Tekst1", p.imeMag}, {"Tekst2", p.imeMag}, {"Tekst7", p.broj}};
  if (p.fromReview) l.naslov->emplace_back("Datum2", p.doDatum);
  l.sortFields[0] = "+{Dmater.matStavka}";
  l.formula = p.fromReview ? "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
                             "{Dmater.matBrojDok} = {Naslov.Tekst7}"
                           : "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
                             "{Dmater.matBrojDok} = {Naslov.Tekst7} ";
  return l;
}

report::Launch levellingListPrint(const LevellingListPrint& p) {
  report::Launch l = report::Launch::forSession(kTemplateNivelPregl);
  l.dataFiles = {report::parameterData(), report::companyData(), QString()};
  l.naslov = report::Params{{"Datum1", p.od},      {"Datum2", p.doDatum},   {"Broj1", p.magacin},
                            {"Broj2", p.vid},      {"Tekst2", p.imeMag},    {"Tekst7", p.chosen}};
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matDatum} >= "
      "{Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  return l;
}

}  // namespace dx::retail
