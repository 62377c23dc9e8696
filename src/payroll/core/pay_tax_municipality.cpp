#include "payroll/core/pay_tax_municipality.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/value.h"

namespace dx::payroll {

ResultOf<TaxByMunicipality> readTaxByMunicipality(const QSqlDatabase& db, const TaxRange& r) {
  TaxByMunicipality out;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // The municipality is a number held as text: the range is tested on its
  // value, the order is that of the text.
  if (Result res = run(q,
                       "SELECT kadPtt, plaVraboten, plaIme, plaPrezime, plaNetoPlata + plaBoleduvanje, "
                       "plaOsloboduvanje FROM dPlata JOIN dKadrova ON kadKluc = plaVraboten "
                       "WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? ORDER BY kadPtt, plaVraboten",
                       {r.pay.godina, r.pay.mesec, r.pay.broj}, kTitleGreskaCitanje);
      !res)
    return res;
  QHash<qint64, size_t> rowOf;
  while (q.next()) {
    const qint64 ops = value::leadingWhole(q.value(0).toString());
    if (ops < r.ops1 || ops > r.ops2) continue;
    TaxRow t;
    t.opstina = ops;
    t.vraboten = q.value(1).toLongLong();
    t.ime = q.value(2).toString();
    t.prezime = q.value(3).toString();
    t.neto = Money::fromDb(q.value(4));
    t.osloboduvanje = Money::fromDb(q.value(5));
    out.neto += t.neto;
    out.osloboduvanje += t.osloboduvanje;
    if (!rowOf.contains(t.vraboten)) rowOf.insert(t.vraboten, out.rows.size());
    out.rows.push_back(std::move(t));
  }
  if (Result res = run(q,
                       "SELECT priVraboten, priPridones, priIznos FROM dPridones WHERE priGodina = ? AND priMesec = ? "
                       "AND priPlataBroj = ? AND priPridones > 89 AND priOpstina >= ? AND priOpstina <= ? "
                       "ORDER BY priOpstina, priVraboten",
                       {r.pay.godina, r.pay.mesec, r.pay.broj, r.ops1, r.ops2}, kTitleGreskaCitanje);
      !res)
    return res;
  while (q.next()) {
    const qint64 vraboten = q.value(0).toLongLong();
    const qint64 code = q.value(1).toLongLong();
    const Money iznos = Money::fromDb(q.value(2));
    Money* total = code == 91 ? &out.pers91 : code == 92 ? &out.pers92 : code == 93 ? &out.pers93 : nullptr;
    if (!total) continue;
    *total += iznos;
    out.vkPers += iznos;
    // An employee whose tax rows name another municipality than the one
    // listed has no row for them: the amounts count in the totals only.
    if (auto it = rowOf.constFind(vraboten); it != rowOf.constEnd()) {
      std::optional<Money>& pers = out.rows[*it].pers;
      pers = pers.value_or(Money()) + iznos;
    }
  }
  return ResultOf<TaxByMunicipality>::okWith(std::move(out));
}

ResultOf<QHash<qint64, QString>> readMunicipalityNames(const QSqlDatabase& db) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT opsKluc, opsNaziv FROM dOpstina", {}, kTitleGreskaCitanje); !r) return r;
  QHash<qint64, QString> names;
  while (q.next()) names.insert(q.value(0).toLongLong(), q.value(1).toString());
  return ResultOf<QHash<qint64, QString>>::okWith(std::move(names));
}

report::Launch taxLaunch(const TaxRange& r) {
  report::Launch l = report::Launch::forSession(kTaxTemplate);
  l.dataFiles[0] = report::parameterData();
  l.naslov = report::Params{{"Broj1", r.pay.mesec}, {"Broj2", r.pay.godina}, {"Broj3", r.pay.broj},
                            {"Broj6", r.ops1},      {"Broj7", r.ops2}};
  return l;
}

std::vector<report::Params> taxPrintRows(const TaxByMunicipality& list, const QHash<qint64, QString>& names) {
  std::vector<report::Params> rows;
  rows.reserve(list.rows.size());
  qint64 stavka = 0;
  for (const TaxRow& t : list.rows)
    rows.push_back(report::Params{{"Stavka", ++stavka},
                                  {"Broj1", t.opstina},
                                  {"Broj2", t.vraboten},
                                  {"Tekst1", names.value(t.opstina)},
                                  {"Tekst2", t.ime},
                                  {"Tekst3", t.prezime},
                                  {"Iznos1", t.neto},
                                  {"Iznos2", t.osloboduvanje},
                                  {"Iznos3", t.pers.value_or(Money())}});
  return rows;
}

}  // namespace dx::payroll
