#include "materials/core/customs.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/doc/document.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace dx::materials {

bool CustomsGroups::acceptable(const CustomsGroup& g) {
  return g.carina >= Money::fromDenars(1) || g.ddv >= Money::fromDenars(1);
}

bool CustomsGroups::save(int number, const CustomsGroup& g) {
  if (number < 1 || number > kMaxCustomsGroup || !acceptable(g)) return false;
  groups_[number] = g;
  return true;
}

bool CustomsGroups::remove(int number) { return groups_.erase(number) > 0; }

const CustomsGroup* CustomsGroups::find(int number) const {
  const auto it = groups_.find(number);
  return it == groups_.end() ? nullptr : &it->second;
}

CustomsGroup CustomsGroups::totals() const {
  CustomsGroup t;
  for (const auto& [n, g] : groups_) {
    t.carina += g.carina;
    t.ddv += g.ddv;
    t.trosoci += g.trosoci;
  }
  return t;
}

int CustomsGroups::nextNumber() const {
  const int n = groups_.empty() ? 1 : groups_.rbegin()->first + 1;
  return n > kMaxCustomsGroup ? kMaxCustomsGroup : n;
}

ResultOf<std::vector<CustomsLine>> readCustomsLines(const QSqlDatabase& db, const DocKey& receipt) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT m.matStavka, m.matArtikal, a.artOpis, m.matKolicina, m.matFaktCena FROM dMater m "
                     "LEFT JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND "
                     "m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
                     {receipt.magacin, receipt.vid, receipt.broj}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<CustomsLine> out;
  while (q.next()) {
    CustomsLine l;
    l.stavka = q.value(0).toInt();
    l.artikal = q.value(1).toString();
    l.opis = q.value(2).toString();
    l.kolicina = q.value(3).toDouble();
    l.cena = Money::fromDb(q.value(4));
    out.push_back(l);
  }
  return ResultOf<std::vector<CustomsLine>>::okWith(std::move(out));
}

void distributeCustoms(std::vector<CustomsLine>& lines, const CustomsGroups& groups) {
  std::map<int, Money> value;
  for (const CustomsLine& l : lines) value[l.group] += l.cena.times(l.kolicina);
  // a x (pq / v) / q, exact: a x pq / (v x q).
  auto share = [](Money a, Money pq, Money v, double q) { return a.shareOf(pq, v, q).value_or(Money::overflow()); };
  for (CustomsLine& l : lines) {
    l.carina = l.ddv = l.trosoci = Money();
    const CustomsGroup* g = groups.find(l.group);
    const Money v = value[l.group];
    if (!g || l.kolicina == 0) continue;
    if (v.isOverflow()) {
      // A group worth more than money holds: no share can be stated.
      l.carina = l.ddv = l.trosoci = Money::overflow();
      continue;
    }
    if (!(v > Money())) continue;
    const Money pq = l.cena.times(l.kolicina);
    l.carina = share(g->carina, pq, v, l.kolicina);
    l.ddv = share(g->ddv, pq, v, l.kolicina);
    l.trosoci = share(g->trosoci, pq, v, l.kolicina);
  }
}

Result writeCustoms(const QSqlDatabase& db, const RightsRow& rights, const DocKey& receipt,
                    const std::vector<CustomsLine>& lines, const QString& vidNalog, const QString& profil,
                    const DocRights& area) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = checkStoredDocumentWrite(db, rights, area, 3, receipt, vidNalog, profil); !c) return c;
    for (const CustomsLine& l : lines)
      if ((l.carina + l.trosoci).isOverflow() || l.ddv.isOverflow()) return doc::amountOverflow();
    QSqlQuery q(db);
    for (const CustomsLine& l : lines) {
      if (Result r = run(q,
                         "UPDATE dMater SET matRabatIzn = ?, matDanok = ? WHERE matMagacin = ? AND matVidDok = ? "
                         "AND matBrojDok = ? AND matStavka = ?",
                         {(l.carina + l.trosoci).toDb(), l.ddv.toDb(), receipt.magacin, receipt.vid, receipt.broj,
                          l.stavka});
          !r)
        return r;
    }
    return Result::ok();
  });
}

}  // namespace dx::materials
