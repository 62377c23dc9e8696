#pragma once
// The copy of one municipality's contribution rates (dOpstinPrid) out of
// another company database into a municipality of the open company: the
// source opened for reading only on a connection of its own, its rows added
// as the target municipality's with their two payment accounts rebuilt for
// it, pairs the target has already left out and named, all in one
// transaction.
//
//   RateCopy c{path, 182, 183};
//   ResultOf<RateCopyOutcome> r = copyRates(db, rights, c);   // r.value.copied rows added
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::payroll {

inline constexpr const char* kRateCopyWindow = "frmKopiPridonesi";
inline constexpr const char* kRateCopyCaption = "Kopiranje Pridonesi ";
inline constexpr const char* kRateCopyTitle = "Kopiranje pridonesi";
inline constexpr const char* kMsgRateCopyNoSource = "Molam odberete od koja Godina/Firma da se prenese sostojbata !!!";
inline constexpr const char* kMsgRatesNotCopied = "Pridonesite NE se kopirani";
inline constexpr const char* kMsgRatesCopied = "Uspesno kopirani pridonesi";
inline constexpr const char* kMsgNoSuchMunicipality = "NEMA TAKVA OP[TINA";
inline constexpr const char* kMsgNoCompanyOpen = "Molam zadil`itelno odberete vo koja firma ke vrsite prenos";
inline constexpr const char* kTitleNoCompanyOpen = "PRVO odberete FIRMA !!!";
inline constexpr const char* kMsgRateCopyNoRight = "Nemate dozvola za kopiranje na pridonesite";
inline constexpr const char* kMsgRateSourceNotCompany =
    "Izbranata datoteka ne e baza na firma: vo nea nema pridonesi po opstini.\nPridonesite NE se kopirani";
inline constexpr const char* kMsgRateSourceEmpty = "Vo izbranata firma nema pridonesi za opstinata %1.";
// A contribution the target municipality has already (%1 the code, %2 the
// municipality).
inline constexpr const char* kMsgRateSkipped = "Pridones so sifra %1: opstinata %2 veke go ima";

// PovikuvacNalog of the two municipality boxes.
inline constexpr std::uint8_t kCallerFromMunicipality = 78;
inline constexpr std::uint8_t kCallerToMunicipality = 79;

enum class RateCopyRefusal { NoRight, NoMunicipality, NoSource, NotCompany };

struct RateCopy {
  QString sourcePath;  // the company database the rates come from
  qint64 from = 0;     // its municipality
  qint64 to = 0;       // the open company's municipality that gets them
};

struct RateCopyOutcome {
  int found = 0;                // rows of the source municipality
  int copied = 0;               // rows added
  std::vector<qint64> skipped;  // contributions the target had already
};

// A payment account for municipality `to`: the first four characters of the
// source account, the code, its last six characters (all of a shorter one;
// a missing one gives the code alone).
QString rebuildPaymentAccount(const QVariant& source, qint64 to);

// The name of a municipality of the open company (dOpstina), nullopt when
// there is none with the code.
ResultOf<std::optional<QString>> municipalityName(const QSqlDatabase& db, qint64 code);

// Copies (dozPlata 2).  Refused when either municipality is not in the
// open company's list, without a source, and for a file that cannot be
// opened or holds no rates table.  A source without rows of the
// municipality copies nothing (found 0).
ResultOf<RateCopyOutcome> copyRates(const QSqlDatabase& db, const RightsRow& rights, const RateCopy& copy);

// What the copy tells the user, through the closing text of the copy: all
// copied, some (and the pairs left out), none, or a source without rows of
// the municipality.
QString rateCopyReport(const RateCopyOutcome& outcome, const RateCopy& copy);

}  // namespace dx::payroll
