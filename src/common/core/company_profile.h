#pragma once
// The company profile: a setting of each company that selects its own
// accounts, numbering rules and proposals where the windows and postings
// differ by company.  The company database keeps it in the one row of
// dProfil; login reads it into firma().ProfilFirma.  A company without the
// row (every company created by this program until its set-up names
// another) has the default profile "ProfilOsnoven".
//
//   if (isProfile(firma().ProfilFirma, kProfilJovtRek)) ...
#include <QSqlDatabase>
#include <QString>

#include "common/core/result.h"

namespace dx {

inline constexpr const char* kProfilOsnoven = "ProfilOsnoven";
inline constexpr const char* kProfilJovtRek = "ProfilJovtRek";
inline constexpr const char* kProfilQelvan = "ProfilQelvan";
inline constexpr const char* kProfilQuMex = "ProfilQuMex";
inline constexpr const char* kProfilPelmora = "ProfilPelmora";

// The company's profile; "ProfilOsnoven" when it names none (or the table
// cannot be read: then *error, when given, says why).
QString readCompanyProfile(const QSqlDatabase& db, QSqlError* error = nullptr);
// Sets the company's profile (an empty text returns it to the default).
Result setCompanyProfile(const QSqlDatabase& db, const QString& profil);

// Whether the profile in force is `which` (profile names compare without
// regard to case).
bool isProfile(const QString& profil, const char* which);

}  // namespace dx
