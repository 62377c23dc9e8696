#include "materials/core/doc_maintenance.h"

#include "common/core/numbering.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/doc/document.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "materials/core/stock_left.h"
#include "materials/core/stock_price.h"
#include "materials/core/transfer.h"

namespace dx::materials {

namespace {

const char* const kDocKeyWhere = "m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ?";
QVariantList docKeyValues(const DocKey& k) { return {k.magacin, k.vid, k.broj}; }

Result lockedRefusal() {
  return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Critical).because(WriteRefusal::Locked);
}

Result badDate(const QDate& d) {
  return Result::refused(QString(doc::kMsgDateOutOfRange).arg(value::date(d)))
      .shownAs(MsgIcon::Critical)
      .because(WriteRefusal::BadValue);
}

Result refuseWhenPosted(const QSqlDatabase& db, const DocKey& key, const QString& profil, const DocRights& area) {
  const ResultOf<QString> vidNalog = journalKindOf(db, key.vid);
  if (!vidNalog) return vidNalog;
  // An area posted under journals of its own says when its documents are.
  if (area.posted) {
    const ResultOf<bool> posted = area.posted(db, key, vidNalog.value);
    if (!posted) return posted;
    if (posted.value) return Result::refused(postedMessage()).because(WriteRefusal::Posted);
    return Result::ok();
  }
  // A side of a transfer is posted under the transfer's own journal.
  if (const TransferKinds* transfer = transferOfKind(key.vid)) {
    const ResultOf<int> giving = givingStoreOf(db, *transfer, key.magacin, key.vid, key.broj);
    if (!giving) return giving;
    const ResultOf<bool> posted = isTransferPosted(db, *transfer, giving.value, key.broj, profil);
    if (!posted) return posted;
    if (posted.value) return Result::refused(postedMessage()).because(WriteRefusal::Posted);
  }
  const ResultOf<bool> posted = isPosted(db, key.broj, vidNalog.value, key.vid, profil);
  if (!posted) return posted;
  if (posted.value) return Result::refused(postedMessage()).because(WriteRefusal::Posted);
  return Result::ok();
}

}  // namespace

// ---- invoice review --------------------------------------------------------------

SqlQuery invoiceReviewHeadQuery(const InvoiceReviewFilter& f) {
  // The lines are summed per document first; the partner and the business
  // unit are then joined to the documents (keys of their tables, so their
  // names add nothing to the grouping).  Each line's amounts are those the
  // invoice window adds up (Money::times of its unit values, as the invoice
  // prints them, Money::asPrinted); the sums of differences and of totals
  // are the differences and totals of the sums.
  const Dialect& d = Dialect::company();
  auto sum = [&](const char* column) {
    return d.sumPrinted(QString("COALESCE(m.%1, 0)").arg(column), "m.matKolicina");
  };
  SqlQuery q;
  q.sql = "SELECT g.matBrojDok, g.matDatum, " + d.moneyResult("g.n") + " AS VkNabavna, " +
          d.moneyResult("g.p - g.n") + " AS VkRazlika, " + d.moneyResult("g.p") + " AS VkBezDDV, " +
          d.moneyResult("g.v") + " AS VkDDV, " + d.moneyResult("g.p + g.v") +
          " AS VkProdazna, g.matPartner, COALESCE(d.dobIme1, '" + kMissingCodeName +
          "') AS Dobavuvac, g.matPatnik, CASE WHEN g.matPatnik = 0 THEN '' ELSE COALESCE(p.patIme, '" +
          kMissingCodeName + "') END AS patIme, g.matDospeva, g.matDeviza, " +
          d.moneyResult("g.x") +
          " AS VkDevizna, g.matOrgDokum, g.matOrgDatum FROM (SELECT m.matBrojDok, m.matDatum, m.matPartner, "
          "m.matPatnik, m.matDospeva, m.matDeviza, m.matOrgDokum, m.matOrgDatum, " +
          sum("matFaktCena") + " AS n, " + sum("matProdazna") + " AS p, " + sum("matDanok") + " AS v, " +
          sum("matDevCena") + " AS x FROM dMater m WHERE ";
  addReviewConditions(q, f);
  q.sql +=
      " GROUP BY m.matBrojDok, m.matDatum, m.matPartner, m.matDospeva, m.matOrgDokum, m.matOrgDatum, m.matDeviza, "
      "m.matPatnik) g LEFT JOIN dDobkup d ON d.dobKluc = g.matPartner LEFT JOIN dPatnik p ON p.patKluc = g.matPatnik "
      "ORDER BY g.matBrojDok";
  return q;
}

