#pragma once
// The cash journals of a desk over a period: one row per journal number
// with its first and last date, receipts and payments, and the opening and
// closing balances chained from the desk's balance before the period; the
// documents of one journal, read a page at a time; the deletion of a whole
// journal; the report parameters and formulas of the journal print and the
// overview.
//
//   ResultOf<JournalList> l = listJournals(db, {.desk = 2, .od = from, .doo = to});
//   for (const JournalRow& r : l.value.rows) ... r.opening, r.receipts, r.payments, r.closing()
//   JournalDocs docs; docs.open(db, filter, r.dnevnik); docs.fetchMore();
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"
#include "common/core/db/paged_read.h"
#include "common/core/doc/as_read.h"
#include "common/core/doc/document.h"

namespace dx::cashdesk {

// Which amount the journal list shows: cash and cheques, cash, cheques.
enum class CashAmount { Vkupno, Denari, Cekovi };

// A kind below 50 is a receipt, 50 and above a payment.
inline constexpr int kFirstPaymentKind = 50;

struct JournalFilter {
  int desk = 0;
  QDate od;
  QDate doo;
  CashAmount amount = CashAmount::Vkupno;
};

struct JournalRow {
  qint64 dnevnik = 0;
  QDate first;
  QDate last;
  Money opening;
  Money receipts;
  Money payments;
  Money closing() const { return opening + receipts - payments; }
};

struct JournalList {
  Money opening;  // the desk's balance before the period
  std::vector<JournalRow> rows;
  Money receipts;  // of the whole period
  Money payments;
  Money closing() const { return opening + receipts - payments; }
  // The totals are shown, and the overview and posting offered, when the
  // period has receipts or payments in the chosen amount.
  bool hasMovement() const { return !receipts.isZero() || !payments.isZero(); }
};

// The SQL expression of the chosen amount of a dBlagajna row.
QString amountSql(CashAmount a);

// The balance of the desk before `od`: receipts less payments dated before it.
ResultOf<Money> openingBalance(const QSqlDatabase& db, int desk, const QDate& od, CashAmount amount);
// The journals of the period, chained from the opening balance.
ResultOf<JournalList> listJournals(const QSqlDatabase& db, const JournalFilter& filter);
// The same journals from a known opening balance (the list read again after
// a deletion).
ResultOf<JournalList> listJournals(const QSqlDatabase& db, const JournalFilter& filter, Money opening);

// One document of a journal as its grid shows it.
struct JournalDoc {
  int vidDokument = 0;
  QString broj;
  QDate datum;
  qint64 partner = 0;
  QString opis;
  QString osnov;
  Money denari;
  Money cekovi;
  QString konto;
  int zatvVid = 1;
  bool isReceipt() const { return vidDokument < kFirstPaymentKind; }
  Money amount(CashAmount a) const {
    return a == CashAmount::Denari ? denari : a == CashAmount::Cekovi ? cekovi : denari + cekovi;
  }
};

// The documents of one journal of the desk dated within the period, in
// order of kind and number, read a page at a time by key.
class JournalDocs : public PagedRead<JournalDoc, JournalFilter> {
 public:
  // The documents of cash journal `dnevnik`.
  Result open(const QSqlDatabase& db, const JournalFilter& filter, qint64 dnevnik);
  bool fetchMore(Result* error = nullptr) override;

 private:
  qint64 dnevnik_ = 0;
};

// The stored journal a window shows, as a document of the desk and journal
// number whose lines are its documents (of any date) by number: what the
// window keeps as read while it shows the journal.
doc::DocumentDef journalDocumentDef();
// The journal as that model read it, for a write over the whole journal (its
// posting): still there, with as many documents.
doc::AsRead journalAsRead(const doc::Document& shown);

// ---- deletion ----------------------------------------------------------------

enum class DeleteRefusal { NoRight = 1, Posted, Locked };
inline constexpr const char* kMsgNoRightDeleteJournal = "Nemate dozvola za Brisenje blagajnicki dnevnik !!!";
inline constexpr const char* kMsgJournalPosted =
    "Toj blagajnicki dnevnik e veke kontiran. Prvo izbrisete go nalogot vo Dizivevaz.";

// "Dali sakate da go izbrisete prikazaniot dnevnik  " + desk + " / " + journal + " ?"
QString deleteJournalQuestion(const QString& desk, const QString& dnevnik);

// Deletes every document of the journal of the desk, of any date, in one
// transaction: level 4 of dozBlagajna; refused when the journal is posted or
// a document of it lies in a locked month, and (doc::DocumentChanged) when
// it is not as `read` (journalAsRead) found it: a document added or removed
// since would be deleted, or missed, unseen.  The number of documents deleted.
ResultOf<int> deleteJournal(const QSqlDatabase& db, const finance::Access& access, int desk, qint64 dnevnik,
                            const doc::AsRead& read = {});

// ---- prints ----------------------------------------------------------------------

inline constexpr const char* kJournalTemplate = "j:\\Blagajna\\crBlagDnevnik.rpt";
inline constexpr const char* kOverviewTemplate = "j:\\Blagajna\\crBlagDnevnici.rpt";
inline constexpr const char* kJournalSort = "+{dBlagajna.blaBrojDokument}";
inline constexpr const char* kOverviewSort = "+ {dBlagajna.blaVidBlagajna}";
inline constexpr const char* kOverviewFormula =
    "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaDatum} >= {Naslov.Datum1} and "
    "{dBlagajna.blaDatum} <= {Naslov.Datum2}";

// The formula of the journal print: the chosen journal's documents dated
// within the period as it stood when the journal was chosen (the dates as
// literals "#mm-dd-yyyy#").
QString journalFormula(const QDate& od, const QDate& doo);

// What both prints write into the parameter row.
struct JournalPrintState {
  QString datPoc;    // the boxes as they stand
  QString datZav;
  QString desk;
  QString deskName;
  QString dnevnik;   // the chosen journal
  Money opening;     // the period's opening balance
  Money journalOpening;  // the chosen journal's, as its row shows it
  CashAmount amount = CashAmount::Vkupno;
};
report::Params journalNaslov(const JournalPrintState& s);

// The print after a posting: the journal of that kind and number.
report::Params postedNaslov(const QString& kind, qint64 dnevnik, const QDate& datum);
inline constexpr const char* kPostedTemplate = "j:\\Dizivevaz\\crNalPrikaz.rpt";
inline constexpr const char* kPostedSort = "+{Dnalog.nalStavka}";
inline constexpr const char* kPostedFormula = "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}";

}  // namespace dx::cashdesk
