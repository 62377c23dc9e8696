#pragma once
// A stored document as a window read it, for the writers that write a
// document's lines themselves rather than through a Document (a transfer
// writes each line as two rows in two stores; a production line writes a
// product and its components; a work order's requisition writes under the
// order a window holds): where its lines are, whether it had lines when
// read, and the head values its lowest line held then.
//
// The rule is the document model's (document.h: the head columns and
// DocumentDef::sharedColumns), and the model's own test is this one:
// a save into a document that had lines when it was read first makes sure,
// inside its write transaction and before it writes, that the document is
// still there and that its lowest line still holds those values.  Else
// nothing is written: the save is refused with kMsgDocumentChanged
// (DocRefusal::DocumentChanged, critical icon) and the window reads the
// document again and shows it as it now stands.
//
//   const std::vector<doc::LinesPlace> places{{"dMater", {"matMagacin", "matVidDok", "matBrojDok"},
//                                              {1, 45, broj}, "matStavka", {"matPartner", "matDatum"}}};
//   ResultOf<doc::AsRead> read = doc::readAsRead(db, places);   // when the window opens the document
//   ... inside the save's transaction, before anything is written:
//   if (Result c = doc::stillAsRead(db, read.value); !c) return c;
//   ... after the write, for the next save (a document begun by it):
//   if (!read.value.stored()) read = doc::readAsRead(db, places);
//
// A document of several parts (the two stores of a transfer) keeps each
// part apart; a part that had no lines when read is not tested.
//
// A write of every line of a document (its delete whole, a change of its
// head) reads it `counted`: the record keeps how many lines it had, and
// stillAsRead refuses alike when a line was added or removed since (that
// line would outlive the document, or keep the old head).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "common/core/db/flight.h"
#include "common/core/doc/document.h"
#include "common/core/result.h"

namespace dx::doc {

// The lines of one document in one table: the key columns and their values,
// the line number column, and the head columns every line carries.
struct LinesPlace {
  QString table;
  QStringList keyColumns;
  QVariantList key;
  QString lineColumn;
  QStringList sharedColumns;
  // The record keeps the count of lines too, tested with the rest.
  bool counted = false;
};

struct AsRead {
  struct Part {
    LinesPlace place;
    bool stored = false;   // it had lines when read
    QVariantList shared;   // the shared columns' values on its lowest line then
    qint64 lines = 0;      // how many it had then (a counted place)
  };
  std::vector<Part> parts;
  // Some part had lines when read.
  bool stored() const;
  // Every part had lines when read.
  bool whole() const;
};

// Reads the lowest line of each place (in one request on a server).
ResultOf<AsRead> readAsRead(const QSqlDatabase& db, const std::vector<LinesPlace>& places);

// Inside the saving transaction: ok when each part that had lines when read
// still has them and its lowest line still holds the values read (a
// counted part: and as many lines); else the refusal
// DocRefusal::DocumentChanged.  Ok for a document read without lines.
Result stillAsRead(const QSqlDatabase& db, const AsRead& read, const QString& title = kTitleGreskaZapisuvanje);

// The refusal of a save into what another station changed or deleted since
// it was read: kMsgDocumentChanged, the critical icon,
// DocRefusal::DocumentChanged.  For a writer that tests its own record of
// what was read (a row kept as the window read it).
Result documentChanged();

// The test of one part as a read to send (with others, or with a BEGIN) and
// what its answer says: the pieces of stillAsRead(), for a save that sends
// its reads together (the document model's check is this one).
SaveRead stillAsReadQuery(const QSqlDatabase& db, const AsRead::Part& part);
Result stillAsReadAnswer(const Flight::Answer& answer, const QString& title = kTitleGreskaZapisuvanje);

// A document model as read or last saved (Document::lowestAsRead): its key
// and the head and shared columns of its lowest stored line (nothing
// stored: not tested), for a writer that writes beside the model (rows of
// another table under the document the model holds).
AsRead asReadOf(const Document& doc);

}  // namespace dx::doc
