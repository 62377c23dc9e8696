#include "payroll/core/pay_month.h"

#include <QRegularExpression>

#include "common/core/value.h"

namespace dx::payroll {

std::optional<Result> payMonthRefusal(int godina, int mesec) {
  if (mesec < 1 || mesec > 12) return Result::refused(kMsgPrepMonth, "txtMesec").shownAs(MsgIcon::Information);
  if (godina < kPrepFirstYear || godina > kPrepLastYear)
    return Result::refused(kMsgPrepYear, "txtGodina").shownAs(MsgIcon::Information);
  return std::nullopt;
}

namespace {

// The number a text begins with, grouping commas allowed.
QString leadingText(const QString& text) {
  static const QRegularExpression re(R"(^\s*[-+]?(\d{1,3}(,\d{3})+|\d*)(\.\d*)?)");
  const QRegularExpressionMatch m = re.match(text);
  return m.hasMatch() ? m.captured(0) : QString();
}

}  // namespace

double leadingNumber(const QString& text) {
  return value::readNumber(leadingText(text)).value_or(0);
}

Money leadingAmount(const QString& text) {
  const QString t = leadingText(text).trimmed();
  if (std::optional<Money> m = Money::parse(t)) return *m;
  return Money::fromDouble(leadingNumber(text));
}

namespace {

report::Launch payPrint(const char* templateFile, int godina, int mesec, int broj) {
  report::Launch l = report::Launch::forSession(templateFile);
  l.dataFiles[0] = report::companyData();
  // The pay-row print takes ranges of employees and units; here the widest.
  l.naslov = report::Params{{"Broj1", mesec}, {"Broj2", godina}, {"Broj3", broj}, {"Broj4", 1},
                            {"Broj5", 99999}, {"Broj6", 1},     {"Broj7", 99999}};
  return l;
}

}  // namespace

report::Launch monthParamsPrint(int godina, int mesec, int broj) {
  report::Launch l = payPrint(kMonthTemplate, godina, mesec, broj);
  l.formula =
      "{dMesec.mesMesec} = {Naslov.Broj1} and {dMesec.mesGodina} =  {Naslov.Broj2} and {dMesec.mesBroj} = "
      "{Naslov.Broj3}";
  l.sortFields[0] = "+{dMesec.mesBroj}";
  return l;
}

report::Launch preparedPayPrint(int godina, int mesec, int broj) {
  report::Launch l = payPrint(kPreparedTemplate, godina, mesec, broj);
  l.formula =
      "{dPlata.plaMesec} = {Naslov.Broj1} and {dPlata.plaGodina} =  {Naslov.Broj2} and {dPlata.plaPlataBroj} = "
      "{Naslov.Broj3}";
  l.sortFields[0] = "+{dPlata.plaVraboten}";
  return l;
}

report::Launch preparedPayPrint(const PayRowRange& r) {
  report::Launch l = payPrint(kPreparedTemplate, r.key.godina, r.key.mesec, r.key.broj);
  l.naslov = report::Params{{"Broj1", r.key.mesec},  {"Broj2", r.key.godina},     {"Broj3", r.key.broj},
                            {"Broj4", r.vrabotenOd}, {"Broj5", r.vrabotenDo},     {"Broj6", r.delEdinicaOd},
                            {"Broj7", r.delEdinicaDo}};
  l.formula =
      "{dPlata.plaMesec} = {Naslov.Broj1} and {dPlata.plaGodina} =  {Naslov.Broj2} and {dPlata.plaPlataBroj} = "
      "{Naslov.Broj3} and {dPlata.plaVraboten} >= {Naslov.Broj4} and {dPlata.plaVraboten} <= {Naslov.Broj5} and "
      "{dPlata.plaDelEdinica} >= {Naslov.Broj6} and {dPlata.plaDelEdinica} <= {Naslov.Broj7} ";
  l.sortFields[0] = "+{dPlata.plaVraboten}";
  return l;
}

}  // namespace dx::payroll
