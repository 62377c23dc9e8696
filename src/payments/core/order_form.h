#pragma once
// The boxes of the payment-order window as data: what "isprazni" puts into
// each, which columns of a saved order each form keeps, and which boxes a
// print writes into the report-parameter row.
//
// The window's boxes and labels are named as the window names them
// ("txtPP30Iznos", "lblPP30Primac1"); Boxes holds the text of each (a label's
// caption).  The core reads and writes Boxes only, so the window and the
// tests share one description.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "payments/core/order_kind.h"

namespace dx::payments {

using Boxes = QHash<QString, QString>;

// The values "isprazni" writes into every box of the four tabs; the dates
// are `today` written "dd-mm-yyyy".
Boxes clearedBoxes(const QDate& today);

// A column of a saved order and the box it is saved from and loaded into.
struct SavedColumn {
  const char* column;
  const char* box;
};
// The columns of `Virmani` a form keeps, besides virOpis and virVid.
const std::vector<SavedColumn>& savedColumns(OrderForm f);
// Every column of `Virmani` a form keeps or not (virOpis, virVid and the
// data columns, virNacin included), in the table's order.
const QStringList& virmaniColumns();

// How a print writes a box into the report-parameter row.
enum class NaslovValue { Date, Whole, Amount, Text };
struct NaslovColumn {
  const char* column;   // "Broj2"
  const char* box;      // "txtPP30Sifra"
  NaslovValue as;
  const char* field;    // the caption a refusal names ("{ifra:")
};
// The columns of the report-parameter row a form's print writes.
const std::vector<NaslovColumn>& naslovColumns(OrderForm f);

// The payment-code box and its label of a form (none for PP50).
QString codeBox(OrderForm f);
QString codeLabel(OrderForm f);

// The boxes a PP50 print fills with "0" when empty or a single blank (and
// the programme box when empty).
void fillEmptyPP50Parts(Boxes& b);

// The parameter row of a print of `f` from the boxes: the columns the form
// names; every other column keeps what the last print wrote into it.
// Refused, naming the field, when a number or amount box holds no number,
// and when the date box holds no date ("Pogresen datum: ").
ResultOf<report::Params> naslovParams(OrderForm f, const Boxes& b);

}  // namespace dx::payments
