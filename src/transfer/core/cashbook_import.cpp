#include "transfer/core/cashbook_import.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

#include "access/core/locks.h"
#include "cashdesk/core/cash_document.h"
#include "cashdesk/core/cash_journal.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/own_company.h"
#include "common/core/db/insert_rows.h"
#include "common/core/db/kept.h"
#include "common/core/db/transaction.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "materials/core/services.h"
#include "transfer/core/import_codes.h"

namespace dx::transfer {

using namespace workbook;

namespace {

inline constexpr const char* kCbTitle = "Prevzemanje";

void cbShowRow(const ImportContext& cx, const QString& text) {
  if (cx.shown) cx.shown(text);
}

void cbFail(SectionReport& r, int row, const QString& reason) { r.failures.push_back({row, reason}); }

// A cell the reader could not read, named for the report; empty when read.
QString cbCellProblem(const Cells& s, int row, char column) {
  const QString p = s.problem(row, col(column));
  return p.isEmpty() ? QString() : QString("kolona %1: %2").arg(QChar(column)).arg(p);
}

// The first problem of the named cells of a row.
QString cbRowProblem(const Cells& s, int row, const char* columns) {
  for (const char* c = columns; *c; ++c)
    if (QString p = cbCellProblem(s, row, *c); !p.isEmpty()) return p;
  return {};
}

// The rows a section has written one statement at a time, told to the
// statistics once it is done: the next section or the posting reads them.
Result cbWritten(const QSqlDatabase& db, const QString& table, qint64 rows) {
  QSqlError e;
  if (!statisticsAfterWrite(db, table, rows, &e)) return Result::dbError(e, QString::fromLatin1(kCbTitle));
  return Result::ok();
}

// The document numbers a desk holds now (as codes compare), read once per
// section inside its transaction.
ResultOf<QSet<QString>> deskNumbers(const QSqlDatabase& db, int desk) {
  return storedKeys(db, "SELECT blaBrojDokument FROM dBlagajna WHERE blaVidBlagajna = ?", {desk}, kCbTitle);
}

// A row of a register (partners, units) as its section starts on it: row
// `rep.lastRow`, column A and the number it begins with, shown in the
// progress text with column B cut to `nameWidth`.  Its heading ("ID") and an
// unreadable A (reported) are passed over, an empty A ends the rows.
enum class CbRow { Data, Skip, End };
struct CbRegisterRow {
  QString a;
  LeadingNumber id;
  CbRow kind = CbRow::Data;
};
CbRegisterRow cbRegisterRow(const ImportContext& cx, SectionReport& rep, const Cells& sheet, int row, int nameWidth) {
  rep.lastRow = row;
  CbRegisterRow r{sheet.text(row, col('A')), {}, CbRow::Data};
  r.id = leadingNumber(r.a);
  cbShowRow(cx, QString("%1 / %2 - %3").arg(row).arg(plainNumber(r.id.value), cutTo(sheet.text(row, col('B')), nameWidth)));
  if (r.a == QLatin1String("ID")) {
    r.kind = CbRow::Skip;
  } else if (r.a.isEmpty()) {
    r.kind = CbRow::End;
    if (QString p = cbCellProblem(sheet, row, 'A'); !p.isEmpty()) {
      cbFail(rep, row, p);
      r.kind = CbRow::Skip;
    }
  }
  return r;
}

// ---- partners -------------------------------------------------------------------------

// The highest partner code the register takes.
inline constexpr qint64 kCbLastPartner = 99998;

// What the first data rows of each workbook hold, as its sections read
// them: a sheet of another kind is refused before anything is written.
// A register's row has no date and nothing beyond its columns; a cash row
// its date and amount; an invoice row its date, buyer and amount.
const SheetLayout kCbPartnersLayout{QStringLiteral("delovni partneri"),
                                    {{'A', Holds::NoDate},
                                     {'B', Holds::Text},
                                     {'C', Holds::NoDate},
                                     {'D', Holds::NoDate},
                                     {'E', Holds::NoDate},
                                     {'F', Holds::Empty},
                                     {'H', Holds::Empty}}};
// A unit's ID gives its code plus 2000: a negative ID a code below 2000,
// down to unit 1.
inline constexpr qint64 kCbLowestUnitId = 1 - kUnitOffset;
const SheetLayout kCbUnitsLayout{QStringLiteral("delovni edinici"),
                                 {{'A', Holds::Whole, kCbLastPartner - kUnitOffset, kCbLowestUnitId},
                                  {'B', Holds::Text},
                                  {'C', Holds::NoDate},
                                  {'D', Holds::Empty}}};
// The turnover books have no column L (the expense book's kind).
SheetLayout cbCashLayout(int desk) {
  return {desk == kDeskCards ? QStringLiteral("prometna blagajna - kartici")
                             : QStringLiteral("prometna blagajna - gotovina"),
          {{'C', Holds::Date}, {'E', Holds::WholeOrEmpty}, {'L', Holds::Empty}}};
}
const SheetLayout kCbExpenseLayout{QStringLiteral("tro{kovna blagajna"),
                                   {{'C', Holds::Date}, {'E', Holds::WholeOrEmpty}, {'L', Holds::Whole, 999}}};

// A cash book's rows: "KP" and "KI" documents, "VID" headings, anything
// else the end.
RowIs cbCashRowIs(const Cells& sheet, int row) {
  const QString kind = sheet.text(row, col('A')).toUpper();
  if (kind == QLatin1String("VID")) return RowIs::Skip;
  return kind == QLatin1String("KP") || kind == QLatin1String("KI") ? RowIs::Data : RowIs::End;
}
// The amount a cash row has in its column (F a receipt, G a payment).
std::optional<LayoutCell> cbCashAmount(const Cells& sheet, int row, bool receipt) {
  const LayoutCell c{receipt ? 'F' : 'G', Holds::Number};
  if (layoutMismatch(sheet, row, SheetLayout{QString(), {c}})) return c;
  return std::nullopt;
}
const SheetLayout kCbInvoicesLayout{QStringLiteral("izlezni fakturi - doma{en pazar"),
                                    {{'C', Holds::Date},
                                     {'D', Holds::Whole, kCbLastPartner},
                                     {'E', Holds::WholeOrEmpty},
                                     {'H', Holds::Number}}};
const SheetLayout kCbExportLayout{QStringLiteral("izlezni fakturi - devizni"),
                                  {{'C', Holds::Date},
                                   {'D', Holds::Whole, kCbLastPartner},
                                   {'E', Holds::Currency},
                                   {'I', Holds::Number}}};

}  // namespace

QStringList failureLines(const std::vector<RowFailure>& failures) {
  QStringList out;
  for (const RowFailure& f : failures) out << QString("Red %1: %2").arg(f.row).arg(f.reason);
  return out;
}

QString importClosing(const ClosingTexts& texts, int done, const std::vector<RowFailure>& failures,
                      const QStringList& after, int leftCount) {
  QStringList rows = failureLines(failures);
  // A long list is shown by its beginning; the count says how many more.
  constexpr int kShown = 40;
  const int more = static_cast<int>(rows.size()) - kShown;
  if (more > 0) {
    rows = rows.mid(0, kShown);
    rows << QString("... i uste %1 redovi").arg(more);
  }
  QStringList why = after;
  if (done == 0 && failures.empty() && why.isEmpty()) why << QString::fromLatin1(kMsgNothingRead);
  return closingText(texts, done, rows, why.join("\n"), leftCount >= 0 ? leftCount : int(failures.size()));
}

QString importDoneText(const SectionReport& done, const QStringList& notes) {
  QStringList after = notes;
  if (done.stored > 0) after << QString::fromLatin1(kMsgRowsStored).arg(done.stored);
  return importClosing(kImportClosing, done.written + done.changed, done.failures, after);
}

QString noDataNote(const QString& sheet, Section section) {
  static const char* const kNames[] = {"delovni partneri", "delovni edinici", "prometna blagajna - gotovina",
                                       "tro{kovna blagajna", "prometna blagajna - kartici",
                                       "izlezni fakturi - doma{en pazar", "izlezni fakturi - devizni"};
  return QString("Listot \"%1\" nema nitu eden red za: %2").arg(sheet, kNames[static_cast<int>(section)]);
}

Result checkImportLevel(const RightsRow& rights, int needed, const QString& text) {
  if (rights.level(QString::fromLatin1(kImportRights)) >= needed) return Result::ok();
  return Result::refused(text).shownAs(MsgIcon::Information);
}

std::optional<Section> sectionOfWorkbook(const QString& fileName) {
  const QString n = fileName.trimmed().toUpper();
  static const std::pair<const char*, Section> kPrefixes[] = {
      {"FIRMI", Section::Partners},
      {"PROMETNA BLAGAJNA TR", Section::Expenses},
      {"PROMETNA BLAGAJNA GO", Section::Cash},
      {"PROMETNA BLAGAJNA KA", Section::Cards},
      {"IZLEZNI FA", Section::Invoices},
      {"IZLEZNI DE", Section::Export},
      {"PRESMETKA", Section::Units},
  };
  for (const auto& [prefix, section] : kPrefixes)
    if (n.startsWith(QLatin1String(prefix))) return section;
  return std::nullopt;
}

// ---- partners and places -------------------------------------------------------------

ResultOf<SectionReport> importPartners(const ImportContext& cx, const Cells& sheet) {
  if (Result r = checkImportLevel(cx.rights, kLevelImport); !r) return r;
  const bool mayRewrite = cx.rights.level(QString::fromLatin1(kImportRights)) >= kLevelRewrite;
  if (Result x = recogniseSheet(sheet, kCbPartnersLayout, 1, [&](int row) {
        const QString a = sheet.text(row, col('A'));
        if (a.isEmpty()) return RowIs::End;
        const LeadingNumber id = leadingNumber(a);
        return id.found && id.value > 0 ? RowIs::Data : RowIs::Skip;
      });
      !x)
    return x;
  SectionReport rep;
  const Result r = inTransaction(cx.db, TxMode::Immediate, [&]() -> Result {
    // What a rewrite writes into a partner the company has, and what each
    // holds of it: a partner that holds it already is no change.
    static const QStringList kRewritten{"dobIme2",  "dobAdresa", "dobMesto",   "dobPtt",   "dobBanka",    "dobZiro",
                                        "dobDanBroj", "dobLice", "dobTelefon", "dobFaks",  "dobMobilen",  "dobEmail",
                                        "dobCena",  "dobRabat",  "dobRabat1",  "dobRabat2", "dobOdlozeno", "dobPatnik"};
    ResultOf<QHash<qint64, QVariantList>> known =
        storedRows(cx.db, "dDobkup", "dobKluc", kRewritten, QString::fromLatin1(kCbTitle));
    if (!known) return known;
    QHash<qint64, QVariantList>& stored = known.value;
    QSet<qint64> partners;
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) partners.insert(it.key());
    QStringList sets;
    for (const QString& c : kRewritten) sets << c + " = ?";
    const QString rewrite = "UPDATE dDobkup SET " + sets.join(", ") + " WHERE dobKluc = ?";
    ResultOf<QSet<QString>> knownPlaces = storedKeys(cx.db, "SELECT mesNaziv FROM dMesta", {}, kCbTitle);
    if (!knownPlaces) return knownPlaces;
    QSet<QString>& places = knownPlaces.value;
    // The new places and partners go in at the end, many rows at a time; a
    // later row of a partner added now changes its row before it is written.
    BulkInsert newPlaces(cx.db, QStringLiteral("dMesta"), {"mesNaziv", "mesRegion"});
    std::vector<QVariantList> added;
    QHash<qint64, size_t> addedAt;
    for (int row = 1; row <= kLastSheetRow; ++row) {
      const auto [a, id, kind] = cbRegisterRow(cx, rep, sheet, row, 30);
      if (kind == CbRow::End) break;
      if (kind == CbRow::Skip) continue;
      if (!id.found || id.value <= 0) continue;
      if (!id.whole() || !numberCellFits(sheet, row, col('A'), kCbLastPartner)) {
        cbFail(rep, row, QString("sifrata na partnerot ne e cel broj: %1").arg(a));
        continue;
      }
      const qint64 code = id.asWhole();
      if (isOwnCompanyPartner(code)) {
        cbFail(rep, row, kMsgOwnPartnerLeft);
        continue;
      }
      if (code > kCbLastPartner) {
        cbFail(rep, row, QString("sifrata na partnerot %1 e pogolema od %2").arg(code).arg(kCbLastPartner));
        continue;
      }
      if (QString p = cbRowProblem(sheet, row, "BCDE"); !p.isEmpty()) {
        cbFail(rep, row, p);
        continue;
      }
      ++rep.dataRows;
      const bool exists = partners.contains(code);
      const auto addedRow = addedAt.constFind(code);
      if (exists && addedRow == addedAt.constEnd() && !mayRewrite) {
        cbFail(rep, row, QString("partnerot %1 postoi; za negova promena e potrebna dozvola za promena").arg(code));
        continue;
      }
      QString mesto = cutTo(sheet.text(row, col('D')), 15);
      if (mesto.isEmpty()) mesto = QStringLiteral("Skopje");
      if (!places.contains(value::codeKey(mesto))) {
        if (!newPlaces.add({mesto, QStringLiteral(" ")}))
          return Result::dbError(newPlaces.error(), QString::fromLatin1(kCbTitle));
        places.insert(value::codeKey(mesto));
      }
      QString danBroj = cutTo(sheet.text(row, col('E')), 15);
      if (danBroj.isEmpty()) danBroj = QString::number(code);
      const QString adresa = value::orBlank(cutTo(sheet.text(row, col('C')), 30));
      const QString ziro = cutTo(a, 20);
      if (!exists) {
        addedAt.insert(code, added.size());
        added.push_back({code, value::orBlank(cutTo(sheet.text(row, col('B')), 30)), QStringLiteral(" "), adresa, mesto,
                         QStringLiteral("1000"), 1, ziro, danBroj, QStringLiteral(" "), QStringLiteral(" "),
                         QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), 1, 0, 0, 0, 0, 0});
        partners.insert(code);
        ++rep.written;
      } else if (addedRow != addedAt.constEnd()) {
        // The columns a rewrite resets, the name as the first row gave it.
        QVariantList& in = added[*addedRow];
        in[3] = adresa;
        in[4] = mesto;
        in[7] = ziro;
        in[8] = danBroj;
      } else {
        const QString blank = QStringLiteral(" ");
        QVariantList values{blank, adresa, mesto, QStringLiteral("1000"), 1, ziro, danBroj, blank, blank, blank,
                            blank, blank, 1, 0, 0, 0, 0, 0};
        QVariantList& held = stored[code];
        if (holdsAlready("dDobkup", kRewritten, held, values)) {
          ++rep.stored;
          continue;
        }
        held = values;
        values << code;
        if (Result w = runWrite(cx.db, rewrite, values, kCbTitle); !w) return w;
        ++rep.changed;
      }
    }
    if (!newPlaces.flush()) return Result::dbError(newPlaces.error(), QString::fromLatin1(kCbTitle));
    BulkInsert newPartners(cx.db, QStringLiteral("dDobkup"),
                           {"dobKluc", "dobIme1", "dobIme2", "dobAdresa", "dobMesto", "dobPtt", "dobBanka", "dobZiro",
                            "dobDanBroj", "dobLice", "dobTelefon", "dobFaks", "dobMobilen", "dobEmail", "dobCena",
                            "dobRabat", "dobRabat1", "dobRabat2", "dobOdlozeno", "dobPatnik"});
    for (const QVariantList& row : added)
      if (!newPartners.add(row)) break;
    if (!newPartners.flush()) return Result::dbError(newPartners.error(), QString::fromLatin1(kCbTitle));
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<SectionReport>::okWith(std::move(rep));
}

// ---- business units -------------------------------------------------------------------

ResultOf<SectionReport> importUnits(const ImportContext& cx, const Cells& sheet) {
  if (Result r = checkImportLevel(cx.rights, kLevelImport); !r) return r;
  if (Result x = recogniseSheet(sheet, kCbUnitsLayout, 6, [&](int row) {
        const QString a = sheet.text(row, col('A'));
        return a.isEmpty() ? RowIs::End : a == QLatin1String("ID") ? RowIs::Skip : RowIs::Data;
      });
      !x)
    return x;
  SectionReport rep;
  const Result r = inTransaction(cx.db, TxMode::Immediate, [&]() -> Result {
    ResultOf<QSet<qint64>> known = storedCodes(cx.db, "SELECT patKluc FROM dPatnik", kCbTitle);
    if (!known) return known;
    QSet<qint64>& units = known.value;
    for (int row = 6; row <= kLastSheetRow; ++row) {
      const auto [a, id, kind] = cbRegisterRow(cx, rep, sheet, row, 50);
      if (kind == CbRow::End) break;
      if (kind == CbRow::Skip) continue;
      ++rep.dataRows;
      if ((id.found && !id.whole()) ||
          !numberCellFits(sheet, row, col('A'), kCbLastPartner - kUnitOffset, kCbLowestUnitId)) {
        cbFail(rep, row, QString("sifrata na presmetkata ne e cel broj: %1").arg(a));
        continue;
      }
      const qint64 code = id.asWhole() + kUnitOffset;
      if (code < 1 || code > kCbLastPartner) {
        cbFail(rep, row, QString("delovnata edinica %1 e nadvor od sifrite 1 do %2").arg(code).arg(kCbLastPartner));
        continue;
      }
      if (units.contains(code)) {
        ++rep.stored;
        continue;
      }
      if (QString p = cbCellProblem(sheet, row, 'B'); !p.isEmpty()) {
        cbFail(rep, row, p);
        continue;
      }
      if (Result w = runWrite(cx.db,
                          "INSERT INTO dPatnik (patKluc, patIme, patAdresa, patTelefon, patMobilen, patProfCentar, "
                          "patRabatFri, patRabatSki) VALUES (?, ?, ' ', ' ', ' ', ' ', 0, 0)",
                          {code, value::orBlank(cutTo(sheet.text(row, col('B')), 30))}, kCbTitle);
          !w)
        return w;
      units.insert(code);
      ++rep.written;
    }
    return cbWritten(cx.db, "dPatnik", rep.written);
  });
  if (!r) return r;
  return ResultOf<SectionReport>::okWith(std::move(rep));
}

// ---- the cash diary ------------------------------------------------------------------------

ResultOf<DiaryStart> findDiary(const QSqlDatabase& db, int desk, const QDate& date) {
  DiaryStart d;
  if (date.isValid()) {
    const ResultOf<Money> o = cashdesk::openingBalance(db, desk, date, cashdesk::CashAmount::Denari);
    if (!o) return static_cast<const Result&>(o);
    d.opening = o.value;
  }
  QSqlQuery q = dx::exec(db, "SELECT MAX(blaDnevnik) FROM dBlagajna WHERE blaVidBlagajna = ?", {desk});
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), QString::fromLatin1(kCbTitle));
  d.dnevnik = (q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() : 0) + 1;
  return ResultOf<DiaryStart>::okWith(d);
}

