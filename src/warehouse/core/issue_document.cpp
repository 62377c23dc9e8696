#include "warehouse/core/issue_document.h"

#include <map>
#include <set>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "materials/core/stock_left.h"
#include "warehouse/core/document_lines.h"

namespace dx::warehouse {

// ---- rights -----------------------------------------------------------------------

QString rightsField(int vidDok) { return vidDok >= 40 ? QStringLiteral("dozFakturiMag") : QStringLiteral("dozPriemMag"); }

QString rightsMessage(int vidDok, Level level, bool priemWords) {
  const char* what = "pregled na";
  switch (level) {
    case Level::Pregled: what = "pregled na"; break;
    case Level::Vnes: what = priemWords ? "vnesuvanje" : "vnes na"; break;
    case Level::Promena: what = "promena na"; break;
    case Level::Brisenje: what = "brisenje na"; break;
  }
  return QString("So taa lozinka nemate pravo na %1 %2!")
      .arg(what, vidDok >= 40 ? "Izlez od Magacin" : "Priem vo Magacin");
}

Result checkRight(const RightsRow& rights, int vidDok, Level level, bool priemWords) {
  if (rights.level(rightsField(vidDok)) >= static_cast<int>(level)) return Result::ok();
  return Result::refused(rightsMessage(vidDok, level, priemWords))
      .shownAs(MsgIcon::Information)
      .because(DocRefusalCode::Rights);
}

// ---- the header ----------------------------------------------------------------------

QVariantMap headValues(const Head& h, bool issue) {
  return {{"magmagacin", h.magacin},
          {"magviddok", h.vidDok},
          {"magbrojdok", h.brojDok},
          {"magdatum", value::dateToDb(h.datum)},
          {"magdospeva", value::dateToDb(h.dospeva)},
          {"magpartner", h.partner},
          {"magorgdatum", value::dateToDb(h.orgDatum)},
          {"magorgdokum", h.orgDokum},
          {"magzabeleska", issue ? packRemark(h.prodavnica, h.vozilo) : h.prodavnica},
          {"magpatnik", issue ? h.patnik : 0},
          {"magprofcentar", QStringLiteral(" ")}};
}

void setIssueLine(doc::Line& l, const IssueLine& in) {
  l.set("magArtikal", in.artikal);
  l.set("magEdm", in.edm);
  l.set("magKolicina", in.kolicina);
  l.set("magPaketi", in.paketi);
  l.set("magGrupa", in.grupa);
  l.set("magFaktCena", Money().toDb());
  l.set("magProdazna", in.values.prodaznaNeto.toDb());
  l.set("magDanok", in.values.danok.toDb());
  l.set("magTarifa", in.tarifa);
  l.set("magProcent", in.values.procent);
  l.set("magRabatIzn", in.values.rabatIzn.toDb());
  l.set("magRabatProc", in.rabatProc);
}

void setReceiptLine(doc::Line& l, const ReceiptLine& in) {
  l.set("magArtikal", in.artikal);
  l.set("magEdm", in.edm);
  l.set("magKolicina", in.kolicina);
  l.set("magPaketi", 0);
  l.set("magGrupa", in.grupa);
  l.set("magFaktCena", in.faktCena.toDb());
  l.set("magProdazna", Money().toDb());
  l.set("magDanok", in.danok.toDb());
  l.set("magTarifa", in.tarifa);
  l.set("magProcent", in.procent);
  l.set("magRabatIzn", Money().toDb());
  l.set("magRabatProc", 0.0);
}

ReceiptTotals receiptTotals(const doc::Document& d) {
  ReceiptTotals t;
  for (int i = 0; i < d.lineCount(); ++i) {
    const doc::Line& l = d.line(i);
    const double q = l.value("magKolicina").toDouble();
    t.bezDdv += l.money("magFaktCena").times(q).asPrinted();
    t.ddv += l.money("magDanok").times(q).asPrinted();
  }
  t.soDdv = t.bezDdv + t.ddv;
  return t;
}

Money lineAmount(const doc::Line& l) {
  const double q = l.value("magKolicina").toDouble();
  return l.money("magProdazna").times(q).asPrinted() + l.money("magDanok").times(q).asPrinted();
}

// ---- the document ----------------------------------------------------------------------

namespace {

Result refuseLocked(const QSqlDatabase& db, const QVariant& stored) {
  const QDate d = value::dateFromDb(stored);
  if (!d.isValid() || !access::ProveriZabrana(db, d)) return Result::ok();
  return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Critical).because(DocRefusalCode::Locked);
}

Result beforeWrite(const DocRules& rules, doc::SaveContext& ctx) {
  const QSqlDatabase& db = ctx.db();
  const doc::Document& d = ctx.document();
  const int mag = ctx.head("magMagacin").toInt();
  const int vid = ctx.head("magVidDok").toInt();
  const QString broj = ctx.head("magBrojDok").toString();

  bool added = false, changed = false;
  for (int i = 0; i < d.lineCount(); ++i) {
    added = added || d.lineState(i) == doc::LineState::Added;
    changed = changed || d.lineState(i) == doc::LineState::Changed;
  }
  const std::vector<doc::Line> removed = d.removedLines();

  // Rights.
  if (added)
    if (Result r = checkRight(rules.rights, vid, Level::Vnes, rules.priem); !r) return r;
  if (rules.priem || !rules.novDokument) {
    if (changed)
      if (Result r = checkRight(rules.rights, vid, Level::Promena); !r) return r;
    if (!removed.empty())
      if (Result r = checkRight(rules.rights, vid, Level::Brisenje); !r) return r;
  }

  // A number, a date, and a quantity on every line written.
  if (broj.trimmed().isEmpty())
    return Result::refused(kMsgNoNumber)
        .shownAs(MsgIcon::Critical, kTitleNoNumber)
        .because(DocRefusalCode::BadNumber);
  if ((added || changed) && !value::dateFromDb(ctx.head("magDatum")).isValid())
    return Result::refused(kMsgNoDate).shownAs(MsgIcon::Information).because(DocRefusalCode::BadValue);
  for (int i = 0; i < d.lineCount(); ++i) {
    if (d.lineState(i) == doc::LineState::Stored) continue;
    const double q = d.line(i).value("magKolicina").toDouble();
    if (!value::isQuantity(q) || q > 1e12)
      return Result::refused(kMsgNoQuantity)
          .shownAs(MsgIcon::Critical, kTitleNoQuantity)
          .because(DocRefusalCode::BadValue);
  }

  // The codes written have their rows (another station may have deleted one).
  if (rules.checkCodes && (added || changed)) {
    CodeCheck codes;
    codes.need(codelists::kStores, ctx.head("magMagacin"));
    codes.need(codelists::kDocumentKinds, ctx.head("magVidDok"));
    codes.needUnlessZero(codelists::kPartners, ctx.head("magPartner"));
    codes.needUnlessZero(codelists::kUnits, ctx.head("magPatnik"));
    for (int i = 0; i < d.lineCount(); ++i)
      if (d.lineState(i) != doc::LineState::Stored) codes.need(codelists::kArticles, d.line(i).value("magArtikal"));
    if (Result r = codes.run(db); !r) return r;
  }

  // The posted guard.
  const ResultOf<bool> posted = issuePosted(db, rules.vidNalog, broj);
  if (!posted) return posted;
  if (posted.value)
    return Result::refused(kMsgProknizen).shownAs(MsgIcon::Information).because(DocRefusalCode::Posted);

  // Period locks: the date written, and every stored date a change or a
  // delete leaves.
  std::set<QString> dates;
  if (added || changed || d.storedHead("magDatum") != ctx.head("magDatum")) dates.insert(ctx.head("magDatum").toString());
  for (int i = 0; i < d.lineCount(); ++i)
    if (d.lineState(i) == doc::LineState::Changed) dates.insert(d.storedLine(i).value("magDatum").toString());
  if (d.storedHead("magDatum") != ctx.head("magDatum") && d.isStored())
    dates.insert(d.storedHead("magDatum").toString());
  for (const doc::Line& l : removed) dates.insert(l.value("magDatum").toString());
  for (const QString& s : dates)
    if (Result r = refuseLocked(db, s); !r) return r;

  // The first line of a new number: the number still free, in every store
  // (a kind's numbers run over every store).
  if (added && !d.isStored()) {
    const ResultOf<bool> used = numbering::inUse(db, numbering::kindScope(vid, numbering::Book::Warehouse), broj);
    if (!used) return used;
    if (used.value)
      return Result::refused(kMsgBrojZafaten)
          .shownAs(MsgIcon::Critical, kTitleBrojZafaten)
          .because(DocRefusalCode::NumberTaken);
  }

  // Lines deleted or rewritten: a receipt's goods may have gone out since
  // (materials/core/stock_left.h).
  materials::StockLeft left(materials::kMagacStock);
  left.noteSave(ctx);
  if (Result r = left.check(db); !r) {
    if (r.isRefused()) r.because(DocRefusalCode::Stock);
    return r;
  }

  // The stock of each article a new line of an outgoing kind takes.
  if (added && isOutgoing(vid)) {
    std::map<QString, double> wanted;
    for (int i = 0; i < d.lineCount(); ++i)
      if (d.lineState(i) == doc::LineState::Added)
        wanted[d.line(i).value("magArtikal").toString().toUpper()] += d.line(i).value("magKolicina").toDouble();
    const QDate datum = value::dateFromDb(ctx.head("magDatum"));
    for (const auto& [art, kol] : wanted) {
      const ResultOf<double> z = stockOn(db, art, mag, datum);
      if (!z) return z;
      if (roundTenThousandth(kol) > z.value)
        return Result::refused(kMsgZaliha + shownStock(z.value))
            .shownAs(MsgIcon::Critical, kTitleZaliha)
            .because(DocRefusalCode::Stock);
    }
  }
  return Result::ok();
}

}  // namespace

