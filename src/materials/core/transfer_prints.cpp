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

Launch sidesNoteLaunch(const char* templateFile, const SidesNote& s, bool receivingSide, const QString& broj) {
  Launch l = noteLaunch(templateFile);
  l.naslov = Params{{"Broj1", s.giving},
                    {"Broj2", s.givingKind},
                    {"Broj3", s.receiving},
                    {"Broj4", s.receivingKind},
                    {"Broj5", receivingSide ? s.receivingKind : s.givingKind},
                    {"Broj6", receivingSide ? s.receiving : s.giving},
                    {"Tekst2", s.receivingName},
                    {"Tekst3", s.givingName},
                    {"Tekst7", broj}};
  l.formula = receivingSide ? "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = {Naslov.Broj4} and "
                              "{Dmater.matBrojDok} = {Naslov.Tekst7}"
                            : "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                              "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch warehouseNoteLaunch(NoteSide side, const NoteStores& s, const QString& broj) {
  const TransferKinds& k = kWarehouseTransfer;
  const bool issue = side == NoteSide::Issue;
  // The parameter row names the other side than the one the formula selects.
  Launch l = sidesNoteLaunch(kTemplatePrenosnica,
                             {s.giving, k.giving, storeName(s.giving), s.receiving, k.receiving, storeName(s.receiving)},
                             issue, broj);
  l.formula = issue ? "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = 45 and "
                      "{Dmater.matBrojDok} = {Naslov.Tekst7}"
                    : "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = 5 and "
                      "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch shopNoteLaunch(const TransferKinds& k, const NoteStores& s, const QString& broj) {
  Launch l = sidesNoteLaunch(kTemplatePrenosnica,
                             {s.giving, k.giving, storeName(s.giving), s.receiving, k.receiving, storeName(s.receiving)},
                             false, broj);
  l.dataFiles[4] = QString();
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
  return reviewNoteLaunch("j:\\Materijalno\\crPrenosnica.rpt", p, kWarehouseTransfer.receiving);
}

Launch reviewListLaunch(const ReviewPrint& p) {
  return reviewListLaunch(kTemplatePrenosPregl, p, {storeName(p.store), kindName(p.kind), storeName(p.rowPartner)});
}

Launch reviewNoteLaunch(const char* templateFile, const ReviewPrint& p, int receivingKind) {
  Launch l = noteLaunch(templateFile);
  const bool receiving = p.kind == receivingKind;
  const qint64 giving = receiving ? p.rowPartner : p.store;
  const qint64 taking = receiving ? qint64(p.store) : p.rowPartner;
  l.naslov = Params{{"Datum1", p.from},
                    {"Datum2", p.to},
                    {"Broj1", giving},
                    {"Broj2", receiving ? p.rowPaketi : p.kind},
                    {"Broj3", taking},
                    {"Broj4", receiving ? p.kind : p.rowPaketi},
                    {"Broj5", p.kind},
                    {"Broj6", p.store},
                    {"Tekst1", storeName(p.store)},
                    {"Tekst2", storeName(taking)},
                    {"Tekst3", storeName(giving)},
                    {"Tekst7", p.broj}};
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
      "{Dmater.matBrojDok} = {Naslov.Tekst7}";
  return l;
}

Launch reviewListLaunch(const char* templateFile, const ReviewPrint& p, const ReviewListNames& names) {
  Launch l = Launch::forSession(QString::fromLatin1(templateFile));
  l.dataFiles = {report::companyData(), report::parameterData(), QString(), QString()};
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  l.naslov = Params{{"Datum1", p.from},        {"Datum2", p.to},           {"Broj1", p.store},
                    {"Broj2", p.kind},         {"Tekst1", names.store},    {"Tekst2", names.kind},
                    {"Tekst3", names.rowStore}};
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
      "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  return l;
}

}  // namespace dx::materials
