#pragma once
// The payment orders of a period as one file for the NLB e-banking
// program: a net order (kind "30") per payment to the taxpayer's account,
// and a tax order (kind "50") per municipality to the State Treasury.
//
// One line of 277 characters per order, CR LF, no header:
//
//   pos len  field                      net order             tax order
//     1   2  record type                "11"                  "11"
//     3  18  payer's account       R    the company's first account
//    21  24  payer's reference     R    R1                    R1 of the municipality
//    45  70  purpose               R    "Isplata na <d> za: M/Y"  "Pers.Danok od <d> za: M/Y"
//   115   6  payment code               "   197"              "000000"
//   121  19  amount                R    whole denars and two digits of hundredths
//   140  18  payee's account       R    the taxpayer's        "   100000000063095"
//   158  70  payee's name          R    first name, surname   "Trezorska Smetka"
//   228  24  payee's reference     R    "M/Y"                 R2 of the municipality
//   252   2  order kind                 "30"                  "50"
//   254  13  personal number       R    EMBG                  blank
//   267  10  order date                 yyyy.mm.dd
//   277   1  flag                       "0" when the payee's account field begins "210", else "2"; "2"
//
// R: right-aligned, a longer value keeps its last characters; the others
// left-aligned, a longer value keeps its first.  M/Y the month and year of
// the period's end, MM YY the same in two digits.
//   R1 of a net order:      MMYY-<orders counted>-<the rows' pdPers15, whole denars>-00
//   R1 of municipality m:   MMYY-<count of m>-<net of m, whole denars>-00
//   R2 of municipality m:   <account's first 3, left in 3><m, left in 3><account's last 5>
//                           <revenue code, left in 6>00
// Whole denars of the references: a half to the even one.  The amounts go
// through the review's rounding (Money::roundKeepingHalf), the net first to
// two decimals (a half to the even one).  The tax is pdPers15 alone.
//
// A payment is counted (orders counted, count of m) when its municipality's
// tax summed so far is above 0.  The file is refused, naming the payment,
// for a taxpayer that is missing and for a municipality outside 1-194, and
// when more than 32,767 orders are counted.
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "othertax/core/review.h"

namespace dx::othertax {

inline constexpr const char* kEbankFolder = "C:\\Tervik\\Plata\\";
inline constexpr const char* kMsgEbankNoKind = "Molam odberete Sifra na Uplata ( UJP ) !!!";
inline constexpr const char* kMsgEbankDate = "Molam vnesete DATUM (vo format: dd-mm-gggg) : ";
// Followed by the file written, its folder included.
inline constexpr const char* kMsgEbankWritten = "Virmanite se zapisani    ";
inline constexpr const char* kTreasuryAccountField = "   100000000063095";
inline constexpr const char* kTreasuryName = "Trezorska Smetka";
inline constexpr int kEbankLine = 277;
inline constexpr int kMostOrders = 32767;

struct EbankPayment {
  QString obvrznik;
  QDate datum;
  QString zaSto;
  Money neto, pers15;
  bool taxpayerFound = false;
  QString ime, prezime, embg, tekovna;
  qint64 opstina = 0;
  bool opstinaMissing = false;
};

struct EbankInput {
  QString payerAccount;  // firZiroSmetka1
  QString opisName;      // lblOpisSifra
  QDate periodEnd;       // txtDatZav
  QDate orderDate;
  QString uplatna, prihodna;  // of the kind
  bool net = true, tax = true;
  std::vector<EbankPayment> rows;
};

// The file's bytes.
ResultOf<QByteArray> ebankFile(const EbankInput& in);
// "<code>-NLB-<month>-<year>.txt", the code kept to the characters a file
// name may safely hold.
QString ebankFileName(const QString& opisCode, const QDate& periodEnd);
// The order date typed: "dd-mm-yyyy" (or "dd.mm.yyyy"); invalid for none.
QDate ebankOrderDate(const QString& typed);

// The payments of the last search's period, narrowed to the description of
// the box when it has two characters or more, with their taxpayers.
ResultOf<std::vector<EbankPayment>> ebankPayments(const QSqlDatabase& db, const LastSearch& last,
                                                 const QString& opisBox);
// The company's first account and the kind's account and revenue code.
struct EbankCodes {
  QString payerAccount, uplatna, prihodna;
};
ResultOf<EbankCodes> ebankCodes(const QSqlDatabase& db, qint64 vid);

// Writes the file (dozPlata 2) into the folder C:\Tervik\Plata\ maps to;
// the path written comes back.
ResultOf<QString> writeEbankFile(const RightsRow& rights, const QString& opisCode, const EbankInput& in);

}  // namespace dx::othertax
