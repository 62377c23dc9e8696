#include "finance/yearend/core/closing.h"

#include <QSqlQuery>

#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/yearend/core/rules.h"

namespace dx::yearend {

namespace {

// An account as the closing compares and writes it: without its trailing
// blanks.
QString closingAccount(const QString& konto) { return value::withoutTrailingBlanks(konto); }

Money percentWhole(Money amount, double rate) {
  const std::optional<Money> m = amount.timesRatio(rate, 1, 100, 0);
  return m ? *m : Money::overflow();
}

}  // namespace

ClosingTotals closingTotals(const std::vector<ClosingRow>& rows, TaxBase base, double rate) {
  ClosingTotals t;
  for (const ClosingRow& r : rows) {
    const QString k = closingAccount(r.konto);
    if (k.startsWith('4')) t.s4 += r.dolzi - r.pobaruva;
    if (k.startsWith('7')) {
      t.s7 += r.pobaruva - r.dolzi;
      t.v += r.pobaruva;
    }
    if (k == "44210") t.b += r.dolzi - r.pobaruva;
    // Half of each row, to whole denars on its own.
    if (k == "44020" || k == "44030") t.b += (r.dolzi - r.pobaruva).timesRatio(1, 1, 2, 0).value_or(Money::overflow());
  }
  t.r = t.s7 - t.s4;
  if (base == TaxBase::Profit) {
    t.t = percentWhole(t.r, rate);
  } else {
    const std::optional<Money> m = t.v.timesRatio(rate, 1, 100, 4);
    t.t = m ? *m : Money::overflow();
  }
  t.t2 = percentWhole(t.b, rate);
  return t;
}

std::vector<finance::JournalLine> closingLines(const std::vector<ClosingRow>& rows,
                                               const std::map<QString, QString>& names, const ClosingRequest& c) {
  const ClosingTotals t = closingTotals(rows, c.base, c.rate);
  const QString year = QString::number(c.datum.year()).rightJustified(4, '0');
  std::vector<finance::JournalLine> out;
  auto add = [&](qint64 stavka, const char* konto, Money dolzi, Money pobaruva, const char* opis) {
    finance::JournalLine l;
    l.stavka = stavka;
    l.datum = l.datIzd = l.datDos = c.datum;
    l.konto = QString::fromLatin1(konto);
    l.partner = 1;
    l.patnik = 0;
    l.dokument = "Zav.Presm. " + year;
    l.opis = QString::fromLatin1(opis);
    l.dolzi = dolzi;
    l.pobaruva = pobaruva;
    out.push_back(std::move(l));
  };
  const Money zero;
  const char* closing4 = "Zavr{na presmetka - zatvarawe klasa 4";
  const char* closing7 = "Zavr{na presmetka - zatvarawe klasa 7";
  if (!t.s4.isZero()) add(1, "49000", t.s4, zero, closing4);
  qint64 n = 1;
  for (const ClosingRow& r : rows) {
    finance::JournalLine l;
    l.stavka = ++n;
    l.datum = l.datIzd = l.datDos = c.datum;
    l.konto = closingAccount(r.konto);
    l.partner = r.partner;
    l.patnik = r.patnik;
    l.dokument = "Zav.Pres. " + year;
    const auto name = names.find(closingAccount(r.konto));
    if (name != names.end()) l.opis = name->second;
    l.dolzi = r.pobaruva;
    l.pobaruva = r.dolzi;
    out.push_back(std::move(l));
  }
  const qint64 k = n;
  if (!t.s7.isZero()) add(k + 2, "79000", zero, t.s7, closing7);
  if (!t.s4.isZero()) {
    add(k + 3, "49000", zero, t.s4, closing7);
    add(k + 4, "79000", t.s4, zero, closing7);
  }
  if (t.r > zero) {
    const Money after = t.r - t.t;
    add(k + 5, "79000", t.r, zero, "Dobivka pred odano~uvawe");
    add(k + 6, "80000", zero, t.r, "Dobivka pred odano~uvawe");
    add(k + 7, "80000", t.r, zero, "Dobivka pred odano~uvawe");
    add(k + 8, "81000", zero, t.t, "Danok");
    add(k + 9, "82000", zero, after, "Dobivka");
    add(k + 10, "82000", after, zero, "Dobivka po odano`uvawe");
    add(k + 11, "95100", zero, after, "Nerasporedena dobivka");
    if (c.base == TaxBase::Profit && t.b > zero) {
      add(k + 12, "81000", t.t2, zero, "Danok dobivka od Reprezent./Sopst.vozilo");
      add(k + 13, "26300", zero, t.t2, "Danok dobivka od Reprezent./Sopst.vozilo");
    }
  } else if (t.r < zero) {
    const Money loss = -t.r;
    add(k + 5, "79000", zero, loss, "Raspored na prihodi");
    add(k + 6, "89000", loss, zero, "Zaguba");
    add(k + 7, "89100", loss, zero, "Zaguba");
    add(k + 8, "89000", zero, loss, "Zaguba");
  }
  return out;
}

ResultOf<std::vector<ClosingRow>> readClosingRows(const QSqlDatabase& db, const QDate& od, const QDate& doo) {
  const Dialect& d = Dialect::of(db);
  const QString sql =
      QString(
          "SELECT nalKonto, nalPartner, nalPatnik, %1, %2 FROM dNalog "
          "WHERE ((nalKonto >= '4' AND nalKonto < '5') OR (nalKonto >= '7' AND nalKonto < '8')) AND %4 >= ? AND %4 <= ? "
          "GROUP BY nalKonto, nalPartner, nalPatnik ORDER BY %3, nalPartner, nalPatnik")
          .arg(d.sumMoney("nalDolzi"), d.sumMoney("nalPobaruva"), d.exactOrderKey("nalKonto"), d.testedOnly("nalDatum"));
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, {value::dateToDb(od), value::dateToDb(doo)}, kTitleGreskaCitanje); !r) return r;
  std::vector<ClosingRow> rows;
  while (q.next())
    rows.push_back(ClosingRow{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                              Money::fromDb(q.value(3)), Money::fromDb(q.value(4))});
  return ResultOf<std::vector<ClosingRow>>::okWith(std::move(rows));
}