std::optional<QString> diaryTitle(bool troskovna, bool gotovina, bool kartici) {
  if (troskovna) return QStringLiteral("Tro{kovna blagajna");
  if (gotovina) return QStringLiteral("Prometna blagajna - Gotocina");
  if (kartici) return QStringLiteral("Prometna blagajna - Kartici");
  return std::nullopt;
}

report::Params diaryNaslov(int desk, qint64 dnevnik, Money opening, const std::optional<QString>& title) {
  report::Params p{{"Broj1", desk},  {"Broj2", 1},         {"Broj3", dnevnik},
                   {"Iznos1", Money()}, {"Iznos2", opening}, {"Tekst2", QStringLiteral(" ")}};
  if (title) p.emplace_back("Tekst1", *title);
  return p;
}

// ---- cash documents ---------------------------------------------------------------------------

QString cashRowNumber(const QString& b, const QString& kind, int row) {
  return format00000(b) + "/" + kind + "-" + QString::number(row);
}

QString turnoverAccount(int desk, const QString& h) {
  const LeadingNumber n = leadingNumber(h);
  const bool cards = desk == kDeskCards;
  if (n.found && n.value == 1) return cards ? QStringLiteral("740012") : QStringLiteral("740011");
  if (n.found && n.value == 2) return cards ? QStringLiteral("740022") : QStringLiteral("740021");
  return cards ? QStringLiteral("740002") : QStringLiteral("740001");
}

