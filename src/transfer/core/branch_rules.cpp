#include "transfer/core/branch_rules.h"

namespace dx::transfer {

namespace {

constexpr KeyType kNum = KeyType::Number;
constexpr KeyType kText = KeyType::Text;

CopyRule keyed(const char* label, const char* table, std::vector<KeyColumn> key, QStringList columns,
               const char* empty, Algorithm algorithm = Algorithm::KeyedInsert) {
  return copyRule(label, table, algorithm, std::move(key), std::move(columns), empty);
}

CopyRule appended(const char* label, const char* table, std::vector<KeyColumn> key, QStringList columns,
                  const char* empty) {
  return keyed(label, table, std::move(key), std::move(columns), empty, Algorithm::Append);
}

const QStringList& articleColumns() {
  static const QStringList c{"artKluc",      "artOpis",      "artOpis1",     "artTarifa",    "artGrupa",
                             "artEdm",       "artNabavna",   "artProdCena1", "artProdCena2", "artProdCena3",
                             "artGramaza",   "artParcinja",  "artGravilent", "artMinZaliha", "artOptZaliha",
                             "artMaxZaliha", "artCarTarifa", "artKatBroj",   "artBarKod"};
  return c;
}

}  // namespace

CopyRule articleRule(bool cutUnit) {
  CopyRule r = keyed("Artikli", "dArtikal", {{"artKluc", kText}}, articleColumns(), "Artiklite od koi prevzemate se prazni !!!");
  if (cutUnit)
    r.transforms.push_back({"artEdm", [](const Row& row) {
                              const QVariant v = row.value("artEdm");
                              return v.isNull() ? v : QVariant(v.toString().left(3));
                            }});
  return r;
}

std::vector<CopyRule> branchCodeListRules() {
  std::vector<CopyRule> rules;
  rules.push_back(keyed("Tarifi", "dDanok", {{"danKluc", kNum}}, {"danKluc", "danOpis", "danProcent", "danProcLokal"},
                        "Tarifite od koi prevzemate se prazni !!!"));
  rules.push_back(keyed("Grupi", "dGrupa", {{"gruKluc", kNum}}, {"gruKluc", "gruOpis"}, "Grupite od koi prevzemate se prazni !!!"));
  rules.push_back(articleRule(true));
  rules.push_back(keyed("Mesta", "dMesta", {{"mesNaziv", kText}}, {"mesNaziv", "mesRegion"}, "Mestata od koi prevzemate se prazni !!!"));
  rules.push_back(keyed("Banki", "dBanka", {{"banKluc", kNum}}, {"banKluc", "banIme", "banZiro", "banDanbr"},
                        "Bankite od koi prevzemate se prazni !!!"));
  rules.push_back(keyed("Profitni centri", "dProfCentar", {{"prfKluc", kText}}, {"prfKluc", "prfNaziv"},
                        "Profitnite centri od koi prevzemate se prazni !!!"));
  // A business unit the company has takes its name, address, telephones
  // and profit centre from the branch; its discount and VAT month stay.
  CopyRule units = keyed("Patnici", "dPatnik", {{"patKluc", kNum}},
                         {"patKluc", "patRabatFri", "patRabatSki", "patIme", "patAdresa", "patTelefon", "patMobilen",
                          "patProfCentar"},
                         "Patnicite od koi prevzemate se prazni !!!", Algorithm::KeyedUpdate);
  units.newOnly = {"patRabatFri", "patRabatSki"};
  rules.push_back(units);
  // A partner the company has takes everything but its name from the
  // branch; the company itself (partner 1) the copier never writes.
  CopyRule partners =
      keyed("Delovni partneri", "dDobkup", {{"dobKluc", kNum}},
            {"dobKluc",   "dobIme1", "dobIme2",   "dobAdresa", "dobMesto",  "dobPtt",    "dobBanka",
             "dobZiro",   "dobDanBroj", "dobTelefon", "dobFaks", "dobLice", "dobMobilen", "dobEmail",
             "dobPatnik", "dobCena", "dobRabat",  "dobRabat1", "dobRabat2", "dobOdlozeno"},
            "Del.Partneri od koi prevzemate se prazni !!!", Algorithm::KeyedUpdate);
  partners.newOnly = {"dobIme1"};
  partners.filters.push_back({"dobKluc", RowFilter::Op::Greater, 0});
  rules.push_back(partners);
  rules.push_back(keyed("Delovni objekti", "dDelObj", {{"delKluc", kNum}}, {"delKluc", "delIme", "delTelefon", "delMesto"},
                        "Delovnite objekti od koi prevzemate se prazni !!!"));
  // The journal kinds as kinds are stored, whatever a branch of an earlier
  // build holds: "BP  " is the kind "BP" the company may have already.
  CopyRule kinds = keyed("Vidovi nalozi", "dVidNal", {{"vdnKluc", kText}}, {"vdnKluc", "vdnOpis"},
                         "Vidovite nalozi od koi prevzemate se prazni !!!");
  kinds.transforms.push_back(storedKindOf("vdnKluc"));
  rules.push_back(kinds);
  CopyRule documentKinds = keyed("Vidovi dokumenti", "dDokum", {{"dokKluc", kNum}}, {"dokKluc", "dokOpis", "dokVidNalog"},
                                 "Vidovite dokumenti od koi prevzemate se prazni !!!");
  documentKinds.transforms.push_back(storedKindOf("dokVidNalog"));
  rules.push_back(documentKinds);
  rules.push_back(keyed("Devizi", "dDevizi", {{"devKluc", kText}}, {"devKluc", "devNaziv"}, "Devizite od koi prevzemate se prazni !!!"));
  return rules;
}

std::vector<CopyRule> branchDocumentRules(bool storeThree) {
  std::vector<CopyRule> rules;
  rules.push_back(appended("Uslugi", "dUslugi", {{"uslVidDok", kText}, {"uslBrojDok", kText}, {"uslStavka", kNum}},
                           {"uslVidDok", "uslBrojDok", "uslStavka", "uslDatum", "uslDospeva", "uslPartner", "uslVidNalog",
                            "uslBrojNalog", "uslZabeleska", "uslSifra", "uslOpis", "uslEdm", "uslKolicina", "uslCena",
                            "uslDanok", "uslTarifa", "uslProcent", "uslDeviza", "uslDevCena"},
                           "Uslugite od koe prevzemate se prazni !!!"));
  rules.push_back(appended("Normativi", "dNormativi", {{"norGotovProizvod", kText}, {"norVarijanta", kNum}, {"norStavka", kNum}},
                           {"norGotovProizvod", "norVarijanta", "norStavka", "norOpis", "norSurovina", "norKolicina"},
                           "Normativite od koi prevzemate se prazni !!!"));
  // A receipt's cost of a kind once: the table's own key.
  CopyRule costs = appended("Zavisni trosoci", "dTrosoci",
                            {{"trsMagacin", kNum}, {"trsVidPriem", kNum}, {"trsBrojPriem", kText}, {"trsVidTrosok", kNum}},
                            {"trsMagacin", "trsVidPriem", "trsBrojPriem", "trsVidTrosok", "trsDokument", "trsPartner",
                             "trsDatum", "trsDospeva", "trsIznos", "trsDanok"},
                            "Trosocite od koi prevzemate se prazni !!!");
  if (storeThree) costs.transforms.push_back({"trsMagacin", [](const Row&) { return QVariant(qint64(3)); }});
  rules.push_back(costs);
  rules.push_back(keyed("Vidovi dokumenti za blagajna", "dVidDokBlagajna", {{"bldKluc", kNum}},
                        {"bldKluc", "bldOpis", "bldKonto"},
                        "Vidovite dokumenti za blagajna od koi prevzemate se prazni !!!"));
  rules.push_back(appended("Blagajna", "dBlagajna", {{"blaVidBlagajna", kNum}, {"blaBrojDokument", kText}},
                           {"blaVidBlagajna", "blaVidDokument", "blaBrojDokument", "blaDnevnik", "blaDatum", "blaPartner",
                            "blaPatnik", "blaProfCentar", "blaOpis", "blaOsnov", "blaDenari", "blaCekovi", "blaDeviza",
                            "blaKurs", "blaDevIznos", "blaKonto", "blaZatvVid", "blaZatvDok"},
                           "Blagajnata od koja prevzemate e prazna !!!"));
  return rules;
}

CopyRule otherIncomeKindRule() {
  return keyed("Vidovi isplati PDDGI", "PDvidIsplata", {{"PDvidKluc", kNum}},
               {"PDvidKluc", "PDvidOpis", "PDvidCel30", "PDvidSifra30", "PDvidCel50", "pdVidUplata", "pdVidPrihodna"},
               "Vidovite dokumenti za PDDGI od koi prevzemate se prazni !!!");
}

std::vector<CopyRule> otherIncomeRules(const QSet<QString>& conflicting) {
  std::vector<CopyRule> rules;
  rules.push_back(keyed("Opisi PDDGI", "PDZaSto", {{"pdStoSifra", kText}}, {"pdStoSifra", "PDStoOpis", "PDStoVid"},
                        "Opisite za PDDGI od koi prevzemate se prazni !!!"));
  rules.push_back(keyed("Obvrznici PDDGI", "PDobvrznik", {{"pdObvKluc", kText}},
                        {"pdObvKluc", "PDobvIme", "PDobvPrezime", "PDobvEMBG", "pdobvAdresa", "pdobvPtt", "pdobvMesto",
                         "pdObvTelefon", "pdobvZabeleska", "pdobvBanka", "PDobvTekovna", "pdObvOpstina", "pdObvOpis",
                         "pdObvIznos", "pdObvDelEdinica"},
                        "Obvrznicite za PDDGI od koi prevzemate se prazni !!!"));
  CopyRule payments = appended("Isplati PDDGI", "pdIsplata", {{"pdZaSto", kText}, {"pdObvrznik", kText}, {"pdDatum", kText}},
                               {"pdZaSto", "pdObvrznik", "pdDatum", "pdVid", "pdNeto", "pdOslobod", "pdPers15", "pdPers18",
                                "pdPers24", "pdDokument", "pdOpis"},
                               "Isplatite za PDDGI od koi prevzemate se prazni !!!");
  if (!conflicting.isEmpty())
    payments.where = [conflicting](const Row& row) {
      return !conflicting.contains(row.value("pdObvrznik").toString().trimmed().toUpper());
    };
  rules.push_back(payments);
  return rules;
}

std::vector<CopyRule> travelOrderRules() {
  std::vector<CopyRule> rules;
  rules.push_back(keyed("Podesuvanja za patni nalozi", "dPodesiPatniNalozi", {{"podKluc", kNum}},
                        {"podKluc", "podFirma", "podMesto", "podBlagajna", "podKasaAkontacija", "podKasaPrimiPat",
                         "podKasaIsplatiPat", "podIzgotvil", "podOdobril"},
                        "Podesuvanjata za Patni Nalozi od koi prevzemate se prazni !!!"));
  rules.push_back(keyed("Dnevnici za patni nalozi", "dPatniDnevnici", {{"dnevKluc", kNum}},
                        {"dnevKluc", "dnevNaziv", "dnevIznos", "dnevValuta", "dnevProcent", "dnevKonto1", "dnevKonto2",
                         "dnevKasa1", "dnevKasa2"},
                        "Dnevnicite za Patni Nalozi od koi prevzemate se prazni !!!"));
  rules.push_back(keyed("Prevoz za patni nalozi", "dPatniPrevoz", {{"prevKluc", kNum}}, {"prevKluc", "prevNaziv"},
                        "Prevozot za Patni Nalozi od koi prevzemate se prazni !!!"));
  rules.push_back(appended("Patni nalozi", "dPatniNalozi", {{"patKluc", kNum}},
                           {"patKluc",       "PatDosie",         "PatVid",       "patTip",
                            "patReden",      "PatDataOD",        "PatDataDo",    "PatMesto",
                            "PatBroj",       "PatValuta",        "PatIznosValuta", "PatKursStranstvo",
                            "PatVkupnoStranstvo", "PatKursMK",   "PatVkupnoMKD", "PatNaslov",
                            "PatCel",        "PatDelEdinica",    "PatAkontacija", "PatPrevoz",
                            "PatTrosok",     "PatKonto",         "PatBrDenovi",  "PatVidKasa"},
                           "Patnite Nalozi od koi prevzemate se prazni !!!"));
  return rules;
}

}  // namespace dx::transfer
