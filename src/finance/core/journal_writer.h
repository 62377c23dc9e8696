#pragma once
// The journal writer: every journal line of dNalog is written through here,
// by the postings of every area and by the journal entry window alike.
//
// Each write
//   - checks the writer's access level (Access): 2 to add lines or post a
//     journal, 3 to change or delete a line of a journal, 4 to delete (un-post)
//     a whole journal;
//   - refuses dates outside the years of the books, amounts beyond the range
//     of money (a balancing line of sums that leave it too), and an account,
//     partner or business unit that has no row (looked up once per code,
//     inside the transaction);
//   - tests the posting-period lock on every date it writes or removes: the
//     journal date and the document date of each line, before and after a
//     change;
//   - numbers what it adds: a journal number taken inside the transaction
//     when the caller gives none, line numbers after the journal's highest;
//   - applies the rounding the caller's rules name, and balances the
//     journal (on by default: where per-line rounding leaves debits and
//     credits apart, one line on 76904 or 46903 takes the difference);
//   - stores the journal's kind without its trailing blanks
//     (nalog::storedKind), and every function here that names a journal
//     by kind finds it so: "BP  " given is the journal kind "BP";
//   - runs in one transaction: the caller's, when one is open on the
//     connection (then it must be TxMode::Immediate, so that the numbers are
//     taken under the write lock), else its own.
// A journal posted under a number given is two requests on a server: every
// check in one read (with the BEGIN of the writer's own transaction), then
// its lines, up to 64 in one statement.  A generated journal of thousands of
// lines (a year's closing, an opening carry-over) goes through the bulk
// writer (common/core/db/bulk_insert.h): on a file a statement of one line
// stepped for each under a large page cache, on a server the copy format.
// It returns a Result the caller reports with reportResult(); a refusal
// carries a JournalRefusal code, so that a caller with messages of its own
// can tell the cases apart.
//
//   Journal j{.vid = "5", .datum = datum};
//   j.lines.push_back({.konto = "12000", .partner = 25, .dolzi = vkupno});
//   j.lines.push_back({.konto = "74001", .pobaruva = prihod});
//   PostingRules rules{.rounding = Rounding::WholeDenars, .balancing = Balancing{.datIzd = datum}};
//   ResultOf<Posted> r = postJournal(bazaFirma(), Access::session("dozPriemMat"), j, rules);
//   if (!reportResult(r)) return;
//   // r.value.broj: the journal number taken (j.broj 0), or j.broj as given
//
// A document posted under its own number gives j.broj; the writer refuses
// it with kMsgPosted ("Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!",
// JournalRefusal::Posted) when that journal has lines already.  Ask first
// with isPosted(db, vid, broj) to disable a window's buttons; undo a posting
// with unpostJournal(db, access, vid, broj) (level 4).  Inside a save of
// your own, open inTransaction(db, TxMode::Immediate, ...) and call
// postJournal in it: the posting is part of your transaction and goes when
// it rolls back.
#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <QString>
#include <optional>
#include <vector>

#include "access/core/locks.h"
#include "common/core/doc/as_read.h"
#include "finance/core/journal_table.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::finance {

// ---- who writes -------------------------------------------------------------

// The levels a write needs.
inline constexpr int kLevelAdd = 2;
inline constexpr int kLevelChange = 3;
inline constexpr int kLevelDelete = 4;

// The rights a write is made with: a rights row and the access column of
// the area that writes (dozNalozi for the journal windows; a posting window
// names its own).
struct Access {
  RightsRow rights;
  QString field = QStringLiteral("dozNalozi");
  int level() const { return rights.level(field); }
  // The logged-in user's row.
  static Access session(const QString& field = QStringLiteral("dozNalozi"));
};

// ---- refusals -------------------------------------------------------------------

enum class JournalRefusal {
  NoRight = 1,       // the access level is too low
  PeriodLocked,      // a date lies in a month closed for posting
  Posted,            // the journal exists already
  NotFound,          // the journal or line is not there (any more)
  ChangedElsewhere,  // another station changed the line since it was read
  Invalid,           // a value the table cannot take
};

