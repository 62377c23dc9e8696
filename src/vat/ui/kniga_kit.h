#pragma once
// Pieces both invoice book windows share.
class QWidget;

namespace dx::vat {

// The book of one side through the report template `templ`, shown over
// `parent`: the company's data, the side's formula and the book's title.
void showBookReport(const char* templ, bool izlezni, QWidget* parent);

}  // namespace dx::vat
