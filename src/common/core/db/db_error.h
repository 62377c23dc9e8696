#pragma once
// The database-error report: one critical message box per error, under the
// title of the operation that failed.
#include <QSqlError>
#include <QString>
#include <functional>
#include <vector>

#include "common/core/db/db.h"

namespace dx {

// Titles, one per kind of operation.
inline constexpr const char* kTitleGreskaZapisuvanje = "Greska pri zapisuvanje !!!";
inline constexpr const char* kTitleGreskaBrisenje = "Greska pri brisenje !!!";
inline constexpr const char* kTitleGreskaCitanje = "Greska pri citanje !!!";
inline constexpr const char* kTitleGreskaOdjava = "Greska pri odjava !!!";
// Labels of the error number.  "Status broj: " belongs to the delete reports
// of document windows and to the consignment check-out.
inline constexpr const char* kLabelGreskaBroj = "Greska broj: ";
inline constexpr const char* kLabelStatusBroj = "Status broj: ";

// ---- Kinds of database errors ---------------------------------------------
//
// An error is classified by the engine's code, never by its English text
// where a code is there:
//  - SQLite: the extended result code (nativeErrorCode, up to four digits),
//    e.g. 1555/2067 a key that exists, 787 a foreign key, 5/6 busy or locked;
//  - a server engine: the five-character SQLSTATE, e.g. 23505, 23503, 40P01;
//    a connection the server ended is class 08 or 57P01..57P03.
// Qt drops the code of a failed BEGIN or COMMIT; only then is SQLite's own
// fixed text of the error ("database is locked" and the like) read.  The
// client library of a server says that the connection is gone in a text of
// its own, without a code; those few texts are read too.

// The Macedonian description of a kind; empty for Other.
inline constexpr const char* kDbTextDuplicate = "Zapis so ist kluc veke postoi.";
inline constexpr const char* kDbTextInUse =
    "Zapisot se koristi vo drugi podatoci i ne moze da se izbrise ili promeni.";
inline constexpr const char* kDbTextBusy = "Bazata ja koristi drug korisnik. Obidete se povtorno.";
inline constexpr const char* kDbTextReadOnly = "Bazata e samo za citanje: promenite ne mozat da se zapisat.";
inline constexpr const char* kDbTextDiskFull = "Diskot e poln: promenite ne se zapisani.";
inline constexpr const char* kDbTextDamaged =
    "Datotekata na bazata e ostetena. Popravete ja bazata ili vratete ja zastitnata kopija.";
// A connection to the office's server that was lost or could not be opened
// again, as every read, write and opening that meets it tells it: its first
// line (%1 the server, server::where()), then what to check (the cause the
// program found, else kDbTextCheckServer), then the server's own text, when
// there is one, on a line of its own after kDbTextDetails.
inline constexpr const char* kDbTextConnectionLost =
    "Vrskata so serverot na bazite %1 e prekinata: nisto od ovaa rabota ne e zapisano.";
inline constexpr const char* kDbTextCheckServer =
    "Proverete dali serverot e vklucen i dostapen od ovoj kompjuter, pa obidete se povtorno: "
    "programata odnovo ke se povrze so serverot.";
inline constexpr const char* kDbTextDetails = "Detali: ";
QString dbErrorKindText(DbErrorKind kind);
// The driver's text of an error that says the connection is gone; the cause
// found, when one was, follows it after a line break.
inline constexpr const char* kLostDriverText = "QPSQL: connection lost";
// The first line of the lost connection's text, naming this workstation's
// server.
QString connectionLostHead();
// The whole text: the first line, `cause` (empty: kDbTextCheckServer) and
// `details` (the server's or its client library's own text; empty: none).
QString connectionLostText(const QString& cause, const QString& details);
// The server's own text as the details line gives it ("Detali: ..."), empty
// for an empty text.
QString detailsLine(const QString& engineText);

// The kind of an SQLite result code (primary or extended).
DbErrorKind sqliteErrorKind(int code);
// The kind of an SQLSTATE code.
DbErrorKind sqlStateErrorKind(const QString& sqlState);
// The kind of an error as Qt SQL reports it, from either engine.
DbErrorKind dbErrorKind(const QSqlError& e);

// The description alone (as the error report shows it after the number),
// for messages that carry no number.
QString dbErrorText(const QSqlError& e);

// The text of one error's message box.
QString greskaBazaText(const QString& label, const DbError& e);

// Shows one critical message box per error, in order, each waiting for OK;
// nothing when the list is empty.  Then runs `cancelPending` (when given),
// which drops the change the failed operation left half-done in the window.
void PrikaziGreskiBaza(const QString& title, const QString& label, const std::vector<DbError>& errors,
                       const std::function<void()>& cancelPending = {});
// The same for the one error Qt SQL reports; a QSqlError without an error is
// an empty list.
void PrikaziGreskiBaza(const QString& title, const QString& label, const QSqlError& error,
                       const std::function<void()>& cancelPending = {});
// How many database failures have been told so far (each PrikaziGreskiBaza
// that showed a box counts once): a window's change notice reads it to know
// that the user's action has told its failure already.
quint64 dbFailuresTold();

}  // namespace dx
