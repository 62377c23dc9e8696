#include "othertax/core/review_prints.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/value.h"
#include "othertax/core/orders.h"
#include "payroll/core/company_data.h"

namespace dx::othertax {

namespace {

const char* kPeriodOf = "{pdIsplata.PDdatum} >= {Naslov.Datum1} and {pdIsplata.PDdatum} <= {Naslov.Datum2}";

// The Naslov columns of the three reports.
report::Params reportParams(const ReportBoxes& b) {
  return {{"Datum1", b.od},
          {"Datum2", b.doo},
          {"Broj1", b.vid},
          {"Tekst1", QString::number(b.obvrznik)},
          {"Tekst2", b.opis},
          {"Tekst3", b.opisName}};
}

QString pregledFormula(const ReportBoxes& b) {
  QStringList parts;
  if (b.obvrznik > 0) parts << "{pdIsplata.PDobvrznik} = {Naslov.Tekst1}";
  if (b.vid > 0) parts << "{pdIsplata.PDvid} = {Naslov.Broj1}";
  parts << QString::fromLatin1(kPeriodOf);
  if (!b.opis.isEmpty()) parts << "{pdIsplata.PDZaSto} = {Naslov.Tekst2}";
  return parts.join(" and ");
}

void replaceParam(report::Params& ps, const QString& column, const report::Param& by) {
  for (report::Param& p : ps)
    if (p.column == column) p = by;
}

// The payer: the company's payroll data (never partner 1), its first
// account and that account's bank.
struct OwnRow {
  QString name, account, taxNumber, bankName = " ";
  qint64 bank = 0;
};
ResultOf<OwnRow> ownRow(const QSqlDatabase& db) {
  ResultOf<payroll::CompanyContact> c = payroll::readCompanyContact(db);
  if (!c) return Result(c);
  OwnRow o;
  o.name = c.value.naziv;
  o.bank = c.value.banke[0];
  o.account = c.value.smetki[0];
  o.taxNumber = c.value.edb;
  if (c.value.prvaBanka) o.bankName = *c.value.prvaBanka;
  return ResultOf<OwnRow>::okWith(o);
}

OrderBoxes boxesOf(const PickedPayment& p) {
  OrderBoxes b;
  b.net = p.neto;
  b.tax = p.personalec;
  b.date = p.datum;
  b.purpose = p.opis;
  b.taxpayer = p.imePrezime;
  b.account = p.smetka;
  b.municipality = p.opstina;
  b.code30 = p.sifra30;
  b.account50 = p.uplatna;
  b.revenue = p.prihodna;
  return b;
}

}  // namespace

report::Launch reviewReport(ReviewReport which, const ReportBoxes& b) {
  const QString company = report::companyData(), naslov = report::parameterData();
  report::Launch l;
  l.naslov = reportParams(b);
  switch (which) {
    case ReviewReport::Pregled:
      l = report::Launch::forSession(kReviewTemplate);
      l.dataFiles = {company, company, naslov, company};
      l.sortFields = {"+{pdIsplata.PDZaSto}", "+{pdIsplata.PDobvrznik}", "+{pdIsplata.PDdatum}", ""};
      l.formula = pregledFormula(b);
      break;
    case ReviewReport::PddGi:
      l = report::Launch::forSession(kGiTemplate);
      l.dataFiles = {company, company, company, naslov};
      l.sortFields = {"+{pdIsplata.PDvid}", "+{pdIsplata.PDobvrznik}", "", ""};
      l.formula = QString::fromLatin1(kPeriodOf) + " and {pdObvrznik.pdObvDelEdinica} <> 99";
      break;
    case ReviewReport::Potvrda:
      l = report::Launch::forSession(kCertificateTemplate);
      l.dataFiles = {company, company, naslov, ""};
      l.sortFields = {"+{PDisplata.PDobvrznik}", "+{PDisplata.PDvid}", "", ""};
      l.formula = QString(b.obvrznik > 0 ? "{PDisplata.PDobvrznik} = {Naslov.Tekst1} and " : "") +
                  "{PDisplata.PDdatum} >= {Naslov.Datum1} and {PDisplata.PDdatum} <= {Naslov.Datum2}";
      break;
  }
  l.naslov = reportParams(b);
  return l;
}

report::Launch journalPrint(const QString& vid, qint64 broj, const QDate& doo) {
  report::Launch l = report::Launch::forSession(kJournalTemplate);
  l.dataFiles = {report::companyData(), report::companyData(), report::companyData(), report::parameterData()};
  l.sortFields[0] = "+{Dnalog.nalStavka}";
  l.formula = "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}";
  l.naslov = report::Params{{"Datum1", doo}, {"Tekst1", vid}, {"Broj1", broj}};
  l.destination = report::kPrinter;
  l.copies = 1;
  return l;
}

report::Params pickedPp30(const PickedPayment& p, const QString& bankName) {
  OrderBoxes b = boxesOf(p);
  b.purpose = p.zaStoOpis;
  fillBlankCodes30(b);
  report::Params ps = pp30Params(b, bankName);
  // The review prints the net as the pick shows it, and the taxpayer's
  // account as the pick's label holds it.
  replaceParam(ps, "Iznos1", {"Iznos1", p.neto});
  replaceParam(ps, "Tekst7", {"Tekst7", p.smetka});
  return ps;
}

report::Params pickedPp50(const PickedPayment& p) {
  OrderBoxes b = boxesOf(p);
  fillBlankCodes50(b);
  report::Params ps = pp50Params(b);
  // The tax in whole denars, a half to the even one.
  replaceParam(ps, "Iznos1", {"Iznos1", p.personalec.roundHalfEven(0)});
  return ps;
}

ResultOf<std::vector<report::Params>> pp30SumRows(const QSqlDatabase& db, const LastSearch& last,
                                                  const PickedPayment& p) {
  ResultOf<OwnRow> own = ownRow(db);
  if (!own) return own;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT o.PDobvIme, o.PDobvPrezime, o.PDobvTekovna, b.banIme, i.pdNeto FROM pdIsplata i "
                     "JOIN PDobvrznik o ON o.pdObvKluc = i.pdObvrznik JOIN dBanka b ON b.banKluc = o.pdobvBanka "
                     "WHERE i.pdDatum >= ? AND i.pdDatum <= ? AND i.pdZaSto = ? AND i.pdNeto > 0 "
                     "ORDER BY o.PDobvPrezime, o.PDobvIme, i.pdObvrznik, i.pdDatum",
                     {value::dateToDb(last.filter.od), value::dateToDb(last.filter.doo), p.zaSto},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<report::Params> rows;
  const QString period = QString("za: %1 / %2").arg(p.datum.month()).arg(p.datum.year());
  while (q.next()) {
    const QString bank = q.value(3).toString();
    rows.push_back({{"Stavka", static_cast<qint64>(rows.size() + 1)},
                    {"Tekst1", " "},
                    {"Tekst2", p.zaStoOpis},
                    {"Tekst3", period},
                    {"Tekst4", q.value(0).toString() + " " + q.value(1).toString()},
                    {"Tekst5", " "},
                    {"Tekst6", bank.isEmpty() ? QString(" ") : bank},
                    {"Tekst7", q.value(2).toString()},
                    {"Tekst8", own.value.name},
                    {"Tekst9", own.value.account},
                    {"Tekst10", own.value.bankName},
                    {"Iznos1", Money::fromDb(q.value(4)).roundKeepingHalf()},
                    {"Broj1", 0},
                    {"Broj2", own.value.bank}});
  }
  return ResultOf<std::vector<report::Params>>::okWith(std::move(rows));
}

ResultOf<std::vector<report::Params>> pp50SumRows(const QSqlDatabase& db, const LastSearch& last, qint64 vidBox,
                                                  const QDate& datPocBox, QString* uplatna, QString* prihodna) {
  if (vidBox <= 0) return Result::refused(kMsgPp50NoKind, "txtVid").shownAs(MsgIcon::Information);
  ResultOf<OwnRow> own = ownRow(db);
  if (!own) return own;
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT pdVidUplata, pdVidPrihodna FROM PDvidIsplata WHERE PDvidKluc = ?", {vidBox},
                     kTitleGreskaCitanje);
      !r)
    return r;
  if (q.next()) {
    *uplatna = q.value(0).toString();
    *prihodna = q.value(1).toString();
  }
  std::vector<report::Params> rows;
  const Money tax = last.totals.persDanok;
  if (!(tax > Money())) return ResultOf<std::vector<report::Params>>::okWith(std::move(rows));
  auto number = [](const QString& s) {
    const double v = s.trimmed().toDouble();
    return v > 0 ? v : 0.0;
  };
  const bool account = number(*uplatna) > 0;
  const QString reference = QString("%1%2-%3-%4-00")
                                .arg(datPocBox.month(), 2, 10, QChar('0'))
                                .arg(datPocBox.year() % 100, 2, 10, QChar('0'))
                                .arg(last.totals.rows)
                                .arg(last.totals.neto.roundHalfEven(0).wholeDenars());
  rows.push_back({{"Stavka", 185},
                  {"Tekst1", own.value.name},
                  {"Tekst2", own.value.bankName},
                  {"Tekst3", own.value.account},
                  {"Tekst4", own.value.taxNumber},
                  {"Tekst5", reference},
                  {"Tekst6", "Personalen danok"},
                  {"Tekst7", vidBox == 8 ? "po dogovor za delo" : " "},
                  {"Tekst8", "Trezorska smetka"},
                  {"Tekst9", " NBRM"},
                  {"Tekst10", kTreasuryAccount},
                  {"Iznos1", tax.roundHalfEven(0)},
                  {"Broj1", account ? number(uplatna->left(3)) : 0.0},
                  {"Broj2", 185},
                  {"Broj3", account ? number(uplatna->right(5)) : 0.0},
                  {"Broj4", number(*prihodna)}});
  return ResultOf<std::vector<report::Params>>::okWith(std::move(rows));
}

}  // namespace dx::othertax