inline constexpr const char* kMsgNoRightWrite = "Nemate dozvola za Zapisuvanje Nalozi";
inline constexpr const char* kMsgNoRightChange = "Nemata dozvola za promena na Nalog !!!";
inline constexpr const char* kMsgNoRightDelete = "Nemate dozvola za brisenje na Nalog !!!";
inline constexpr const char* kMsgPosted = "Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!";
inline constexpr const char* kMsgNoKind = "Molam vnesete vid na nalog";
inline constexpr const char* kMsgNoDate = "Pogresen datum na nalogot";
inline constexpr const char* kMsgLineChanged =
    "Stavkata e promeneta ili izbrisana od drug korisnik. Nalogot e procitan povtorno.";
inline constexpr const char* kMsgLineNumberTaken = "Stavka so toj broj veke postoi vo nalogot !!!";
// Followed by the date.
inline constexpr const char* kMsgBadLineDate = "Pogresen datum na dokumentot: ";

// The refusal of a level below `needed` with `text`.
Result refuseLevel(const Access& access, int needed, const QString& text);

// ---- lines ----------------------------------------------------------------------

// A journal line as written: every column but the journal's kind and
// number.
struct JournalLine {
  qint64 stavka = 0;  // 0: numbered by the writer
  QDate datum;        // invalid: the journal's date
  QString konto;
  qint64 partner = nalog::kNoPartner;
  qint64 patnik = 0;
  QString dokument;
  QString opis;
  QDate datIzd;  // invalid: the line's journal date
  QDate datDos;  // invalid: the line's journal date
  Money dolzi;
  Money pobaruva;
  QString deviza = QString::fromLatin1(nalog::kDenar);
  Money devDolzi;
  Money devPobaruva;

  bool operator==(const JournalLine&) const = default;
};

struct Journal {
  QString vid;        // stored without its trailing blanks, its leading ones kept ("BP  " is "BP", " PS" stays)
  qint64 broj = 0;    // 0: the next number of the kind, taken in the write
  QDate datum;        // the journal date of lines that give none
  std::vector<JournalLine> lines;
};

// ---- posting rules ------------------------------------------------------------

enum class Rounding {
  None,         // amounts as given
  WholeDenars,  // each line's denar amounts to whole denars (Money::zaokruzi)
};

// The line that balances a journal: the difference of the debits less the
// credits (after rounding), above 0 as a credit on `creditAccount`, below 0
// as a debit of its opposite on `debitAccount`; none when it is 0.
struct Balancing {
  QString creditAccount = QStringLiteral("76904");
  QString creditText = QStringLiteral("Usloglasuvawe nalog");
  QString creditDocument;
  QString debitAccount = QStringLiteral("46903");
  QString debitText = QStringLiteral("Usoglasuvawe nalog");
  QString debitDocument;
  qint64 partner = nalog::kNoPartner;
  qint64 patnik = 0;
  QDate datIzd;  // invalid: the journal date
  QDate datDos;  // invalid: the journal date
};

// Every journal a posting writes balances: the balancing line is on unless
// a caller turns it off (nullopt), and a journal whose lines balance gets
// none, so it keeps exactly the lines it was given.
struct PostingRules {
  Rounding rounding = Rounding::None;
  std::optional<Balancing> balancing = Balancing{};
  // The journal given by number may have lines already: the lines are added
  // after them under the numbers the caller gives (the opening journal the
  // carry-overs of the year's opening balances fill, one after another).
  bool addToJournal = false;
};

// The lines as the rules make them, in order: every date filled in, the
// amounts rounded, lines without a number numbered after the highest given
// (from 1), and the balancing line last.
std::vector<JournalLine> applyRules(const Journal& journal, const PostingRules& rules);

// The order in which the lines of a generated journal (a year's closing, an
// opening carry-over) go into dNalog: that of its index on account, date,
// unit and amounts, which the lines of one journal, kind and date share with
// most of the table's other indexes (account first, then the amounts).  Each
// index page the write changes is then changed by a run of lines, not again
// and again; the lines keep their numbers.  Indexes into `lines`.
std::vector<size_t> bulkWriteOrder(const std::vector<JournalLine>& lines);

// ---- whole journals ---------------------------------------------------------------

struct Posted {
  QString vid;
  qint64 broj = 0;
  int lines = 0;
  Money dolzi;
  Money pobaruva;
};

