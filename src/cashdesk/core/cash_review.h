#pragma once
// The review of cash receipts and payments: the documents of one desk in a
// period, narrowed to a kind (999: every kind), a partner (99999: every
// partner) and a direction, read a page at a time in the order of the
// number's leading digits; their count and totals; the parameters,
// templates and formulas of its three prints; the deletion of one slip.
//
//   ReviewFilter f{.desk = 2, .od = from, .doo = to};
//   ReviewRows rows; rows.open(db, f);       // the first page; fetchMore() for the next
//   ResultOf<ReviewTotals> t = reviewTotals(db, f);
//
// A document whose partner, business unit or kind has no row is listed all
// the same, with an empty name.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"
#include "common/core/db/paged_read.h"

namespace dx::cashdesk {

inline constexpr int kAllKinds = 999;
inline constexpr qint64 kAllPartners = 99999;

enum class Direction { Site, Primi, Isplati };

struct ReviewFilter {
  int desk = 0;
  int kind = kAllKinds;
  qint64 partner = kAllPartners;
  QDate od;
  QDate doo;
  Direction direction = Direction::Site;
};

struct ReviewRow {
  int vidDokument = 0;
  QString broj;
  Money denari;
  Money cekovi;
  Money vkupno() const { return denari + cekovi; }
  qint64 patnik = 0;
  QString imePatnik;
  QString imeVid;
  qint64 dnevnik = 0;
  QString konto;
  QString opis;
  QString osnov;
  QDate datum;
  qint64 partner = 0;
  QString dobavuvac;
  qint64 numberKey = 0;  // the leading digits of the number
};

class ReviewRows : public PagedRead<ReviewRow, ReviewFilter> {
 public:
  bool fetchMore(Result* error = nullptr) override;
};

// The SQL condition of the filter (on dBlagajna), its values appended.
QString reviewCondition(const ReviewFilter& f, QVariantList* params);

struct ReviewTotals {
  qint64 count = 0;
  Money denari;
  Money cekovi;
  Money vkupno() const { return denari + cekovi; }
};
ResultOf<ReviewTotals> reviewTotals(const QSqlDatabase& db, const ReviewFilter& filter);

// The caption of the grid: how to open a document and how many are selected.
QString reviewCaption(qint64 count);

// ---- prints ------------------------------------------------------------------------

enum class ReviewPrint { Slip, List, AllSlips };

inline constexpr const char* kSlipReceiptTemplate = "j:\\Blagajna\\crKasaPrimi.rpt";
inline constexpr const char* kSlipPaymentTemplate = "j:\\Blagajna\\crKasaIsplati.rpt";
inline constexpr const char* kListTemplate = "J:\\Blagajna\\crKPIpregled.rpt";
inline constexpr const char* kListGroupedTemplate = "J:\\Blagajna\\crKPIpregledGrupa.rpt";
inline constexpr const char* kAllReceiptsTemplate = "j:\\Blagajna\\crKasaPrimiZb.rpt";
inline constexpr const char* kAllPaymentsTemplate = "j:\\Blagajna\\crKasaIsplatiZb.rpt";
inline constexpr const char* kListSort = "+{dBlagajna.blaBrojDokument}";
inline constexpr const char* kReviewSlipFormula =
    "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaVidDokument} =  {Naslov.Broj2} and "
    "{dBlagajna.blaBrojDokument} =  {Naslov.Tekst1}";
inline constexpr const char* kAskGrouped = "Dali sakate pregledot da e grupiran po Delovna Edinica ? ";
inline constexpr const char* kMsgNoDirection =
    "Ne moze da gi pecatite SITE DOKUMENTI odednas.\r\n\r\nMolam odberete: SITE KASA PRIMI  ili  SITE KASA ISPLATI";

// The window's boxes and choice as the prints read them.
struct ReviewPrintState {
  QString datPoc;
  QString datZav;
  QString desk;
  QString kind;      // txtVidDok
  QString partner;   // txtSifDobavuvac
  QString deskName;
  QString kindName;
  QString partnerName;
  Direction direction = Direction::Site;
  QString izbranDokument;  // empty before a choice
  int izbranVid = 0;
};

// The parameter row of a print.  An empty chosen number is written (and
// kept) as one blank.  The list print carries the kind box in Broj2; with
// every kind, Tekst7 names the direction, and Broj2 becomes 50 (receipts)
// or 49 (payments) except for the one slip.
report::Params reviewNaslov(ReviewPrint print, ReviewPrintState& s);
// The template of the slip print (by the chosen kind) and of the print of
// all slips (empty under "site dokumenti": nothing is printed).
QString slipTemplate(int kind);
QString allSlipsTemplate(Direction d);
QString allSlipsFormula(Direction d);
// The list print's formula for the partner box P and kind box K.
QString listFormula(qint64 p, int k, Direction d);

// ---- names ----------------------------------------------------------------------------

// The name of a desk, a kind or a partner by its code; nullopt when the code
// has no row.
ResultOf<std::optional<QString>> deskName(const QSqlDatabase& db, qint64 desk);
ResultOf<std::optional<QString>> kindName(const QSqlDatabase& db, qint64 kind);
ResultOf<std::optional<QString>> partnerName(const QSqlDatabase& db, qint64 partner);
// The kind of the company: dobCena of partner 1 (1 profit, 2 non-profit), 1
// when that row is missing.
int companyKind(const QSqlDatabase& db);

// ---- deletion ----------------------------------------------------------------------

enum class SlipRefusal { NoRight = 1, Posted, Locked };
inline constexpr const char* kMsgNoRightDeleteSlip = "Nemate dozvola za Brisenje kasa primi/isplati !!!";
inline constexpr const char* kMsgSlipPosted =
    "Dokumentot e vo kontiran blagajnicki dnevnik. Ne moze da se izbrise !!!";

QString deleteSlipQuestion(const QString& desk, int vid, const QString& broj);
// Deletes the document of the desk with that number, in one transaction:
// level 4 of dozBlagajna; refused when its journal is posted or its date
// lies in a locked month.  The number of rows deleted (0 when it is gone).
ResultOf<int> deleteSlip(const QSqlDatabase& db, const finance::Access& access, int desk, const QString& broj);

}  // namespace dx::cashdesk
