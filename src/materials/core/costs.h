#pragma once
// Dependent costs of a receipt (dTrosoci, one row per cost kind) and their
// spread over the receipt's lines as a cost per unit (matZavTros), and the
// rounding to whole denars of the receipt postings.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/receipt.h"

namespace dx::materials {

struct CostRow {
  int vidTrosok = 0;
  QString dokument;
  qint64 partner = 0;
  QDate datum, dospeva;
  Money iznos, danok;
  QString imeTrosok;  // vtrOpis, when read with the cost kinds
};

// The receipt's cost rows by cost kind (rows whose kind is not in dVidTros too).
ResultOf<std::vector<CostRow>> readCosts(const QSqlDatabase& db, const DocKey& receipt);

struct CostTotals {
  Money iznos;
  Money danok;
};
ResultOf<CostTotals> costTotals(const QSqlDatabase& db, const DocKey& receipt);

// The checks of a cost before it is saved, in their order; each failure is
// one message (prompt and title), the last failure names the box that gets
// the focus.
struct CostCheck {
  QString text;
  QString title;
  QString focus;
};
inline constexpr const char* kMsgCostKind = "Molam vnesete SIFRA na trosokot";
inline constexpr const char* kTitleCostKind = "NEPRAVILNA SIFRA NA TROSOKOT!!!";
inline constexpr const char* kMsgCostPartner = "Molam vnesete SIFRA na delovniot partner";
inline constexpr const char* kTitleCostPartner = "NEPRAVILEN DELOVEN PARTNER !!!";
inline constexpr const char* kMsgCostDocument = "Molam vnesete BROJ na DOKUMENTOT";
inline constexpr const char* kTitleCostDocument = "NEPRAVILEN  BROJ NA DOKUMENT !!!";
inline constexpr const char* kMsgCostAmount = "Molam vnesete IZNOS BEZ DDV";
inline constexpr const char* kTitleCostAmount = "NEPRAVILEN  IZNOS !!!";
std::vector<CostCheck> checkCost(const CostRow& row);

// Adds the cost row (a second row of a kind the receipt has is refused by
// the table's key and reported as a database error).  Refused for a posted
// receipt, without the right to enter, and when a line of the receipt is
// dated in a locked month.
// `area`: whose access level the write needs (the shop receipts name
// theirs).
Result saveCost(const QSqlDatabase& db, const RightsRow& rights, const DocKey& receipt, const CostRow& row,
                const QString& vidNalog, const QString& profil, const DocRights& area = kReceiptRights);
Result deleteCost(const QSqlDatabase& db, const RightsRow& rights, const DocKey& receipt, int vidTrosok,
                  const QString& vidNalog, const QString& profil, const DocRights& area = kReceiptRights);

// The writes of saveCost and deleteCost without their checks, in the
// caller's transaction, for receipts whose checks are their own (the
// outlet purchases): the cost row added, the stored row of its kind
// rewritten, the rows of a kind removed, and whether the receipt has a row
// of the kind.
Result insertCostRow(const QSqlDatabase& db, const DocKey& receipt, const CostRow& row);
Result updateCostRow(const QSqlDatabase& db, const DocKey& receipt, const CostRow& row);
Result deleteCostRows(const QSqlDatabase& db, const DocKey& receipt, int vidTrosok);
ResultOf<bool> hasCostRow(const QSqlDatabase& db, const DocKey& receipt, int vidTrosok);

// RasporediTrosoci: spreads the costs C over the receipt's stored lines in
// proportion to their values without VAT: each line's matZavTros becomes
// C x ((quantity x price) / T) / quantity, T the sum of quantity x price of
// the stored lines (receiptCostPerUnit).  Nothing changes when C or T is not
// above 0; a line of quantity 0 gets 0.  A T or a cost per unit beyond the
// range of money is refused (doc::amountOverflow) and nothing is written.
// It rewrites stored lines: in one transaction, refused without the change
// level (3) of the receipts, for a posted receipt and when a line's date
// lies in a locked month.
Result rasporediTrosoci(const QSqlDatabase& db, const RightsRow& rights, const DocKey& receipt, Money costs,
                        const QString& vidNalog, const QString& profil, const DocRights& area = kReceiptRights);
// The same spread with no check, in the caller's transaction: for the
// document model's save, which made the checks of the lines it changes.
Result spreadCostsUnchecked(const QSqlDatabase& db, const DocKey& receipt, Money costs);

// Zaokruzi: whole denars, floor(x + 0.5).
inline Money zaokruzi(Money x) { return x.zaokruzi(); }

}  // namespace dx::materials
