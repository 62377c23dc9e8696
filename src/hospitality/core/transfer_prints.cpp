#include "hospitality/core/transfer_prints.h"

#include "common/core/db/db.h"
#include "common/core/session.h"

namespace dx::hospitality {

namespace {

using report::Launch;
using report::Params;

const char* const kTransferNoteSort = "+{Dmater.matStavka}";

Launch transferNoteBase() {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplateUgoPrenosnica));
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), report::companyData()};
  l.sortFields[0] = kTransferNoteSort;
  return l;
}

QString transferKindName(qint64 code) {
  return scalar(bazaFirma(), "SELECT dokOpis FROM dDokum WHERE dokKluc = ?", {code}).toString();
}

}  // namespace

Launch transferNoteLaunch(materials::NoteSide side, const TransferHead& head) {
  const bool issue = side == materials::NoteSide::Issue;
  Launch l = transferNoteBase();
  l.naslov = Params{{"Broj1", head.giving},
                    {"Broj2", kKindTransferOut},
                    {"Broj3", head.taking},
                    {"Broj4", kKindTransferIn},
                    {"Broj5", issue ? kKindTransferOut : kKindTransferIn},
                    {"Broj6", issue ? head.giving : head.taking},
                    {"Tekst2", materials::printedStoreName(head.taking)},
                    {"Tekst3", materials::printedStoreName(head.giving)},
                    {"Tekst7", head.brojDok}};
  l.formula = issue ? "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                      "{Dmater.matBrojDok} = {Naslov.Tekst7}"
                    : "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = {Naslov.Broj4} and "
                      "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch transferReviewNoteLaunch(const materials::ReviewPrint& p) {
  Launch l = transferNoteBase();
  const bool receipt = p.kind == kKindTransferIn;
  const qint64 giving = receipt ? p.rowPartner : p.store;
  const qint64 taking = receipt ? qint64(p.store) : p.rowPartner;
  l.naslov = Params{{"Datum1", p.from},
                    {"Datum2", p.to},
                    {"Broj1", giving},
                    {"Broj2", receipt ? p.rowPaketi : p.kind},
                    {"Broj3", taking},
                    {"Broj4", receipt ? p.kind : p.rowPaketi},
                    {"Broj5", p.kind},
                    {"Broj6", p.store},
                    {"Tekst1", materials::printedStoreName(p.store)},
                    {"Tekst2", materials::printedStoreName(taking)},
                    {"Tekst3", materials::printedStoreName(giving)},
                    {"Tekst7", p.broj}};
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