QString presetRate(TaxBase base, const QDate& periodEnd) {
  if (base == TaxBase::Revenue) return "1.5";
  return periodEnd.isValid() && periodEnd.year() == 2007 ? "12" : "10";
}

ResultOf<finance::Posted> postClosing(const QSqlDatabase& db, const RightsRow& rights, const ClosingRequest& request) {
  // The kind as every kind is stored: "ZAV  " of the box is the kind "ZAV",
  // which the journal review finds by it.
  ClosingRequest c = request;
  c.vid = storedKind(request.vid);
  finance::Access access{rights, QString::fromLatin1(kRightsField)};
  if (Result r = finance::refuseLevel(access, finance::kLevelAdd, kMsgRuleNoRightWrite); !r) return r;
  ResultOf<finance::Posted> posted;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    CodeCheck kinds;
    kinds.need(codelists::kJournalKinds, c.vid, "txtVidNalog");
    if (Result e = kinds.run(db); !e) return e;
    const ResultOf<bool> exists = finance::isPosted(db, c.vid, c.broj);
    if (!exists) return exists;
    if (exists.value) return Result::refused(kMsgClosingExists, "txtVidNalog").shownAs(MsgIcon::Information);

    ResultOf<std::vector<ClosingRow>> rows = readClosingRows(db, c.od, c.doo);
    if (!rows) return rows;
    std::map<QString, QString> names;
    {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (Result e = run(q, "SELECT kplKonto, kplNaziv FROM dKplan WHERE kplKonto LIKE '4%' OR kplKonto LIKE '7%'",
                         {}, kTitleGreskaCitanje);
          !e)
        return e;
      while (q.next()) names[closingAccount(q.value(0).toString())] = q.value(1).toString();
    }
    finance::Journal j;
    j.vid = c.vid;
    j.broj = c.broj;
    j.datum = c.datum;
    j.lines = closingLines(rows.value, names, c);
    posted = finance::postJournal(db, access, j, finance::PostingRules{});
    return posted;
  });
  if (!r) return r;
  return posted;
}

QString closingMessage(const finance::Posted& p, const ClosingRequest& c) {
  const QString why = p.lines > 0 ? QString()
                                  : QString::fromLatin1(kMsgNothingToClose).arg(value::date(c.od), value::date(c.doo));
  return closingText(kClosingTexts, p.lines, {}, why);
}

}  // namespace dx::yearend

namespace dx::yearend {

QString storedKind(const QString& vid) { return nalog::storedKind(vid); }

report::Launch journalLaunch(const QString& vid, qint64 broj, const QDate& datum) {
  report::Launch l = report::Launch::forSession("j:\\Dizivevaz\\crNalPrikaz.rpt");
  const QString company = report::companyData();
  l.dataFiles = {company, company, company, report::parameterData()};
  l.naslov = report::Params{{"Datum1", datum}, {"Tekst1", storedKind(vid)}, {"Broj1", broj}};
  l.formula = "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} =  {Naslov.Broj1}";
  l.sortFields[0] = "+{Dnalog.nalStavka}";
  return l;
}

}  // namespace dx::yearend
