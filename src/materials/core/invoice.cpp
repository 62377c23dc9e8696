#include "materials/core/invoice.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <set>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::materials {

namespace {

const QStringList& invoiceKeyColumns() {
  static const QStringList k{"matMagacin", "matVidDok", "matBrojDok"};
  return k;
}


Result refuseInvoiceLocked(const QSqlDatabase& db, const QDate& date) {
  if (!date.isValid() || !access::ProveriZabrana(db, date)) return Result::ok();
  return Result::refused(access::kMsgPeriodLocked).because(WriteRefusal::Locked);
}

}  // namespace

// ---- numbering -------------------------------------------------------------------------

numbering::DocNumbering invoiceNumbering(const QString& profil) {
  return isPelmora(profil) ? numbering::DocNumbering::PlainAfterAnyNumber : numbering::DocNumbering::FiveDigitsYear;
}

ResultOf<QString> proposeInvoiceNumber(const QSqlDatabase& db, int kind, const QDate& today,
                                       const QString& profil) {
  return numbering::proposeDocumentNumber(db, kind, today, invoiceNumbering(profil));
}

// ---- the article --------------------------------------------------------------------------

ResultOf<InvoiceArticle> readInvoiceArticle(const QSqlDatabase& db, const QString& code) {
  QSqlQuery q(db);
  const QString sql =
      QString("SELECT artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa, artProdCena1, artProdCena2, "
              "artParcinja FROM dArtikal WHERE %1")
          .arg(Dialect::of(db).textEquals("artKluc"));
  if (Result r = run(q, sql, {code}, kTitleGreskaCitanje); !r) return r;
  if (!q.next()) return Result::refused(QStringList{}).because(ArticleRefusal::NotFound);
  InvoiceArticle a;
  a.kluc = q.value(0).toString();
  a.opis = q.value(1).toString();
  a.opis1 = q.value(2).toString();
  a.edm = q.value(3).toString();
  bool empty = false;
  for (int i = 4; i <= 8; ++i) empty = empty || q.value(i).isNull();
  a.grupa = q.value(4).toLongLong();
  a.tarifa = q.value(5).toLongLong();
  a.prodCena1 = Money::fromDb(q.value(6));
  a.prodCena2 = Money::fromDb(q.value(7));
  a.parcinja = q.value(8).toDouble();
  if (empty)
    return Result::refused(QString(kMsgArticleEmptyNumbers).arg(a.kluc))
        .shownAs(MsgIcon::Critical, kTitleArticleIncomplete)
        .because(ArticleRefusal::EmptyNumbers);
  QSqlQuery t(db);
  if (Result r = run(t, "SELECT danProcent FROM dDanok WHERE danKluc = ?", {a.tarifa}, kTitleGreskaCitanje); !r)
    return r;
  if (!t.next())
    return Result::refused(QString(kMsgArticleNoTariff).arg(a.tarifa).arg(a.kluc))
        .shownAs(MsgIcon::Critical, kTitleArticleIncomplete)
        .because(ArticleRefusal::NoTariff);
  if (t.value(0).isNull())
    return Result::refused(QString(kMsgArticleEmptyNumbers).arg(a.kluc))
        .shownAs(MsgIcon::Critical, kTitleArticleIncomplete)
        .because(ArticleRefusal::EmptyNumbers);
  a.procent = t.value(0).toDouble();
  return ResultOf<InvoiceArticle>::okWith(a);
}

Money defaultSalePrice(const InvoiceArticle& a, int kind, int store) {
  return kind == kKindShopBills || store > 9 ? a.prodCena1 : a.prodCena2;
}

double quantityFromPackages(double paketi, double parcinja) { return roundTenThousandth(paketi * parcinja); }

// ---- the sale arithmetic ------------------------------------------------------------------

SaleAmounts computeSale(const SaleInput& in) {
  SaleAmounts a;
  const Percent r = Percent::fromDouble(in.procent);
  const Money p = in.cenaSoDdv;
  a.neto = p - p.percentWithin(r);
  a.rabatIzn = a.neto.timesPercent(Percent::fromDouble(in.rabatProc));
  a.prodazna = a.neto - a.rabatIzn;
  a.danok = a.prodazna.timesPercent(r);
  a.iznos = a.prodazna.times(in.kolicina);
  return a;
}

// ---- the row ---------------------------------------------------------------------------------

MaterLine invoiceLine(const InvoiceHead& h, int stavka, const InvoiceLineInput& in) {
  MaterLine l;
  l.matMagacin = h.magacin;
  l.matVidDok = h.vid;
  l.matBrojDok = h.broj;
  l.matStavka = stavka;
  l.matDatum = h.datum;
  l.matDospeva = h.dospeva;
  l.matPartner = h.partner;
  l.matPatnik = h.patnik;
  l.matVidNalog = nalog::storedKind(h.vidNalog);
  l.matBrojNalog = journalNumberValue(h.broj);
  l.matOrgDatum = h.orgDatum;
  l.matOrgDokum = h.orgDokum;
  l.matZabeleska = h.zabeleska.isEmpty() ? QStringLiteral(" ") : h.zabeleska;
  l.matArtikal = in.artikal.toUpper();
  l.matEdm = in.edm;
  l.matKolicina = in.kolicina;
  l.matPaketi = in.paketi;
  l.matGrupa = in.grupa;
  l.matFaktCena = in.faktCena;
  l.matZavTros = Money();
  l.matProdazna = in.sale.prodazna;
  l.matDanok = in.sale.danok;
  l.matTarifa = in.tarifa;
  l.matProcent = in.procent;
  l.matRabatIzn = in.sale.rabatIzn;
  l.matRabatProc = in.rabatProc;
  l.matRabatIzn1 = l.matRabatIzn2 = Money();
  l.matRabatProc1 = l.matRabatProc2 = 0;
  l.matDeviza = QStringLiteral("MKD");
  l.matDevCena = Money();
  l.matDevKurs = 0;
  l.matProfCentar = QStringLiteral(" ");
  return l;
}

