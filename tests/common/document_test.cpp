// The document model and its grid, on the journal table and on a stock-
// document table: line numbers, totals and balance, the unsaved state, and
// saves that write all or nothing.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "common/core/codelist/rowset.h"
#include "common/core/db/by_keys.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/db/db_error.h"
#include "common/core/db/server.h"
#include "common/core/doc/change_watch.h"
#include "common/core/doc/document.h"
#include "common/core/doc/lines_model.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "common/core/session.h"
#include "common/ui/doc/lines_grid.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "journal_document.h"
#include "outage.h"
#include "testenv.h"

namespace document_test {

using namespace dx;
using namespace dx::doc;

class DocumentTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    path = makeCompany(2013, "doc");
    openSession(path);
  }
  void TearDown() override {
    closeDatabase("stanica2");
    DxTest::TearDown();
  }
  static QVariantMap journal(const QString& vid, int broj) { return {{"nalVid", vid}, {"nalBroj", broj}}; }
  static QVariantMap dated(QVariantMap head, const QDate& d) {
    head.insert("nalDatum", value::dateToDb(d));
    return head;
  }
  // Every journal row, in a fixed order, for comparing the table before and after.
  static QStringList table() {
    QStringList out;
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalOpis, nalDolzi, nalPobaruva "
                       "FROM dNalog ORDER BY nalVid, nalBroj, nalStavka, rowid");
    while (q.next()) {
      QStringList row;
      for (int c = 0; c < 8; ++c) row << q.value(c).toString();
      out << row.join("|");
    }
    return out;
  }
  // Journal NA 1 of 05-03-2013, stored: 10200 debit 100 "prva", 22000
  // credit 100 "vtora".
  static void storeJournal() {
    Document stored(journalDef());
    stored.startNew(dated(journal("NA", 1), QDate(2013, 3, 5)));
    stored.addLine(journalLine(stored, "10200", 100, 0, "prva"));
    stored.addLine(journalLine(stored, "22000", 0, 100, "vtora"));
    ASSERT_TRUE(stored.save(bazaFirma()));
  }
  static QList<qint64> numbers(const Document& d) {
    QList<qint64> out;
    for (int i = 0; i < d.lineCount(); ++i) out << d.lineNumber(i);
    return out;
  }

  QString path;
};

TEST_F(DocumentTest, LinesAreNumberedTotalledAndSavedWithTheirHead) {
  Document doc(journalDef());
  LinesModel grid(doc, {{" #", "nalStavka"}, {"konto", "nalKonto"}, {"        dol`i", "nalDolzi"}});
  QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 12)));
  EXPECT_TRUE(doc.isOpen());
  EXPECT_FALSE(doc.isStored());
  EXPECT_EQ(doc.proposedLineNumber(), 1);
  doc.setHead("nalDatum", value::dateToDb(QDate(2013, 3, 5)));
  EXPECT_FALSE(doc.isDirty());  // a head without lines writes nothing

  doc.addLine(journalLine(doc, "10200", 100, 0));
  doc.addLine(journalLine(doc, "22000", 0, 100));
  doc.addLine(journalLine(doc, "12000", 50, 0));
  EXPECT_EQ(numbers(doc), (QList<qint64>{3, 2, 1}));  // newest first
  EXPECT_EQ(doc.total("dolzi"), den(150));
  EXPECT_EQ(doc.total("pobaruva"), den(100));
  EXPECT_EQ(doc.balance(), den(50));
  EXPECT_TRUE(doc.isDirty());
  EXPECT_EQ(doc.line(0).value("nalDeviza"), "MKD");  // the blank line's values
  ASSERT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(grid.index(0, 0).data().toString(), "3");
  EXPECT_EQ(grid.index(0, 2).data().toString(), "50.00");
  EXPECT_EQ(grid.index(2, 2).data().toString(), "100.00");
  EXPECT_EQ(grid.headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("        должи"));

  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_FALSE(doc.isDirty());
  EXPECT_TRUE(doc.isStored());
  EXPECT_EQ(doc.savedLineNumbers(), (std::vector<qint64>{1, 2, 3}));
  EXPECT_EQ(table(), (QStringList{"NA|12|1|2013-03-05|10200||1000000|0", "NA|12|2|2013-03-05|22000||0|1000000",
                                  "NA|12|3|2013-03-05|12000||500000|0"}));
  for (int i = 0; i < doc.lineCount(); ++i) EXPECT_NE(doc.line(i).id(), 0);

  // A deleted line leaves its gap; the next number follows the highest.
  doc.removeLine(doc.findLine(2));
  doc.setValue(doc.findLine(3), "nalDolzi", den(70).toDb());
  EXPECT_EQ(doc.total("dolzi"), den(170));
  EXPECT_EQ(doc.balance(), den(170));
  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_EQ(table(), (QStringList{"NA|12|1|2013-03-05|10200||1000000|0", "NA|12|3|2013-03-05|12000||700000|0"}));
  EXPECT_EQ(doc.proposedLineNumber(), 4);
  EXPECT_EQ(doc.blankLine().value("nalStavka"), 4);

  // The same journal read again, as another window opens it.
  Document again(journalDef());
  ASSERT_TRUE(again.load(bazaFirma(), journal("NA", 12)));
  EXPECT_EQ(numbers(again), (QList<qint64>{3, 1}));
  EXPECT_EQ(again.head("nalDatum").toString(), "2013-03-05");
  EXPECT_EQ(again.balance(), den(170));

  // A new date is written on every line; deleting every line leaves no journal.
  again.setHead("nalDatum", value::dateToDb(QDate(2013, 3, 9)));
  EXPECT_TRUE(again.isDirty());
  ASSERT_TRUE(again.save(bazaFirma()));
  EXPECT_EQ(table(), (QStringList{"NA|12|1|2013-03-09|10200||1000000|0", "NA|12|3|2013-03-09|12000||700000|0"}));
  again.removeLine(0);
  again.removeLine(0);
  ASSERT_TRUE(again.save(bazaFirma()));
  EXPECT_TRUE(table().isEmpty());
  EXPECT_FALSE(again.isStored());
  EXPECT_EQ(again.proposedLineNumber(), 1);
}

