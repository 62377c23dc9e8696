#pragma once
// The article-group alignment ("Prilagoduvanje na grupite na artikli vo
// Materijalno (site magacini)"): every stock line of dMater, in every store
// and kind, posted or not, takes the group its article has in the catalogue
// now.  For the administrator it also gives the sales-invoice lines (kind
// 41) and the customer journal lines (accounts beginning with "1200") the
// business unit their partner has in the partner register.
//
// It runs as a few set-based statements in one transaction, and leaves, and
// counts for the closing message,
//   - the lines dated in a month closed for posting (a stock line by its
//     date, a journal line by its journal or document date);
//   - the stock lines whose article is not in the catalogue;
//   - the kind-41 lines and the journal lines whose partner is not in the
//     partner register (the journal's partners are named one by one).
// It needs level 3 (change) of dozSostojbaMat.
//
//   ResultOf<AlignmentOutcome> r = prilagodiGrupi(bazaFirma(), firma().DozvoliKorisnik, isAdministrator());
//   if (!reportResult(r)) return;
//   msgBox(alignmentMessage(r.value), MsgIcon::Information);
#include <QSqlDatabase>
#include <QString>
#include <utility>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::posting {

inline constexpr const char* kAlignRightsField = "dozSostojbaMat";
inline constexpr int kAlignLevel = 3;
inline constexpr const char* kMsgNoRightAlign =
    "Nemate dozvola za promena na grupite na artiklite vo Materijalnoto";
inline constexpr const char* kMsgAlignDone = "Zavrsi";
inline constexpr const char* kMsgAlignSome = "Promeneti stavki: %1 od %2";
inline constexpr const char* kMsgAlignNone = "Nitu edna stavka ne e promeneta.";
inline constexpr const char* kMsgAlignNothing = "Site stavki se veke usoglaseni so sifrarnicite: nisto ne e promeneto.";
inline constexpr const char* kMsgAlignLeftOut = "Ostaveni stavki:";

// What one run did and what it left.
struct AlignmentOutcome {
  // Every user: the groups of the stock lines.
  int grupi = 0;               // lines given their article's present group
  int grupiZabraneti = 0;      // lines of a locked month left with another group
  int bezArtikal = 0;          // lines whose article is not in the catalogue
  // The administrator: business units.
  bool administrator = false;  // the two steps below ran
  int fakturi = 0;             // kind-41 lines given their partner's unit
  int fakturiZabraneti = 0;    // kind-41 lines of a locked month left with another unit
  int fakturiBezPartner = 0;   // kind-41 lines whose partner is not in the register
  int nalozi = 0;              // journal lines given their partner's unit
  int naloziZabraneti = 0;     // journal lines of a locked month left with another unit
  // The partners of journal lines missing from the register, in their
  // order, each with the number of its lines.
  std::vector<std::pair<qint64, int>> naloziBezPartner;
};

// Runs the alignment on `db`; the administrator steps when `administrator`.
// Refused below level 3 of dozSostojbaMat; a database failure writes
// nothing.
ResultOf<AlignmentOutcome> prilagodiGrupi(const QSqlDatabase& db, const RightsRow& rights, bool administrator);

// The closing message: "Zavrsi" over a run that left nothing it should
// change; else how many lines it changed of how many, or why none; then
// what was changed and the lines left, with their reasons.
QString alignmentMessage(const AlignmentOutcome& outcome);

}  // namespace dx::posting
