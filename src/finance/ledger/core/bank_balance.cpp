#include "finance/ledger/core/bank_balance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/paths.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"

namespace dx::ledger {

namespace {

constexpr int kKontoChars = 6;      // account numbers have at most six characters
constexpr int kNazivChars = 50;     // the name column of the bank view
constexpr int kDokumentChars = 20;  // the characters that name a document

const char* const kBankPrefixes[] = {"1000", "1020", "1030"};
const char* const kPobaruvanjaPrefixes[] = {"1200", "1210"};
const char* const kDolgoviPrefixes[] = {"2200", "2210"};

QString fitted(const QString& s, int n) { return s.left(n).leftJustified(n, ' '); }

// "(col >= ? AND col < ?) OR ...": every account beginning with one of the
// prefixes, as ranges of the account index.
template <size_t N>
QString prefixRanges(const QString& column, const char* const (&prefixes)[N], QVariantList& params) {
  QStringList parts;
  for (const char* p : prefixes) {
    const cards::KeyRange r = cards::prefixRange(QString::fromLatin1(p));
    parts << QString("(%1 >= ? AND %1 < ?)").arg(column);
    params << r.lo << r.hi;
  }
  return "(" + parts.join(" OR ") + ")";
}

// The value of the digits an account begins with ("10200" 10200, "1020A" 1020).
qint64 leadingDigits(const QString& konto) {
  qint64 v = 0;
  for (QChar c : konto) {
    if (!c.isDigit() || v > 1'000'000'000'000LL) break;
    v = v * 10 + c.digitValue();
  }
  return v;
}

ResultOf<BankGrid> bankView(const QSqlDatabase& db, const BankPeriod& p, const std::vector<BankAccount>& accounts) {
  const Dialect& d = Dialect::of(db);
  QVariantList params;
  const QString where = prefixRanges("nalKonto", kBankPrefixes, params) + " AND nalDatum >= ? AND nalDatum <= ?";
  params << value::dateToDb(p.od) << value::dateToDb(p.doo);
  const QString sql =
      QString("SELECT s.nalKonto, %1, %2 FROM (SELECT nalKonto, %3 AS dolzi, %4 AS pobaruva FROM dNalog WHERE %5 "
              "GROUP BY nalKonto) s")
          .arg(d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), d.rawSum("nalDolzi"), d.rawSum("nalPobaruva"),
               where);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  QHash<QString, Money> saldo;
  while (q.next()) saldo.insert(q.value(0).toString().trimmed(), Money::fromDb(q.value(1)) - Money::fromDb(q.value(2)));

  BankGrid g;
  g.view = BankView::Banka;
  g.rows.reserve(accounts.size());
  for (const BankAccount& a : accounts) {
    BankRow row;
    row[0] = QString::number(g.rows.size() + 1);
    row[1] = a.naziv;
    row[2] = a.konto;
    row[3] = row[4] = row[5] = row[6] = "0";
    // An account without lines in the period keeps its "0"; one whose lines
    // cancel out shows 0.00.
    if (auto it = saldo.constFind(a.konto.trimmed()); it != saldo.constEnd()) {
      const Money eur = euroOf(*it, p.kurs);
      row[3] = value::amount(*it);
      row[4] = value::amount(eur);
      g.mkd += *it;
      g.eur += eur;
    }
    g.rows.push_back(std::move(row));
  }
  return ResultOf<BankGrid>::okWith(std::move(g));
}

// The receivables or the liabilities: one row per account and partner
// whose balance in the period is not 0, listing the partner's open
// documents and their due dates.
ResultOf<BankGrid> partnerView(const QSqlDatabase& db, BankView view, const BankPeriod& p) {
  const Dialect& d = Dialect::of(db);
  QVariantList params;
  const QString ranges = view == BankView::Pobaruvanja ? prefixRanges("n.nalKonto", kPobaruvanjaPrefixes, params)
                                                       : prefixRanges("n.nalKonto", kDolgoviPrefixes, params);
  params << value::dateToDb(p.od) << value::dateToDb(p.doo);
  // The lines of one document follow each other (by document, then due
  // date, within the account and the partner); a missing due date comes
  // first on every engine.
  const QString sql =
      QString(
          "SELECT s.nalKonto, s.nalPartner, s.dokument, s.nalDatDos, s.dobIme1, %1, %2 FROM ("
          "SELECT n.nalKonto, n.nalPartner, COALESCE(n.nalDokument, '') AS dokument, n.nalDatDos, k.dobIme1, "
          "%3 AS dolzi, %4 AS pobaruva FROM dNalog n INNER JOIN dDobkup k ON k.dobKluc = n.nalPartner "
          "WHERE %5 AND n.nalDatum >= ? AND n.nalDatum <= ? "
          "GROUP BY n.nalKonto, n.nalPartner, COALESCE(n.nalDokument, ''), n.nalDatDos, k.dobIme1) s "
          "ORDER BY s.nalKonto, s.nalPartner, s.dokument, CASE WHEN s.nalDatDos IS NULL THEN 0 ELSE 1 END, "
          "s.nalDatDos")
          .arg(d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), d.rawSum("n.nalDolzi"),
               d.rawSum("n.nalPobaruva"), ranges);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;

