#pragma once
// The month's VAT per business unit: for the units of a code range whose
// VAT month (patRabatSki) is the month, the journal's income (accounts from
// 73 up) and costs (class 4 and 70 to 72) per unit and account, the
// difference, the base it holds (difference / 1.18) and its VAT at 18 %;
// and the settlement journal "DDV" of the month built from that list:
// the units' balances onto 740003 with their VAT onto 23001, the month's
// VAT accounts closed into 23000 or 13000, and the rounding on 76904 or
// 46903.
//
//   ResultOf<UnitVatList> l = unitVat(bazaFirma(), {.month = 3});
//   ResultOf<int> n = postSettlement(bazaFirma(), finance::Access::session("dozDDV"),
//                                    firma().ProfilFirma, 3, 2013, l.value);
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"

namespace dx::vat::unitvat {

inline constexpr const char* kCelaEdinica = " cela del.edinica 2+";
inline constexpr qint64 kFirstUnit = 2000;
inline constexpr qint64 kLastUnit = 2999;
inline constexpr const char* kMarginAccount = "740003";
inline constexpr const char* kVidDdv = "DDV";
inline constexpr const char* kVkupno = "vkupno: ";

inline constexpr const char* kMsgSamoQelvan = "DDV prijavata moze da ja kontirate samo za QELVAN !!!";
inline constexpr const char* kMsgVekeProkniznen = "Toj nalog e veke proknizen vo Dizivevazto !!!";
inline constexpr const char* kMsgUspesno = "Uspesno proknizen nalog vo Dizivevazto !!!";
// A month with nothing to post: no line written, and said so.
inline constexpr const char* kMsgNistoZaKnizenje = "Za mesecot nema iznosi za knizenje: nalogot ne e zapisan.";
inline constexpr const char* kMsgLosMesec = "Mesecot mora da bide od 1 do 12 !!!";
inline constexpr const char* kMsgNemaDozvola = "Nemate dozvola za knizenje na DDV !!!";

// "Nalog broj:3 / DDV".
QString journalTitle(int month);

struct Query {
  int month = 1;
  qint64 fromUnit = kFirstUnit;
  qint64 toUnit = kLastUnit;
  bool withDdvJournal = false;  // "so": lines of journal kind DDV count
};

struct Row {
  enum class Kind { Account, Subtotal, Empty };
  Kind kind = Kind::Account;
  qint64 unit = 0;
  QString unitName;
  QString konto, kontoOpis;  // account rows
  Money prihodi, trosoci;    // account rows: the amount on its side; subtotals: the unit's
  Money razlika, osnovica, ddv;  // subtotal rows
};

struct List {
  std::vector<Row> rows;  // account rows of a unit, its subtotal, an empty row between units
  Money prihodi, trosoci, saldo, osnovica, ddv;
  bool hasData = false;
};

// The base held in a difference and its VAT: 0 and 0 for a difference that
// rounds to no whole denar; base = difference / 1.18, VAT = base x 18 / 100,
// each to whole denars, a half to the even one.
struct BaseVat {
  Money osnovica, ddv;
};
BaseVat baseAndVat(Money difference);

ResultOf<List> unitVat(const QSqlDatabase& db, const Query& q);

// The last day of the month of `year`.
QDate lastDayOf(int month, int year);

// Posts the month's settlement journal DDV/<month> from the list, in one
// transaction: under ProfilQelvan only; level 2 of the access; a month 1 to
// 12 whose journal does not exist yet and whose month is open.  The number
// of lines written.
ResultOf<int> postSettlement(const QSqlDatabase& db, const finance::Access& access, const QString& profile, int month,
                             int year, const List& list);

}  // namespace dx::vat::unitvat
