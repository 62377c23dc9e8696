// The main window's menu tree and its dispatch entries that no menu item
// calls, as data.  Captions are stored with "&" before their access letter.
//
// Beyond the tree of the old menu, every built window that only a dispatch
// entry reached has an item in its area's menu, with the entry's rights
// test: hidden (shown under the company's menu setting, app/core/
// menu_setting.h) at the end of its submenu, except the payment orders and
// cheques ("1. Dizivevaz" > "7. Virmani i cekovi"), the sales breakdowns
// and summaries (under the invoicing of "2. Materijalno") and the backup
// ("P. Pomosni programi" > "8. Zastita na podatoci"), which are in sight.
#include "app/core/menu.h"

namespace dx::app {

namespace {

const MenuEntry kMenu[] = {
    {0, "&1. Dizivevaz", "mnuFinans", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1. Nalog za knizenje", "mnuNalog", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Nalog za knizanje", "mnuNalKniz", MenuKind::Rights, "frmNalog", "dozNalozi", RightsTest::Zero, 1, MenuStatus::Normal},
    {2, "&2. Pregled na nalozi za knizenje", "mnuNalPregl", MenuKind::Rights, "frmNalPregled", "dozNalozi", RightsTest::Zero, 1, MenuStatus::Normal},
    {2, "&3. Kopiranje Nalozi", "mnuKopiNalog1", MenuKind::Rights, "frmKopiNalog", "dozNalozi", RightsTest::Below2, 2, MenuStatus::Normal},
    {2, "&4. Promena od staro vo novo Konto", "mnuKontaPromena", MenuKind::Rights, "frmKontaPromena", "dozNalozi", RightsTest::Below2, 2, MenuStatus::Normal},
    {2, "&5. Kniga na Vlezni / Izlezni Fakturi", "mnuKniga", MenuKind::Rights, "frmKniga", "dozNalozi", RightsTest::Zero, 1, MenuStatus::Normal},
    {1, "&2. Analitika", "mnuAnalitika", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Analiticki Kartici", "mnuAnKartica", MenuKind::Rights, "frmFinKartica", "dozAnalitika", RightsTest::Zero, 3, MenuStatus::Normal},
    {2, "&2. Otvoreni stavki ", "mnuIOSfakt", MenuKind::Rights, "frmIOS", "dozAnalitika", RightsTest::Zero, 3, MenuStatus::Normal},
    {2, "&3. Dospeanost na IOS", "mnuDospeanost", MenuKind::Rights, "frmDospeanost", "dozAnalitika", RightsTest::Zero, 3, MenuStatus::Normal},
    {2, "&4. Specifikacija na Kartici", "mnuSpecKartici", MenuKind::Rights, "frmSpecKartici", "dozAnalitika", RightsTest::Zero, 3, MenuStatus::Normal},
    {2, "&5. Pobaruvanja i Obvrski", "mnuPobObv", MenuKind::Rights, "frmPobObvrski", "dozAnalitika", RightsTest::Zero, 3, MenuStatus::Normal},
    {2, "&6. Delovni Edinici", "mnuPatniciF", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {3, "&1. Analiticka kartica", "mnuAnaPatnik", MenuKind::Rights, "frmKartPatnik", "dozAnalitika", RightsTest::Zero, 3, MenuStatus::Normal},
    {3, "&2. Otvoreni Stavki", "mnuPatIOS", MenuKind::Rights, "frmIOSPatnik", "dozAnalitika", RightsTest::Zero, 3, MenuStatus::Normal},
    {3, "&3. Specifikacija na kartici", "mnuSpecKartPatnik", MenuKind::Rights, "frmSpecKartPatnik", "dozAnalitika", RightsTest::Zero, 3, MenuStatus::Normal},
    {1, "&3. Sintetika", "mnuSintetika", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Glavna Kniga / Zaklucen List", "mnuGlKniga", MenuKind::Rights, "frmGlKniga", "dozSintetika", RightsTest::Zero, 4, MenuStatus::Normal},
    {2, "&2. Sinteticki Kartici", "mnuSintKart", MenuKind::Rights, "frmSinKartica", "dozSintetika", RightsTest::Zero, 4, MenuStatus::Normal},
    {2, "&3. MIS Reporti", "mnuMisPoMesec", MenuKind::Rights, "frmMISpoMesec", "dozSintetika", RightsTest::Zero, 4, MenuStatus::Normal},
    {2, "&4. Bank Balance", "mnuMisBankBalance", MenuKind::Rights, "frmMisBankBallance", "dozSintetika", RightsTest::Zero, 4, MenuStatus::Normal},
    {2, "&5. Raspored na 4 po fazi - Jovtrek", "mnuRaspTrosFazi", MenuKind::Rights, "frmRaspTrosFazi", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Unavailable},
    {2, "&6. Cena na Cinenje - Zbrino", "mnuCenaCinenje", MenuKind::Rights, "frmCenaCinenje", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Unavailable},
    {2, "&7. Cena na Cinenje - po Artikal", "mnuCenaCinenjeKartica", MenuKind::Rights, "frmCenaCinenjeKartica", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Unavailable},
    {1, "&4. DDV prijava", "mnuDDv", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. DDV za Qelvan", "mnuDDVqelvan", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Hidden},
    {3, "&1. Detalen/Zbiren prikaz za DDV", "mnuDetalenPrikaz", MenuKind::Rights, "frmKartPatnik", "dozAnalitika", RightsTest::Zero, 3, MenuStatus::InHidden},
    {3, "&2. DDV za mesec", "mnuDDVMesec", MenuKind::Rights, "frmDDVQelvan", "dozDDV", RightsTest::Zero, 6, MenuStatus::InHidden},
    {3, "&3. Razliki po mesec", "mnuRazlikiMesec", MenuKind::NoAction, "", "", RightsTest::None, 0, MenuStatus::InHidden},
    {2, "&1. Obrazec DDV-04", "mnuDDVobr04", MenuKind::Rights, "frmDDV04", "dozDDV", RightsTest::Zero, 6, MenuStatus::Normal},
    {2, "&2. Promet so dobra i uslugi", "mnuPromDobUsl", MenuKind::Rights, "frmDDV120", "dozDDV", RightsTest::Zero, 7, MenuStatus::Normal},
    {2, "&3. Vlezni ispolnuvanja", "mnuVlezIspoln", MenuKind::Rights, "frmDDV220", "dozDDV", RightsTest::Zero, 7, MenuStatus::Normal},
    {1, "&5. Kontrola Dizivevaz/Materijalno", "mnuKonFM", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Pregled na Konto po Vid na Nalog", "mnuPoKonto", MenuKind::Rights, "frmPoVidNalog", "dozKontrola", RightsTest::Zero, 8, MenuStatus::Normal},
    {2, "&2. Sostojba vo Magacin po Vid na Dokument", "mnuSosMagVD", MenuKind::Rights, "frmPoVidDokument", "dozKontrola", RightsTest::Zero, 8, MenuStatus::Normal},
    {2, "&3. Kontrola Materijalno vo Dizivevaz", "mnuMatFin", MenuKind::Rights, "frmMatFin", "dozKontrola", RightsTest::Zero, 8, MenuStatus::Normal},
    {2, "&4. Kontrola Dizivevaz vo Materijalno", "mnuVeveza7", MenuKind::Rights, "frmVevEza", "dozKontrola", RightsTest::Zero, 8, MenuStatus::Normal},
    {2, "&5. Kontrola Materijalno vo Materijalno", "mnuKonMatMat", MenuKind::Rights, "frmKontrolaMatMat", "dozKontrola", RightsTest::Zero, 8, MenuStatus::Normal},
    {2, "&5. Kontrola Magacinsko vo Materijalno", "mnuMagMat", MenuKind::Rights, "frmMagMat", "dozKontrola", RightsTest::Zero, 8, MenuStatus::Hidden},
    {2, "&6. Kontrola Materijalno vo Magacinsko", "mnuMatMag", MenuKind::Rights, "frmMatMag", "dozKontrola", RightsTest::Zero, 8, MenuStatus::Hidden},
    {1, "&6. Zavrsna Presmetka", "mnuZavPres", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Zavrsni knizenja (zatvaranje klasi 4 i 7)", "mnuZatvaranje47", MenuKind::Rights, "frmPSzavrs", "dozZavrsna", RightsTest::Zero, 9, MenuStatus::Normal},
    {2, "&2. Bilansi i semi", "mnuBilSemi", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {3, "&1. Prikaz na Bilans / Sema", "mnuBilSema", MenuKind::Rights, "frmPSbilansi", "dozZavrsna", RightsTest::Zero, 9, MenuStatus::Normal},
    {3, "&2. Definiranje konta vo AOP po Bilans/Sema", "mnuKontaBilans", MenuKind::Rights, "frmPSdefBilansi", "dozZavrsna", RightsTest::Zero, 9, MenuStatus::Normal},
    {2, "&3. Prenos na pocetna sostojba", "mnuPrenPocSost", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {3, "&1. Pocetni Salda (bez IOS)", "mnuPocetSaldaBezIOS", MenuKind::Rights, "frmPSfinan", "dozZavrsna", RightsTest::Zero, 9, MenuStatus::Normal},
    {3, "&2. Pocetni Salda ( IOS )", "mnuPocetSaldaIOS", MenuKind::Rights, "frmPSios", "dozZavrsna", RightsTest::Zero, 9, MenuStatus::Normal},
    {3, "&3. Pocetni Salda (devizno)", "mnuPocetSaldaDevizno", MenuKind::Rights, "frmPSdevIOS", "dozZavrsna", RightsTest::Zero, 9, MenuStatus::Normal},
    {3, "&4. Pocetni salda Materijalno", "mnuPocSaldaMater", MenuKind::Rights, "frmPSmaterijalno", "dozZavrsna", RightsTest::Zero, 9, MenuStatus::Normal},
    // Payment orders and cheques: the finance menu's own place for them.
    {1, "&7. Virmani i cekovi", "mnuVirmani", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Pecatenje Virmani", "mnuVirman", MenuKind::Rights, "frmVirman", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {2, "&2. Pregled na prethodno podgotveni virmani", "mnuVirmani1", MenuKind::Rights, "frmVirmani1", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {2, "&3. Specifikacija na cekovi", "mnuCekovi", MenuKind::Rights, "frmCekovi", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {2, "&4. Sifri za uplata", "mnuVirmanSifri", MenuKind::Rights, "frmVirmanSifri", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {2, "&5. Uplatni smetki", "mnuVirmanSmetki", MenuKind::Rights, "frmVirmanSmetki", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {2, "&6. Prihodni sifri", "mnuVirmanPrihod", MenuKind::Rights, "frmVirmanPrihod", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {2, "&7. Smetki na Budzetski Korisnici", "mnuVirmanBudzet", MenuKind::Rights, "frmVirmanBudzet", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {0, "&2. Materijalno", "mnuMater", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1. Priem/Izlez (nabavna cena)", "mnuPriemMag", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Priem vo / Izlez od Magacin", "mnuPriemvap", MenuKind::Rights, "frmPriemMat", "dozPriemMat", RightsTest::Zero, 10, MenuStatus::Normal},
    {2, "&2. Pregled na dokumenti", "mnuPriempregl", MenuKind::Rights, "frmPriemPreglMat", "dozPriemMat", RightsTest::Zero, 10, MenuStatus::Normal},
    {1, "&2. Proizvodstvo", "mnuProizv", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Normativi", "mnuNormat", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {3, "&1. Normativi", "mnuNormativi", MenuKind::Rights, "frmNormativi", "dozNormativi", RightsTest::Zero, 11, MenuStatus::Normal},
    {3, "&2. Pregled na Normativi", "mnuNormatPregled", MenuKind::Rights, "frmNormatPregl", "dozNormativi", RightsTest::Zero, 11, MenuStatus::Normal},
    {2, "&2. Rabotni Nalozi", "mnuRabNal", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {3, "&1. Rabotni nalozi", "mnuRabotniNalozi", MenuKind::Rights, "frmRabNalozi", "dozRabNalozi", RightsTest::Zero, 12, MenuStatus::Normal},
    {3, "&2. Pregled na Rabotni Nalozi", "mnuRabNalPregled", MenuKind::Rights, "frmRabNaloziPregl", "dozRabNalozi", RightsTest::Zero, 12, MenuStatus::Normal},
    {2, "&3. Trebuvanje surovini", "mnuTreb", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {3, "&1. Trebuvanje surovini", "mnuTrebuvanjSurovini", MenuKind::Rights, "frmTrebuvanje", "dozTrebuvanja", RightsTest::Zero, 13, MenuStatus::Normal},
    {3, "&2. Pregled na Trebuvanja", "mnuTrebuvPregled", MenuKind::Rights, "frmTrebPregl", "dozTrebuvanja", RightsTest::Zero, 13, MenuStatus::Normal},
    {2, "&4. Gotovi Proizvodi / PoluProizvodi JovtRek", "mnuGotProiz", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {3, "&1. Proizvodstvo", "mnuGotoviProizvodi", MenuKind::Rights, "frmProizvodstvo", "dozGotProizvodi", RightsTest::Zero, 14, MenuStatus::Normal},
    {3, "&2. Pregled na Gotovi Proizvodi", "mnuPregledGotProizvodi", MenuKind::Rights, "frmProizPregl", "dozGotProizvodi", RightsTest::Zero, 14, MenuStatus::Normal},
    {2, "&5. Secenje Got.Proizvodi - JovtRek", "mnuSece", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {3, "&1. Secenje Blokovi Jovtrek", "mnuSeceBlok", MenuKind::Rights, "frmProizvSecenje", "dozGotProizvodi", RightsTest::Zero, 14, MenuStatus::Normal},
    {3, "&2. Pregled na Sec.Blokovi", "mnuSeceBlokPr", MenuKind::Rights, "frmProizvSecenjePregl", "dozGotProizvodi", RightsTest::Zero, 14, MenuStatus::Normal},
    {1, "&3. Prenos od/vo Magacin/Prodavnica", "mnuPrenosMag", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Prenos od/vo Magacin", "mnuPrenosMagMag", MenuKind::Rights, "frmPrenosnica", "dozTrebuvanja", RightsTest::Zero, 13, MenuStatus::Normal},
    {2, "&2. Prenos Magacin / Prodavnica", "mnuPrenMP", MenuKind::Rights, "frmPrenMP", "dozTrebuvanja", RightsTest::Zero, 13, MenuStatus::Normal},
    {2, "&3. Pregled na prenosnici", "mnuPrenosPRegl", MenuKind::Rights, "frmPrenosPregl", "dozTrebuvanja", RightsTest::Zero, 13, MenuStatus::Normal},
    {1, "&4. Fakturiranje ( + prodazna cena)", "mnuIzlezfri", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Fakturiranje stoka", "mnuIzlezvap", MenuKind::Rights, "frmFaktMat", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::Normal},
    {2, "&2. Pregled na dokumenti", "mnuIsppregl", MenuKind::Rights, "frmFaktPreglMat", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::Normal},
    // The sales breakdowns and summaries of the invoiced goods.
    {2, "&3. Prodazba po Patnik (Fri + Ski - Povratnici)", "mnuProdProfCentar", MenuKind::Rights, "frmProdProfCentar", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {2, "&4. Prodazba na artikli po kupuvaci", "mnuProdArtikal", MenuKind::Rights, "frmProdArtikal", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {2, "&5. Prodazba po Kupuvac (Fri + Ski - Povratnici)", "mnuProdKupuvac", MenuKind::Rights, "frmProdKupuvac", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {2, "&6. Prodazba za Lanec marketi", "mnuProdLanci", MenuKind::Rights, "frmProdLanci", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {2, "&7. Prodazba po Lanci - Zbirno", "mnuProdLanciZbirno", MenuKind::Rights, "frmProdLanciZbirno", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {2, "&8. Prodazba po Grupi na Artikli", "mnuProdPoGrupa", MenuKind::Rights, "frmProdPoGrupa", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {2, "&9. Prodazba po Artikli vo 1 Grupa", "mnuProdPoArtikli", MenuKind::Rights, "frmProdPoArtikli", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {2, "&A. Prodazba po Kupuvac / Mesto", "mnuProdPoMesto", MenuKind::Rights, "frmProdPoMesto", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {2, "&B. Potrebno za Nabavka (30 dena)", "mnuNabavkaLZ", MenuKind::Rights, "frmNabavkaLZ", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {2, "&V. Potrebno za Nabavka (po intervali)", "mnuNabavkaInterval", MenuKind::Rights, "frmNabavkaInterval", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {1, "&5. Prevzemanje dokumenti", "mnuPrevzMag", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Hidden},
    {2, "&1. Yzva-Kolt, Qapsend ...", "mnuYzva", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::InHidden},
    {3, "&1. Artikli", "mnuPrevzMagArtikli", MenuKind::Rights, "frmPrevzArtikli", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {3, "&2. Dokumenti (Priem/Fra/Povrat)", "mnuPrevzMagFakturi", MenuKind::Rights, "frmKnizi", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {2, "&2. Vyx-Tarn, Hupo, Jovtrek, Qelvan, QuMex, Sovrel-T ...", "mnuVyxHupo", MenuKind::Rights, "frmPrevzArtVyx", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {2, "&3. Qelvan", "mnuQelvan", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::InHidden},
    {3, "&1. Prevzemanje Blagajna / Izlezni F-ri", "mnuPrevzQelvanDok", MenuKind::Rights, "frmPrevzQelvan", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {3, "&2. Raspored po Presmetka (Izlezni)", "mnuPrevzQelvanDE", MenuKind::Rights, "frmPrevzQelvanRaspored", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {3, "&3. Raspored po Presmetka (Vlezni)", "mnuRaspPresm2", MenuKind::Rights, "frmPrevzQelvanRasporedVlezni", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {2, "&4. Pelmora / Zum-Rak", "mnuPelmora", MenuKind::Rights, "frmPrevzPelmoraDok", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {2, "&5. Kniga ma Vlezni Fakturi (Qelvan, Pelmora, QuMex)", "mnuKnigaQelvan", MenuKind::Rights, "frmKnigaQelvan", "dozNalozi", RightsTest::Zero, 1, MenuStatus::InHidden},
    {2, "&6. Kontiranje veke prevzemeni", "mnuPrevzMagKont", MenuKind::Rights, "frmKnizi1", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {2, "&7. Prevzemanje SMETKI od Excel", "mnuVcitajExcelMat", MenuKind::Rights, "frmVcitajExcelMat", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {2, "&8. Prevzemanje UVOZI od Excel", "mnuPrevUvozXLS", MenuKind::Rights, "frmVcitajExcelUvoz", "dozFakturiMat", RightsTest::Zero, 15, MenuStatus::InHidden},
    {1, "&5. Sostojba vo magacin", "mnuSosMag", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Lager lista - Zaliha", "mnuLagerLista", MenuKind::Rights, "frmLagerLista", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Normal},
    {2, "&2. Lager lista na Konsignacija", "mnuLagerListaKons", MenuKind::Rights, "frmLagerKons", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Normal},
    {2, "&3. Kartici", "mnuKartici", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {3, "&1. Kartica so nabavni ceni", "mnuKartart", MenuKind::Rights, "frmMatKartica", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Normal},
    {3, "&2. Kartica METG", "mnuMETG", MenuKind::Rights, "frmMatMETG", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Normal},
    {3, "&3. Kartica po prodazni ceni", "mnuKartProdMat", MenuKind::Rights, "frmKartProdMat", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Normal},
    {3, "&4. Kartica na konsignacija", "mnuMatKartKons", MenuKind::Rights, "frmMatKarticaKons", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Normal},
    {2, "&4. Sporedba na popisi", "mnuPopis", MenuKind::Rights, "frmPopis", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Normal},
    {2, "&6. Popravka na Grupi na Artikli", "mnuGrupiKorekcija", MenuKind::Rights, "frmGrupiPromena", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Normal},
    {2, "&7. Presmetka na Nabavna Cena", "mnuNabCena", MenuKind::Rights, "frmNabavnaCena", "dozSostojbaMat", RightsTest::Zero, 5, MenuStatus::Normal},
    {1, "&6. Uslugi ", "mnuLine7", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Fakturiranje uslugi", "mnuFaktfor", MenuKind::Rights, "frmUslugi", "dozFakturiMag", RightsTest::Zero, 16, MenuStatus::Normal},
    {2, "&2. Pregled na fakturi za uslugi", "mnuFakuslekr", MenuKind::Rights, "frmUslugiPregl", "dozFakturiMag", RightsTest::Zero, 16, MenuStatus::Normal},
    {1, "&M. Magacinsko Rabotenje", "mnuMagacinsko", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Hidden},
    {2, "&1. Priem vo Magacin", "mnuPriemMagacin", MenuKind::Rights, "frmPriemMag", "dozPriemMag", RightsTest::Zero, 17, MenuStatus::InHidden},
    {2, "&2. Izlez od Magacin", "mnuFakturaMag", MenuKind::Rights, "frmFakturaMag", "dozFakturiMag", RightsTest::Zero, 16, MenuStatus::InHidden},
    {2, "&3. Pregled na Dokumenti", "mnuPregledMag", MenuKind::Rights, "frmFaktPregled", "dozFakturiMag", RightsTest::Zero, 16, MenuStatus::InHidden},
    {2, "&4. Lager Lista", "mnuLagerMagacin", MenuKind::Rights, "frmLagerMag", "dozSostojbaMag", RightsTest::Zero, 18, MenuStatus::InHidden},
    {2, "&5. Kartica METG", "mnuMagMETG", MenuKind::Rights, "frmKartMETGmag", "dozSostojbaMag", RightsTest::Zero, 19, MenuStatus::InHidden},
    {2, "&6. Magacinska Kartica", "mnuMagKartica", MenuKind::Rights, "frmMagKartica", "dozSostojbaMag", RightsTest::Zero, 19, MenuStatus::InHidden},
    {2, "&7. Kartica za Prodazba po artikal", "mnuKartProdazba", MenuKind::Rights, "frmKartProdazba", "dozSostojbaMag", RightsTest::Zero, 19, MenuStatus::InHidden},
    {2, "&8. Pregled na Smetki (47) od Prodavnica pri Magacin", "mnuProdPriMag", MenuKind::Rights, "frmProdPriMag", "dozProdPriMag", RightsTest::Zero, 38, MenuStatus::InHidden},
    {2, "&9. Trgovska Kniga za Prodavnica pri Magacin (ET obrazec)", "mnuTrgPriMag", MenuKind::Rights, "frmTrgPriMag", "dozProdPriMag", RightsTest::Zero, 38, MenuStatus::InHidden},
    {0, "&3. Maloprodazba", "mnuMaloprodazba", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1. Priem na stoka  Povratnica", "mnuMalPriemPovrat", MenuKind::Rights, "frmPriemProd", "dozPriemProd", RightsTest::Zero, 20, MenuStatus::Normal},
    {1, "&2. Dneven Pazar vnes... DFI", "mnuMalProdazba", MenuKind::Rights, "frmDnevenPazar", "dozProdazba", RightsTest::Zero, 21, MenuStatus::Normal},
    {1, "&3. Pregled na dokumenti", "mnuMaloPregled", MenuKind::Rights, "frmPriemProdPregl", "dozSostojbaProd", RightsTest::Zero, 22, MenuStatus::Normal},
    {1, "&4. Sostojba vo Prodavnica", "mnuMalSostojba", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Lager lista", "mnuMalLagerLista", MenuKind::Rights, "frmLagerListaProd", "dozSostojbaProd", RightsTest::Zero, 23, MenuStatus::Normal},
    {2, "&2. Kartica na Artikal", "mnuMalKarticaArtikal", MenuKind::Rights, "frmMatKarticaProd", "dozSostojbaProd", RightsTest::Zero, 23, MenuStatus::Normal},
    {1, "&5. Nivelacija na ceni", "mnuMalNivel", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Nivelacija na ceni", "mnuMalNivelacija", MenuKind::Rights, "frmNivelacija", "dozNivelacii", RightsTest::Zero, 24, MenuStatus::Normal},
    {2, "&2. Pregled na nivelacii", "mnuMalNivelPRegl", MenuKind::Rights, "frmNivelPregl", "dozNivelacii", RightsTest::Zero, 25, MenuStatus::Normal},
    {1, "&6. Trgovska kniga na malo", "mnuMalTrgKniga", MenuKind::Rights, "frmTrgMalo", "dozTrgKniga", RightsTest::Zero, 26, MenuStatus::Normal},
    {0, "&4. Ugostitelstvo", "mnuUgostitelstvo", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1. Nabavka", "mnuUgoNabavka", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Nabavka na stoka", "mnuUgoPriem", MenuKind::Rights, "frmUgoPriem", "dozPriemProd", RightsTest::Zero, 27, MenuStatus::Normal},
    {2, "&2. Pregled na nabavki", "mnuUgoPriemPregl", MenuKind::Rights, "frmUgoPriemPregl", "dozPriemProd", RightsTest::Zero, 27, MenuStatus::Normal},
    {1, "&2. Normativi", "mnuUgoNormativi1", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Normativi vnes ...", "mnuUgoNormativi", MenuKind::Rights, "frmUgoNormativi", "dozNormativi", RightsTest::Zero, 11, MenuStatus::Normal},
    {2, "&2. Pregled na normativi", "mnuUgoNormatPregl", MenuKind::Rights, "frmUgoNormatPregl", "dozNormativi", RightsTest::Zero, 11, MenuStatus::Normal},
    {1, "&3. PoluProizvodi", "mnuPoluProizvodi", MenuKind::Rights, "frmUgoPoluProizvod", "dozProdazba", RightsTest::Zero, 21, MenuStatus::Normal},
    {1, "&4. Prenos od/vo Kafule", "mnuPrenKafule", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Prenos od/vo Kafule", "mnuPrenKafana", MenuKind::Rights, "frmUgoPrenosnica", "dozProdazba", RightsTest::Zero, 21, MenuStatus::Normal},
    {2, "&2. Pregled na Prenosi", "mnuPrenKafanaPregl", MenuKind::Rights, "frmUgoPrenosPregl", "dozProdazba", RightsTest::Zero, 21, MenuStatus::Normal},
    {1, "&5. Prodazba", "mnuUgoProdazba", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Prodazba vnes ...", "mnuUgoProdazbaVnes", MenuKind::Rights, "frmUgoProdazba", "dozProdazba", RightsTest::Zero, 21, MenuStatus::Normal},
    {2, "&2. Pregled na prodazba", "mnuUgoProdazbaPregl", MenuKind::Rights, "frmUgoProdazbaPregl", "dozProdazba", RightsTest::Zero, 21, MenuStatus::Normal},
    {1, "&6. Sostojba vo kafule", "mnuUgoLager", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Lager Lista", "mnuUgoLagerLista", MenuKind::Rights, "frmUgoLagerLista", "dozSostojbaProd", RightsTest::Zero, 28, MenuStatus::Normal},
    {2, "&2. Kartica na artikal", "mnuUgoKartici", MenuKind::Rights, "frmUgoKartica", "dozSostojbaProd", RightsTest::Zero, 28, MenuStatus::Normal},
    {1, "&7. Kniga na Ugostiteli", "mnuUgoKniga", MenuKind::Rights, "frmUgoKniga", "dozSostojbaProd", RightsTest::Zero, 28, MenuStatus::Normal},
    {0, "&5. Plata", "mnuPlata", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1. Primanja i Odbitoci", "mnuPrimOdb", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Primanja i odbitoci vnes ...", "mnuPrimOdb1", MenuKind::Rights, "frmVidRabota", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&2. Nacin na presmetka", "mnuNacinPresmetka", MenuKind::Rights, "frmNacin", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {1, "&2. Krediti i Zadrski", "mnuKredZadrskiPlata", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Krediti i Zadrski vnes ...", "mnuKredZadr", MenuKind::Rights, "frmZadrska", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&2. Kreditori", "mnuKreditori", MenuKind::Rights, "frmKreditor", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {1, "&3. Presmetka na plata", "mnuPresPlata", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Podgotovka za presmetka", "mnuPodPresPlata", MenuKind::Rights, "frmPlataPodgotovka", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&2. Razlicna vrednost na bod", "mnuRazlVredBod", MenuKind::Rights, "frmPlaVrednostBod", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&3. Kontrola / Korekcii / Brisenje", "mnuKontKor", MenuKind::Rights, "frmPlaKontrola", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&4. Presmetka na plata", "mnuPresmPlat", MenuKind::Rights, "frmPlataPresmetka", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {1, "&4. Pregledi", "mnuPlataPregl", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Spisoci za isplata", "mnuPlatenSpisok", MenuKind::Rights, "frmPlatenSpisok", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&2. Presmetkoven list za plata", "mnuPresListPlata", MenuKind::Rights, "frmPlataList", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&3. Obrazec PDD-MP / UNR", "mnuPddMP", MenuKind::Rights, "frmPlataPDDMP", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&4. MPPP -  PIOM", "mnuPrenosPIO", MenuKind::Rights, "frmPlataMPPP", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&5. Godisen izvestaj za UJP", "mnuUJP", MenuKind::Rights, "frmPlataUJP", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&6. M4 Obrazec", "mnuPlataM4", MenuKind::Rights, "frmPlataM4", "dozPlata", RightsTest::Zero, 29, MenuStatus::Hidden},
    {2, "&7. Evidenten Karton - EVT2", "mnuPlataEVT2", MenuKind::Rights, "frmPlataEVT2", "dozPlata", RightsTest::Zero, 29, MenuStatus::Hidden},
    {2, "&8. Presmetan personalen danok po opstini", "mnuPlataPersPoOpstini", MenuKind::Rights, "frmPlataPersPoOpstini", "dozPlata", RightsTest::Zero, 29, MenuStatus::Hidden},
    {2, "&9. Pregled za Smetkovodstvo", "mnuPlataSmetk", MenuKind::Rights, "frmPlataSmetk", "dozPlata", RightsTest::Zero, 29, MenuStatus::Hidden},
    {2, "&A. Podatoci za PIO", "mnuPodatociPIO", MenuKind::Rights, "frmPodatociPIO", "dozPlata", RightsTest::Zero, 29, MenuStatus::Hidden},
    {1, "&5. Kadrova Evidencija", "mnuKadPlata", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Kadrova Evidencija vnes ...", "mnuKadrova", MenuKind::Rights, "frmKadrova", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&2. Delovni edinici", "mnuDelEdinici", MenuKind::Rights, "frmDelEdinici", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&3. Osnovni podatoci za Firmata", "mnuOsnPodFirma", MenuKind::Rights, "frmOsnPodFirma", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {1, "&6. Pridonesi i danoci", "mnuPridDanoci", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {2, "&1. Pridonesi ", "mnuPridonesi", MenuKind::Rights, "frmMatPridonesi", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&2. Opstini", "mnuOpstini", MenuKind::Rights, "frmOpstina", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&3. Pridonesi po opstini", "mnuPridonOpstini", MenuKind::Rights, "frmPridOpstina", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {2, "&4. Kopiranje Pridonesi po Opstini", "mnuKopiOpstini", MenuKind::Rights, "frmKopiPridonesi", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {0, "&6. PDD-GI", "mnuPDDGI", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1. Isplati - vnes ...", "mnuIsplati", MenuKind::Rights, "frmPDisplata", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {1, "&2. Pregled na Isplati", "mnuPDDPregled", MenuKind::Rights, "frmPDisplataPregled", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {1, "&3. Danocni Obvrznici", "mnuPddObvr", MenuKind::Rights, "frmPDLica", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {1, "&4. Opis na Isplati", "mnuPDDopis", MenuKind::Rights, "frmPDZaSto", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {1, "&5. Sifri na UJP", "mnuPDDujp", MenuKind::Rights, "frmPDvidIsplata", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {1, "&6. Vcitaj podatoci od Plata", "mnuPDDplata", MenuKind::Rights, "frmVcitajPlata", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {0, "&7. Osnovni sredstva", "mnuOsnSredstva", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1.Maticni podatoci za Osn.Sredstvo", "mnuOsnMatPod", MenuKind::Rights, "frmOsnSr", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Normal},
    {1, "&2. Kartica na Osnovno Sredstvo", "mnuOsnKartica", MenuKind::Rights, "frmOsnFinan", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Normal},
    {1, "&3. Pregled na Osnovni Sredstva", "mnuOsnPregled", MenuKind::Rights, "frmOsnPregled", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Normal},
    {1, "&4. Amortizacija", "mnuOsnAmort", MenuKind::Rights, "frmOsnAmort", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Normal},
    {1, "&5. Nomenklaturi za Amortizacija", "mnuOsnNomenkl", MenuKind::Rights, "frmOsnNomen", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Normal},
    {1, "&6. Vidovi promeni", "mnuOsnVidPRomena", MenuKind::Rights, "frmOsnVidPromena", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Normal},
    {1, "&5. Prilagoduvanje konta", "mnuKontaPromeni", MenuKind::Rights, "frmOsnKontoPopravi", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Normal},
    {1, "&6. Brisenje na site OS", "mnuOsBrisi", MenuKind::Rights, "frmOsnBrisi", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Normal},
    {1, "&7. Stapki za Revalorizacija", "mnuOsnRevalProc", MenuKind::Rights, "frmOsnRevalProc", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Hidden},
    {0, "&8. Blagajna", "mnuBlagajna", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1. Kasa Primi", "mnuKasaPrimi", MenuKind::Rights, "frmKasaPrimi", "dozBlagajna", RightsTest::Zero, 31, MenuStatus::Normal},
    {1, "&2. Kasa Isplati", "mnuKasaIsplati", MenuKind::Rights, "frmKasaIsplati", "dozBlagajna", RightsTest::Zero, 31, MenuStatus::Normal},
    {1, "&3. Pregled na Kasa Primi/Isplati", "mnuPregledKP", MenuKind::Rights, "frmKPIpregled", "dozBlagajna", RightsTest::Zero, 31, MenuStatus::Normal},
    {1, "&4. Dnevnik na Blagajna", "mnuDnevnikBlag", MenuKind::Rights, "frmBlagDnevnik", "dozBlagajna", RightsTest::Zero, 31, MenuStatus::Normal},
    {1, "&5. Vidovi blagajna", "mnuVidBlag", MenuKind::Rights, "frmVidBlagajna", "dozBlagajna", RightsTest::Zero, 31, MenuStatus::Normal},
    {1, "&6. Vidovi kasa primi/isplati", "mnuVidKasaPI", MenuKind::Rights, "frmVidDokBlag", "dozBlagajna", RightsTest::Zero, 31, MenuStatus::Normal},
    {1, "&7. Dodadi tabeli za Patni Smetki", "mnuDodadiPatniSmetki", MenuKind::External, "J:\\Blagajna\\DodadiPatniSmetki.exe", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&8. Specifikacija na cekovi", "mnuCekoviBlag", MenuKind::Rights, "frmCekovi", "dozBlagajna", RightsTest::Zero, 31, MenuStatus::Hidden},
    {0, "&9. Sifrarnici", "mnuSifrar", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1. Delovni partneri", "mnuDobkup", MenuKind::Rights, "frmDelPar", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&2. Delovni objekti", "mnuDelobjekti", MenuKind::Rights, "frmDelobj", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&3. Delovni Edinici", "mnuKomerc", MenuKind::Rights, "frmPatnik", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&4. Profiteni centri", "mnuPrfCent", MenuKind::Rights, "frmProfCentar", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&5. Prodavaci", "mnuProdavac", MenuKind::Rights, "frmProdavaci", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&A. Artikli", "mnuArtikli", MenuKind::Rights, "frmArtikal", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&B. Grupi na Artikli", "mnuGrupi", MenuKind::Rights, "frmGrupa", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&V. Tarifi za DDV", "mnuTarifi", MenuKind::Rights, "frmTarifa", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&G. Vidovi Dokumenti", "mnuViddok", MenuKind::Rights, "frmViddok", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&D. Vidovi Trosoci", "mnuVidtrosok", MenuKind::Rights, "frmVidTros", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&E. Konten plan", "mnuKplan", MenuKind::Rights, "frmKplan", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&Z. Vidovi Nalozi", "mnuVidnal", MenuKind::Rights, "frmVidNalog", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&I. Vidovi Bilansi", "mnuBilansi", MenuKind::Rights, "frmVidBilans", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&J. Mesta / gradovi", "mnuMesta", MenuKind::Rights, "frmMesto", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&K. Devizi", "mnuDevizi", MenuKind::Rights, "frmDeviza", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&L. Banki", "mnuBanki", MenuKind::Rights, "frmBanka", "dozSifrarnici", RightsTest::Zero, 32, MenuStatus::Normal},
    {1, "&M. Promena na Prodazni ceni", "mnuCenovnik", MenuKind::Rights, "frmCenovnik", "dozCenovnik", RightsTest::Below2, 37, MenuStatus::Hidden},
    {1, "&N. Cenovnik po Kupuvac", "mnuCenKupuvac", MenuKind::Rights, "frmCenKupuvac", "dozCenovnik", RightsTest::Below2, 37, MenuStatus::Hidden},
    {0, "&P. Pomosni programi", "mnuPomProg", MenuKind::Submenu, "", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&1. Izbor na druga Firma / Godina ", "mnuGodina", MenuKind::Unconditional, "frmFirma", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&2. Prevzemanje Sifrarnici od postoecka firma", "mnuPrevzemi", MenuKind::CompanyOnly, "frmPrevzemi", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&3. Pristap do podatocite", "mnuPristap", MenuKind::Rights, "frmPristap", "dozPristap", RightsTest::Below4, 33, MenuStatus::Normal},
    {1, "&4. Zabrana / Dozvola za knizenje period", "mnuZabDozPeriod", MenuKind::Rights, "frmZabrana", "dozDDV", RightsTest::Below4, 34, MenuStatus::Normal},
    {1, "&5. Vcituvanje zaednicki sifrarnici", "mnuVcitajKPlan", MenuKind::Rights, "frmVcitajKPlan", "dozDDV", RightsTest::Below4, 34, MenuStatus::Normal},
    {1, "&6. Export na Podatoci za Klienti", "mnuZaKlienti", MenuKind::CompanyOnly, "frmZaKlienti", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&7. Pomos / Upatstvo za koristenje", "mnuPomos", MenuKind::Unconditional, "frmPomos", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&8. Zastita na podatoci", "mnuZastita", MenuKind::CompanyOnly, "frmZastita", "", RightsTest::None, 0, MenuStatus::Normal},
    {1, "&9. Popravka na baza na podatoci", "mnuRebuild", MenuKind::CompanyOnly, "frmRebuild", "", RightsTest::None, 0, MenuStatus::Hidden},
    {1, "&A. Za avtorot", "mnuAvtor", MenuKind::Unconditional, "frmAvtor", "", RightsTest::None, 0, MenuStatus::Hidden},
    {0, "&0. Izlez", "mnuIzlez", MenuKind::Exit, "", "", RightsTest::None, 0, MenuStatus::Normal},
};

const MenuEntry kDispatch[] = {
    {0, "", "frmNabavkaLZ", MenuKind::Rights, "frmNabavkaLZ", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmNabavkaInterval", MenuKind::Rights, "frmNabavkaInterval", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmAvtor", MenuKind::Unconditional, "frmAvtor", "", RightsTest::None, 0, MenuStatus::Normal},
    {0, "", "frmCekovi", MenuKind::Rights, "frmCekovi", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {0, "", "frmCekovi2", MenuKind::Rights, "frmCekovi", "dozBlagajna", RightsTest::Zero, 31, MenuStatus::Normal},
    {0, "", "frmCenovnik", MenuKind::Rights, "frmCenovnik", "dozCenovnik", RightsTest::Below2, 37, MenuStatus::Normal},
    {0, "", "frmCenKupuvac", MenuKind::Rights, "frmCenKupuvac", "dozCenovnik", RightsTest::Below2, 37, MenuStatus::Normal},
    {0, "", "frmFirma", MenuKind::Unconditional, "frmFirma", "", RightsTest::None, 0, MenuStatus::Normal},
    {0, "", "frmOsnRevalProc", MenuKind::Rights, "frmOsnRevalProc", "dozOsnSr", RightsTest::Zero, 30, MenuStatus::Normal},
    {0, "", "DodadiPDDGI", MenuKind::External, "J:\\Opsto\\DodadiPDDGI.exe", "", RightsTest::None, 0, MenuStatus::Normal},
    {0, "", "frmProdLanciZbirno", MenuKind::Rights, "frmProdLanciZbirno", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmPlataEVT2", MenuKind::Rights, "frmPlataEVT2", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {0, "", "frmMagKartica", MenuKind::Rights, "frmMagKartica", "dozSostojbaMag", RightsTest::Zero, 19, MenuStatus::Normal},
    {0, "", "frmProdLanci", MenuKind::Rights, "frmProdLanci", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmKartProdazba", MenuKind::Rights, "frmKartProdazba", "dozSostojbaMag", RightsTest::Zero, 19, MenuStatus::Normal},
    {0, "", "frmPlataPersPoOpstini", MenuKind::Rights, "frmPlataPersPoOpstini", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {0, "", "frmPlataM4", MenuKind::Rights, "frmPlataM4", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {0, "", "frmPodatociPIO", MenuKind::Rights, "frmPodatociPIO", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {0, "", "frmRebuild", MenuKind::CompanyOnly, "frmRebuild", "", RightsTest::None, 0, MenuStatus::Normal},
    {0, "", "frmPlataSmetk", MenuKind::Rights, "frmPlataSmetk", "dozPlata", RightsTest::Zero, 29, MenuStatus::Normal},
    {0, "", "frmProdArtikal", MenuKind::Rights, "frmProdArtikal", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmProdPoArtikli", MenuKind::Rights, "frmProdPoArtikli", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmProdKupuvac", MenuKind::Rights, "frmProdKupuvac", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmProdPoMesto", MenuKind::Rights, "frmProdPoMesto", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmProdPoGrupa", MenuKind::Rights, "frmProdPoGrupa", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmProdProfCentar", MenuKind::Rights, "frmProdProfCentar", "dozAnalizi", RightsTest::Zero, 35, MenuStatus::Normal},
    {0, "", "frmProdPriMag", MenuKind::Rights, "frmProdPriMag", "dozProdPriMag", RightsTest::Zero, 38, MenuStatus::Normal},
    {0, "", "frmTrgPriMag", MenuKind::Rights, "frmTrgPriMag", "dozProdPriMag", RightsTest::Zero, 38, MenuStatus::Normal},
    {0, "", "frmUslugi", MenuKind::Rights, "frmUslugi", "dozUslugi", RightsTest::Zero, 39, MenuStatus::Normal},
    {0, "", "frmUslugiPregl", MenuKind::Rights, "frmUslugiPregl", "dozUslugi", RightsTest::Zero, 39, MenuStatus::Normal},
    {0, "", "frmVirmanBudzet", MenuKind::Rights, "frmVirmanBudzet", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {0, "", "frmVirman", MenuKind::Rights, "frmVirman", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {0, "", "frmVirmanPrihod", MenuKind::Rights, "frmVirmanPrihod", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {0, "", "frmVirmanSifri", MenuKind::Rights, "frmVirmanSifri", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {0, "", "frmVirmanSmetki", MenuKind::Rights, "frmVirmanSmetki", "dozVirmani", RightsTest::Zero, 36, MenuStatus::Normal},
    {0, "", "frmZastita", MenuKind::CompanyOnly, "frmZastita", "", RightsTest::None, 0, MenuStatus::Normal},
};

const char* const kRefusals[] = {
    "Nemate dozvola za pristap do Nalozite za knizenje",  // R1
    "Nemate dozvola za Zapisuvanje Nalozi",  // R2
    "Nemate dozvola za pristap do Analitikata",  // R3
    "Nemate dozvola za pristap do Sintetikata",  // R4
    "Nemate dozvola za pristap do Sostojba vo Materijalnoto",  // R5
    "Nemate dozvola za pristap do DDV",  // R6
    "Nemate dozvola za pristap do DDV-to",  // R7
    "Nemate dozvola za pristap do Kontrolata M/F",  // R8
    "Nemate dozvola za pristap do Zavrsnata Presmetka",  // R9
    "Nemate dozvola za pristap do Priemot vo Materijalno",  // R10
    "Nemate dozvola za pristap do Normativite",  // R11
    "Nemate dozvola za pristap do Rabotnite Nalozi",  // R12
    "Nemate dozvola za pristap do Trebuvanjata",  // R13
    "Nemate dozvola za pristap do Gotovite Proizvodi",  // R14
    "Nemate dozvola za pristap do Fakturi vo Materijalnoto",  // R15
    "Nemate dozvola za pristap do Fakturi od Magacin",  // R16
    "Nemate dozvola za Priem vo Magacin",  // R17
    "Nemate dozvola za pristap do Sostojba vo Magacin",  // R18
    "Nemate dozvola za pristap do Sostojbata vo Magacin",  // R19
    "Nemate dozvola za pristap do Priem vo Maloprodazba",  // R20
    "Nemate dozvola za pristap do Dneven Pazar",  // R21
    "Nemate dozvola za pristap do Sostojba vo Prodavnica",  // R22
    "Nemate dozvola za pristap do Sostojbata vo Prodavnica",  // R23
    "Nemate dozvola za pristap do Nivelacija na ceni",  // R24
    "Nemate dozvola za pristap do Pregled na Nivelacii",  // R25
    "Nemate dozvola za pristap do Trgovska Kniga na Malo",  // R26
    "Nemate dozvola za pristap do Priem vo Ugostitelstvo",  // R27
    "Nemate dozvola za pristap do Sostojbata vo Prodavnica/Kafule",  // R28
    "Nemate dozvola za pristap do Platata",  // R29
    "Nemate dozvola za pristap do Osnovnite sredstva",  // R30
    "Nemate dozvola za pristap do Blagajnata",  // R31
    "Nemate dozvola za pristap do Sifrarnicite",  // R32
    "Nemate dozvola za pristap do Dozvolite za Pristap",  // R33
    "Nemate dozvola za pristap do Zabrana/Dozvola za knizenje",  // R34
    "Nemate dozvola za pristap do Analizite",  // R35
    "Nemate dozvola za pristap do Virmanite",  // R36
    "Nemate dozvola za pristap do Cenovnikot",  // R37
    "Nemate dozvola za pristap do Prodavnicata pri Magacin",  // R38
    "Nemate dozvola za pristap do Uslugite",  // R39
};

}  // namespace

std::span<const MenuEntry> menuEntries() { return kMenu; }
std::span<const MenuEntry> dispatchEntries() { return kDispatch; }

QString refusalText(int key) {
  if (key < 1 || key > static_cast<int>(std::size(kRefusals))) return {};
  return QString::fromLatin1(kRefusals[key - 1]);
}

}  // namespace dx::app