  const bool receivables = view == BankView::Pobaruvanja;
  BankGrid g;
  g.view = view;
  // The current group (account and partner) and its current document.
  bool inGroup = false;
  QString konto, ime;
  qint64 partner = 0;
  Money groupMkd, groupEur;
  QString dokumenti, datumi;
  QString dokument;  // twenty characters
  QString datDos;
  Money dokSaldo;
  auto closeDocument = [&] {
    if (receivables ? dokSaldo.raw() > 0 : dokSaldo.raw() < 0) {
      dokumenti += dokument.trimmed() + "; ";
      datumi += datDos + "; ";
    }
    dokSaldo = Money();
  };
  auto closeGroup = [&] {
    closeDocument();
    if (!groupMkd.isZero()) {
      // A balance without an open document (an advance) names its last document.
      if (dokumenti.isEmpty()) {
        dokumenti = dokument.trimmed() + "; ";
        datumi = datDos + "; ";
      }
      BankRow row;
      row[0] = QString::number(g.rows.size() + 1);
      row[1] = ime;
      row[2] = konto + " " + QString::number(partner);
      row[3] = dokumenti;
      row[4] = datumi;
      row[5] = value::amount(groupMkd);
      row[6] = value::amount(groupEur);
      g.rows.push_back(std::move(row));
    }
    groupMkd = groupEur = Money();
    dokumenti.clear();
    datumi.clear();
  };
  while (q.next()) {
    const QString rowKonto = fitted(q.value(0).toString(), kKontoChars);
    const qint64 rowPartner = q.value(1).toLongLong();
    if (inGroup && (rowKonto != konto || rowPartner != partner)) {
      closeGroup();
      // A document never spans two groups.
      dokument.clear();
    }
    inGroup = true;
    konto = rowKonto;
    partner = rowPartner;
    ime = q.value(4).toString();
    const QString rowDokument = fitted(q.value(2).toString(), kDokumentChars);
    if (rowDokument != dokument) closeDocument();
    dokument = rowDokument;
    datDos = value::date(value::dateFromDb(q.value(3)));
    const Money saldo = Money::fromDb(q.value(5)) - Money::fromDb(q.value(6));
    const Money eur = euroOf(saldo, p.kurs);
    dokSaldo += saldo;
    groupMkd += saldo;
    groupEur += eur;
    g.mkd += saldo;
    g.eur += eur;
  }
  if (inGroup) closeGroup();
  return ResultOf<BankGrid>::okWith(std::move(g));
}

const BankExport kExports[] = {
    {"MIS - Bank Balance: ", "MISBankBalance.xlsx", "Uspesen zapis na MIS - Bank Balance", 5},
    {"MIS - Receivables: ", "MISReceivables.xlsx", "Uspesen zapis na MIS - Receivables", 7},
    {"MIS - Liabilities: ", "MISLiabilities.xlsx", "Uspesen zapis na MIS - Liabilities", 7},
};

}  // namespace

BankRow bankTitles(BankView view) {
  if (view == BankView::Banka)
    return {" # ", "Bank", "Bank details", "Actual Balance MKD", "Actual Balance EUR", "", "", ""};
  const bool r = view == BankView::Pobaruvanja;
  return {" # ",
          "Client",
          " Code",
          " Basis",
          " Date",
          r ? "Receiv. Amount MKD" : "Liabil. Amount MKD",
          r ? "Receiv. Amount EUR" : "Liabil. Amount EUR",
          ""};
}

