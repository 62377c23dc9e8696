#pragma once
// The take-over of a client's stock workbooks (the import window
// "Prevzemanje Dokumenti Materijalno"): one workbook per kind of data,
// recognised by its file name, read by sections in a fixed order.
//
//   StockImport cx{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .sheet = cells.get(),
//                  .year = firma().AktivnaGodina, .shown = ..., .ask = ...};
//   KindBoxes boxes = recogniseWorkbook(Layout::ZumRak, "Z_2013KOMINTENTI.xls");
//   Result r = runZumRak(cx, boxes);              // the ticked sections, in order
//   QString done = closingText(cx);               // "Prevzemanjeto zavrsi" and the rows left out
//
// The code lists come first: a document section that meets a partner or an
// article the company lacks stops the whole run (cx.stop), and nothing of
// that document is written.  Each document is written whole or not at all
// within the batch the section commits (checked whole before any of its
// lines is sent; one whose hooks read or write beside its lines in a
// savepoint of its own; a batch that fails is undone whole), every
// partner and article of it checked before its first line; a document
// with a row that cannot be read (a number, a date, a code), or dated in a
// locked month, is left out whole and its rows named in cx.leftOut.  A
// document whose number the section's kinds held when the section began is
// passed over, so that a workbook can be taken over again.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "access/core/locks.h"
#include "common/core/box_refusal.h"
#include "common/core/closing_text.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/receipt.h"
#include "common/core/workbook/cells.h"

namespace dx {
class BulkInsert;
}

namespace dx::transfer {

// ---- the window's kind boxes and the recognition of a workbook ---------------------

enum class KindBox {
  DelPar,
  DelObj,
  DE,
  VidDok,
  Artikal,
  MaterVlezDoma,
  MaterVlezUvoz,
  RabNalozi,
  Fakturi,
  Izvoz,
  Smetki,
  Povratnici,
  Trebuvanja,
  Prenosnici
};
inline constexpr int kKindBoxCount = 14;

struct KindBoxes {
  std::array<bool, kKindBoxCount> ticked{};
  bool operator[](KindBox b) const { return ticked[static_cast<int>(b)]; }
  void set(KindBox b, bool on) { ticked[static_cast<int>(b)] = on; }
  bool none() const;
  bool operator==(const KindBoxes&) const = default;
};

// The object name of a box ("chkDelPar").
QString kindBoxName(KindBox b);

enum class Layout { None, Pelmora, ZumRak };

// The boxes a click on the file ticks, every other one clear: the file name
// (without its folder) upper-cased and trimmed, tested by the character
// positions of the layout's table in order, the first that holds ticking
// its box; under ZumRak "DEVIZ" at characters 15 to 19 then ticks chkIzvoz
// and clears chkFakturi.  Without a layout nothing is ticked.
KindBoxes recogniseWorkbook(Layout layout, const QString& fileName);

// ---- messages ------------------------------------------------------------------------

inline constexpr const char* kMsgChooseLayout = "Molam odberete ZA KOJA FIRMA gi prevzemate podatocite";
inline constexpr const char* kMsgChooseWorkbook = "Molam odberete EXCEL dokument od koja ke prevzemate podatoci!!!";
inline constexpr const char* kTitleMissingCodes = "Prvo prevzemete gi SIFRARNICITE !!!";
inline constexpr const char* kMsgMissingPartner = "Fali DELOVEN PARTNER: ";
inline constexpr const char* kMsgMissingArticle = "Fali ARTIKAL: ";
inline constexpr const char* kMsgInDocument = "   vo dokument: ";
inline constexpr const char* kTitleStockImport = "Prevzemanje Dokumenti Materijalno";

// ---- numbers ---------------------------------------------------------------------------

// "/" and the last two digits of the year: "/13" for 2013.
QString sufiksGodina(int year);
// The number an imported document gets: the number the cell begins with (0
// when none), "00000" before it, cut to its last five characters, then the
// year suffix: "123" -> "00123/13", "123456" -> "23456/13".
QString importedNumber(const QString& cell, int year);
// The store of a code such as "M03": the number characters 2 to 4 begin
// with; nullopt when they begin with none.
std::optional<int> storeOfCode(const QString& code);
// The tariff and rate of a VAT rate cell rounded to a whole number (a half
// to the even one): 18 tariff 1 at 18 %, 5 tariff 2 at 5 %, else 3 at 0 %.
struct Tariff {
  int tarifa = 3;
  double procent = 0;
};
Tariff tariffOfRate(double rate);
// Of the sheets that know two rates: 18 (rounded so) tariff 1 at 18 %,
// any other rate tariff 2 at 5 %.
Tariff fullOrReducedTariff(double rate);

// ---- the run ---------------------------------------------------------------------------

// A row left out of the take-over: the sheet row, the column's letters, the
// cell's text and the reason; the document it belonged to, when it did.
struct LeftOutRow {
  int row = 0;
  QString column;
  QString value;
  QString why;
  QString document;
  QString line() const;  // "Red 12, kolona J (abc): ne e broj - dokument 41 / 00012/13"
};

struct StockImport {
  QSqlDatabase db;
  RightsRow rights;
  const workbook::Cells* sheet = nullptr;
  int year = 0;  // AktivnaGodina
  // Told the progress text of every row read (lblDoKade).
  std::function<void(const QString&)> shown;
  // A yes/no question (overwriting existing partners and articles); unset
  // means no.
  std::function<bool(const QString&)> ask;

