#pragma once
// A payment order as its form prints it: for each form (a page of its own)
// its name and the caption of each framed field with the text it carries.
//
//   const auto forms = dxtest::orderForms(*runs[0].report);
//   dxtest::expectForm(forms[0], "NALOG ZA PRENOS PP30",
//                      {{"1 Nalogodava~ (naziv i sedi{te)", "Проба ДОО, ..."}, ...});
//   dxtest::expectWholeForms(*runs[0].report, 3);   // three pages, nothing cut
#include <QString>
#include <utility>
#include <vector>

#include "common/core/report/report_data.h"

namespace dxtest {

struct OrderForm {
  QString name;  // the text without a frame (the form's name), as shown
  std::vector<std::pair<QString, QString>> fields;  // caption, text: as shown
};
// The forms of the report, one for each paper.
std::vector<OrderForm> orderForms(const dx::report::PreparedReport& r);

// The form is named `name` and carries exactly the fields given, in order:
// each caption (as written, 7-bit; shown in the display font) with its text
// as shown.
void expectForm(const OrderForm& form, const QString& name, const std::vector<std::pair<QString, QString>>& fields);

// The report prints on `pages` pages with nothing cut.
void expectWholeForms(const dx::report::PreparedReport& r, int pages);

}  // namespace dxtest
