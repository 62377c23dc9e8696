#include "posting/core/posting_kinds.h"

#include <array>

#include "common/core/company_profile.h"
#include "posting/core/stock_postings.h"

namespace dx::posting {

namespace {

using enum VidRule;
using enum NumberRule;

constexpr ZeroCheck kNone = ZeroCheck::None;
constexpr ZeroCheck kStock = ZeroCheck::Stock;
constexpr ZeroCheck k703 = ZeroCheck::Group703;

// The procedures that read tariffs take 0 to 10 (their VAT tables); the
// others read none and take every tariff of the code list.
constexpr int k10 = 10;
constexpr int kAll = kMaxTariff;

const std::array<ProcedureDef, 21> kProcedures = {{
    // name, journal kind, own kind, number, zero check, tariffs, Storno, function, empty
    {"KniziPriem", Own, "PRIEM", Composed, k703, k10, false, &KniziPriem, false},
    {"KniziFaktura", WindowOrFM, "", Composed, k703, kAll, true, &KniziFaktura, false},
    {"KniziPLT", Own, "PLT", Value, kNone, k10, false, &KniziPLT, false},
    {"KniziSmetkiXelu", Window, "", Value, kNone, kAll, true, &KniziSmetkiXelu, false},
    {"KniziOdnesenoObjekt", Window, "", Value, kNone, kAll, false, &KniziOdnesenoObjekt, false},
    {"KniziSopstPotrebi", Window, "", Value, kNone, kAll, false, nullptr, true},
    {"KniziFakturaPraxo", Window, "", Value, kStock, kAll, false, &KniziFakturaPraxo, false},
    {"KniziTreb", Own, "TREB", Composed, k703, kAll, false, &KniziTreb, false},
    {"KniziPren", Window, "", Composed, k703, kAll, false, &KniziPren, false},
    {"KniziKalo", Window, "", Value, kNone, kAll, false, nullptr, true},
    {"KniziProizvPelmora", Window, "", Composed, k703, kAll, false, &KniziProizvPelmora, false},
    {"KniziProizvVyxTarn", Window, "", Value, kStock, kAll, false, &KniziProizvVyxTarn, false},
    {"KniziSmetki", Window, "", Value, kNone, kAll, false, &KniziSmetki, false},
    {"KniziGotoviProizvodi", Window, "", Composed, k703, kAll, false, &KniziGotoviProizvodi, false},
    {"KniziNalog", Own, "TREB", Composed, k703, kAll, false, &KniziNalog, false},
    {"KniziSopstveniPotrebi", Window, "", Composed, k703, k10, false, &KniziSopstveniPotrebi, false},
    {"KniziPrenosProdavnica", Window, "", Value, kStock, kAll, true, &KniziPrenosProdavnica, false},
    {"KniziReprezentacija", Window, "", Value, kNone, kAll, false, nullptr, true},
    {"KniziMostri", Window, "", Value, kNone, kAll, false, nullptr, true},
    {"Knizi72", Own, "RAZN", Value, kNone, k10, false, &Knizi72, false},
    // Cutting: no document kind leads to it.
    {"KniziSecenje", Window, "", Composed, k703, kAll, false, &KniziSecenje, false},
}};

constexpr ProfileReplacement k42[] = {{kProfilPelmora, "KniziSopstPotrebi"}, {kProfilPraxo, "KniziFakturaPraxo"}};
constexpr ProfileReplacement k45[] = {{kProfilPelmora, "KniziKalo"}};
constexpr ProfileReplacement k46[] = {{kProfilPelmora, "KniziProizvPelmora"}, {kProfilVyxTarn, "KniziProizvVyxTarn"}};
constexpr ProfileReplacement k47[] = {{kProfilZumRak, "KniziSmetki"}};
constexpr ProfileReplacement k48[] = {{kProfilVyxTarn, "KniziFaktura"}};
constexpr ProfileReplacement k55[] = {{kProfilPelmora, "KniziReprezentacija"}};

const std::array<KindRow, 21> kKinds = {{
    {1, false, "KniziPriem", {}},
    {3, true, "KniziFaktura", {}},
    {17, true, "KniziFaktura", {}},
    {21, false, "KniziPLT", {}},
    {31, true, "KniziSmetkiXelu", {}},
    {41, false, "KniziFaktura", {}},
    {42, false, "KniziOdnesenoObjekt", k42},
    {43, false, "KniziFaktura", {}},
    {44, false, "KniziTreb", {}},
    {45, false, "KniziPren", k45},
    {46, false, nullptr, k46},
    {47, false, "KniziFaktura", k47},
    {48, false, "KniziGotoviProizvodi", k48},
    {50, false, "KniziOdnesenoObjekt", {}},
    {51, false, "KniziSmetkiXelu", {}},
    {52, false, "KniziNalog", {}},
    {53, false, "KniziSopstveniPotrebi", {}},
    {55, false, "KniziPrenosProdavnica", k55},
    {56, true, "KniziPrenosProdavnica", {}},
    {60, false, "KniziMostri", {}},
    {72, false, "Knizi72", {}},
}};

}  // namespace

std::span<const ProcedureDef> procedures() { return kProcedures; }

const ProcedureDef* findProcedure(const QString& name) {
  for (const ProcedureDef& p : kProcedures)
    if (name == QLatin1String(p.name)) return &p;
  return nullptr;
}

std::span<const KindRow> kindTable() { return kKinds; }

const KindRow* findKind(int kind) {
  for (const KindRow& k : kindTable())
    if (k.kind == kind) return &k;
  return nullptr;
}

const ProcedureDef* procedureFor(int kind, const QString& profil) {
  const KindRow* k = findKind(kind);
  if (!k) return nullptr;
  const char* name = k->procedure;
  for (const ProfileReplacement& r : k->replacements)
    if (isProfile(profil, r.profil)) name = r.procedure;
  return name ? findProcedure(QString::fromLatin1(name)) : nullptr;
}

bool stornoFor(int kind) {
  const KindRow* k = findKind(kind);
  return k && k->storno;
}

QString journalKindOf(const ProcedureDef& def, const PostingContext& ctx) {
  switch (def.vid) {
    case VidRule::Own:
      return QString::fromLatin1(def.ownVid);
    case VidRule::WindowOrFM:
      return ctx.SamoTrosok ? QStringLiteral("FM") : ctx.VidNalog;
    case VidRule::Window:
      break;
  }
  return ctx.VidNalog;
}

QString listedJournalKind(int kind, const QString& profil, const QString& dokVidNalog) {
  PostingContext ctx;
  ctx.profil = profil;
  ctx.setRunFlags();
  ctx.VidNalog = dokVidNalog;
  if (kind == 41 && ctx.is(kProfilPraxo)) ctx.VidNalog = QStringLiteral("FM");
  const ProcedureDef* def = procedureFor(kind, profil);
  return def ? journalKindOf(*def, ctx) : ctx.VidNalog;
}

}  // namespace dx::posting