namespace {

// The VAT rate of an imported cash row: 18 or 5 by column I for business
// unit 3, else 1 (none).
int cbCashRowRate(qint64 unit, const QString& i) {
  if (unit != 3 || i.isEmpty()) return 1;
  const LeadingNumber t = leadingNumber(i);
  if (t.found && t.value == 1) return 18;
  if (t.found && t.value == 2) return 5;
  return 1;
}

// The common reading of one cash row: its date, unit and amount, or the
// reason it cannot be stored.
struct CbCashRow {
  QDate datum;
  qint64 unit = 0;
  Money amount;
  QString why;
};

CbCashRow cbReadCashRow(const Cells& s, int row, char amountColumn, const access::LockedMonths& locks) {
  CbCashRow r;
  if (QString p = cbRowProblem(s, row, "BCDEFGHIL"); !p.isEmpty()) {
    r.why = p;
    return r;
  }
  const QString c = s.dateText(row, col('C'));
  r.datum = dateByPositions(c);
  if (!r.datum.isValid()) {
    r.why = QString("pogresen datum: %1").arg(c);
    return r;
  }
  const QString e = s.text(row, col('E'));
  const LeadingNumber unit = leadingNumber(e);
  if (!e.isEmpty() && (!unit.found || !unit.whole() || unit.value < 0 || !numberCellFits(s, row, col('E'), kCbLastPartner))) {
    r.why = QString("delovnata edinica ne e broj: %1").arg(e);
    return r;
  }
  r.unit = unit.asWhole();
  const QString amountText = s.text(row, col(amountColumn));
  const std::optional<Money> m = cellAmount(amountText);
  if (!m) {
    r.why = QString("iznosot vo kolona %1 ne e broj: %2").arg(QChar(amountColumn)).arg(amountText);
    return r;
  }
  r.amount = *m;
  if (locks.isLocked(r.datum)) {
    r.why = QString("mesecot na datumot %1 e zaklucen za knizenje").arg(value::date(r.datum));
    return r;
  }
  return r;
}

// The start of a cash book row: shown with the number of B and column A as
// `shownA`, its kind upper-cased into `kind`; a "VID" heading is passed
// over, any kind but "KP" and "KI" ends the rows, a document row counts.
CbRow cbCashRowStart(const ImportContext& cx, SectionReport& rep, const Cells& sheet, int row, const QString& shownA,
                     QString& kind) {
  rep.lastRow = row;
  cbShowRow(cx, QString("%1 - %2 / %3").arg(row).arg(plainNumber(leadingNumber(sheet.text(row, col('B'))).value), shownA));
  kind = sheet.text(row, col('A')).toUpper();
  if (kind != QLatin1String("KP") && kind != QLatin1String("KI") && kind != QLatin1String("VID")) return CbRow::End;
  if (kind == QLatin1String("VID")) return CbRow::Skip;
  ++rep.dataRows;
  return CbRow::Data;
}

// The cash document of a cash row as both cash books take it: its diary,
// the row's date, unit, basis (D), amount, rate (I) and closing document
// (H), partner 1.
cashdesk::CashDocument cbCashDocument(const Cells& sheet, int row, const CbCashRow& in, qint64 dnevnik) {
  cashdesk::CashDocument d;
  d.dnevnik = dnevnik;
  d.datum = in.datum;
  d.partner = 1;
  d.patnik = in.unit;
  d.osnov = cutTo(sheet.text(row, col('D')), 50);
  d.denari = in.amount;
  d.zatvVid = cbCashRowRate(in.unit, sheet.text(row, col('I')));
  d.zatvDok = sheet.text(row, col('H'));
  return d;
}

// Writes the document, its number then held by the desk.
Result cbWriteCashDocument(const ImportContext& cx, const cashdesk::CashDocument& d, QSet<QString>& numbers,
                           SectionReport& rep) {
  if (Result w = cashdesk::insertCashDocument(cx.db, d); !w) return w;
  numbers.insert(value::codeKey(d.broj));
  ++rep.written;
  return Result::ok();
}

// The document rows of a cash book, in one transaction: the locked months
// and the desk's numbers read first (and what `prepare` reads), each row
// started (cbCashRowStart, column A shown as read or as typed), `each`
// given a document row and its kind; the rows written told to the
// statistics at the end.
struct CbCashSection {
  const access::LockedMonths& locks;
  QSet<QString>& numbers;
};
enum class CbShownA { AsRead, AsTyped };
Result cbCashRows(const ImportContext& cx, const Cells& sheet, int desk, CbShownA shownA, SectionReport& rep,
                  const std::function<Result()>& prepare,
                  const std::function<Result(int row, const QString& b, const QString& kind, CbCashSection& in)>& each) {
  return inTransaction(cx.db, TxMode::Immediate, [&]() -> Result {
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(cx.db);
    if (!locks) return locks;
    if (prepare)
      if (Result p = prepare(); !p) return p;
    ResultOf<QSet<QString>> numbers = deskNumbers(cx.db, desk);
    if (!numbers) return numbers;
    CbCashSection section{locks.value, numbers.value};
    for (int row = 1; row <= kLastSheetRow; ++row) {
      QString kind;
      const QString a = shownA == CbShownA::AsRead ? sheet.raw(row, col('A')) : sheet.text(row, col('A'));
      const CbRow is = cbCashRowStart(cx, rep, sheet, row, a, kind);
      if (is == CbRow::End) break;
      if (is == CbRow::Skip) continue;
      if (Result r = each(row, sheet.text(row, col('B')), kind, section); !r) return r;
    }
    return cbWritten(cx.db, "dBlagajna", rep.written);
  });
}

}  // namespace