  // What the run leaves for the closing message: the documents and code
  // rows written (committed), the rows left out.
  int written = 0;
  // Code rows stored already with the values the sheet gives them: not
  // written again, and no change.
  int stored = 0;
  std::vector<LeftOutRow> leftOut;
  // Refusals of rows each shown in a box of its own (information icon), in
  // order, before the stop and the closing message.
  std::vector<BoxRefusal> boxes;
  QStringList notes;
  // The missing-reference stop: its text (under kTitleMissingCodes); set,
  // no later section runs.
  std::optional<QString> stop;

  void show(const QString& text) const {
    if (shown) shown(text);
  }
  bool question(const QString& text) const { return ask && ask(text); }
  // A note for the closing message, once however many sections give it.
  void noteOnce(const char* note) {
    if (!notes.contains(QString::fromLatin1(note))) notes << QString::fromLatin1(note);
  }
};

// One section of the run: reads cx.sheet and writes what it takes.  A
// refusal or database error ends the run; cx.stop too.
using SectionFn = std::function<Result(StockImport&)>;
struct ImportStep {
  KindBox box;
  SectionFn run;
  bool clearsBox = false;  // the code lists clear their box when they end
};
// The sections of the ZumRak layout in their order.
const std::vector<ImportStep>& zumRakSteps();

// The right the take-over asks, at the core: level 2 to import, 3 to
// overwrite existing partners and articles.
Result checkStockImportLevel(const RightsRow& rights, int needed);

// Runs every step whose box is ticked when its turn comes, in order; a step
// that clears its box does so when it ends.  Ends early at a stop, a
// refusal or a database error (returned; cx.stop for the stop).
Result runZumRak(StockImport& cx, KindBoxes& boxes, const std::vector<ImportStep>& steps = zumRakSteps());

// The closing of the run: "Prevzemanjeto zavrsi" when every document and
// code row it met was taken, how many of how many when some were left out,
// that none was and why (the stop, the notes, the documents stored before);
// the rows left out after it.
inline constexpr const char* kMsgRunStopped = "Prevzemanjeto e prekinato: ";
inline const ClosingTexts kStockClosing{BulkRun::StockImport, "Prevzemanjeto zavrsi",
                                        "Prevzemanjeto zavrsi: prevzemeni se %1 od %2 dokumenti i sifri",
                                        "Nitu eden dokument ne e prevzemen.", "Nitu eden dokument ne e prevzemen.",
                                        "Slednite redovi ne se prevzemeni:"};
QString closingText(const StockImport& cx);

// ---- reading a row ---------------------------------------------------------------------

// The readings of one sheet row; every reading that fails names its cell
// (row, column, value, why) in faults().
class SheetRow {
 public:
  SheetRow(const workbook::Cells& sheet, int row) : sheet_(sheet), row_(row) {}
  int row() const { return row_; }
  QString text(int column) const;
  // The first n characters of the trimmed text.
  QString text(int column, int n) const { return text(column).left(n); }
  // A number as a whole, four decimals (quantities, prices, rates).
  std::optional<double> number(int column);
  std::optional<Money> amount(int column);
  // A rate above 0.
  std::optional<double> positive(int column);
  // A date (a date cell or "dd-mm-yyyy" text).
  std::optional<QDate> date(int column);
  // A store code ("M03" -> 3).
  std::optional<int> store(int column);
  // A whole number from 0 to `max` (partner codes).
  std::optional<qint64> code(int column, qint64 max);
  // Whether the cell may hold an article's code: a text, or a number cell
  // of a whole number of at most 15 digits (cellCode).
  bool articleCodeFits(int column) const;
  void fail(int column, const QString& why);
  const std::vector<LeftOutRow>& faults() const { return faults_; }
  bool ok() const { return faults_.empty(); }