// A document read whole holds each value as the engine's driver reads it,
// texts that repeat from line to line among them; it gathers the distinct
// codes a window asks for, and the names of those codes are read by key,
// in the same read and before the grid shows the lines.
TEST_F(DocumentTest, LinesReadAsStoredWithTheirDistinctCodesAndNames) {
  Document writer(journalDef());
  ASSERT_TRUE(writer.load(bazaFirma(), journal("NA", 7)));
  writer.setHead("nalDatum", value::dateToDb(QDate(2013, 4, 2)));
  // Texts of equal length that differ only in their first letter, and
  // others met again a few lines later; codes small and large.
  const struct {
    const char* konto;
    QVariant partner;
    const char* opis;
  } lines[] = {{"10200", 3, "A-stavka"}, {"22000", 70000, "B-stavka"}, {"10200", 3, "A-stavka"},
               {"12000", QVariant(), ""},  {"22000", 2, "B-stavka"},   {"10200", 1100, "C-stavka"}};
  for (const auto& l : lines) {
    Line line = journalLine(writer, l.konto, 10, 0, l.opis);
    line.set("nalPartner", l.partner);
    writer.addLine(line);
  }
  ASSERT_TRUE(writer.save(bazaFirma()));
  {
    Transaction tx(bazaFirma(), TxMode::Immediate);
    for (int p = 1; p <= 1100; ++p)
      if (p != 2)
        exec(bazaFirma(),
             "INSERT INTO dDobkup (dobKluc, dobIme1) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM dDobkup WHERE dobKluc = ?)",
             {p, QString("Partner %1").arg(p), p});
    ASSERT_TRUE(tx.commit());
  }

  DocumentDef def = journalDef();
  def.distinctColumns = {"nalPartner", "nalKonto"};
  Document doc(def);
  QHash<qint64, QString> names;
  int linesSeenAlongside = -1;
  QVariantList partnersAlongside;
  ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 7), [&](const QSqlDatabase& db) {
    linesSeenAlongside = doc.lineCount();
    partnersAlongside = doc.distinctValues("nalPartner");
    ASSERT_TRUE(readByKeys(db, "dDobkup", "dobKluc", "dobIme1", partnersAlongside,
                           [&](const QVariant& k, const QVariant& name) { names.insert(k.toLongLong(), name.toString()); }));
  }));
  EXPECT_EQ(linesSeenAlongside, 0);  // before the model shows the lines
  ASSERT_EQ(doc.lineCount(), 6);

  // Newest first; no null among the codes, each once, in the order met.
  auto asLongs = [](const QVariantList& v) {
    QList<qint64> out;
    for (const QVariant& x : v) out << x.toLongLong();
    return out;
  };
  EXPECT_EQ(asLongs(partnersAlongside), (QList<qint64>{1100, 2, 3, 70000}));
  EXPECT_EQ(doc.distinctValues("NALKONTO"), (QVariantList{"10200", "22000", "12000"}));
  EXPECT_TRUE(doc.distinctValues("nalOpis").isEmpty());
  // A code without a row has no name; the names past the first thousand keys are there.
  EXPECT_EQ(names, (QHash<qint64, QString>{{1100, "Partner 1100"}, {3, "Partner 3"}}));

  // Every value as the driver reads the same rows (the date, a head
  // column, as the line was read).
  QSqlQuery q(bazaFirma());
  ASSERT_TRUE(q.exec("SELECT nalKonto, nalPartner, nalOpis, nalDatum, nalDolzi, nalDeviza FROM dNalog "
                     "WHERE nalVid = 'NA' AND nalBroj = 7 ORDER BY nalStavka DESC"));
  const QStringList cols{"nalKonto", "nalPartner", "nalOpis", "nalDatum", "nalDolzi", "nalDeviza"};
  for (int i = 0; i < doc.lineCount(); ++i) {
    ASSERT_TRUE(q.next());
    for (int c = 0; c < cols.size(); ++c) {
      const QVariant got = doc.storedLine(i).value(cols[c]);
      SCOPED_TRACE(QString("line %1, %2").arg(i).arg(cols[c]).toStdString());
      EXPECT_EQ(got.typeId(), q.value(c).typeId());
      EXPECT_EQ(got.isNull(), q.value(c).isNull());
      EXPECT_EQ(got, q.value(c));
    }
  }
  EXPECT_EQ(doc.line(3).value("nalOpis").toString(), "A-stavka");
  EXPECT_EQ(doc.line(4).value("nalOpis").toString(), "B-stavka");
  EXPECT_EQ(doc.total("dolzi"), den(60));

  // Read again without lines: no codes.
  ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 8)));
  EXPECT_TRUE(doc.distinctValues("nalPartner").isEmpty());
}

// The grid's texts follow every change of what they show: a line's value,
// a head value the lines show, the head a save writes, lines added and
// removed (the texts are made once while nothing changes).
TEST_F(DocumentTest, GridTextsFollowTheLinesAndTheHead) {
  Document doc(journalDef());
  LinesModel grid(doc, {{" #", "nalStavka"}, {"datum", "nalDatum"}, {"        dol`i", "nalDolzi"}, {"broj", "nalBroj"}});
  QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
  doc.startNew(dated(journal("NA", 9), QDate(2013, 3, 5)));
  doc.addLine(journalLine(doc, "10200", 100, 0));
  doc.addLine(journalLine(doc, "22000", 0, 100));
  auto text = [&](int row, int column) { return grid.index(row, column).data().toString(); };
  ASSERT_EQ(text(1, 2), "100.00");
  EXPECT_EQ(text(0, 1), "05-03-2013");
  doc.setValue(1, "nalDolzi", den(70).toDb());
  EXPECT_EQ(text(1, 2), "70.00");
  doc.setHead("nalDatum", value::dateToDb(QDate(2013, 3, 6)));
  EXPECT_EQ(text(0, 1), "06-03-2013");
  EXPECT_EQ(text(0, 3), "9");
  doc.setHead("nalBroj", 11);
  EXPECT_EQ(text(0, 3), "11") << "a key the lines show from the head";
  doc.setHead("nalBroj", 9);
  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_EQ(text(0, 1), "06-03-2013");
  EXPECT_EQ(text(0, 0), "2");
  doc.addLine(journalLine(doc, "12000", 5, 0));
  EXPECT_EQ(text(0, 0), "3");
  EXPECT_EQ(text(1, 0), "2");
  EXPECT_EQ(text(0, 2), "5.00");
  doc.removeLine(0);
  EXPECT_EQ(text(0, 0), "2");
  ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 9)));
  EXPECT_EQ(text(1, 2), "70.00");
  EXPECT_EQ(text(0, 1), "06-03-2013");
}

