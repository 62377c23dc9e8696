// The rows of the template of a new company.  Texts are typed as the
// program stores them for its Cyrillic display font ("Kupuva~i" shows as
// "Купувачи").
#include "app/core/company_template.h"

#include <span>
#include <utility>

namespace dx::app {

namespace {

// The flags of an account.
enum Flag : unsigned { kPosting = 1, kPartner = 2, kUnit = 4, kForeign = 8 };

struct Account {
  const char* konto;
  const char* opis;
  unsigned flags;
  // The short name the ledger, the cards and the journal print show: each
  // account's own, never its description cut.
  const char* naziv;
};

// The accounts of two and three digits group the analytic ones; no posting
// on them.
constexpr Account kSynthetic[] = {
    {"02", "Materijalni sredstva", 0, "Materijalni sredstva"},  // a new fixed asset's account
    {"100", "Pari~ni sredstva na smetki", 0, "Pari~ni sr. smetki"},
    {"101", "Blagajna na zdru`enie", 0, "Blag. zdru`enie-gr."},
    {"102", "Blagajna", 0, "Blagajni"},
    {"120", "Pobaruvawa od kupuva~i vo zemjata", 0, "Pobaruvawa zemja"},
    {"121", "Pobaruvawa od kupuva~i vo stranstvo", 0, "Pobaruvawa stranstvo"},
    {"123", "Dadeni avansi", 0, "Avansi - grupa"},
    {"130", "Prethoden DDV", 0, "Prethoden DDV-grupa"},
    {"220", "Obvrski kon dobavuva~i vo zemjata", 0, "Obvrski dobav.zemja"},
    {"221", "Obvrski kon dobavuva~i vo stranstvo", 0, "Obvrski dobav.stran."},
    {"230", "Obvrski za DDV", 0, "Obvrski za DDV-grupa"},
    {"234", "Obvrski za danok i pridonesi od plata", 0, "Danok i pridon.plata"},
    {"235", "Obvrski za personalen danok na dohod", 0, "Personalen danok"},
    {"240", "Obvrski kon vrabotenite i fizi~ki lica", 0, "Obvrski kon lica"},
    {"247", "Obvrski za u~estvo vo rezultatot", 0, "U~estvo vo rezultat"},
    {"249", "Ostanati kratkoro~ni obvrski", 0, "Ostanati kratk.obvr."},
    {"253", "Obvrski za zakupnini", 0, "Obvrski zakupnini"},
    {"263", "Obvrski za danok od dobivka", 0, "Danok dobivka-grupa"},
    {"269", "Obvrski za ostanati danoci", 0, "Ostanati danoci"},
    {"271", "Obvrski kon fizi~ki lica po dogovori", 0, "Obvrski po dogovori"},
    {"273", "Obvrski za personalen danok po dogovori", 0, "Pers.danok dogovori"},
    {"310", "Surovini i materijali", 0, "Surovini - grupa"},
    {"351", "Siten inventar", 0, "Siten inventar-grupa"},
    {"357", "Ispravka na vrednosta na sitniot inventar", 0, "Ispravka SI - grupa"},
    {"400", "Tro{oci za surovini i materijali", 0, "Tro{. surovini-grupa"},
    {"405", "Otpis na siten inventar", 0, "Otpis SI - grupa"},
    {"414", "Tro{oci za zakupnini", 0, "Zakupnini - grupa"},
    {"421", "Tro{oci za plati", 0, "Tro{oci za plati"},
    {"440", "Tro{oci za sopstveni vozila", 0, "Vozila - grupa"},
    {"441", "Nadomestoci na fizi~ki lica", 0, "Nadomestoci lica"},
    {"442", "Tro{oci za reprezentacija i odneseno", 0, "Reprezent.-grupa"},
    {"449", "Ostanati tro{oci od rabotewe", 0, "Ostanati tro{oci"},
    {"469", "Ostanati finansiski rashodi", 0, "Finansiski rashodi"},
    {"489", "Advokatska kancelarija", 0, "Advokat. kancelarija"},
    {"490", "Raspored na tro{ocite", 0, "Raspored tro{. grupa"},
    {"600", "Proizvodstvo vo tek", 0, "Proizv.vo tek-grupa"},
    {"630", "Gotovi proizvodi", 0, "Gotovi proizv.-grupa"},
    {"660", "Stoki vo magacin", 0, "Stoki magacin-grupa"},
    {"663", "Stoki vo prodavnica", 0, "Stoki prodav.-grupa"},
    {"664", "Vkalkuliran DDV vo stokite", 0, "Vkalk. DDV - grupa"},
    {"669", "Vkalkulirana razlika vo cena", 0, "Vkalk. RvC - grupa"},
    {"700", "Vrednost na prodadeni proizvodi", 0, "Prodadeni proizv.gr."},
    {"701", "Nabavna vrednost na prodadeni stoki", 0, "Nab.vr.stoki - grupa"},
    {"710", "Nab. vrednost na prodadeni stoki - ugostitelstvo", 0, "Nab.vr.ugost.-grupa"},
    {"740", "Prihodi od proda`ba vo zemjata", 0, "Prihodi zemja-grupa"},
    {"742", "Prihodi od proda`ba vo stranstvo", 0, "Prihodi stran.-grupa"},
    {"746", "Prihodi od proda`ba na uslugi", 0, "Prihodi uslugi-grupa"},
    {"749", "Drugi prihodi od proda`ba", 0, "Drugi prih.prod.gr."},
    {"769", "Ostanati prihodi", 0, "Ostanati prihodi"},
    {"790", "Raspored na prihodite", 0, "Raspored prih.-grupa"},
    {"800", "Dobivka pred odano~uvawe", 0, "Dobivka pred dan.gr."},
    {"810", "Danok od dobivka", 0, "Danok dobivka gr."},
    {"820", "Dobivka po odano~uvawe", 0, "Dobivka po dan. gr."},
    {"890", "Zaguba", 0, "Zaguba - grupa"},
    {"900", "Zapi{an kapital (osnovna glavnina)", 0, "Zapi{an kapital gr."},
    {"891", "Nepokriena zaguba", 0, "Nepokr. zaguba gr."},
    {"951", "Raspredelba na dobivkata", 0, "Raspr. dobivka gr."},
    {"990", "Vonbilansna aktiva", 0, "Vonbilansna aktiva"},
    {"995", "Vonbilansna pasiva", 0, "Vonbilansna pasiva"},
};

// The accounts the postings write, the VAT return reads and the template's
// cash document kinds name.
constexpr Account kAnalytic[] = {
    // A new fixed asset's write-off and expense accounts, as the asset window
    // proposes them: the depreciation posts on them as they stand.
    {"029", "Ispravka na vrednosta na materijalnite sredstva", kPosting, "Ispravka mat.sredst."},
    {"432", "Amortizacija na materijalnite sredstva", kPosting, "Amortizacija"},
    {"10000", "@iro smetka", kPosting, "@iro smetka"},
    {"10095", "Preodna smetka - gotovinski pazar", kPosting | kUnit, "Preodna - gotovina"},
    {"10096", "Preodna smetka - pazar so karti~ki", kPosting | kUnit, "Preodna - karti~ki"},
    {"10100", "Blagajna na zdru`enie", kPosting | kUnit, "Blagajna zdru`enie"},
    {"10200", "Blagajna", kPosting | kUnit, "Blagajna"},
    {"10201", "Blagajna - dneven pazar", kPosting | kUnit, "Blagajna-dn.pazar"},
    {"10202", "Blagajna - pazar so platni karti~ki", kPosting | kUnit, "Blagajna-karti~ki"},
    {"12000", "Kupuva~i vo zemjata", kPosting | kPartner | kUnit, "Kupuva~i zemja"},
    {"12100", "Kupuva~i vo stranstvo", kPosting | kPartner | kUnit | kForeign, "Kupuva~i stranstvo"},
    {"12300", "Dadeni avansi na dobavuva~i", kPosting | kPartner, "Avansi dobavuva~i"},
    {"13000", "Prethoden DDV - tarifa 10", kPosting, "Preth.DDV tarifa 10"},
    {"13001", "Prethoden DDV 18%", kPosting, "Prethoden DDV 18%"},
    {"13002", "Prethoden DDV 5%", kPosting, "Prethoden DDV 5%"},
    {"13003", "Prethoden DDV pri uvoz 18%", kPosting, "Preth.DDV uvoz 18%"},
    {"13004", "Prethoden DDV pri uvoz 5%", kPosting, "Preth.DDV uvoz 5%"},
    {"13005", "Prethoden DDV pri uvoz 0%", kPosting, "Preth.DDV uvoz 0%"},
    {"22000", "Dobavuva~i vo zemjata", kPosting | kPartner, "Dobavuva~i zemja"},
    {"22100", "Dobavuva~i vo stranstvo", kPosting | kPartner | kForeign, "Dobavuva~i stranstvo"},
    {"23001", "Obvrska za DDV 18%", kPosting, "Obvrska DDV 18%"},
    {"23002", "Obvrska za DDV 5%", kPosting, "Obvrska DDV 5%"},
    {"23003", "Obvrska za DDV 0%", kPosting, "Obvrska DDV 0%"},
    {"230010", "Obvrska za DDV - tarifa 10", kPosting, "Obvr.DDV tarifa 10"},
    {"23000", "Obvrska za DDV", kPosting, "Obvrska za DDV"},
    {"23400", "Personalen danok od plata", kPosting, "Pers.danok plata"},
    {"23401", "Pridones za PIO od plata", kPosting, "Pridones PIO"},
    {"23402", "Pridones za zdravstvo od plata", kPosting, "Pridones zdravstvo"},
    {"23403", "Pridones za vrabotuvawe od plata", kPosting, "Pridones vrabotuvawe"},
    {"23404", "Dopolnitelen pridones za zdravstvo", kPosting, "Dopoln.pridon.zdrav."},
    {"23501", "Personalen danok - Dogovor za Delo", kPosting, "Pers.danok dog.delo"},
    {"23503", "Personalen danok - Zakup", kPosting, "Pers.danok zakup"},
    {"24000", "Bruto plata", kPosting, "Bruto plata"},
    {"24010", "Neto plata", kPosting, "Neto plata"},
    {"24011", "Neto - Dogovor za Delo", kPosting, "Neto dogovor delo"},
    {"24700", "Obvrki za u~estvo vo rezultat", kPosting, "Obvr.u~estvo rezult."},
    {"24904", "Obvrski po smetki na dobavuva~i", kPosting | kPartner, "Obvr.smetki dobav."},
    {"25300", "Neto - Zakup", kPosting, "Neto - Zakup"},
    {"26300", "Obvrska za danok od dobivka", kPosting, "Danok od dobivka"},
    {"26302", "Danok od dobivka-dividenda", kPosting, "Danok dob.dividenda"},
    {"26905", "Personalen danok-dividenda", kPosting, "Pers.danok dividenda"},
    {"26906", "Pers.Danok K -15", kPosting, "Pers.Danok K -15"},
    {"26907", "Personalen danok - Drugi Prihodi", kPosting, "Pers.danok dr.prih."},
    {"27102", "Neto - Avtorski Honorar Ostanati", kPosting, "Neto avtorski hon."},
    {"27103", "Neto - Drugi Prihodi", kPosting, "Neto drugi prihodi"},
    {"27302", "Pers.Danok - Avtorski Honorar Ostanati", kPosting, "Pers.danok avt.hon."},
    {"31000", "Surovini i materijali vo magacin", kPosting, "Surovini magacin"},
    {"31001", "Surovini i materijali 2", kPosting, "Surovini 2"},
    {"31002", "Surovini i materijali 3", kPosting, "Surovini 3"},
    {"31003", "Surovini i materijali 4", kPosting, "Surovini 4"},
    {"31004", "Surovini i materijali 5", kPosting, "Surovini 5"},
    {"31005", "Surovini i materijali 6", kPosting, "Surovini 6"},
    {"31006", "Surovini i materijali 7", kPosting, "Surovini 7"},
    {"31007", "Surovini i materijali 8", kPosting, "Surovini 8"},
    {"31008", "Surovini i materijali 9", kPosting, "Surovini 9"},
    {"31009", "Surovini i materijali 10", kPosting, "Surovini 10"},
    {"35100", "Siten inventar na zaliha", kPosting, "Siten inventar"},
    {"35101", "Siten inventar na zaliha 2", kPosting, "Siten inventar 2"},
    {"35102", "Siten inventar na zaliha 3", kPosting, "Siten inventar 3"},
    {"35700", "Ispravka vrednost na siten inventar", kPosting, "Ispravka SI"},
    {"35701", "Ispravka vrednost na siten inventar 2", kPosting, "Ispravka SI 2"},
    {"35702", "Ispravka vrednost na siten inventar 3", kPosting, "Ispravka SI 3"},
    {"40000", "Potro{eni surovini i materijali", kPosting, "Potro{eni surovini"},
    {"40002", "Potro{eni surovini vo ugostitelstvo", kPosting | kPartner, "Potro{eni sur.ugost."},
    {"40510", "Otpis na siten inventar", kPosting, "Otpis SI"},
    {"40511", "Otpis na siten inventar 2", kPosting, "Otpis SI 2"},
    {"40512", "Otpis na siten inventar 3", kPosting, "Otpis SI 3"},
    {"41400", "Bruto - Zakup", kPosting, "Bruto - Zakup"},
    {"41402", "Bruto - Zakup M", kPosting, "Bruto - Zakup M"},
    {"42100", "Bruto plata - neto plata", kPosting, "Plata - neto"},
    {"42101", "Bruto plata - pridonesi", kPosting, "Plata - pridonesi"},
    {"42102", "Bruto plata - personalen danok", kPosting, "Plata - pers.danok"},
    {"44020", "Gorivo za sopstveni vozila", kPosting, "Gorivo vozila"},
    {"44030", "Odr`uvawe na sopstveni vozila", kPosting, "Odr`uvawe vozila"},
    {"44131", "Bruto K-15", kPosting, "Bruto K-15"},
    {"44210", "Reprezentacija vo ugostitelstvo", kPosting | kPartner | kUnit, "Reprezent. ugost."},
    {"44222", "Odneseno na objekt", kPosting | kPartner | kUnit, "Odneseno na objekt"},
    {"44261", "Bruto - Drugi Prihodi", kPosting, "Bruto drugi prihodi"},
    {"44900", "Bruto - Avtorski Honorar Ostanati", kPosting, "Bruto avtorski hon."},
    {"44901", "Bruto - Dogovor za Delo", kPosting, "Bruto dogovor delo"},
    {"44998", "DDV za sopstveni potrebi", kPosting, "DDV sopstv. potrebi"},
    {"46903", "Rashodi od usoglasuvawe na nalozi", kPosting, "Rashodi usoglas."},
    {"48900", "Blagajna na advokatska kancelarija", kPosting | kUnit, "Blagajna advokat"},
    {"49000", "Prenos na tro{oci vo proizvodstvo", kPosting, "Prenos tro{. proizv."},
    {"490001", "Raspored na tro{oci faza 1", kPosting, "Raspored faza 1"},
    {"490002", "Raspored na tro{oci faza 2/1", kPosting, "Raspored faza 2/1"},
    {"490003", "Raspored na tro{oci faza 2/2", kPosting, "Raspored faza 2/2"},
    {"60000", "Proizvodstvo vo tek", kPosting, "Proizvodstvo vo tek"},
    {"600001", "Proizvodstvo vo tek - faza 1", kPosting, "Proizv.vo tek faza 1"},
    {"63000", "Gotovi proizvodi vo magacin", kPosting, "Gotovi proizvodi"},
    {"630001", "Gotovi proizvodi - faza 1", kPosting, "Gotovi proizv.faza 1"},
    {"630002", "Gotovi proizvodi - faza 2/1", kPosting, "Gotovi pr.faza 2/1"},
    {"630003", "Gotovi proizvodi - faza 2/2", kPosting, "Gotovi pr.faza 2/2"},
    {"66000", "Stoki vo magacin", kPosting, "Stoki vo magacin"},
    {"66300", "Stoki vo prodavnica 10", kPosting | kUnit, "Stoki prodavnica 10"},
    {"66301", "Stoki vo prodavnica 11", kPosting | kUnit, "Stoki prodavnica 11"},
    {"66302", "Stoki vo prodavnica 12", kPosting | kUnit, "Stoki prodavnica 12"},
    {"66303", "Stoki vo prodavnica 13", kPosting | kUnit, "Stoki prodavnica 13"},
    {"66304", "Stoki vo prodavnica 14", kPosting | kUnit, "Stoki prodavnica 14"},
    {"66305", "Stoki vo prodavnica 15", kPosting | kUnit, "Stoki prodavnica 15"},
    {"66306", "Stoki vo prodavnica 16", kPosting | kUnit, "Stoki prodavnica 16"},
    {"66307", "Stoki vo prodavnica 17", kPosting | kUnit, "Stoki prodavnica 17"},
    {"66308", "Stoki vo prodavnica 18", kPosting | kUnit, "Stoki prodavnica 18"},
    {"66309", "Stoki vo prodavnica 19", kPosting | kUnit, "Stoki prodavnica 19"},
    {"66401", "Vkalkuliran DDV 18%", kPosting, "Vkalk. DDV 18%"},
    {"66402", "Vkalkuliran DDV 5%", kPosting, "Vkalk. DDV 5%"},
    {"66403", "Vkalkuliran DDV 0%", kPosting, "Vkalk. DDV 0%"},
    {"66900", "Vkalkulirana razlika vo cena", kPosting, "Vkalk. razlika cena"},
    {"70000", "Vrednost na prodadeni proizvodi", kPosting, "Prodadeni proizvodi"},
    {"700001", "Vrednost na prodadeni proizvodi - faza 1", kPosting, "Prodad.proizv.faza 1"},
    {"700002", "Vrednost na prodadeni proizvodi - faza 2/1", kPosting, "Prodad.pr.faza 2/1"},
    {"700003", "Vrednost na prodadeni proizvodi - faza 2/2", kPosting, "Prodad.pr.faza 2/2"},
    {"70100", "Nabavna vrednost na prodadeni stoki", kPosting | kUnit, "Nab.vr.prod.stoki"},
    {"70101", "Nabavna vrednost na prodadeni stoki 2", kPosting | kUnit, "Nab.vr.prod.stoki 2"},
    {"70102", "Nabavna vrednost na prodadeni stoki 3", kPosting | kUnit, "Nab.vr.prod.stoki 3"},
    {"71000", "Nab. vrednost na prodadeni stoki - ugostitelstvo", kPosting, "Nab.vr.stoki ugost."},
    {"74000", "Prihodi od proda`ba bez DDV", kPosting | kUnit, "Prihodi bez DDV"},
    {"74001", "Prihodi od proda`ba 18%", kPosting | kUnit, "Prihodi 18%"},
    {"74002", "Prihodi od proda`ba 5%", kPosting | kUnit, "Prihodi 5%"},
    {"74003", "Prihodi od proda`ba 0%", kPosting | kUnit, "Prihodi 0%"},
    {"740010", "Prihodi od proda`ba - tarifa 10", kPosting | kUnit, "Prihodi tarifa 10"},
    // The daily takings of a client's turnover cash books by the tariff of
    // the row (18 %, 5 %, none), in cash and by payment card.
    {"740011", "Pazar 18% - vo gotovo", kPosting | kUnit, "Pazar 18% gotovo"},
    {"740021", "Pazar 5% - vo gotovo", kPosting | kUnit, "Pazar 5% gotovo"},
    {"740001", "Pazar bez DDV - vo gotovo", kPosting | kUnit, "Pazar bez DDV gotovo"},
    {"740012", "Pazar 18% - so platni karti~ki", kPosting | kUnit, "Pazar 18% karti~ki"},
    {"740022", "Pazar 5% - so platni karti~ki", kPosting | kUnit, "Pazar 5% karti~ki"},
    {"740002", "Pazar bez DDV - so platni karti~ki", kPosting | kUnit, "Pazar bez DDV kart."},
    {"74200", "Prihodi od izvoz", kPosting | kUnit, "Prihodi od izvoz"},
    {"74201", "Prihodi od proda`ba na stoki 18%", kPosting | kUnit, "Prihodi stoki 18%"},
    {"74202", "Prihodi od proda`ba na stoki 5%", kPosting | kUnit, "Prihodi stoki 5%"},
    {"74203", "Prihodi od proda`ba na stoki 0%", kPosting | kUnit, "Prihodi stoki 0%"},
    {"7421", "Prihodi od izvoz na uslugi", kPosting | kUnit, "Izvoz na uslugi"},
    {"74600", "Prihodi od proda`ba na uslugi", kPosting | kUnit, "Prihodi od uslugi"},
    {"74900", "Drugi prihodi od proda`ba", kPosting | kUnit, "Drugi prih.proda`ba"},
    {"76904", "Prihodi od usoglasuvawe na nalozi", kPosting, "Prihodi usoglas."},
    {"79000", "Raspored na prihodite", kPosting, "Raspored prihodi"},
    {"80000", "Dobivka pred odano~uvawe", kPosting, "Dobivka pred danok"},
    {"81000", "Danok od dobivka", kPosting, "Danok dobivka rezult"},
    {"82000", "Dobivka po odano~uvawe", kPosting, "Dobivka po danok"},
    {"89000", "Zaguba", kPosting, "Zaguba"},
    {"89100", "Nepokriena zaguba", kPosting, "Nepokriena zaguba"},
    {"90000", "Zapi{an kapital", kPosting, "Zapi{an kapital"},  // the owners' capital of the opening balance
    {"95100", "Isplatena dobivka", kPosting, "Isplatena dobivka"},
    {"99005", "Osnovica za DDV pri nabavka 5%", kPosting, "Osnov.DDV nab. 5%"},
    {"99018", "Osnovica za DDV pri nabavka 18%", kPosting, "Osnov.DDV nab. 18%"},
    {"99505", "Osnovica za DDV pri nabavka 5% - protivstavka", kPosting, "Protiv.osnov.DDV 5%"},
    {"99518", "Osnovica za DDV pri nabavka 18% - protivstavka", kPosting, "Protiv.osnov.DDV 18%"},
};

QVariant yesNo(bool on) { return on ? -1 : 0; }

QVariantList accountRow(const Account& a) {
  const QString opis = QString::fromLatin1(a.opis);
  return {QString::fromLatin1(a.konto), opis, QString::fromLatin1(a.naziv), yesNo(a.flags & kPosting),
          yesNo(a.flags & kPartner),    yesNo(a.flags & kUnit), yesNo(a.flags & kForeign), yesNo(false)};
}

TemplateList accounts() {
  TemplateList t{"dKplan", {"kplKonto", "kplOpis", "kplNaziv", "kplKnizi", "kplPartner", "kplPatnik", "kplDevizno",
                            "kplProf"},
                 {}};
  for (const Account& a : kSynthetic) t.rows.push_back(accountRow(a));
  for (const Account& a : kAnalytic) t.rows.push_back(accountRow(a));
  return t;
}

// Rows of texts and numbers, typed as they are stored.
QVariantList row(std::initializer_list<QVariant> values) { return QVariantList(values); }

std::vector<TemplateList> makeRows() {
  std::vector<TemplateList> out;
  out.push_back(accounts());

  // The journal kinds the postings write and the windows propose.
  out.push_back({"dVidNal",
                 {"vdnKluc", "vdnOpis"},
                 {row({"PS", "Po~etna sostojba"}),
                  row({"AMO", "Amortizacija"}),
                  row({"B3", "Blagajna 3 - pazar so karti~ki"}),
                  row({"BK", "Blagajna - pazar so karti~ki"}),
                  row({"BP", "Blagajna - dneven pazar"}),
                  row({"BT", "Tro{kovna blagajna"}),
                  row({"D-Usl", "Izvozni fakturi za uslugi"}),
                  row({"DDV", "DDV po delovni edinici"}),
                  row({"F", "Fakturi"}),
                  row({"FM", "Nabavna vrednost na fakturi"}),
                  row({"IF", "Izlezni fakturi"}),
                  row({"IZ", "Izvodi od banka"}),
                  row({"IZV", "Izvozni fakturi"}),
                  row({"IZVOZ", "Prevzemeni izvozni fakturi"}),
                  row({"KONS", "Konsignacija"}),
                  row({"NIVEL", "Nivelacii"}),
                  row({"OBJ", "Odneseno na objekt"}),
                  row({"PLATA", "Plata"}),
                  row({"PLT", "Priem vo prodavnica"}),
                  row({"POV", "Povratnici od kupuva~i"}),
                  row({"POVD", "Povratnici kon dobavuva~i"}),
                  row({"POVMP", "Povrat od prodavnica"}),
                  row({"PREMP", "Prenos magacin - prodavnica"}),
                  row({"PREN", "Prenos me|u magacini i objekti"}),
                  row({"PRIEM", "Priem na stoka"}),
                  row({"PROIZ", "Proizvodstvo"}),
                  row({"RAZN", "Surovini vo prodavnica"}),
                  row({"SF", "Smetki"}),
                  row({"SM", "Smetki vo prodavnica"}),
                  row({"SOP", "Sopstveni potrebi"}),
                  row({"STSM", "Storno smetki vo prodavnica"}),
                  row({"TF", "Vlezni fakturi"}),
                  row({"TREB", "Trebuvawa"}),
                  row({"UGO", "Nabavka vo ugostitelstvo"}),
                  row({"UVOZ", "Uvoz"}),
                  row({"ZAV", "Zatvorawe i zaokru`uvawe"})}});

  // The document kinds: below 40 they bring goods in, 40 to 79 take them
  // out, from 80 up they move no quantity.  Each is named for the documents
  // the windows write under it (one kind may serve two areas: 5 is an
  // outlet's purchase and a warehouse transfer's receipt).  Each kind that
  // is posted under its journal kind here has one no other kind's posting
  // takes, so that the first documents of two kinds, both numbered 1, never
  // meet in one journal; the two sides of a transfer are posted once, under
  // the giving side's kind.  The postings that name their journal kind
  // themselves share it by their rules ("PREN" of the warehouse and the
  // outlet transfers, "PROIZ" of production and cutting, "TREB" of the
  // requisitions): their numbers begin with their store's last digit.  The
  // hospitality book reads the outlets' bills (47) under "SF" and their
  // invoices (41) under "F".
  out.push_back({"dDokum",
                 {"dokKluc", "dokOpis", "dokVidNalog"},
                 {row({1, "Priemnica", "PRIEM"}),
                  row({2, "Uvoz", "UVOZ"}),
                  row({3, "Povratnica od kupuva~", "POV"}),
                  row({4, "Priem vo proizvodstvo", "TREB"}),
                  row({5, "Nabavka vo ugost./Prenos-priem", "UGO"}),
                  row({6, "Gotovi proizv./Prenos-priem", "PROIZ"}),
                  row({8, "Priem od se~ewe", "PROIZ"}),
                  row({15, "Priem vo prodavnica od magacin", "PREMP"}),
                  row({16, "Povrat od prodavnica - priem", "POVMP"}),
                  row({21, "Priem vo prodavnica", "PLT"}),
                  row({30, "Odjavnica od konsignacija", ""}),
                  row({31, "Storno smetki", "STSM"}),
                  row({35, "Proizvedeno vo ugostitelstvo", ""}),
                  row({41, "Faktura", "F"}),
                  row({42, "Odneseno na objekt", "OBJ"}),
                  row({43, "Izvozna faktura", "IZV"}),
                  row({44, "Trebuvawe", "TREB"}),
                  row({45, "Prenos - izdavawe", "PREN"}),
                  row({46, "Izdav.vo proizv./Prenos-izdav.", "PROIZ"}),
                  row({47, "Smetki", "SF"}),
                  row({48, "Izdavawe za se~ewe", "PROIZ"}),
                  row({50, "Zadol`uvawe na konsignacija", "KONS"}),
                  row({51, "Smetki vo prodavnica", "SM"}),
                  row({52, "Rabotni nalozi", "TREB"}),
                  row({53, "Sopstveni potrebi", "SOP"}),
                  row({55, "Prenos vo prodavnica", "PREMP"}),
                  row({56, "Povrat od prodavnica", "POVMP"}),
                  row({60, "Mostri", ""}),
                  row({61, "Povratnica kon dobavuva~", "POVD"}),
                  row({65, "Potro{eni surovini po normativ", ""}),
                  row({72, "Surovini vo prodavnica", "RAZN"}),
                  row({81, "Nivelacija", "NIVEL"}),
                  row({90, "Popis", ""}),
                  row({95, "Dneven izve{taj - gotovina", ""}),
                  row({96, "Dneven izve{taj - karti~ki", ""})}});

  // The article groups a first month's stock takes: goods, raw materials,
  // finished products and small inventory.
  out.push_back({"dGrupa",
                 {"gruKluc", "gruOpis"},
                 {row({1, "Stoki"}), row({2, "Surovini i materijali"}), row({3, "Gotovi proizvodi"}),
                  row({4, "Siten inventar"})}});

  // The kinds of the dependent costs of a receipt or an import.
  out.push_back({"dVidTros",
                 {"vtrKluc", "vtrOpis"},
                 {row({1, "Transport"}), row({2, "{pedicija"}), row({3, "Osiguruvawe"}), row({4, "Carinski tro{oci"}),
                  row({5, "Bankarska provizija"})}});

  // The customs office, which an import's posting credits with its customs.
  out.push_back({"dDobkup", {"dobKluc", "dobIme1", "dobMesto"}, {row({1000, "Carinarnica", "SKOPJE"})}});

  // The persons who issue and carry out the work orders.
  out.push_back({"dProdavaci",
                 {"prdKluc", "prdIme"},
                 {row({1, "Rakovoditel na proizvodstvo"}), row({2, "Izvr{itel na rabotni nalozi"})}});

  // The VAT tariffs: the tariff's last digit names its accounts.
  out.push_back({"dDanok",
                 {"danKluc", "danOpis", "danProcent", "danProcLokal"},
                 {row({1, "Op{ta stapka DDV 18%", 18.0, 0.0}),
                  row({2, "Povlastena stapka DDV 5%", 5.0, 0.0}),
                  row({3, "Bez DDV 0%", 0.0, 0.0})}});

  // The business units: 0 and 1 (a cash document's unit 0 is posted on 1;
  // the pay and the depreciation post a new employee's and a new fixed
  // asset's payroll unit 1 on 1),
  // the stores the production and transfer windows propose (2, 3) and the
  // small inventory (4), whose postings name them, the unit of the
  // receipts' balancing line, and the hospitality outlets 20 to 22, whose
  // postings name their outlet.
  out.push_back({"dPatnik",
                 {"patKluc", "patIme", "patRabatSki", "patRabatFri"},
                 {row({0, "Bez delovna edinica", 0, 0.0}),
                  row({1, "Centrala", 0, 0.0}),
                  row({2, "Proizvodstvo", 0, 0.0}),
                  row({3, "Gotovi proizvodi", 0, 0.0}),
                  row({4, "Siten inventar", 0, 0.0}),
                  row({10, "Usoglasuvawe na nalozi", 0, 0.0}),
                  row({20, "Ugostitelski objekt 20", 0, 0.0}),
                  row({21, "Ugostitelski objekt 21", 0, 0.0}),
                  row({22, "Ugostitelski objekt 22", 0, 0.0})}});

  // The places a partner's address names (kept by name) and the banks of
  // the giro accounts, so that the company's own record, partner 1, can be
  // saved once its data are typed.  The banks keep the keys the salary
  // transfer files know them by; 7, the National Bank, keeps the treasury
  // account that every new contribution rate is paid to.
  {
    TemplateList places{"dMesta", {"mesNaziv", "mesRegion"}, {}};
    // Typed as the place window keeps them, in capitals.
    const std::pair<const char*, const char*> named[] = {
        {"SKOPJE", "SKOPSKI"},        {"BITOLA", "PELAGONISKI"},    {"KUMANOVO", "SEVEROISTO^EN"},
        {"PRILEP", "PELAGONISKI"},    {"TETOVO", "POLO[KI"},        {"OHRID", "JUGOZAPADEN"},
        {"VELES", "VARDARSKI"},       {"[TIP", "ISTO^EN"},          {"STRUMICA", "JUGOISTO^EN"},
        {"GOSTIVAR", "POLO[KI"},      {"KAVADARCI", "VARDARSKI"},   {"KO^ANI", "ISTO^EN"},
        {"KI^EVO", "JUGOZAPADEN"},    {"STRUGA", "JUGOZAPADEN"},    {"GEVGELIJA", "JUGOISTO^EN"},
        {"KRIVA PALANKA", "SEVEROISTO^EN"}, {"NEGOTINO", "VARDARSKI"}, {"RADOVI[", "JUGOISTO^EN"},
        {"KRATOVO", "SEVEROISTO^EN"}, {"DEL^EVO", "ISTO^EN"},       {"RESEN", "PELAGONISKI"},
        {"DEBAR", "JUGOZAPADEN"}};
    for (const auto& [place, region] : named) places.rows.push_back(row({place, region}));
    out.push_back(std::move(places));
  }
  out.push_back({"dBanka",
                 {"banKluc", "banIme"},
                 {row({1, "ALFA BANKA"}),
                  row({3, "NLB TUTUNSKA BANKA"}),
                  row({4, "STOPANSKA BANKA"}),
                  row({5, "KOMERCIJALNA BANKA"}),
                  row({7, "NARODNA BANKA NA RM"}),
                  row({10, "IK BANKA"})}});

  // The cash desks: 1 the daily takings ("BP"), 2 the petty cash ("BT"), 3
  // the takings by payment card, which a client's card cash book fills (its
  // diary posted as "BK", the cash journal of the desk as "B3").
  out.push_back({"dVidBlagajna",
                 {"blvKluc", "blvOpis"},
                 {row({1, "Blagajna - dneven pazar"}), row({2, "Tro{kovna blagajna"}),
                  row({3, "Blagajna - pazar so platni karti~ki"})}});

  // The cash document kinds: below 50 receipts, from 50 up payments; 11
  // and 12 the daily takings of goods and of services, 170 and 171 their
  // hand-over.
  out.push_back({"dVidDokBlagajna",
                 {"bldKluc", "bldOpis", "bldKonto"},
                 {row({1, "Naplata od kupuva~i", "12000"}),
                  row({2, "Podigawe od `iro smetka", "10000"}),
                  row({10, "Uplata na dneven pazar", "10095"}),
                  row({11, "Dneven pazar - stoki", "74001"}),
                  row({12, "Dneven pazar - uslugi", "74001"}),
                  row({50, "Polog na `iro smetka", "10000"}),
                  row({51, "Pla}awe na dobavuva~i", "22000"}),
                  row({66, "Materijalni tro{oci", "40000"}),
                  row({110, "Polog na pazar vo banka", "10000"}),
                  row({170, "Predaden pazar - stoki", "10095"}),
                  row({171, "Predaden pazar - uslugi", "10095"})}});

  // The municipality a new payroll unit and a new taxpayer propose, which
  // the pay takes when the company has no unit 1 (the municipality window
  // stores a blank as its place), and the payroll unit of a new employee
  // and of a new fixed asset, under the name the employee window gives it,
  // in that municipality.
  out.push_back({"dOpstina", {"opsKluc", "opsNaziv", "opsMesto"}, {row({182, "Skopje", " "})}});
  out.push_back({"dDelEdinica", {"ediKluc", "ediOpis", "ediOpstina"}, {row({1, "Direkcija", 182})}});

  // The currencies: the denar, which every posting, cash and stock document
  // writes, and the euro, which the journal window proposes for an account
  // kept in a currency and the carry-over of the items in a currency takes.
  out.push_back({"dDevizi", {"devKluc", "devNaziv"}, {row({"MKD", "Makedonski denar"}), row({"EUR", "Evro"})}});
  return out;
}

std::vector<TemplateList> makeEarlierRows() {
  TemplateList chart{"dKplan", accounts().columns, {}};
  chart.rows.push_back(accountRow({"240", "Obvrski za neto isplati na fizi~ki lica", 0, "Obvrski neto lica"}));
  // Earlier builds cut each description at 20 characters for the short
  // name: a row nobody changed since gains the account's own.
  auto cut = [&chart](std::span<const Account> list) {
    for (const Account& a : list) {
      QVariantList r = accountRow(a);
      r[2] = r[1].toString().left(20);
      chart.rows.push_back(std::move(r));
    }
  };
  cut(kSynthetic);
  cut(kAnalytic);
  return {chart,
          {"dVidNal",
           {"vdnKluc", "vdnOpis"},
           {row({"PREN", "Prenos od magacin vo magacin"}), row({"SM", "Smetki"})}},
          {"dDokum",
           {"dokKluc", "dokOpis", "dokVidNalog"},
           {row({5, "Prenos - priem", "PREN"}),
            row({6, "Priem na gotovi proizvodi", "PROIZ"}),
            row({31, "Storno smetki", "SM"}),
            row({46, "Izdavawe vo proizvodstvo", "PROIZ"}),
            row({47, "Smetki", "SM"}),
            row({48, "Izdavawe na gotovi proizvodi", "PROIZ"})}}};
}

}  // namespace

const std::vector<TemplateList>& templateRows() {
  static const std::vector<TemplateList> rows = makeRows();
  return rows;
}

const std::vector<TemplateList>& earlierRows() {
  static const std::vector<TemplateList> rows = makeEarlierRows();
  return rows;
}

}  // namespace dx::app
