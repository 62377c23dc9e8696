#include "finance/openitems/core/statement.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/own_company.h"
#include "common/core/value.h"

namespace dx::openitems {

const Account* StatementLists::account(const QString& konto) const {
  auto it = konta.constFind(konto);
  return it == konta.constEnd() ? nullptr : &*it;
}

std::optional<std::pair<QString, QString>> StatementLists::deviza(const QString& kluc) const {
  const QString k = kluc.toUpper();
  auto it = devizi.constFind(k);
  if (it == devizi.constEnd()) return std::nullopt;
  return std::pair{devKluc.value(k), *it};
}

namespace {

constexpr const char* kPartnerColumns = "dobKluc, dobIme1, dobAdresa, dobPtt, dobMesto, dobTelefon, dobDanBroj, dobEmail";

PartnerRow partnerRow(const QSqlQuery& q) {
  return PartnerRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(),   q.value(5).toString(), q.value(6).toString(), q.value(7).toString()};
}

}  // namespace

ResultOf<std::optional<PartnerRow>> readOwnRow(const QSqlDatabase& company) {
  QSqlQuery q(company);
  q.setForwardOnly(true);
  if (Result r = run(q, QString("SELECT %1 FROM dDobkup WHERE dobKluc = ?").arg(kPartnerColumns),
                     {kOwnCompanyPartner}, kTitleGreskaCitanje);
      !r)
    return r;
  std::optional<PartnerRow> own;
  if (q.next()) own = partnerRow(q);
  return ResultOf<std::optional<PartnerRow>>::okWith(std::move(own));
}

ResultOf<StatementLists> readStatementLists(const QSqlDatabase& company) {
  StatementLists l;
  QSqlQuery q(company);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT kplKonto, kplNaziv, kplPartner, kplDevizno, kplKnizi FROM dKplan", {},
                     kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) {
    Account a{q.value(0).toString(), q.value(1).toString(), value::yesNoFromDb(q.value(2)),
              value::yesNoFromDb(q.value(3)), value::yesNoFromDb(q.value(4))};
    l.konta.insert(a.konto, a);
  }
  if (Result r = run(q, "SELECT devKluc, devNaziv FROM dDevizi", {}, kTitleGreskaCitanje); !r) return r;
  while (q.next()) {
    const QString k = q.value(0).toString();
    l.devizi.insert(k.toUpper(), q.value(1).toString());
    l.devKluc.insert(k.toUpper(), k);
  }
  return ResultOf<StatementLists>::okWith(std::move(l));
}

std::optional<Selection> statementSelection(const StatementBoxes& b, const StatementLists& lists) {
  Selection s;
  s.konto = b.konto;
  s.od = value::readDate(b.datPoc);
  s.doo = value::readDate(b.datZav);
  if (!s.od.isValid() || !s.doo.isValid()) return std::nullopt;
  const QString sif = b.sifDob.trimmed();
  const std::optional<qint64> partner = sif.isEmpty() ? std::optional<qint64>(0) : value::readWhole(sif);
  if (!partner || *partner < 0) return std::nullopt;
  s.partner = *partner;
  if (!b.deviza.isEmpty()) {
    const auto d = lists.deviza(b.deviza);
    s.deviza = d ? d->first : b.deviza;
  }
  s.period = b.dosp ? PeriodTest::BookedDue : PeriodTest::Booked;
  return s;
}

Rules statementRules(const StatementBoxes& b) { return Rules::statement(b.devizi, b.salda); }

report::Params letterhead(const std::optional<PartnerRow>& own) {
  const PartnerRow o = own.value_or(PartnerRow{});
  return {{"Tekst10", o.ime1},
          {"Tekst11", ("ul. " + o.adresa.trimmed()).left(70)},
          {"Tekst12", o.ptt.trimmed() + " " + o.mesto.trimmed() + "   Tel: " + o.telefon},
          {"Tekst13", "EDB: " + o.danBroj.trimmed()},
          {"Tekst15", o.email.trimmed()}};
}

report::Params statementNaslov(const StatementHeader& h, const std::optional<PartnerRow>& own) {
  const StatementBoxes& b = h.boxes;
  QString deviza = b.deviza;
  if (deviza.isEmpty()) deviza = b.devizi ? "site" : " ";
  report::Params p{{"Datum1", value::readDate(b.datPoc)},
                   {"Datum2", value::readDate(b.datZav)},
                   {"Tekst1", b.konto},
                   {"Tekst2", deviza},
                   {"Tekst3", " "},
                   {"Tekst4", " "},
                   {"Tekst5", h.imeDob},
                   {"Tekst6", h.imeKonto},
                   {"Tekst7", "site dokumenti"},
                   {"Broj1", value::leadingWhole(b.sifDob)},
                   {"Broj2", 0},
                   {"Broj3", 0},
                   {"Broj4", 0},
                   {"Broj5", h.godina},
                   {"Broj6", 0},
                   {"Broj7", b.devizi ? 0 : 1}};
  for (report::Param& x : letterhead(own)) p.push_back(std::move(x));
  return p;
}

report::Launch statementLaunch(StatementPrint p, const StatementHeader& h, const std::optional<PartnerRow>& own) {
  const bool statement = p == StatementPrint::BezPatnik || p == StatementPrint::SoPatnik;
  const char* tpl = p == StatementPrint::BezPatnik      ? "J:\\Dizivevaz\\crIOS.rpt"
                    : p == StatementPrint::SoPatnik     ? "J:\\Dizivevaz\\crIOSsoPatnik.rpt"
                    : p == StatementPrint::Konfirmacija ? "J:\\Dizivevaz\\crKonfirmacija.rpt"
                                                        : "J:\\Dizivevaz\\crKonfirmacijaSpec.rpt";
  report::Launch l = report::Launch::forSession(tpl);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  l.dataFiles[2] = statement ? QString() : report::companyData();
  l.naslov = statementNaslov(h, own);
  l.sortFields[0] = "+{DatIOS.Partner}";
  l.sortFields[1] = "+{DatIOS.BrojDok}";
  l.formula = statement ? "{Datios.Dolzi} <> 0 or {Datios.Pobaruva} <> 0 "
                        : "{Datios.Dolzi} <> 0 or {Datios.Pobaruva} <> 0";
  return l;
}

CounterEntry counterEntry(const QString& konto, const Item& item) {
  return cards::counterEntry(konto, item.brojDok, item.patnik, item.imePatnik, item.saldo(), Money() - item.saldo());
}

}  // namespace dx::openitems
