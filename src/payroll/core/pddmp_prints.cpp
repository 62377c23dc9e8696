#include "payroll/core/pddmp_prints.h"

#include <QSqlQuery>
#include <map>
#include <set>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "payroll/core/bank_files.h"
#include "payroll/core/company_data.h"
#include "payroll/core/pay_control.h"

namespace dx::payroll {

namespace {

QString orderPurpose(const PayKey& k) {
  return QString("Plata za mesec: %1 / %2 godina").arg(k.mesec).arg(k.godina);
}

QVariantList orderSelectionValues(const PddmpSelection& s) {
  return {s.key.godina, s.key.mesec, s.key.broj, s.unitFrom, s.unitTo};
}

qint64 digitsOfText(const QString& text) { return value::readWhole(text.trimmed()).value_or(0); }

}  // namespace

ResultOf<PayerAccount> payerAccount(const QSqlDatabase& db, int slot, int bankKey) {
  PayerAccount a;
  a.bankKey = bankKey;
  ResultOf<CompanyContact> c = readCompanyContact(db);
  if (!c) return Result(c);
  if (c.value.hasFirma) {
    a.hasCompany = true;
    a.firKluc = c.value.naziv;
    a.firEDB = c.value.edb;
    a.firAdresa = c.value.ulica;
    if (slot >= 1 && slot <= 3) {
      a.slotValid = true;
      a.smetka = c.value.smetki[slot - 1];
      if (slot == 1) a.bankKey = static_cast<int>(c.value.banke[0]);
    }
  }
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT banIme FROM dBanka WHERE banKluc = ?", {a.bankKey}, kTitleGreskaCitanje); !r)
    return r;
  if (q.next()) a.banka = q.value(0).toString();
  return ResultOf<PayerAccount>::okWith(a);
}

QString payReference(const PayKey& key, qint64 count, Money net) {
  const QString year = QString::number(key.godina).right(2);
  return QString("%1%2-%3-%4-00")
      .arg(key.mesec, 2, 10, QChar('0'))
      .arg(year)
      .arg(count)
      .arg(net.roundHalfEven(0).wholeDenars());
}

report::Params pddmpNaslov(const PddmpDisplay& d, const PayerAccount* payer) {
  const PayKey& k = d.sel.key;
  report::Params p{
      {"Broj1", k.mesec},
      {"Broj2", k.godina},
      {"Broj3", 0},
      {"Broj4", d.VkRabotnici},
      {"Broj5", d.BrojNadomest},
      {"Broj6", d.BrojRabPonLicno},
      {"Broj7", d.OslobPers.toDouble()},
      {"Tekst1", kRevenueThreshold},
      {"Tekst3", payReference(k, d.VkRabotnici, d.VkNeto)},
      {"Tekst4", d.BrojNeCelLicno == 0 ? QStringLiteral("0") : value::whole(d.BrojNeCelLicno)},
      {"Tekst5", plainAmount(d.Voda)},
      {"Tekst6", QString::number(d.BrojOslobPers)},
      {"Tekst7", QString::number(d.PosledenVraboten)},
      {"Iznos1", d.PridPio},
      {"Iznos2", d.PridZdravstvo},
      {"Iznos3", d.PridVrab},
      {"Iznos4", payer ? d.PersDanok91 - d.OslobPers : d.PersDanok91},
      {"Iznos5", d.PersDanok92},
      {"Iznos6", d.VkNeto},
      {"Iznos7", d.VkOslobod},
      {"Iznos8", d.PersDanok93},
      {"Iznos9", d.DoplataPio},
      {"Iznos10", d.DoplataZdrav},
      {"Iznos11", d.DoplataVrab},
      {"Iznos12", d.DopolZdrav},
      {"Iznos13", d.KomoraRM},
      {"Iznos14", d.KomoraSk},
      {"Iznos15", Money::fromDouble(d.KoefUNR)},
  };
  if (payer && payer->hasCompany) {
    auto set = [&p](const char* column, QVariant v) {
      for (report::Param& x : p)
        if (x.column == column) {
          x.value = std::move(v);
          return;
        }
      p.emplace_back(column, std::move(v));
    };
    if (payer->slotValid) set("Tekst2", payer->smetka);
    if (!payer->banka.isEmpty()) set("Tekst4", payer->banka);
    set("Tekst7", payer->firKluc);
    set("Tekst5", payer->firEDB);
    set("Broj7", QVariant(static_cast<double>(d.Voda.toDouble())));
  }
  return p;
}

std::vector<QStringList> pddmpFormRows(const PddmpDisplay& d) {
  std::vector<QStringList> rows;
  for (const PddmpLine& l : d.lines()) rows.push_back({l.broj, l.caption, l.value});
  return rows;
}

QString unrFormula(const PddmpSelection& s) {
  return QString("{dPlata.plaMesec} = {Naslov.Broj1} and {dPlata.plaGodina} = {Naslov.Broj2} and "
                 "{dPlata.plaPlataBroj} = %1 and {dPlata.plaDelEdinica} >= %2 and {dPlata.plaDelEdinica} <= %3 "
                 "and ({dPlata.plaNetoPlata} > 0 or {dPlata.plaBoleduvanje} > 0)")
      .arg(s.key.broj)
      .arg(s.unitFrom)
      .arg(s.unitTo);
}

report::Launch pddmpPrint(const PddmpDisplay& d, PddmpForm form) {
  const char* file = form == PddmpForm::New ? kPddmpNewTemplate : form == PddmpForm::Old ? kPddmpOldTemplate
                                                                                         : kUnrTemplate;
  report::Launch l = report::Launch::forSession(QString::fromLatin1(file));
  if (form == PddmpForm::UNR) {
    // Slots: 0 dPlata, 1 dKadrova (company), 2 Naslov.
    l.dataFiles[0] = l.dataFiles[1] = report::companyData();
    l.dataFiles[2] = report::parameterData();
    l.formula = unrFormula(d.sel);
    l.sortFields[0] = "+{dPlata.plaVraboten}";
  } else {
    // Slots: 0 Izlez (the form's lines), 1 Naslov; the payer is the
    // company's payroll data (company_data.h), whatever partner 1 holds.
    report::polniIzlez(pddmpFormRows(d), {{0, "Tekst1"}, {1, "Tekst2"}, {2, "Tekst3"}});
    l.dataFiles[0] = l.dataFiles[1] = report::parameterData();
    l.sortFields[0] = "+{Izlez.Stavka}";
  }
  l.naslov = pddmpNaslov(d);
  return l;
}

// ---- PP-50: contributions ---------------------------------------------------------------

ResultOf<std::vector<ContributionOrder>> contributionOrders(const QSqlDatabase& db, const PddmpDisplay& d) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QString sql =
      "SELECT p.priPridones, " + Dialect::of(db).sumMoney("p.priIznos") +
      ", MIN(p.priBanka), MIN(p.priZiroSka), MIN(p.priUplatSka), MIN(p.priPrihSifra), MIN(p.priBudzet), "
      "MIN(m.mprOpis) FROM dPridones p LEFT JOIN dMatPridones m ON m.mprKluc = p.priPridones "
      "WHERE p.priGodina = ? AND p.priMesec = ? AND p.priPlataBroj = ? AND p.priDelEdinica >= ? AND "
      "p.priDelEdinica <= ? AND p.priPridones < 90 AND p.priPrihSifra > ? GROUP BY p.priPridones "
      "ORDER BY p.priPridones";
  QVariantList v = orderSelectionValues(d.sel);
  v << QString::fromLatin1(kRevenueThreshold);
  if (Result r = run(q, sql, v, kTitleGreskaCitanje); !r) return r;
  std::vector<ContributionOrder> out;
  while (q.next()) {
    ContributionOrder o;
    o.pridones = q.value(0).toInt();
    o.iznos = Money::fromDb(q.value(1)).roundHalfEven(0);
    o.banka = q.value(2).toLongLong();
    o.ziroSka = q.value(3).toString();
    o.uplatSka = q.value(4).toString();
    o.prihSifra = q.value(5).toString();
    o.budzet = q.value(6).toString();
    o.naziv = q.value(7).toString().trimmed();
    if (o.naziv.isEmpty()) o.naziv = QString("Pridones %1").arg(o.pridones);
    out.push_back(std::move(o));
  }
  return ResultOf<std::vector<ContributionOrder>>::okWith(std::move(out));
}

