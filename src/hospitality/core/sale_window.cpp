#include "hospitality/core/sale_window.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::hospitality {

namespace {

QString saleRowsKey(const char* alias = "") {
  const QString a = QString::fromLatin1(alias);
  return a + "matMagacin = ? AND " + a + "matVidDok = ? AND " + a + "matBrojDok = ?";
}

}  // namespace

ResultOf<std::optional<SaleKind>> readSaleKind(const QSqlDatabase& db, int kind) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT dokOpis, dokVidNalog FROM dDokum WHERE dokKluc = ?", {kind}, kTitleGreskaCitanje); !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<SaleKind>>::okWith(std::nullopt);
  return ResultOf<std::optional<SaleKind>>::okWith(SaleKind{q.value(0).toString(), nalog::storedKind(q.value(1).toString())});
}

ResultOf<std::optional<StoredSale>> readStoredSale(const QSqlDatabase& db, int store, int kind, const QString& broj) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT m.matStavka, m.matDatum, m.matDospeva, m.matZabeleska, m.matOrgDokum, m.matOrgDatum, "
                     "m.matPartner, m.matVidNalog, p.dobIme1 FROM dMater m LEFT JOIN dDobkup p ON p.dobKluc = "
                     "m.matPartner WHERE " +
                         saleRowsKey("m.") + " ORDER BY m.matStavka DESC",
                     {store, kind, broj}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<StoredSale>>::okWith(std::nullopt);
  StoredSale s;
  s.highest = q.value(0).toInt();
  SaleHead& h = s.head;
  h.magacin = store;
  h.vidDok = kind;
  h.brojDok = broj;
  h.datum = value::dateFromDb(q.value(1));
  h.dospeva = value::dateFromDb(q.value(2));
  h.zabeleska = q.value(3).toString();
  h.orgDokum = q.value(4).toString();
  h.orgDatum = value::dateFromDb(q.value(5));
  h.partner = q.value(6).toLongLong();
  h.vidNalog = q.value(7).toString();
  h.imePartner = q.value(8).toString();
  return ResultOf<std::optional<StoredSale>>::okWith(std::move(s));
}

ResultOf<std::optional<StoredSaleLine>> readSaleLine(const QSqlDatabase& db, const SaleHead& head, int stavka) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT matStavka, matArtikal, matEdm, matKolicina, matGrupa, matTarifa, matProcent, "
                     "matFaktCena, matProdazna, matDanok FROM dMater WHERE " +
                         saleRowsKey() + " AND matStavka = ?",
                     {head.magacin, head.vidDok, head.brojDok, stavka}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<StoredSaleLine>>::okWith(std::nullopt);
  StoredSaleLine l;
  l.stavka = q.value(0).toInt();
  l.artikal = q.value(1).toString();
  l.edm = q.value(2).toString();
  l.kolicina = q.value(3).toDouble();
  l.grupa = q.value(4).toLongLong();
  l.tarifa = q.value(5).toLongLong();
  l.procent = q.value(6).toDouble();
  l.faktCena = Money::fromDb(q.value(7));
  l.prodazna = Money::fromDb(q.value(8));
  l.danok = Money::fromDb(q.value(9));
  return ResultOf<std::optional<StoredSaleLine>>::okWith(std::move(l));
}

ResultOf<std::optional<SaleArticle>> readSaleArticle(const QSqlDatabase& db, const QString& code) {
  const ResultOf<std::optional<ArticleData>> a = readArticle(db, code);
  if (!a) return a;
  if (!a.value) return ResultOf<std::optional<SaleArticle>>::okWith(std::nullopt);
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT artOpis, artOpis1 FROM dArtikal WHERE artKluc = ?", {ingredientCode(code)},
                     kTitleGreskaCitanje);
      !r)
    return r;
  SaleArticle s;
  if (q.next()) {
    s.opis = q.value(0).toString();
    s.opis1 = q.value(1).toString();
  }
  s.data = *a.value;
  return ResultOf<std::optional<SaleArticle>>::okWith(std::move(s));
}

doc::DocumentDef saleDocumentDef() {
  doc::DocumentDef def;
  def.table = "dMater";
  def.keyColumns = {"matMagacin", "matVidDok", "matBrojDok"};
  def.lineColumn = "matStavka";
  def.lineColumns = {"matDatum",   "matDospeva",  "matPartner", "matZabeleska", "matOrgDokum", "matOrgDatum",
                     "matArtikal", "matEdm",      "matKolicina", "matProdazna", "matFaktCena", "matDanok"};
  def.sharedColumns = {"matPartner", "matDatum"};
  def.totals = {{"iznos", {}, [](const doc::Line& l) {
                   return l.money("matProdazna").times(l.value("matKolicina").toDouble());
                 }}};
  def.order = doc::LineOrder::NewestFirst;
  return def;
}

QVariantMap saleKey(const SaleHead& head) {
  return {{"matMagacin", head.magacin}, {"matVidDok", head.vidDok}, {"matBrojDok", head.brojDok}};
}

materials::SqlQuery saleGridQuery(const QSqlDatabase& db, int store, int kind, const QString& broj) {
  const Dialect& d = Dialect::of(db);
  materials::SqlQuery q;
  q.sql = "SELECT m.matStavka, m.matArtikal, a.artOpis AS Naziv, m.matEdm, m.matKolicina, m.matProdazna, " +
          d.moneyResult(d.moneyTimes("m.matProdazna", "m.matKolicina")) +
          " AS Iznos, m.matMagacin, m.matVidDok, m.matBrojDok FROM dMater m JOIN dArtikal a ON a.artKluc = "
          "m.matArtikal WHERE " +
          saleRowsKey("m.") + " ORDER BY m.matStavka DESC";
  q.values = {store, kind, broj};
  return q;
}

}  // namespace dx::hospitality