// A save that only adds lines settles them where they stand: a number the
// model gave twice moves past the highest, and the model, its sums and its
// grid are the document as it is read again.
TEST_F(DocumentTest, AddedLinesSettleAsWritten) {
  Document doc(journalDef());
  LinesModel grid(doc, {{" #", "nalStavka"}, {"konto", "nalKonto"}, {"        dol`i", "nalDolzi"}});
  QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
  doc.startNew(dated(journal("NA", 7), QDate(2013, 3, 5)));
  doc.addLine(journalLine(doc, "10200", 100, 0));
  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_EQ(doc.total("dolzi"), den(100));

  Line twice = journalLine(doc, "22000", 0, 40);
  doc.addLine(twice);
  doc.addLine(journalLine(doc, "12000", 7, 0));
  doc.addLine(twice);  // the same number again
  EXPECT_EQ(numbers(doc), (QList<qint64>{3, 2, 2, 1}));
  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_EQ(doc.savedLineNumbers(), (std::vector<qint64>{2, 3, 4}));
  EXPECT_FALSE(doc.isDirty());

  Document again(journalDef());
  ASSERT_TRUE(again.load(bazaFirma(), journal("NA", 7)));
  EXPECT_EQ(numbers(doc), numbers(again));
  EXPECT_EQ(grid.rowCount(), again.lineCount());
  for (int i = 0; i < doc.lineCount(); ++i) {
    EXPECT_EQ(doc.line(i).id(), again.line(i).id()) << i;
    EXPECT_EQ(doc.line(i).value("nalKonto"), again.line(i).value("nalKonto")) << i;
  }
  EXPECT_EQ(doc.total("dolzi"), again.total("dolzi"));
  EXPECT_EQ(doc.total("pobaruva"), again.total("pobaruva"));
  EXPECT_EQ(doc.proposedLineNumber(), 5);
  EXPECT_EQ(grid.index(0, 0).data().toString(), "4");
}

// A line as read is made of the line when asked for: it stays as read when
// the line changes, and lines taken out of the document (an undo, a grid)
// keep their values through an edit, a save and a read again.  One line:
// its values' block held by that line alone.
TEST_F(DocumentTest, LinesAsReadOutliveTheirChangesAndAReload) {
  {
    Document writer(journalDef());
    writer.startNew(dated(journal("NA", 7), QDate(2013, 3, 5)));
    writer.addLine(journalLine(writer, "10200", 100, 0, "prva"));
    ASSERT_TRUE(writer.save(bazaFirma()));
  }
  Document doc(journalDef());
  ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 7)));
  const Line held = doc.line(0);
  doc.setValue(0, "nalOpis", "promeneta");
  EXPECT_EQ(doc.storedLine(0).value("nalOpis"), "prva");
  EXPECT_EQ(value::dateFromDb(doc.storedLine(0).value("nalDatum")), QDate(2013, 3, 5));
  EXPECT_EQ(held.value("nalOpis"), "prva");
  EXPECT_FALSE(held.has("nalDatum"));
  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_EQ(doc.storedLine(0).value("nalOpis"), "promeneta");

  ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 7)));
  Line edited = held;
  edited.set("nalOpis", "treta");
  EXPECT_EQ(held.value("nalOpis"), "prva");
  EXPECT_EQ(doc.line(0).value("nalOpis"), "promeneta");
  doc.removeLine(0);
  ASSERT_EQ(doc.removedLines().size(), 1u);
  EXPECT_EQ(doc.removedLines()[0].value("nalOpis"), "promeneta");
  EXPECT_EQ(doc.removedLines()[0].value("nalVid"), "NA");
  doc.revert();
  ASSERT_EQ(doc.lineCount(), 1);
  EXPECT_EQ(doc.line(0).value("nalOpis"), "promeneta");
  EXPECT_EQ(doc.storedLine(0).value("nalKonto"), "10200");
  EXPECT_FALSE(doc.isDirty());
}

// What goes wrong during a save: nothing is written, the model keeps its
// changes and stays unsaved; revert gives back what is stored.
struct FailureCase {
  const char* name;
  std::function<void(DocumentDef&)> setUp;       // before the document is made
  std::function<void()> meanwhile;               // after the changes, before the save
  Result::Kind kind;
  QString message;                               // refusal text, or part of the database error
};

TEST_F(DocumentTest, FailedSaveWritesNothingAndKeepsTheChanges) {
  std::vector<FailureCase> cases = {
      {"the period is locked",
       [](DocumentDef& d) {
         d.beforeWrite = [](SaveContext&) { return Result::refused("Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!"); };
       },
       {}, Result::Kind::Refused, "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!"},
      {"the database refuses the last write", {},
       [] {
         dxtest::refuseWrites(bazaFirma(), "padni", "INSERT", "dNalog", "NEW.nalOpis = 'nova'", "padna zapisot");
       },
       Result::Kind::DbError, "padna zapisot"},
      {"what goes with the document fails after its lines are written",
       [](DocumentDef& d) {
         d.afterWrite = [](const SaveContext& ctx) {
           // The lines are written by now, inside the transaction.
           const int nova = scalar(ctx.db(), "SELECT COUNT(*) FROM dNalog WHERE nalOpis = 'nova'").toInt();
           return Result::refused(nova == 1 ? "knizenjeto padna" : "stavkite ne se zapisani");
         };
       },
       {}, Result::Kind::Refused, "knizenjeto padna"},
  };
  if (dxtest::onServer())
    cases.push_back({"the server ends the session in the middle of the save", {},
                     [] { dxtest::endSessionOnInsert(bazaFirma(), "padni", "dNalog", "NEW.nalOpis = 'nova'"); },
                     Result::Kind::DbError, connectionLostHead()});
  for (const FailureCase& k : cases) {
    SCOPED_TRACE(k.name);
    exec(bazaFirma(), "DELETE FROM dNalog");
    dxtest::allowWrites(bazaFirma(), "padni", "dNalog");
    {
      Document stored(journalDef());
      stored.startNew(dated(journal("NA", 1), QDate(2013, 3, 5)));
      stored.addLine(journalLine(stored, "10200", 100, 0, "prva"));
      stored.addLine(journalLine(stored, "22000", 0, 100, "vtora"));
      ASSERT_TRUE(stored.save(bazaFirma()));
    }
    DocumentDef def = journalDef();
    if (k.setUp) k.setUp(def);
    Document doc(def);
    ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 1)));
    // Every kind of change at once: a line deleted, one changed, one added.
    doc.setValue(doc.findLine(1), "nalOpis", "promeneta");
    doc.removeLine(doc.findLine(2));
    doc.addLine(journalLine(doc, "12000", 30, 0, "nova"));
    if (k.meanwhile) k.meanwhile();
    const QStringList before = table();

    const Result r = doc.save(bazaFirma());
    EXPECT_EQ(r.kind(), k.kind);
    if (k.kind == Result::Kind::Refused) EXPECT_EQ(r.message(), k.message);
    else EXPECT_TRUE(r.errorText().contains(k.message)) << r.errorText().toStdString();
    EXPECT_EQ(table(), before);
    EXPECT_EQ(Transaction::depth(kBazaFirma), 0);
    EXPECT_TRUE(doc.isDirty());
    EXPECT_EQ(numbers(doc), (QList<qint64>{2, 1}));  // the new line follows the highest line left
    EXPECT_EQ(doc.line(doc.findLine(1)).value("nalOpis"), "promeneta");
    EXPECT_EQ(doc.total("dolzi"), den(130));
    EXPECT_TRUE(doc.savedLineNumbers().empty());

    doc.revert();
    EXPECT_FALSE(doc.isDirty());
    EXPECT_EQ(numbers(doc), (QList<qint64>{2, 1}));
    EXPECT_EQ(doc.line(doc.findLine(1)).value("nalOpis"), "prva");
    EXPECT_EQ(doc.balance(), Money());
  }
}

