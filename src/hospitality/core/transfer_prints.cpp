#include "hospitality/core/transfer_prints.h"

#include "common/core/db/db.h"
#include "common/core/session.h"

namespace dx::hospitality {

namespace {

using report::Launch;
using report::Params;

QString transferKindName(qint64 code) {
  return scalar(bazaFirma(), "SELECT dokOpis FROM dDokum WHERE dokKluc = ?", {code}).toString();
}

}  // namespace

Launch transferNoteLaunch(materials::NoteSide side, const TransferHead& head) {
  return materials::sidesNoteLaunch(kTemplateUgoPrenosnica,
                                    {head.giving, kKindTransferOut, materials::printedStoreName(head.giving),
                                     head.taking, kKindTransferIn, materials::printedStoreName(head.taking)},
                                    side != materials::NoteSide::Issue, head.brojDok);
}

Launch transferReviewNoteLaunch(const materials::ReviewPrint& p) {
  Launch l = materials::reviewNoteLaunch(kTemplateUgoPrenosnica, p, kKindTransferIn);
  // The side listed, whichever it is.
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj6} and {Dmater.matVidDok} = {Naslov.Broj5} and "
      "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch transferReviewListLaunch(const materials::ReviewPrint& p) {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplateUgoPrenosPregl));
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), report::companyData()};
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  const QString storeName = materials::printedStoreName(p.store);
  l.naslov = Params{{"Datum1", p.from},      {"Datum2", p.to},          {"Broj1", p.store},
                    {"Broj2", p.kind},       {"Broj6", p.store},        {"Tekst1", storeName},
                    {"Tekst2", transferKindName(p.kind)}, {"Tekst3", storeName}};
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
      "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  return l;
}

}  // namespace dx::hospitality
