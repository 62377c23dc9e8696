// The partner and article workbooks of the Pelmora layout.  Each list is
// read whole first (the rows left out named), then written in one
// transaction: new rows added, existing ones rewritten only at level 3 and
// after the question naming how many.
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/pelmora_import.h"

namespace dx::transfer {

using workbook::Cells;
using workbook::Holds;
using workbook::LeadingNumber;
using workbook::RowIs;
using workbook::SheetLayout;
using workbook::cellCode;
using workbook::col;
using workbook::kLastSheetRow;
using workbook::leadingNumber;
using workbook::numberCellFits;
using workbook::plainNumber;
using workbook::recogniseSheet;
using workbook::wholeTextNumber;

namespace {

constexpr qint64 kPmLastPartner = 99998;
constexpr qint64 kPmLastGroup = 9999;

Result pmExec(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlError e;
  runKept(db, sql, values, &e);
  if (e.isValid()) return Result::dbError(e, QString::fromLatin1(kTitleStockImport));
  return Result::ok();
}

QString pmKey(const QString& text) { return value::withoutTrailingBlanks(text).toUpper(); }

QString pmOrBlank(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

// Whether the rows of `existing` keys may be rewritten: level 3 and a yes;
// otherwise each such row is named as left out.
template <class Row>
bool pmMayRewrite(StockImport& cx, const std::vector<const Row*>& existing, const char* question, const char* what) {
  if (existing.empty()) return false;
  const bool allowed = cx.rights.level(QString::fromLatin1(kImportRights)) >= kLevelRewrite;
  if (allowed && cx.question(QString::fromLatin1(question).arg(existing.size()))) return true;
  const QString why = allowed ? QString("%1 postoi i ne e prezapisan").arg(what)
                              : QString("%1 postoi; za prezapisuvanje e potrebna dozvola za promena").arg(what);
  for (const Row* r : existing) cx.leftOut.push_back({r->row, QStringLiteral("A"), r->shownKey, why, {}});
  return false;
}

// The first unreadable cell of the row among `columns`, named as left out.
bool pmUnreadable(StockImport& cx, int row, std::initializer_list<char> columns) {
  for (char c : columns)
    if (const QString p = cx.sheet->problem(row, col(c)); !p.isEmpty()) {
      cx.leftOut.push_back({row, QString(QChar(c)), cx.sheet->text(row, col(c)), p, {}});
      return true;
    }
  return false;
}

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
    cx.show(QString("%1 / %2 - %3").arg(row).arg(plainNumber(n.value), s.text(row, col('B')).left(30)));
    if (a.toUpper() == QLatin1String("SIFRA")) continue;
    if (a.isEmpty()) break;
    if (!n.found || n.value <= 1) continue;
    if (!n.whole() || n.value > kPmLastPartner || !numberCellFits(s, row, col('A'), kPmLastPartner)) {
      cx.leftOut.push_back(
          {row, QStringLiteral("A"), a, QString("sifrata na partnerot ne e cel broj od 2 do %1").arg(kPmLastPartner), {}});
      continue;
    }
    if (pmUnreadable(cx, row, {'B', 'C', 'E', 'G', 'H', 'I'})) continue;
    const qint64 code = n.asWhole();
    const QString ime = s.text(row, col('B')).left(30);
    const QString danBroj = s.text(row, col('E')).left(15);
    Row r{row, code, QString::number(code), {}};
    r.values = {ime.isEmpty() ? QStringLiteral("???") : ime,
                QStringLiteral(" "),
                pmOrBlank(s.text(row, col('I')).left(30)),
                QStringLiteral(" "),
                pmPostCode(s.text(row, col('C'))),
                1,
                QStringLiteral(" "),
                danBroj.isEmpty() ? QString::number(code) : danBroj,
                pmOrBlank(s.text(row, col('G')).left(30)),
                pmOrBlank(s.text(row, col('H')).left(30)),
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

  QSet<qint64> present;
  {
    QSqlQuery q = dx::exec(cx.db, "SELECT dobKluc FROM dDobkup");
    if (q.lastError().isValid()) return Result::dbError(q.lastError(), QString::fromLatin1(kTitleGreskaCitanje));
    while (q.next()) present.insert(q.value(0).toLongLong());
  }
  std::vector<const Row*> existing;
  for (const Row& r : rows)
    if (present.contains(r.code)) existing.push_back(&r);
  const bool rewrite = pmMayRewrite(cx, existing, kAskRewritePelmoraPartners, "partnerot");

  static const char* kCols[] = {"dobIme1",  "dobIme2",    "dobAdresa", "dobMesto",   "dobPtt",  "dobBanka", "dobZiro",
                                "dobDanBroj", "dobTelefon", "dobFaks",   "dobLice",    "dobMobilen", "dobEmail",
                                "dobPatnik", "dobCena",    "dobRabat",  "dobRabat1",  "dobRabat2", "dobOdlozeno"};
  QStringList names, sets, marks;
  for (const char* c : kCols) {
    names << QString::fromLatin1(c);
    sets << QString::fromLatin1(c) + QStringLiteral(" = ?");
    marks << QStringLiteral("?");
  }
  const QString insert = "INSERT INTO dDobkup (dobKluc, " + names.join(", ") + ") VALUES (?, " + marks.join(", ") + ")";
  const QString update = "UPDATE dDobkup SET " + sets.join(", ") + " WHERE dobKluc = ?";
  return inTransaction(cx.db, TxMode::Immediate, [&]() -> Result {
    for (const Row& r : rows) {
      if (present.contains(r.code)) {
        if (!rewrite) continue;
        QVariantList v = r.values;
        v << r.code;
        if (Result e = pmExec(cx.db, update, v); !e) return e;
      } else {
        QVariantList v{r.code};
        v << r.values;
        if (Result e = pmExec(cx.db, insert, v); !e) return e;
      }
    }
    return Result::ok();
  });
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
    if (pmUnreadable(cx, row, {'A', 'B', 'C', 'E'})) continue;
    if (a.isEmpty()) {
      cx.leftOut.push_back({row, QStringLiteral("A"), a, QStringLiteral("artiklot nema sifra"), {}});
      continue;
    }
    if (a.size() > 15 || !cellCode(s, row, col('A'), 15)) {
      cx.leftOut.push_back({row, QStringLiteral("A"), a, QStringLiteral("sifrata e podolga od 15 znaci"), {}});
      continue;
    }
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
    Row r{row, a, a, b.left(70), (e == 1 || e == 2) ? static_cast<qint64>(e) : 3, grupa};
    const QString key = pmKey(a);
    if (auto it = byKey.constFind(key); it != byKey.constEnd()) {
      r.code = rows[it.value()].code;  // the code as first written
      rows[it.value()] = std::move(r);
    } else {
      byKey.insert(key, rows.size());
      rows.push_back(std::move(r));
    }
  }
  if (rows.empty()) return Result::ok();

  QHash<QString, QString> present;  // key -> stored code
  QSet<qint64> groups;
  {
    QSqlQuery q = dx::exec(cx.db, "SELECT artKluc FROM dArtikal");
    if (q.lastError().isValid()) return Result::dbError(q.lastError(), QString::fromLatin1(kTitleGreskaCitanje));
    while (q.next()) present.insert(pmKey(q.value(0).toString()), q.value(0).toString());
    QSqlQuery g = dx::exec(cx.db, "SELECT gruKluc FROM dGrupa");
    if (g.lastError().isValid()) return Result::dbError(g.lastError(), QString::fromLatin1(kTitleGreskaCitanje));
    while (g.next()) groups.insert(g.value(0).toLongLong());
  }
  std::vector<const Row*> existing;
  for (const Row& r : rows)
    if (present.contains(pmKey(r.code))) existing.push_back(&r);
  const bool rewrite = pmMayRewrite(cx, existing, kAskRewritePelmoraArticles, "artiklot");

  const QString fixed =
      "artEdm = 'kom', artNabavna = 0, artProdCena1 = 0, artProdCena2 = 0, artProdCena3 = 0, artGramaza = 1000, "
      "artParcinja = 1, artGravilent = ' ', artMinZaliha = 0, artOptZaliha = 0, artMaxZaliha = 0, "
      "artCarTarifa = ' ', artKatBroj = ' ', artBarKod = ' '";
  const QString update = "UPDATE dArtikal SET artOpis = ?, artOpis1 = ?, artTarifa = ?, artGrupa = ?, " + fixed +
                         " WHERE artKluc = ?";
  const QString insert =
      "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm, artNabavna, artProdCena1, "
      "artProdCena2, artProdCena3, artGramaza, artParcinja, artGravilent, artMinZaliha, artOptZaliha, artMaxZaliha, "
      "artCarTarifa, artKatBroj, artBarKod) VALUES (?, ?, ?, ?, ?, 'kom', 0, 0, 0, 0, 1000, 1, ' ', 0, 0, 0, ' ', ' ', "
      "' ')";
  return inTransaction(cx.db, TxMode::Immediate, [&]() -> Result {
    for (const Row& r : rows) {
      const bool isOld = present.contains(pmKey(r.code));
      if (isOld && !rewrite) continue;
      if (!groups.contains(r.grupa)) {
        if (Result e = pmExec(cx.db, "INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (?, '???')", {r.grupa}); !e)
          return e;
        groups.insert(r.grupa);
      }
      if (isOld) {
        if (Result e = pmExec(cx.db, update, {r.opis, r.opis, r.tarifa, r.grupa, present.value(pmKey(r.code))}); !e)
          return e;
      } else {
        if (Result e = pmExec(cx.db, insert, {r.code, r.opis, r.opis, r.tarifa, r.grupa}); !e) return e;
      }
    }
    return Result::ok();
  });
}

}  // namespace dx::transfer
