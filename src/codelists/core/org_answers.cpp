// The answer tables of the organisation code lists: what a pick in each list
// window writes into the windows that asked, and what the document-kind entry
// window hands back when it is left.
#include "codelists/core/orglists.h"
#include "common/core/codelist/answer_rows.h"

namespace dx::codelists {

using codelist::answerRows;

// Twenty-one windows, 28 codes; three document windows also take the unit's
// profit centre.
AnswerTable patnikAnswers() {
  return answerRows(
      {
          {Caller::Nalog, 10, "frmKniga", "txtPatnik", "lblPatnik", "txtKontoVk"},
          {Caller::Nalog, 11, "frmNalog", "txtPatnik", "lblDelEdinica", "txtOpis"},
          {Caller::Nalog, 20, "frmKnigaQelvan", "txtPatnik", "lblPatnik", "txtKontoVk"},
          {Caller::Sifrarnik, 1, "frmDelPar", "txtPatnik", "lblImePatnik", ""},
          {Caller::Kartica, 1, "frmKartPatnik", "txtPatnik", "lblImePatnik", ""},
          {Caller::Kartica, 2, "frmKartPatnik", "txtPatnikK", "lblImePatnikK", ""},
          {Caller::Kartica, 3, "frmFinKartica", "txtPatnik", "", "cmdPregled"},
          {Caller::Kartica, 4, "frmSpecKartPatnik", "txtPatnik1", "lblImeProf1", "txtPatnik2"},
          {Caller::Kartica, 5, "frmSpecKartPatnik", "txtPatnik2", "lblImeProf2", "cmdPregled"},
          {Caller::IOS, 2, "frmDospeanost", "txtPatnik", "lblPatnik", "cmdPregled"},
          {Caller::IOS, 11, "frmIOSPatnik", "txtPatnik", "lblImePatnik", "txtPatnikK"},
          {Caller::IOS, 12, "frmIOSPatnik", "txtPatnikK", "lblImePatnikK", "txtKonto"},
          {Caller::Kartica, 77, "frmGlKniga", "txtProekt1", "lblProekt1", "txtProekt2"},
          {Caller::Kartica, 78, "frmGlKniga", "txtProekt2", "lblProekt2", "cmdPregled"},
          {Caller::Kartica, 80, "frmDDVQelvan", "txtProekt1", "lblProekt1", "txtProekt2"},
          {Caller::Kartica, 81, "frmDDVQelvan", "txtProekt2", "lblProekt2", "cmdPregled"},
          {Caller::Izvestaj, 100, "frmProdProfCentar", "txtPatnik", "lblPatnik", "txtViddok"},
          {Caller::FakturaMag, 1, "frmFakturaMag", "txtPatnik", "lblImePatnik", "txtZabeleska", "txtProfCentar"},
          {Caller::Faktura, 1, "frmFaktMat", "txtPatnik", "lblPatnik", "txtZabeleska", "txtProfCentar"},
          {Caller::PriemPreglMat, 105, "frmKopirajMag", "txtPatnik", "lblImePatnik", "txtPrevoznik", "txtProfCentar"},
          {Caller::Promeni, 56, "frmPromeniMag", "txtPatnik", "lblPatnik", "txtProf"},
          {Caller::FaktPregled, 1, "frmFaktPregled", "txtPatnik", "lblPatnik", "txtProfCentar"},
          {Caller::Opsto, 83, "frmMISpoMesec", "txtProekt1", "lblProekt1", "txtProekt2"},
          {Caller::Opsto, 84, "frmMISpoMesec", "txtProekt2", "lblProekt2", "txtKurs"},
          {Caller::Opsto, 81, "frmPSbilansi", "txtDel1", "", ""},
          {Caller::Opsto, 82, "frmPSbilansi", "txtDel2", "", ""},
          {Caller::Opsto, 101, "frmKasaPrimi", "txtDelEdinica", "lblDelEdin", "txtDatum"},
          {Caller::Opsto, 102, "frmKasaIsplati", "txtDelEdinica", "lblDelEdin", "txtDatum"},
      },
      {"patKluc", "patIme", "patProfCentar"});
}

AnswerTable profCentarAnswers() {
  return answerRows(
      {
          {Caller::Opsto, 4, "frmKadrova", "txtProfCentar", "lblProf", ""},
          {Caller::Opsto, 17, "frmPlaKontrola", "txtProfCentar", "lblProf", ""},
          {Caller::OsnSr, 2, "frmOsnSr", "txtProfCentar", "lblProf", "txtProfCentar"},
          {Caller::Promeni, 56, "frmPromeniMag", "txtProf", "lblProf", "txtProf"},
          {Caller::FaktPregled, 1, "frmFaktPregled", "txtProfCentar", "", "cmdPrikazi"},
          // The business-unit window's "..." beside its profit-centre box.
          {Caller::Sifrarnik, 3, "frmPatnik", "txtProf", "txtProfIme", "txtProf"},
      },
      {"prfKluc", "prfNaziv"});
}

// Sixty-three windows, 69 rows over 14 caller codes, in the order they are tested:
// PovikuvacOpsto twice (55 near the top, 77 last); 54 before 53, 56 before
// 55, 105 before 104.  The two workbook imports take the code alone.
AnswerTable delobjAnswers() {
  AnswerTable t = answerRows(
      {
          {Caller::Nivelacija, 1, "frmNivelacija", "txtSifMag", "txtImeMag", "txtBrojDok"},
          {Caller::Nivelacija, 2, "frmNivelPregl", "txtSifMag", "txtImeMag", ""},
          {Caller::Nivelacija, 3, "frmVcitajExcelMat", "txtSifMag", "", "txtVidDok"},
          {Caller::Nivelacija, 4, "frmVcitajExcelUvoz", "txtSifMag", "", "txtVidDok"},
          {Caller::Opsto, 55, "frmNabavnaCena", "txtSifMag", "lblMagacin", "txtDatPoc"},
          {Caller::Faktura, 1, "frmFaktMat", "txtSifMag", "txtImeMag", "txtVidDok"},
          {Caller::Faktura, 2, "frmUgoProdazba", "txtSifMag", "txtImeMag", "txtVidDok"},
          {Caller::Proizvodstvo, 50, "frmTrebuvanje", "txtMagDava", "txtImeMagDava", ""},
          {Caller::Proizvodstvo, 51, "frmTrebuvanje", "txtMagPrima", "txtImeMagPrima", ""},
          {Caller::Proizvodstvo, 54, "frmPrenosnica", "txtMagDava", "txtImeMagDava", ""},
          {Caller::Proizvodstvo, 53, "frmPrenosnica", "txtMagPrima", "txtImeMagPrima", ""},
          {Caller::Proizvodstvo, 56, "frmPrenMP", "txtMagDava", "txtImeMagDava", ""},
          {Caller::Proizvodstvo, 55, "frmPrenMP", "txtMagPrima", "txtImeMagPrima", ""},
          {Caller::Proizvodstvo, 64, "frmUgoPrenosnica", "txtMagDava", "txtImeMagDava", ""},
          {Caller::Proizvodstvo, 65, "frmUgoPrenosnica", "txtMagPrima", "txtImeMagPrima", ""},
          {Caller::Proizvodstvo, 61, "frmTrebPregl", "txtSifMag", "txtImeMag", ""},
          {Caller::Proizvodstvo, 62, "frmPrenosPregl", "txtSifMag", "txtImeMag", ""},
          {Caller::Proizvodstvo, 71, "frmProizvodstvo", "txtMagDava", "txtImeMagDava", ""},
          {Caller::Proizvodstvo, 72, "frmProizvodstvo", "txtMagPrima", "txtImeMagPrima", ""},
          {Caller::Proizvodstvo, 73, "frmProizvSecenje", "txtMagPrima", "txtImeMagPrima", ""},
          {Caller::Proizvodstvo, 73, "frmUgoPoluProizvod", "txtMagacin", "txtImeMagDava", ""},
          {Caller::Proizvodstvo, 74, "frmProizvSecenje", "txtMagDava", "txtImeMagDava", ""},
          {Caller::Proizvodstvo, 81, "frmProizPregl", "txtSifMag", "txtImeMag", ""},
          {Caller::Proizvodstvo, 82, "frmProizvSecenjePregl", "txtSifMag", "txtImeMag", ""},
          {Caller::Lager, 10, "frmTrgPriMag", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 1, "frmLagerLista", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 2, "frmPoVidDokument", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 3, "frmLagerKons", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 4, "frmUgoLagerLista", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 5, "frmTrgMalo", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 6, "frmLagerListaProd", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 7, "frmMatKarticaProd", "txtMagacin", "lblImeMagacin", "txtDatPoc"},
          {Caller::Izvestaj, 8, "frmUgoKartica", "txtMagacin", "lblImeMagacin", "txtDatPoc"},
          {Caller::Izvestaj, 9, "frmPopis", "txtMagacin", "lblImeMagacin", "txtDatPoc"},
          {Caller::Izvestaj, 10, "frmMatKarticaKons", "txtMagacin", "lblImeMagacin", "txtDatPoc"},
          {Caller::Izvestaj, 11, "frmMatKartica", "txtMagacin", "lblImeMagacin", "txtDatPoc"},
          {Caller::Izvestaj, 12, "frmMatMETG", "txtMagacin", "lblImeMagacin", "txtDatPoc"},
          {Caller::Izvestaj, 20, "frmMatFin", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 21, "frmVevEza", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 22, "frmMagMat", "txtMagacin1", "lblMagacin1", ""},
          {Caller::Izvestaj, 23, "frmMagMat", "txtMagacin2", "lblMagacin2", ""},
          {Caller::Izvestaj, 24, "frmMatMag", "txtMagacin2", "lblMagacin2", ""},
          {Caller::Izvestaj, 25, "frmMatMag", "txtMagacin1", "lblMagacin1", ""},
          {Caller::Izvestaj, 28, "frmKontrolaMatMat", "txtMagacin1", "lblMagacin1", ""},
          {Caller::Izvestaj, 29, "frmKontrolaMatMat", "txtMagacin2", "lblMagacin2", ""},
          {Caller::Izvestaj, 26, "frmKnizi", "txtMagacin1", "lblMagacin1", ""},
          {Caller::Izvestaj, 27, "frmKnizi1", "txtMagacin1", "lblMagacin1", ""},
          {Caller::Izvestaj, 51, "frmUgoKniga", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 89, "frmProdPoGrupa", "txtMagacin", "lblImeMagacin", "cmdPregled"},
          {Caller::Izvestaj, 91, "frmProdLanciZbirno", "txtMagacin", "lblImeMagacin", "cmdPregled"},
          {Caller::Izvestaj, 94, "frmProdLanci", "txtMagacin", "lblImeMagacin", "cmdPregled"},
          {Caller::Izvestaj, 95, "frmProdArtikal", "txtMagacin", "lblImeMagacin", "cmdPregled"},
          {Caller::Izvestaj, 96, "frmProdKupuvac", "txtMagacin", "lblImeMagacin", "cmdPregled"},
          {Caller::Izvestaj, 97, "frmProdPoArtikli", "txtMagacin", "lblImeMagacin", "cmdPregled"},
          {Caller::Izvestaj, 99, "frmProdProfCentar", "txtMagacin", "lblImeMagacin", "cmdPregled"},
          {Caller::Izvestaj, 100, "frmLagerMag", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 101, "frmNabavkaLZ", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 102, "frmNabavkaInterval", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 103, "frmKartMETGmag", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 105, "frmKartProdMat", "txtMagacin", "lblImeMagacin", "txtSifDob"},
          {Caller::Izvestaj, 104, "frmKartProdazba", "txtMagacin", "lblImeMagacin", ""},
          {Caller::FaktPreglMat, 1, "frmFaktPreglMat", "txtSifMag", "txtImeMag", ""},
          {Caller::FaktPreglMat, 2, "frmUgoProdazbaPregl", "txtSifMag", "txtImeMag", ""},
          {Caller::FaktPreglMat, 15, "frmProdPriMag", "txtSifMag", "txtImeMag", ""},
          {Caller::FakturaMag, 1, "frmFakturaMag", "txtSifMag", "txtImeMag", "txtVidDok"},
          {Caller::FaktPregled, 1, "frmFaktPregled", "txtSifMag", "txtImeMag", ""},
          {Caller::PriemMag, 1, "frmPriemMag", "txtSifMag", "txtImeMag", "txtVidDok"},
          {Caller::Priem, 1, "frmPriemMat", "txtSifMag", "txtImeMag", "txtVidDok"},
          {Caller::Priem, 2, "frmUgoPriem", "txtSifMag", "txtImeMag", "txtVidDok"},
          {Caller::PriemPreglMat, 1, "frmPriemPreglMat", "txtSifMag", "txtImeMag", ""},
          {Caller::PriemPreglMat, 1, "frmUgoPriemPregl", "txtSifMag", "txtImeMag", ""},
          {Caller::PriemPreglMat, 102, "frmKopiraj", "txtSifMag", "lblImeDel", ""},
          {Caller::PriemPreglMat, 105, "frmKopirajMag", "txtSifMag", "lblImeDel", ""},
          {Caller::PriemProd, 1, "frmPriemProd", "txtSifMag", "txtImeMag", ""},
          {Caller::PriemProd, 2, "frmDnevenPazar", "txtSifMag", "txtImeMag", ""},
          {Caller::PriemProdPregl, 1, "frmPriemProdPregl", "txtSifMag", "txtImeMag", ""},
          {Caller::Opsto, 77, "frmPSmaterijalno", "txtSifMag", "lblSifMag", ""},
          {Caller::Izvestaj, 110, "frmCenaCinenje", "txtMagacin", "lblImeMagacin", ""},
          {Caller::Izvestaj, 13, "frmCenaCinenjeKartica", "txtMagacin", "lblImeMagacin", "txtDatPoc"},
          {Caller::Izvestaj, 13, "frmMagKartica", "txtMagacin", "lblImeMagacin", ""},
      },
      {"delKluc", "delIme"});
  // The valuation price card and the warehouse article card share a code:
  // each is answered only when it asked.
  // So do the block cutting and the outlet semi-products.
  for (PickAnswer& e : t.entries)
    if ((e.caller == Caller::Izvestaj && e.value == 13) || (e.caller == Caller::Proizvodstvo && e.value == 73))
      e.askerOnly = true;
  return t;
}

// 46 rows for 44 windows; PovikuvacIzvestaj is tested in two runs (1 to 105,
// then 20 to 27).  The two workbook imports take the kind alone.
AnswerTable viddokAnswers() {
  AnswerTable t = answerRows(
      {
          {Caller::Nivelacija, 3, "frmVcitajExcelMat", "txtVidDok", "", "txtBrojDokum"},
          {Caller::Nivelacija, 4, "frmVcitajExcelUvoz", "txtVidDok", "", "txtBrojDokum"},
          {Caller::FakturaMag, 1, "frmFakturaMag", "txtVidDok", "txtImeDok", "txtBrojDok"},
          {Caller::Proizvodstvo, 61, "frmTrebPregl", "txtVidDok", "txtImeDok", ""},
          {Caller::Proizvodstvo, 62, "frmPrenosPregl", "txtVidDok", "txtImeDok", ""},
          {Caller::Proizvodstvo, 81, "frmProizPregl", "txtVidDok", "txtImeDok", ""},
          {Caller::Proizvodstvo, 82, "frmProizvSecenjePregl", "txtVidDok", "txtImeDok", ""},
          {Caller::Faktura, 1, "frmFaktMat", "txtVidDok", "txtImeDok", "txtBrojDok"},
          {Caller::Faktura, 2, "frmUgoProdazba", "txtVidDok", "txtImeDok", "txtBrojDok"},
          {Caller::Izvestaj, 1, "frmLagerLista", "txtViddok", "lblImeDok", ""},
          {Caller::Izvestaj, 2, "frmLagerKons", "txtViddok", "lblImeDok", ""},
          {Caller::Izvestaj, 3, "frmUgoLagerLista", "txtViddok", "lblImeDok", ""},
          {Caller::Izvestaj, 4, "frmLagerListaProd", "txtViddok", "lblImeDok", ""},
          {Caller::Izvestaj, 8, "frmMatKarticaProd", "txtViddok", "lblImeDok", "cmdPregled"},
          {Caller::Izvestaj, 9, "frmUgoKartica", "txtViddok", "lblImeDok", "cmdPregled"},
          {Caller::Izvestaj, 10, "frmMatKarticaKons", "txtViddok", "lblImeDok", "cmdPregled"},
          {Caller::Izvestaj, 11, "frmMatKartica", "txtViddok", "lblImeDok", "cmdPregled"},
          {Caller::Izvestaj, 12, "frmMatMETG", "txtViddok", "lblImeDok", "cmdPregled"},
          {Caller::Izvestaj, 77, "frmProdPoGrupa", "txtViddok", "lblImeDok", "txtSifDob"},
          {Caller::Izvestaj, 85, "frmProdPoArtikli", "txtViddok", "lblImeDok", "txtSifDob"},
          {Caller::Izvestaj, 96, "frmProdKupuvac", "txtViddok", "lblImeDok", "txtKupuvac"},
          {Caller::Izvestaj, 97, "frmProdLanci", "txtViddok", "lblImeDok", "txtKupuvac"},
          {Caller::Izvestaj, 98, "frmProdLanciZbirno", "txtViddok", "lblImeDok", "txtKupuvac"},
          {Caller::Izvestaj, 99, "frmProdProfCentar", "txtViddok", "lblImeDok", "txtKupuvac"},
          {Caller::Izvestaj, 101, "frmProdArtikal", "txtViddok", "lblImeDok", ""},
          {Caller::Izvestaj, 100, "frmLagerMag", "txtVidDok", "lblImeDok", ""},
          {Caller::Izvestaj, 103, "frmKartMETGmag", "txtVidDok", "lblImeDok", ""},
          {Caller::Izvestaj, 104, "frmKartProdazba", "txtVidDok", "lblImeDok", ""},
          {Caller::Izvestaj, 105, "frmKartProdMat", "txtViddok", "lblImeDok", ""},
          {Caller::FaktPreglMat, 1, "frmFaktPreglMat", "txtVidDok", "txtImeDok", ""},
          {Caller::FaktPreglMat, 2, "frmUgoProdazbaPregl", "txtVidDok", "txtImeDok", ""},
          {Caller::FaktPregled, 1, "frmFaktPregled", "txtVidDok", "txtImeDok", ""},
          {Caller::PriemMag, 1, "frmPriemMag", "txtVidDok", "txtImeDok", "txtBrojDok"},
          {Caller::Priem, 1, "frmPriemMat", "txtVidDok", "txtImeDok", "txtBrojDok"},
          {Caller::Priem, 2, "frmUgoPriem", "txtVidDok", "txtImeDok", "txtBrojDok"},
          {Caller::PriemPreglMat, 1, "frmPriemPreglMat", "txtVidDok", "txtImeDok", ""},
          {Caller::PriemPreglMat, 1, "frmUgoPriemPregl", "txtVidDok", "txtImeDok", ""},
          {Caller::PriemPreglMat, 102, "frmKopiraj", "txtVidDok", "lblImeDok", ""},
          {Caller::PriemPreglMat, 105, "frmKopirajMag", "txtVidDok", "lblImeDok", ""},
          {Caller::Izvestaj, 20, "frmMatFin", "txtVidDok", "lblImeDok", ""},
          {Caller::Izvestaj, 22, "frmMagMat", "txtVidDok1", "lblVidDok1", ""},
          {Caller::Izvestaj, 23, "frmMagMat", "txtVidDok2", "lblVidDok2", ""},
          {Caller::Izvestaj, 24, "frmMatMag", "txtVidDok2", "lblVidDok2", ""},
          {Caller::Izvestaj, 25, "frmMatMag", "txtVidDok1", "lblVidDok1", ""},
          {Caller::Izvestaj, 28, "frmKontrolaMatMat", "txtVidDok1", "lblVidDok1", ""},
          {Caller::Izvestaj, 29, "frmKontrolaMatMat", "txtVidDok2", "lblVidDok2", ""},
          {Caller::Izvestaj, 26, "frmKnizi", "txtVidDok1", "lblVidDok1", ""},
          {Caller::Izvestaj, 27, "frmKnizi1", "txtVidDok1", "lblVidDok1", ""},
          {Caller::PriemProd, 1, "frmPriemProd", "txtVidDok", "txtImeDok", ""},
          {Caller::PriemProd, 2, "frmDnevenPazar", "txtVidDok", "txtImeDok", ""},
          {Caller::PriemProdPregl, 1, "frmPriemProdPregl", "txtVidDok", "txtImeDok", ""},
          {Caller::Izvestaj, 13, "frmMagKartica", "txtViddok", "lblImeDok", ""},
      },
      {"dokKluc", "dokOpis"});
  // The warehouse article card shares its code with the valuation price
  // card: it is answered only when it asked.
  t.entries.back().askerOnly = true;
  return t;
}

// The document windows that open the document-kind entry window to add a
// kind: the kept kind (when a kind was saved) into their kind box, the focus
// into their number box.
AnswerTable viddokHandBack() {
  return answerRows(
      {
          {Caller::FakturaMag, 1, "frmFakturaMag", "txtVidDok", "", "txtBrojDok"},
          {Caller::PriemMag, 1, "frmPriemMag", "txtVidDok", "", "txtBrojDok"},
          {Caller::Priem, 1, "frmPriemMat", "txtVidDok", "", "txtBrojDok"},
      },
      {"dokKluc", ""});
}

AnswerTable prodavaciAnswers() {
  return answerRows(
      {
          {Caller::Proizvodstvo, 44, "frmRabNaloziPregl", "txtIzdavac", "txtImeIzdavac", ""},
          {Caller::Proizvodstvo, 48, "frmRabNaloziPregl", "txtIzvrsitel", "txtImeIzvrsitel", ""},
          {Caller::Proizvodstvo, 92, "frmRabNalozi", "txtIzdavac", "txtImeIzdavac", ""},
          {Caller::Proizvodstvo, 93, "frmRabNalozi", "txtIzvrsitel", "txtImeIzvrsitel", ""},
      },
      {"prdKluc", "prdIme"});
}

}  // namespace dx::codelists
