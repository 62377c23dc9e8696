#pragma once
// The values of an issue line worked out from what the storekeeper typed:
// the sale price per unit including VAT before discount, the VAT rate, the
// discount in per cent and the quantity; and whether an issue document was
// posted already (its journal exists).
//
//   IssueLineValues v = warehouse::issueLineValues({118.0, 18.0, 10.0, 2.0, 41});
//   // v.cenaBezDdv 100, v.rabatIzn 10, v.prodaznaNeto 90 (magProdazna), v.danok 16.2,
//   // v.cenaSoDdv 106.2 (the price box afterwards), v.iznos 212.4
//   ResultOf<bool> p = warehouse::issuePosted(db, dokVidNalog, "00012/13");
#include <QSqlDatabase>
#include <QString>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::warehouse {

// The export invoice: no VAT on its lines.
inline constexpr int kVidIzvoz = 43;

struct IssueLineInput {
  double cena = 0;       // per unit, VAT included, before discount
  double procent = 0;    // VAT rate in per cent
  double rabatProc = 0;  // discount in per cent
  double kolicina = 0;
  int vidDok = 41;
};

struct IssueLineValues {
  double procent = 0;   // the rate stored: 0 on an export invoice
  Money cenaBezDdv;     // per unit without VAT, before discount
  Money rabatIzn;       // discount per unit
  Money prodaznaNeto;   // per unit without VAT after discount: magProdazna
  Money danok;          // VAT per unit: magDanok
  Money cenaSoDdv;      // per unit with VAT after discount
  Money iznos;          // the line amount: quantity x cenaSoDdv
};

// Each computed value exact (the price without VAT by Money::percentWithout,
// the rest by timesPercent and times), rounded to four decimals, a half to
// the even one; beyond the range of money the overflow.
IssueLineValues issueLineValues(const IssueLineInput& in);

// ---- what the line boxes hold ---------------------------------------------------------
// An empty box (or a blank) is 0; anything that is no number ("1.2.3", a
// lone "-") is refused with the box's message and nothing is written.
enum class LineBox { Paketi, Kolicina, RabatProc, Cena, Denovi };
// Packages and payment days take whole numbers only.
ResultOf<double> readLineBox(LineBox box, const QString& text);

// The stock as the refusal of a quantity above it shows it ("2", "2.5").
QString shownStock(double stock);

// The value of a document number's leading digits ("00012/13" is 12; a
// number that starts with no digit is 0).
qint64 numberValue(const QString& brojDok);

// Whether the journal of the kind `vidNalog` holds a journal numbered with
// the value of `brojDok`'s leading digits: such a document is posted and
// takes no more writes.  A kind without a journal kind posts nowhere.
ResultOf<bool> issuePosted(const QSqlDatabase& db, const QString& vidNalog, const QString& brojDok);

// The message of a posted document.
inline constexpr const char* kMsgProknizen =
    "Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!\n"
    "Ne e dozvoleno dovnesuvanje, menuvanje ili brisenje dodeka ne go izbrisete NALOGOT vo dizivevazto !!!";

}  // namespace dx::warehouse
