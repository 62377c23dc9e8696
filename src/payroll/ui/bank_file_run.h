#pragma once
// The "za banka" button of the payment lists: writes the salary transfer
// file of one bank for the pay rows of the window's selection.  Asks what
// the bank's layout needs (the kind of payment, the booking date, the
// company's code at the bank), writes the file into the bank folder and,
// for the layouts that have one, offers form 32.
//
// The caller rebuilds its selection at the click and passes its rows in
// their order; the employees and the company are read here.
//
//   runBankFile(this, txtBanka->text().toInt(), key, selectionRows);
#include <QString>
#include <vector>

#include "payroll/core/bank_files.h"

class QWidget;

namespace dx::payroll {

// The path written; empty when nothing was written (a bank key without a
// layout, a cancelled box, a refusal, which is shown; rows of which none is
// paid through a bank, said with kMsgNoBankPayment before anything is
// asked, the file of an earlier run left as it is).
QString runBankFile(QWidget* parent, int bankKey, const PayKey& key, const std::vector<bank::PayRow>& rows);

}  // namespace dx::payroll