 private:
  bool unreadable(int column);
  const workbook::Cells& sheet_;
  int row_;
  std::vector<LeftOutRow> faults_;
};

// The letters of a column number (1 -> "A", 27 -> "AA").
QString columnName(int column);


// ---- document sections -----------------------------------------------------------------

struct ArticleRef {
  QString edm;
  qint64 grupa = 0;
  qint64 tarifa = 0;
};

// A line of the document being read, with what its checks name.
struct DocumentLine {
  int row = 0;
  materials::MaterLine line;
  bool checkPartner = false;  // the partner is looked up
  QString partnerText;        // the partner cell as the stop names it
  QString articleText;        // the article cell (its first 15 characters)
  bool unitFromArticle = true;  // matEdm and matGrupa from the article
  // What a stop says before "   vo dokument: ..." when a section's own
  // wording differs; empty: "Fali DELOVEN PARTNER: " and the partner cell,
  // "Fali ARTIKAL: " and the article cell's first 15 characters.
  QString partnerMissing, articleMissing;
};

// The article cell `column` of a line: its text for the stop, its first 15
// characters the line's article; an empty cell, or a number cell that is
// no article code, fails the row.
void readArticle(SheetRow& in, int column, DocumentLine& dl);

// The rows of one document number read together and written at once.
struct PendingDocument {
  QString number;
  std::vector<DocumentLine> lines;
  std::vector<LeftOutRow> faults;
  // Lines written after all of `lines`, in the same transaction (a work
  // order's finished good, costed from the issues written before it).
  std::vector<DocumentLine> closing;

  // The faults of a row read for this document go to it (the document is
  // then left out whole); true when the row had some.
  bool faulted(const SheetRow& in);
};

// A document number as the snapshots compare it: trailing blanks and the
// case of letters aside.
QString documentKey(const QString& number);
// The numbers of the documents stored under `kinds` (in `store` when it is
// above 0), as documentKey gives them.
ResultOf<QSet<QString>> storedDocuments(const QSqlDatabase& db, const std::vector<int>& kinds, int store = 0);

// The frame of a document section: the existence snapshot of its kinds and
// the code lists read when it starts, the line numbering (reset at its
// start), the grouping of adjacent rows into documents, and the writing of
// each document.
class DocumentSection {
 public:
  // The snapshot holds the documents of `kinds` (in `store` when it is
  // above 0).
  DocumentSection(StockImport& cx, std::vector<int> kinds, int store = 0);
  // Commits the documents written and not yet committed.
  ~DocumentSection();
  DocumentSection(const DocumentSection&) = delete;
  DocumentSection& operator=(const DocumentSection&) = delete;
  // Rights, code lists and the snapshot; called once before the rows.
  Result start();
  StockImport& context() { return cx_; }
  // True when the snapshot holds the number (the document was there before
  // the section began): its rows are passed over.
  bool existed(const QString& number);
  bool partnerKnown(qint64 code) const { return partners_.contains(code); }
  const ArticleRef* article(const QString& code) const;

