#include "production/core/finished_goods_prints.h"

#include "production/core/finished_goods.h"

namespace dx::production {

using report::Launch;
using report::Params;

namespace {

Launch gProizvodstvoBase() {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplateProizvodstvo));
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), report::companyData()};
  l.sortFields[0] = "+{Dmater.matStavka}";
  return l;
}

}  // namespace

Launch productionLaunch(GoodsHalf half, const GoodsStores& s, const QString& broj) {
  const bool receipt = half == GoodsHalf::Receipt;
  Launch l = gProizvodstvoBase();
  l.naslov = Params{{"Broj1", s.issuing},
                    {"Broj2", kGoodsIssueKind},
                    {"Broj3", s.receiving},
                    {"Broj4", kGoodsReceiptKind},
                    {"Broj5", receipt ? kGoodsReceiptKind : kGoodsIssueKind},
                    {"Broj6", receipt ? s.receiving : s.issuing},
                    {"Tekst2", s.receivingName},
                    {"Tekst3", s.issuingName},
                    {"Tekst7", broj}};
  l.formula = receipt ? "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = {Naslov.Broj4} and "
                        "{Dmater.matBrojDok} = {Naslov.Tekst7}"
                      : "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                        "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch goodsReviewDocumentLaunch(const GoodsReviewPrint& p) {
  Launch l = gProizvodstvoBase();
  const bool issue = p.kind == kGoodsIssueKind;
  l.naslov = Params{{"Datum1", p.from},
                    {"Datum2", p.to},
                    {"Broj1", issue ? qint64(p.store) : p.rowPartner},
                    {"Broj2", p.kind},
                    {"Broj3", issue ? p.rowPartner : qint64(p.store)},
                    {"Broj4", issue ? qint64(p.kind) : qint64(p.rowPaketi)},
                    {"Broj5", p.kind},
                    {"Broj6", p.store},
                    {"Tekst1", p.storeName},
                    {"Tekst2", issue ? p.storeName : p.rowDobavuvac},
                    {"Tekst3", issue ? p.rowDobavuvac : p.storeName},
                    {"Tekst7", p.broj}};
  // The listed store is bound through the parameter row, never spliced.
  l.formula = "{Dmater.matMagacin} = {Naslov.Broj6} and {Dmater.matVidDok} = {Naslov.Broj2} and "
              "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch goodsReviewListLaunch(const GoodsReviewPrint& p) {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplateProizPregl));
  l.dataFiles = {report::companyData(), report::parameterData(), QString(), QString()};
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  l.naslov = Params{{"Datum1", p.from},    {"Datum2", p.to},         {"Broj1", p.store},
                    {"Broj2", p.kind},     {"Tekst1", p.storeName}, {"Tekst2", p.kindName},
                    {"Tekst3", p.rowDobavuvac}};
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
      "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  return l;
}

}  // namespace dx::production