ResultOf<report::Launch> contributionOrdersPrint(const QSqlDatabase& db, const PddmpDisplay& d,
                                                 const PayerAccount& payer) {
  ResultOf<std::vector<ContributionOrder>> orders = contributionOrders(db, d);
  if (!orders) return orders;
  // Izlez: one row per code, Stavka the code.
  std::vector<QStringList> rows;
  std::vector<qint64> stavki;
  const QString reference = payReference(d.sel.key, d.VkRabotnici, d.VkNeto);
  for (const ContributionOrder& o : orders.value) {
    rows.push_back({payer.firKluc, payer.banka, payer.smetka, payer.firEDB, reference, orderPurpose(d.sel.key),
                    o.naziv, o.ziroSka, o.uplatSka, o.prihSifra, value::amount(o.iznos), QString::number(o.banka),
                    QString::number(o.pridones), QString::number(digitsOfText(o.budzet))});
    stavki.push_back(o.pridones);
  }
  const report::GridColumns cols{{0, "Tekst1"},  {1, "Tekst2"}, {2, "Tekst3"}, {3, "Tekst4"}, {4, "Tekst5"},
                                 {5, "Tekst6"},  {6, "Tekst7"}, {7, "Tekst8"}, {8, "Tekst9"}, {9, "Tekst10"},
                                 {10, "Iznos1"}, {11, "Broj1"}, {12, "Broj2"}, {13, "Broj3"}};
  report::polniIzlez(rows, cols, stavki, bazaNaslov());
  report::Launch l = report::Launch::forSession(QString::fromLatin1(kPP50Template));
  // Slots: 0 Izlez, 1 Naslov, 2 dBanka (the payee's bank by its name).
  l.dataFiles[0] = l.dataFiles[1] = report::parameterData();
  l.dataFiles[2] = report::companyData();
  l.sortFields[0] = "+{Izlez.Stavka}";
  l.naslov = pddmpNaslov(d, &payer);
  return ResultOf<report::Launch>::okWith(l);
}