  // The document a row of `number` goes to, for a section that reads its
  // rows in order: nullptr also when the snapshot holds the number (existed).
  ResultOf<PendingDocument*> rowDocument(int row, const QString& number);
  // The document a row of `number` goes to; the current one is written
  // first when the number differs.  nullptr when the row is left out (its
  // number came back after other documents) or the run has stopped; the
  // Result carries a database failure.
  ResultOf<PendingDocument*> documentFor(int row, const QString& number);
  // The line number of the next row of `number`: one more than the last
  // when the last line read was of the same number (its first 8
  // characters), else 1.
  int nextLine(const QString& number);
  // Writes the last document (unless the run has stopped) and commits;
  // called after the rows, also after a stop.
  Result finish();
  bool stopped() const { return cx_.stop.has_value(); }

  // Set by the section: called inside the document's transaction for each
  // line right before it is written (lines written before count).
  std::function<Result(materials::MaterLine&)> beforeLine;
  // Set with beforeLine when it reads the lines written before for some
  // lines only: false for a line lets its lines be sent together.
  std::function<bool(const materials::MaterLine&)> beforeLineReads;

  int documentsWritten() const { return written_; }
  int documentsSkipped() const { return static_cast<int>(skipped_.size()); }

 private:
  Result write(PendingDocument& doc);
  Result commitBatch();
  Result openBatch();
  // Sends the lines the batch holds; on failure the batch is undone.
  Result sendHeldLines();
  StockImport& cx_;
  std::vector<int> kinds_;
  int store_ = 0;
  QSet<QString> snapshot_;
  QSet<QString> skipped_;
  QSet<QString> done_;
  QSet<qint64> partners_;
  QHash<QString, ArticleRef> articles_;
  std::optional<PendingDocument> current_;
  QString tekovenBroj_;
  int tekovnaStavka_ = 0;
  int written_ = 0;
  int batchWritten_ = 0;  // of the batch not yet committed
  // Documents are committed a batch at a time: a long sheet does not wait
  // for the disk after every document, and the write lock is never held
  // for long.
  std::unique_ptr<Transaction> batch_;
  int inBatch_ = 0;
  qint64 batchStart_ = 0;
  // Read when the batch begins, inside it.
  QSet<qint64> batchPartners_;
  QSet<QString> batchArticles_;
  access::LockedMonths batchLocks_;
  // The lines of the batch's documents that nothing reads before the
  // batch ends, held and sent together.
  std::unique_ptr<BulkInsert> batchLines_;
};

// The lines one row of a document sheet gives, its faults left in `in`.
using RowLines = std::function<std::vector<DocumentLine>(SheetRow& in, const QString& number, int stavka)>;
// The rows of a ZumRak document sheet from row 2 to `last`, for a section
// started: each shown in the progress text ("12 - 00012"), ended or passed
// over as `rowIs` says, of the document importedNumber gives its column B;
// the lines `linesOf` reads of a row go to its document, unless a reading
// failed.  Ends with section.finish().
Result readDocumentRows(DocumentSection& section, int last, const std::function<workbook::RowIs(int row)>& rowIs,
                        const RowLines& linesOf);
// Of the sheets whose column B is empty after their last document.
workbook::RowIs numberInB(const workbook::Cells& sheet, int row);

// "dokument 41 / 00012/13" as the report names a document.
QString documentName(int kind, const QString& number);
// The text of the missing-reference stop for the line: `what` (the
// missing code included) and the line's store, kind and number.
QString missingText(const QString& what, const materials::MaterLine& l);

}  // namespace dx::transfer
