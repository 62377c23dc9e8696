#pragma once
// A cash receipt or payment: the settings in which the two windows differ,
// the row as the boxes give it, its save and the parameters of its slip.
//
//   const CashSideDef& def = cashSide(CashSide::Receipts);
//   CashDocument d = ...;                         // from the boxes
//   Result r = saveCashDocument(bazaFirma(), def, d, cashLevel());
//   if (r) printSlip(def, d, ...);
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <vector>

#include "common/core/money.h"
#include "common/core/numbering.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx::cashdesk {

using numbering::CashSide;

// One option of the VAT frame and the rate it stores in blaZatvVid.
struct VatOption {
  const char* name;
  const char* caption;
  int rate;
};

// The settings of one side of the cash-document window.
struct CashSideDef {
  CashSide side;
  const char* window;        // "frmKasaPrimi"
  const char* caption;       // window title
  int widthTw, heightTw;
  const char* suffix;        // "/KP"
  int kindMin, kindMax;      // the kinds of the side
  int defaultKind;           // the kind the window opens on
  int desk1Kind;             // the kind entering the kind box sets on desk 1
  std::uint8_t caller;       // PovikuvacOpsto of its lists
  const char* kindLabel;     // "vid kasa primi"
  const char* numberLabel;   // "Kasa Primi broj:"
  const char* partnerLabel;  // "uplateno od:"
  const char* rangeMessage, *rangeTitle;  // a kind of the other side at the number box
  const char* badDateOnLeave;            // the date box left with no date
  const char* badDateAtJournal;          // the journal box entered with no date; null: none
  const char* printQuestion;
  const char* slipTemplate;
  // The VAT frame: its caption, options and the one chosen at opening.
  const char* vatFrame;
  std::vector<VatOption> vatOptions;
  int vatDefault;
  bool vatAlways;              // the rate is stored on every document (else: desk 1, kind 11 only)
  // Differences of the payment window.
  bool partnerEnteredEmpties;  // entering the partner box empties it
  bool cashEnteredEmpties;     // entering the cash box empties it
  bool descriptionFollowsPartner;  // entering the description box looks the partner up again
  bool basisFromKindFound;     // the kind found puts five blanks and its name into the basis
  bool amountCheckKeepsFocus;  // a failing amount check leaves the focus where it is
  bool zeroNumberRefused;      // a number whose value is not above 0 is refused (both sides: a number
                               // box without a number is no number to store)
};

const CashSideDef& cashSide(CashSide side);

// The desk the window opens on.
inline constexpr int kDefaultDesk = 2;

// The texts of the window.
inline constexpr const char* kMsgTaken =
    "Toj broj kasa primi e veke zafaten.\r\nProverete go redosledot.\r\nRacno vnesete grug broj kasa primi !!!";
inline constexpr const char* kMsgNumbersUsedUp =
    "Brojot na kasa primi/isplati ne moze da bide pogolem od 99999.\r\nRacno vnesete drug broj !!!";
inline constexpr const char* kMsgNoRightWrite = "Nemate dozvola za vnes vo Blagajnata !!!";
inline constexpr const char* kMsgKindOutOfRange = "Vidot na dokumentot ne e od ovaa strana na blagajnata: %1 !!!";
inline constexpr const char* kMsgBadNumber = "Brojot na dokumentot mora da bide pogolem od 0 !!!";
inline constexpr const char* kMsgBadAmount = "Pogresen iznos: %1";
inline constexpr const char* kMsgBadJournal = "Pogresen broj na blagajnicki dnevnik: %1";
inline constexpr const char* kMsgBadDate = "Pogresen datum: %1";
inline constexpr const char* kTitleWrite = "Greska pri zapisuvanje !!!";

// One check of the save that failed: its number, message, title and box.
struct Check {
  int number;
  const char* text;
  const char* title;
  const char* focus;
};
// The checks before a save, in their order (numbers 1, 2, 3, 4 and 7).
const std::vector<Check>& saveChecks();

// The row of a cash document.
struct CashDocument {
  int desk = 0;
  int kind = 0;
  QString broj;
  int dnevnik = 0;
  QDate datum;
  qint64 partner = 0;
  qint64 patnik = 0;
  QString opis;
  QString osnov;
  Money denari, cekovi;
  QString konto;
  int zatvVid = 1;
  QString zatvDok = QStringLiteral(" ");  // a text kept with the document
};

// Saves the document as a new row in one transaction: the cash level 2, the
// kind of the side, a number above 0 where the side asks it, the month open
// for posting, the desk, kind, partner, business unit (0: none) and account
// (empty: none) in their code lists (codelists/core/code_lists.h) and the
// number free in the desk, tested as the data stands;
// a receipt's empty description takes the partner's name.  Refused or failed: nothing written.
Result saveCashDocument(const QSqlDatabase& db, const CashSideDef& def, CashDocument doc, int level);

// Writes the document as a new row with no check of its own (its profit
// centre one blank, in denars): for a writer that has made its checks
// inside its own transaction (the take-over of a client's cash books).
Result insertCashDocument(const QSqlDatabase& db, const CashDocument& doc);

// The report parameters and selection of the slip of a stored document.
report::Params slipParams(int desk, int kind, const QString& broj, const QString& deskName, const QString& kindName);
inline constexpr const char* kSlipFormula =
    "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaBrojDokument} = {Naslov.Tekst1}";

}  // namespace dx::cashdesk
