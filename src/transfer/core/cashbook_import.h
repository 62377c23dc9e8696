#pragma once
// The take-over of a client's workbooks: its partners and places, its
// calculation units as business units, its three cash books (turnover in
// cash, expenses, turnover by cards) and its output invoices (domestic and
// export), each from one sheet.
//
//   ImportContext cx{.db = bazaFirma(), .rights = firma().DozvoliKorisnik};
//   ResultOf<SectionReport> r = importPartners(cx, sheet);
//   ResultOf<DiaryStart> d = findDiary(db, kDeskCash, date);          // the next diary of the desk
//   r = importTurnover(cx, sheet, kDeskCash, d.value.dnevnik);
//   r = importInvoices(cx, sheet, {.kind = "F", .batch = date, .year = 2013});
//
// Each section reads at most the rows 1 to 7,000 and stops at the first row
// that ends its data.  A row it cannot take (an amount, unit, kind or date
// that does not read, a locked month, a right missing) is left out and
// named in the report with its reason; the rows it takes are written in one
// transaction, and a row already stored (its key exists) is left as it is,
// so a sheet can be taken over again.  The imports need level 2 of
// dozFakturiMat; rewriting existing partners needs 3.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/closing_text.h"
#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "common/core/workbook/cells.h"

namespace dx::transfer {

// The right every import and posting of the client's workbooks asks.
inline constexpr const char* kImportRights = "dozFakturiMat";
inline constexpr int kLevelImport = 2;
inline constexpr int kLevelRewrite = 3;
inline constexpr const char* kMsgNoRightImport = "Nemate dozvola za prevzemanje na podatoci vo Materijalnoto !!!";

// ---- the sections and the workbooks they read --------------------------------------

// The sections of "Prevzemi", in the order in which they run.
enum class Section { Partners, Units, Cash, Expenses, Cards, Invoices, Export };
// The section a workbook's file name stands for (upper-cased and trimmed,
// by its beginning); nullopt for a name of no known kind.
std::optional<Section> sectionOfWorkbook(const QString& fileName);

// What the last take-over brought in (VidPrevzemanje): 1 to 3 are also the
// cash desk.
enum class Taken { Nothing = 0, Cash = 1, Expenses = 2, Cards = 3, Invoices = 4, Export = 5 };

// The cash desks of the client's books.
inline constexpr int kDeskCash = 1;
inline constexpr int kDeskExpenses = 2;
inline constexpr int kDeskCards = 3;

// ---- what a section reports --------------------------------------------------------

struct RowFailure {
  int row = 0;
  QString reason;
};

struct SectionReport {
  int written = 0;   // rows added
  int changed = 0;   // rows rewritten (partners)
  int lastRow = 0;   // the last sheet row read
  int dataRows = 0;  // rows of the section's kind met (0: the sheet is of another kind)
  int stored = 0;    // rows passed over because what they hold is stored already
  std::vector<RowFailure> failures;
  // Cash document kinds the expense book named and the kind list lacked:
  // created as " ???" on account 1000, each with the row that first named it.
  std::vector<std::pair<int, int>> createdKinds;  // (row, kind)
};

// "Red 12: ..." for each failure.
QStringList failureLines(const std::vector<RowFailure>& failures);

// The message at the end of "Prevzemi": "Prevzemanjeto zavrsi" when every
// row read was taken, else how many of how many, or that none was and why
// (the rows already stored, the sheets of another kind), and the rows left
// out after it.
inline constexpr const char* kMsgImportDone = "Prevzemanjeto zavrsi";
inline constexpr const char* kMsgRowsLeftOut = "Slednite redovi ne se prevzemeni:";
inline constexpr const char* kNoteExpensesDeclined =
    "Tro{kovnata blagajna ne e prevzemena: sifrite na kasa primi / isplati ne se vneseni.";
inline constexpr const char* kMsgNoSectionTicked = "Ne e {tikliran nitu eden vid na podatoci za prevzemanje.";
using dx::kMsgRowsStored;
inline const ClosingTexts kImportClosing{BulkRun::CashBookImport, kMsgImportDone,
                                         "Prevzemanjeto zavrsi: prevzemeni se %1 od %2 redovi",
                                         "Nitu eden red ne e prevzemen.", "Nitu eden red ne e prevzemen.",
                                         kMsgRowsLeftOut};
// Why a take-over that left nothing out took nothing, when nothing else says.
inline constexpr const char* kMsgNothingRead = "Vo listot nema redovi za prevzemanje vo odbranite vidovi.";
// The closing of a take-over that did `done` and left out `failures` (the
// first forty named; `leftCount` of them, when given, counts what they
// belong to), `after` following its opening.
QString importClosing(const ClosingTexts& texts, int done, const std::vector<RowFailure>& failures,
                      const QStringList& after, int leftCount = -1);
// What the sections of one "Prevzemi" did, summed, and `notes` (sheets that
// held no row of a section's kind, no section ticked).
QString importDoneText(const SectionReport& done, const QStringList& notes = {});
// The note of a section that met no row of its kind in the sheet.
QString noDataNote(const QString& sheet, Section section);

struct ImportContext {
  QSqlDatabase db;
  RightsRow rights;
  // Told the progress line of each row read (the window's lblDoKade).
  std::function<void(const QString&)> shown;
};

// ---- partners and places (FIRMI) ---------------------------------------------------

// Rows 1 to 7,000: "ID" a header, an empty A the end, a leading number above
// 1 a partner (1, the company itself, is never rewritten), anything else
// passed over.  A new partner gets every column; an existing one keeps its
// code and name and has the other columns set anew (level 3).  A place the
// register lacks is added (the name cut to 15).
ResultOf<SectionReport> importPartners(const ImportContext& cx, const workbook::Cells& sheet);

// ---- business units (PRESMETKA) -----------------------------------------------------

// The unit offset: calculation unit n is business unit n + 2000.
inline constexpr qint64 kUnitOffset = 2000;
// Rows 6 to 7,000: "ID" a header, an empty A the end; each unit the register
// lacks is added, an existing one is left unchanged.
ResultOf<SectionReport> importUnits(const ImportContext& cx, const workbook::Cells& sheet);

// ---- the cash diary ---------------------------------------------------------------------

struct DiaryStart {
  qint64 dnevnik = 1;  // the highest diary of the desk plus 1
  Money opening;       // receipts less payments of the desk dated before the date
};
ResultOf<DiaryStart> findDiary(const QSqlDatabase& db, int desk, const QDate& date);

// The title of the diary print by the cash-book boxes ticked (expenses
// first); nullopt when none is.
std::optional<QString> diaryTitle(bool troskovna, bool gotovina, bool kartici);
inline constexpr const char* kDiaryTemplate = "J:\\Blagajna\\crBlagDnevnik.rpt";
inline constexpr const char* kDiarySort = "+{dBlagajna.blaBrojDokument}";
inline constexpr const char* kDiaryFormula =
    "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaDnevnik} = {Naslov.Broj3}";
// Broj1 the desk, Broj2 1, Broj3 the diary, Iznos1 0, Iznos2 the opening
// balance, Tekst1 the title (when there is one), Tekst2 one blank.
report::Params diaryNaslov(int desk, qint64 dnevnik, Money opening, const std::optional<QString>& title);

// ---- the turnover cash books (cash, cards) -----------------------------------------------

// The document number of an imported cash row: B as "00000", "/", the kind,
// "-" and the sheet row ("00123/KP-7").
QString cashRowNumber(const QString& b, const QString& kind, int row);
// The counter account of a turnover row by column H.
QString turnoverAccount(int desk, const QString& h);

// Rows 1 to 7,000 into desk 1 (cash) or 3 (cards) under diary `dnevnik`:
// "KP" a receipt (amount F), "KI" a payment (amount G), "VID" a heading, any
// other kind the end; a row without a number in B is passed over.
ResultOf<SectionReport> importTurnover(const ImportContext& cx, const workbook::Cells& sheet, int desk, qint64 dnevnik);

// ---- the expense cash book -------------------------------------------------------------

inline constexpr const char* kQuestionKinds =
    "Dali vo vlezniot Excel ( vo poslednata kolona L ) RACNO gi vnesovte nasite SIFRI na KASA PRIMI / ISPLATI "
    "soodvetno na vidot na trosokot / uplatata ?";
inline constexpr const char* kMsgKindMissing = "Ne postoi Vid na Dokument ( KP / KI ) so broj: ";
inline constexpr const char* kTitleKindMissing = "Vo red: ";
// Rows 1 to 7,000 into desk 2 under diary `dnevnik`: the kind of column L
// (below 50 a receipt from F, else a payment from G) with its description
// and account; a kind the list lacks is created.
ResultOf<SectionReport> importExpenses(const ImportContext& cx, const workbook::Cells& sheet, qint64 dnevnik);

// ---- output invoices -------------------------------------------------------------------------

inline constexpr const char* kImportedServiceText = "Uslugi - prevzemeno od Qelvan";

// The invoice number: the unit code of A (its first two characters, as a
// number), characters 4 to 7 of the untrimmed B, as "00000", "/" and the
// year's last two digits ("30456/13").
QString invoiceNumber(const QString& a, const QString& rawB, int year);

// The question for an export row without a rate of its own.
struct RateQuestion {
  int row = 0;
  QString currency;   // "EUR"
  QString number;     // the invoice number
  QDate date;
  double proposed = 0;  // 61.5 for EUR, 44 for USD, else 0
  QString prompt() const;  // "Molam vnesete KURS na EUR za fakturata broj: ...  od: dd-mm-yyyy"
  QString title() const;   // the proposed rate as a plain number
};
// A rate as the user typed it: a number above 0, or nullopt.
std::optional<Money> readRate(const QString& answer);

struct InvoiceImport {
  QString kind = "F";  // "F" domestic, "D" export
  QDate batch;         // the date box: every line's due date
  int year = 0;        // AktivnaGodina
  // Asks the rate of an export row: the answer, or nullopt to leave the row
  // out.  Unset: every such row is left out.
  std::function<std::optional<Money>(const RateQuestion&)> askRate;
};

// Rows 1 to 7,000: A beginning "DEL" a heading, a B of four characters or
// fewer the end; one line a row (its number the tariff), an existing line
// (kind, number, tariff) left as it is.
ResultOf<SectionReport> importInvoices(const ImportContext& cx, const workbook::Cells& sheet, const InvoiceImport& in);

// ---- shared by the postings and the distribution ------------------------------------------

// A refusal of a level below `needed` of dozFakturiMat.
Result checkImportLevel(const RightsRow& rights, int needed, const QString& text = QString::fromLatin1(kMsgNoRightImport));

}  // namespace dx::transfer