// Writes a new journal: level 2 (kLevelAdd); refused (Posted) when the kind
// and number has lines already (unless the rules add to the journal); every line's journal and document date
// tested against the locks; the number taken when the journal gives none;
// the rules applied.  A journal without lines writes nothing and takes no
// number.
ResultOf<Posted> postJournal(const QSqlDatabase& db, const Access& access, const Journal& journal,
                             const PostingRules& rules = {});

// Whether the document whose journal is `vid` / `broj` is posted: a line of
// that journal exists.
ResultOf<bool> isPosted(const QSqlDatabase& db, const QString& vid, qint64 broj);
// The read isPosted() makes (values: vid, broj), for a writer that sends it
// with reads of its own: a row when the journal has lines.
QString postedSql();
// isPosted() for many journals of one kind at once (a take-over checking
// its documents together): those of `numbers` that have lines.  A few reads
// for any count of numbers.
ResultOf<QSet<qint64>> postedAmong(const QSqlDatabase& db, const QString& vid, const std::vector<qint64>& numbers);

// Un-posts a journal: deletes every line of it, in one transaction.  Level
// 4 (kMsgNoRightDelete); refused when a line's journal or document date lies in a locked month.
// The number of lines deleted (0 when the journal has none).
ResultOf<int> unpostJournal(const QSqlDatabase& db, const Access& access, const QString& vid, qint64 broj);

// ---- single lines: the journal entry window ----------------------------------------
// The entry window writes one line at a time into an open journal.  Each
// write names the line as the window read it (`before`), and is refused
// (ChangedElsewhere) when the row in the table differs from it: another
// station changed or deleted it since.
//
// Each write names the journal as the window read it too (`read`, the
// document kit's record of as_read.h: the lowest line and its journal date),
// and is refused with doc::kMsgDocumentChanged (DocRefusal::DocumentChanged,
// critical icon) when the journal the window read with lines is no longer
// there, or its lowest line no longer holds the journal date read: another
// station deleted the journal or moved its date since.  The window then
// reads the journal again.  A record that does not name the journal written
// (one the window never read, or of another journal) is refused the same
// way.  The record is no default: a writer that no window shows the journal
// for (a run over documents, a carry-over), or one that tests its window's
// record itself inside the same transaction first, names kNoWindow, so that
// no write leaves the test out by omission.
//
//   doc::AsRead read = doc::asReadOf(journalModel);    // or readJournalAsRead()
//   ResultOf<JournalLine> r = addLine(db, access, "NA", 12, line, read);
//   if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) ... read the journal again ...
//   addLine(db, access, kVidDdv, month, l, kNoWindow);  // a posting run

// The mark of a write that no window's record of the journal stands for.
struct NoWindow {
  explicit constexpr NoWindow() = default;
};
inline constexpr NoWindow kNoWindow{};

// The journal as the window that writes it read it, or kNoWindow.
class JournalRead {
 public:
  // The window's record (doc::asReadOf of its model, readJournalAsRead()).
  JournalRead(doc::AsRead record) : record_(std::move(record)), ofWindow_(true) {}
  JournalRead(NoWindow) {}
  const doc::AsRead& record() const { return record_; }
  bool ofWindow() const { return ofWindow_; }

 private:
  doc::AsRead record_;
  bool ofWindow_ = false;
};

// The lines of a journal, highest line number first (as the entry window
// shows them).
ResultOf<std::vector<JournalLine>> readJournal(const QSqlDatabase& db, const QString& vid, qint64 broj);

// The journal vid/broj as the document kit keeps a record of it (as_read.h):
// its key, its line number and the journal date each line carries; counted
// for a write of the whole journal (its delete, a new date for all its
// lines), refused also when a line was added or removed since.
doc::LinesPlace journalPlace(const QString& vid, qint64 broj, bool counted = false);
// The record of the journal as it stands now.
ResultOf<doc::AsRead> readJournalAsRead(const QSqlDatabase& db, const QString& vid, qint64 broj,
                                        bool counted = false);

// Inside the writing transaction: the journal vid/broj still stands as the
// window's record `read` holds it (nothing to test for kNoWindow, nor for a
// journal read without lines); else the refusal
// doc::DocRefusal::DocumentChanged, also for a record that names no journal
// or another one.
Result journalStillAsRead(const QSqlDatabase& db, const JournalRead& read, const QString& vid, qint64 broj,
                          const QString& title = kTitleGreskaZapisuvanje);