// ---- PP-50: personal tax -----------------------------------------------------------------

ResultOf<std::vector<TaxOrder>> personalTaxOrders(const QSqlDatabase& db, const PddmpDisplay& d) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT p.priOpstina, p.priPridones, p.priIznos, p.priUplatSka, p.priPrihSifra, "
                        "p.priVraboten, k.kadIme, k.kadPrezime FROM dPridones p JOIN dKadrova k ON k.kadKluc = "
                        "p.priVraboten WHERE p.priGodina = ? AND p.priMesec = ? AND p.priPlataBroj = ? AND "
                        "p.priDelEdinica >= ? AND p.priDelEdinica <= ? AND k.kadRabOdnos = 1 AND "
                        "p.priPridones > 89 ORDER BY p.priVraboten, p.priPridones",
                     orderSelectionValues(d.sel), kTitleGreskaCitanje);
      !r)
    return r;
  std::map<int, TaxOrder> by;
  QString uplatSka, prihSifra;
  bool first = true;
  QStringList outside;
  std::set<qint64> named;
  while (q.next()) {
    const int o = q.value(0).toInt();
    const Money iznos = Money::fromDb(q.value(2));
    if (first) {
      uplatSka = q.value(3).toString();
      prihSifra = q.value(4).toString();
      first = false;
    }
    if (o < 1 || o > 194) {
      const qint64 emp = q.value(5).toLongLong();
      if (!iznos.isZero() && named.insert(emp).second)
        outside << QString("%1 - %2 %3 (opstina %4)").arg(emp).arg(q.value(6).toString(), q.value(7).toString()).arg(o);
      continue;
    }
    TaxOrder& t = by[o];
    t.opstina = o;
    t.tax += iznos;
    if (q.value(1).toInt() == 91 && iznos > Money()) ++t.taxed;
  }
  if (!outside.isEmpty())
    return Result::refused(QStringList{QString::fromLatin1(kMsgTaxMunicipality)} + outside)
        .shownAs(MsgIcon::Warning);
  // The net of the displayed rows by the employee's municipality.
  for (const PddmpPayRow& r : d.payRows)
    if (const PddmpPerson* p = d.person(r.vraboten))
      if (auto it = by.find(p->opstina); it != by.end()) it->second.net += r.neto;
  std::vector<TaxOrder> out;
  for (auto& [o, t] : by) {
    if (!(t.tax > Money())) continue;
    t.uplatSka = uplatSka;
    t.prihSifra = prihSifra;
    out.push_back(t);
  }
  return ResultOf<std::vector<TaxOrder>>::okWith(std::move(out));
}

