// The partner and article workbooks of the Pelmora layout.  Each list is
// read whole first (the rows left out named), then written in one
// transaction: new rows added, existing ones that the sheet changes
// rewritten only at level 3 and after the question naming how many; those
// that hold the sheet's values already are left and counted as stored.
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/own_company.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/import_codes.h"
#include "transfer/core/pelmora_import.h"

namespace dx::transfer {

using namespace workbook;

namespace {

constexpr qint64 kPmLastPartner = 99998;
constexpr qint64 kPmLastGroup = 9999;

// The post code of characters 4 to 7 of C: their whole number, 0 when they
// are empty or no whole number.
QString pmPostCode(const QString& c) {
  const QString part = c.mid(3, 4).trimmed();
  const std::optional<double> v = wholeTextNumber(part);
  if (!v || *v != std::floor(*v) || *v < 0) return QStringLiteral("0");
  return QString::number(static_cast<qint64>(*v));
}

// The first rows of the partner list: a name and no date; the columns the
// other lists fill (D, F) empty.
const SheetLayout kPmPartnersLayout{QStringLiteral("Delovni Partneri"),
                                    {{'A', Holds::NoDate},
                                     {'B', Holds::Text},
                                     {'C', Holds::NoDate},
                                     {'D', Holds::Empty},
                                     {'E', Holds::NoDate},
                                     {'F', Holds::Empty}}};
// Of the article list: code, name, group and tariff numbers.
const SheetLayout kPmArticlesLayout{
    QStringLiteral("Artikli"),
    {{'A', Holds::Text, 15}, {'B', Holds::Text}, {'C', Holds::WholeOrEmpty}, {'E', Holds::WholeOrEmpty}}};

}  // namespace

// ---- partners ------------------------------------------------------------------------------

Result importPelmoraPartners(StockImport& cx) {
  if (Result r = checkStockImportLevel(cx.rights, kLevelImport); !r) return r;
  const Cells& s = *cx.sheet;
  struct Row {
    int row = 0;
    qint64 code = 0;
    QString shownKey;
    QVariantList values;  // dobIme1 .. dobOdlozeno
  };
  if (Result x = recogniseSheet(s, kPmPartnersLayout, 1, [&](int row) {
        const QString a = s.text(row, col('A'));
        if (a.toUpper() == QLatin1String("SIFRA")) return RowIs::Skip;
        if (a.isEmpty()) return RowIs::End;
        const LeadingNumber n = leadingNumber(a);
        return n.found && n.value > 1 ? RowIs::Data : RowIs::Skip;
      });
      !x)
    return x;
  std::vector<Row> rows;
  QHash<qint64, size_t> byCode;  // a later row of the same code replaces the earlier one
  for (int row = 1; row <= kLastSheetRow; ++row) {
    const QString a = s.text(row, col('A'));
    const LeadingNumber n = leadingNumber(a);
    const ListRow kind = listRowStart(cx, row, plainNumber(n.value), 30);
    if (kind == ListRow::End) break;
    if (kind == ListRow::Heading) continue;
    if (!n.found || n.value < 1) continue;
    if (isOwnCompanyPartner(n.value)) {
      cx.leftOut.push_back({row, QStringLiteral("A"), a, QString::fromLatin1(kMsgOwnPartnerLeft), {}});
      continue;
    }
    if (!n.whole() || n.value > kPmLastPartner || !numberCellFits(s, row, col('A'), kPmLastPartner)) {
      cx.leftOut.push_back(
          {row, QStringLiteral("A"), a, QString("sifrata na partnerot ne e cel broj od 2 do %1").arg(kPmLastPartner), {}});
      continue;
    }
    if (leftOutUnreadable(cx, row, {'B', 'C', 'E', 'G', 'H', 'I'})) continue;
    const qint64 code = n.asWhole();
    const QString ime = s.text(row, col('B')).left(30);
    const QString danBroj = s.text(row, col('E')).left(15);
    Row r{row, code, QString::number(code), {}};
    r.values = {ime.isEmpty() ? QStringLiteral("???") : ime,
                QStringLiteral(" "),
                value::orBlank(s.text(row, col('I')).left(30)),
                QStringLiteral(" "),
                pmPostCode(s.text(row, col('C'))),
                1,
                QStringLiteral(" "),
                danBroj.isEmpty() ? QString::number(code) : danBroj,
                value::orBlank(s.text(row, col('G')).left(30)),
                value::orBlank(s.text(row, col('H')).left(30)),
                QStringLiteral(" "),
                QStringLiteral(" "),
                QStringLiteral(" "),
                0,
                1,
                0,
                0,
                0,
                0};
    if (auto it = byCode.constFind(code); it != byCode.constEnd()) {
      rows[it.value()] = std::move(r);
    } else {
      byCode.insert(code, rows.size());
      rows.push_back(std::move(r));
    }
  }
  if (rows.empty()) return Result::ok();

  static const QStringList kColumns{"dobIme1",    "dobIme2",  "dobAdresa", "dobMesto",   "dobPtt",
                                    "dobBanka",   "dobZiro",  "dobDanBroj", "dobTelefon", "dobFaks",
                                    "dobLice",    "dobMobilen", "dobEmail", "dobPatnik",  "dobCena",
                                    "dobRabat",   "dobRabat1", "dobRabat2", "dobOdlozeno"};
  return writeListRows(cx, rows,
                       ListWrites<Row, qint64>{
                           .stored = [&] { return storedRowsByCode(cx.db, "dDobkup", "dobKluc", kColumns, kTitleStockImport); },
                           .key = [](const Row& r) { return r.code; },
                           .shownKey = [](const Row& r) { return r.shownKey; },
                           .code = [](const Row& r) { return QVariant(r.code); },
                           .table = QStringLiteral("dDobkup"),
                           .keyColumn = QStringLiteral("dobKluc"),
                           .columns = kColumns,
                           .values = [](const Row& r) { return r.values; },
                           .beforeWrite = {},
                           .question = kAskRewritePelmoraPartners,
                           .what = "partnerot"});
}

// ---- articles ------------------------------------------------------------------------------

Result importPelmoraArticles(StockImport& cx) {
  if (Result r = checkStockImportLevel(cx.rights, kLevelImport); !r) return r;
  const Cells& s = *cx.sheet;
  struct Row {
    int row = 0;
    QString code;
    QString shownKey;
    QString opis;
    qint64 tarifa = 3;
    qint64 grupa = 0;
  };
  if (Result x = recogniseSheet(s, kPmArticlesLayout, 4, [&](int row) {
        const QString f = s.text(row, col('F'));
        if (f != QLatin1String("T") && f != QLatin1String("F")) return RowIs::End;
        return s.text(row, col('B')).isEmpty() ? RowIs::Skip : RowIs::Data;
      });
      !x)
    return x;
  std::vector<Row> rows;
  QHash<QString, size_t> byKey;
  for (int row = 4; row <= kLastSheetRow; ++row) {
    const QString a = s.text(row, col('A'));
    const QString b = s.text(row, col('B'));
    cx.show(QString("%1 / %2 - %3").arg(row).arg(a, b.left(70)));
    const QString f = s.text(row, col('F'));
    if (f != QLatin1String("T") && f != QLatin1String("F")) break;
    if (b.isEmpty()) continue;
    if (leftOutUnreadable(cx, row, {'A', 'B', 'C', 'E'})) continue;
    if (a.isEmpty()) {
      cx.leftOut.push_back({row, QStringLiteral("A"), a, QStringLiteral("artiklot nema sifra"), {}});
      continue;
    }
    // A text code is cut to its first 15 characters; a number of more
    // than 15 digits is no code.
    const std::optional<QString> code = cellCode(s, row, col('A'), 15);
    if (!code) {
      cx.leftOut.push_back({row, QStringLiteral("A"), a, QStringLiteral("sifrata e podolga od 15 znaci"), {}});
      continue;
    }
    const QString sifra = code->left(15);
    const QString c = s.text(row, col('C'));
    qint64 grupa = 0;
    if (!c.isEmpty()) {
      const std::optional<double> g = wholeTextNumber(c);
      if (!g || *g != std::floor(*g) || *g < 0 || *g > kPmLastGroup) {
        cx.leftOut.push_back(
            {row, QStringLiteral("C"), c, QString("grupata ne e cel broj od 0 do %1").arg(kPmLastGroup), {}});
        continue;
      }
      grupa = static_cast<qint64>(*g);
    }
    const double e = leadingNumber(s.text(row, col('E'))).value;
    Row r{row, sifra, sifra, b.left(70), (e == 1 || e == 2) ? static_cast<qint64>(e) : 3, grupa};
    const QString key = value::codeKey(sifra);
    if (auto it = byKey.constFind(key); it != byKey.constEnd()) {
      r.code = rows[it.value()].code;  // the code as first written
      rows[it.value()] = std::move(r);
    } else {
      byKey.insert(key, rows.size());
      rows.push_back(std::move(r));
    }
  }
  if (rows.empty()) return Result::ok();

  ResultOf<QSet<qint64>> knownGroups = storedCodes(cx.db, "SELECT gruKluc FROM dGrupa");
  if (!knownGroups) return knownGroups;
  QSet<qint64>& groups = knownGroups.value;
  static const QStringList kColumns{"artOpis",      "artOpis1",     "artTarifa",    "artGrupa",     "artEdm",
                                    "artNabavna",   "artProdCena1", "artProdCena2", "artProdCena3", "artGramaza",
                                    "artParcinja",  "artGravilent", "artMinZaliha", "artOptZaliha", "artMaxZaliha",
                                    "artCarTarifa", "artKatBroj",   "artBarKod"};
  const QString blank = QStringLiteral(" ");
  return writeListRows(
      cx, rows,
      ListWrites<Row, QString>{
          .stored = [&] { return storedRowsByKey(cx.db, "dArtikal", "artKluc", kColumns, kTitleStockImport); },
          .key = [](const Row& r) { return value::codeKey(r.code); },
          .shownKey = [](const Row& r) { return r.shownKey; },
          .code = [](const Row& r) { return QVariant(r.code); },
          .table = QStringLiteral("dArtikal"),
          .keyColumn = QStringLiteral("artKluc"),
          .columns = kColumns,
          .values =
              [&](const Row& r) {
                return QVariantList{r.opis, r.opis, r.tarifa, r.grupa, QStringLiteral("kom"), 0, 0, 0, 0, 1000, 1,
                                    blank,  0,      0,        0,       blank,                 blank, blank};
              },
          // A group the article names and the company lacks is added with it.
          .beforeWrite =
              [&](const Row& r) -> Result {
                if (groups.contains(r.grupa)) return Result::ok();
                if (Result e = runWrite(cx.db, "INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (?, '???')", {r.grupa},
                                        kTitleStockImport);
                    !e)
                  return e;
                groups.insert(r.grupa);
                return Result::ok();
              },
          .question = kAskRewritePelmoraArticles,
          .what = "artiklot"});
}

}  // namespace dx::transfer