SqlQuery invoiceReviewLinesQuery(const DocKey& key) {
  return {"SELECT m.matStavka, m.matArtikal, COALESCE(a.artOpis, '" + QString(kMissingCodeName) +
              "') AS ImeArtikal, m.matEdm, m.matKolicina, "
          "COALESCE(m.matProdazna, 0) + COALESCE(m.matRabatIzn, 0) AS CenaBezRabat, m.matRabatProc, m.matRabatIzn, "
          "m.matProdazna, m.matProcent, m.matDanok, "
          "COALESCE(m.matProdazna, 0) + COALESCE(m.matDanok, 0) AS Prodazna, m.matPaketi, m.matFaktCena, "
          "COALESCE(m.matProdazna, 0) - COALESCE(m.matFaktCena, 0) AS Razlika, m.matDeviza, m.matDevCena "
          "FROM dMater m LEFT JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE " +
              QString(kDocKeyWhere) + " ORDER BY m.matStavka",
          docKeyValues(key)};
}

InvoiceReviewTotals invoiceReviewTotals(QSqlQuery& q) {
  InvoiceReviewTotals t;
  while (q.next()) {
    ++t.count;
    t.nabavna += Money::fromDb(q.value(2));
    t.razlika += Money::fromDb(q.value(3));
    t.bezDdv += Money::fromDb(q.value(4));
    t.ddv += Money::fromDb(q.value(5));
    t.prodazna += Money::fromDb(q.value(6));
    t.devizna += Money::fromDb(q.value(13));
  }
  return t;
}

ResultOf<InvoiceReviewTotals> invoiceReviewTotals(const QSqlDatabase& db, const InvoiceReviewFilter& f) {
  const SqlQuery head = invoiceReviewHeadQuery(f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, head.sql, head.values, kTitleGreskaCitanje); !r) return r;
  return ResultOf<InvoiceReviewTotals>::okWith(invoiceReviewTotals(q));
}

// ---- display ------------------------------------------------------------------------

SqlQuery displayLinesQuery(const DocKey& key, DisplayMode mode) {
  const QString fakt = "COALESCE(m.matFaktCena, 0)", trosoci = "(COALESCE(m.matZavTros, 0) + COALESCE(m.matRabatIzn, 0))",
                prod = "COALESCE(m.matProdazna, 0)", danok = "COALESCE(m.matDanok, 0)";
  // The VAT a VAT-inclusive sale price holds.
  const QString contained =
      "(CASE WHEN COALESCE(m.matProcent, 0) + 100 <> 0 THEN " + prod +
      " * (COALESCE(m.matProcent, 0) / (COALESCE(m.matProcent, 0) + 100)) ELSE 0 END)";
  QString cols;
  if (mode == DisplayMode::Shop)
    cols = QString("%1 + %2 + %3 AS NabCena, %3 AS Danok, %4 AS Prodazna, %5 AS ObvrskaDDV, "
                   "%4 - %1 - %2 - %5 AS RazlCena, m.matDeviza, m.matDevCena, m.matProcent, m.matRabatProc, "
                   "%1 AS Fakturna, %2 AS Trosoci")
               .arg(fakt, trosoci, danok, prod, contained);
  else
    cols = QString("%1 + %2 AS NabCena, %2 AS Danok, %1 + %2 AS Prodazna, %2 AS ObvrskaDDV, NULL AS RazlCena, "
                   "m.matDeviza, m.matDevCena, m.matProcent, m.matRabatProc, %1 AS Fakturna, NULL AS Trosoci")
               .arg(prod, danok);
  return {"SELECT m.matStavka, m.matArtikal, COALESCE(a.artOpis, '" + QString(kMissingCodeName) +
              "') AS ImeArtikal, m.matEdm, m.matKolicina, " + cols +
              ", m.matDatum, m.matDospeva, m.matPartner "
              "FROM dMater m LEFT JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE " +
              QString(kDocKeyWhere) + " ORDER BY m.matStavka",
          docKeyValues(key)};
}

