#include "warehouse/core/whole_document.h"

#include <QSqlQuery>
#include <cmath>
#include <vector>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "materials/core/doc_maintenance.h"
#include "materials/core/stock_left.h"
#include "warehouse/core/document_lines.h"
#include "warehouse/core/issue_document.h"

namespace dx::warehouse {

namespace {

QString keyText(const WarehouseDocKey& k) { return QString("%1/%2-'%3'").arg(k.magacin).arg(k.vidDok).arg(k.broj); }

const char* kKeyWhere = "magMagacin = ? AND magVidDok = ? AND magBrojDok = ?";
QVariantList keyValues(const WarehouseDocKey& k) { return {k.magacin, k.vidDok, k.broj}; }

// The dates of the document's lines; read whole before another statement runs.
ResultOf<std::vector<QDate>> documentDates(const QSqlDatabase& db, const WarehouseDocKey& k) {
  QSqlQuery q(db);
  if (Result r = run(q, QString("SELECT DISTINCT magDatum FROM dMagac WHERE %1").arg(kKeyWhere), keyValues(k),
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<QDate> out;
  while (q.next()) out.push_back(value::dateFromDb(q.value(0)));
  return ResultOf<std::vector<QDate>>::okWith(std::move(out));
}

Result checkLocks(const QSqlDatabase& db, const std::vector<QDate>& dates) {
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
  if (!locks) return locks;
  for (const QDate& d : dates)
    if (locks.value.isLocked(d))
      return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Information).because(WholeRefusal::Locked);
  return Result::ok();
}

// Whether a code list holds the key.
ResultOf<bool> exists(const QSqlDatabase& db, const char* sql, const QVariant& key) {
  QSqlQuery q(db);
  if (Result r = run(q, sql, {key}, kTitleGreskaCitanje); !r) return r;
  return ResultOf<bool>::okWith(q.next());
}

QString plain(double v) { return QString::number(std::round(v * 10000) / 10000, 'g', 15); }

}  // namespace

QString copyQuestion(const WarehouseDocKey& source) {
  return "Dali sakate da go izvrsite kopiranjeto na prikazaniot dokument  " + keyText(source) + " ?";
}

Result copyDocument(const QSqlDatabase& db, const RightsRow& rights, const WarehouseDocKey& source,
                    const CopyTarget& t) {
  if (Result r = checkRight(rights, t.vidDok, Level::Vnes); !r) return r.because(WholeRefusal::NoRight);
  QStringList why;
  if (t.magacin == 0) why << QString("Pogresna sifra na magacin: %1").arg(t.magacin);
  if (t.vidDok == 0) why << QString("Pogresen vid na dokument: %1").arg(t.vidDok);
  if (t.broj.isEmpty() || t.broj == " ") why << "Pogresen broj na dokument: " + t.broj;
  if (!t.datum.isValid()) why << "Pogresen datum na dokument: ";
  if (!t.dospeva.isValid()) why << "Pogresen datum na dospevanje: ";
  if (!why.isEmpty()) return Result::refused(why << kMsgCopyFailed).because(WholeRefusal::BadValue);
  const WarehouseDocKey target{t.magacin, t.vidDok, t.broj};
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result r = run(q, QString("SELECT 1 FROM dMagac WHERE %1 LIMIT 1").arg(kKeyWhere), keyValues(target),
                       kTitleGreskaCitanje);
        !r)
      return r;
    if (q.next())
      return Result::refused(QStringList{"Takov Vid dokument, vo toj Magacin, so toj Broj na dokument: " +
                                             keyText(target) + "  VEKE  POSTOI  !!!",
                                         kMsgCopyFailed})
          .shownAs(MsgIcon::Information, kTitleNumberTaken)
          .because(WholeRefusal::NumberTaken);
    // A kind's numbers run over every store: another store's document of
    // the kind under the number takes it too.
    const ResultOf<bool> held =
        numbering::heldByAnotherStore(db, t.magacin, t.vidDok, t.broj, numbering::Book::Warehouse);
    if (!held) return held;
    if (held.value)
      return Result::refused(
                 QStringList{QString(materials::kMsgCopyNumberOfAnotherStore).arg(t.vidDok).arg(t.broj.trimmed()),
                             kMsgCopyFailed})
          .shownAs(MsgIcon::Information, kTitleNumberTaken)
          .because(WholeRefusal::NumberTaken);
    // The store, kind, partner, business unit and articles the copy writes,
    // as stored now.
    CodeCheck codes;
    codes.need(codelists::kStores, t.magacin);
    codes.need(codelists::kDocumentKinds, t.vidDok);
    codes.needUnlessZero(codelists::kPartners, t.partner);
    codes.needUnlessZero(codelists::kUnits, t.patnik);
    if (Result r = run(q, QString("SELECT DISTINCT magArtikal FROM dMagac WHERE %1").arg(kKeyWhere),
                       keyValues(source), kTitleGreskaCitanje);
        !r)
      return r;
    while (q.next()) codes.need(codelists::kArticles, q.value(0));
    if (Result r = codes.run(db); !r) {
      if (!r.isRefused()) return r;
      return Result::refused({r.message(), kMsgCopyFailed}).shownAs(MsgIcon::Critical).because(WholeRefusal::BadValue);
    }
    if (Result r = checkLocks(db, {t.datum}); !r) return Result::refused({r.message(), kMsgCopyFailed}).because(WholeRefusal::Locked);
    if (t.vidDok >= 40 && t.vidDok < 80) {
      // Each article's lines together against its stock in the target
      // warehouse on the target date, read in one statement.
      if (Result r = run(q,
                         "SELECT s.magArtikal, SUM(s.magKolicina), (SELECT COALESCE(SUM(CASE WHEN x.magVidDok < 40 "
                         "THEN x.magKolicina ELSE -x.magKolicina END), 0) FROM dMagac x WHERE x.magArtikal = "
                         "s.magArtikal AND x.magMagacin = ? AND x.magVidDok < 80 AND x.magDatum <= ?) "
                         "FROM dMagac s WHERE s.magMagacin = ? AND s.magVidDok = ? AND s.magBrojDok = ? "
                         "GROUP BY s.magArtikal ORDER BY s.magArtikal",
                         {t.magacin, value::dateToDb(t.datum), source.magacin, source.vidDok, source.broj},
                         kTitleGreskaCitanje);
          !r)
        return r;
      QStringList shortLines;
      while (q.next()) {
        const double need = q.value(1).toDouble();
        const double stock = std::round(q.value(2).toDouble() * 10000) / 10000;
        if (stock < need - 1e-9)
          shortLines << QString("Od artiklot: %1  na zaliha imate samo: %2 , a Vi trebaat: %3")
                            .arg(q.value(0).toString(), plain(stock), plain(need));
      }
      if (!shortLines.isEmpty())
        return Result::refused(shortLines << kMsgCopyFailed)
            .shownAs(MsgIcon::Information, kTitleShortStock)
            .because(WholeRefusal::NoStock);
    }
    return run(q,
               "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, magPartner, "
               "magOrgDatum, magOrgDokum, magZabeleska, magArtikal, magEdm, magKolicina, magPaketi, magGrupa, "
               "magFaktCena, magProdazna, magDanok, magTarifa, magProcent, magRabatIzn, magRabatProc, magPatnik, "
               "magProfCentar) SELECT ?, ?, ?, magStavka, ?, ?, ?, magOrgDatum, magOrgDokum, ?, magArtikal, magEdm, "
               "magKolicina, magPaketi, magGrupa, magFaktCena, magProdazna, magDanok, magTarifa, magProcent, "
               "magRabatIzn, magRabatProc, ?, ? FROM dMagac WHERE magMagacin = ? AND magVidDok = ? AND magBrojDok = ?",
               {t.magacin, t.vidDok, t.broj, value::dateToDb(t.datum), value::dateToDb(t.dospeva), t.partner,
                packRemark(t.prevoznik, t.vozilo), t.patnik, t.profCentar.isEmpty() ? QString(" ") : t.profCentar,
                source.magacin, source.vidDok, source.broj});
  });
}

