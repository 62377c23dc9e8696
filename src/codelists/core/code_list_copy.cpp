#include "codelists/core/code_list_copy.h"

#include <QSet>
#include <QSqlQuery>

#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/own_company.h"
#include "common/core/value.h"

namespace dx::codelists {

namespace {

const std::vector<CopyList> kLists = {
    {"dKplan", "kplKonto", {"kplNaziv", "kplOpis", "kplKnizi", "kplPartner", "kplDevizno", "kplProf"}},
    {"dMesta", "mesNaziv", {"mesRegion"}},
    {"dPatnik", "patKluc", {"patIme", "patAdresa", "patTelefon", "patMobilen", "patProfCentar"}},
    {"dVidNal", "vdnKluc", {"vdnOpis"}},
    {"dBanka", "banKluc", {"banIme", "banZiro", "banDanbr"}},
    {"dDanok", "danKluc", {"danOpis", "danProcent", "danProcLokal"}},
    {"dVidBilans", "vblKluc", {"vblOpis", "vblKolona1", "vblKolona2", "vblKolona3"}},
    {"dDokum", "dokKluc", {"dokOpis", "dokVidNalog"}},
    {"dVidTros", "vtrKluc", {"vtrOpis"}},
    {"dNomen", "nomKluc", {"nomNaziv", "nomOpis", "nomProcent"}},
    {"dVidPromeni", "vdpKluc", {"vdpOpis"}},
    {"dDelObj", "delKluc", {"delIme", "delTelefon", "delMesto"}},
    {"dOpstina", "opsKluc", {"opsNaziv", "opsMesto"}},
    {"dDelEdinica", "ediKluc", {"ediOpis", "ediOpstina"}},
    {"dDevizi", "devKluc", {"devNaziv"}},
    {"dNacin", "nacKluc", {"nacOpis", "nacNacin", "nacTretman", "nacKoeficient"}},
    {"dKreditor", "kreKluc", {"kreOpis", "kreNaziv", "kreZiroSka", "kreBanka", "kreSifUplata"}},
    {"dVidBlagajna", "blvKluc", {"blvOpis"}},
    {"dVidDokBlagajna", "bldKluc", {"bldOpis", "bldKonto"}},
    {"PDZaSto", "pdStoSifra", {"PDStoOpis", "PDStoVid"}},
    {"PDvidIsplata", "PDvidKluc",
     {"PDvidOpis", "PDvidCel30", "PDvidSifra30", "PDvidCel50", "pdVidUplata", "pdVidPrihodna"}},
    {"dGrupa", "gruKluc", {"gruOpis"}},
    {"dProdavaci", "prdKluc", {"prdIme", "prdMobilen", "prdTelefon", "prdAdresa"}},
    {"dDobkup", "dobKluc", {"dobIme1", "dobMesto"}, true},
};

// The columns of a table by lower-case name; empty when the table is not there.
QSet<QString> columnsOf(const QSqlDatabase& db, const QString& table, QSqlError* error) {
  QSet<QString> out;
  std::vector<Dialect::ColumnInfo> cols;
  if (!Dialect::tableColumns(db, table, &cols, error)) return out;
  for (const Dialect::ColumnInfo& c : cols) out.insert(c.name.toLower());
  return out;
}

// One list: the template's rows read whole, then each written.
Result copyList(const CopyList& list, const QSqlDatabase& from, const QSqlDatabase& to, int* written) {
  QSqlError error;
  const QSet<QString> source = columnsOf(from, list.table, &error);
  if (error.isValid()) return Result::dbError(error, kTitleGreskaCitanje);
  const QSet<QString> target = columnsOf(to, list.table, &error);
  if (error.isValid()) return Result::dbError(error, kTitleGreskaCitanje);
  const QString key = QString::fromLatin1(list.key);
  if (!source.contains(key.toLower()) || !target.contains(key.toLower())) return Result::ok();
  QStringList columns;
  for (const char* c : list.columns)
    if (source.contains(QString(c).toLower()) && target.contains(QString(c).toLower())) columns << c;

  QStringList read{quoteIdent(key)};
  for (const QString& c : columns) read << quoteIdent(c);
  QSqlQuery q(from);
  if (Result r = run(q, QString("SELECT %1 FROM %2").arg(read.join(", "), quoteIdent(list.table)), {},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<QVariantList> rows;
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i <= columns.size(); ++i) row << q.value(i);
    rows.push_back(std::move(row));
  }
  q.finish();

  QStringList sets, marks{"?"};
  for (const QString& c : columns) {
    sets << quoteIdent(c) + " = ?";
    marks << "?";
  }
  const QString table = quoteIdent(list.table);
  // A text key found as the lists compare it (without regard to case or to
  // the trailing blanks an earlier build stored), and written without them.
  const bool textKey = schema::columnType(list.table, key) == schema::ColType::Text;
  const Dialect& d = Dialect::of(to);
  auto keyWhere = [&](const QVariant& k) -> std::pair<QString, QVariantList> {
    if (textKey && !k.isNull()) return d.textKeyEquals(quoteIdent(key), k.toString());
    return {quoteIdent(key) + " = ?", {k}};
  };
  const QString insert = QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, read.join(", "), marks.join(", "));
  QSqlQuery w(to);
  for (QVariantList row : rows) {
    if (list.leavesOwnCompany && isOwnCompanyPartner(row.first())) continue;
    if (textKey && !row.first().isNull()) row.first() = value::withoutTrailingBlanks(row.first().toString());
    const auto [where, keyValues] = keyWhere(row.first());
    bool found = false;
    if (!columns.isEmpty()) {
      QVariantList values = row.mid(1);
      values << keyValues;
      if (Result r = run(w, QString("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(", "), where), values); !r)
        return r;
      found = w.numRowsAffected() > 0;
    } else {
      if (Result r = run(w, QString("SELECT 1 FROM %1 WHERE %2").arg(table, where), keyValues, kTitleGreskaCitanje); !r)
        return r;
      found = w.next();
    }
    if (!found)
      if (Result r = run(w, insert, row); !r) return r;
    ++*written;
  }
  return Result::ok();
}

}  // namespace

std::span<const CopyList> commonCodeLists() { return kLists; }

ResultOf<int> copyCodeLists(const QSqlDatabase& from, const QSqlDatabase& company) {
  int written = 0;
  const Result r = inTransaction(company, TxMode::Immediate, [&]() -> Result {
    for (const CopyList& list : kLists)
      if (Result c = copyList(list, from, company, &written); !c) return c;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(written);
}

}  // namespace dx::codelists
