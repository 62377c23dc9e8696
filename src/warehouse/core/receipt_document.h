#pragma once
// A warehouse document of dMagac in the document kit's model: the receipt
// window holds the shown document in it and writes every line through its
// save.  A save checks, inside its transaction and before anything is
// written:
//   - the user's level of the kind's access field (dozFakturiMag for a kind
//     of 40 or more, dozPriemMag below): 2 to add a line, 3 to change one,
//     4 to delete one, refused with the warehouse windows' own texts;
//   - a document number, and a positive quantity on every line written;
//   - the period lock on the date of every line added, changed (before and
//     after) or deleted;
//   - for a document opened as new: that no other station has written lines
//     under its number since (WriteRefusal::NumberTaken).
//
//   auto rules = std::make_shared<WarehouseRules>();
//   rules->rights = firma().DozvoliKorisnik;
//   doc::Document doc(warehouseDocumentDef(rules));
//   doc.load(db, warehouseKey(1, 1, "00001/26"));
//   doc.addLine(line);
//   if (!reportResult(doc.save(db))) doc.revert();
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::warehouse {

enum class DocAction { Review = 1, Add = 2, Change = 3, Delete = 4 };

// The access field a warehouse document of `vidDok` is governed by.
QString rightsFieldOf(int vidDok);
// The refusal text of an action on a kind ("So taa lozinka nemate pravo na
// vnesuvanje Priem vo Magacin!").
QString rightsRefusal(int vidDok, DocAction a);
// Ok when the user's level reaches the action's; else the refusal, shown as
// an information box.
Result checkRight(const RightsRow& rights, int vidDok, DocAction a);

inline constexpr const char* kMsgNoNumber = "vnesete BROJ NA DOKUMENT";
inline constexpr const char* kTitleNoNumber = "POGRESEN BROJ NA DOKUMENT";
inline constexpr const char* kMsgNoQuantity = "vnesete KOLICINA";
inline constexpr const char* kTitleNoQuantity = "POGRESNA KOLICINA";
inline constexpr const char* kMsgPeriodLocked = "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!";
// %1 the number another station has written lines under meanwhile.
inline constexpr const char* kMsgNumberTaken =
    "Brojot na dokumentot %1 vo megjuvreme e zafaten od drug korisnik.\nVnesete drug broj na dokument.";
inline constexpr const char* kMsgLineNotFound = "Stavkata ne postoi vo dokumentot.";

enum class WriteRefusal { NoRight = 1, Locked, NumberTaken, NotFound, BadNumber, BadValue };

struct WarehouseRules {
  RightsRow rights;
};

doc::DocumentDef warehouseDocumentDef(std::shared_ptr<WarehouseRules> rules);

// The key of a document as the model takes it.
QVariantMap warehouseKey(int magacin, int vidDok, const QString& broj);

// What the receipt window's boxes hold for one line: the header and the
// line's own values (the price and VAT as the VAT step left them).
struct ReceiptLine {
  int magacin = 0, vidDok = 0;
  QString brojDok;
  qint64 stavka = 0;
  QDate datum, dospeva, orgDatum;
  qint64 partner = 0;
  QString orgDokum, zabeleska;
  QString artikal, edm;
  double kolicina = 0;
  qint64 grupa = 0;
  Money faktCena, danok;
  qint64 tarifa = 0;
  double procent = 0;
};

// The line as a dMagac row: receipts carry 0 in the package, sale-price,
// discount and business-unit columns and one blank as profit centre.
void fillReceiptRow(doc::Line& l, const ReceiptLine& r);

// The document's totals from its stored lines: quantity x price, quantity x
// VAT per unit, and the two together.
struct ReceiptTotals {
  Money bezDdv, ddv, soDdv;
};
ReceiptTotals receiptTotals(const doc::Document& d);

}  // namespace dx::warehouse
