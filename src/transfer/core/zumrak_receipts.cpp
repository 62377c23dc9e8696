#include "transfer/core/zumrak_receipts.h"

#include <cmath>

#include "transfer/core/zumrak_costs.h"

namespace dx::transfer {

using namespace workbook;

namespace {

inline constexpr int kZrrOrgWidth = 19;
inline constexpr qint64 kZrrLastPartner = 99998;

// The first rows of a receipt sheet: date, number, store, supplier (0 the
// company), due date, article, quantity, the currency (its code), the price
// and the VAT rate as a whole percent.
const SheetLayout kZrrLayout{QStringLiteral("1 - Fakturi od doma{en dobav. i od Uvoz"),
                             {{'A', Holds::Date},
                              {'B', Holds::Leading},
                              {'C', Holds::Store},
                              {'D', Holds::Whole, kZrrLastPartner},
                              {'F', Holds::Date},
                              {'G', Holds::Text, 15},
                              {'I', Holds::Number},
                              {'K', Holds::Currency},
                              {'L', Holds::Number},
                              {'M', Holds::Whole, 100}}};

}  // namespace

DocumentLine receiptLine(SheetRow& in, const QString& number, int stavka) {
  DocumentLine dl;
  dl.row = in.row();
  materials::MaterLine& l = dl.line;
  const QString deviza = in.text(col('K'));
  const bool domestic = deviza == QLatin1String("MKD");
  if (const std::optional<int> s = in.store(col('C'))) l.matMagacin = l.matPatnik = *s;
  l.matVidDok = domestic ? 1 : 2;
  l.matBrojDok = number;
  l.matStavka = stavka;
  if (const std::optional<QDate> d = in.date(col('A'))) l.matDatum = l.matOrgDatum = *d;
  if (const std::optional<QDate> d = in.date(col('F'))) l.matDospeva = *d;
  qint64 partner = 0;
  if (const std::optional<qint64> p = in.code(col('D'), kZrrLastPartner)) partner = *p;
  l.matPartner = partner == 0 ? 1 : partner;
  dl.checkPartner = partner != 0;
  dl.partnerText = in.text(col('D'));
  dl.partnerMissing =
      QString::fromLatin1(kMsgMissingPartner) + in.text(col('D')) + " " + in.text(col('E')) + QStringLiteral("\r\n");
  l.matVidNalog = QStringLiteral(" ");
  l.matBrojNalog = 0;
  l.matOrgDokum = in.text(col('B'), kZrrOrgWidth);
  l.matZabeleska = QStringLiteral(" ");
  if (const std::optional<double> m = in.number(col('M'))) {
    const Tariff t = fullOrReducedTariff(*m);
    l.matTarifa = t.tarifa;
    l.matProcent = t.procent;
  }
  readArticle(in, col('G'), dl);
  dl.articleMissing = QString::fromLatin1(kMsgMissingArticle) + in.text(col('H'), 15);
  if (const std::optional<double> q = in.number(col('I'))) l.matKolicina = roundTenThousandth(*q);
  l.matPaketi = 0;
  if (const std::optional<Money> f = in.amount(col('L'))) l.matFaktCena = *f;
  l.matZavTros = Money();
  l.matProdazna = Money();
  if (domestic && in.text(col('O')) == QLatin1String("D") && l.matPartner >= 2)
    l.matDanok = l.matFaktCena.timesPercent(Percent::fromDouble(l.matProcent));
  if (deviza.size() > 3) in.fail(col('K'), QStringLiteral("sifrata na valutata ima poveke od 3 znaci"));
  l.matDeviza = deviza.isEmpty() ? QStringLiteral(" ") : deviza;
  if (!domestic) {
    if (const std::optional<Money> j = in.amount(col('J'))) l.matDevCena = *j;
    if (const std::optional<double> p = in.positive(col('P'))) l.matDevKurs = roundTenThousandth(*p);
  }
  l.matProfCentar = QStringLiteral(" ");
  return dl;
}

namespace {

Result zrrReceipts(StockImport& cx) {
  DocumentSection section(cx, {1, 2});
  if (Result r = section.start(); !r) return r;
  const Cells& s = *cx.sheet;
  const auto rowIs = [&s](int row) { return numberInB(s, row); };
  if (Result r = recogniseSheet(s, kZrrLayout, 2, rowIs); !r) return r;
  if (Result r = readDocumentRows(section, kReceiptLastRow, rowIs,
                                  [](SheetRow& in, const QString& number, int stavka) {
                                    return std::vector<DocumentLine>{receiptLine(in, number, stavka)};
                                  });
      !r)
    return r;
  if (section.stopped()) return Result::ok();
  return importReceiptCosts(cx);
}

}  // namespace

Result importZumRakReceipts(StockImport& cx) { return zrrReceipts(cx); }

}  // namespace dx::transfer