// A save that changes or removes a line another station changed or removed
// since the model read it is refused as a document changed elsewhere:
// nothing of it is written, the model reads the document again (not dirty,
// the other station's lines as stored, the save's changes dropped), tells
// it once (readAgainOnRefusal), and a save of the line as read again goes
// through.
TEST_F(DocumentTest, ASaveOverAnotherStationsChangeOfALineIsRefusedAndReadsAgain) {
  struct LineCase {
    const char* name;
    const char* meanwhile;
    QStringList after;  // nalStavka|nalOpis as the other station left them
  };
  const LineCase cases[] = {
      {"another station changed the line", "UPDATE dNalog SET nalOpis = 'drug' WHERE nalStavka = 1",
       {"1|drug", "2|vtora"}},
      {"another station changed the line removed", "UPDATE dNalog SET nalOpis = 'drug' WHERE nalStavka = 2",
       {"1|prva", "2|drug"}},
      {"another station deleted the line removed", "DELETE FROM dNalog WHERE nalStavka = 2", {"1|prva"}},
  };
  const auto lines = [](const Document& d) {
    QStringList out;
    for (int i = d.lineCount() - 1; i >= 0; --i)
      out << QString("%1|%2").arg(d.lineNumber(i)).arg(d.line(i).value("nalOpis").toString());
    return out;
  };
  for (const LineCase& k : cases) {
    SCOPED_TRACE(k.name);
    exec(bazaFirma(), "DELETE FROM dNalog");
    storeJournal();
    Document doc(journalDef());
    ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 1)));
    int readAgain = 0;
    QObject::connect(&doc, &Document::readAgainOnRefusal, [&] { ++readAgain; });
    doc.setValue(doc.findLine(1), "nalOpis", "promeneta");
    doc.removeLine(doc.findLine(2));
    doc.addLine(journalLine(doc, "12000", 30, 0, "nova"));
    exec(bazaFirma(), k.meanwhile);
    const QStringList before = table();

    const Result r = doc.save(bazaFirma());
    EXPECT_TRUE(r.refusedBecause(DocRefusal::DocumentChanged));
    EXPECT_EQ(r.message(), kMsgDocumentChanged);
    EXPECT_EQ(r.icon(), MsgIcon::Critical);
    EXPECT_EQ(table(), before);
    EXPECT_EQ(Transaction::depth(kBazaFirma), 0);
    EXPECT_EQ(readAgain, 1);
    EXPECT_FALSE(doc.isDirty());
    EXPECT_EQ(lines(doc), k.after);

    // The change typed again over the line as read now is written.
    doc.setValue(doc.findLine(1), "nalOpis", "vtor pat");
    ASSERT_TRUE(doc.save(bazaFirma()));
    EXPECT_EQ(readAgain, 1);
    EXPECT_EQ(scalar(bazaFirma(), "SELECT nalOpis FROM dNalog WHERE nalStavka = 1").toString(), "vtor pat");
    EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog").toInt(), k.after.size());
  }
}

// A save that meets a row another station keeps changed in a transaction of
// its own waits the busy time and ends with the busy message, writing none
// of its changes (on a server the first lines are written before the lock is
// met); once the other station is done, the same save goes through.
TEST_F(DocumentTest, ASaveThatMeetsAnotherStationsLockWritesNothing) {
  storeJournal();
  Document doc(journalDef());
  ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 1)));
  doc.setValue(doc.findLine(1), "nalOpis", "promeneta");
  doc.setValue(doc.findLine(2), "nalOpis", "promeneta");
  doc.addLine(journalLine(doc, "12000", 30, 0, "nova"));
  const QStringList before = table();

  ASSERT_TRUE(openDatabase("stanica2", path).ok);
  const QSqlDatabase other = QSqlDatabase::database("stanica2");
  ASSERT_FALSE(exec(other, "BEGIN").lastError().isValid());
  ASSERT_FALSE(exec(other, "UPDATE dNalog SET nalDatum = nalDatum WHERE nalStavka = 2").lastError().isValid());
  ASSERT_TRUE(setBusyTimeout(bazaFirma(), 300));
  QElapsedTimer waited;
  waited.start();
  const Result r = doc.save(bazaFirma());
  EXPECT_LT(waited.elapsed(), 5000);
  ASSERT_TRUE(r.isDbError());
  ASSERT_FALSE(r.errors().empty());
  EXPECT_EQ(r.errors().front().kind, DbErrorKind::Busy);
  EXPECT_TRUE(r.errors().front().description.startsWith(kDbTextBusy)) << r.errors().front().description.toStdString();
  EXPECT_EQ(table(), before);
  EXPECT_EQ(Transaction::depth(kBazaFirma), 0);
  EXPECT_TRUE(doc.isDirty());

  ASSERT_FALSE(exec(other, "ROLLBACK").lastError().isValid());
  ASSERT_TRUE(doc.save(bazaFirma()));
  ASSERT_TRUE(setBusyTimeout(bazaFirma(), kBusyTimeoutMs));
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalOpis IN ('promeneta', 'nova')").toInt(), 3);
}

