#include "transfer/core/zumrak_outgoing.h"

#include "materials/core/stock_price.h"

namespace dx::transfer {

using namespace workbook;

namespace {

struct ZoLayout {
  int kind;
  const char* caption;  // the box, as the sheet-layout refusal names it
  char article, quantity, price, rate, purchase;
  bool dueDate;       // F the due date (else the date of A)
  bool partner;       // D the partner, looked up
  bool zeroIsCompany;  // a partner 0 is 1
  bool exportPrice;   // K currency, M rate, no VAT
  bool costFromStock;  // a purchase price of 0 from the stock
};

const ZoLayout& zoLayout(Outgoing m) {
  static const ZoLayout kWholesale{41, "41 - Fakturi", 'G', 'I', 'J', 'K', 'L', true, true, false, false, false};
  static const ZoLayout kExport{41, "43 - Izvoz", 'G', 'I', 'J', 'L', 'L', true, true, false, true, false};
  static const ZoLayout kRetail{47, "47 - Maloproda`ba", 'F', 'H', 'I', 'J', 'K', false, false, false, false, true};
  static const ZoLayout kReturns{3, "3 - Povratnici od kupuva~i", 'F', 'H', 'I', 'J', 'K', false, true, true, false,
                                 false};
  switch (m) {
    case Outgoing::Wholesale: return kWholesale;
    case Outgoing::Export: return kExport;
    case Outgoing::Retail: return kRetail;
    case Outgoing::Returns: break;
  }
  return kReturns;
}

constexpr qint64 kZoLastPartner = 99998;

// What the first rows of each member hold, column by column as it reads
// them: the date, the number and the store; then the partner, the due
// date, the article and the amounts where the member has them.
SheetLayout zoSheetLayout(Outgoing m) {
  const QString caption = QString::fromLatin1(zoLayout(m).caption);
  const std::vector<LayoutCell> head{{'A', Holds::Date}, {'B', Holds::Leading}, {'C', Holds::Store}};
  std::vector<LayoutCell> rest;
  switch (m) {
    case Outgoing::Wholesale:
      rest = {{'D', Holds::Whole, kZoLastPartner}, {'F', Holds::Date}, {'G', Holds::Text, 15}, {'I', Holds::Number},
              {'J', Holds::Number}, {'K', Holds::Number}, {'L', Holds::Number}};
      break;
    case Outgoing::Export:
      rest = {{'D', Holds::Whole, kZoLastPartner}, {'F', Holds::Date}, {'G', Holds::Text, 15}, {'I', Holds::Number},
              {'J', Holds::Number}, {'K', Holds::Foreign}, {'L', Holds::Number}, {'M', Holds::Number}};
      break;
    case Outgoing::Retail:
      rest = {{'F', Holds::Text, 15}, {'F', Holds::NoDate}, {'H', Holds::Number},
              {'I', Holds::Number}, {'J', Holds::Number}, {'K', Holds::Number}};
      break;
    case Outgoing::Returns:
      rest = {{'D', Holds::Whole, kZoLastPartner}, {'F', Holds::Text, 15}, {'F', Holds::NoDate}, {'H', Holds::Number},
              {'I', Holds::Number}, {'J', Holds::Number}, {'K', Holds::Number}};
      break;
  }
  std::vector<LayoutCell> cells = head;
  cells.insert(cells.end(), rest.begin(), rest.end());
  return {caption, cells};
}

// The line of a row, its faults left in the reader.
DocumentLine zoLine(const ZoLayout& lay, SheetRow& in, const QString& number, int stavka) {
  DocumentLine dl;
  dl.row = in.row();
  materials::MaterLine& l = dl.line;
  l.matVidDok = lay.kind;
  l.matBrojDok = number;
  l.matStavka = stavka;
  const std::optional<QDate> datum = in.date(col('A'));
  if (datum) l.matDatum = l.matOrgDatum = l.matDospeva = *datum;
  if (lay.dueDate)
    if (const std::optional<QDate> d = in.date(col('F'))) l.matDospeva = *d;
  if (const std::optional<int> s = in.store(col('C'))) l.matMagacin = l.matPatnik = *s;
  l.matPartner = 1;
  if (lay.partner) {
    dl.partnerText = in.text(col('D'));
    if (const std::optional<qint64> p = in.code(col('D'), kZoLastPartner)) l.matPartner = *p;
    if (lay.zeroIsCompany && l.matPartner == 0) l.matPartner = 1;
    dl.checkPartner = true;
  }
  l.matVidNalog = QStringLiteral(" ");
  l.matBrojNalog = 0;
  l.matOrgDokum = in.text(col('B'), 20);
  l.matZabeleska = QStringLiteral(" ");
  readArticle(in, col(lay.article), dl);
  if (const std::optional<double> rate = in.number(col(lay.rate))) {
    const Tariff t = tariffOfRate(*rate);
    l.matTarifa = t.tarifa;
    l.matProcent = t.procent;
  }
  if (const std::optional<double> q = in.number(col(lay.quantity))) l.matKolicina = roundTenThousandth(*q);
  l.matPaketi = 0;
  if (const std::optional<Money> f = in.amount(col(lay.purchase))) l.matFaktCena = *f;
  l.matZavTros = Money();
  const std::optional<Money> price = in.amount(col(lay.price));
  if (lay.exportPrice) {
    l.matDanok = Money();
    if (price) l.matProdazna = *price;
    const QString deviza = in.text(col('K'));
    if (deviza.isEmpty() || deviza.size() > 3)
      in.fail(col('K'), QStringLiteral("sifrata na valutata mora da ima od 1 do 3 znaci"));
    l.matDeviza = deviza;
    if (const std::optional<double> kurs = in.positive(col('M'))) {
      l.matDevKurs = roundTenThousandth(*kurs);
      if (price) l.matDevCena = price->dividedBy(l.matDevKurs).value_or(Money());
    }
  } else if (price) {
    l.matDanok = price->percentWithin(Percent::fromDouble(l.matProcent));
    l.matProdazna = *price - l.matDanok;
    l.matDeviza = QStringLiteral("MKD");
  }
  l.matProfCentar = QStringLiteral(" ");
  return dl;
}

}  // namespace

Result importOutgoing(StockImport& cx, Outgoing member) {
  const ZoLayout& lay = zoLayout(member);
  DocumentSection section(cx, {lay.kind});
  if (Result r = section.start(); !r) return r;
  if (lay.costFromStock) {
    section.beforeLineReads = [](const materials::MaterLine& l) { return l.matFaktCena.isZero(); };
    section.beforeLine = [&cx](materials::MaterLine& l) -> Result {
      if (!l.matFaktCena.isZero()) return Result::ok();
      const ResultOf<materials::StockPrice> p = materials::nabavnaCena(cx.db, l.matMagacin, l.matArtikal, l.matDatum,
                                                                       materials::AverageRule::workbookImport());
      if (!p) return p;
      l.matFaktCena = p.value.cena;
      return Result::ok();
    };
  }
  const Cells& s = *cx.sheet;
  // A heading row ("DATUM") is passed over; a date of 8 characters or fewer
  // ends the rows.
  const auto rowIs = [&s](int row) {
    const QString a = s.dateText(row, col('A')).trimmed();
    if (a.toUpper().left(5) == QLatin1String("DATUM")) return RowIs::Skip;
    return a.size() <= 8 ? RowIs::End : RowIs::Data;
  };
  if (Result r = recogniseSheet(s, zoSheetLayout(member), 2, rowIs); !r) return r;
  return readDocumentRows(section, kLastDocumentRow, rowIs, [&lay](SheetRow& in, const QString& number, int stavka) {
    return std::vector<DocumentLine>{zoLine(lay, in, number, stavka)};
  });
}

Result importZumRakWholesale(StockImport& cx) { return importOutgoing(cx, Outgoing::Wholesale); }
Result importZumRakExport(StockImport& cx) { return importOutgoing(cx, Outgoing::Export); }
Result importZumRakRetail(StockImport& cx) { return importOutgoing(cx, Outgoing::Retail); }
Result importZumRakReturns(StockImport& cx) { return importOutgoing(cx, Outgoing::Returns); }

}  // namespace dx::transfer
