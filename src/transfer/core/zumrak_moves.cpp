#include "transfer/core/zumrak_moves.h"

#include <cmath>
#include <functional>

namespace dx::transfer {

using namespace workbook;

namespace {

inline constexpr int kZrmOrgWidth = 20;

// The columns every line of these sections sets alike.
void zrmCommon(SheetRow& in, materials::MaterLine& l, int kind, const QString& number, int stavka) {
  l.matVidDok = kind;
  l.matBrojDok = number;
  l.matStavka = stavka;
  if (const std::optional<QDate> d = in.date(col('A'))) l.matDatum = l.matDospeva = l.matOrgDatum = *d;
  l.matPartner = 1;
  l.matVidNalog = QStringLiteral(" ");
  l.matBrojNalog = 0;
  l.matOrgDokum = in.text(col('B'), kZrmOrgWidth);
  l.matZabeleska = QStringLiteral(" ");
  l.matEdm = QStringLiteral("kom");
  l.matPaketi = 0;
  l.matDeviza = QStringLiteral("MKD");
  l.matProfCentar = QStringLiteral(" ");
}

// A VAT rate cell: a number from 0 to 100.
std::optional<double> zrmRate(SheetRow& in, int column) {
  const std::optional<double> r = in.number(column);
  if (r && (*r < 0 || *r > 100)) {
    in.fail(column, QStringLiteral("stapkata na DDV ne e od 0 do 100"));
    return std::nullopt;
  }
  return r;
}

QString zrmArticleMissing(SheetRow& in, int code, int name) {
  return QStringLiteral("Fali Artikal: ") + in.text(code, 15) + " - " + in.text(name) + QStringLiteral("\r\n");
}

Result zrmSection(StockImport& cx, std::vector<int> kinds, const SheetLayout& layout, const RowLines& linesOf) {
  const Cells& s = *cx.sheet;
  const auto rowIs = [&s](int row) { return numberInB(s, row); };
  if (Result r = recogniseSheet(s, layout, 2, rowIs); !r) return r;
  DocumentSection section(cx, std::move(kinds));
  if (Result r = section.start(); !r) return r;
  return readDocumentRows(section, kMoveLastRow, rowIs, linesOf);
}

}  // namespace

DocumentLine requisitionLine(SheetRow& in, const QString& number, int stavka) {
  DocumentLine dl;
  dl.row = in.row();
  materials::MaterLine& l = dl.line;
  if (const std::optional<int> s = in.store(col('C'))) l.matMagacin = l.matPatnik = *s;
  zrmCommon(in, l, kRequisitionKind, number, stavka);
  readArticle(in, col('D'), dl);
  dl.articleMissing = zrmArticleMissing(in, col('D'), col('E'));
  if (const std::optional<double> q = in.number(col('F'))) l.matKolicina = roundTenThousandth(*q);
  if (const std::optional<Money> f = in.amount(col('G'))) l.matFaktCena = *f;
  if (const std::optional<double> rate = zrmRate(in, col('H'))) {
    const Tariff t = fullOrReducedTariff(*rate);
    l.matTarifa = t.tarifa;
    l.matProcent = t.procent;
  }
  l.matDanok = l.matFaktCena.timesPercent(Percent::fromDouble(l.matProcent));
  return dl;
}

TransferKinds transferKinds(int giving, int receiving) {
  const auto shop = [](int s) { return s == 2 || s == 5; };
  TransferKinds k;
  if (shop(receiving)) k = {55, 15};
  if (shop(giving)) k = {56, 16};
  return k;
}

std::vector<DocumentLine> transferLines(SheetRow& in, const QString& number, int stavka) {
  const std::optional<int> giving = in.store(col('C'));
  const std::optional<int> receiving = in.store(col('D'));
  const TransferKinds kinds = transferKinds(giving.value_or(0), receiving.value_or(0));
  DocumentLine dl;
  dl.row = in.row();
  materials::MaterLine& l = dl.line;
  l.matMagacin = l.matPatnik = giving.value_or(0);
  zrmCommon(in, l, kinds.issue, number, stavka);
  readArticle(in, col('E'), dl);
  dl.articleMissing = zrmArticleMissing(in, col('E'), col('F'));
  if (const std::optional<double> q = in.number(col('G'))) l.matKolicina = std::fabs(roundTenThousandth(*q));
  if (const std::optional<Money> f = in.amount(col('I'))) l.matFaktCena = *f;
  const std::optional<Money> prodazna = in.amount(col('H'));
  if (const std::optional<double> rate = zrmRate(in, col('J'))) {
    l.matProcent = roundTenThousandth(*rate);
    l.matTarifa = l.matProcent == 18 ? 1 : l.matProcent == 5 ? 2 : 3;
  }
  if (prodazna) {
    l.matDanok = prodazna->percentWithin(Percent::fromDouble(l.matProcent));
    l.matProdazna = *prodazna - l.matDanok;
  }
  DocumentLine in2 = dl;
  in2.line.matMagacin = in2.line.matPatnik = receiving.value_or(0);
  in2.line.matVidDok = kinds.receipt;
  return {dl, in2};
}

Result importZumRakRequisitions(StockImport& cx) {
  // Date, number, store, article, its name, quantity, price and rate.
  static const SheetLayout kLayout{QStringLiteral("53 - Trebuvawa sopstv.potrebi"),
                                   {{'A', Holds::Date},
                                    {'B', Holds::Leading},
                                    {'C', Holds::Store},
                                    {'D', Holds::Text, 15},
                                    {'F', Holds::Number},
                                    {'G', Holds::Number},
                                    {'H', Holds::Number},
                                    {'I', Holds::Empty}}};
  return zrmSection(cx, {kRequisitionKind}, kLayout,
                    [](SheetRow& in, const QString& number, int stavka) {
                      return std::vector<DocumentLine>{requisitionLine(in, number, stavka)};
                    });
}

Result importZumRakTransfers(StockImport& cx) {
  // Date, number, the giving and the receiving store, article, its name,
  // quantity, sale and purchase price, rate.
  static const SheetLayout kLayout{QStringLiteral("45 / 5 Prenosnici"),
                                   {{'A', Holds::Date},
                                    {'B', Holds::Leading},
                                    {'C', Holds::Store},
                                    {'D', Holds::Store},
                                    {'E', Holds::Text, 15},
                                    {'G', Holds::Number},
                                    {'H', Holds::Number},
                                    {'I', Holds::Number},
                                    {'J', Holds::Number}}};
  return zrmSection(cx, {45, 55, 56}, kLayout, transferLines);
}

}  // namespace dx::transfer
