#pragma once
// The database-error report: one critical message box per error, under the
// title of the operation that failed.
#include <QSqlError>
#include <QString>
#include <functional>
#include <vector>

#include "common/core/db.h"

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

}  // namespace dx