ResultOf<SectionReport> importTurnover(const ImportContext& cx, const Cells& sheet, int desk, qint64 dnevnik) {
  if (Result r = checkImportLevel(cx.rights, kLevelImport); !r) return r;
  if (Result x = recogniseSheet(
          sheet, cbCashLayout(desk), 1, [&](int row) { return cbCashRowIs(sheet, row); }, 1,
          [&](int row) { return cbCashAmount(sheet, row, sheet.text(row, col('A')).toUpper() == QLatin1String("KP")); });
      !x)
    return x;
  SectionReport rep;
  const Result r = cbCashRows(
      cx, sheet, desk, CbShownA::AsRead, rep, {},
      [&](int row, const QString& b, const QString& kind, CbCashSection& in) -> Result {
        const QString broj = cashRowNumber(b, kind, row);
        if (b.isEmpty()) return Result::ok();
        if (in.numbers.contains(value::codeKey(broj))) {
          ++rep.stored;
          return Result::ok();
        }
        const bool receipt = kind == QLatin1String("KP");
        const CbCashRow cash = cbReadCashRow(sheet, row, receipt ? 'F' : 'G', in.locks);
        if (!cash.why.isEmpty()) {
          cbFail(rep, row, cash.why);
          return Result::ok();
        }
        cashdesk::CashDocument d = cbCashDocument(sheet, row, cash, dnevnik);
        d.desk = desk;
        d.kind = receipt ? 1 : 51;
        d.broj = broj;
        d.opis = QStringLiteral("dneven pazar");
        d.konto = turnoverAccount(desk, sheet.text(row, col('H')));
        return cbWriteCashDocument(cx, d, in.numbers, rep);
      });
  if (!r) return r;
  return ResultOf<SectionReport>::okWith(std::move(rep));
}