ResultOf<DisplayTotals> displayTotals(const QSqlDatabase& db, const DocKey& key, DisplayMode mode) {
  // The unit values of the display's columns worked out in money from the
  // stored ones (the VAT a sale price with VAT holds by percentWithin), each
  // line's times its quantity: exact, or the overflow.
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT m.matKolicina, m.matFaktCena, m.matZavTros, m.matRabatIzn, m.matDanok, m.matProdazna, "
                     "m.matProcent, m.matDatum, m.matDospeva, m.matPartner FROM dMater m WHERE " +
                         QString(kDocKeyWhere) + " ORDER BY m.matStavka",
                     docKeyValues(key), kTitleGreskaCitanje);
      !r)
    return r;
  DisplayTotals t;
  while (q.next()) {
    if (!t.hasLines) {
      t.hasLines = true;
      t.datum = value::dateFromDb(q.value(7));
      t.dospeva = value::dateFromDb(q.value(8));
      t.partner = q.value(9).toLongLong();
    }
    const double kol = q.value(0).toDouble();
    const Money fakt = Money::fromDb(q.value(1)), trosoci = Money::fromDb(q.value(2)) + Money::fromDb(q.value(3)),
                danok = Money::fromDb(q.value(4)), prod = Money::fromDb(q.value(5));
    const bool shop = mode == DisplayMode::Shop;
    const Money nabavna = shop ? fakt + trosoci + danok : prod + danok;
    const Money obvrska = shop ? prod.percentWithin(Percent::fromDouble(q.value(6).toDouble())) : danok;
    t.nabavna += nabavna.times(kol);
    t.ddv += danok.times(kol);
    t.vkDdv += obvrska.times(kol);
    t.prodazna += (shop ? prod : prod + danok).times(kol);
  }
  return ResultOf<DisplayTotals>::okWith(t);
}

// ---- change ---------------------------------------------------------------------------

doc::LinesPlace headPlace(const DocKey& key) {
  return {"dMater",
          {"matMagacin", "matVidDok", "matBrojDok"},
          docKeyValues(key),
          "matStavka",
          {"matPartner", "matDatum", "matDospeva", "matOrgDokum", "matOrgDatum"},
          true};
}

