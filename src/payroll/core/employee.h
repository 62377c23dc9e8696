#pragma once
// The employee file (dKadrova): the boxes of the employee window as typed,
// the new employee's defaults, the next key, the ten checks of a save in
// their order, the filler of the first empty box of nine, and the writes
// (save, delete, the reset of three columns for every employee), each in
// one transaction under the user's dozPlata level.
//
//   EmployeeBoxes b = newEmployeeBoxes(shownProfCentar, firma().RabotenDatum);
//   b.kluc = QString::number(proposeEmployeeKey(db).value);
//   std::vector<BoxRefusal> r = employeeRefusals(b);   // shown in order; the focus to the last
//   fillFirstEmpty(b);
//   ResultOf<qint64> k = saveEmployee(db, rights, b, std::nullopt);   // a new row
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/box_refusal.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::payroll {

inline constexpr const char* kRightsField = "dozPlata";
inline constexpr const char* kMsgNoAccess = "Nemate dozvola za pristap do Platata";
inline constexpr const char* kMsgNoRightAdd = "Nemate dozvola za vnesuvanje vo Kadrovata Evidencija";
inline constexpr const char* kMsgNoRightChange = "Nemate dozvola za promena vo Kadrovata Evidencija";
inline constexpr const char* kMsgNoRightDelete = "Nemate dozvola za brisenje vo Kadrovata Evidencija";
inline constexpr const char* kMsgKeyTaken =
    "Taa sifra e veke zafatena.\nProverete go redosledot na sifrite.\nRacno vnesete druga sifra !!!";
inline constexpr const char* kMsgEmployeeGone = "Vraboteniot so sifra %1 ne postoi: izbrisan e od drug korisnik.";
// An employee rows name (%1 the key, %2 what names him).
inline constexpr const char* kMsgEmployeeInUse = "Vraboteniot so sifra %1 ne moze da se izbrise: go imaat %2.";
inline constexpr const char* kAskDelete = "Dali sakate da go izbrisete prikazaniot vraboten ?";
inline constexpr const char* kAskReset =
    "Dali sakate kaj site vraboteni da zapisete 0 vo osloboduvawe od pridonesi, benificiran sta` i ~len na "
    "SINDIKAT ?";
// A box of a number that holds none (%1 the box's text).
inline constexpr const char* kMsgNoNumber = "Pogresen broj: %1";

// The first date of leaving a new employee proposes.
inline const QDate kNoLeaving{2000, 1, 1};

// The boxes of the employee window as typed, in the order of the table's
// columns.
struct EmployeeBoxes {
  QString kluc, prezime, tatIme, ime, delEdinica, rbrSpisok, profCentar, licnaKarta, maticBroj, rabKniska,
      stepenKval, zanimanje, rabMesto, kolonaSloz, koefSloz, rabOdnos, vraboten, prestanok, bodRZ, bodMT, hrana,
      prevoz, mleko, banka, nacinIsplata, tekStedna, ulica, mesto, ptt, telefon, mobilen;
  bool sindikat = false;
  bool operator==(const EmployeeBoxes&) const = default;
};

// A new employee as the window clears to it: unit 1, no pension fund,
// level "5", regular employment from the work date, leaving 01-01-2000,
// job points 1, bank 1, paid in cash (3), every other box empty or 0; the
// profit centre that of the employee shown before.
EmployeeBoxes newEmployeeBoxes(const QString& profCentar, const QDate& rabotenDatum);

// The key a new employee proposes: the highest key plus 1 (1 in an empty file).
ResultOf<qint64> proposeEmployeeKey(const QSqlDatabase& db);

// The ten checks of a save, every one in order whatever the earlier found:
// key, bank, first name, surname, job points, method of payment, kind of
// employment, business unit, date of employment, date of leaving.  A box
// read as a number counts as 0 when empty or no number.
std::vector<BoxRefusal> employeeRefusals(const EmployeeBoxes& b);

// Of txtUlica, txtTatkovoIme, txtPtt, txtLicnaKarta, txtMesto, txtBodMT,
// txtHrana, txtPrevoz and txtMleko, the first that is empty gets its filler
// (three blanks, two for the father's name, "0" for the numbers): that one
// only.
void fillFirstEmpty(EmployeeBoxes& b);

// Writes the employee: `stored` nullopt adds a row under the key of the
// boxes, otherwise rewrites the row of that key (its key kept).  Refused
// without dozPlata 2 (add) or 3 (change), on a failed check (the last), a
// number box that holds no number, a key taken (kMsgKeyTaken) and a row no
// longer there.  `asRead`, given for a stored row, is the row as the window
// read it: one that another station changed since is refused with the
// kit's doc::kMsgDocumentChanged (doc::DocRefusal::DocumentChanged), nothing
// written.  The key written comes back.
ResultOf<qint64> saveEmployee(const QSqlDatabase& db, const RightsRow& rights, const EmployeeBoxes& b,
                              std::optional<qint64> stored, const EmployeeBoxes* asRead = nullptr);

// The stored employee as the boxes show it (dates "dd-mm-yyyy"); nullopt
// when there is none.
ResultOf<std::optional<EmployeeBoxes>> readEmployee(const QSqlDatabase& db, qint64 key);

// Deletes the employee (dozPlata 4); refused while rows of the pay tables
// name him (references.h), the refusal naming them.
Result deleteEmployee(const QSqlDatabase& db, const RightsRow& rights, qint64 key);

// Every employee's exemption code, beneficiary-service code and union
// membership set to 0 in one transaction (dozPlata 3); the count of
// employees comes back.
ResultOf<int> resetExemptions(const QSqlDatabase& db, const RightsRow& rights);
// Whether the user may run resetExemptions (asked before its question).
Result mayResetExemptions(const RightsRow& rights);

}  // namespace dx::payroll