ResultOf<SectionReport> importExpenses(const ImportContext& cx, const Cells& sheet, qint64 dnevnik) {
  if (Result r = checkImportLevel(cx.rights, kLevelImport); !r) return r;
  if (Result x = recogniseSheet(
          sheet, kCbExpenseLayout, 1, [&](int row) { return cbCashRowIs(sheet, row); }, 1,
          [&](int row) {
            return cbCashAmount(sheet, row,
                                leadingNumber(sheet.text(row, col('L'))).value < cashdesk::kFirstPaymentKind);
          });
      !x)
    return x;
  SectionReport rep;
  // The kind list: description and account of each kind.
  struct Kind {
    QString opis, konto;
  };
  QHash<qint64, Kind> kinds;
  const auto readKinds = [&]() -> Result {
    QSqlQuery q = dx::exec(cx.db, "SELECT bldKluc, bldOpis, bldKonto FROM dVidDokBlagajna ORDER BY bldKluc");
    if (q.lastError().isValid()) return Result::dbError(q.lastError(), QString::fromLatin1(kCbTitle));
    while (q.next()) kinds.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString()});
    return Result::ok();
  };
  const Result r = cbCashRows(
      cx, sheet, kDeskExpenses, CbShownA::AsTyped, rep, readKinds,
      [&](int row, const QString& b, const QString& kind, CbCashSection& in) -> Result {
        const QString l = sheet.text(row, col('L'));
        const LeadingNumber k = leadingNumber(l);
        if (!k.found || !k.whole() || k.value <= 0 || k.value > 999 || !numberCellFits(sheet, row, col('L'), 999)) {
          cbFail(rep, row, l.isEmpty() ? QStringLiteral("nema vid na dokument vo kolona L")
                                     : QString("vidot na dokumentot vo kolona L ne e broj od 1 do 999: %1").arg(l));
          return Result::ok();
        }
        const qint64 kindCode = k.asWhole();
        const QString broj = cashRowNumber(b, kind, row);
        if (sheet.text(row, col('H')).isEmpty()) {
          cbFail(rep, row, "kolonata H e prazna");
          return Result::ok();
        }
        if (in.numbers.contains(value::codeKey(broj))) {
          ++rep.stored;
          return Result::ok();
        }
        const bool receipt = kindCode < cashdesk::kFirstPaymentKind;
        const CbCashRow cash = cbReadCashRow(sheet, row, receipt ? 'F' : 'G', in.locks);
        if (!cash.why.isEmpty()) {
          cbFail(rep, row, cash.why);
          return Result::ok();
        }
        cashdesk::CashDocument d = cbCashDocument(sheet, row, cash, dnevnik);
        auto found = kinds.find(kindCode);
        if (found == kinds.end()) {
          if (Result w = runWrite(cx.db,
                                  "INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (?, ?, '1000')",
                                  {kindCode, QStringLiteral(" ???")}, kCbTitle);
              !w)
            return w;
          kinds.insert(kindCode, {QStringLiteral(" ???"), QStringLiteral("1000")});
          rep.createdKinds.emplace_back(row, static_cast<int>(kindCode));
          d.opis = fixedWidth(QStringLiteral(" ??? "), 50);
          d.konto = QStringLiteral("1000");
        } else {
          d.opis = fixedWidth(found->opis.trimmed(), 50);
          d.konto = value::storedCode(found->konto);
        }
        d.desk = kDeskExpenses;
        d.kind = static_cast<int>(kindCode);
        d.broj = broj;
        return cbWriteCashDocument(cx, d, in.numbers, rep);
      });
  if (!r) return r;
  return ResultOf<SectionReport>::okWith(std::move(rep));
}

