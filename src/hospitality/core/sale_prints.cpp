#include "hospitality/core/sale_prints.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/own_company.h"
#include "hospitality/core/sale.h"

namespace dx::hospitality {

using report::Launch;
using report::Params;

namespace {

const char* const kSortStavka = "+{Dmater.matStavka}";
const char* const kFormulaDocument =
    "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
    "{Dmater.matBrojDok} = {Naslov.Tekst7}";
constexpr int kReviewNumberWidth = 20;

// The kind a mode selects: the sale's own (the review's sale note: 47),
// the produced rows, the consumed rows.
int kindOf(const SalePrintHead& h, SalePrintMode mode) {
  switch (mode) {
    case SalePrintMode::Sale: return h.review ? kKindSale : h.vidDok;
    case SalePrintMode::Charge: return kKindProduced;
    case SalePrintMode::Discharge: return kKindConsumed;
    case SalePrintMode::Plt: return h.vidDok;
  }
  return h.vidDok;
}

}  // namespace

Params saleNaslov(const SalePrintHead& h, SalePrintMode mode, const PltCompany& own) {
  const int kind = kindOf(h, mode);
  const bool plt = mode == SalePrintMode::Plt;
  QString broj = h.brojDok.isEmpty() ? QStringLiteral(" ") : h.brojDok;
  Params p{{"Broj1", h.magacin}, {"Broj2", kind}, {"Broj4", 1}};
  if (h.review) {
    const SaleReviewPrint& r = *h.review;
    broj = broj.left(kReviewNumberWidth);
    p.insert(p.end(), {{"Datum1", r.od},
                       {"Datum2", r.doo},
                       {"Broj3", 11},
                       {"Broj5", plt ? int(SalePrintMode::Plt) : kind},
                       {"Broj6", r.grupa1},
                       {"Broj7", r.grupa2},
                       {"Tekst1", r.imeMag},
                       {"Tekst2", r.imeDok}});
  } else {
    p.insert(p.end(), {{"Broj5", kind}, {"Broj6", h.magacin}});
  }
  if (plt && own.found) {
    p.insert(p.end(), {{"Tekst3", own.danBroj}, {"Tekst4", own.adresa}, {"Tekst5", own.mesto}, {"Tekst6", own.ime}});
  } else {
    p.insert(p.end(), {{"Tekst3", kUnknownBuyer}, {"Tekst6", " "}});
  }
  p.push_back({"Tekst7", broj});
  return p;
}

Launch printSaleNote(const SalePrintHead& h, SalePrintMode mode) {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplateSaleNote));
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), report::companyData()};
  l.naslov = saleNaslov(h, mode);
  l.sortFields[0] = kSortStavka;
  l.formula = kFormulaDocument;
  return l;
}

Launch printSalePlt(const SalePrintHead& h, const PltCompany& own) {
  Launch l = Launch::forSession(QString::fromLatin1(kTemplateSalePlt));
  l.dataFiles = {report::companyData(), report::companyData(), report::companyData(), report::parameterData(),
                 report::companyData()};
  l.naslov = saleNaslov(h, SalePrintMode::Plt, own);
  l.sortFields[0] = kSortStavka;
  l.formula = kFormulaDocument;
  return l;
}

ResultOf<Launch> printSalePlt(const QSqlDatabase& db, const SalePrintHead& h) {
  const ResultOf<PltCompany> own = readPltCompany(db);
  if (!own) return own;
  return ResultOf<Launch>::okWith(printSalePlt(h, own.value));
}

}  // namespace dx::hospitality
