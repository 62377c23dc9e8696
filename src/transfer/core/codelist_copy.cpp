#include "transfer/core/codelist_copy.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/core/db/db.h"
#include "common/core/own_company.h"
#include "common/core/paths.h"

namespace dx::transfer {

namespace {

constexpr KeyType N = KeyType::Number;
constexpr KeyType X = KeyType::Text;

CopyRule insert(const char* label, const char* table, KeyColumn key, QStringList columns, const char* empty = "") {
  return copyRule(label, table, Algorithm::KeyedInsert, {key}, std::move(columns), empty);
}

// A rule whose journal kind in `column` is written as kinds are stored,
// whatever the other company's file (perhaps an earlier build's) holds.
CopyRule withStoredKind(CopyRule rule, const char* column) {
  rule.transforms.push_back(storedKindOf(QString::fromLatin1(column)));
  return rule;
}

const char* const kEmptyOrders = "Virmanite od koj prevzemate se prazni !!!";
const char* const kEmptyChart = "Kontniot plan od koj prevzemate e prazen !!!";

const QStringList kChartColumns{"kplKonto", "kplNaziv", "kplOpis", "kplKnizi", "kplPartner", "kplDevizno", "kplProf"};
const QStringList kRuleColumns{"bilBilans", "bilAOP", "bilKonto", "bilAOPopis", "bilKolona",
                               "bilSobira", "bilStrana", "bilProcent", "bilPS"};
const std::vector<KeyColumn> kRuleKey{{"bilBilans", N}, {"bilAOP", N}, {"bilKonto", X}};

std::vector<CopyStep> buildSteps() {
  std::vector<CopyStep> s;
  s.push_back({"chkVirmani",
               {copyRule("Virmani", "Virmani", Algorithm::Append, {{"virOpis", X}, {"virVid", X}},
                     {"virVid",         "virOpis",        "virIzdavacSifra", "virIzdavacOpis", "virIzdavacAdresa",
                      "virIzdavacBanka", "virIzdavacZiro", "virIzdavacDanBroj", "virCel1",      "virCel2",
                      "virPovik1",      "virPovik2",      "virPrimacSifra",  "virPrimacOpis",  "virPrimacAdresa",
                      "virPrimacBanka", "virPrimacZiro",  "virIznos",        "virSifra",       "virUplSka1",
                      "virUplSka2",     "virUplSka3",     "virBudzet1",      "virBudzet2",     "virBudzet3",
                      "virPrihSifra1",  "virPrihSifra2",  "virNacin",        "virDatum",       "virMesto"},
                     kEmptyOrders),
                copyRule("Virmani", "dVirmanSifri", Algorithm::Append, {{"virSifra", N}}, {"virSifra", "virSifraOpis"},
                     kEmptyOrders),
                copyRule("Virmani", "dVirmanBudzet", Algorithm::Append, {{"virBudzet", X}}, {"virBudzet", "virBudzetOpis"},
                     kEmptyOrders),
                copyRule("Virmani", "dVirmanSmetki", Algorithm::Append, {{"virSmetka", X}}, {"virSmetka", "virSmetkaOpis"},
                     kEmptyOrders),
                copyRule("Virmani", "dVirmanPrihod", Algorithm::Append, {{"virPrihod", X}}, {"virPrihod", "virPrihodOpis"},
                     kEmptyOrders)}});
  s.push_back({"chkKplan", {copyRule("Konten plan", "dKplan", Algorithm::KeyedUpdate, {{"kplKonto", X}}, kChartColumns,
                                 kEmptyChart)}});
  {
    CopyRule z = copyRule("Zbiren konten plan", "dKplan", Algorithm::Consolidated, {{"kplKonto", X}}, kChartColumns,
                      kEmptyChart);
    z.description = "kplOpis";
    s.push_back({kBoxConsolidated, {z}});
  }
  s.push_back({"chkMesta", {insert("Mesta/gradovi", "dMesta", {"mesNaziv", X}, {"mesNaziv", "mesRegion"})}});
  s.push_back({"chkProf", {insert("Profitni centri", "dProfCentar", {"prfKluc", X}, {"prfKluc", "prfNaziv"})}});
  s.push_back({"chkPatnik", {insert("Patnici/komercija", "dPatnik", {"patKluc", N},
                                    {"patKluc", "patIme", "patAdresa", "patTelefon", "patMobilen", "patProfCentar"})}});
  s.push_back({"chkProdavaci", {insert("Prodavaci", "dProdavaci", {"prdKluc", N},
                                       {"prdKluc", "prdIme", "prdAdresa", "prdTelefon", "prdMobilen"})}});
  s.push_back(
      {"chkVidnal", {withStoredKind(insert("Vidovi nalozi", "dVidNal", {"vdnKluc", X}, {"vdnKluc", "vdnOpis"}), "vdnKluc")}});
  s.push_back({"chkBanka", {insert("Banki", "dBanka", {"banKluc", N}, {"banKluc", "banIme", "banZiro", "banDanbr"})}});
  s.push_back({"chkTarifi", {insert("Tarifi za DDV", "dDanok", {"danKluc", N},
                                    {"danKluc", "danOpis", "danProcent", "danProcLokal"})}});
  s.push_back({"chkVidBilansi", {insert("Vidovi Bilansi", "dVidBilans", {"vblKluc", N},
                                        {"vblKluc", "vblOpis", "vblKolona1", "vblKolona2", "vblKolona3"})}});
  s.push_back({"chkGrupa", {insert("Grupi artikli", "dGrupa", {"gruKluc", N}, {"gruKluc", "gruOpis"})}});
  s.push_back({"chkVidDokumenti", {withStoredKind(insert("Vidovi dokumenti", "dDokum", {"dokKluc", N},
                                                         {"dokKluc", "dokOpis", "dokVidNalog"}),
                                                  "dokVidNalog")}});
  s.push_back({"chkVidTrosoci", {insert("Vidovi trosoci", "dVidTros", {"vtrKluc", N}, {"vtrKluc", "vtrOpis"})}});
  s.push_back({"chkArtikli",
               {insert("Artikli", "dArtikal", {"artKluc", X},
                       {"artKluc", "artOpis", "artOpis1", "artTarifa", "artGrupa", "artEdm", "artNabavna",
                        "artProdCena1", "artProdCena2", "artProdCena3", "artGramaza", "artParcinja", "artGravilent",
                        "artMinZaliha", "artOptZaliha", "artMaxZaliha", "artCarTarifa", "artKatBroj", "artBarKod"})}});
  s.push_back({"chkNormativi",
               {copyRule("Normativi", "dNormativi", Algorithm::Append,
                     {{"norGotovProizvod", X}, {"norVarijanta", N}, {"norStavka", N}},
                     {"norGotovProizvod", "norVarijanta", "norStavka", "norOpis", "norSurovina", "norKolicina"})}});
  {
    CopyRule p = copyRule("Delovni partneri", "dDobkup", Algorithm::KeyedUpdate, {{"dobKluc", N}},
                      {"dobKluc", "dobIme1", "dobIme2", "dobAdresa", "dobMesto", "dobPtt", "dobZiro", "dobDanBroj",
                       "dobBanka", "dobTelefon", "dobFaks", "dobLice", "dobMobilen", "dobEmail", "dobPatnik",
                       "dobCena", "dobRabat", "dobRabat1", "dobRabat2", "dobOdlozeno"});
    p.newOnly = {"dobIme1"};
    s.push_back({"chkDobkup", {p}});
  }
  s.push_back({"chkNomen", {insert("Nomenklatura za Amort.", "dNomen", {"nomKluc", X},
                                   {"nomKluc", "nomNaziv", "nomOpis", "nomProcent"},
                                   "Nomenklaturata od koja prevzemate e prazna !!!")}});
  s.push_back({"chkVidPromena", {insert("Vidovi promeni", "dVidPromeni", {"vdpKluc", N}, {"vdpKluc", "vdpOpis"})}});
  s.push_back({"chkDelobj", {insert("Delovni objekti", "dDelObj", {"delKluc", N},
                                    {"delKluc", "delIme", "delTelefon", "delMesto"})}});
  s.push_back({"chkOpstini", {insert("Opstini vo RM", "dOpstina", {"opsKluc", N}, {"opsKluc", "opsNaziv", "opsMesto"})}});
  s.push_back({"chkDelEdinica", {insert("Delovni Edinici", "dDelEdinica", {"ediKluc", N},
                                        {"ediKluc", "ediOpis", "ediOpstina"})}});
  s.push_back({"chkOsnSr",
               {insert("Maticni podatoci OS", "dOsnSr", {"osnKluc", N},
                       {"osnKluc", "osnNaziv", "osnStatus", "osnDatumStatus", "osnKonto", "osnKontoOtpis", "osnNomen",
                        "osnDelEdinica", "osnProfCentar", "osnInventBroj", "osnNadPropis", "osnDatumNabavka",
                        "osnDatumAktiviranje", "osnProizvoditel", "osnMarkaTip", "osnFabrickiBroj", "osnGodinaProizv",
                        "osnRokUpotreba", "osnGarancija", "osnTehnPodatoci", "osnDobavuvac", "osnOsigureno",
                        "osnOsiguritel", "osnPolisa", "osnDatumOsigur", "osnIznosOsigur"})}});
  {
    // The movements of the assets this copy added, and of no other: an
    // asset the company holds already keeps its own history.
    CopyRule a = copyRule("Amortizacija, Reval...", "dAmort", Algorithm::Append, {},
                      {"amoSifra", "amoMesec", "amoVidPromena", "amoDatumPresmetka", "amoKonto", "amoNomen",
                       "amoDelEdinica", "amoProcentAmort", "amoProcentNadPropis", "amoIznos", "amoOpis"},
                      "Amortizacijata od koja prevzemate e prazna !!!");
    a.onlyForAdded = {"dOsnSr", "amoSifra"};
    s.push_back({"chkAmort", {a}});
  }
  s.push_back({"chkDevizi", {insert("Devizi", "dDevizi", {"devKluc", X}, {"devKluc", "devNaziv"})}});
  s.push_back({"chkNacin", {insert("Nacin na presmetka", "dNacin", {"nacKluc", N},
                                   {"nacKluc", "nacOpis", "nacNacin", "nacTretman", "nacKoeficient"})}});
  s.push_back({"chkKreditor", {insert("Kreditori / Zadrski", "dKreditor", {"kreKluc", N},
                                      {"kreKluc", "kreOpis", "kreNaziv", "kreZiroSka", "kreBanka", "kreSifUplata"})}});
  s.push_back({"chkFirma",
               {copyRule("Osnovni podat.firma", "dFirma", Algorithm::SingleRow, {{"firKluc", X}},
                     {"firKluc", "firAdresa", "firTelefon", "firEDB", "firRegBroj", "firStatistika", "firGranka",
                      "firBanka1", "firZiroSmetka1", "firBanka2", "firZiroSmetka2", "firBanka3", "firZiroSmetka3"})}});
  s.push_back({"chkMesec",
               {copyRule("Mesecni podatoci", "dMesec", Algorithm::Append, {{"mesGodina", N}, {"mesMesec", N}, {"mesBroj", N}},
                     {"mesGodina", "mesMesec", "mesBroj", "mesKonecna", "mesCasovi", "mesMinPIO", "mesMinZdravstvo",
                      "mesDoplataZdravstvo", "mesDoplataDopolnZdrav", "mesKoeficient", "mesVrednostBod", "mesHrana",
                      "mesPrevoz", "mesMleko", "mesOsloboduvanje"})}});
  s.push_back({"chkKadrova",
               {insert("Kadrova evidencija", "dKadrova", {"kadKluc", N},
                       {"kadKluc",       "kadPrezime",  "kadTatIme",     "kadIme",        "kadDelEdinica", "kadRbrSpisok",
                        "kadProfCentar", "kadLicnaKarta", "kadMaticBroj", "kadRabKniska",  "kadStepenKval", "kadZanimanje",
                        "kadRabMesto",   "kadKolonaSloz", "kadKoefSloz",  "kadRabOdnos",   "kadVraboten",   "kadPrestanok",
                        "kadBodRZ",      "kadBodMT",    "kadHrana",      "kadPrevoz",     "kadMleko",      "kadBanka",
                        "kadNacinIsplata", "kadTekStedna", "kadUlica",    "kadMesto",      "kadPtt",        "kadTelefon",
                        "kadMobilen",    "kadSindikat"},
                       "Kadrovata evidencija od koja prevzemate e prazna !!!")}});
  s.push_back({"chkPridonesi", {insert("Pridonesi i Danoci", "dMatPridones", {"mprKluc", N}, {"mprKluc", "mprOpis"})}});
  s.push_back({"chkOpstinPrid",
               {copyRule("Pridonesi po Opstini", "dOpstinPrid", Algorithm::Append, {{"oprOpstina", N}, {"oprPridones", N}},
                     {"oprOpstina", "oprPridones", "oprProcent", "oprPrimac", "oprBanka", "oprZiroSka", "oprUplatnaSka",
                      "oprBudzet", "oprPrihSifra", "oprZiroSkaMG", "oprUplatnaSkaMG", "oprBudzetMG", "oprPrihSifraMG"})}});
  s.push_back({"chkVidBlag", {insert("Vidovi blagajna", "dVidBlagajna", {"blvKluc", N}, {"blvKluc", "blvOpis"})}});
  s.push_back({"chkVidDokBlag", {copyRule("Vid kasa primi/isplati", "dVidDokBlagajna", Algorithm::KeyedUpdate,
                                      {{"bldKluc", N}}, {"bldKluc", "bldOpis", "bldKonto"})}});
  {
    CopyRule b = copyRule("Bilansi zav.presm", "dBilansi", Algorithm::Append, kRuleKey, kRuleColumns);
    b.filters = {{"bilBilans", RowFilter::Op::Less, 100}};
    s.push_back({"chkBilansi", {b}});
    CopyRule m = copyRule("Bilansi MIS", "dBilansi", Algorithm::Append, kRuleKey, kRuleColumns);
    m.filters = {{"bilBilans", RowFilter::Op::Greater, 99}};
    s.push_back({"chkMIS", {m}});
  }
  s.push_back({"chkzaSto", {copyRule("Opisi na isplati", "PDZaSto", Algorithm::Append, {{"pdStoSifra", X}},
                                 {"pdStoSifra", "PDStoOpis", "PDStoVid"},
                                 "Vidovite opisi od koj prevzemate se prazni !!!")}});
  s.push_back({"chkVidIsplata", {insert("Vidovi isplati", "PDvidIsplata", {"PDvidKluc", N},
                                        {"PDvidKluc", "PDvidOpis", "PDvidCel30", "PDvidSifra30", "PDvidCel50",
                                         "pdVidUplata", "pdVidPrihodna"},
                                        "Vidovite isplati od koj prevzemate se prazni !!!")}});
  s.push_back({"chkObvrznici",
               {insert("Danocni obvrznici", "PDobvrznik", {"pdObvKluc", N},
                       {"pdObvKluc", "PDobvIme", "PDobvPrezime", "PDobvEMBG", "pdobvAdresa", "pdobvPtt", "pdobvMesto",
                        "pdObvTelefon", "pdobvZabeleska", "pdobvBanka", "PDobvTekovna", "pdObvOpstina", "pdObvOpis",
                        "pdObvIznos", "pdObvDelEdinica"},
                       "Obvrznicite od koj prevzemate se prazni !!!")}});
  s.push_back({"chkPatniNalozi",
               {insert("Patni Nalozi", "dPodesiPatniNalozi", {"podKluc", N},
                       {"podKluc", "podFirma", "podMesto", "podBlagajna", "podKasaAkontacija", "podKasaPrimiPat",
                        "podKasaIsplatiPat", "podIzgotvil", "podOdobril"},
                       "Podesuvanjata za Patni Nalozi od koj prevzemate se prazni !!!"),
                insert("Patni Nalozi", "dPatniPrevoz", {"prevKluc", N}, {"prevKluc", "prevNaziv"},
                       "Patni-Prevoz od koj prevzemate se prazni !!!"),
                insert("Patni Nalozi", "dPatniDnevnici", {"dnevKluc", N},
                       {"dnevKluc", "dnevNaziv", "dnevIznos", "dnevValuta", "dnevProcent", "dnevKonto1", "dnevKonto2",
                        "dnevKasa1", "dnevKasa2"},
                       "Patni-Dnevnici od koj prevzemate se prazni !!!")}});
  return s;
}

}  // namespace

const std::vector<CopyBox>& copyBoxes() {
  static const std::vector<CopyBox> boxes{
      {"chkPatniNalozi", "Patni Nalozi", true},
      {"chkReval", "Stapki za Revalorizac.", false},
      {"chkVirmani", "Virmani (komplet)", false},
      {"chkKplan", "Konten plan:", true},
      {"chkMesta", "Mesta/gradovi:", true},
      {"chkProf", "Profitni centri", true},
      {"chkPatnik", "Patnici/komercija:", true},
      {"chkProdavaci", "Prodava~i ", true},
      {"chkVidnal", "Vidovi nalozi:", true},
      {"chkBanka", "Banki", true},
      {"chkTarifi", "Tarifi za DDV:", true},
      {"chkVidBilansi", "Vidovi Bilansi", true},
      {"chkGrupa", "Grupi artikli:", true},
      {"chkVidDokumenti", "Vidovi dokumenti:", true},
      {"chkVidTrosoci", "Vidovi tro{oci:", true},
      {"chkArtikli", "Artikli:", true},
      {"chkNormativi", "Normativi", true},
      {"chkDobkup", "Delovni partneri:", true},
      {"chkNomen", "Nomenklatura za Amort.", true},
      {"chkVidPromena", "Vidovi promeni", true},
      {"chkDelobj", "Delovni objekti:", true},
      {"chkOpstini", "Op{tini vo RM", true},
      {"chkDelEdinica", "Delovni Edinici", true},
      {"chkOsnSr", "Mati~ni podatoci OS", false},
      {"chkAmort", "Amortizacija, Reval...", false},
      {"chkDevizi", "Devizi:", true},
      {"chkNacin", "Na~in na presmetka:", true},
      {"chkKreditor", "Kreditori / Zadr{ki", true},
      {"chkFirma", "Osnovni podat.firma", true},
      {"chkMesec", "Mese~ni podatoci", true},
      {"chkKadrova", "Kadrova evidencija", false},
      {"chkPridonesi", "Pridonesi i Danoci", true},
      {"chkOpstinPrid", "Pridonesi po Op{tini", true},
      {"chkVidBlag", "Vidovi blagajna", true},
      {"chkVidDokBlag", "Vid kasa primi/isplati", true},
      {"chkBilansi", "Bilansi zav.presm", true},
      {"chkMIS", "Bilansi MIS", true},
      {"chkzaSto", "Opisi na isplati", true},
      {"chkVidIsplata", "Vidovi isplati", true},
      {"chkObvrznici", "Dano~ni obvrznici", false},
  };
  return boxes;
}

const std::vector<CopyStep>& copySteps() {
  static const std::vector<CopyStep> steps = buildSteps();
  return steps;
}

std::vector<CopyRule> rulesFor(const QSet<QString>& ticked, bool replaceCompanyData) {
  std::vector<CopyRule> out;
  for (const CopyStep& s : copySteps()) {
    if (!ticked.contains(s.box)) continue;
    for (CopyRule r : s.rules) {
      if (r.algorithm == Algorithm::SingleRow) r.replaceSingleRow = replaceCompanyData;
      out.push_back(std::move(r));
    }
  }
  return out;
}

bool isEarlierYearOfSameCompany(const QString& source, const QString& openCompany) {
  const int from = yearOf(source), into = yearOf(openCompany);
  return from > 0 && into > from && companyCodeOf(source).compare(companyCodeOf(openCompany), Qt::CaseInsensitive) == 0;
}

ResultOf<CopyReport> copyCodeLists(const QSqlDatabase& target, const RightsRow& rights, const CodeListCopy& copy,
                                   const QString& openCompany) {
  if (rights.level("dozSifrarnici") < 3)
    return Result::refused(kMsgCopyNoRight).shownAs(MsgIcon::Information).because(CopyRefusal::NoRight);
  if (copy.sourcePath.trimmed().isEmpty())
    return Result::refused(kMsgNotCopied).shownAs(MsgIcon::None, kTitleCopy).because(CopyRefusal::NoSource);
  ResultOf<Source> source = openSource(copy.sourcePath, openCompany);
  if (!source) {
    Result r = source;
    return std::move(r.because(CopyRefusal::BadSource));
  }
  // The company's own data of another company replace the open company's
  // only when the user says so, asked before anything is written.
  bool replace = false;
  if (copy.ticked.contains("chkFirma")) {
    const QVariant theirs = firstRowValue(source.value.db(), "dFirma", "firKluc");
    const QVariant ours = firstRowValue(target, "dFirma", "firKluc");
    if (!theirs.isNull() && theirs.isValid() && ours.isValid() && !ours.isNull() &&
        ours.toString() != theirs.toString() && copy.ask)
      replace = copy.ask(QString::fromLatin1(kMsgReplaceCompanyData).arg(ours.toString(), theirs.toString()));
  }
  std::vector<CopyRule> rules = rulesFor(copy.ticked, replace);
  const bool ownYear = isEarlierYearOfSameCompany(source.value.path(), openCompany);
  for (CopyRule& r : rules) r.carriesOwnPartner = ownYear;
  CopyReport report = copyTables(source.value.db(), target, rules, companyFileOf(openCompany));
  return ResultOf<CopyReport>::okWith(std::move(report));
}

QString copyClosing(const CopyReport& report) {
  // A list counts as taken over when it received rows and nothing of it
  // was left out; one of which a table, a column or rows were left out (or
  // the copy that failed in it) counts among those left out.
  QSet<QString> left;
  for (const LeftOut& l : report.leftOut) left.insert(l.table);
  if (!report.committed()) left.insert(report.failedTable.isEmpty() ? QStringLiteral("-") : report.failedTable);
  QStringList after;
  int done = 0;
  if (report.committed()) {
    for (const TableOutcome& t : report.tables) {
      if (t.added == 0 && t.updated == 0) continue;
      QString line = QString("%1 (%2): dodadeni %3").arg(t.label, t.table).arg(t.added);
      if (t.updated > 0) line += QString(", promeneti %1").arg(t.updated);
      after << line;
      if (!left.contains(t.table)) ++done;
    }
    if (after.isEmpty() && left.isEmpty())
      after << QString::fromLatin1(report.tables.empty() ? kMsgNoListTicked : kMsgAllCodesPresent);
    // The company's own partner, which the copy leaves as it stands.
    for (const TableOutcome& t : report.tables)
      if (t.ownLeft > 0)
        after << QString::fromLatin1(kMsgOwnPartnerKept).arg(kLabelOwnPartner, t.table, kMsgOwnPartnerLeft);
    // Partner 1 of the same company's earlier year.
    for (const TableOutcome& t : report.tables) {
      if (t.ownCarried > 0) after << QString::fromLatin1(kMsgOwnPartnerCarried).arg(kLabelOwnPartner, t.table);
      if (t.ownSame > 0) after << QString::fromLatin1(kMsgOwnPartnerSame).arg(kLabelOwnPartner, t.table);
    }
    // The lists the source holds nothing of, each named once.
    QStringList empty;
    for (const TableOutcome& t : report.tables)
      if (t.emptySource && !empty.contains(t.label)) empty << t.label;
    if (!empty.isEmpty()) after << QString() << QString::fromLatin1(kMsgEmptyHead) << empty;
  } else {
    after << QString::fromLatin1(kMsgNotCopied);
  }
  // A blank line between the opening and what each list received.
  return closingText(kCopyClosing, done, reportLines(report), "\n" + after.join("\n"), int(left.size()));
}

}  // namespace dx::transfer