const report::GridColumns& taxOrderColumns() {
  static const report::GridColumns cols{{0, "Tekst1"},  {1, "Tekst2"},  {2, "Tekst3"}, {3, "Tekst4"},
                                        {4, "Tekst5"},  {5, "Tekst6"},  {6, "Tekst7"}, {7, "Tekst8"},
                                        {8, "Tekst9"},  {9, "Tekst10"}, {10, "Iznos1"}, {11, "Broj1"},
                                        {12, "Broj2"},  {13, "Broj3"},  {14, "Broj4"}};
  return cols;
}

std::vector<QStringList> taxOrderRows(const std::vector<TaxOrder>& orders, const PddmpDisplay& d,
                                      const PayerAccount& payer) {
  std::vector<QStringList> rows;
  for (const TaxOrder& t : orders)
    rows.push_back({payer.firKluc, payer.banka, payer.slotValid ? payer.smetka : QString(), payer.firEDB,
                    payReference(d.sel.key, t.taxed, t.net), orderPurpose(d.sel.key), "Personalen danok od plata",
                    kTreasuryName, kTreasuryBank, kTreasuryAccount, value::amount(t.tax.zaokruzi()),
                    QString::number(digitsOfText(t.uplatSka.left(3))), QString::number(t.opstina),
                    QString::number(digitsOfText(t.uplatSka.right(5))), QString::number(digitsOfText(t.prihSifra))});
  return rows;
}

ResultOf<report::Launch> personalTaxOrdersPrint(const QSqlDatabase& db, const PddmpDisplay& d,
                                                const PayerAccount& payer) {
  ResultOf<std::vector<TaxOrder>> orders = personalTaxOrders(db, d);
  if (!orders) return orders;
  std::vector<qint64> stavki;
  for (const TaxOrder& t : orders.value) stavki.push_back(t.opstina);
  report::polniIzlez(taxOrderRows(orders.value, d, payer), taxOrderColumns(), stavki, bazaNaslov());
  report::Launch l = report::Launch::forSession(QString::fromLatin1(kPP50PersTemplate));
  // Slot 0 Izlez (the template names no other table but Naslov).
  l.dataFiles[0] = l.dataFiles[1] = report::parameterData();
  l.sortFields[0] = "+{Izlez.Stavka}";
  return ResultOf<report::Launch>::okWith(l);
}

// ---- PP-30 ---------------------------------------------------------------------------------

