#include "order_forms.h"

#include <gtest/gtest.h>

#include "common/core/cyrillic.h"
#include "common/ui/report/report_render.h"

namespace dxtest {

namespace {
OrderForm formOf(const dx::report::PreparedReport& r) {
  OrderForm f;
  for (const dx::report::ShownPlaced& p : r.placed) {
    if (p.heightMm > 0) f.fields.emplace_back(p.caption, p.text);
    else if (f.name.isEmpty()) f.name = p.text;
  }
  return f;
}
}  // namespace

std::vector<OrderForm> orderForms(const dx::report::PreparedReport& r) {
  std::vector<OrderForm> out;
  for (const dx::report::PreparedReport& s : r.sections) out.push_back(formOf(s));
  if (out.empty()) out.push_back(formOf(r));
  return out;
}

void expectForm(const OrderForm& form, const QString& name, const std::vector<std::pair<QString, QString>>& fields) {
  EXPECT_EQ(form.name, dx::cyr::toDisplay(name));
  ASSERT_EQ(form.fields.size(), fields.size()) << "the form's fields and those the test names";
  for (size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(fields[i].first.toStdString());
    EXPECT_EQ(form.fields[i].first, dx::cyr::toDisplay(fields[i].first));
    EXPECT_EQ(form.fields[i].second, fields[i].second);
  }
}

void expectWholeForms(const dx::report::PreparedReport& r, int pages) {
  const dx::report::ReportFit fit = dx::report::measureFit(r);
  EXPECT_EQ(fit.pages, pages);
  for (const dx::report::CutText& c : fit.cuts) ADD_FAILURE() << "cut: " << c.place.toStdString() << " " << c.text.toStdString();
}

}  // namespace dxtest
