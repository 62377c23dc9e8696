#pragma once
// A month of a shop's sales taken over from a retail chain's workbook as one
// stock document of shop bills (kind 51 by default), the articles the
// catalogue lacks added first.  The document of one sheet is written here;
// import_documents.h writes an import delivery the same way.
//
//   SheetHead h{.store = "10", .kind = "51", .date = "15-03-2024", .number = "1003/24", .path = file};
//   ResultOf<SheetDocument> d = shopBillDocument(*sheet, h);      // the rows, nothing written
//   ResultOf<SheetReport> r = writeSheetDocument(db, rights, d.value);
//   if (r.refusedBecause(SheetRefusal::Duplicate)) ...            // loaded before: the window closes
//
// Rows 1 to 10,000 are read, no heading row; the rows end before the first
// one whose column A begins with "Article" in any letter case.  A row with an
// empty B is passed over.  A row whose quantity or amount does not read (or
// a quantity of 0) is named with its column and value, and the document is
// left out: nothing is written until every row reads.  The articles and the
// lines are written in one transaction, under level 2 of dozFakturiMat, and
// not into a locked month.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "transfer/core/cashbook_import.h"
#include "common/core/workbook/cells.h"

namespace dx::transfer {

// The last sheet row the two windows read.
inline constexpr int kLastBillRow = 10000;

inline constexpr const char* kMsgBillsDone = "Zavrsi";
// What a sheet of another layout is told it is not.
inline constexpr const char* kBillsLayoutName = "smetki od prodavnica";
inline constexpr const char* kImportLayoutName = "uvoz";
inline constexpr const char* kMsgBillsLoaded = "Molam izbrisete gi prethodno prevzemenite smetki za toj Mesec/Godina!!!";
// The title of the refusal: the store, kind and number that were looked for.
QString billsLoadedTitle(int store, int kind, const QString& number);
inline constexpr const char* kMsgSheetEmpty = "Listot nema nitu eden red za prevzemanje: nisto ne e zapisano";
// The closing of a sheet's document, written whole or not at all: "Zavrsi"
// over the lines written, or why nothing was (the rows that do not read,
// named; a sheet without a line).
inline const ClosingTexts kSheetClosing{BulkRun::SheetDocument, kMsgBillsDone, "Zapisani stavki: %1 od %2",
                                        "Dokumentot ne e zapisan.", kMsgSheetEmpty,
                                        "Slednite redovi ne mozat da se prevzemat:"};

// The boxes of the window as typed.
struct SheetHead {
  QString store;   // txtSifMag
  QString kind;    // txtVidDok
  QString date;    // txtDatum, "dd-mm-yyyy"
  QString number;  // txtBrojDokum
  QString path;    // the workbook's full path (txtIzbor): the lines' note
};

// The document's number proposed from the store and a date: the store, the
// month as two digits, "/" and the year's last two digits ("1003/24").
QString proposedSheetNumber(const QString& store, const QDate& date);
// The same when the number box receives the focus: the month of the date
// box and the last two characters of its text; nullopt when the box holds
// no date.
std::optional<QString> proposedSheetNumber(const QString& store, const QString& dateText);

// An article the catalogue lacks, as the sheet gives it.
struct SheetArticle {
  int row = 0;  // the first row that names it
  QString kluc, opis, gravilent, katBroj, barKod;
  Money prodCena1;
};

// A line of the document; the unit, group and tariff come from the article.
struct SheetLine {
  int row = 0;  // matStavka
  QString artikal;
  double kolicina = 0;
  Money faktCena, prodazna, devCena;
  bool vatWithin = false;  // matDanok: the VAT the sale price holds; else 0
};

struct SheetDocument {
  int store = 0, kind = 0;
  QString number;
  QDate date;
  QString note;          // matZabeleska
  QString vidNalog;      // "I", "UVOZ"
  qint64 brojNalog = 0;
  QString deviza = QStringLiteral("MKD");
  double devKurs = 0;
  // The title of the refusal of a document loaded before.
  QString loadedText = QString::fromLatin1(kMsgBillsLoaded);
  QString loadedTitle;
  std::vector<SheetArticle> articles;  // each key once, by its first row
  std::vector<SheetLine> lines;
  std::vector<RowFailure> failures;    // rows that do not read: nothing is written
  int lastRow = 0;                     // the last row read
};

enum class SheetRefusal { BadHead = 1, Rows, Empty, Duplicate, Locked };

// The head of the document from the boxes: the store (1 to 99999) and kind
// (1 to 999) as whole numbers, the date, the number (1 to 15 characters);
// refused (BadHead) with the box named.
ResultOf<SheetDocument> sheetHead(const SheetHead& head);

// The shop bills of the sheet: the head as sheetHead reads it, the articles
// of the rows and the lines.
ResultOf<SheetDocument> shopBillDocument(const workbook::Cells& sheet, const SheetHead& head);

// True when column A of a row ends the shop bills (case is not looked at).
bool isBillStopRow(const QString& a);

// A quantity of a row, taken to four decimals, that prices are divided by.
struct SheetQuantity {
  double value = 0;
  qint64 raw = 0;  // ten-thousandths
  // amount / quantity, exact, rounded once to `decimals` places (a half to
  // the even neighbour); nullopt beyond the range.
  std::optional<Money> per(Money amount, int decimals) const;
};
// The quantity of a cell; refused (the column and the text named) when it
// is no number or 0.
ResultOf<SheetQuantity> sheetQuantity(const workbook::Cells& sheet, int row, char column);

struct SheetReport {
  int articlesAdded = 0;
  int linesWritten = 0;
};

// Writes the document in one transaction: the rights (level 2), rows that
// did not read (Rows, with them listed), no line (Empty), the document
// stored already under its store, kind and number (Duplicate), a locked
// month (Locked); then every missing article and the lines.
ResultOf<SheetReport> writeSheetDocument(const QSqlDatabase& db, const RightsRow& rights, const SheetDocument& doc);

// The closing (kSheetClosing) of the document written: the document, what
// was written and the journal marks its lines carry.
QString sheetDoneText(const SheetDocument& doc, const SheetReport& report);

}  // namespace dx::transfer