report::Params pp30Naslov(const PddmpDisplay& d, bool plata, int kind, const PayerAccount& payer) {
  const PayKey& k = d.sel.key;
  report::Params p{{"Tekst5", " "},          {"Broj1", k.mesec}, {"Broj2", k.godina}, {"Broj3", k.broj},
                   {"Broj4", d.VkRabotnici}, {"Broj7", kind}};
  if (!plata) p.emplace_back("Iznos1", d.VkNeto);
  if (payer.hasCompany) {
    p.emplace_back("Tekst1", plata ? payer.firKluc.trimmed().left(40) : payer.firKluc);
    if (payer.slotValid) p.emplace_back("Tekst2", payer.smetka);
    if (!payer.banka.isEmpty()) p.emplace_back("Tekst4", payer.banka);
  }
  p.emplace_back("Tekst3", payReference(k, d.VkRabotnici, d.VkNeto));
  return p;
}

QString salaryPaymentCode(int kind) { return kind == 2 ? "151" : kind == 3 ? "161" : "101"; }

QString salaryPurpose(const PayKey& k, int kind) {
  const char* what = kind == 2 ? "Hrana" : kind == 3 ? "Prevoz" : "Plata";
  return QString("%1 za mesec: %2 / %3 godina").arg(what).arg(k.mesec).arg(k.godina);
}

QString withholdingPurpose(const PayKey& k) {
  return QString("Zadr{ki od plata za mesec: %1 / %2 godina").arg(k.mesec).arg(k.godina);
}

ResultOf<std::vector<SalaryOrder>> salaryOrders(const QSqlDatabase& db, const PayKey& key, int kind) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT p.plaVraboten, p.plaIme, p.plaPrezime, p.plaTekStedna, p.plaBanka, b.banIme, "
                     "p.plaNetoPlata, p.plaBoleduvanje, p.plaZadrski, p.plaHrana, p.plaPrevoz, "
                     "p.plaNacinIsplata FROM dPlata p "
                     "LEFT JOIN dBanka b ON b.banKluc = p.plaBanka WHERE p.plaGodina = ? AND p.plaMesec = ? AND "
                     "p.plaPlataBroj = ? ORDER BY p.plaVraboten",
                     {key.godina, key.mesec, key.broj}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<SalaryOrder> out;
  while (q.next()) {
    bank::PayRow row;
    row.vraboten = q.value(0).toLongLong();
    row.tekStedna = q.value(3).toString();
    row.neto = Money::fromDb(q.value(6));
    row.boleduvanje = Money::fromDb(q.value(7));
    row.zadrski = Money::fromDb(q.value(8));
    row.hrana = Money::fromDb(q.value(9));
    row.prevoz = Money::fromDb(q.value(10));
    row.nacin = q.value(11).toInt();
    // Whom the bank file leaves out, no order pays.
    if (!bank::paidThroughBank(row)) continue;
    const Money iznos = bank::paymentAmount(row, kind);
    if (!(iznos > Money())) continue;
    out.push_back({row.vraboten, q.value(1).toString(), q.value(2).toString(), row.tekStedna,
                   q.value(4).toLongLong(), q.value(5).toString(), iznos});
  }
  return ResultOf<std::vector<SalaryOrder>>::okWith(std::move(out));
}