TEST_F(DocumentTest, LineNumbersAreTakenInsideTheSave) {
  // Two stations open the same journal and each adds a line numbered 2.
  ASSERT_TRUE(openDatabase("stanica2", path).ok);
  Document first(journalDef()), second(journalDef());
  first.startNew(dated(journal("NA", 5), QDate(2013, 3, 5)));
  first.addLine(journalLine(first, "10200", 10, 0));
  ASSERT_TRUE(first.save(bazaFirma()));
  ASSERT_TRUE(second.load(QSqlDatabase::database("stanica2"), journal("NA", 5)));

  first.addLine(journalLine(first, "22000", 0, 10, "prva stanica"));
  second.addLine(journalLine(second, "22000", 0, 20, "vtora stanica"));
  second.addLine(journalLine(second, "22100", 0, 5, "vtora stanica"));
  EXPECT_EQ(second.proposedLineNumber(), 4);
  ASSERT_TRUE(first.save(bazaFirma()));
  ASSERT_TRUE(second.save(QSqlDatabase::database("stanica2")));
  EXPECT_EQ(first.savedLineNumbers(), std::vector<qint64>{2});
  EXPECT_EQ(second.savedLineNumbers(), (std::vector<qint64>{3, 4}));  // 2 was taken: past the highest stored
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(DISTINCT nalStavka) FROM dNalog").toInt(), 4);
  // The save reads the journal back: the other station's line is in it.
  EXPECT_EQ(numbers(second), (QList<qint64>{4, 3, 2, 1}));
  EXPECT_EQ(second.balance(), den(10 - 10 - 20 - 5));
}

// A station deletes a journal line by line, or moves its date, while
// another has added a line since it read it: the save is refused and the
// model reads the journal again; done again on what it now shows, it
// takes the other station's line along.  Nothing is left of a deleted
// journal and it never holds two dates.
TEST_F(DocumentTest, AWholeDeleteOrAHeadChangeTakesAlongTheLinesAddedMeanwhile) {
  ASSERT_TRUE(openDatabase("stanica2", path).ok);
  const QSqlDatabase other = QSqlDatabase::database("stanica2");
  struct Case {
    const char* what;
    std::function<void(Document&)> change;
    QStringList after;  // the journal's lines once done again
  };
  const std::vector<Case> cases = {
      {"a delete of every line",
       [](Document& d) {
         while (d.lineCount() > 0) d.removeLine(0);
       },
       {}},
      {"a new date", [](Document& d) { d.setHead("nalDatum", value::dateToDb(QDate(2013, 3, 9))); },
       {"2013-03-09|10200", "2013-03-09|22000", "2013-03-09|12000"}},
  };
  int broj = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++broj;
    {
      Document stored(journalDef());
      stored.startNew(dated(journal("NA", broj), QDate(2013, 3, 5)));
      stored.addLine(journalLine(stored, "10200", 100, 0));
      stored.addLine(journalLine(stored, "22000", 0, 100));
      ASSERT_TRUE(stored.save(bazaFirma()));
    }
    Document mine(journalDef()), theirs(journalDef());
    ASSERT_TRUE(mine.load(bazaFirma(), journal("NA", broj)));
    ASSERT_TRUE(theirs.load(other, journal("NA", broj)));
    theirs.addLine(journalLine(theirs, "12000", 5, 0, "vtora stanica"));
    ASSERT_TRUE(theirs.save(other));

    c.change(mine);
    const Result r = mine.save(bazaFirma());
    EXPECT_TRUE(r.refusedBecause(DocRefusal::DocumentChanged)) << r.message().toStdString();
    EXPECT_EQ(r.message(), kMsgDocumentChanged);
    EXPECT_EQ(mine.lineCount(), 3);  // read again, the other station's line in it
    EXPECT_FALSE(mine.isDirty());
    EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalBroj = ? AND nalDatum = '2013-03-05'", {broj})
                  .toInt(),
              3);

    c.change(mine);
    ASSERT_TRUE(mine.save(bazaFirma()));
    EXPECT_EQ(dxtest::rows(bazaFirma(), QString("SELECT nalDatum, nalKonto FROM dNalog WHERE nalBroj = %1 "
                                                 "ORDER BY nalStavka").arg(broj)),
              c.after);
  }
}

TEST_F(DocumentTest, NewJournalsTakeTheirNumbersInsideTheSave) {
  // Two stations start a new journal of one kind at once; each number is
  // taken by the save, so they get 1 and 2.
  ASSERT_TRUE(openDatabase("stanica2", path).ok);
  DocumentDef def = journalDef();
  def.beforeWrite = [](SaveContext& ctx) -> Result {
    if (ctx.head("nalBroj").isValid()) return Result::ok();
    ResultOf<qint64> broj = numbering::takeJournalNumber(ctx.db(), ctx.head("nalVid").toString());
    if (!broj) return broj;
    ctx.setHead("nalBroj", broj.value);
    return Result::ok();
  };
  Document first(def), second(def);
  for (Document* d : {&first, &second}) {
    d->startNew(dated({{"nalVid", "FIN"}}, QDate(2013, 3, 5)));
    d->addLine(journalLine(*d, "10200", 10, 0));
  }
  ASSERT_TRUE(first.save(bazaFirma()));
  ASSERT_TRUE(second.save(QSqlDatabase::database("stanica2")));
  EXPECT_EQ(first.head("nalBroj").toLongLong(), 1);
  EXPECT_EQ(second.head("nalBroj").toLongLong(), 2);
  EXPECT_EQ(table(), (QStringList{"FIN|1|1|2013-03-05|10200||100000|0", "FIN|2|1|2013-03-05|10200||100000|0"}));

  // A save undone after its lines are written gives its number back.
  bool refuse = true;
  def.afterWrite = [&refuse](const SaveContext& ctx) {
    EXPECT_EQ(ctx.key().value("nalBroj").toLongLong(), 3);
    return refuse ? Result::refused("knizenjeto padna") : Result::ok();
  };
  Document third(def);
  third.startNew(dated({{"nalVid", "FIN"}}, QDate(2013, 3, 6)));
  third.addLine(journalLine(third, "22000", 0, 10));
  EXPECT_TRUE(third.save(bazaFirma()).isRefused());
  EXPECT_FALSE(third.head("nalBroj").isValid());
  EXPECT_TRUE(third.isDirty());
  EXPECT_EQ(table().size(), 2);
  refuse = false;
  ASSERT_TRUE(third.save(bazaFirma()));
  EXPECT_EQ(third.head("nalBroj").toLongLong(), 3);
}

