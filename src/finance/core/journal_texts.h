#pragma once
// The messages, titles and templates of the journal windows.
namespace dx::finance {

// Journal entry: header.
inline constexpr const char* kMsgNoNumber = "Molam vnesete broj na nalog";
inline constexpr const char* kTitleNoNumber = "POGRESEN BROJ NA NALOG !!!";
inline constexpr const char* kTitleNoKind = "POGRESEN VID NA NALOG !!!";
inline constexpr const char* kMsgBadDate = "Pogresen datum: ";
// The journal review's redate: an answer that is no date.
inline constexpr const char* kMsgBadRedate = "Pogresen datum na nalog";
// Journal entry: line boxes.
inline constexpr const char* kMsgAccountNotPosting = "Toa konto ne e dozvoleno za knizenje !!!";
inline constexpr const char* kMsgNoAccount = "Molam vnesete konto";
inline constexpr const char* kTitleNoAccount = "POGRESNO KONTO !!!";
inline constexpr const char* kMsgNoPartner = "Molam vnesete deloven partner";
inline constexpr const char* kTitleNoPartner = "POGRESEN DELOVEN PARTNER !!!";
inline constexpr const char* kMsgBadDocumentDate = "Pogresen datum na dokumentot: ";
inline constexpr const char* kMsgBadDocDate2 = "Pogresen datum na dokument: ";
inline constexpr const char* kMsgBadDueDate = "Pogresen datum na dospevanje: ";
inline constexpr const char* kMsgNoDenarAmount = "Molam vnesete denarski IZNOS vo Dolzi ili vo Pobaruva";
inline constexpr const char* kMsgLineMissing1 = "Stavka so broj: ";
inline constexpr const char* kMsgLineMissing2 = "  ne postoi vo toj nalog !!!";
// Journal entry: buttons.
inline constexpr const char* kMsgNoAmount = "Molam vnesete iznos vo Dolzi ili Pobaruva";
inline constexpr const char* kMsgAskDeleteLine = "Dali sakate da ja izbrisete prikazanata stavka ?";
inline constexpr const char* kMsgLineDeleted = "Uspesno izbrisana stavka";
inline constexpr const char* kCaptionEntryExit = "otka`i se";

// Menu refusals.
inline constexpr const char* kMsgNoAccessJournals = "Nemate dozvola za pristap do Nalozite za knizenje";

// Templates.
inline constexpr const char* kTemplateNalPrikaz = "J:\\Dizivevaz\\crNalPrikaz.rpt";
inline constexpr const char* kTemplateNalPregled = "j:\\Dizivevaz\\crNalPregled.rpt";
inline constexpr const char* kTemplateNalPreglOtv = "j:\\Dizivevaz\\crNalPreglOtv.rpt";
inline constexpr const char* kTemplateNalPrikazGrupa = "j:\\Dizivevaz\\crNalPrikazGrupa.rpt";
inline constexpr const char* kTemplateNalPrikazReview = "j:\\Dizivevaz\\crNalPrikaz.rpt";

}  // namespace dx::finance
