#include "hospitality/core/semi_product_prints.h"

#include "hospitality/core/semi_product.h"

namespace dx::hospitality {

report::Launch semiProductLaunch(SemiNote note, int store, const QString& storeName, const QString& broj) {
  const bool products = note == SemiNote::Products;
  report::Launch l = report::Launch::forSession(QString::fromLatin1(kTemplatePoluProizvod));
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), report::companyData()};
  l.sortFields[0] = "+{Dmater.matStavka}";
  l.naslov = report::Params{{"Broj1", store},
                            {"Broj2", kKindSemiComponent},
                            {"Broj3", store},
                            {"Broj4", kKindSemiProduct},
                            {"Broj5", products ? kKindSemiProduct : kKindSemiComponent},
                            {"Broj6", store},
                            {"Tekst2", storeName},
                            {"Tekst3", storeName},
                            {"Tekst7", broj}};
  l.formula = products ? "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = {Naslov.Broj4} and "
                         "{Dmater.matBrojDok} = {Naslov.Tekst7}"
                       : "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                         "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

}  // namespace dx::hospitality
