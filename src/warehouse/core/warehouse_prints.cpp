#include "warehouse/core/warehouse_prints.h"

#include "warehouse/core/issue_lines.h"

namespace dx::warehouse {

namespace {

using report::companyData;
using report::Launch;
using report::parameterData;

qint64 whole(const QString& box) { return box.trimmed().toLongLong(); }

// The parameter row of the issue window.
report::Params issueNaslov(const IssuePrintBoxes& b) {
  return {{"Broj1", whole(b.sifMag)},
          {"Broj2", whole(b.vidDok)},
          {"Broj7", whole(b.vidDok) == 3 ? 99 : 19},
          {"Tekst5", b.imePatnik},
          {"Tekst7", b.brojDok}};
}

Launch issueRun(const QString& tpl, const IssuePrintBoxes& b, const char* formula, int copies) {
  Launch l = Launch::forSession(tpl);
  l.dataFiles = {};
  l.naslov = issueNaslov(b);
  l.sortFields[0] = kSortStavka;
  l.formula = formula;
  l.destination = report::kPrinter;
  l.copies = copies;
  return l;
}

Launch fakturaRun(const IssuePrintBoxes& b, int copies) {
  Launch l = issueRun(kTplFaktura, b, kFormulaDokument2, copies);
  l.dataFiles[0] = l.dataFiles[1] = l.dataFiles[2] = companyData();
  l.dataFiles[3] = parameterData();
  return l;
}

Launch ispratnicaRun(const IssuePrintBoxes& b, int copies) {
  Launch l = issueRun(kTplIspratnica, b, kFormulaDokument, copies);
  l.dataFiles[0] = companyData();
  l.dataFiles[1] = parameterData();
  for (int i = 2; i <= 5; ++i) l.dataFiles[std::size_t(i)] = companyData();
  return l;
}

}  // namespace

std::vector<Launch> issuePrint(IssuePrint which, const IssuePrintBoxes& b) {
  const qint64 vid = whole(b.vidDok);
  std::vector<Launch> runs;
  switch (which) {
    case IssuePrint::Faktura:
      runs.push_back(fakturaRun(b, 1));
      break;
    case IssuePrint::Ispratnica:
      // A run without a copy count prints with the last one, which every
      // print of the window leaves at 1.
      if (vid == 44 || vid == 3) runs.push_back(ispratnicaRun(b, kCopiesAsHeld));
      runs.push_back(ispratnicaRun(b, 1));
      break;
    case IssuePrint::Komplet:
      runs.push_back(vid == 44 ? ispratnicaRun(b, 2) : fakturaRun(b, 2));
      runs.push_back(ispratnicaRun(b, 1));
      break;
  }
  return runs;
}

const Launch& takeRun(Launch& control, const Launch& run) {
  const int held = control.copies;
  control = run;
  if (run.copies == kCopiesAsHeld) control.copies = held;
  return control;
}

std::vector<Launch> receiptPrint(const QString& sifMag, const QString& vidDok, const QString& brojDok) {
  Launch l = Launch::forSession(kTplPriemnica);
  for (int i = 0; i <= 5; ++i) l.dataFiles[std::size_t(i)] = i == 4 ? parameterData() : companyData();
  l.naslov = report::Params{{"Broj1", whole(sifMag)}, {"Broj2", whole(vidDok)}, {"Tekst7", brojDok}};
  l.sortFields[0] = kSortStavka;
  l.formula = kFormulaDokument2;
  return {l};
}

namespace {

report::Params reviewNaslov(const ReviewPrintBoxes& b, int vidPecatenje) {
  return {{"Broj1", whole(b.sifMag)},
          {"Broj2", whole(b.vidDok)},
          {"Broj3", whole(b.sifPartner)},
          {"Broj5", vidPecatenje},
          {"Broj6", whole(b.patnik)},
          {"Broj7", 19},
          {"Tekst1", b.imeMag},
          {"Tekst2", b.imeDok},
          {"Tekst3", b.imePartner},
          {"Tekst5", QString()},
          {"Tekst6", b.profCentar},
          {"Tekst7", b.prikazanDokument.isEmpty() ? QStringLiteral(" ") : b.prikazanDokument},
          {"Datum1", b.datPoc},
          {"Datum2", b.datZav}};
}

}  // namespace

Launch reviewDocumentPrint(ReviewDocument which, ReviewLines lines, const ReviewPrintBoxes& b) {
  const bool izlez = whole(b.vidDok) > 39;
  const char* tpl = which == ReviewDocument::Faktura ? kTplFakturaPregled
                    : izlez                          ? kTplIspratnicaPregled
                                                     : kTplPriemnicaPregled;
  Launch l = Launch::forSession(tpl);
  l.dataFiles = {};
  l.dataFiles[0] = companyData();
  l.naslov = reviewNaslov(b, which == ReviewDocument::Faktura ? 1 : 2);
  l.formula = lines == ReviewLines::Zbirno ? kFormulaDokument2
              : lines == ReviewLines::Kafe ? kFormulaDoGrupa
                                           : kFormulaNadGrupa;
  l.sortFields[0] = kSortStavka;
  return l;
}

QString reviewListFormula(const ReviewPrintBoxes& b) {
  QString f =
      "{Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magVidDok} = {Naslov.Broj2} and {Dmagac.magDatum} >= "
      "{Naslov.Datum1} and {Dmagac.magDatum} <= {Naslov.Datum2}";
  if (whole(b.sifPartner) < 99999) f += " and {Dmagac.magPartner} = {Naslov.Broj3}";
  if (whole(b.patnik) < 99999) f += " and {Dmagac.magPatnik} = {Naslov.Broj6}";
  if (b.profCentar != " ") f += " and {Dmagac.magProfCentar} = {Naslov.Tekst6}";
  return f;
}

Launch reviewListPrint(const ReviewPrintBoxes& b) {
  Launch l = Launch::forSession(kTplSpecifikacija);
  l.dataFiles = {};
  l.dataFiles[0] = companyData();
  l.naslov = reviewNaslov(b, 0);
  l.sortFields[0] = kSortBroj;
  l.formula = reviewListFormula(b);
  return l;
}

}  // namespace dx::warehouse
