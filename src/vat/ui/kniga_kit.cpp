#include "vat/ui/kniga_kit.h"

#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"

namespace dx::vat {

void showBookReport(const char* templ, bool izlezni, QWidget* parent) {
  report::Launch l = report::Launch::forSession(templ);
  const QString company = report::companyData();
  l.dataFiles = {company, report::parameterData(), company};
  l.formula = izlezni ? "{dKniga.kniVid} = 1" : "{dKniga.kniVid} = 2";
  report::Params p{{"Tekst1", izlezni ? "Kniga na Izlezni Fakturi" : "Kniga na Vlezni Fakturi"}};
  for (int i = 2; i <= 7; ++i) p.push_back({QString("Tekst%1").arg(i), " "});
  for (int i = 1; i <= 7; ++i) p.push_back({QString("Broj%1").arg(i), 0});
  l.naslov = p;
  report::showReport(l, parent);
}

}  // namespace dx::vat
