#pragma once
// The review of the payments of a period: the selection (description, kind,
// taxpayer, period, one of four orders), its rows a page at a time, its
// totals, the pick of one payment and its delete.
//
// A search is kept as the last search: the filter it ran with and its
// totals.  The posting, the return files, the orders and the e-banking file
// all work on it, never on boxes changed since.
//
//   ResultOf<ReviewFilter> f = reviewFilter(boxes, firma().AktivnaGodina, firma().RabotenDatum, today());
//   ResultOf<LastSearch> s = runSearch(bazaFirma(), f.value);   // s.value.totals
//   ReviewRows rows(bazaFirma(), s.value.filter);               // the grid's pages
//
// The kind, the taxpayer, the taxpayer's municipality and the description
// are joined outer: a payment whose code has no row stays in the list and
// shows "??" in that column.  The personal tax of the review is the tax at
// both rates (pdPers15 + pdPers18), its gross the net and both taxes; the
// gross total adds the third amount (pdPers24) of the salaries taken over
// from the payroll (description "PLATA").
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/db/dialect.h"
#include "common/core/db/paged_read.h"
#include "common/core/session.h"

namespace dx::othertax {

inline constexpr const char* kReviewWindow = "frmPDisplataPregled";
inline constexpr const char* kReviewCaption = "Pregled na Presmetki/Isplati na Personalen danok ...";
inline constexpr int kReviewCaller = 78;
inline constexpr const char* kMissingCode = "??";
inline constexpr const char* kSalaryDescription = "PLATA";

inline constexpr const char* kMsgBadStart = "Pogresen poceten datum: ";
inline constexpr const char* kMsgBadEnd = "Pogresen kraen datum: ";
inline constexpr const char* kMsgEndBeforeStart = "Krajniot datum e pred pocetniot datum na periodot !!!";
inline constexpr const char* kMsgNoSearch = "Prvo prika`ete gi isplatite (kopceto \"prika`i\") !!!";
inline constexpr const char* kMsgNoPick = "Prvo izberete isplata od listata !!!";
inline constexpr const char* kMsgNoRightDelete = "Nemate dozvola za brisenje na isplati !!!";
inline constexpr const char* kMsgDeleteLocked = "Toj Period ( Mesec/Godina ) e zabranet za promeni / brisenje !!!";
// Followed by the journal kind, " za mesec :", the month, "/" and the year.
inline constexpr const char* kMsgDeletePosted = "Isplatata e veke kontirana vo nalogot ";
inline constexpr const char* kMsgPaymentGone = "Isplatata ne postoi (izbrisana e od drug korisnik).";

enum class ReviewOrder { Opis, Datum, Obvrznik, Vid };

// The boxes of the review as typed.
struct ReviewBoxes {
  QString opis;          // txtOpisSifra
  QString vid = "0";     // txtVid
  QString obvrznik = "0";  // txtObvrznik
  QString datPoc;        // txtDatPoc, "dd-mm-yyyy" as shown
  QString datZav;        // txtDatZav
  ReviewOrder order = ReviewOrder::Opis;
};

// What a search selects.
struct ReviewFilter {
  QString opis;          // trimmed, upper case; empty: every description
  qint64 vid = 0;        // 0: every kind
  qint64 obvrznik = 0;   // 0: every taxpayer
  QDate od, doo;         // both included
  ReviewOrder order = ReviewOrder::Opis;
  // The same selection (the order apart).
  bool sameRows(const ReviewFilter& o) const {
    return opis == o.opis && vid == o.vid && obvrznik == o.obvrznik && od == o.od && doo == o.doo;
  }
};

// The boxes read as a filter; the dates completed (start mode 3, end mode
// 1).  Refused, with the box to return to, for a kind or taxpayer code that
// is no number, a date that completes to none, and an end before the start.
ResultOf<ReviewFilter> reviewFilter(const ReviewBoxes& boxes, int aktivnaGodina, const QDate& rabotenDatum,
                                    const QDate& today);
// The date a box completes to, as the box then shows it.
QString completedBox(const QString& typed, int mode, int aktivnaGodina, const QDate& rabotenDatum, const QDate& today);

// One row of the list.
struct ReviewRow {
  qint64 vid = 0;
  QString obvrznik;
  QDate datum;
  QString opis;  // purpose
  Money neto, oslobod, pers15, pers18, pers24;
  QString vidOpis;  // "??" without a kind
  QString ime, prezime;
  qint64 delEdinica = 0;
  QString opsKluc, opsNaziv;
  QString zaSto, zaStoOpis;
  QString dokument;
  Money personalec() const { return pers15 + pers18; }
  Money bruto() const { return neto + pers15 + pers18; }
};

struct ReviewTotals {
  Money neto, odbitoci, oslobod, persDanok, bruto;
  qint64 rows = 0;
};

struct LastSearch {
  ReviewFilter filter;
  ReviewTotals totals;
};

// The conditions of the filter on the payments (alias i) in the search's
// order, their values appended to `params`.  A period longer than
// kDateIndexDays is tested on the rows read, not read along the dates.
inline constexpr int kDateIndexDays = 62;
QString reviewConditions(const ReviewFilter& f, QVariantList* params, const Dialect& d);

// The totals of the filter's rows: without a taxpayer from the sums the
// database keeps per description, kind and day (kept_sums.h), else from the
// payments.
ResultOf<ReviewTotals> reviewTotals(const QSqlDatabase& db, const ReviewFilter& f);
// A search: the filter with its totals.
ResultOf<LastSearch> runSearch(const QSqlDatabase& db, const ReviewFilter& f);

// The rows of a search a page at a time, in the filter's order.
// A search made without one reads nothing; one made with a filter reads its
// first page at the first fetchMore.
class ReviewRows : public PagedRead<ReviewRow, ReviewFilter, 400> {
 public:
  ReviewRows() = default;
  ReviewRows(const QSqlDatabase& db, const ReviewFilter& f) {
    db_ = db;
    filter_ = f;
    atEnd_ = false;
  }
  bool fetchMore(Result* error = nullptr) override;
};

// Every row of the filter, in its order.
ResultOf<std::vector<ReviewRow>> reviewRows(const QSqlDatabase& db, const ReviewFilter& f);

// The picked payment: the row with its taxpayer's account, bank and
// municipality and its kind's order codes.
struct PickedPayment {
  QString zaSto, zaStoOpis;  // IzbranOpis, lblZaSto
  QString obvrznik;          // the taxpayer's key
  QDate datum;
  QString opis;              // txtOpis
  QString imePrezime;        // lblObvrznik
  Money neto, personalec;    // txtIznos, txtPersVk
  bool taxpayerFound = false;
  QString smetka;            // lblSmetka, txtTekovna
  QString banka = "0", opstina = "0";
  QString sifra30 = "0", uplatna, prihodna;
  // IzbranObvrznik: the key left-justified in 10.
  QString izbranObvrznik() const { return obvrznik.leftJustified(10, ' '); }
};
ResultOf<PickedPayment> pickPayment(const QSqlDatabase& db, const ReviewRow& row);

// "Dali sakate da ja izbrisete isplatata vid: ..." of the picked payment.
QString deleteQuestion(const PickedPayment& p);
// Deletes the payment: level 4 of dozPlata; refused when its month is
// locked or when the journal it was posted in (its description's kind, or
// the "ZAKUP" journal of an empty filter, of its month) exists; one
// transaction.
Result deletePayment(const QSqlDatabase& db, const RightsRow& rights, const PickedPayment& p);

}  // namespace dx::othertax
