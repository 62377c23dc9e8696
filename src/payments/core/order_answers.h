#pragma once
// What the four code lists of the payment orders write into the
// payment-order window frmVirman when a row is picked.  Each list's answer
// table takes these entries: the list hands over its picked row (the key
// column, and for payment codes the description), and the entries put it
// into the boxes of the form the caller code names, moving the focus where
// Enter in the filled box would have taken it.  The caller code keeps its
// value: the window reads it as the form in use.  Any other code writes
// nothing (the list then only closes).
//
//   frmVirmanSifri1   10, 30, 40: virSifra into txtPP10/30/40Sifra and
//                     virSifraOpis into lblPP10/30/40ImeSifra; focus
//                     cmdPecati, txtPP30Datum, cmdPecati
//   frmVirmanSmetki1  50: virSmetka split into txtPP50Uplat1..3; focus
//                     txtPP50Budzet1
//   frmVirmanPrihod1  50: virPrihod into txtPP50Prihod1; focus txtPP50Datum
//   frmVirmanBudzet1  50: virBudzet split into txtPP50Budzet1..3; focus
//                     txtPP50Prihod1
#include <QString>
#include <array>
#include <vector>

#include "common/core/answer_table.h"

namespace dx::payments {

inline constexpr const char* kVirmanWindow = "frmVirman";

std::vector<PickAnswer> sifraAnswers();
std::vector<PickAnswer> smetkaAnswers();
std::vector<PickAnswer> prihodAnswers();
std::vector<PickAnswer> budzetAnswers();

// A payment account "ddd-ddd-ddddd" as its three boxes: characters 1 to 3,
// 5 to 7 and the last five, cut by position whatever the key holds.
std::array<QString, 3> splitPaymentAccount(const QString& account);
// A budget user's account as its three boxes: the first 10 characters,
// characters 11 to 13 and the last 2, cut by position.
std::array<QString, 3> splitBudgetAccount(const QString& account);

}  // namespace dx::payments