// The first half of it, reading nothing: the record names the journal
// vid/broj (always for kNoWindow).
bool namesJournal(const JournalRead& read, const QString& vid, qint64 broj);

// Adds a line to the journal vid/broj: level 2; the journal as read still
// there (`read`); its journal and document dates tested against the locks;
// the dates left empty filled as applyRules() does.  The line keeps its
// number when that number is free in the journal; a number of 0, or one
// taken in between by another station, becomes the highest of the journal
// plus 1.  Returns the line as written.
ResultOf<JournalLine> addLine(const QSqlDatabase& db, const Access& access, const QString& vid, qint64 broj,
                              const JournalLine& line, const JournalRead& read);

// Rewrites the line `before` of the journal with `after`: level 3; the
// journal as read still there; the old and the new journal and document
// dates tested against the locks; a new line number must be free in the
// journal.
Result changeLine(const QSqlDatabase& db, const Access& access, const QString& vid, qint64 broj,
                  const JournalLine& before, const JournalLine& after, const JournalRead& read);

// Deletes the line `before` of the journal: level 3; the journal as read
// still there; its dates tested.
Result deleteLine(const QSqlDatabase& db, const Access& access, const QString& vid, qint64 broj,
                  const JournalLine& before, const JournalRead& read);
// What deleteLine would refuse of `line` before anything is asked: the
// right and its dates' locks (the delete tests them again).
Result deleteLineRefused(const QSqlDatabase& db, const Access& access, const JournalLine& line);

// A row of dNalog read by `q` (the sixteen columns in their order, from
// column `first`) as a line; vid and broj, when asked for, from its first two.
JournalLine lineFromRow(const QSqlQuery& q, int first = 0, QString* vid = nullptr, qint64* broj = nullptr);
// The sixteen columns, comma-separated, for a SELECT or an INSERT.
QString columnList(const QString& prefix = {});
// The values of a line in the sixteen columns' order.
QVariantList rowValues(const QString& vid, qint64 broj, const JournalLine& line);


// ---- the business unit of posted lines ------------------------------------------

// How a line's document is compared: equal to the text, or beginning with
// it (trailing blanks disregarded either way).
enum class DocumentMatch { Equal, BeginsWith };

// Sets nalPatnik of every line of the kind `vid` (its trailing blanks
// disregarded: "BK" finds "BK  ") whose document matches `dokument`, in any
// journal of the kind; no other column changes.  Level 3; refused
// (PeriodLocked) when a matched line's journal or document date lies in a
// locked month, and when the unit (unless 0) has no row.  The number of
// lines changed, 0 when none matches.
ResultOf<int> setLinesUnit(const QSqlDatabase& db, const Access& access, const QString& vid, const QString& dokument,
                           DocumentMatch match, qint64 patnik);

// setLinesUnit for many documents inside one transaction of the caller
// (a distribution of a workbook's rows): the rights, the locked months and
// each unit are read once.  A refusal leaves the lines of that document as
// they were.
//
//   LinesUnitWriter units(db, access);
//   ResultOf<std::vector<ResultOf<int>>> r = units.setAll(changes);
//   if (!r) return r;                       // a database error: nothing more
//   for (size_t i = 0; i < changes.size(); ++i) ... r.value[i] ...   // as set() answers
class LinesUnitWriter {
 public:
  LinesUnitWriter(const QSqlDatabase& db, const Access& access);
  ResultOf<int> set(const QString& vid, const QString& dokument, DocumentMatch match, qint64 patnik);

  struct Change {
    QString vid;
    QString dokument;
    DocumentMatch match = DocumentMatch::Equal;
    qint64 patnik = 0;
  };
  // Every change as set() would make them one after the other (on a line
  // that two of them match, the later one that is not refused holds): the
  // answer set() would give for each, in their order.  The lines of every
  // document are read at once (a server reads those of each kind and match
  // in one request) and the lines whose unit changes are written at once (a
  // server writes those of each journal kind in one request).  A database
  // error ends it with nothing more written.
  ResultOf<std::vector<ResultOf<int>>> setAll(const std::vector<Change>& changes);

 private:
  QSqlDatabase db_;
  Access access_;
  bool rightsChecked_ = false;
  std::optional<access::LockedMonths> locks_;
  QSet<qint64> knownUnits_;
};

}  // namespace dx::finance
