#pragma once
// The postings of receipts, stock movements and production, each a set of
// rules on the one posting frame (posting_frame.h).  The account tables are
// each procedure's own: they look alike and differ store by store, so each
// stays beside the procedure that reads it.
//
// The goods-receipt posting is also the take-over window's: its rules say
// whether stock goes by group slot and which stock account a slot takes.
//
//   PriemRules rules;
//   rules.groupSlots = false;              // one stock amount
//   rules.stockAccount = &takeOverStock;   // (frame, slot) -> account
//   Result r = kniziPriemBy(f, rules);
#include <QString>
#include <optional>

#include "posting/core/posting_frame.h"

namespace dx::posting {

// The amount slot of a line's group: the group itself for groups 6 and 7
// while stock goes by group (StokaPoGrupa), else 1.
int stockSlot(const DocRow& r, bool stokaPoGrupa);

// The goods receipt: the supplier's payable with VAT, stock at purchase
// price per slot, and per tariff 1 to 10 the input VAT with its memo pair.
struct PriemRules {
  bool groupSlots = true;  // slots 1, 6 and 7 by StokaPoGrupa; false: slot 1 only
  // The stock account of a slot; nullopt refuses the document.
  std::optional<QString> (*stockAccount)(const Frame& f, int slot) = nullptr;
};
Result kniziPriemBy(Frame& f, const PriemRules& rules);

// The stock accounts of the posting window's receipts: by the listed store
// (the receipt's own under ProfilZumRak), the profile and the slot.
std::optional<QString> priemStockAccount(const Frame& f, int slot);

// The memo pair of an input-VAT line: the base of the rounded VAT at 5 % for
// tariff 2, at 18 % for the rest, debit and credit.
void addVatBaseMemo(Frame& f, int tariff, Money roundedVat, const QString& dokument);

// ---- the procedures -----------------------------------------------------------------
Result KniziPriem(Frame& f);
Result KniziPLT(Frame& f);
Result KniziOdnesenoObjekt(Frame& f);
Result KniziSopstveniPotrebi(Frame& f);
Result KniziPren(Frame& f);
Result KniziTreb(Frame& f);
Result KniziNalog(Frame& f);
Result KniziGotoviProizvodi(Frame& f);
Result KniziSecenje(Frame& f);
Result KniziProizvVyxTarn(Frame& f);
Result KniziProizvPelmora(Frame& f);

}  // namespace dx::posting
