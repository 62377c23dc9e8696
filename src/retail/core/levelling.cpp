#include "retail/core/levelling.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>
#include <set>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"
#include "retail/core/shop_document.h"
#include "warehouse/core/issue_lines.h"

namespace dx::retail {

// ---- typed numbers -------------------------------------------------------------------

std::optional<double> levellingNumber(const QString& text) {
  static const QRegularExpression kCommaDecimal(QStringLiteral(R"(^\s*-?(\d+,\d*|,\d+)\s*$)"));
  std::optional<double> v;
  if (kCommaDecimal.match(text).hasMatch())
    v = value::readNumber(QString(text).replace(',', '.'));
  else
    v = value::readNumber(text);
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

Money differenceVat(Money stara, Money nova, double procent) {
  return (nova - stara).percentWithin(Percent::fromDouble(procent));
}

// ---- numbers -----------------------------------------------------------------------------

QString nextLevellingNumber(std::optional<qint64> last) {
  const qint64 n = last ? *last + 1 : 1;
  return QString("%1/%2").arg(n, 4, 10, QChar('0')).arg(kVidNivelacija);
}

ResultOf<QString> proposeLevellingNumber(const QSqlDatabase& db, int /*magacin*/) {
  // A kind's numbers run over every store: two shops' levellings never
  // share a number, nor their journals.
  const numbering::Scope scope = numbering::kindScope(kVidNivelacija);
  const auto h = numbering::highest(db, scope, numbering::Read::GreatestText);
  if (!h) return h;
  const QString next = nextLevellingNumber(h.value);
  // Past 9999 the greatest text stays "9999/81": then the number after the
  // highest value.
  const auto used = numbering::inUse(db, scope, next);
  if (!used) return used;
  if (!used.value) return ResultOf<QString>::okWith(next);
  const auto v = numbering::highest(db, scope, numbering::Read::LeadingDigits);
  if (!v) return v;
  return ResultOf<QString>::okWith(nextLevellingNumber(v.value));
}

qint64 levellingJournalNumber(const QString& brojDok) { return shopJournalNumber(brojDok); }

// ---- the document --------------------------------------------------------------------------

QVariantMap levellingHead(const LevellingHead& h) {
  const QVariant d = value::dateToDb(h.datum);
  return {{"matmagacin", h.magacin},
          {"matviddok", kVidNivelacija},
          {"matbrojdok", h.brojDok},
          {"matdatum", d},
          {"matdospeva", d},
          {"matpartner", 1},
          {"matpatnik", 0},
          {"matvidnalog", QString::fromLatin1(kNivelVidNalog)},
          {"matbrojnalog", levellingJournalNumber(h.brojDok)},
          {"matorgdatum", d},
          {"matorgdokum", h.brojDok},
          {"matzabeleska", QStringLiteral(" ")},
          {"matpaketi", 0},
          {"matzavtros", Money().toDb()},
          {"matrabatizn", Money().toDb()},
          {"matrabatproc", 0.0},
          {"matdeviza", QStringLiteral("MKD")},
          {"matdevcena", Money().toDb()},
          {"matdevkurs", 0.0},
          {"matprofcentar", QStringLiteral(" ")}};
}

QVariantMap levellingKey(int magacin, const QString& brojDok) {
  return {{"matMagacin", magacin}, {"matVidDok", kVidNivelacija}, {"matBrojDok", brojDok}};
}

void setLevellingLine(doc::Line& l, const LevellingLine& in) {
  l.set("matArtikal", in.artikal);
  l.set("matEdm", in.edm);
  l.set("matKolicina", in.kolicina);
  l.set("matGrupa", in.grupa);
  l.set("matFaktCena", in.stara.toDb());
  l.set("matProdazna", in.nova.toDb());
  l.set("matDanok", differenceVat(in.stara, in.nova, in.procent).toDb());
  l.set("matTarifa", in.tarifa);
  l.set("matProcent", in.procent);
}

Money valueChange(const doc::Line& l) {
  return (l.money("matProdazna") - l.money("matFaktCena")).times(l.value("matKolicina").toDouble());
}

ResultOf<std::optional<QString>> kindJournal(const QSqlDatabase& db, int vidDok) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT dokVidNalog FROM dDokum WHERE dokKluc = ?", {vidDok}, kTitleGreskaCitanje); !r)
    return r;
  std::optional<QString> out;
  if (q.next()) out = nalog::storedKind(q.value(0).toString());
  return ResultOf<std::optional<QString>>::okWith(out);
}

namespace {

Result refuse(const char* text, LevellingRefusal why, MsgIcon icon = MsgIcon::Critical, const QString& title = {}) {
  return Result::refused(text).shownAs(icon, title).because(why);
}

Result beforeWrite(const LevellingRules& rules, doc::SaveContext& ctx) {
  const QSqlDatabase& db = ctx.db();
  const doc::Document& d = ctx.document();
  bool added = false, changed = false;
  for (int i = 0; i < d.lineCount(); ++i) {
    added = added || d.lineState(i) == doc::LineState::Added;
    changed = changed || d.lineState(i) == doc::LineState::Changed;
  }
  const std::vector<doc::Line> removed = d.removedLines();
  const int level = rules.rights.level(kRightsNivelacii);
  if (added && level < 2) return refuse(kMsgNoRightAdd, LevellingRefusal::NoRight, MsgIcon::Information);
  if (changed && level < 3) return refuse(kMsgNoRightChange, LevellingRefusal::NoRight, MsgIcon::Information);
  if (!removed.empty() && level < 4) return refuse(kMsgNoRightDelete, LevellingRefusal::NoRight, MsgIcon::Information);

  const QString broj = ctx.head("matBrojDok").toString();
  if (broj.trimmed().isEmpty() || broj.trimmed() == "0")
    return refuse(kMsgNoNumber, LevellingRefusal::BadValue, MsgIcon::Critical, kTitleNoNumber);
  if ((added || changed) && !value::dateFromDb(ctx.head("matDatum")).isValid())
    return refuse(kMsgNoDate, LevellingRefusal::BadValue, MsgIcon::Critical);
  for (int i = 0; i < d.lineCount(); ++i) {
    if (d.lineState(i) == doc::LineState::Stored) continue;
    const double q = d.line(i).value("matKolicina").toDouble();
    if (!value::isQuantity(q) || q > 1e12)
      return refuse(kMsgNoQuantity, LevellingRefusal::BadValue, MsgIcon::Critical, kTitleNoQuantity);
  }

  if (added || changed) {
    CodeCheck codes;
    codes.need(codelists::kStores, ctx.head("matMagacin"));
    for (int i = 0; i < d.lineCount(); ++i)
      if (d.lineState(i) != doc::LineState::Stored) codes.need(codelists::kArticles, d.line(i).value("matArtikal"));
    if (Result r = codes.run(db); !r) return r;
  }

  const ResultOf<bool> posted = shopDocumentPosted(db, rules.vidNalog, broj);
  if (!posted) return posted;
  if (posted.value) return Result::refused(warehouse::kMsgProknizen).shownAs(MsgIcon::Information).because(LevellingRefusal::Posted);

  // The locked months: the date written and every stored date a change or
  // a delete leaves.
  std::set<QString> dates;
  if (added || changed) dates.insert(ctx.head("matDatum").toString());
  for (int i = 0; i < d.lineCount(); ++i)
    if (d.lineState(i) == doc::LineState::Changed) dates.insert(d.storedLine(i).value("matDatum").toString());
  for (const doc::Line& l : removed) dates.insert(l.value("matDatum").toString());
  for (const QString& s : dates) {
    const QDate dt = value::dateFromDb(s);
    if (dt.isValid() && access::ProveriZabrana(db, dt))
      return refuse(access::kMsgPeriodLocked, LevellingRefusal::Locked);
  }
  return Result::ok();
}

// The new prices of the lines saved, into the price list.
Result afterWrite(const LevellingRules& rules, const doc::SaveContext& ctx) {
  if (!rules.cenovnik) return Result::ok();
  const doc::Document& d = ctx.document();
  for (int i = 0; i < d.lineCount(); ++i) {
    if (d.lineState(i) == doc::LineState::Stored) continue;
    QSqlQuery q(ctx.db());
    if (Result r = run(q, "UPDATE dArtikal SET artProdCena1 = ? WHERE artKluc = ?",
                       {d.line(i).value("matProdazna"), d.line(i).value("matArtikal")});
        !r)
      return r;
  }
  return Result::ok();
}

}  // namespace

doc::DocumentDef levellingDocumentDef(std::shared_ptr<const LevellingRules> rules) {
  doc::DocumentDef def;
  def.table = "dMater";
  def.keyColumns = {"matMagacin", "matVidDok", "matBrojDok"};
  def.lineColumn = "matStavka";
  def.headColumns = {"matDatum",     "matDospeva",   "matPartner", "matPatnik",    "matVidNalog",
                     "matBrojNalog", "matOrgDatum",  "matOrgDokum", "matZabeleska", "matPaketi",
                     "matZavTros",   "matRabatIzn",  "matRabatProc", "matDeviza",   "matDevCena",
                     "matDevKurs",   "matProfCentar"};
  def.lineColumns = {"matArtikal",  "matEdm",   "matKolicina", "matGrupa",  "matFaktCena",
                     "matProdazna", "matDanok", "matTarifa",   "matProcent"};
  // The head the change window rewrites on every line: a line added to a
  // document another station re-headed meanwhile is refused.
  def.sharedColumns = {"matPartner", "matDatum", "matDospeva", "matOrgDokum", "matOrgDatum"};
  def.blankLine = {{"matKolicina", 0.0}, {"matGrupa", 0},   {"matFaktCena", 0}, {"matProdazna", 0},
                   {"matDanok", 0},      {"matTarifa", 0},  {"matProcent", 0.0}};
  def.totals = {{"vkupno", {}, valueChange}};
  def.order = doc::LineOrder::NewestFirst;
  def.beforeWrite = [rules](doc::SaveContext& ctx) { return beforeWrite(*rules, ctx); };
  def.afterWrite = [rules](const doc::SaveContext& ctx) { return afterWrite(*rules, ctx); };
  // The price list is another table: the lines' own writes are all in the save's inserts.
  def.afterWriteSkips = [](const doc::Document&) { return true; };
  return def;
}

}  // namespace dx::retail
