#include "production/core/bom.h"

#include <QSqlQuery>

#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/value.h"

namespace dx::production {

namespace {

BoxRefusal critical(const char* text, const char* title, const char* box) { return {text, title, box}; }

}  // namespace

doc::DocumentDef bomDef() {
  doc::DocumentDef def;
  def.table = "dNormativi";
  def.keyColumns = {"norGotovProizvod", "norVarijanta"};
  def.lineColumn = "norStavka";
  def.lineColumns = {"norOpis", "norSurovina", "norKolicina"};
  def.blankLine = {{"norKolicina", 0.0}};
  def.order = doc::LineOrder::NewestFirst;
  def.totals = {{"kolicina", {}, [](const doc::Line& l) {
                   return Money::fromDouble(l.value("norKolicina").toDouble());
                 }}};
  def.beforeWrite = [](doc::SaveContext& ctx) -> Result {
    const doc::Document& d = ctx.document();
    if (Result r = materials::checkDocRight(firma().DozvoliKorisnik, kBomRights, levelNeeded(d)); !r) return r;
    if (ctx.head("norGotovProizvod").toString().compare(kNoBillProduct, Qt::CaseInsensitive) == 0 &&
        ctx.head("norVarijanta").toInt() == kNoBillVariant)
      return Result::refused("Molam vnesete GOTOV PROIZVOD!!").shownAs(MsgIcon::Critical, "POGRESEN GOTOV PROIZVOD");
    // Every line written carries a quantity, as the boxes' test asks.
    const std::vector<int> unsaved = d.unsavedLines();
    for (int i : unsaved)
      if (!value::isQuantity(d.line(i).value("norKolicina").toDouble(), schema::ColType::Double, kBomQuantitySign))
        return Result::refused(kMsgNoBomQuantity).shownAs(MsgIcon::Critical, kTitleNoBomQuantity);
    // The product and the components a save writes are in the catalogue.
    CodeCheck codes;
    if (!unsaved.empty()) codes.need(codelists::kArticles, ctx.head("norGotovProizvod"));
    for (int i : unsaved) codes.need(codelists::kArticles, d.line(i).value("norSurovina"));
    return codes.run(ctx.db());
  };
  return def;
}

QVariantMap bomKey(const QString& product, int variant) {
  return {{"norGotovProizvod", value::withoutTrailingBlanks(product)}, {"norVarijanta", variant}};
}

std::optional<int> readVariant(const QString& text) {
  const std::optional<qint64> v = value::readWhole(text);
  if (!v || *v < -32768 || *v > 32767) return std::nullopt;
  return static_cast<int>(*v);
}

std::vector<BoxRefusal> bomLineRefusals(const BomBoxes& b) {
  std::vector<BoxRefusal> out;
  if (b.product.isEmpty())
    out.push_back(critical("Molam vnesete GOTOV PROIZVOD!!", "POGRESEN GOTOV PROIZVOD", "txtGotProizvod"));
  if (b.variant.isEmpty())
    out.push_back(critical("Molam vnesete VARIJANTA", "POGRESNA VARIJANTA", "txtVarijanta"));
  else if (!readVariant(b.variant))
    out.push_back(critical("Varijantata mora da bide cel broj", "POGRESNA VARIJANTA", "txtVarijanta"));
  if (b.component.isEmpty())
    out.push_back(critical("Molam vnesete SIFRA NA SUROVINA", "POGRESNA SIFRA NA SUROVINA", "txtSurovina"));
  const std::optional<double> q = value::readNumber(b.quantity);
  if (b.quantity.isEmpty() || (q && !value::isQuantity(*q, schema::ColType::Double, kBomQuantitySign)))
    out.push_back(critical(kMsgNoBomQuantity, kTitleNoBomQuantity, "txtKolicina"));
  else if (!q)
    out.push_back(critical("Kolicinata mora da bide broj", "POGRESNA KOLICINA", "txtKolicina"));
  return out;
}

doc::Line bomLine(const doc::Document& bill, const BomBoxes& b) {
  doc::Line l = bill.blankLine();
  l.set("norOpis", b.opis);
  l.set("norSurovina", value::withoutTrailingBlanks(b.component));
  l.set("norKolicina", value::readNumber(b.quantity).value_or(0));
  return l;
}

Money bomTotal(const doc::Document& bill) { return bill.total("kolicina"); }

QString bomTotalText(Money total) { return value::number(total, 8); }

QString bomOpis(const doc::Document& bill) {
  // Lines are held highest first.
  return bill.lineCount() > 0 ? bill.line(0).value("norOpis").toString() : QString();
}

// ---- the review ------------------------------------------------------------------------

namespace {

QString bomWhere(const BomFilter& f, QVariantList& params) {
  QStringList parts;
  if (!f.allProducts()) {
    parts << "n.norGotovProizvod = ?";
    params << f.product;
  }
  if (f.variant > 0) {
    parts << "n.norVarijanta = ?";
    params << f.variant;
  }
  return parts.isEmpty() ? QString() : " WHERE " + parts.join(" AND ");
}

}  // namespace

ListSql bomListSql(const BomFilter& f) {
  ListSql s;
  s.sql = "SELECT n.norGotovProizvod, a.artOpis, n.norVarijanta, n.norOpis, SUM(n.norKolicina) "
          "FROM dNormativi n JOIN dArtikal a ON a.artKluc = n.norGotovProizvod" +
          bomWhere(f, s.params) +
          " GROUP BY n.norGotovProizvod, a.artOpis, n.norVarijanta, n.norOpis "
          "ORDER BY n.norGotovProizvod, n.norVarijanta, n.norOpis";
  return s;
}

ResultOf<int> countBomList(const QSqlDatabase& db, const BomFilter& f) {
  const ListSql s = bomListSql(f);
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT COUNT(*) FROM (" + s.sql + ") x", s.params, kTitleGreskaCitanje); !r) return r;
  return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : 0);
}

