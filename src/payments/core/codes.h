#pragma once
// The four small code lists of the payment orders, each an entry window and
// a list window on the code-list frame:
//   dVirmanSifri   payment codes of the PP10, PP30 and PP40 orders
//   dVirmanSmetki  payment accounts of the PP50 order ("ddd-ddd-ddddd")
//   dVirmanPrihod  public-revenue codes of the PP50 order
//   dVirmanBudzet  budget users' accounts of the PP50 order
// The four are one design; `CodeKind` names the list and the table in
// codes.cpp holds every point in which they differ.
//
// The lists answer the payment-order window (PovikuvacVirman) with the
// entries of order_answers.h and leave its code as it stands; the exit of
// each entry window ends that code.  Keys are unique: a key another row
// holds is warned about when the description is entered and refused at the
// save.
#include <QString>
#include <array>

#include "common/core/answer_table.h"
#include "common/core/codelist/definition.h"
#include "payments/core/order_kind.h"

namespace dx::payments {

enum class CodeKind { Sifri, Smetki, Prihod, Budzet };
inline constexpr std::array<CodeKind, 4> kCodeKinds{CodeKind::Sifri, CodeKind::Smetki, CodeKind::Prihod,
                                                    CodeKind::Budzet};

codelist::EntryDef codeEntry(CodeKind kind);
codelist::ListDef codeList(CodeKind kind);
// What the list of the kind writes into the payment-order window, by caller
// code: the payment codes 10, 30 and 40, the three PP50 lists 50.
AnswerTable codeAnswers(CodeKind kind);

}  // namespace dx::payments