std::optional<double> readKurs(const QString& text) {
  const std::optional<double> k = value::readNumber(text);
  if (!k || *k == 0 || !Money::fromDenars(1).dividedBy(*k)) return std::nullopt;
  return k;
}

Money euroOf(Money denars, double kurs) {
  // One rounding, straight to the cent: the hundredths of the quotient are
  // worked out exactly to the ten-thousandth, a half to the even one.
  const std::optional<Money> hundredths = denars.dividedBy(kurs * 100);
  return hundredths ? *hundredths * 100 : Money::overflow();
}

ResultOf<std::vector<BankAccount>> readBankAccounts(const QSqlDatabase& db) {
  QVariantList params;
  const QString sql =
      "SELECT kplKonto, kplNaziv FROM dKplan WHERE " + prefixRanges("kplKonto", kBankPrefixes, params) + " ORDER BY kplKonto";
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<BankAccount> out;
  while (q.next()) {
    const QString konto = q.value(0).toString();
    // 1000, 1020 and 1030 themselves are the synthetic accounts, never listed.
    if (leadingDigits(konto) <= 1030) continue;
    out.push_back({fitted(konto, kKontoChars), fitted(q.value(1).toString(), kNazivChars)});
  }
  return ResultOf<std::vector<BankAccount>>::okWith(std::move(out));
}

ResultOf<BankGrid> readBankView(const QSqlDatabase& db, BankView view, const BankPeriod& p,
                                const std::vector<BankAccount>& accounts) {
  if (view == BankView::Banka) return bankView(db, p, accounts);
  return partnerView(db, view, p);
}

// ---- the workbook ---------------------------------------------------------------------

const BankExport& bankExport(BankView view) { return kExports[static_cast<int>(view)]; }

QString bankExportTitle(const QString& path) { return "na " + QDir::toNativeSeparators(path); }

QString bankWorkbookPath(BankView view) { return QDir(localFolder()).filePath(bankExport(view).file); }

Result writeBankWorkbook(const QString& path, const BankSheet& sheet) {
  auto failed = [&](const QString& why) {
    return Result::refused(QString("Neuspesen zapis na %1: %2").arg(QDir::toNativeSeparators(path), why))
        .shownAs(MsgIcon::Critical);
  };
  const QFileInfo target(path);
  if (!QDir().mkpath(target.absolutePath())) return failed("papkata ne moze da se napravi");
  if (target.isDir()) return failed("na toa mesto ima papka");
  // The workbook is written beside the file, then put in its place.
  const QString part = target.absoluteFilePath() + ".part";
  const QByteArray partName = QFile::encodeName(part);
  lxw_workbook* wb = workbook_new(partName.constData());
  if (!wb) return failed("datotekata ne moze da se napravi");
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
  lxw_error err = ws ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
  auto put = [&](int row, int col, const QString& text) {
    if (err != LXW_NO_ERROR || text.isEmpty()) return;
    err = worksheet_write_string(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                 text.toUtf8().constData(), nullptr);
  };
  const BankExport& e = bankExport(sheet.grid.view);
  put(0, 0, sheet.firma);
  put(0, 4, "po kurs: " + sheet.kurs);
  put(2, 2, e.heading + sheet.datPoc + " - " + sheet.datZav);
  const BankRow titles = bankTitles(sheet.grid.view);
  for (int c = 0; c < e.columns; ++c) put(4, c, titles[c]);
  int r = 5;
  for (const BankRow& row : sheet.grid.rows) {
    for (int c = 0; c < e.columns; ++c) put(r, c, row[c]);
    ++r;
  }
  const lxw_error closed = workbook_close(wb);  // frees the workbook whatever it returns
  if (err == LXW_NO_ERROR) err = closed;
  if (err != LXW_NO_ERROR) {
    QFile::remove(part);
    return failed(QString::fromUtf8(lxw_strerror(err)));
  }
  if (std::rename(partName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(part);
    return failed(why);
  }
  return Result::ok();
}

}  // namespace dx::ledger
