#pragma once
// Incoming invoices of a client's workbook for the client invoice book:
// the sheet read into rows of invoices in the layout of the company's
// profile, and the stepping that takes them one invoice at a time into the
// entry, passing over those the book holds already.
//
// Invoice rows (ProfilQelvan, ProfilQuMex): one row per invoice from row 1
// down to the first empty A; A of 5 or more characters is a title.
//   domestic: A unit, B number, C date, D partner, E tariff, G base, H total
//   foreign:  A unit, B number, C date, D partner, E currency, F tariff,
//             G rate, H base, I total (in the currency)
// Invoice lines (ProfilPelmora): row 1 titles, one line per row from row 2
// down to the first empty C; consecutive lines with one number in C make
// one invoice: D date, E due date, F partner, J x M the line amount,
// N the VAT rate, P the currency.
//
//   ImportRead r = readSheet(wb, sheet, layoutOf(firma().ProfilFirma), doma, uvoz);
//   ImportStepper st(r.rows);
//   StepOutcome o = st.next(db, side, profile, askRate);   // the first invoice not yet booked
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/closing_text.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/workbook/workbook.h"
#include "vat/core/invoice_book.h"

namespace dx::vat::client {

enum class Layout { None, InvoiceRows, InvoiceLines };
Layout layoutOf(const QString& profile);
// The workbooks the file list shows first.
QString fileListPattern(const QString& profile);
// A workbook of foreign-currency invoices: its name begins "VLEZNI D".
bool foreignWorkbook(const QString& fileName);

inline constexpr const char* kMsgOdberiEksel = "Molam odberete EXCEL dokument od koja ke prevzemate !!!";
inline constexpr const char* kMsgOdberiVid = "Odberete dali fakturite se doma{ni ili devizni !!!";
inline constexpr const char* kMsgSitePrevzemeni = "Gi prevzemavte site dokumenti";
// The closing of an import once past its last row: the invoices taken into
// the entry, those passed over and the rows that could not be read.
inline const ClosingTexts kClientClosing{BulkRun::ClientInvoices, kMsgSitePrevzemeni, "Prevzemeni dokumenti: %1 od %2",
                                         "Nitu eden dokument ne e prevzemen.", "Nitu eden dokument ne e prevzemen.",
                                         "Ne se prevzemeni:"};
inline constexpr const char* kNoteNoInvoices = "Vo listot nema nitu edna faktura za prevzemanje.";
inline constexpr const char* kNoteBooked = "%1 - veke e prevzemena kako stavka broj %2";
inline constexpr const char* kNoteNoRate = "%1 - nema vnesen kurs";
inline constexpr const char* kNoteNoAmount = "%1 - fakturata nema iznos";
inline constexpr const char* kMsgVekePrevzemena = "Taa Faktura e veke prevzemena kako STAVKA broj: ";
inline constexpr const char* kMsgNemaPartner =
    "Ne postoi takov deloven partner. Prvo prevzemete gi Sifrarnicite !!!";
inline constexpr const char* kMsgNemaEdinica =
    "Ne postoi takva delovna edinica. Prvo prevzemete gi Sifrarnicite !!!";
inline constexpr const char* kMsgKursPrasanje = "Molam vnesete KURS za ";
inline constexpr const char* kMsgKursZaFaktura = " za fakturata broj: ";
// Followed by the invoice number.
inline constexpr const char* kMsgBezKurs = "Fakturata e preskoknata, nema vnesen KURS: ";
inline constexpr const char* kKontoDevizni = "22100";

// One invoice of the grid.  Amounts in the invoice's currency.
struct ImportRow {
  QString broj;       // the workbook's number
  QDate datum;
  QString partner;    // the partner code as written
  QString unit;       // the business unit (invoice rows)
  QDate dospeva;      // the due date (invoice lines)
  Money total;        // with VAT
  Money base;         // without VAT
  int tarifa = 0;     // 1 = 18 %, 2 = 5 %, 3 = without VAT
  QString deviza = QStringLiteral("MKD");
  Money kurs = Money::fromDenars(1);
  int sheetRow = 0;   // the workbook row it came from (the last line of an invoice)