TEST_F(DocumentTest, ChecksInTheSaveSeeWhereTheDocumentStood) {
  // A period lock checked in the save: a document is neither moved into nor
  // out of a locked month, and no line of a locked month is changed or deleted.
  int lockedMonth = 0;
  DocumentDef def = journalDef();
  def.beforeWrite = [&lockedMonth](SaveContext& ctx) -> Result {
    const Document& d = ctx.document();
    auto locked = [&](const QVariant& datum) { return value::dateFromDb(datum).month() == lockedMonth; };
    bool touchesLocked = locked(ctx.head("nalDatum")) && d.lineCount() > 0;
    if (d.isStored() && d.storedHead("nalDatum") != ctx.head("nalDatum"))
      touchesLocked = touchesLocked || locked(d.storedHead("nalDatum"));
    for (const Line& l : d.removedLines()) touchesLocked = touchesLocked || locked(l.value("nalDatum"));
    for (int i = 0; i < d.lineCount(); ++i)
      if (d.lineState(i) == LineState::Changed)
        touchesLocked = touchesLocked || locked(d.storedLine(i).value("nalDatum"));
    return touchesLocked ? Result::refused("Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!") : Result::ok();
  };
  Document doc(def);
  doc.startNew(dated(journal("NA", 7), QDate(2013, 4, 2)));
  doc.addLine(journalLine(doc, "10200", 10, 0, "prva"));
  doc.addLine(journalLine(doc, "22000", 0, 10, "vtora"));
  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_EQ(doc.lineState(0), LineState::Stored);
  EXPECT_EQ(doc.storedHead("nalDatum"), "2013-04-02");

  lockedMonth = 3;  // moving the journal into March is refused
  doc.setHead("nalDatum", value::dateToDb(QDate(2013, 3, 30)));
  EXPECT_TRUE(doc.save(bazaFirma()).isRefused());
  doc.revert();

  lockedMonth = 4;  // with April locked: out of April, a change, a delete
  doc.setHead("nalDatum", value::dateToDb(QDate(2013, 5, 2)));
  EXPECT_TRUE(doc.save(bazaFirma()).isRefused());
  doc.revert();
  doc.setValue(doc.findLine(1), "nalOpis", "promeneta");
  EXPECT_EQ(doc.lineState(doc.findLine(1)), LineState::Changed);
  EXPECT_EQ(doc.storedLine(doc.findLine(1)).value("nalOpis"), "prva");
  EXPECT_TRUE(doc.save(bazaFirma()).isRefused());
  doc.revert();
  doc.removeLine(doc.findLine(2));
  ASSERT_EQ(doc.removedLines().size(), 1u);
  EXPECT_EQ(doc.removedLines()[0].value("nalOpis"), "vtora");
  EXPECT_TRUE(doc.save(bazaFirma()).isRefused());
  doc.revert();
  EXPECT_EQ(table().size(), 2);

  lockedMonth = 0;
  doc.removeLine(doc.findLine(2));
  EXPECT_TRUE(doc.save(bazaFirma()));
  EXPECT_TRUE(doc.removedLines().empty());
  EXPECT_EQ(table(), QStringList{"NA|7|1|2013-04-02|10200|prva|100000|0"});
}

// A stock document: three key columns, several head columns, a total that is
// the line's quantity times its price, its number taken inside the save.
class StockDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    using schema::ColType;
    dxtest::createTable(bazaFirma(), {"tMater",
                                      {{"matMagacin", ColType::Long, "NOT NULL"},
                                       {"matVidDok", ColType::Long, "NOT NULL"},
                                       {"matBrojDok", ColType::Text, "NOT NULL"},
                                       {"matStavka", ColType::Long, "NOT NULL"},
                                       {"matDatum", ColType::Date},
                                       {"matPartner", ColType::Long},
                                       {"matArtikal", ColType::Long},
                                       {"matKolicina", ColType::Double},
                                       {"matFaktCena", ColType::Money}}});
  }
  static DocumentDef stockDef() {
    DocumentDef def;
    def.table = "tMater";
    def.keyColumns = {"matMagacin", "matVidDok", "matBrojDok"};
    def.lineColumn = "matStavka";
    def.headColumns = {"matDatum", "matPartner"};
    def.lineColumns = {"matArtikal", "matKolicina", "matFaktCena"};
    def.totals = {{"vrednost", {}, [](const Line& l) { return l.money("matFaktCena").times(l.value("matKolicina").toDouble()); }}};
    // The number: the highest of the warehouse and kind plus one, taken in the save.
    def.beforeWrite = [](SaveContext& ctx) {
      if (!ctx.head("matBrojDok").toString().isEmpty()) return Result::ok();
      const QVariant top = scalar(ctx.db(),
                                  QString("SELECT MAX(%1) FROM tMater WHERE matMagacin = ? AND matVidDok = ?")
                                      .arg(Dialect::of(ctx.db()).leadingDigits("matBrojDok")),
                                  {ctx.head("matMagacin"), ctx.head("matVidDok")});
      ctx.setHead("matBrojDok", QString::number(top.toLongLong() + 1));
      return Result::ok();
    };
    return def;
  }
  static Line stockLine(const Document& d, int artikal, double kolicina, double cena) {
    Line l = d.blankLine();
    l.set("matArtikal", artikal);
    l.set("matKolicina", kolicina);
    l.set("matFaktCena", den(cena).toDb());
    return l;
  }
};

