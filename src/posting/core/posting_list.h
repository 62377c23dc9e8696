#pragma once
// The comparison list of the posting window: for every stock document of
// one store, kind and period, its stock total (at purchase or at sale
// price) beside the total its journal holds on the control account.  Two
// grouped reads (the documents, the journals) matched through a map; the
// rows keep their amounts as money for the run, which never reads the shown
// text back.
//
//   ListSelection s{.magacin = 1, .vidDok = 41, .od = od, .doDatum = do_, .nabavna = false,
//                   .konto = "12000", .prag = Money::fromDenars(1)};
//   ResultOf<Listing> l = buildList(bazaFirma(), ctx.profil, s);
//   if (!reportResult(l)) return;           // store, kind or allowed kinds
//   ctx.VidNalog = l.value.vidNalog;
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "posting/core/posting_run.h"

namespace dx::posting {

inline constexpr const char* kMsgBadStore = "Molam odberete magacin !!!";
inline constexpr const char* kTitleBadStore = "Pogresen magacin";
inline constexpr const char* kMsgBadKind = "Molam odberete vid dokument !!!";
inline constexpr const char* kTitleBadKind = "Pogresen vid dokument";
inline constexpr const char* kMsgKindNotPosted = "Moze da Knizite: 1-Priemnici   3-Povratnici   41/42/43/44/47/48/53 !!!";

// A store's or a kind's row by its key: its name (and the kind's journal
// kind in `extra`).  Not found in a list that has rows is a wrong code; an
// empty list skips the test (listEmpty).
struct CodeName {
  bool listEmpty = false;
  bool found = false;
  QString name, extra;
};
ResultOf<CodeName> lookupStore(const QSqlDatabase& db, int store);
ResultOf<CodeName> lookupKind(const QSqlDatabase& db, int kind);
// The store and the kind of a listing's boxes: a wrong store refused with
// `badStore`, a wrong kind with `badKind` (the window's messages).
struct StoreAndKind {
  CodeName store, kind;
};
ResultOf<StoreAndKind> lookupStoreAndKind(const QSqlDatabase& db, int store, int kind, const char* badStore,
                                          const char* badKind);

// The kinds the window lists and posts.
bool isListedKind(int kind);

// ---- the control account -------------------------------------------------------------

// The defaults when the kind box is left: the account (unchanged when no
// rule gives one) and the option (nabavna: purchase prices).
void kindBoxDefaults(int store, int kind, const QString& profil, QString& konto, bool& nabavna);
// The defaults a listing applies unless the user typed the account.
void listingDefaults(int store, int kind, const QString& profil, QString& konto, bool& nabavna);

// ---- the list ------------------------------------------------------------------------

struct ListSelection {
  int magacin = 0;
  int vidDok = 0;
  QDate od, doDatum;
  bool nabavna = true;  // compare at purchase prices (else at sale prices)
  QString konto;        // the control account, compared without trailing blanks
  Money prag = Money::fromDenars(1);  // differences up to it are not listed
};

struct ListRow {
  QString brojDok;
  Money iznosMater;
  Money iznosNalog;  // 0 when no journal was found
  QString brojNalog;  // the journal's number; empty when none was found
};

struct Listing {
  QString magacinIme, vidDokOpis;
  QString vidNalog;  // the journal kind the documents are posted under
  std::vector<ListRow> rows;
  Money vkupnoMater, vkupnoNalog;
  // The documents of the list as the run takes them.
  std::vector<ListedDoc> listed() const;
};

// Refused (with the store's, the kind's or the allowed kinds' message) when
// the store or kind is not in its list or the kind is not posted here.
ResultOf<Listing> buildList(const QSqlDatabase& db, const QString& profil, const ListSelection& s);

}  // namespace dx::posting
