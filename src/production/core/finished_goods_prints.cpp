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
  return productionLaunch(half == GoodsHalf::Receipt, s, kGoodsIssueKind, kGoodsReceiptKind, broj);
}

Launch productionLaunch(bool receipt, const GoodsStores& s, int issueKind, int receiptKind, const QString& broj) {
  return materials::sidesNoteLaunch(kTemplateProizvodstvo,
                                    {s.issuing, issueKind, s.issuingName, s.receiving, receiptKind, s.receivingName},
                                    receipt, broj);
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
  return materials::reviewListLaunch(kTemplateProizPregl, p, {p.storeName, p.kindName, p.rowDobavuvac});
}

}  // namespace dx::production