QString changeQuestion(const WarehouseDocKey& key) {
  return "Dali sakate da ja izvrsite promenata na prikazaniot dokument  " + keyText(key) + " ?";
}

doc::LinesPlace headerPlace(const WarehouseDocKey& key) {
  return {"dMagac",
          {"magMagacin", "magVidDok", "magBrojDok"},
          keyValues(key),
          "magStavka",
          {"magPartner", "magDatum", "magDospeva", "magPatnik", "magProfCentar", "magOrgDokum", "magZabeleska"},
          true};
}

Result changeHeader(const QSqlDatabase& db, const RightsRow& rights, const WarehouseDocKey& key,
                    const HeaderChange& h, const doc::AsRead& read) {
  if (Result r = checkRight(rights, key.vidDok, Level::Promena); !r) return r.because(WholeRefusal::NoRight);
  const QString prof = h.profCentar.isEmpty() ? QString(" ") : h.profCentar;
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QStringList why;
    if (!h.datum.isValid()) why << "Pogresen datum na dokument: ";
    if (!h.dospeva.isValid()) why << "Pogresen datum na dospevawe: ";
    ResultOf<bool> partner = exists(db, "SELECT 1 FROM dDobkup WHERE dobKluc = ?", h.partner);
    if (!partner) return partner;
    if (h.partner == 0 || !partner.value) why << QString("Pogresna sifra na deloven partner: %1").arg(h.partner);
    if (h.patnik != 0) {
      ResultOf<bool> unit = exists(db, "SELECT 1 FROM dPatnik WHERE patKluc = ?", h.patnik);
      if (!unit) return unit;
      if (!unit.value) why << QString("Pogresna sifra na patnik: %1").arg(h.patnik);
    }
    if (prof != " ") {
      ResultOf<bool> centre = exists(db, "SELECT 1 FROM dProfCentar WHERE prfKluc = ?", prof);
      if (!centre) return centre;
      if (!centre.value) why << "Pogresen profiten centar: " + prof;
    }
    if (!why.isEmpty()) return Result::refused(why).shownAs(MsgIcon::Question).because(WholeRefusal::BadValue);
    ResultOf<std::vector<QDate>> dates = documentDates(db, key);
    if (!dates) return dates;
    if (dates.value.empty()) return Result::refused(kMsgNoDocument).because(WholeRefusal::NoDocument);
    // Not over what another station changed since the window read it.
    if (Result r = doc::stillAsRead(db, read); !r) return r;
    dates.value.push_back(h.datum);
    if (Result r = checkLocks(db, dates.value); !r) return r;
    // A receipt moved later than the issues its goods went out on.
    materials::StockLeft left(materials::kMagacStock);
    if (Result r = left.redating(db, kKeyWhere, keyValues(key), h.datum); !r) return r;
    if (Result r = left.check(db); !r) return r.isRefused() ? std::move(r).because(WholeRefusal::NoStock) : r;
    QString sql =
        "UPDATE dMagac SET magPartner = ?, magDatum = ?, magDospeva = ?, magPatnik = ?, magProfCentar = ?, "
        "magOrgDokum = ?";
    QVariantList v{h.partner, value::dateToDb(h.datum), value::dateToDb(h.dospeva), h.patnik, prof, h.orgDokum};
    if (h.noteTouched) {
      sql += ", magZabeleska = ?";
      v << packRemark(h.prevoznik, h.vozilo);
    }
    sql += QString(" WHERE %1").arg(kKeyWhere);
    v << keyValues(key);
    QSqlQuery q(db);
    return run(q, sql, v);
  });
}

QString deleteQuestion(const WarehouseDocKey& key) {
  return "Dali sakate da go izbrisete prikazaniot dokument  " + keyText(key) + " ?";
}

Result deleteDocument(const QSqlDatabase& db, const RightsRow& rights, const WarehouseDocKey& key) {
  if (Result r = checkRight(rights, key.vidDok, Level::Brisenje); !r) return r.because(WholeRefusal::NoRight);
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        ResultOf<std::vector<QDate>> dates = documentDates(db, key);
        if (!dates) return dates;
        if (Result r = checkLocks(db, dates.value); !r) return r;
        // A receipt whose goods have gone out since stays.
        if (Result r = materials::checkStockAfterDelete(db, kKeyWhere, keyValues(key), materials::kMagacStock); !r)
          return r.isRefused() ? std::move(r).because(WholeRefusal::NoStock) : r;
        QSqlQuery q(db);
        return run(q, QString("DELETE FROM dMagac WHERE %1").arg(kKeyWhere), keyValues(key), kTitleGreskaBrisenje);
      },
      kTitleGreskaBrisenje);
}

}  // namespace dx::warehouse