// ---- output invoices ---------------------------------------------------------------------------

QString invoiceNumber(const QString& a, const QString& rawB, int year) {
  const LeadingNumber unit = leadingNumber(a.trimmed().left(2));
  const QString joined = QString::number(unit.asWhole()) + characters(rawB, 4, 7);
  return format00000(joined) + "/" + QString::number(year % 100).rightJustified(2, QLatin1Char('0'));
}

QString RateQuestion::prompt() const {
  return "Molam vnesete KURS na " + currency + " za fakturata broj: " + number + "  od: " + value::date(date);
}

QString RateQuestion::title() const { return plainNumber(proposed); }

std::optional<Money> readRate(const QString& answer) {
  const std::optional<double> v = value::readNumber(answer);
  if (!v || !(*v > 0)) return std::nullopt;
  const std::optional<Money> m = Money::tryFromDouble(*v);
  if (!m || m->isZero()) return std::nullopt;
  return m;
}

namespace {

// One row of an invoice book as read, before the database is asked.
struct CbInvoiceRow {
  enum Kind { Data, Heading, End, Failed } kind = Data;
  QString why;
  QString broj;
  qint64 stavka = 0;
  QDate datum;
  qint64 partner = 0;
  qint64 unit = 0;
  Money amount;  // column H (domestic) or I (export)
  QString deviza = QStringLiteral("MKD");
  std::optional<Money> kurs;  // export: the rate of column G
  bool needsRate = false;     // export: no rate of its own
};

CbInvoiceRow cbReadInvoiceRow(const Cells& sheet, int row, const InvoiceImport& in, const access::LockedMonths& locks) {
  CbInvoiceRow r;
  const bool exportKind = in.kind == QLatin1String("D");
  const char tariffColumn = exportKind ? 'F' : 'E';
  const char amountColumn = exportKind ? 'I' : 'H';
  auto failed = [&r](const QString& why) {
    r.kind = CbInvoiceRow::Failed;
    r.why = why;
    return r;
  };
  const QString a = sheet.text(row, col('A'));
  const QString rawB = sheet.raw(row, col('B'));
  if (a.startsWith(QLatin1String("DEL"))) {
    r.kind = CbInvoiceRow::Heading;
    return r;
  }
  if (rawB.size() <= 4) {
    if (QString p = cbCellProblem(sheet, row, 'B'); !p.isEmpty()) return failed(p);
    r.kind = CbInvoiceRow::End;
    return r;
  }
  if (QString p = cbRowProblem(sheet, row, exportKind ? "ACDEFGI" : "ACDEH"); !p.isEmpty()) return failed(p);
  const LeadingNumber unit = leadingNumber(a.left(2));
  if (!unit.found || !unit.whole() || unit.value < 0)
    return failed(QString("sifrata na presmetkata vo kolona A ne e broj: %1").arg(a));
  r.unit = unit.asWhole();
  r.broj = invoiceNumber(a, rawB, in.year);
  const QString tariffText = sheet.text(row, col(tariffColumn));
  const LeadingNumber tariff = leadingNumber(tariffText);
  if (!tariffText.isEmpty() && (!tariff.found || !tariff.whole()))
    return failed(QString("tarifata vo kolona %1 ne e broj: %2").arg(QChar(tariffColumn)).arg(tariffText));
  r.stavka = tariff.asWhole();
  const QString c = sheet.dateText(row, col('C'));
  r.datum = dateByPositions(c);
  if (!r.datum.isValid()) return failed(QString("pogresen datum: %1").arg(c));
  if (locks.isLocked(r.datum))
    return failed(QString("mesecot na datumot %1 e zaklucen za knizenje").arg(value::date(r.datum)));
  const QString dText = sheet.text(row, col('D'));
  const LeadingNumber partner = leadingNumber(dText);
  if (!partner.found || !partner.whole() || partner.value < 1 || partner.value > kCbLastPartner ||
      !numberCellFits(sheet, row, col('D'), kCbLastPartner))
    return failed(QString("kupuvacot vo kolona D ne e sifra na partner: %1").arg(dText));
  r.partner = partner.asWhole();
  const QString amountText = sheet.text(row, col(amountColumn));
  const std::optional<Money> amount = cellAmount(amountText);
  if (!amount) return failed(QString("iznosot vo kolona %1 ne e broj: %2").arg(QChar(amountColumn)).arg(amountText));
  r.amount = *amount;
  if (exportKind) {
    r.deviza = sheet.text(row, col('E')).left(3).toUpper();
    if (r.deviza.isEmpty()) return failed(QStringLiteral("nema valuta vo kolona E"));
    const QString g = sheet.text(row, col('G'));
    if (leadingNumber(g).value > 0) {
      r.kurs = cellAmount(g);
      if (!r.kurs) return failed(QString("kursot vo kolona G ne e broj: %1").arg(g));
    } else {
      r.needsRate = true;
    }
  }
  return r;
}

// The lines of the kind stored now: number (upper-cased, without trailing
// blanks) and line, read once per section.
using CbLineKeys = QSet<QString>;
QString cbLineKey(const QString& broj, qint64 stavka) {
  return value::codeKey(broj) + QChar(0x1f) + QString::number(stavka);
}
ResultOf<CbLineKeys> cbInvoiceLines(const QSqlDatabase& db, const QString& kind) {
  QSqlQuery q = dx::exec(db, "SELECT uslBrojDok, uslStavka FROM dUslugi WHERE uslVidDok = ?", {kind});
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), QString::fromLatin1(kCbTitle));
  CbLineKeys keys;
  while (q.next()) keys.insert(cbLineKey(q.value(0).toString(), q.value(1).toLongLong()));
  return ResultOf<CbLineKeys>::okWith(std::move(keys));
}