// ---- totals ------------------------------------------------------------------------------------

InvoiceTotals invoiceTotals(const std::vector<MaterLine>& lines) {
  InvoiceTotals t;
  for (const MaterLine& l : lines) {
    t.bezDdv += l.matProdazna.times(l.matKolicina).asPrinted();
    t.ddv += l.matDanok.times(l.matKolicina).asPrinted();
  }
  t.zaNaplata = t.bezDdv + t.ddv;
  return t;
}

// ---- the document model -------------------------------------------------------------------------

MaterLine fromDocLine(const doc::Document& d, int i) {
  const doc::Line& l = d.line(i);
  QVariantList v;
  for (const QString& c : materColumns()) v << (invoiceKeyColumns().contains(c) ? d.head(c) : l.value(c));
  return materLineFromValues(v);
}

std::shared_ptr<ReceiptRules> invoiceRules(const RightsRow& rights, const QString& profil, const QDate& today) {
  auto r = std::make_shared<ReceiptRules>();
  r->rights = rights;
  r->profil = profil;
  r->today = today;
  r->area = kInvoiceRights;
  r->numbering = invoiceNumbering(profil);
  r->spreadCosts = false;
  return r;
}

doc::DocumentDef invoiceDocumentDef(std::shared_ptr<ReceiptRules> rules) {
  doc::DocumentDef def = receiptDocumentDef(std::move(rules));
  // Each line amount as the invoice prints it: the totals add them up.
  auto value = [](const doc::Line& l, const char* column) {
    return l.money(column).times(l.value("matKolicina").toDouble()).asPrinted();
  };
  // The totals the window shows (invoiceTotals), and the purchase value the
  // review sums: a save that would leave one beyond the range is refused.
  def.totals = {{"bezDdv", {}, [value](const doc::Line& l) { return value(l, "matProdazna"); }},
                {"ddv", {}, [value](const doc::Line& l) { return value(l, "matDanok"); }},
                {"zaNaplata", {}, [value](const doc::Line& l) { return value(l, "matProdazna") + value(l, "matDanok"); }},
                {"nabavna", {}, [value](const doc::Line& l) { return value(l, "matFaktCena"); }}};
  return def;
}

// ---- consignment sign-off ----------------------------------------------------------------------

Result odjavi(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key) {
  if (key.vid != kKindInvoice) return Result::refused(QStringList{}).because(InvoiceRefusal::NotConsignment);
  if (Result r = checkDocRight(rights, kInvoiceRights, 2); !r) return r;
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        if (Result r = run(q, "SELECT 1 FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? LIMIT 1",
                           {key.magacin, kKindSignOff, key.broj}, kTitleGreskaCitanje);
            !r)
          return r;
        if (q.next())
          return Result::refused(QString(kMsgOdjavaPostoi).arg(key.broj))
              .shownAs(MsgIcon::Warning)
              .because(InvoiceRefusal::SignedOff);
        const ResultOf<std::vector<MaterLine>> lines = readDocument(db, key);
        if (!lines) return lines;
        if (lines.value.empty()) return Result::refused(QStringList{}).because(InvoiceRefusal::NoLines);
        std::set<QDate> dates;
        for (const MaterLine& l : lines.value) dates.insert(l.matDatum);
        for (const QDate& d : dates)
          if (Result r = refuseInvoiceLocked(db, d); !r) return r;
        const QStringList cols = materColumns();
        const QString insert =
            QString("INSERT INTO dMater (%1) VALUES (%2)").arg(cols.join(", "), QStringList(cols.size(), "?").join(", "));
        // In line order, as the invoice lists them.
        for (auto it = lines.value.rbegin(); it != lines.value.rend(); ++it) {
          MaterLine copy = *it;
          copy.matVidDok = kKindSignOff;
          QSqlQuery ins(db);
          if (Result r = run(ins, insert, materValues(copy), kTitleGreskaOdjava); !r) return r;
        }
        return Result::ok();
      },
      kTitleGreskaOdjava);
}

// ---- printing ------------------------------------------------------------------------------------

ResultOf<report::Params> invoiceNaslov(const QSqlDatabase& db, const DocKey& key, qint64 partner) {
  report::Params p{{"Broj1", key.magacin}, {"Broj2", key.vid}, {"Broj3", partner}, {"Broj4", 1},
                   {"Tekst7", key.broj}};
  if (key.vid == kKindInvoice || key.vid == kKindShopBills) {
    QSqlQuery q(db);
    if (Result r = run(q,
                       "SELECT dobIme1, dobAdresa, dobTelefon, dobFaks, dobZiro, dobDanBroj, dobBanka FROM dDobkup "
                       "ORDER BY dobKluc LIMIT 1",
                       {}, kTitleGreskaCitanje);
        !r)
      return r;
    if (q.next()) {
      p.emplace_back("Tekst1", q.value(0).toString());
      p.emplace_back("Tekst2", q.value(1).toString());
      p.emplace_back("Tekst4", q.value(2).toString());
      p.emplace_back("Tekst5", q.value(3).toString());
      p.emplace_back("Tekst6", q.value(4).toString());
      p.emplace_back("Tekst3", q.value(5).toString());
      p.emplace_back("Broj7", q.value(6).toLongLong());
    }
  }
  return ResultOf<report::Params>::okWith(std::move(p));
}

}  // namespace dx::materials