ResultOf<std::vector<WithholdingLine>> withholdingLines(const QSqlDatabase& db, const PayKey& key) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // The lines of the month of each employee the pay withheld from (a pay
  // that withheld nothing, not final, gives none).
  if (Result r = run(q,
                     "SELECT z.zadKreditor, k.kreNaziv, k.kreZiroSka, k.kreSifUplata, k.kreBanka, b.banIme, "
                     "z.zadVraboten, p.plaIme, p.plaPrezime, z.zadDokument, z.zadIznos FROM dZadrska z "
                     "JOIN dPlata p ON p.plaGodina = z.zadGodina AND p.plaMesec = z.zadMesec AND "
                     "p.plaVraboten = z.zadVraboten AND p.plaPlataBroj = ? "
                     "LEFT JOIN dKreditor k ON k.kreKluc = z.zadKreditor LEFT JOIN dBanka b ON b.banKluc = k.kreBanka "
                     "WHERE z.zadGodina = ? AND z.zadMesec = ? AND p.plaZadrski > 0 "
                     "ORDER BY z.zadKreditor, z.zadVraboten, " + Dialect::of(db).orderKey("zadDokument"),
                     {key.broj, key.godina, key.mesec}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<WithholdingLine> out;
  while (q.next()) {
    WithholdingLine l;
    l.kreditor = q.value(0).toLongLong();
    l.kreditorIme = q.value(1).toString();
    l.smetka = q.value(2).toString();
    l.sifraUplata = q.value(3).toString();
    l.banka = q.value(4).toLongLong();
    l.bankaIme = q.value(5).toString();
    l.vraboten = q.value(6).toLongLong();
    l.ime = q.value(7).toString();
    l.prezime = q.value(8).toString();
    l.dokument = q.value(9).toString();
    l.iznos = Money::fromDb(q.value(10));
    if (l.iznos.isZero()) continue;
    out.push_back(std::move(l));
  }
  return ResultOf<std::vector<WithholdingLine>>::okWith(std::move(out));
}

ResultOf<report::Launch> pp30Print(const QSqlDatabase& db, const PddmpDisplay& d, bool plata, int kind,
                                   const PayerAccount& payer) {
  const PayKey& k = d.sel.key;
  std::vector<report::Params> rows;
  qint64 stavka = 0;
  if (plata) {
    ResultOf<std::vector<SalaryOrder>> orders = salaryOrders(db, k, kind);
    if (!orders) return orders;
    for (const SalaryOrder& o : orders.value)
      rows.push_back({{"Stavka", ++stavka},
                      {"Tekst1", o.ime.trimmed() + " " + o.prezime.trimmed()},
                      {"Tekst2", o.smetka},
                      {"Tekst3", o.bankaIme},
                      {"Tekst4", salaryPurpose(k, kind)},
                      {"Tekst5", salaryPaymentCode(kind)},
                      {"Broj1", o.vraboten},
                      {"Broj2", o.banka},
                      {"Iznos1", o.iznos}});
  } else {
    ResultOf<std::vector<WithholdingLine>> lines = withholdingLines(db, k);
    if (!lines) return lines;
    for (const WithholdingLine& l : lines.value)
      rows.push_back({{"Stavka", ++stavka},
                      {"Tekst1", l.kreditorIme},
                      {"Tekst2", l.smetka},
                      {"Tekst3", l.bankaIme},
                      {"Tekst4", withholdingPurpose(k)},
                      {"Tekst5", l.sifraUplata},
                      {"Tekst6", l.ime.trimmed() + " " + l.prezime.trimmed()},
                      {"Tekst7", l.dokument},
                      {"Broj1", l.kreditor},
                      {"Broj2", l.vraboten},
                      {"Broj3", l.banka},
                      {"Iznos1", l.iznos}});
  }
  // Nothing to pay, no order: said, and nothing printed.
  if (rows.empty())
    return Result::refused(QStringList{QString::fromLatin1(plata ? kMsgNoPayOrders : kMsgNoWithholdingOrders)})
        .shownAs(MsgIcon::Information);
  // A failed write of the rows was told already.
  if (!report::polniIzlezRows(rows, bazaNaslov())) return Result::refused(QStringList{});
  report::Launch l = report::Launch::forSession(QString::fromLatin1(plata ? kPP30PlataTemplate : kPP30Template));
  // Slots: 0 Izlez, 1 Naslov.
  l.dataFiles[0] = l.dataFiles[1] = report::parameterData();
  l.sortFields[0] = "+{Izlez.Stavka}";
  l.naslov = pp30Naslov(d, plata, kind, payer);
  return ResultOf<report::Launch>::okWith(l);
}

}  // namespace dx::payroll
