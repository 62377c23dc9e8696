#include "vat/core/client_import.h"

#include <QFileInfo>
#include <QSqlQuery>

#include "common/core/company_profile.h"
#include "common/core/value.h"
#include "common/core/workbook/cells.h"
#include "common/core/workbook/workbook_cells.h"
#include "vat/core/client_book.h"

namespace dx::vat::client {

using workbook::Workbook;

namespace {

QString impAmountText(Money m, int decimals = 2) {
  return QLocale(QLocale::English).toString(m.toDouble(), 'f', decimals);
}

// R(x): whole denars, a half to the even one.
Money impWhole(Money x) { return x.roundHalfEven(0); }

// The invoice date of column C: characters 1-2 the day, 4-5 the month, 7-10
// the year; a date cell as it is.
QDate impRowDate(const Workbook& wb, int sheet, int row, const char* col) {
  const workbook::Cell& c = wb.cell(sheet, row, col);
  if (c.kind == workbook::CellKind::Number) return workbook::dateFromSerial(c.number);
  const QString t = wb.text(sheet, row, col);
  const QDate d(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt());
  if (t.size() >= 10 && d.isValid()) return d;
  return workbook::dateFromText(t);
}

// The amount of a cell, or the problem named in `problems`.
std::optional<Money> impAmount(const Workbook& wb, int sheet, int row, const char* col, QStringList* problems) {
  const QString why = wb.problem(sheet, row, col);
  std::optional<double> v = wb.number(sheet, row, col);
  std::optional<Money> m = v ? Money::tryFromDouble(*v) : std::nullopt;
  if (why.isEmpty() && m) return m;
  problems->append(QStringLiteral("Red %1: kolona %2 ne e iznos%3")
                       .arg(row)
                       .arg(QString::fromLatin1(col))
                       .arg(why.isEmpty() ? QString() : QStringLiteral(" (") + why + QStringLiteral(")")));
  return std::nullopt;
}

}  // namespace

Layout layoutOf(const QString& profile) {
  if (isProfile(profile, kProfilQelvan) || isProfile(profile, kProfilQuMex)) return Layout::InvoiceRows;
  if (isProfile(profile, kProfilPelmora)) return Layout::InvoiceLines;
  return Layout::None;
}

QString fileListPattern(const QString& profile) {
  return layoutOf(profile) == Layout::InvoiceRows ? QStringLiteral("v*.xls") : QStringLiteral("*.xls");
}

bool foreignWorkbook(const QString& fileName) {
  return QFileInfo(fileName).fileName().trimmed().toUpper().startsWith(QLatin1String("VLEZNI D"));
}

QString ImportRow::key() const { return (broj.trimmed() + "/" + partner.trimmed()).left(20); }

QString ImportRow::column(int col, Layout layout) const {
  switch (col) {
    case 0: return layout == Layout::InvoiceLines ? broj.leftJustified(20, ' ', true) : broj;
    case 1: return datum.toString("dd-MM-yyyy");
    case 2: return partner;
    case 3: return impAmountText(total);
    case 4: return layout == Layout::InvoiceRows ? unit : dospeva.toString("dd-MM-yyyy");
    case 5: return impAmountText(base);
    case 6: return tarifa == 0 ? QString() : QString::number(tarifa);
    case 7: return deviza;
    case 8: return deviza == "MKD" ? QStringLiteral("1") : impAmountText(kurs, 4);
    default: return {};
  }
}

QStringList gridTitles(Layout layout) {
  return {"f-ra broj", " datum",     "D.P.", "iznos+ddv ", layout == Layout::InvoiceRows ? "D.E." : "dospeva",
          "iznos-ddv ", "ddv",       "deviza", "kurs"};
}

ImportRead readInvoiceRows(const Workbook& wb, int sheet, bool domestic, bool foreign) {
  ImportRead out;
  for (int r = 1; r <= wb.lastRow(sheet); ++r) {
    const QString a = wb.text(sheet, r, "A");
    if (a.isEmpty()) break;
    if (a.size() >= 5) continue;
    ImportRow row;
    row.sheetRow = r;
    row.unit = a;
    row.broj = wb.text(sheet, r, "B");
    row.datum = impRowDate(wb, sheet, r, "C");
    row.partner = wb.text(sheet, r, "D");
    const int before = static_cast<int>(out.problems.size());
    if (!row.datum.isValid())
      out.problems << QStringLiteral("Red %1: kolona C ne e datum (%2)").arg(r).arg(wb.text(sheet, r, "C"));
    if (foreign) {
      row.deviza = wb.text(sheet, r, "E").toUpper();
      row.tarifa = static_cast<int>(wb.leadingNumber(sheet, r, "F"));
      std::optional<Money> kurs = impAmount(wb, sheet, r, "G", &out.problems);
      std::optional<Money> base = impAmount(wb, sheet, r, "H", &out.problems);
      std::optional<Money> total = impAmount(wb, sheet, r, "I", &out.problems);
      if (kurs) row.kurs = *kurs;
      if (base) row.base = *base;
      if (total) row.total = *total;
    } else if (domestic) {
      row.tarifa = static_cast<int>(wb.leadingNumber(sheet, r, "E"));
      std::optional<Money> base = impAmount(wb, sheet, r, "G", &out.problems);
      std::optional<Money> total = impAmount(wb, sheet, r, "H", &out.problems);
      if (base) row.base = *base;
      if (total) row.total = *total;
    }
    if (static_cast<int>(out.problems.size()) == before) out.rows.push_back(std::move(row));
  }
  return out;
}

ImportRead readInvoiceLines(const Workbook& wb, int sheet) {
  ImportRead out;
  struct Current {
    QString broj;  // 20 characters
    ImportRow row;
    Money sum, vat;
    Money rate;
    int lines = 0;
    bool bad = false;
  } cur;
  auto flush = [&]() {
    if (cur.lines == 0) return;
    if (!cur.bad) {
      ImportRow row = cur.row;
      row.broj = cur.broj;
      row.base = cur.sum.roundHalfEven(2);
      row.total = cur.sum + cur.vat;
      row.tarifa = cur.rate == Money::fromDenars(18) ? 1 : cur.rate == Money::fromDenars(5) ? 2 : 3;
      row.kurs = Money::fromDenars(1);
      out.rows.push_back(std::move(row));
    }
    cur = Current{};
  };
  for (int r = 2; r <= wb.lastRow(sheet) + 1; ++r) {
    const QString c = wb.text(sheet, r, "C");
    if (c.isEmpty()) break;
    const QString broj = c.leftJustified(20, ' ', true);
    if (cur.lines > 0 && broj != cur.broj) flush();
    cur.broj = broj;
    ++cur.lines;
    const int before = static_cast<int>(out.problems.size());
    ImportRow& row = cur.row;
    row.sheetRow = r;
    row.datum = wb.date(sheet, r, "D");
    row.dospeva = wb.date(sheet, r, "E");
    row.partner = QString::number(static_cast<qint64>(wb.leadingNumber(sheet, r, "F")));
    row.deviza = wb.text(sheet, r, "P").toUpper().left(3);
    std::optional<Money> j = impAmount(wb, sheet, r, "J", &out.problems);
    std::optional<Money> m = impAmount(wb, sheet, r, "M", &out.problems);
    std::optional<Money> n = impAmount(wb, sheet, r, "N", &out.problems);
    if (!row.datum.isValid())
      out.problems << QStringLiteral("Red %1: kolona D ne e datum (%2)").arg(r).arg(wb.text(sheet, r, "D"));
    if (static_cast<int>(out.problems.size()) != before) {
      cur.bad = true;
      continue;
    }
    const Money line = m->times(j->toDouble());
    cur.sum += line;
    cur.rate = *n;
    cur.vat += line.timesPercent(Percent::fromDouble(n->toDouble()));
  }
  flush();
  return out;
}

namespace {

Result impRecognise(const Workbook& wb, int sheet, Layout layout, bool foreign) {
  using workbook::Holds;
  using workbook::RowIs;
  using workbook::col;
  const workbook::SheetOfWorkbook cells(wb, sheet);
  // An invoice a row: its number, date and supplier, then the tariff, the
  // base and the total (of a foreign one its currency and rate before).
  static const workbook::SheetLayout kDomestic{
      QStringLiteral("vlezni fakturi - doma{ni"),
      {{'B', Holds::Text}, {'C', Holds::Date}, {'D', Holds::Whole}, {'E', Holds::WholeOrEmpty}, {'G', Holds::Number},
       {'H', Holds::Number}}};
  static const workbook::SheetLayout kForeign{
      QStringLiteral("vlezni fakturi - devizni"),
      {{'B', Holds::Text}, {'C', Holds::Date}, {'D', Holds::Whole}, {'E', Holds::Currency}, {'G', Holds::Number},
       {'H', Holds::Number}, {'I', Holds::Number}}};
  // A line an invoice's row: number, date, due date, supplier, quantity,
  // price and rate.
  static const workbook::SheetLayout kLines{
      QStringLiteral("vlezni fakturi"),
      {{'C', Holds::Text}, {'D', Holds::Date}, {'F', Holds::Whole}, {'J', Holds::Number}, {'M', Holds::Number},
       {'N', Holds::Number}}};
  if (layout == Layout::InvoiceLines)
    return workbook::recogniseSheet(cells, kLines, 2, [&](int r) {
      return cells.text(r, col('C')).isEmpty() ? RowIs::End : RowIs::Data;
    });
  return workbook::recogniseSheet(cells, foreign ? kForeign : kDomestic, 1, [&](int r) {
    const QString a = cells.text(r, col('A'));
    if (a.isEmpty()) return RowIs::End;
    return a.size() >= 5 ? RowIs::Skip : RowIs::Data;
  });
}

}  // namespace

ResultOf<ImportRead> readSheet(const Workbook& wb, int sheet, Layout layout, bool domestic, bool foreign) {
  if (sheet < 0 || sheet >= wb.sheetCount())
    return Result::refused(QString::fromUtf8(workbook::kMsgNoSuchSheet)).shownAs(MsgIcon::Information);
  switch (layout) {
    case Layout::InvoiceRows:
      if (!domestic && !foreign) return Result::refused(kMsgOdberiVid, "chkDoma").shownAs(MsgIcon::Information);
      if (Result x = impRecognise(wb, sheet, layout, foreign); !x) return x;
      return ResultOf<ImportRead>::okWith(readInvoiceRows(wb, sheet, domestic, foreign));
    case Layout::InvoiceLines:
      if (Result x = impRecognise(wb, sheet, layout, false); !x) return x;
      return ResultOf<ImportRead>::okWith(readInvoiceLines(wb, sheet));
    default: return ResultOf<ImportRead>::okWith(ImportRead{});
  }
}

ResultOf<ImportRead> readSheetOf(const Workbook& wb, int sheet, const QString& profile, bool domestic, bool foreign) {
  const Layout layout = layoutOf(profile);
  if (layout != Layout::None) return readSheet(wb, sheet, layout, domestic, foreign);
  ImportRead none;
  none.nothingRead = profileReadsNothing(profile, {kProfilQelvan, kProfilQuMex, kProfilPelmora});
  return ResultOf<ImportRead>::okWith(std::move(none));
}

ResultOf<StepOutcome> ImportStepper::next(const QSqlDatabase& db, Side side, const QString& profile,
                                          const AskRate& askRate) {
  StepOutcome out;
  const bool rowsLayout = layoutOf(profile) == Layout::InvoiceRows;
  while (true) {
    if (tekoven_ >= brojRedovi()) {
      if (tekoven_ == brojRedovi()) ++tekoven_;
      out.finished = true;
      out.messages << closing();
      return ResultOf<StepOutcome>::okWith(out);
    }
    const int first = tekoven_++;
    const ImportRow& row = rows_[first];
    TakenInvoice t;
    t.firstRow = t.lastRow = first + 1;
    t.orgBroj = row.broj.trimmed().left(20);
    t.fraBroj = row.key();
    t.fraDatum = row.datum;
    t.fraDospeva = rowsLayout ? row.datum : row.dospeva;
    t.partner = row.partner;
    t.deviza = row.deviza.trimmed().toUpper();
    t.kontoVk = side == Side::Izlezni ? QStringLiteral("12000") : QStringLiteral("22000");
    t.kurs = Money::fromDenars(1);
    // Every following row of the same key belongs to the invoice.
    int last = first;
    while (last + 1 < brojRedovi() && rows_[last + 1].key() == t.fraBroj) ++last;
    tekoven_ = last + 1;
    t.lastRow = last + 1;

    ResultOf<qint64> booked = entryOfInvoice(db, t.fraBroj);
    if (!booked) return booked;
    if (booked.value > 0) {
      out.messages << QString::fromUtf8(kMsgVekePrevzemena) + QString::number(booked.value);
      passed_ << QString(kNoteBooked).arg(t.fraBroj).arg(booked.value);
      continue;
    }

    const bool foreign = t.deviza != QLatin1String("MKD");
    if (foreign) {
      t.kontoVk = kKontoDevizni;
      t.kurs = row.kurs;
      if (t.kurs < Money::fromDenars(20)) {
        std::optional<Money> answer;
        const QString prompt = QString::fromUtf8(kMsgKursPrasanje) + t.deviza + kMsgKursZaFaktura + t.fraBroj;
        for (int i = 0; i < 3 && !answer; ++i) {
          std::optional<QString> typed = askRate ? askRate(prompt) : std::nullopt;
          if (!typed) break;
          std::optional<Money> m = Money::parse(typed->trimmed().replace(',', '.'));
          if (m && *m > Money()) answer = m;
        }
        if (!answer) {
          out.messages << QString::fromUtf8(kMsgBezKurs) + t.fraBroj;
          passed_ << QString(kNoteNoRate).arg(t.fraBroj);
          continue;
        }
        t.kurs = *answer;
      }
    }
    const double k = t.kurs.toDouble();
    for (int i = first; i <= last; ++i) {
      const ImportRow& r = rows_[i];
      if (foreign) t.devizenIznos += r.total;
      t.iznosVk += impWhole(r.total.times(k));
      const Money b = impWhole(r.base.times(k));
      t.iznos1 += b;
      if (r.tarifa == 1) t.osnov18 += b;
      else if (r.tarifa == 2) t.osnov5 += b;
      else if (r.tarifa == 3) t.osnov0 += b;
    }
    t.ddv18 = impWhole(t.osnov18.timesPercent(Percent::whole(18)));
    t.ddv5 = impWhole(t.osnov5.timesPercent(Percent::whole(5)));
    // An invoice of no amount is passed over.
    if (t.iznosVk.isZero()) {
      passed_ << QString(kNoteNoAmount).arg(t.fraBroj);
      continue;
    }

    QSqlQuery q(db);
    if (Result r = run(q, "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?",
                       {static_cast<qint64>(workbook::leadingNumberOf(t.partner))}, kTitleGreskaCitanje);
        !r)
      return r;
    if (q.next()) t.partnerIme = q.value(0).toString();
    else out.messages << kMsgNemaPartner;
    if (rowsLayout) {
      t.patnik = static_cast<qint64>(workbook::leadingNumberOf(row.unit));
      QSqlQuery u(db);
      if (Result r = run(u, "SELECT patIme FROM dPatnik WHERE patKluc = ?", {t.patnik}, kTitleGreskaCitanje); !r)
        return r;
      if (u.next()) t.patnikIme = u.value(0).toString();
      else out.messages << kMsgNemaEdinica;
    }
    out.taken = t;
    ++taken_;
    return ResultOf<StepOutcome>::okWith(out);
  }
}

QString ImportStepper::closing() const {
  QStringList notes = problems_;
  notes += passed_;
  // A sheet of no invoice and no row it could not read: said so, or that
  // the company's profile reads none.
  const bool none = rows_.empty() && problems_.isEmpty();
  const QString why = !nothingRead_.isEmpty() ? nothingRead_ : QString::fromLatin1(kNoteNoInvoices);
  return closingText(kClientClosing, taken_, notes, none ? why : QString());
}

}  // namespace dx::vat::client
