// The article entry window and the article list's answers.
#include <QSqlQuery>

#include "codelists/core/articles.h"
#include "common/core/codelist/answer_rows.h"
#include "common/core/codelist/entry.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/key_sets.h"
#include "common/core/session.h"
#include "common/core/value.h"

namespace dx::codelists {

using namespace codelist;

namespace artikal_detail {

constexpr const char* kKey = "artKluc";
constexpr const char* kOpis = "artOpis";
constexpr const char* kTarifa = "artTarifa";
constexpr const char* kGrupa = "artGrupa";
constexpr const char* kBarKod = "artBarKod";
// The display boxes beside the tariff and the group.
constexpr const char* kRate = "danProcent";
constexpr const char* kTariffName = "danOpis";
constexpr const char* kGroupName = "gruOpis";

bool emptyOrOneBlank(const QString& t) { return t.isEmpty() || t == " "; }

std::optional<qint64> wholeNumberOf(const QString& text) { return value::readWhole(text); }

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// A box that reads 0 (or holds nothing a save could store but 0).
bool readsZero(const QString& text) {
  if (isBlank(text)) return true;
  const std::optional<double> n = value::readNumber(text);
  return n && *n == 0;
}

// The tariff's rate and name, or nullopt when there is no such tariff.
std::optional<std::pair<QString, QString>> tariff(qint64 key) {
  QSqlQuery q = exec(bazaFirma(), "SELECT danProcent, danOpis FROM dDanok WHERE danKluc = ?", {key});
  if (!q.next()) return std::nullopt;
  return std::pair{value::codec(schema::ColType::Double).editText(q.value(0)), q.value(1).toString()};
}

std::optional<QString> groupName(qint64 key) {
  QSqlQuery q = exec(bazaFirma(), "SELECT gruOpis FROM dGrupa WHERE gruKluc = ?", {key});
  if (!q.next()) return std::nullopt;
  return q.value(0).toString();
}

// ValidateRecord: five checks, each with its message; the last failure found
// takes the focus.  Then the first empty one of four text boxes gets three
// blanks, whatever the checks found.
bool validate(EntryView& v) {
  auto box = [&v](const char* column) { return v.boxValue(column).toString(); };
  if (emptyOrOneBlank(box(kBarKod))) v.setBoxValue(kBarKod, box(kKey));
  struct Check {
    bool failed;
    const char* message;
    const char* title;
    const char* focus;
  };
  const Check checks[] = {
      {box(kKey).isEmpty(), "Molam vnesete SIFRA na artiklor", "NEPRAVILNA SIFRA !!!", "txtKluc"},
      {box(kOpis).isEmpty(), "Molam vnesete OPIS na artiklot", "NEPRAVILNO IME !!!", "txtIme1"},
      {readsZero(box(kTarifa)), "Molam vnesete TARIFA za DDV", "NEPRAVILNA TARIFA ZA DDV !!!", "txtTarifa"},
      {readsZero(box(kGrupa)), "Molam vnesete GRUPA na artiklot", "NEPRAVILNA GRUPA ARTIKLI !!!", "txtGrupa"},
      {box(kBarKod).isEmpty(), "Molam vnesete BARKOD na artiklot", "NEPRAVILEN BARKOD !!!", "txtBarkod"},
  };
  const char* focus = nullptr;
  for (const Check& c : checks) {
    if (!c.failed) continue;
    msgBox(c.message, MsgIcon::Question, c.title);
    focus = c.focus;
  }
  for (const char* column : {"artOpis1", "artCarTarifa", "artKatBroj", "artGravilent"}) {
    if (!box(column).isEmpty()) continue;
    v.setBoxValue(column, QStringLiteral("   "));
    break;
  }
  if (focus) {
    v.focusControl(focus);
    return false;
  }
  return true;
}

// The tariff and group look-ups of a new article, when their box is left.
void lookUp(Entry& e, const QString& column) {
  if (!e.addMode()) return;
  const bool isTariff = column.compare(kTarifa, Qt::CaseInsensitive) == 0;
  const bool isGroup = column.compare(kGrupa, Qt::CaseInsensitive) == 0;
  if (!isTariff && !isGroup) return;
  if (isBlank(e.box(column))) e.setBox(column, QStringLiteral("1"));
  // Text that is no number stays as typed; the save refuses it.
  const std::optional<qint64> key = wholeNumberOf(e.box(column));
  if (!key) return;
  if (isTariff) {
    if (const auto t = tariff(*key)) {
      e.setBox(kRate, t->first);
      e.setBox(kTariffName, t->second);
      return;
    }
    e.setBox(kTarifa, QStringLiteral("0"));
    e.setBox(kRate, QStringLiteral("0"));
    e.setBox(kTariffName, QString());
    e.askList(Caller::Sifrarnik, 4, "frmTarifa1");
    return;
  }
  if (const auto name = groupName(*key)) {
    e.setBox(kGroupName, *name);
    return;
  }
  e.askList(Caller::Sifrarnik, 5, "frmGrupa1");
}

// The rate and the two names follow the article shown.
void showNames(Entry& e) {
  const std::optional<qint64> t = wholeNumberOf(e.box(kTarifa));
  const auto tar = t ? tariff(*t) : std::nullopt;
  e.setBox(kRate, tar ? tar->first : QStringLiteral("0"));
  e.setBox(kTariffName, tar ? tar->second : QString());
  const std::optional<qint64> g = wholeNumberOf(e.box(kGrupa));
  const auto name = g ? groupName(*g) : std::nullopt;
  e.setBox(kGroupName, name.value_or(QString()));
}

// Leaving the window with "Izlezi": each of the three document windows that
// asked for a new article gets back the key shown, the first of them only
// when an article was saved meanwhile, and the focus in its article box.
void handBack(const ExitContext& visit) {
  bool mark = visit.savedDuringVisit;
  const PickRow shown(QVariantMap{{kKey, visit.onScreen.value(kKey)}});
  for (const PickAnswer& e : artikalHandBack().entries)
    if (visit.handBack(AnswerTable{{e}}, mark ? &shown : nullptr)) mark = false;
}

}  // namespace artikal_detail

EntryDef artikalEntry() {
  using namespace artikal_detail;
  EntryDef s;
  s.window = "frmArtikal";
  s.caption = "Artikli";
  s.widthTw = 8620;
  s.heightTw = 7080;
  s.table = "dArtikal";
  s.orderBy = kKey;
  s.keyKind = KeyKind::Text;
  auto amount = [](const char* column, const char* box, const char* label, const char* next, int length = 30) {
    return Field{.column = column, .box = box, .label = label, .maxLength = length, .allowed = kSetDecimal,
                 .upperCase = true, .next = next, .conversion = DecimalConversion::CommaToPoint, .cleared = "0",
                 .blankZero = true, .rightAlign = true, .blankStoresZero = true};
  };
  auto number = [](const char* column, const char* box, const char* label, int length, const char* next) {
    return Field{.column = column, .box = box, .label = label, .maxLength = length, .next = next,
                 .conversion = DecimalConversion::CommaToPoint, .cleared = "0", .blankZero = true,
                 .rightAlign = true, .blankStoresZero = true};
  };
  s.fields = {
      {.column = kKey, .box = "txtKluc", .label = "[ifra:", .labelName = "lblKluc", .maxLength = 15,
       .next = "txtIme1", .upperOnLeave = true, .rightAlign = true},
      {.column = kOpis, .box = "txtIme1", .label = "Kirili~en opis", .labelName = "lblIme1", .maxLength = 70,
       .next = "txtIme2", .uniqueMessage = "Artikal so IST OPIS e veke VNESEN !!!",
       .uniqueTitle = "DUPLI OPIS NA ARTKAL !!!"},
      {.column = "artOpis1", .box = "txtIme2", .label = "Latini~en opis:", .labelName = "lblIme2", .maxLength = 70,
       .next = "txtTarifa", .copyOnEnter = kOpis, .latin = true},
      {.column = kTarifa, .box = "txtTarifa", .label = "Tarifa za DDV:", .labelName = "lblTarifa", .maxLength = 2,
       .next = "txtEdm", .cleared = "1", .rightAlign = true},
      {.column = kRate, .box = "txtProcent", .display = true, .sameRow = true, .cleared = "0", .rightAlign = true,
       .suffix = "%"},
      {.column = kTariffName, .box = "txtDanIme", .maxLength = 30, .display = true, .sameRow = true},
      {.column = "artEdm", .box = "txtEdm", .label = "Edinica merka:", .labelName = "lblEdm", .maxLength = 3,
       .next = "txtGrupa", .cleared = "kom"},
      {.column = kGrupa, .box = "txtGrupa", .label = "Grupa artikli:", .labelName = "lblGrupa", .maxLength = 4,
       .next = "txtNabavna", .cleared = "1", .rightAlign = true},
      {.column = kGroupName, .box = "txtGrupaIme", .maxLength = 30, .display = true, .sameRow = true},
      amount("artNabavna", "txtNabavna", "Posledna NABAVNA cena:", "txtGotovo"),
      amount("artProdCena1", "txtGotovo", "Belsa Novinta", "txtFaktura"),
      amount("artProdCena2", "txtFaktura", "Corvi Ostelo", "txtOdlozeno"),
      amount("artProdCena3", "txtOdlozeno", "Arvelo {op", "txtBarkod"),
      {.column = kBarKod, .box = "txtBarkod", .label = "Barkod:", .labelName = "lblBarkod", .maxLength = 13,
       .next = "txtCarTarifa", .cleared = "0"},
      {.column = "artCarTarifa", .box = "txtCarTarifa", .label = "{ifra Bendalo:", .labelName = "lblCarTarifa",
       .maxLength = 30, .next = "txtKatBroj"},
      {.column = "artKatBroj", .box = "txtKatBroj", .label = "Katalo{ki broj:", .labelName = "lblKatBroj",
       .maxLength = 30, .next = "txtGravilent", .latin = true},
      {.column = "artGravilent", .box = "txtGravilent", .label = "{ifra Gravilent:", .labelName = "lblGravilent",
       .next = "txtGramaza"},
      number("artGramaza", "txtGramaza", "Grama`a na 1 par~e:", 0, "txtParcinja"),
      number("artParcinja", "txtParcinja", "Par~iwa vo 1 paket:", 0, "txtMinimalna"),
      amount("artMinZaliha", "txtMinimalna", "Minimalna zaliha :", "txtOptimalna", 0),
      number("artOptZaliha", "txtOptimalna", "Akciza na 1 komad:", 12, "txtMaksimalna"),
      {.column = "artMaxZaliha", .box = "txtMaksimalna", .label = "0 - neto cena   1 - ima rabat",
       .labelName = "lblMaksimalna", .maxLength = 1, .next = "cmdPisi", .cleared = "0", .rightAlign = true,
       .blankStoresZero = true},
  };
  // The "..." buttons beside the tariff and the group ask their lists.
  s.sideButtons = {
      {.name = "cmdTar1", .caption = "...", .beside = kTarifa, .caller = Caller::Sifrarnik, .value = 4,
       .window = "frmTarifa1"},
      {.name = "cmdGrupa1", .caption = "...", .beside = kGrupa, .caller = Caller::Sifrarnik, .value = 5,
       .window = "frmGrupa1"},
  };
  s.nameColumn = kOpis;
  s.listWindow = "frmArtikal1";
  s.closeOnExit = {"frmGrupa1", "frmTarifa1"};

  s.buttons = EntryButtons::pisiStyle();

  s.texts.searchPrompt = "Vnesi ja sifrata na artiklot sto go baras:";
  s.texts.searchTitle = "Artikli";
  s.texts.emptyList = "Sifrarnikot na artikli e PRAZEN";
  s.texts.notFound = "Takva sifra na artikal ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot artikal ?";
  s.texts.duplicate = "Artikal so TAA SIFRA e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLA AIFRA NA ARTKAL !!!";
  s.texts.badNumber = "Vnesete broj vo poleto \"%1\" !!!";

  s.variant = Variant::kplanStyle();
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.variant.clearNameOnFreeKey = false;
  s.variant.emptyKeySkipsTest = true;

  s.rights.field = "dozCenovnik";
  s.rights.insertRefused = "Nemate dozvola za vnes na novi artikli !!!";
  s.rights.updateRefused = "Nemate dozvola za promena na artikli !!!";
  s.rights.removeRefused = "Nemate dozvola za brisenje artikli !!!";
  s.rights.title = "Kontaktirajte so Orlena";
  s.rights.removeButtonField = "dozSifrarnici";
  s.rights.removeButtonLevel = 4;

  s.validate = validate;
  s.onBoxLeft = lookUp;
  s.onShown = showNames;
  s.refuseDelete = [](const PickRow& row) { return articleInUse(row.value(kKey).toString()); };
  s.onExit = handBack;
  return s;
}

AnswerTable artikalHandBack() {
  auto row = [](Caller c, const char* window) {
    return PickAnswer{.caller = c, .value = 1, .window = window, .writes = {into("txtArtikal", "artKluc")},
                      .focus = "txtArtikal"};
  };
  return AnswerTable{{row(Caller::FakturaMag, "frmFakturaMag"), row(Caller::PriemMag, "frmPriemMag"),
                      row(Caller::Priem, "frmPriemMat")}};
}

// ---------------------------------------------------------------- in use

std::span<const ArticleReference> articleReferences() {
  static const ArticleReference refs[] = {
      {"dCenovnik", "cenArtikal", "cenovnikot po kupuvaci"},
      {"dMater", "matArtikal", "magacinskite dokumenti", true},
  };
  return refs;
}

std::optional<QString> articleInUse(const QString& key) {
  const QSqlDatabase db = bazaFirma();
  const Dialect& d = Dialect::of(db);
  for (const ArticleReference& r : articleReferences()) {
    const QString column = quoteIdent(r.column);
    const QString cond = r.folded ? d.foldedKey(column) + " = " + d.foldedKey("?") : column + " = ?";
    QSqlQuery q = exec(db, QString("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quoteIdent(r.table), cond), {key});
    if (q.lastError().isValid())
      return QString("Ne moze da se proveri dali artiklot se koristi: %1").arg(q.lastError().text());
    if (q.next()) return QString("Artiklot %1 se koristi vo %2 i ne moze da se izbrise !!!").arg(key, r.where);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- picks

AnswerTable artikalAnswers() {
  AnswerTable t = answerRows(
      {
          {Caller::Nivelacija, 1, "frmNivelacija", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          {Caller::FakturaMag, 1, "frmFakturaMag", "txtArtikal", "txtImeArtikal", "txtPaketi"},
          {Caller::PriemMag, 1, "frmPriemMag", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          {Caller::Proizvodstvo, 1, "frmNormativi", "txtGotProizvod", "txtImeGotov"},
          {Caller::Proizvodstvo, 2, "frmNormativi", "txtSurovina", "txtImeSurovina", "txtKolicina"},
          {Caller::Proizvodstvo, 11, "frmUgoNormativi", "txtGotProizvod", "txtImeGotov"},
          {Caller::Proizvodstvo, 12, "frmUgoNormativi", "txtSurovina", "txtImeSurovina", "txtKolicina"},
          {Caller::Proizvodstvo, 21, "frmNormatPregl", "txtSifGP", "txtImeGP"},
          {Caller::Proizvodstvo, 22, "frmUgoNormatPregl", "txtSifGP", "txtImeGP"},
          {Caller::Proizvodstvo, 55, "frmTrebuvanje", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          {Caller::Proizvodstvo, 56, "frmPrenosnica", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          {Caller::Proizvodstvo, 57, "frmProizvodstvo", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          {Caller::Proizvodstvo, 58, "frmPrenMP", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          {Caller::Proizvodstvo, 91, "frmRabNalozi", "txtArtikal", "txtImeArtikal"},
          {Caller::Izvestaj, 8, "frmMatKarticaProd", "txtArtikal", "lblImeArtikal", "txtMagacin"},
          {Caller::Izvestaj, 9, "frmUgoKartica", "txtArtikal", "lblImeArtikal", "txtMagacin"},
          {Caller::Izvestaj, 10, "frmMatKarticaKons", "txtArtikal", "lblImeArtikal", "txtMagacin"},
          {Caller::Izvestaj, 11, "frmMatKartica", "txtArtikal", "lblImeArtikal", "txtMagacin"},
          {Caller::Izvestaj, 12, "frmMatMETG", "txtArtikal", "lblImeArtikal", "txtMagacin"},
          {Caller::Izvestaj, 100, "frmProdArtikal", "txtArtikal", "lblArtikal"},
          {Caller::Faktura, 1, "frmFaktMat", "txtArtikal", "txtImeArtikal", "txtPaketi"},
          {Caller::Faktura, 2, "frmUgoProdazba", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          {Caller::Izvestaj, 103, "frmKartMETGmag", "txtArtikal", "lblImeArtikal"},
          {Caller::Izvestaj, 104, "frmKartProdazba", "txtArtikal", "lblImeArtikal"},
          {Caller::Izvestaj, 105, "frmKartProdMat", "txtArtikal", "lblImeArtikal"},
          {Caller::Priem, 1, "frmPriemMat", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          {Caller::Priem, 2, "frmUgoPriem", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          {Caller::PriemProd, 1, "frmPriemProd", "txtArtikal", "txtImeArtikal"},
          {Caller::Opsto, 150, "frmCenKupuvac", "txtArtikal", "lblArtikal", "txtCenaFaktura"},
          {Caller::Proizvodstvo, 59, "frmProizvSecenje", "txtArtikal", "txtImeArtikal", "txtKolicina"},
          // The outlet semi-products set the value of the warehouse-to-shop
          // transfer; their pick reaches them when they asked.  No focus: their
          // quantity box asks for the list again when it gets the focus.
          {Caller::Proizvodstvo, 58, "frmUgoPoluProizvod", "txtArtikal", "txtImeArtikal"},
      },
      {.key = "artKluc", .name = "artOpis"});
  // The valuation price card shares its code with the warehouse stock card:
  // it is answered only when it asked.
  const AnswerTable cards = answerRows(
      {{Caller::Izvestaj, 13, "frmCenaCinenjeKartica", "txtArtikal", "lblImeArtikal", "txtMagacin"},
       {Caller::Izvestaj, 13, "frmMagKartica", "txtArtikal", "lblImeArtikal"}},
      {.key = "artKluc", .name = "artOpis", .askerOnly = true});
  t.entries.insert(t.entries.end(), cards.entries.begin(), cards.entries.end());
  return t;
}

std::span<const UnansweredCaller> artikalUnanswered() {
  static const UnansweredCaller callers[] = {
      {"frmProdArtikal", Caller::Izvestaj, 101},
      {"frmUgoPrenosnica", Caller::Proizvodstvo, 54},
      {"frmArtikal", Caller::Opsto, 0},
  };
  return callers;
}

}  // namespace dx::codelists
