#include "posting/core/posting_kinds.h"

#include <array>

#include "common/core/company_profile.h"

namespace dx::posting {

namespace {

using enum VidRule;
using enum NumberRule;

constexpr ZeroCheck kNone = ZeroCheck::None;
constexpr ZeroCheck kStock = ZeroCheck::Stock;
constexpr ZeroCheck k703 = ZeroCheck::Group703;

const std::array<ProcedureDef, 20> kProcedures = {{
    // name, journal kind, own kind, number, zero check, tariffs, Storno, function, empty
    {"KniziPriem", Own, "PRIEM", Composed, k703, kMaxTariff, false, nullptr, false},
    {"KniziFaktura", WindowOrFM, "", Composed, k703, kMaxTariff, true, &KniziFaktura, false},
    {"KniziPLT", Own, "PLT", Value, kNone, kMaxTariff, false, nullptr, false},
    {"KniziSmetkiXelu", Window, "", Value, kNone, kMaxTariff, true, &KniziSmetkiXelu, false},
    {"KniziOdnesenoObjekt", Window, "", Value, kNone, kMaxTariff, false, nullptr, false},
    {"KniziSopstPotrebi", Window, "", Value, kNone, kMaxTariff, false, nullptr, true},
    {"KniziFakturaPraxo", Window, "", Value, kStock, kMaxTariff, false, &KniziFakturaPraxo, false},
    {"KniziTreb", Own, "TREB", Composed, k703, kMaxTariff, false, nullptr, false},
    {"KniziPren", Window, "", Composed, k703, kMaxTariff, false, nullptr, false},
    {"KniziKalo", Window, "", Value, kNone, kMaxTariff, false, nullptr, true},
    {"KniziProizvPelmora", Window, "", Composed, k703, kMaxTariff, false, nullptr, false},
    {"KniziProizvVyxTarn", Window, "", Value, kStock, kMaxTariff, false, nullptr, false},
    {"KniziSmetki", Window, "", Value, kNone, kMaxTariff, false, &KniziSmetki, false},
    {"KniziGotoviProizvodi", Window, "", Composed, k703, kMaxTariff, false, nullptr, false},
    {"KniziNalog", Own, "TREB", Composed, k703, kMaxTariff, false, nullptr, false},
    {"KniziSopstveniPotrebi", Window, "", Composed, k703, kMaxTariff, false, nullptr, false},
    {"KniziPrenosProdavnica", Window, "", Value, kStock, kMaxTariff, true, &KniziPrenosProdavnica, false},
    {"KniziReprezentacija", Window, "", Value, kNone, kMaxTariff, false, nullptr, true},
    {"KniziMostri", Window, "", Value, kNone, kMaxTariff, false, nullptr, true},
    {"Knizi72", Own, "RAZN", Value, kNone, 10, false, &Knizi72, false},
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