TEST_F(StockDocumentTest, ANewDocumentTakesItsNumberInTheSaveAndTheGridShowsItsLines) {
  exec(bazaFirma(),
       "INSERT INTO tMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, matKolicina, "
       "matFaktCena) VALUES (1, 1, '7', 1, '2013-03-01', 5, 100, 1, 10000), (2, 1, '9', 1, '2013-03-01', 5, 100, 1, 10000)");
  Document doc(stockDef());
  doc.startNew({{"matMagacin", 1}, {"matVidDok", 1}, {"matBrojDok", QString()}, {"matDatum", "2013-03-15"},
                {"matPartner", 44}});
  LinesModel grid(doc, {{"  #", "matStavka", "0", schema::ColType::Long, {}},
                        {" {ifra", "matArtikal", {}, schema::ColType::Long, {}},
                        {"  koli~ina", "matKolicina", "##,##0.000", schema::ColType::Double, {}},
                        {"fakt.cena", "matFaktCena", {}, schema::ColType::Money, {}},
                        {"datum", "matDatum", {}, schema::ColType::Date, {}},
                        {"    fakt.iznos", {}, {}, schema::ColType::Money,
                         [](const Line& l) { return l.money("matFaktCena").times(l.value("matKolicina").toDouble()).toDb(); }}});
  QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);

  doc.addLine(stockLine(doc, 200, 1234.5, 2.5));
  doc.addLine(stockLine(doc, 201, 3, 1000.1));
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.index(0, 0).data().toString(), "1");  // oldest first for this document
  EXPECT_EQ(grid.index(0, 2).data().toString(), "1,234.500");
  EXPECT_EQ(grid.index(0, 3).data().toString(), "2.50");
  EXPECT_EQ(grid.index(1, 3).data().toString(), "1,000.10");
  EXPECT_EQ(grid.index(0, 4).data().toString(), "15-03-2013");  // a head value on every row
  EXPECT_EQ(grid.index(0, 5).data().toString(), "3,086.25");
  EXPECT_EQ(grid.index(0, 3).data(Qt::EditRole).toLongLong(), 25000);
  EXPECT_TRUE(grid.index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>().testFlag(Qt::AlignRight));
  EXPECT_EQ(grid.headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("  количина"));
  EXPECT_EQ(doc.total("vrednost"), den(3086.25 + 3000.30));

  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_EQ(doc.head("matBrojDok"), "8");  // the next number of warehouse 1, kind 1
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM tMater WHERE matBrojDok = '8' AND matPartner = 44").toInt(), 2);
  ASSERT_EQ(grid.rowCount(), 2);  // read back after the save
  EXPECT_EQ(grid.index(1, 1).data().toString(), "201");

  // A changed head goes on every line; a changed line number moves the row.
  doc.setHead("matPartner", 45);
  const int moved = doc.setLine(0, [&] {
    Line l = doc.line(0);
    l.set("matStavka", 5);
    return l;
  }());
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(grid.index(1, 0).data().toString(), "5");
  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM tMater WHERE matBrojDok = '8' AND matPartner = 45").toInt(), 2);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT matArtikal FROM tMater WHERE matBrojDok = '8' AND matStavka = 5").toInt(), 200);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM tMater WHERE matBrojDok <> '8'").toInt(), 2);  // others untouched
}

// A total read by place adds up as the same rule reading its columns by
// name: after a read, lines added (one of a column the document lacks,
// which grows its layout), a line changed and a save.
TEST_F(StockDocumentTest, ATotalByPlaceAddsUpAsTheRuleByName) {
  exec(bazaFirma(),
       "INSERT INTO tMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, matKolicina, "
       "matFaktCena) VALUES (1, 1, '7', 1, '2013-03-01', 5, 100, 1.5, 10000), (1, 1, '7', 2, '2013-03-01', 5, 101, 2, 25000)");
  DocumentDef byPlace = stockDef();
  byPlace.totals = {{"vrednost", {}, {}, {"matKolicina", "matFaktCena"}, [](const Line& l, const std::vector<int>& at) {
                       return l.moneyAt(at[1]).times(l.doubleAt(at[0]));
                     }}};
  Document byName(stockDef()), placed(byPlace);
  const QVariantMap key{{"matMagacin", 1}, {"matVidDok", 1}, {"matBrojDok", "7"}};
  const std::vector<Document*> both{&byName, &placed};
  for (Document* d : both) ASSERT_TRUE(d->load(bazaFirma(), key));
  EXPECT_EQ(placed.total("vrednost"), den(6.5));
  for (Document* d : both) {
    d->addLine(stockLine(*d, 102, 3, 4));
    Line other = stockLine(*d, 103, 1, 1);
    other.set("matZabeleska", "x");
    d->addLine(other);
  }
  EXPECT_EQ(placed.total("vrednost"), den(19.5));
  for (Document* d : both) d->setValue(0, "matKolicina", 10.0);
  EXPECT_EQ(placed.total("vrednost"), den(28));
  EXPECT_EQ(byName.total("vrednost"), placed.total("vrednost"));
  ASSERT_TRUE(placed.save(bazaFirma()));
  EXPECT_EQ(placed.total("vrednost"), den(28));
  Document again(byPlace);
  ASSERT_TRUE(again.load(bazaFirma(), key));
  EXPECT_EQ(again.total("vrednost"), den(28));
}

// A line built in the document's own order of columns keeps its values
// apart from the document's line once added: a change to either leaves the
// other as it was.
TEST_F(StockDocumentTest, ALineAddedStaysApartFromTheLineItWasMadeOf) {
  Document doc(stockDef());
  doc.startNew({{"matMagacin", 1}, {"matVidDok", 1}, {"matBrojDok", "7"}});
  Line made = Line::of({"matMagacin", "matVidDok", "matBrojDok", "matDatum", "matPartner", "matStavka", "matArtikal",
                        "matKolicina", "matFaktCena"},
                       {1, 1, "7", "2013-03-01", 5, 1, 104, 2.0, den(3).toDb()});
  const int i = doc.addLine(made);
  made.set("matKolicina", 7.0);
  EXPECT_EQ(doc.line(i).value("matKolicina").toDouble(), 2.0);
  doc.setValue(i, "matFaktCena", den(5).toDb());
  EXPECT_EQ(made.money("matFaktCena"), den(3));
  EXPECT_EQ(doc.line(i).money("matFaktCena"), den(5));
  EXPECT_EQ(doc.total("vrednost"), den(10));
}

TEST_F(DocumentTest, GridPickHandsBackTheLineShown) {
  Document doc(journalDef());
  doc.startNew(dated(journal("NA", 3), QDate(2013, 3, 5)));
  doc.addLine(journalLine(doc, "10200", 100, 0, "prva"));
  doc.addLine(journalLine(doc, "22000", 0, 100, "{tip"));
  LinesModel model(doc, {{" #", "nalStavka", {}, {}, {}, 500}, {"opis", "nalOpis", {}, {}, {}, 3000}});
  QTableView view;
  int picked = -1;
  setUpLinesGrid(&view, &model, [&picked](int line) { picked = line; });
  view.resize(400, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_NE(dynamic_cast<CyrItemDelegate*>(view.itemDelegate()), nullptr);  // "{tip" shows as "шtip"
  EXPECT_GT(view.columnWidth(1), view.columnWidth(0));
  const QRect row1 = view.visualRect(model.index(1, 1));
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, row1.center());
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(doc.lineNumber(picked), 1);  // newest first: the second row is line 1
}

