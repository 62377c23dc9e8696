#pragma once
// The posting context of the posting window: what the comparison list, the
// posting run and the posting procedures share.  One object per window,
// alive while the window is open; the list sets the selection, the run sets
// the flags, and each procedure the head of the document it posts.
//
//   PostingContext ctx;
//   ctx.profil = firma().ProfilFirma;
//   ctx.magacin = 3; ctx.vidDok = 41;           // the boxes at the press
//   ctx.VidNalog = "F";                         // set again by each listing
//   RunOutcome out = postListed(bazaFirma(), firma().DozvoliKorisnik, ctx, listed);
#include <QDate>
#include <QString>

#include "common/core/money.h"

namespace dx::posting {

// ---- company profiles read by the postings ----------------------------------------

inline constexpr const char* kProfilPelmora = "ProfilPelmora";
inline constexpr const char* kProfilZumRak = "ProfilZumRak";
inline constexpr const char* kProfilVyxTarn = "ProfilVyxTarn";
inline constexpr const char* kProfilJovtRek = "ProfilJovtRek";
inline constexpr const char* kProfilPraxo = "ProfilPraxo";
inline constexpr const char* kProfilSovrel = "ProfilSovrel";
inline constexpr const char* kProfilQapsend = "ProfilQapsend";
inline constexpr const char* kProfilXelupant = "ProfilXelupant";

// One line of a stock document as the postings read it (dMater).
struct DocRow {
  int magacin = 0;
  int vidDok = 0;
  QString brojDok;
  int stavka = 0;
  QDate datum, dospeva;
  qint64 partner = 0;
  qint64 patnik = 0;
  QString orgDokum;
  QString artikal;
  double kolicina = 0;
  qint64 grupa = 0;
  Money faktCena, prodazna, danok, devCena;
  qint64 tarifa = 0;
  double procent = 0;
  // The first column the postings read that holds no value; empty when
  // every one has its value.
  QString emptyColumn;
};

struct PostingContext {
  // The company profile, read when the window opens and at every run.
  QString profil = QStringLiteral("ProfilOsnoven");
  bool is(const char* profile) const;

  // ---- the selection -------------------------------------------------------------
  int magacin = 0;  // the store box, read as a whole number
  int vidDok = 0;   // the kind box, read as a number
  QDate DatumOd, DatumDo;  // the period of the last listing
  // The journal kind of the listed kind: "F" when the window opens, then
  // the kind's own (dokVidNalog, or the one its procedure writes); a
  // procedure that posts under a kind of its own leaves it here.
  QString VidNalog = QStringLiteral("F");
  QString KontoKontrola;  // the control account of the list

  // ---- the run's flags -------------------------------------------------------------
  bool Storno = false;        // amounts stored negated (returns, cancelled bills)
  bool SamoTrosok = false;    // the sales posting writes only the cost side, under "FM"
  bool StokaPoGrupa = false;  // stock accounts by article group; unit 50 on balancing lines
  bool CeniVoRed = true;      // false: the last document was refused for a zero purchase price

  // ---- the document being posted ---------------------------------------------------
  qint64 BrojNalog = 0;
  int MagacinDok = 0;
  QDate DatumDok, DatumDospevanje;
  qint64 PartnerDok = 0;
  qint64 PatnikDok = 0;
  QString BrojDok;
  QString OrgDokument;

  // Works out SamoTrosok and StokaPoGrupa from the profile (each run).
  void setRunFlags();
  // Takes the head from the document's first line.
  void readHead(const DocRow& first);
};

}  // namespace dx::posting