ResultOf<int> changeDocument(const QSqlDatabase& db, const RightsRow& rights, const DocRights& area,
                             const DocKey& key, const HeadChange& change, const QString& profil,
                             const doc::AsRead& read) {
  if (Result r = checkDocRight(rights, area, 3); !r) return r;
  for (const QDate& d : {change.datum, change.dospeva})
    if (!value::dateInRange(d)) return badDate(d);
  if (change.orgDatum.isValid() && !value::dateInRange(change.orgDatum)) return badDate(change.orgDatum);
  int changed = 0;
  // A side of a transfer names the other store in its partner; the two
  // sides take the new head together.
  const int otherKind = area.transferSides ? counterpartKind(key.vid) : 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    CodeCheck codes;
    if (otherKind) codes.need(codelists::kStores, change.partner);
    else codes.needUnlessZero(codelists::kPartners, change.partner);
    if (Result c = codes.run(db); !c) return c;
    const auto dates = documentDates(db, key);
    if (!dates) return dates;
    if (dates.value.empty())
      return Result::refused(QString(kMsgDocumentGone).arg(docLabel(key.magacin, key.vid, key.broj)))
          .shownAs(MsgIcon::Critical)
          .because(WriteRefusal::NotFound);
    // Not over what another station changed since the window read it.
    if (Result c = doc::stillAsRead(db, read); !c) return c;
    if (Result c = refuseWhenPosted(db, key, profil, area); !c) return c;
    std::vector<QDate> written = dates.value;
    written.push_back(change.datum);
    // The other side's rows: of the other store and kind under the number,
    // naming this store and kind back.
    const QString sideWhere = "matMagacin = ? AND matVidDok = ? AND matBrojDok = ?";
    const QString otherWhere = sideWhere + " AND matPartner = ? AND matPaketi = ?";
    std::vector<QVariantList> others;
    if (otherKind) {
      QSqlQuery q(db);
      if (Result c = run(q, "SELECT DISTINCT matPartner, matPaketi FROM dMater WHERE " + sideWhere, docKeyValues(key),
                         kTitleGreskaCitanje);
          !c)
        return c;
      while (q.next()) {
        if (q.value(0).toLongLong() != change.partner)
          return Result::refused(QString(kMsgTransferStoreKept).arg(q.value(0).toString()))
              .shownAs(MsgIcon::Critical)
              .because(WriteRefusal::BadValue);
        if (q.value(1).toInt() == otherKind)
          others.push_back({q.value(0), otherKind, key.broj, key.magacin, key.vid});
      }
      for (const QVariantList& o : others) {
        QSqlQuery d(db);
        if (Result c = run(d, "SELECT DISTINCT matDatum FROM dMater WHERE " + otherWhere, o, kTitleGreskaCitanje); !c)
          return c;
        while (d.next()) written.push_back(value::dateFromDb(d.value(0)));
      }
    }
    if (Result c = checkLocks(db, written); !c) return c;
    // A receipt moved later than the issues its goods went out on.
    StockLeft left;
    if (Result c = left.redating(db, sideWhere, docKeyValues(key), change.datum); !c) return c;
    for (const QVariantList& o : others)
      if (Result c = left.redating(db, otherWhere, o, change.datum); !c) return c;
    if (Result c = left.check(db); !c) return c;
    const QVariantList head{value::dateToDb(change.datum), value::dateToDb(change.dospeva), change.orgDokum,
                            value::dateToDb(change.orgDatum)};
    QSqlQuery q(db);
    if (Result c = run(q,
                       "UPDATE dMater SET matPartner = ?, matDatum = ?, matDospeva = ?, matOrgDokum = ?, "
                       "matOrgDatum = ? WHERE " + sideWhere,
                       QVariantList{change.partner} + head + docKeyValues(key));
        !c)
      return c;
    changed = q.numRowsAffected();
    for (const QVariantList& o : others) {
      QSqlQuery w(db);
      if (Result c = run(w,
                         "UPDATE dMater SET matDatum = ?, matDospeva = ?, matOrgDokum = ?, matOrgDatum = ? WHERE " +
                             otherWhere,
                         head + o);
          !c)
        return c;
    }
    return Result::ok();
  });
  return ResultOf<int>(std::move(r), changed);
}

// ---- copy ------------------------------------------------------------------------------

QString docLabel(int magacin, int vid, const QString& broj) {
  return QString("%1/%2-'%3'").arg(magacin).arg(vid).arg(broj);
}


