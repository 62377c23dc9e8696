#include "transfer/core/zumrak_codelists.h"

#include <QSqlError>
#include <QHash>
#include <QSqlQuery>
#include <functional>

#include "common/core/db/db.h"
#include "common/core/own_company.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/import_codes.h"

namespace dx::transfer {

using namespace workbook;

namespace {

QString zcOr(const QString& text, const char* none) { return text.trimmed().isEmpty() ? QString::fromLatin1(none) : text; }

RowIs zcRowIs(const Cells& s, int row) {
  switch (listRowKind(s.text(row, col('A')))) {
    case ListRow::End: return RowIs::End;
    case ListRow::Heading: return RowIs::Skip;
    case ListRow::Data: break;
  }
  return RowIs::Data;
}

// What the first rows of each list hold; a code list has no date, and
// nothing in the columns where the other lists keep theirs; an article its
// VAT rate or tariff in E.
const SheetLayout kZcPartnersLayout{QStringLiteral("Delovni Partneri"),
                                    {{'A', Holds::Whole, kLastPartnerCode},
                                     {'B', Holds::Text},
                                     {'C', Holds::NoDate},
                                     {'D', Holds::NoDate},
                                     {'E', Holds::NoDate},
                                     {'F', Holds::Empty},
                                     {'I', Holds::Empty}}};
const SheetLayout kZcObjectsLayout{QStringLiteral("Delovni objekti"),
                                   {{'A', Holds::Store}, {'B', Holds::Text}, {'C', Holds::Empty}, {'E', Holds::Empty}}};
const SheetLayout kZcArticlesLayout{
    QStringLiteral("Artikli"),
    {{'A', Holds::Text, 15}, {'B', Holds::Text}, {'C', Holds::NoDate}, {'D', Holds::NoDate}, {'E', Holds::Whole, 100}}};

Result zcRecognise(const Cells& s, const SheetLayout& layout) {
  return recogniseSheet(s, layout, 1, [&](int row) { return zcRowIs(s, row); });
}

}  // namespace

int articleTariff(const QString& e) {
  const double n = leadingNumber(e.trimmed()).value;
  if (n == 18 || n == 2) return 1;
  if (n == 5) return 2;
  return 3;
}

// ---- partners ------------------------------------------------------------------------------

Result importZumRakPartners(StockImport& cx) {
  if (Result r = checkStockImportLevel(cx.rights, kLevelImport); !r) return r;
  const Cells& s = *cx.sheet;
  if (Result x = zcRecognise(s, kZcPartnersLayout); !x) return x;
  struct Row {
    int row;
    qint64 code;
    QString ime, adresa, ziro, danBroj;
    QString key() const { return QString::number(code); }
  };
  std::vector<Row> rows;
  for (int row = 1; row <= kLastPartnerRow; ++row) {
    const QString a = s.text(row, col('A'));
    const LeadingNumber n = leadingNumber(a);
    const ListRow kind = listRowStart(cx, row, plainNumber(n.value), 30);
    if (kind == ListRow::End) break;
    if (kind == ListRow::Heading) continue;
    if (!n.found) {
      cx.leftOut.push_back({row, QStringLiteral("A"), a, QStringLiteral("sifrata na partnerot ne e broj"), {}});
      continue;
    }
    if (n.value < 1) continue;
    if (isOwnCompanyPartner(n.value)) {
      cx.leftOut.push_back({row, QStringLiteral("A"), a, QString::fromLatin1(kMsgOwnPartnerLeft), {}});
      continue;
    }
    if (!n.whole() || n.value > kLastPartnerCode || !numberCellFits(s, row, col('A'), kLastPartnerCode)) {
      cx.leftOut.push_back(
          {row, QStringLiteral("A"), a, QString("sifrata na partnerot ne e cel broj od 2 do %1").arg(kLastPartnerCode), {}});
      continue;
    }
    if (leftOutUnreadable(cx, row, {'B', 'C', 'D', 'E'})) continue;
    Row r{row, n.asWhole(), {}, {}, {}, {}};
    r.ime = s.text(row, col('B')).left(30);
    if (r.ime.trimmed().isEmpty()) r.ime = QStringLiteral("???");
    r.adresa = zcOr(s.text(row, col('D')).left(30), " ");
    r.ziro = s.text(row, col('C')).left(20);
    if (r.ziro.isEmpty()) r.ziro = r.key();
    r.danBroj = s.text(row, col('E')).left(15);
    if (r.danBroj.isEmpty()) r.danBroj = r.key();
    rows.push_back(r);
  }
  static const QStringList kColumns{"dobIme1",  "dobIme2",    "dobAdresa", "dobMesto",   "dobPtt",   "dobBanka",
                                    "dobZiro",  "dobDanBroj", "dobTelefon", "dobFaks",   "dobLice",  "dobMobilen",
                                    "dobEmail", "dobPatnik",  "dobCena",   "dobRabat",   "dobRabat1", "dobRabat2",
                                    "dobOdlozeno"};
  const QString blank = QStringLiteral(" ");
  ListWrites<Row, qint64> writes{
      .stored = [&] { return storedRowsByCode(cx.db, "dDobkup", "dobKluc", kColumns, kTitleStockImport); },
      .key = [](const Row& r) { return r.code; },
      .shownKey = [](const Row& r) { return r.key(); },
      .code = [](const Row& r) { return QVariant(r.code); },
      .table = QStringLiteral("dDobkup"),
      .keyColumn = QStringLiteral("dobKluc"),
      .columns = kColumns,
      .values =
          [&](const Row& r) {
            return QVariantList{r.ime,  blank, r.adresa, blank, QStringLiteral("1000"), 1, r.ziro, r.danBroj, blank,
                                blank,  blank, blank,    blank, 0,                      1, 0,      0,         0,
                                0};
          },
      .beforeWrite = {},
      .question = kAskOverwritePartners,
      .what = "partnerot"};
  return writeListRows(cx, rows, writes);
}

// ---- business objects and units ---------------------------------------------------------

Result importZumRakObjects(StockImport& cx) {
  if (Result r = checkStockImportLevel(cx.rights, kLevelImport); !r) return r;
  const Cells& s = *cx.sheet;
  if (Result x = zcRecognise(s, kZcObjectsLayout); !x) return x;
  struct Row {
    int row;
    qint64 code;
    QString ime;
  };
  // One reading of the rows serves both passes; the units' pass shows its
  // rows again, as the objects' did.
  std::vector<Row> rows;
  for (int row = 1; row <= kLastObjectRow; ++row) {
    const QString a = s.text(row, col('A'));
    const ListRow kind = listRowStart(cx, row, characters(a, 2, 4), 50);
    if (kind == ListRow::End) break;
    if (kind == ListRow::Heading) continue;
    const std::optional<int> code = storeOfCode(a);
    if (!code || *code > kLastObjectCode) {
      cx.leftOut.push_back(
          {row, QStringLiteral("A"), a, QStringLiteral("znacite 2 do 4 ne se broj na delovniot objekt"), {}});
      continue;
    }
    if (leftOutUnreadable(cx, row, {'B'})) continue;
    rows.push_back({row, *code, s.text(row, col('B')).left(30)});
  }
  int written = 0;
  int stored = 0;
  const Result done = inTransaction(cx.db, TxMode::Immediate, [&]() -> Result {
    ResultOf<QSet<qint64>> objects = storedCodes(cx.db, "SELECT delKluc FROM dDelObj");
    if (!objects) return objects;
    for (const Row& r : rows) {
      if (objects.value.contains(r.code)) {
        ++stored;
        continue;
      }
      if (Result w = runWrite(cx.db,
                            "INSERT INTO dDelObj (delKluc, delIme, delTelefon, delMesto) VALUES (?, ?, ' ', ' ')",
                            {r.code, zcOr(r.ime, " ")}, kTitleStockImport);
          !w)
        return w;
      objects.value.insert(r.code);
      ++written;
    }
    ResultOf<QSet<qint64>> units = storedCodes(cx.db, "SELECT patKluc FROM dPatnik");
    if (!units) return units;
    for (const Row& r : rows) {
      cx.show(QString("%1 / %2 - %3").arg(r.row).arg(r.code).arg(r.ime.left(50)));
      if (units.value.contains(r.code)) {
        ++stored;
        continue;
      }
      if (Result w = runWrite(cx.db,
                            "INSERT INTO dPatnik (patKluc, patIme, patAdresa, patTelefon, patMobilen, patProfCentar, "
                            "patRabatFri, patRabatSki) VALUES (?, ?, ' ', ' ', ' ', ' ', 0, 0)",
                            {r.code, zcOr(r.ime, " ")}, kTitleStockImport);
          !w)
        return w;
      units.value.insert(r.code);
      ++written;
    }
    return Result::ok();
  });
  if (done) {
    cx.written += written;
    cx.stored += stored;
  }
  return done;
}

// ---- articles --------------------------------------------------------------------------------

Result importZumRakArticles(StockImport& cx) {
  if (Result r = checkStockImportLevel(cx.rights, kLevelImport); !r) return r;
  const Cells& s = *cx.sheet;
  if (Result x = zcRecognise(s, kZcArticlesLayout); !x) return x;
  struct Row {
    int row;
    QString code, opis;
    int tarifa;
    QString key() const { return code; }
  };
  std::vector<Row> rows;
  for (int row = 1; row <= kLastArticleRow; ++row) {
    const QString a = s.text(row, col('A'));
    const ListRow kind = listRowStart(cx, row, a, 70);
    if (kind == ListRow::End) break;
    if (kind == ListRow::Heading) continue;
    if (leftOutUnreadable(cx, row, {'A', 'B', 'E'})) continue;
    const std::optional<QString> code = cellCode(s, row, col('A'), 15);
    if (!code) {
      cx.leftOut.push_back({row, QStringLiteral("A"), a, QStringLiteral("sifrata na artiklot ne e cel broj od najmnogu 15 cifri"), {}});
      continue;
    }
    QString opis = s.text(row, col('B')).left(70);
    if (opis.isEmpty()) opis = QStringLiteral("???");
    rows.push_back({row, code->left(15), opis, articleTariff(s.text(row, col('E')))});
  }
  static const QStringList kColumns{"artOpis",      "artOpis1",     "artTarifa",    "artGrupa",     "artEdm",
                                    "artNabavna",   "artProdCena1", "artProdCena2", "artProdCena3", "artGramaza",
                                    "artParcinja",  "artGravilent", "artMinZaliha", "artOptZaliha", "artMaxZaliha",
                                    "artCarTarifa", "artKatBroj",   "artBarKod"};
  const QString blank = QStringLiteral(" ");
  ListWrites<Row, QString> writes{
      .stored = [&] { return storedRowsByKey(cx.db, "dArtikal", "artKluc", kColumns, kTitleStockImport); },
      .key = [](const Row& r) { return value::codeKey(r.code); },
      .shownKey = [](const Row& r) { return r.key(); },
      .code = [](const Row& r) { return QVariant(r.code); },
      .table = QStringLiteral("dArtikal"),
      .keyColumn = QStringLiteral("artKluc"),
      .columns = kColumns,
      .values =
          [&](const Row& r) {
            return QVariantList{r.opis, r.opis, r.tarifa, 1, QStringLiteral("kom"), 0, 0, 0, 0, 1000, 1, blank, 0, 0,
                                0,      blank,  blank,    blank};
          },
      .beforeWrite = {},
      .question = kAskOverwriteArticles,
      .what = "artiklot"};
  return writeListRows(cx, rows, writes);
}

}  // namespace dx::transfer
