// The document workbooks of the Pelmora layout: domestic receipts, work
// orders and sales documents, each written document by document through the
// stock-import frame (DocumentSection).
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <memory>

#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/pelmora_import.h"

namespace dx::transfer {

using namespace workbook;

namespace {

constexpr qint64 kPdLastPartner = 99998;
constexpr int kPdIssueStore = 1;
constexpr int kPdGoodsStore = 3;
constexpr int kPdIssueKind = 46;
constexpr int kPdGoodsKind = 6;

// The stored number of a document cell: its first 20 characters.
QString pdNumber(const QString& cell) { return cell.left(kPelmoraNumberWidth); }

// The number shown in the progress text: the number the cell begins with.
QString pdShownNumber(const QString& cell) { return plainNumber(leadingNumber(cell).value); }

// A code read from a cell: trimmed, no longer than `width`; of a number
// cell, a whole number.
std::optional<QString> pdCode(SheetRow& rr, int column, int width) {
  const QString t = rr.text(column);
  if (!rr.articleCodeFits(column)) {
    rr.fail(column, QStringLiteral("brojot ne e sifra"));
    return std::nullopt;
  }
  if (t.size() > width) {
    rr.fail(column, QString("sifrata e podolga od %1 znaci").arg(width));
    return std::nullopt;
  }
  return t;
}

// The currency of a cell: "MKD" when empty, three characters at most.
std::optional<QString> pdCurrency(SheetRow& rr, int column) {
  const QString t = rr.text(column);
  if (t.isEmpty()) return QStringLiteral("MKD");
  if (t.size() > 3) {
    rr.fail(column, QStringLiteral("valutata e podolga od 3 znaci"));
    return std::nullopt;
  }
  return t;
}

// The rate of a cell: its number to a whole one, 18 or 5, else 0.
std::optional<int> pdRate(SheetRow& rr, int column) {
  const std::optional<double> v = rr.number(column);
  if (!v) return std::nullopt;
  return pelmoraRate(*v);
}

materials::MaterLine pdLine(int store, int kind, const QString& number, int stavka) {
  materials::MaterLine l;
  l.matMagacin = store;
  l.matVidDok = kind;
  l.matBrojDok = number;
  l.matStavka = stavka;
  l.matPatnik = 0;
  l.matVidNalog = QStringLiteral(" ");
  l.matBrojNalog = 0;
  l.matZabeleska = QStringLiteral(" ");
  l.matProfCentar = QStringLiteral(" ");
  l.matDeviza = QStringLiteral("MKD");
  return l;
}

void pdFromArticle(materials::MaterLine& l, const ArticleRef& a) {
  l.matEdm = a.edm;
  l.matGrupa = a.grupa;
  l.matTarifa = a.tarifa;
}

QString pdMissingPartner(const QString& code, const QString& name, const materials::MaterLine& l) {
  return missingText(QString::fromLatin1(kMsgMissingPartner) + code + QStringLiteral(" - ") + name +
                         QStringLiteral("\r\n"),
                     l);
}

// The moving average of the line's article in its store at its date, into
// matFaktCena: the lines written before (this run's too) count.
Result pdAverage(const QSqlDatabase& db, materials::MaterLine& l) {
  ResultOf<materials::StockPrice> p =
      materials::nabavnaCena(db, l.matMagacin, l.matArtikal, l.matDatum, materials::AverageRule::workbookImport());
  if (!p) return p;
  l.matFaktCena = p.value.cena;
  return Result::ok();
}

// For a section whose lines are costed by pdAverage: whether a line's cost
// reads lines of its document still held.  The cost reads the lines of the
// line's article in its store, so the lines of a document go to the server
// together, and only a line whose article and store an earlier line held
// names sends those first: its cost counts them, as every line of the run.
std::function<bool(const materials::MaterLine&)> pdCostReadsHeld() {
  struct Held {
    QString number;
    QSet<QString> keys;  // store and article of the lines held
  };
  auto held = std::make_shared<Held>();
  return [held](const materials::MaterLine& l) {
    if (held->number != l.matBrojDok) {
      held->number = l.matBrojDok;
      held->keys.clear();
    }
    const QString key =
        QString::number(l.matMagacin) + QChar(0x1f) + value::codeKey(l.matArtikal);
    if (held->keys.contains(key)) {
      held->keys = {key};
      return true;
    }
    held->keys.insert(key);
    return false;
  };
}

// The columns of a receipt or sales row, by what they hold.
struct PdColumns {
  char datum, dospeva, partner, partnerName, article, kolicina, cena, rate;
};

// Reads a receipt or sales row into `l` (its store, kind, number and line
// set): the dates, the partner, the article, the quantity, the rate and the
// currency; the row's price returned.  Nothing when a reading failed (the
// faults gone to the document) or the partner or the article is missing
// (the stop set).
std::optional<Money> pdReadRow(DocumentSection& section, PendingDocument& doc, SheetRow& rr, const PdColumns& c,
                               materials::MaterLine& l) {
  StockImport& cx = section.context();
  const std::optional<QDate> datum = rr.date(col(c.datum));
  const std::optional<QDate> dospeva = rr.date(col(c.dospeva));
  const std::optional<qint64> partner = rr.code(col(c.partner), kPdLastPartner);
  const std::optional<QString> article = pdCode(rr, col(c.article), 15);
  const std::optional<double> kolicina = rr.number(col(c.kolicina));
  const std::optional<Money> cena = rr.amount(col(c.cena));
  const std::optional<int> rate = pdRate(rr, col(c.rate));
  const std::optional<QString> deviza = pdCurrency(rr, col('P'));
  if (doc.faulted(rr)) return std::nullopt;
  l.matDatum = l.matOrgDatum = *datum;
  l.matDospeva = *dospeva;
  l.matPartner = *partner;
  if (!section.partnerKnown(*partner)) {
    cx.stop = pdMissingPartner(rr.text(col(c.partner)), rr.text(col(c.partnerName)), l);
    return std::nullopt;
  }
  l.matArtikal = *article;
  const ArticleRef* a = section.article(*article);
  if (!a) {
    cx.stop = missingText(QString::fromLatin1(kMsgMissingArticle) + *article, l);
    return std::nullopt;
  }
  pdFromArticle(l, *a);
  l.matProcent = *rate;
  l.matKolicina = *kolicina;
  l.matDeviza = *deviza;
  return cena;
}

// The line of a receipt or sales row, its partner looked up when written.
void pdAddLine(PendingDocument& doc, int row, const materials::MaterLine& l) {
  DocumentLine dl;
  dl.row = row;
  dl.line = l;
  dl.unitFromArticle = false;
  dl.checkPartner = true;
  doc.lines.push_back(std::move(dl));
}

// The first rows of each document workbook, column by column as its
// section reads them.
const SheetLayout kPdReceiptsLayout{QStringLiteral("1 - Fakturi od doma{en dobavuva~"),
                                    {{'D', Holds::Date},
                                     {'E', Holds::Date},
                                     {'F', Holds::Whole, kPdLastPartner},
                                     {'H', Holds::Text, 15},
                                     {'I', Holds::Whole},
                                     {'J', Holds::Number},
                                     {'M', Holds::Number},
                                     {'N', Holds::Number}}};
const SheetLayout kPdWorkOrdersLayout{QStringLiteral("6 / 46 - Rabotni nalozi - proizvodstvo"),
                                      {{'B', Holds::Date},
                                       {'D', Holds::Date},
                                       {'E', Holds::Text, 15},
                                       {'H', Holds::Number},
                                       {'K', Holds::Text, 15},
                                       {'N', Holds::Number}}};
const SheetLayout kPdSalesLayout{QStringLiteral("41 - Golemoproda`ba / 47 - Maloproda`ba"),
                                 {{'C', Holds::Date},
                                  {'D', Holds::Date},
                                  {'E', Holds::Whole, kPdLastPartner},
                                  {'G', Holds::Text, 15},
                                  {'I', Holds::Number},
                                  {'L', Holds::Number},
                                  {'M', Holds::Number}}};

// Rows from 2 on whose number cell (`column`) holds more than 10
// characters; the first with fewer ends them.
Result pdRecognise(const Cells& s, const SheetLayout& layout, char column) {
  return recogniseSheet(s, layout, 2,
                        [&](int row) { return s.text(row, col(column)).size() <= 10 ? RowIs::End : RowIs::Data; });
}

}  // namespace

// ---- readings --------------------------------------------------------------------------------

int pelmoraRate(double cell) {
  const double r = roundHalfEven(cell, 0);
  if (r == 18) return 18;
  if (r == 5) return 5;
  return 0;
}

int pelmoraStore(double leading) {
  if (leading == 200) return 4;
  if (leading == 300) return 3;
  return 1;
}

int pelmoraSalesKind(const QString& a, bool bills) {
  const LeadingNumber n = leadingNumber(a.left(3));
  if (n.found && n.whole()) switch (n.asWhole()) {
      case 355: return 55;
      case 356: return 45;
      case 357: return 60;
      case 358: return 42;
      default: break;
    }
  return bills ? 47 : 41;
}

bool isPelmoraBill(const QString& number) { return number.mid(2, 3) == QLatin1String("320"); }

bool pelmoraSaleAtCost(double leadingH) { return leadingH > 354 && leadingH < 359; }

ResultOf<Money> workOrderIssueValue(const QSqlDatabase& db, const QString& number) {
  QSqlError e;
  KeptQuery q = runKept(db,
                        "SELECT matKolicina, matFaktCena FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                        "matBrojDok = ?",
                        {kPdIssueStore, kPdIssueKind, number}, &e);
  if (e.isValid()) return Result::dbError(e, QString::fromLatin1(kTitleGreskaCitanje));
  Money total;
  while (q && q->next()) total += Money::fromDb(q->value(1)).times(q->value(0).toDouble());
  return ResultOf<Money>::okWith(total);
}

// ---- receipts --------------------------------------------------------------------------------

Result importPelmoraReceipts(StockImport& cx) {
  if (Result x = pdRecognise(*cx.sheet, kPdReceiptsLayout, 'B'); !x) return x;
  DocumentSection section(cx, {1});
  if (Result r = section.start(); !r) return r;
  const Cells& s = *cx.sheet;
  for (int row = 2; row <= kLastSheetRow && !section.stopped(); ++row) {
    const QString b = s.text(row, col('B'));
    cx.show(QString("%1 - %2").arg(row).arg(pdShownNumber(b)));
    if (b.size() <= 10) break;
    const QString number = pdNumber(b);
    if (section.existed(number)) continue;
    const double store = leadingNumber(s.text(row, col('I'))).value;
    if (store < 199) continue;
    ResultOf<PendingDocument*> d = section.documentFor(row, number);
    if (!d) return d;
    if (!d.value) continue;
    PendingDocument& doc = *d.value;
    SheetRow rr(s, row);
    materials::MaterLine l = pdLine(pelmoraStore(store), 1, number, static_cast<int>(doc.lines.size()) + 1);
    const std::optional<Money> cena = pdReadRow(section, doc, rr, {'D', 'E', 'F', 'G', 'H', 'J', 'M', 'N'}, l);
    if (!cena) continue;
    l.matOrgDokum = rr.text(col('C'), 20);
    l.matFaktCena = *cena;
    l.matDanok = cena->timesPercent(Percent::whole(static_cast<int>(l.matProcent)));
    pdAddLine(doc, row, l);
  }
  if (Result r = section.finish(); !r) return r;
  if (section.documentsWritten() > 0) cx.noteOnce(kNoteVatOnTop);
  return Result::ok();
}

// ---- work orders ---------------------------------------------------------------------------

Result importPelmoraWorkOrders(StockImport& cx) {
  // The issues (kind 46 out of store 1) and the finished good (kind 6 into
  // store 3) each stand or not by their own kind: an order whose issues
  // were taken over before gets its finished good now, costed from them.
  if (Result x = pdRecognise(*cx.sheet, kPdWorkOrdersLayout, 'A'); !x) return x;
  DocumentSection section(cx, {kPdIssueKind}, kPdIssueStore);
  if (Result r = section.start(); !r) return r;
  ResultOf<QSet<QString>> goodsBefore = storedDocuments(cx.db, {kPdGoodsKind}, kPdGoodsStore);
  if (!goodsBefore) return goodsBefore;
  QSet<QString> goodsPassed;
  QStringList goodsPassedNumbers;
  section.beforeLine = [&cx](materials::MaterLine& l) -> Result {
    if (l.matVidDok != kPdGoodsKind) return pdAverage(cx.db, l);
    // The value of the order's issues as stored, those just written too,
    // over the quantity made.
    ResultOf<Money> value = workOrderIssueValue(cx.db, l.matBrojDok);
    if (!value) return value;
    l.matFaktCena = value.value.dividedBy(l.matKolicina).value_or(Money());
    return Result::ok();
  };
  section.beforeLineReads = [reads = pdCostReadsHeld()](const materials::MaterLine& l) {
    return l.matVidDok == kPdGoodsKind || reads(l);
  };
  const Cells& s = *cx.sheet;
  QString begun;  // the key of the order whose first row was read last
  for (int row = 2; row <= kLastSheetRow && !section.stopped(); ++row) {
    const QString a = s.text(row, col('A'));
    cx.show(QString("%1 - %2").arg(row).arg(a));
    if (a.size() <= 10) break;
    const QString number = pdNumber(a);
    const QString key = documentKey(number);
    const bool issuesThere = section.existed(number);
    const bool goodsThere = goodsBefore.value.contains(key);
    if (goodsThere && !goodsPassed.contains(key)) {
      goodsPassed.insert(key);
      goodsPassedNumbers << number;
    }
    if (issuesThere && goodsThere) continue;
    const bool first = key != begun;
    // The finished good comes of an order's first row; with its issues
    // stored, its other rows give nothing.
    if (issuesThere && !first) continue;
    ResultOf<PendingDocument*> d = section.documentFor(row, number);
    if (!d) return d;
    if (!d.value) continue;
    begun = key;
    PendingDocument& doc = *d.value;
    SheetRow rr(s, row);
    const std::optional<QDate> datum = rr.date(col('B'));
    const std::optional<QDate> orgDatum = rr.date(col('D'));
    std::optional<QString> surovina;
    std::optional<double> kolicina;
    if (!issuesThere) {
      surovina = pdCode(rr, col('K'), 15);
      kolicina = rr.number(col('N'));
    }
    const bool goods = first && !goodsThere;
    std::optional<QString> proizvod;
    std::optional<double> proizvedeno;
    if (goods) {
      proizvod = pdCode(rr, col('E'), 15);
      proizvedeno = rr.number(col('H'));
      if (proizvedeno && *proizvedeno == 0) {
        rr.fail(col('H'), QStringLiteral("kolicinata na gotoviot proizvod e 0"));
        proizvedeno.reset();
      }
    }
    // A row that does not read leaves the order out whole.
    if (doc.faulted(rr)) continue;
    // A line of the order: its store, kind and line, the article and how
    // much; a stop when the article is missing.
    const auto orderLine = [&](int store, int kind, int stavka, const QString& code, const char* missing,
                               double kolicina) -> std::optional<DocumentLine> {
      materials::MaterLine l = pdLine(store, kind, number, stavka);
      l.matPartner = 1;
      l.matDatum = l.matDospeva = *datum;
      l.matOrgDatum = *orgDatum;
      l.matOrgDokum = rr.text(col('C'), 20);
      l.matArtikal = code;
      const ArticleRef* a = section.article(code);
      if (!a) {
        cx.stop = missingText(QString::fromLatin1(missing) + code, l);
        return std::nullopt;
      }
      pdFromArticle(l, *a);
      l.matKolicina = kolicina;
      DocumentLine dl;
      dl.row = row;
      dl.line = l;
      dl.unitFromArticle = false;
      dl.articleMissing = QString::fromLatin1(missing) + code;
      return dl;
    };
    if (!issuesThere) {
      std::optional<DocumentLine> issue = orderLine(kPdIssueStore, kPdIssueKind, static_cast<int>(doc.lines.size()) + 1,
                                                    *surovina, kMsgMissingRawMaterial, roundHalfEven(*kolicina, 4));
      if (!issue) break;
      doc.lines.push_back(std::move(*issue));
    }
    if (goods) {
      std::optional<DocumentLine> good =
          orderLine(kPdGoodsStore, kPdGoodsKind, 1, *proizvod, kMsgMissingProduct, *proizvedeno);
      if (!good) break;
      doc.closing.push_back(std::move(*good));
    }
  }
  if (Result r = section.finish(); !r) return r;
  if (!goodsPassedNumbers.isEmpty())
    cx.notes << QString::fromLatin1(kNoteGoodsPresent) + goodsPassedNumbers.join(QStringLiteral(", "));
  return Result::ok();
}

// ---- sales -----------------------------------------------------------------------------------

Result importPelmoraSales(StockImport& cx, bool fakturi, bool smetki) {
  if (Result x = pdRecognise(*cx.sheet, kPdSalesLayout, 'B'); !x) return x;
  // Retail bills are the default kind under chkSmetki.
  const bool bills = smetki;
  DocumentSection section(cx, {41, 42, 45, 47, 55, 60});
  if (Result r = section.start(); !r) return r;
  // Lines whose sale price is their purchase cost, by number and line.
  QSet<QPair<QString, int>> atCost;
  section.beforeLine = [&cx, &atCost](materials::MaterLine& l) -> Result {
    if (Result r = pdAverage(cx.db, l); !r) return r;
    if (atCost.contains({l.matBrojDok, l.matStavka})) l.matProdazna = l.matFaktCena;
    l.matDanok = l.matProdazna.timesPercent(Percent::fromDouble(l.matProcent));
    return Result::ok();
  };
  section.beforeLineReads = pdCostReadsHeld();
  const Cells& s = *cx.sheet;
  bool oneSided = false;
  for (int row = 2; row <= kLastSheetRow && !section.stopped(); ++row) {
    const QString b = s.text(row, col('B'));
    cx.show(QString("%1 - %2").arg(row).arg(pdShownNumber(b)));
    if (b.size() <= 10) break;
    const QString number = pdNumber(b);
    // Each box takes its own family of documents and sends the other to
    // the other choice, a box a row; with both ticked every row is refused.
    const bool bill = isPelmoraBill(b);
    const char* refusal = fakturi && bill ? kMsgBillsElsewhere : smetki && !bill ? kMsgInvoicesElsewhere : nullptr;
    if (refusal) {
      const QString title = QString::fromLatin1(kTitleForDocument) + s.text(row, col('H'));
      cx.boxes.push_back({QString::fromLatin1(refusal), title, {}});
      cx.leftOut.push_back(
          {row, QStringLiteral("B"), b, QString::fromLatin1(refusal) + QStringLiteral(" (") + title + QStringLiteral(")"), {}});
      continue;
    }
    ResultOf<PendingDocument*> d = section.rowDocument(row, number);
    if (!d) return d;
    if (!d.value) continue;
    PendingDocument& doc = *d.value;
    SheetRow rr(s, row);
    const double h = leadingNumber(rr.text(col('H'))).value;
    materials::MaterLine l = pdLine(pelmoraStore(h), pelmoraSalesKind(rr.text(col('A')), bills), number,
                                    static_cast<int>(doc.lines.size()) + 1);
    const std::optional<Money> cena = pdReadRow(section, doc, rr, {'C', 'D', 'E', 'F', 'G', 'I', 'L', 'M'}, l);
    if (!cena) continue;
    l.matOrgDokum = number;
    l.matProdazna = *cena;
    if (pelmoraSaleAtCost(h)) atCost.insert({number, l.matStavka});
    if (l.matVidDok == 55 || l.matVidDok == 45) oneSided = true;
    pdAddLine(doc, row, l);
  }
  if (Result r = section.finish(); !r) return r;
  if (section.documentsWritten() > 0) {
    cx.noteOnce(kNoteVatOnTop);
    if (oneSided) cx.notes << QString::fromLatin1(kNoteOneSidedTransfers);
  }
  return Result::ok();
}

// ---- the run ---------------------------------------------------------------------------------

Result runPelmora(StockImport& cx, KindBoxes& boxes) {
  const bool fakturi = boxes[KindBox::Fakturi];
  const bool smetki = boxes[KindBox::Smetki];
  const std::vector<ImportStep> steps{
      {KindBox::DelPar, importPelmoraPartners, true},
      {KindBox::Artikal, importPelmoraArticles, true},
      {KindBox::MaterVlezDoma, importPelmoraReceipts, false},
      {KindBox::RabNalozi, importPelmoraWorkOrders, false},
      // The sales section once, under either box.
      {fakturi ? KindBox::Fakturi : KindBox::Smetki,
       [fakturi, smetki](StockImport& c) { return importPelmoraSales(c, fakturi, smetki); }, false},
  };
  return runZumRak(cx, boxes, steps);
}

}  // namespace dx::transfer
