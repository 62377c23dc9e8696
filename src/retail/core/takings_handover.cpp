#include "retail/core/takings_handover.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "retail/core/daily_takings.h"

namespace dx::retail {

namespace {
enum class HandoverRefusal { NoRight = 1, BadKind, NoListing, NoShop, Locked };
}

std::vector<TakingsGroup> groupTakings(const std::vector<TakingsRow>& rows) {
  std::vector<TakingsGroup> out;
  for (const TakingsRow& r : rows) {
    if (out.empty() || out.back().broj != r.broj || out.back().magacin != r.magacin ||
        out.back().tarifa != r.tarifa) {
      out.push_back({r.broj, r.magacin, r.tarifa, r.datum, Money()});
    }
    TakingsGroup& g = out.back();
    if (r.datum.isValid() && (!g.datum.isValid() || r.datum < g.datum)) g.datum = r.datum;
    g.iznos += r.iznos;
  }
  return out;
}

QString receiptNumber(int vid, int magacin, const QString& broj, qint64 tarifa) {
  const QString shop = QString::number(magacin);
  const QString n = QString::number(vid) + "-" + shop.right(2) + "-" + broj.trimmed() + "/" + QString::number(tarifa);
  return n.leftJustified(kCashNumberWidth, ' ', true);
}

QString paymentNumber(const QString& receipt) {
  QString trimmed = receipt;
  while (trimmed.endsWith(' ')) trimmed.chop(1);
  return (trimmed + "/KI").left(kCashNumberWidth);
}

int cashJournalOf(const QDate& d) {
  const int day = d.day();
  const int week = day <= 7 ? 1 : day <= 14 ? 2 : day <= 21 ? 3 : 4;
  return 4 * (d.month() - 1) + week;
}

int receiptVatRate(qint64 tarifa) { return tarifa == 1 ? 18 : tarifa == 2 ? 5 : 1; }

QString handoverDescription(const QString& companyCode) { return companyCode.left(40); }

QString changedMessage(const std::vector<ChangedGroup>& changed) {
  QStringList lines{kMsgChangedHead};
  for (const ChangedGroup& c : changed)
    lines << QString(kLineChanged).arg(c.receipt, value::amount(c.inDesk), value::amount(c.takings));
  return lines.join("\n");
}

ResultOf<HandoverOutcome> handOverTakings(const QSqlDatabase& db, const RightsRow& rights, const HandoverRequest& r,
                                          Progress& progress) {
  if (rights.level("dozSostojbaProd") < 1 || rights.level("dozBlagajna") < 2)
    return Result::refused(kMsgNoCashRight).shownAs(MsgIcon::Critical).because(HandoverRefusal::NoRight);
  if (!isTakingsKind(r.vid))
    return Result::refused(kMsgChooseKind, "txtVidDok").because(HandoverRefusal::BadKind);
  if (!r.od.isValid() || !r.doDatum.isValid())
    return Result::refused(kMsgListFirst, "cmdPrikazi").because(HandoverRefusal::NoListing);
  if (r.magacin <= 0) return Result::refused(kMsgNoShop, "txtSifMag").because(HandoverRefusal::NoShop);
  const int receiptKind = r.goods ? 11 : 12, paymentKind = r.goods ? 170 : 171;
  const QString konto = r.vid == kTakingsCards ? "10096" : "10095";
  const QString opis = handoverDescription(r.companyCode);
  HandoverOutcome out;
  Result done = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    out = HandoverOutcome{};
    std::vector<TakingsRow> rows;
    {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (Result c = run(q,
                         "SELECT matBrojDok, matDatum, matMagacin, matTarifa, matProdazna FROM dMater "
                         "WHERE matMagacin = ? AND matVidDok = ? AND matDatum >= ? AND matDatum <= ? "
                         "ORDER BY matBrojDok, matTarifa, matMagacin, matDatum",
                         {r.magacin, r.vid, value::dateToDb(r.od), value::dateToDb(r.doDatum)}, kTitleGreskaCitanje);
          !c)
        return c;
      while (q.next())
        rows.push_back({q.value(0).toString(), value::dateFromDb(q.value(1)), q.value(2).toInt(),
                        q.value(3).toLongLong(), Money::fromDb(q.value(4))});
    }
    const std::vector<TakingsGroup> groups = groupTakings(rows);
    if (groups.empty()) return Result::ok();
    const ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;
    // What the rows name, looked up before the first is written: the shop,
    // the account and the shop as the business unit the desk's journal is
    // posted under.
    bool codesChecked = false;
    progress.begin(QString::fromLatin1(kStepHandover), qint64(groups.size()));
    qint64 done = 0;
    for (const TakingsGroup& g : groups) {
      // Stopped: the one transaction rolls back, the desk stays as it was.
      if (!progress.at(done++)) return stoppedNothingWritten();
      const QString receipt = receiptNumber(r.vid, g.magacin, g.broj, g.tarifa);
      const QString payment = paymentNumber(receipt);
      // What the desk holds under either number, read here, in the writing
      // transaction.
      QSqlError e;
      bool hasReceipt = false, hasPayment = false;
      Money inDesk;
      int kindInDesk = 0;
      {
        KeptQuery q = runKept(db,
                              "SELECT blaBrojDokument, blaVidDokument, blaDenari FROM dBlagajna "
                              "WHERE blaVidBlagajna = ? AND blaBrojDokument IN (?, ?)",
                              {kHandoverDesk, receipt, payment}, &e);
        if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
        while (q->next()) {
          if (q->value(0).toString() == receipt) {
            hasReceipt = true;
            inDesk = Money::fromDb(q->value(2));
            kindInDesk = q->value(1).toInt();
          } else {
            hasPayment = true;
          }
        }
      }
      if (hasReceipt || hasPayment) {
        ++out.skipped;
        if (!hasReceipt || inDesk != g.iznos || kindInDesk != receiptKind)
          out.changed.push_back({receipt.trimmed(), hasReceipt ? inDesk : Money(), g.iznos});
        continue;
      }
      if (locks.value.isLocked(g.datum))
        return Result::refused(QString(access::kMsgPeriodLocked))
            .shownAs(MsgIcon::Critical)
            .because(HandoverRefusal::Locked);
      if (!codesChecked) {
        CodeCheck codes;
        codes.need(codelists::kStores, r.magacin, "txtSifMag");
        codes.need(codelists::kAccounts, konto);
        codes.needUnlessZero(codelists::kUnits, r.magacin);
        if (Result c = codes.run(db); !c) return c;
        codesChecked = true;
      }
      const int dnevnik = cashJournalOf(g.datum);
      for (const bool isReceipt : {true, false}) {
        KeptQuery q = runKept(
            db,
            "INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, "
            "blaPartner, blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, "
            "blaDevIznos, blaKonto, blaZatvVid, blaZatvDok) "
            "VALUES (?, ?, ?, ?, ?, 1, ?, ' ', ?, ?, ?, 0, 'MKD', 0, 0, ?, ?, ' ')",
            {kHandoverDesk, isReceipt ? receiptKind : paymentKind, isReceipt ? receipt : payment, dnevnik,
             value::dateToDb(g.datum), r.magacin, opis, kHandoverBasis, g.iznos.toDb(), konto,
             isReceipt ? receiptVatRate(g.tarifa) : 1},
            &e);
        if (e.isValid()) return Result::dbError(e);
      }
      ++out.written;
    }
    return Result::ok();
  });
  return ResultOf<HandoverOutcome>(std::move(done), out);
}

}  // namespace dx::retail
