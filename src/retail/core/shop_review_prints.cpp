#include "retail/core/shop_review_prints.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/value.h"
#include "retail/core/shop_review.h"

namespace dx::retail {

namespace {

const QString kDates =
    " and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
const QString kOneSupplier = " and {Dmater.matPartner} = {Naslov.Broj3}";

// The variants of the parameter row.
enum class Rezim { Plain = 0, Plt = 1, Dfi = 2, Isk = 3 };

report::Params naslov(const ReviewPrintState& s, Rezim mode, bool dokument, const CompanyRow& c) {
  auto whole = [](const QString& t) { return value::leadingWhole(t); };
  report::Params p{{"Datum1", s.od},
                   {"Datum2", s.doDatum},
                   {"Broj1", whole(s.magacin)},
                   {"Broj2", whole(s.vid)},
                   {"Broj3", whole(s.dobavuvac)},
                   {"Broj4", 1},
                   {"Broj5", 31}};
  QString t1 = s.imeMag, t2 = s.imeDok, t3 = s.imeDob, t4, t5 = " ";
  QString t6 = mode == Rezim::Dfi || mode == Rezim::Isk ? "ISK" : " ";
  bool hasT4 = false;
  if (c.found && mode == Rezim::Plt) {
    t6 = c.ime;
    t5 = c.mesto;
    t4 = c.adresa;
    t3 = c.danBroj;
    hasT4 = true;
  } else if (c.found && (mode == Rezim::Dfi || mode == Rezim::Isk)) {
    t1 = c.ime;
    t2 = c.mesto + " " + c.adresa;
    t3 = c.ime + " " + c.adresa;
    t4 = c.danBroj;
    hasT4 = true;
  }
  p.push_back({"Tekst1", t1});
  p.push_back({"Tekst2", t2});
  p.push_back({"Tekst3", t3});
  if (hasT4) p.push_back({"Tekst4", t4});
  p.push_back({"Tekst5", t5});
  p.push_back({"Tekst6", t6});
  p.push_back({"Tekst7", dokument ? QString("dokument") : s.shown});
  return p;
}

}  // namespace

report::Launch reviewPrintLaunch(ReviewPrint print, const ReviewPrintState& s, const CompanyRow& company) {
  using report::companyData;
  using report::parameterData;
  const bool oneSupplier = value::leadingWhole(s.dobavuvac) < kAllSuppliers;
  const QString store = "{Dmater.matMagacin} = {Naslov.Broj1}";
  report::Launch l;
  switch (print) {
    case ReviewPrint::Nabavna:
      l = report::Launch::forSession(kTemplateNabavna);
      l.dataFiles = {companyData(), parameterData(), companyData(), {}, {}, {}};
      l.naslov = naslov(s, Rezim::Plain, true, company);
      l.sortFields = {"+{Dmater.matDatum}", "+{Dmater.matBrojDok}", {}, {}};
      l.formula = store + " and {Dmater.matVidDok} = {Naslov.Broj2}" + kDates + (oneSupplier ? kOneSupplier : "");
      break;
    case ReviewPrint::Prodazba:
      l = report::Launch::forSession(kTemplateProdazba);
      l.dataFiles = {companyData(), parameterData(), {}, {}, {}, {}};
      l.naslov = naslov(s, Rezim::Plain, true, company);
      l.sortFields = {"+{Dmater.matBrojDok}", {}, {}, {}};
      l.formula = store +
                  (oneSupplier ? " and ({Dmater.matVidDok} = {Naslov.Broj2}  or {Dmater.matVidDok} = {Naslov.Broj5})"
                               : " and ({Dmater.matVidDok} = {Naslov.Broj2} or {Dmater.matVidDok} = {Naslov.Broj5})") +
                  kDates + (oneSupplier ? kOneSupplier : "");
      break;
    case ReviewPrint::KnigaDfi:
    case ReviewPrint::KnigaIsk: {
      const bool isk = print == ReviewPrint::KnigaIsk;
      l = report::Launch::forSession(isk ? kTemplateIsk : kTemplateDfi);
      l.dataFiles = {companyData(), parameterData(), {}, {}, {}, {}};
      l.naslov = naslov(s, isk ? Rezim::Isk : Rezim::Dfi, false, company);
      l.sortFields = {"+{Dmater.matDatum}", "+{Dmater.matBrojDok}", {}, {}};
      l.formula = store + " and ({Dmater.matVidDok} = 95 OR {Dmater.matVidDok} = 96)" + kDates +
                  (oneSupplier ? kOneSupplier : "") + " and ucase(left({dMater.matBrojDok}, 3)) " +
                  (isk ? "=" : "<>") + " {Naslov.Tekst6}";
      break;
    }
    case ReviewPrint::Priemnica: {
      const bool import = value::leadingWhole(s.vid) == 2;
      l = report::Launch::forSession(import ? kTemplateImportNote : kTemplateNote);
      if (import)
        l.dataFiles = {companyData(), parameterData(), companyData(), companyData(), {}, {}};
      else
        l.dataFiles = {companyData(), companyData(), companyData(), companyData(), parameterData(), companyData()};
      l.naslov = naslov(s, Rezim::Plain, false, company);
      l.sortFields = {"+{Dmater.matStavka}", {}, {}, {}};
      l.formula = s.siteDokumenti
                      ? store + " and {Dmater.matVidDok} =  {Naslov.Broj2}"
                      : store + " and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matBrojDok} = {Naslov.Tekst7}";
      break;
    }
    case ReviewPrint::Plt:
      l = report::Launch::forSession(kTemplatePlt);
      l.dataFiles = {companyData(), companyData(), companyData(), parameterData(), companyData(), {}};
      l.naslov = naslov(s, Rezim::Plt, false, company);
      l.sortFields = {"+{Dmater.matStavka}", {}, {}, {}};
      l.formula = s.siteDokumenti
                      ? store +
                            " and {Dmater.matVidDok} = {Naslov.Broj2} and {dMater.matDatum} >= {Naslov.Datum1} and "
                            "{dMater.matDatum} <= {Naslov.Datum2} and {dMater.matGrupa} < 100"
                      : store +
                            " and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matBrojDok} = {Naslov.Tekst7} and "
                            "{dMater.matGrupa} < 100";
      break;
  }
  return l;
}

}  // namespace dx::retail