  // The book's invoice number: number "/" partner, trimmed, 20 characters.
  QString key() const;
  // The grid's nine columns as shown.
  QString column(int col, Layout layout) const;
};

struct ImportRead {
  std::vector<ImportRow> rows;
  QStringList problems;  // rows left out, each named
  QString nothingRead;   // why no row was read: the company's profile reads no sheet
};
ImportRead readInvoiceRows(const workbook::Workbook& wb, int sheet, bool domestic, bool foreign);
ImportRead readInvoiceLines(const workbook::Workbook& wb, int sheet);
// By layout; the invoice-row layout needs one of the two kinds (kMsgOdberiVid).
// Refused, naming the sheet, when its first invoices are not in the layout.
ResultOf<ImportRead> readSheet(const workbook::Workbook& wb, int sheet, Layout layout, bool domestic, bool foreign);
// In the layout of the company's profile; under a profile that reads no
// sheet, no rows and the note that names it (profileReadsNothing).
ResultOf<ImportRead> readSheetOf(const workbook::Workbook& wb, int sheet, const QString& profile, bool domestic,
                                 bool foreign);

// The grid's titles; column 4 names the unit under the invoice-row layout.
QStringList gridTitles(Layout layout);

// What taking an invoice into the entry fills.
struct TakenInvoice {
  QString orgBroj;       // the workbook's number, trimmed, 20 characters
  QString fraBroj;       // the key
  QDate fraDatum, fraDospeva;
  QString partner;
  QString partnerIme;    // empty when the partner is not in its list
  qint64 patnik = 0;
  QString patnikIme;
  QString kontoVk;
  QString deviza;
  Money kurs;            // the rate applied
  Money devizenIznos;    // the total in the currency (0 for denars)
  Money iznosVk, iznos1, osnov18, osnov5, osnov0, ddv18, ddv5;
  int firstRow = 0, lastRow = 0;  // 1-based rows of the grid
};

// The rate asked for a foreign invoice (the prompt given); nullopt when the
// user gives none.
using AskRate = std::function<std::optional<QString>(const QString& prompt)>;

struct StepOutcome {
  std::optional<TakenInvoice> taken;  // none: no invoice left (or all passed over)
  QStringList messages;               // in the order they are shown
  bool finished = false;              // asked past the last row
};

// Walks the grid rows.  tekovenRed(): the last row taken (0: none).
class ImportStepper {
 public:
  ImportStepper() = default;
  explicit ImportStepper(std::vector<ImportRow> rows, QStringList problems = {})
      : rows_(std::move(rows)), problems_(std::move(problems)) {}
  // The rows of a new import (`problems`: the sheet's rows it could not
  // read); what the import takes and passes over is counted from here.
  void setRows(std::vector<ImportRow> rows, QStringList problems = {}) {
    rows_ = std::move(rows);
    problems_ = std::move(problems);
    // An import again after the last row walks the rows from the first
    // again, so that its closing says which the book holds.
    if (tekoven_ >= brojRedovi()) tekoven_ = 0;
    nothingRead_.clear();
    passed_.clear();
    taken_ = 0;
  }
  // The same from a sheet read: its closing says why nothing was read.
  void setRows(const ImportRead& read) {
    setRows(read.rows, read.problems);
    nothingRead_ = read.nothingRead;
  }
  const std::vector<ImportRow>& rows() const { return rows_; }
  int brojRedovi() const { return static_cast<int>(rows_.size()); }
  int tekovenRed() const { return tekoven_; }
  void restart() { tekoven_ = 0; }
  bool rowsLeft() const { return tekoven_ < brojRedovi(); }

  // The next invoice the book does not hold, with every consecutive row of
  // its key merged into it; the ones it holds are announced and passed over.
  // A foreign invoice whose rate is below 20 asks for it: an answer that is
  // no number above 0 asks again (three times in all), then the invoice is
  // passed over with a message.  Past the last row the message is the
  // import's closing: "Gi prevzemavte site dokumenti" when every invoice was
  // taken, else how many and which not, or that none was and why.
  ResultOf<StepOutcome> next(const QSqlDatabase& db, Side side, const QString& profile, const AskRate& askRate);
  QString closing() const;

 private:
  std::vector<ImportRow> rows_;
  QStringList problems_, passed_;
  QString nothingRead_;
  int taken_ = 0;
  int tekoven_ = 0;
};

}  // namespace dx::vat::client
