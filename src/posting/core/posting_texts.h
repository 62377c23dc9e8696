#pragma once
// The texts of the posting window's run: its closing messages and the notes
// that name each document the run left out.
namespace dx::posting {

inline constexpr const char* kMsgRunPosted = "Uspesno proknizeni dokumenti";
// The openings of a run that left documents out or posted nothing.
inline constexpr const char* kMsgRunSomePosted = "Proknizeni dokumenti: %1 od %2";
inline constexpr const char* kMsgRunNonePosted = "Nitu eden dokument ne e proknizen.";
inline constexpr const char* kMsgRunNothingToPost = "Nema dokumenti za kontiranje: nitu eden dokument ne e proknizen.";
// A kind whose posting writes no journal: %1 the kind.
inline constexpr const char* kMsgRunKindNotPosted =
    "Dokumentite od vid %1 ne se knizat vo nalog: nitu eden dokument ne e proknizen.";
inline constexpr const char* kMsgRunZeroPrice =
    "Vo neproknizenite dokumenti, nekoj od artiklite e so nabavna cena = 0 !!!";
inline constexpr const char* kTitleRunZeroPrice = "Koregirajte gi nabavnite ceni !!!";
// Before the notes of the documents left out, one per line.
inline constexpr const char* kMsgLeftOut = "Ne se proknizeni dokumentite:";
inline constexpr const char* kMsgNoRightPost = "Nemate dozvola za kontiranje na dokumenti od Materijalno";

// The posting button refuses to run on anything but a fresh listing of the
// store and kind in the boxes.
inline constexpr const char* kMsgRunNotListed = "Prvo prikazete gi dokumentite so \"prikazi\" !!!";
inline constexpr const char* kMsgRunAlreadyRun =
    "Dokumentite od ovoj pregled se veke kontirani. Prikazete gi povtorno so \"prikazi\" !!!";
inline constexpr const char* kMsgRunBoxesChanged =
    "Magacinot ili vidot na dokument e promenet po pregledot. Prikazete gi dokumentite povtorno so \"prikazi\" !!!";
inline constexpr const char* kTitleRunRefused = "Kontiranje";
// A threshold that is not a number.
inline constexpr const char* kMsgBadThreshold = "Razlikata mora da bide broj: ";

// Notes: %1 is always the document number.
inline constexpr const char* kNoteHasJournal = "%1 - veke ima nalog %2 / %3";
// The journal is another document's: %4 its number, %5 its kind, %6 its store.
inline constexpr const char* kNoteJournalHeld =
    "%1 - nalogot %2 / %3 go ima dokumentot %4 (vid na dokument %5, deloven objekt %6)";
inline constexpr const char* kNoteLocked = "%1 - datumot %2 e vo zabranet period za knizenje";
inline constexpr const char* kNoteZeroPrice = "%1 - artikl so nabavna cena = 0";
inline constexpr const char* kNoteNoPartner = "%1 - partnerot %2 go nema vo sifrarnikot na partneri";
inline constexpr const char* kNoteTariff = "%1 - tarifa %2 nadvor od 0 do %3";
inline constexpr const char* kNoteNoLine = "%1 - prihod ili DDV na tarifa %2 nema konto za knizenje";
inline constexpr const char* kNoteStore = "%1 - magacin %2 nadvor od 0 do 30";
inline constexpr const char* kNoteStoreAccount = "%1 - magacin %2 nema konto za zaliha";
inline constexpr const char* kNoteGroupBelow1 = "%1 - grupa na artikl %2 (pomala od 1)";
inline constexpr const char* kNoteEmptyColumn = "%1 - prazna kolona %2 vo stavka %3";
inline constexpr const char* kNoteNothing = "%1 - nema iznosi za knizenje";
// %2 is the journal writer's own message.
inline constexpr const char* kNoteRefused = "%1 - %2";

}  // namespace dx::posting