CopyOutcome copyDocument(const QSqlDatabase& db, const RightsRow& rights, const DocRights& area, const DocKey& source,
                         const CopyHead& head, const QString& profil) {
  CopyOutcome out;
  auto refuse = [&](const QString& text, const char* title, MsgIcon icon = MsgIcon::Information) {
    out.messages.push_back({text, title ? QString(title) : QString(), icon});
  };
  if (Result r = checkDocRight(rights, area, 2); !r) {
    refuse(r.message(), nullptr);
    out.result = Result::refused(kMsgCopyFailed).because(WriteRefusal::NoRight);
    return out;
  }
  const StockTest test{head.key.vid};
  const bool issue = stockTested(test);
  out.result = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<std::vector<MaterLine>> lines = readDocument(db, source);
    if (!lines) return lines;
    std::reverse(lines.value.begin(), lines.value.end());  // line order
    QSqlQuery q(db);
    if (Result c = run(q, "SELECT 1 FROM dMater m WHERE " + QString(kDocKeyWhere), docKeyValues(head.key),
                       kTitleGreskaCitanje);
        !c)
      return c;
    if (q.next()) {
      refuse("Takov Vid dokument, vo toj Magacin, so toj Broj na dokument: " +
                 docLabel(head.key.magacin, head.key.vid, head.key.broj) + "  VEKE  POSTOI  !!!",
             kTitleNumberTaken);
      return Result::refused(kMsgCopyFailed).because(WriteRefusal::NumberTaken);
    }
    // A kind's numbers run over every store: another store's document of
    // the kind under the number takes it too.
    if (!area.numbersPerStore) {
      const ResultOf<bool> held = numbering::heldByAnotherStore(db, head.key.magacin, head.key.vid, head.key.broj);
      if (!held) return held;
      if (held.value) {
        refuse(QString(kMsgCopyNumberOfAnotherStore).arg(head.key.vid).arg(head.key.broj.trimmed()),
               kTitleNumberTaken);
        return Result::refused(kMsgCopyFailed).because(WriteRefusal::NumberTaken);
      }
    }
    // A number whose journal exists is posted, with lines or without: the
    // copy does not write into it.
    if (Result c = refuseWhenPosted(db, head.key, profil, area); !c) {
      if (!c.isRefused()) return c;
      refuse(c.message(), nullptr, MsgIcon::Critical);
      return Result::refused(kMsgCopyFailed).because(WriteRefusal::Posted);
    }
    if (lines.value.empty()) return Result::ok();
    if (!value::dateInRange(head.datum) || !value::dateInRange(head.dospeva)) {
      const Result bad = badDate(value::dateInRange(head.datum) ? head.dospeva : head.datum);
      refuse(bad.message(), nullptr, MsgIcon::Critical);
      return Result::refused(kMsgCopyFailed).because(WriteRefusal::BadValue);
    }
    CodeCheck codes;
    codes.need(codelists::kStores, head.key.magacin);
    codes.need(codelists::kDocumentKinds, head.key.vid);
    codes.needUnlessZero(codelists::kPartners, head.partner);
    for (const MaterLine& l : lines.value) codes.need(codelists::kArticles, l.matArtikal);
    if (Result c = codes.run(db); !c) {
      if (!c.isRefused()) return c;
      refuse(c.message(), nullptr, MsgIcon::Critical);
      return Result::refused(kMsgCopyFailed).because(WriteRefusal::NotFound);
    }
    if (access::ProveriZabrana(db, head.datum)) {
      refuse(access::kMsgPeriodLocked, nullptr, MsgIcon::Critical);
      return Result::refused(kMsgCopyFailed).because(WriteRefusal::Locked);
    }
    if (issue) {
      // Each article once, at its first line, with its quantity over the whole document.
      std::map<QString, double> need;
      for (const MaterLine& l : lines.value) need[l.matArtikal.toUpper()] += l.matKolicina;
      std::map<QString, bool> tested;
      for (const MaterLine& l : lines.value) {
        const QString art = l.matArtikal.toUpper();
        if (tested[art]) continue;
        tested[art] = true;
        const ResultOf<StockPrice> sp = nabavnaCena(db, head.key.magacin, l.matArtikal, head.datum);
        if (!sp) return sp;
        const double want = roundTenThousandth(need[art]);
        if (exceedsStock(test, want, sp.value.kolicina))
          refuse("Od artiklot: " + l.matArtikal + "  na zaliha imate samo: " + stockNumber(sp.value.kolicina) +
                     " , a Vi trebaat: " + stockNumber(want),
                 kTitleNoStock);
        if (sp.value.cena.isZero()) refuse("Pogresna nabavna cena za artiklot: " + l.matArtikal, kTitleBadPrice);
      }
      if (!out.messages.empty()) return Result::refused(kMsgCopyFailed).because(WriteRefusal::NoStock);
    }
    const ResultOf<QString> vidNalog = journalKindOf(db, head.key.vid);
    if (!vidNalog) return vidNalog;
    for (MaterLine l : lines.value) {
      l.matMagacin = head.key.magacin;
      l.matVidDok = head.key.vid;
      l.matBrojDok = head.key.broj;
      l.matPartner = head.partner;
      l.matDatum = head.datum;
      l.matDospeva = head.dospeva;
      l.matVidNalog = vidNalog.value;
      l.matBrojNalog = area.journalNumber ? area.journalNumber(head.key.magacin, head.key.broj)
                                          : journalNumberValue(head.key.broj);
      if (issue) {
        const ResultOf<StockPrice> sp = nabavnaCena(db, head.key.magacin, l.matArtikal, head.datum);
        if (!sp) return sp;
        l.matFaktCena = sp.value.cena;
      }
      if (Result c = insertLine(db, l); !c) return c;
      ++out.written;
    }
    return Result::ok();
  });
  if (!out.result) out.written = 0;
  return out;
}

}  // namespace dx::materials