// A line of more columns than a word of places holds: which columns it
// holds goes with it through copies, moves and a column set later.
TEST(LinePlaces, ALineOfManyColumnsHoldsWhatWasSet) {
  QStringList columns;
  QVariantList values;
  for (int i = 0; i < 150; ++i) {
    columns << QString("col%1").arg(i);
    values << i;
  }
  // Every third column given a value.
  QStringList some;
  QVariantList someValues;
  for (int i = 0; i < 150; i += 3) {
    some << columns[i];
    someValues << values[i];
  }
  const Line all = Line::of(columns, values);
  Line part = Line::of(some, someValues);
  part.set("col149", 149);
  part.set("extra", "x");
  Line copied = part;
  Line assigned = all;
  assigned = part;
  Line moved = std::move(copied);
  for (const Line* l : {&part, &assigned, &moved}) {
    for (int i = 0; i < 150; ++i) {
      SCOPED_TRACE(i);
      const bool held = i % 3 == 0 || i == 149;
      EXPECT_EQ(l->has(columns[i]), held);
      EXPECT_EQ(l->value(columns[i]), held ? QVariant(i) : QVariant());
    }
    EXPECT_EQ(l->value("extra"), QVariant("x"));
    EXPECT_EQ(l->values().size(), 50 + 2);
  }
  for (int i = 0; i < 150; ++i) EXPECT_EQ(all.value(columns[i]), QVariant(i));
}

// The server stopped between the read and the save: nothing is written, the
// model keeps its changes and says why in the one voice of a lost
// connection; once the server is back the same save writes them once.
TEST_F(DocumentTest, ASaveWhileTheServerIsStoppedWritesNothingAndTheNextSaveWritesOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  {
    Document stored(journalDef());
    stored.startNew(dated(journal("NA", 1), QDate(2013, 3, 5)));
    stored.addLine(journalLine(stored, "10200", 100, 0, "prva"));
    ASSERT_TRUE(stored.save(bazaFirma()));
  }
  const QStringList before = table();
  Document doc(journalDef());
  ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 1)));
  doc.addLine(journalLine(doc, "22000", 0, 100, "nova"));
  outage.stop();
  const Result r = doc.save(bazaFirma());
  ASSERT_TRUE(r.isDbError());
  ASSERT_EQ(r.errors().size(), 1u);
  EXPECT_EQ(r.errors()[0].kind, DbErrorKind::ConnectionLost);
  const QStringList lines = r.errorText().split('\n');
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], connectionLostHead());
  EXPECT_EQ(lines.mid(1, 2).join('\n'), QString(server::kMsgServerDown).arg(server::where()));
  // The server's own text only on a details line of its own.
  for (int i = 3; i < lines.size(); ++i) EXPECT_TRUE(lines[i].startsWith(kDbTextDetails)) << lines[i].toStdString();
  EXPECT_TRUE(doc.isDirty());
  EXPECT_EQ(doc.lineCount(), 2);
  outage.start();
  EXPECT_EQ(table(), before);
  ASSERT_TRUE(doc.save(bazaFirma()));
  EXPECT_EQ(table().size(), 2);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalOpis = 'nova'").toInt(), 1);
}

// A model that a window shows learns that its document changed elsewhere:
// another station's line added, a line changed, the document deleted, and
// another window's save of the same document; each is read again once, and
// a model with unsaved changes keeps them (its save refuses and reads).  On
// a server the change is told as it is committed.
TEST_F(DocumentTest, AWatchReadsTheDocumentAgainWhenItChangedElsewhere) {
  storeJournal();
  Document doc(journalDef());
  ASSERT_TRUE(doc.load(bazaFirma(), journal("NA", 1)));
  ChangeWatch watch(doc, kBazaFirma);
  QSignalSpy told(&watch, &ChangeWatch::noticed);
  EXPECT_FALSE(watch.check());  // nothing changed
  const QSqlDatabase other = anotherStation();
  // Told on a server as soon as the other station commits.
  auto otherStation = [&](const std::function<void()>& change) {
    told.clear();
    change();
    if (dxtest::onServer()) EXPECT_TRUE(told.count() > 0 || told.wait(5000));
  };
  otherStation([&] {
    Document theirs(journalDef());
    ASSERT_TRUE(theirs.load(other, journal("NA", 1)));
    theirs.addLine(journalLine(theirs, "12000", 30, 0, "treta"));
    ASSERT_TRUE(theirs.save(other));
  });
  EXPECT_TRUE(watch.check());
  EXPECT_EQ(numbers(doc), (QList<qint64>{3, 2, 1}));
  EXPECT_EQ(doc.total("dolzi"), den(130));
  EXPECT_FALSE(watch.check());  // once

  otherStation([&] { exec(other, "UPDATE dNalog SET nalDolzi = 500000 WHERE nalStavka = 3"); });
  EXPECT_TRUE(watch.check());
  EXPECT_EQ(doc.total("dolzi"), den(150));
  // A date moved (a server gives it as a date, not as text).
  otherStation([&] { exec(other, "UPDATE dNalog SET nalDatum = '2013-03-06'"); });
  EXPECT_TRUE(watch.check());
  EXPECT_EQ(value::dateFromDb(doc.head("nalDatum")), QDate(2013, 3, 6));
  EXPECT_FALSE(watch.check());

  // Unsaved changes stay as they are.
  doc.addLine(journalLine(doc, "12000", 1, 0, "moja"));
  otherStation([&] { exec(other, "UPDATE dNalog SET nalOpis = 'drug' WHERE nalStavka = 1"); });
  EXPECT_FALSE(watch.check());
  EXPECT_TRUE(doc.isDirty());
  doc.revert();
  EXPECT_TRUE(watch.check());
  EXPECT_EQ(doc.line(doc.findLine(1)).value("nalOpis"), "drug");

  // Another window of this program, on the same connection, tells its save
  // at once.
  {
    Document window2(journalDef());
    ASSERT_TRUE(window2.load(bazaFirma(), journal("NA", 1)));
    window2.removeLine(window2.findLine(3));
    told.clear();
    ASSERT_TRUE(window2.save(bazaFirma()));
    EXPECT_EQ(told.count(), 1);
  }
  EXPECT_TRUE(watch.check());
  EXPECT_EQ(numbers(doc), (QList<qint64>{2, 1}));

  // A writer of this program that is no model (a posting, a review's
  // delete), on the same connection: no notice tells it, the next check
  // reads what it wrote.
  ASSERT_TRUE(inTransaction(bazaFirma(), TxMode::Immediate, [] {
    QSqlQuery q(bazaFirma());
    return run(q, "UPDATE dNalog SET nalOpis = 'pisuvac' WHERE nalStavka = 2");
  }));
  EXPECT_TRUE(watch.check());
  EXPECT_EQ(doc.line(doc.findLine(2)).value("nalOpis"), "pisuvac");
  EXPECT_FALSE(watch.check());

  otherStation([&] { exec(other, "DELETE FROM dNalog"); });
  EXPECT_TRUE(watch.check());
  EXPECT_EQ(doc.lineCount(), 0);
  EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace document_test