doc::DocumentDef warehouseDocumentDef(std::shared_ptr<const DocRules> rules) {
  doc::DocumentDef def;
  def.table = "dMagac";
  def.keyColumns = {"magMagacin", "magVidDok", "magBrojDok"};
  def.lineColumn = "magStavka";
  def.headColumns = {"magDatum",     "magDospeva", "magPartner", "magOrgDatum",
                     "magOrgDokum", "magZabeleska", "magPatnik", "magProfCentar"};
  def.lineColumns = {"magArtikal", "magEdm",   "magKolicina", "magPaketi",   "magGrupa",    "magFaktCena",
                     "magProdazna", "magDanok", "magTarifa",   "magProcent", "magRabatIzn", "magRabatProc"};
  // The head the header change rewrites on every line: a line added to a
  // document whose head another station changed meanwhile is refused.
  def.sharedColumns = {"magPartner", "magDatum",    "magDospeva",   "magPatnik",
                       "magOrgDokum", "magZabeleska", "magProfCentar"};
  // A line added takes that head as stored.
  def.addedLinesTakeSharedHead = true;
  def.blankLine = {{"magKolicina", 0.0}, {"magPaketi", 0},   {"magGrupa", 0},   {"magFaktCena", 0},
                   {"magProdazna", 0},   {"magDanok", 0},    {"magTarifa", 0},  {"magProcent", 0.0},
                   {"magRabatIzn", 0},   {"magRabatProc", 0.0}};
  def.totals = {{"iznos", {}, lineAmount}};
  def.order = doc::LineOrder::NewestFirst;
  def.beforeWrite = [rules](doc::SaveContext& ctx) { return beforeWrite(*rules, ctx); };
  return def;
}

QVariantMap warehouseKey(int magacin, int vidDok, const QString& broj) {
  return {{"magMagacin", magacin}, {"magVidDok", vidDok}, {"magBrojDok", broj}};
}

}  // namespace dx::warehouse
