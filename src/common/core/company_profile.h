#pragma once
// The company profile: a setting of each company that selects its own
// accounts, numbering rules and proposals where the windows and postings
// differ by company.  The company database keeps it in the one row of
// dProfil; login reads it into firma().ProfilFirma.  "nova firma" writes the
// profile chosen for the new company ("ProfilOsnoven" proposed), and a user
// at level 4 of dozPristap changes it in the company's settings of the help
// window; the partner window shows it beside partner 1, the company's own
// data.  A company without the row (one of an earlier build) has the
// default profile "ProfilOsnoven".
//
//   if (isProfile(firma().ProfilFirma, kProfilJovtRek)) ...
//   msg(profileReadsNothing(firma().ProfilFirma, {kProfilQelvan, kProfilPelmora}));
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "common/core/result.h"

namespace dx {

inline constexpr const char* kProfilOsnoven = "ProfilOsnoven";
inline constexpr const char* kProfilJovtRek = "ProfilJovtRek";
inline constexpr const char* kProfilQelvan = "ProfilQelvan";
inline constexpr const char* kProfilQuMex = "ProfilQuMex";
inline constexpr const char* kProfilPelmora = "ProfilPelmora";

// Every profile a company can take, "ProfilOsnoven" first.
const QStringList& companyProfiles();
// The profile of companyProfiles() that `profil` names (case aside); empty
// for none.
QString knownProfile(const QString& profil);
inline constexpr const char* kMsgUnknownProfile = "Nepoznat profil na firmata: %1";

// The note of a run whose reading depends on the profile and that reads
// nothing under the company's one, naming it and the profiles it reads under.
inline constexpr const char* kMsgProfilNeCita =
    "Pod profilot na firmata %1 ovde ne se cita nisto (se cita samo pod %2).";
QString profileReadsNothing(const QString& profil, const QStringList& readingProfiles);

// The company's profile; "ProfilOsnoven" when it names none (or the table
// cannot be read: then *error, when given, says why).
QString readCompanyProfile(const QSqlDatabase& db, QSqlError* error = nullptr);
// Sets the company's profile (an empty text returns it to the default).
Result setCompanyProfile(const QSqlDatabase& db, const QString& profil);

// Whether the profile in force is `which` (profile names compare without
// regard to case).
bool isProfile(const QString& profil, const char* which);

}  // namespace dx