double cbProposedRate(const QString& deviza) {
  if (deviza == QLatin1String("EUR")) return 61.5;
  if (deviza == QLatin1String("USD")) return 44.0;
  return 0.0;
}

}  // namespace

ResultOf<SectionReport> importInvoices(const ImportContext& cx, const Cells& sheet, const InvoiceImport& in) {
  if (Result r = checkImportLevel(cx.rights, kLevelImport); !r) return r;
  if (!in.batch.isValid()) return Result::refused("Pogresen poceten datum: ", "txtDatPoc").shownAs(MsgIcon::Question);
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(cx.db);
  if (!locks) return static_cast<const Result&>(locks);
  // The sheet's first invoice rows in the book's layout, before anything
  // is asked or written.
  if (Result x = recogniseSheet(sheet, in.kind == QLatin1String("D") ? kCbExportLayout : kCbInvoicesLayout, 1,
                                [&](int row) {
                                  if (sheet.text(row, col('A')).startsWith(QLatin1String("DEL"))) return RowIs::Skip;
                                  return sheet.raw(row, col('B')).size() <= 4 ? RowIs::End : RowIs::Data;
                                });
      !x)
    return x;
  // The rates of the export rows that have none are asked first, before
  // the book is written: no question waits while the database is held.
  ResultOf<CbLineKeys> stored = cbInvoiceLines(cx.db, in.kind);
  if (!stored) return static_cast<const Result&>(stored);
  QHash<int, Money> asked;
  if (in.kind == QLatin1String("D")) {
    for (int row = 1; row <= kLastSheetRow; ++row) {
      const CbInvoiceRow r = cbReadInvoiceRow(sheet, row, in, locks.value);
      if (r.kind == CbInvoiceRow::End) break;
      if (r.kind != CbInvoiceRow::Data || !r.needsRate) continue;
      if (stored.value.contains(cbLineKey(r.broj, r.stavka)) || !in.askRate) continue;
      const std::optional<Money> kurs =
          in.askRate(RateQuestion{row, r.deviza, r.broj, r.datum, cbProposedRate(r.deviza)});
      if (kurs && kurs->raw() > 0) asked.insert(row, *kurs);
    }
  }
  SectionReport rep;
  const Result result = inTransaction(cx.db, TxMode::Immediate, [&]() -> Result {
    std::vector<QVariantList> lines;
    // The lines as stored now, under the write lock.
    stored = cbInvoiceLines(cx.db, in.kind);
    if (!stored) return stored;
    for (int row = 1; row <= kLastSheetRow; ++row) {
      rep.lastRow = row;
      cbShowRow(cx, QString("%1 - %2").arg(row).arg(sheet.text(row, col('B'))));
      CbInvoiceRow r = cbReadInvoiceRow(sheet, row, in, locks.value);
      if (r.kind == CbInvoiceRow::End) break;
      if (r.kind == CbInvoiceRow::Heading) continue;
      ++rep.dataRows;
      if (r.kind == CbInvoiceRow::Failed) {
        cbFail(rep, row, r.why);
        continue;
      }
      if (stored.value.contains(cbLineKey(r.broj, r.stavka))) {
        ++rep.stored;
        continue;
      }
      Money cena = r.amount, devCena;
      if (in.kind == QLatin1String("D")) {
        if (r.needsRate) {
          if (!asked.contains(row)) {
            cbFail(rep, row, QString("nema kurs za %1 na fakturata %2").arg(r.deviza, r.broj));
            continue;
          }
          r.kurs = asked.value(row);
        }
        devCena = r.amount;
        const std::optional<Money> denars = r.amount.tryTimes(r.kurs->toDouble());
        if (!denars) {
          cbFail(rep, row, QString("iznosot po kursot e nadvor od opsegot: %1").arg(value::amount(r.amount)));
          continue;
        }
        cena = denars->roundHalfEven(0);
      }
      const double procent = r.stavka == 1 ? 18 : r.stavka == 2 ? 5 : 0;
      const Money danok = materials::serviceVat(cena, procent);
      lines.push_back({in.kind, r.broj, r.stavka, value::dateToDb(r.datum), value::dateToDb(in.batch), r.partner,
                       QString::fromLatin1(materials::kServiceJournalMark), r.unit, sheet.text(row, col('B')),
                       QStringLiteral(" "), QString::fromLatin1(kImportedServiceText), QStringLiteral(" "), 1,
                       cena.toDb(), r.stavka, procent, danok.toDb(), r.deviza, devCena.toDb()});
      stored.value.insert(cbLineKey(r.broj, r.stavka));
      ++rep.written;
    }
    // The book's lines in few statements: on a server the documents' kept
    // sums follow once per statement rather than once per line.
    return insertRows(cx.db, "dUslugi",
                      {"uslVidDok", "uslBrojDok", "uslStavka", "uslDatum", "uslDospeva", "uslPartner", "uslVidNalog",
                       "uslBrojNalog", "uslZabeleska", "uslSifra", "uslOpis", "uslEdm", "uslKolicina", "uslCena",
                       "uslTarifa", "uslProcent", "uslDanok", "uslDeviza", "uslDevCena"},
                      lines, QString::fromLatin1(kCbTitle));
  });
  if (!result) return result;
  return ResultOf<SectionReport>::okWith(std::move(rep));
}

}  // namespace dx::transfer
