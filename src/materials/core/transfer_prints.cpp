#include "materials/core/transfer_prints.h"

#include "common/core/db/db.h"
#include "common/core/session.h"

namespace dx::materials {

namespace {

using report::Launch;
using report::Params;

QString storeName(qint64 code) { return printedStoreName(code); }

QString kindName(qint64 code) {
  return scalar(bazaFirma(), "SELECT dokOpis FROM dDokum WHERE dokKluc = ?", {code}).toString();
}

const char* const kNoteSort = "+{Dmater.matStavka}";

Launch noteLaunch(const char* templ) {
  Launch l = Launch::forSession(QString::fromLatin1(templ));
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), report::companyData()};
  l.sortFields[0] = kNoteSort;
  return l;
}

}  // namespace

QString printedStoreName(qint64 code) {
  return scalar(bazaFirma(), "SELECT delIme FROM dDelObj WHERE delKluc = ?", {code}).toString();
}

Launch warehouseNoteLaunch(NoteSide side, const NoteStores& s, const QString& broj) {
  const TransferKinds& k = kWarehouseTransfer;
  const bool issue = side == NoteSide::Issue;
  Launch l = noteLaunch(kTemplatePrenosnica);
  l.naslov = Params{{"Broj1", s.giving},
                    {"Broj2", k.giving},
                    {"Broj3", s.receiving},
                    {"Broj4", k.receiving},
                    {"Broj5", issue ? k.receiving : k.giving},
                    {"Broj6", issue ? s.receiving : s.giving},
                    {"Tekst2", storeName(s.receiving)},
                    {"Tekst3", storeName(s.giving)},
                    {"Tekst7", broj}};
  l.formula = issue ? "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = 45 and "
                      "{Dmater.matBrojDok} = {Naslov.Tekst7}"
                    : "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = 5 and "
                      "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch shopNoteLaunch(const TransferKinds& k, const NoteStores& s, const QString& broj) {
  Launch l = noteLaunch(kTemplatePrenosnica);
  l.dataFiles[4] = QString();
  l.naslov = Params{{"Broj1", s.giving},      {"Broj2", k.giving},          {"Broj3", s.receiving},
                    {"Broj4", k.receiving},   {"Broj5", k.giving},          {"Broj6", s.giving},
                    {"Tekst2", storeName(s.receiving)}, {"Tekst3", storeName(s.giving)}, {"Tekst7", broj}};
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} =  {Naslov.Broj4} and "
      "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch shopPltLaunch(const TransferKinds& k, const NoteStores& s, const QString& broj,
                     const std::optional<CompanyParticulars>& company) {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplatePrenPLT));
  l.dataFiles = {report::companyData(), report::companyData(), report::companyData(), report::parameterData(),
                 report::companyData()};
  l.sortFields[0] = kNoteSort;
  Params p{{"Broj1", s.receiving}, {"Broj2", k.receiving}, {"Tekst7", broj}};
  if (company) {
    p.emplace_back("Tekst3", company->danBroj);
    p.emplace_back("Tekst4", company->adresa);
    p.emplace_back("Tekst5", company->mesto);
    p.emplace_back("Tekst6", company->ime);
  }
  l.naslov = p;
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
      "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch reviewNoteLaunch(const ReviewPrint& p) {
  Launch l = noteLaunch(kTemplatePrenosnica);
  l.templateFile = "j:\\Materijalno\\crPrenosnica.rpt";
  const bool receiving5 = p.kind == kWarehouseTransfer.receiving;
  const qint64 giving = receiving5 ? p.rowPartner : p.store;
  const qint64 receiving = receiving5 ? qint64(p.store) : p.rowPartner;
  l.naslov = Params{{"Datum1", p.from},
                    {"Datum2", p.to},
                    {"Broj1", giving},
                    {"Broj2", receiving5 ? p.rowPaketi : p.kind},
                    {"Broj3", receiving},
                    {"Broj4", receiving5 ? p.kind : p.rowPaketi},
                    {"Broj5", p.kind},
                    {"Broj6", p.store},
                    {"Tekst1", storeName(p.store)},
                    {"Tekst2", storeName(receiving)},
                    {"Tekst3", storeName(giving)},
                    {"Tekst7", p.broj}};
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
      "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch reviewListLaunch(const ReviewPrint& p) {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplatePrenosPregl));
  l.dataFiles = {report::companyData(), report::parameterData(), QString(), QString()};
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  l.naslov = Params{{"Datum1", p.from},
                    {"Datum2", p.to},
                    {"Broj1", p.store},
                    {"Broj2", p.kind},
                    {"Tekst1", storeName(p.store)},
                    {"Tekst2", kindName(p.kind)},
                    {"Tekst3", storeName(p.rowPartner)}};
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
      "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  return l;
}

}  // namespace dx::materials