ListSql bomLinesSql(const QString& product, int variant) {
  return {"SELECT n.norStavka, n.norSurovina, a.artOpis, a.artEdm, n.norKolicina "
          "FROM dNormativi n JOIN dArtikal a ON a.artKluc = n.norSurovina "
          "WHERE n.norGotovProizvod = ? AND n.norVarijanta = ? ORDER BY n.norStavka",
          {product, variant}};
}

ResultOf<int> deleteBill(const QSqlDatabase& db, const QString& product, int variant) {
  if (Result r = materials::checkDocRight(firma().DozvoliKorisnik, kBomRights, 4); !r) return r;
  int deleted = 0;
  const Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        if (Result e = run(q, "DELETE FROM dNormativi WHERE norGotovProizvod = ? AND norVarijanta = ?",
                           {product, variant}, kTitleGreskaBrisenje);
            !e)
          return e;
        deleted = q.numRowsAffected();
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

QString deleteBillQuestion(const QString& product, int variant) {
  return QString("Dali sakate da go izbrisete prikazaniot normativ  '%1'-%2 ?").arg(product).arg(variant);
}

// ---- prints ----------------------------------------------------------------------------

namespace {

report::Launch bomReport(const char* templ) {
  report::Launch l = report::Launch::forSession(QString::fromLatin1(templ));
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData()};
  return l;
}

}  // namespace

report::Launch bomLaunch(const QString& product, int variant, const QString& productName, const QString& opis,
                         const char* templ) {
  report::Launch l = bomReport(templ);
  l.naslov = report::Params{{"Broj1", variant}, {"Tekst1", product}, {"Tekst2", productName}, {"Tekst3", opis}};
  l.sortFields[0] = "+{Dnormativi.norStavka}";
  l.formula = "{Dnormativi.norGotovProizvod} = {Naslov.Tekst1} and {Dnormativi.norVarijanta} =  {Naslov.Broj1}";
  return l;
}

QString bomListFormula(const BomFilter& b) {
  if (b.allProducts()) return b.variant > 0 ? "{Dnormativi.norVarijanta} = {Naslov.Broj1}" : " ";
  return b.variant > 0
             ? "{Dnormativi.norGotovProizvod} = {Naslov.Tekst1} and {Dnormativi.norVarijanta} = {Naslov.Broj1}"
             : "{Dnormativi.norGotovProizvod} = {Naslov.Tekst1}";
}

report::Launch bomListLaunch(const BomFilter& boxes, const QString& shownProduct, int shownVariant,
                             const QString& productName, const QString& variantText, const char* templ) {
  report::Launch l = bomReport(templ);
  l.naslov = report::Params{
      {"Broj1", shownVariant}, {"Tekst1", shownProduct}, {"Tekst2", productName}, {"Tekst3", variantText}};
  l.sortFields[0] = "+{Dnormativi.norGotovProizvod}";
  l.formula = bomListFormula(boxes);
  return l;
}

}  // namespace dx::production
