#include "payroll/core/pay_list.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"

namespace dx::payroll {

namespace {

const char* const kPayListSelect =
    "SELECT plaVraboten, plaIme, plaPrezime, plaNetoPlata, plaBoleduvanje, plaZadrski, plaHrana, plaPrevoz, "
    "plaBanka, plaTekStedna, plaDelEdinica, plaOpstina, plaNacinIsplata FROM dPlata ";

// The criteria of the selection and their values.  The pay's key leads
// the read: the unit and bank indexes span every pay of the year.
QString payListWhere(const QSqlDatabase& db, const PayListFilter& f, QVariantList& v) {
  const Dialect& d = Dialect::of(db);
  const QString unit = d.testedOnly("plaDelEdinica");
  QString w = "WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? AND " + unit + " >= ? AND " + unit + " <= ? ";
  v << f.key.godina << f.key.mesec << f.key.broj << f.delEd1 << f.delEd2;
  if (f.nacin < kAllMethods) {
    w += "AND plaNacinIsplata = ? ";
    v << f.nacin;
  }
  if (f.banka != kAllBanks) {
    w += "AND " + d.testedOnly("plaBanka") + " = ? ";
    v << f.banka;
  }
  return w;
}

// A surname as the order takes it: a missing one as an empty text, letters
// without regard to case, as texts compare.
QString surnameKey() { return "COALESCE(plaPrezime, '')"; }

QString orderBy(const QSqlDatabase& db, PayListOrder o) {
  switch (o) {
    case PayListOrder::Prezime:
      return "ORDER BY " + surnameKey() + (Dialect::of(db).isServer() ? "" : " COLLATE NOCASE") + ", plaVraboten ";
    case PayListOrder::DelEdinica: return "ORDER BY plaDelEdinica, plaVraboten ";
    case PayListOrder::Vraboten: break;
  }
  return "ORDER BY plaVraboten ";
}

// The rows after `last` along the order.
QString afterRow(const QSqlDatabase& db, PayListOrder o, const PayListRow& last, QVariantList& v) {
  switch (o) {
    case PayListOrder::Prezime: {
      const Dialect& d = Dialect::of(db);
      v << last.prezime << last.prezime << last.vraboten;
      return "AND (" + d.textCompare(surnameKey(), ">", "?") + " OR (" + d.textCompare(surnameKey(), "=", "?") +
             " AND plaVraboten > ?)) ";
    }
    case PayListOrder::DelEdinica:
      v << last.delEdinica << last.vraboten;
      return "AND (plaDelEdinica, plaVraboten) > (?, ?) ";
    case PayListOrder::Vraboten: break;
  }
  v << last.vraboten;
  return "AND plaVraboten > ? ";
}

ResultOf<std::vector<PayListRow>> readRows(const QSqlDatabase& db, const QString& sql, const QVariantList& v) {
  std::vector<PayListRow> out;
  RowReader rows(db, sql, v);
  while (rows.next()) {
    PayListRow r;
    r.vraboten = rows.value(0).toLongLong();
    r.ime = rows.value(1).toString();
    r.prezime = rows.value(2).toString();
    r.neto = Money::fromDb(rows.value(3));
    r.boleduvanje = Money::fromDb(rows.value(4));
    r.zadrski = Money::fromDb(rows.value(5));
    r.hrana = Money::fromDb(rows.value(6));
    r.prevoz = Money::fromDb(rows.value(7));
    r.banka = rows.value(8).toLongLong();
    r.tekStedna = rows.value(9).toString();
    r.delEdinica = rows.value(10).toLongLong();
    r.opstina = rows.value(11).toString();
    r.nacin = rows.value(12).toInt();
    out.push_back(std::move(r));
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<std::vector<PayListRow>>::okWith(std::move(out));
}

}  // namespace

QString payListAmountCell(Money m) { return value::amount(m.roundHalfEven(1)); }

QStringList payListCells(const PayListRow& r) {
  return {QString::number(r.vraboten),
          r.ime,
          r.prezime,
          payListAmountCell(r.neto),
          payListAmountCell(r.boleduvanje),
          payListAmountCell(r.netoPlata()),
          payListAmountCell(r.zadrski),
          payListAmountCell(r.nadomest()),
          payListAmountCell(r.zaIsplata()),
          QString::number(r.banka),
          r.tekStedna,
          QString::number(r.delEdinica),
          r.opstina};
}

bool PayListRows::fetchMore(Result* error) {
  if (atEnd_) return false;
  QVariantList v;
  QString sql = kPayListSelect + payListWhere(db_, filter_, v);
  if (!rows_.empty()) sql += afterRow(db_, filter_.order, rows_.back(), v);
  sql += orderBy(db_, filter_.order) + "LIMIT " + QString::number(kPage);
  return takePage(readRows(db_, sql, v), error);
}

bank::PayRow bankRow(const PayListRow& r) {
  return {r.vraboten, r.tekStedna, r.neto, r.boleduvanje, r.zadrski, r.hrana, r.prevoz, r.nacin};
}

ResultOf<std::vector<PayListRow>> payListAllRows(const QSqlDatabase& db, const PayListFilter& f) {
  QVariantList v;
  const QString sql = kPayListSelect + payListWhere(db, f, v) + orderBy(db, f.order);
  return readRows(db, sql, v);
}

PayListTotals PayListTotals::rounded() const {
  PayListTotals t = *this;
  for (Money* m : {&t.redRab, &t.boleduv, &t.netoPlata, &t.zadrski, &t.nadomest, &t.zaIsplata}) *m = m->zaokruzi();
  return t;
}

ResultOf<PayListTotals> payListTotals(const QSqlDatabase& db, const PayListFilter& f) {
  const Dialect& d = Dialect::of(db);
  QVariantList v;
  const QString sql = "SELECT COUNT(*), " + d.sumMoney("plaNetoPlata") + ", " + d.sumMoney("plaBoleduvanje") + ", " +
                      d.sumMoney("plaZadrski") + ", " + d.sumMoney("plaHrana") + ", " + d.sumMoney("plaPrevoz") +
                      " FROM dPlata " + payListWhere(db, f, v);
  QSqlQuery q(db);
  if (Result e = run(q, sql, v, kTitleGreskaCitanje); !e) return e;
  PayListTotals t;
  if (q.next()) {
    t.rows = q.value(0).toLongLong();
    const Money neto = Money::fromDb(q.value(1)), bol = Money::fromDb(q.value(2)), zad = Money::fromDb(q.value(3)),
                hrana = Money::fromDb(q.value(4)), prevoz = Money::fromDb(q.value(5));
    t.redRab = neto;
    t.boleduv = bol;
    t.netoPlata = neto + bol;
    t.zadrski = zad;
    t.nadomest = hrana + prevoz;
    t.zaIsplata = neto + bol + hrana + prevoz - zad;
  }
  return ResultOf<PayListTotals>::okWith(t);
}

PayListTotals payListTotalsOf(const std::vector<PayListRow>& rows) {
  PayListTotals t;
  for (const PayListRow& r : rows) {
    t.redRab += r.neto;
    t.boleduv += r.boleduvanje;
    t.netoPlata += r.netoPlata();
    t.zadrski += r.zadrski;
    t.nadomest += r.nadomest();
    t.zaIsplata += r.zaIsplata();
    ++t.rows;
  }
  return t;
}

ResultOf<std::vector<qint64>> payListUnitKeys(const QSqlDatabase& db) {
  std::vector<qint64> keys;
  RowReader rows(db, "SELECT ediKluc FROM dDelEdinica ORDER BY ediKluc", {});
  while (rows.next()) keys.push_back(rows.value(0).toLongLong());
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<std::vector<qint64>>::okWith(std::move(keys));
}

// ---- prints ---------------------------------------------------------------------

std::optional<KindQuestion> kindQuestion(PayListPrint p) {
  if (p == PayListPrint::ZaBanka) return KindQuestion{"Molam odberete:   1-Plata     2-Hrana     3-Prevoz", "Vid Isplata"};
  if (p == PayListPrint::Tutunska)
    return KindQuestion{"Molam odberete:  1-Plata    2-Hrana    3-Prevoz", "Vid na Isplata"};
  return std::nullopt;
}

std::optional<int> kindOfPayment(const std::optional<QString>& answer) {
  if (!answer) return std::nullopt;
  bool ok = false;
  const int k = answer->trimmed().toInt(&ok);
  if (!ok || k < kKindPlata || k > kKindPrevoz) return std::nullopt;
  return k;
}

bool isBankPaper(PayListPrint p) { return p == PayListPrint::ZaBanka || p == PayListPrint::Tutunska; }

QString payListFormula(qint64 banka, int nacin, bool bankPaper) {
  QString f = "{dPlata.plaMesec} = {Naslov.Broj1} and {dPlata.plaGodina} =  {Naslov.Broj2} and "
              "{dPlata.plaPlataBroj} = {Naslov.Broj3} and ";
  if (nacin < kAllMethods) f += "{dPlata.plaNacinIsplata} = {Naslov.Broj4} and ";
  // The cash method, a literal of the formula (bound as every literal).
  if (bankPaper) f += QString("{dPlata.plaNacinIsplata} <> %1 and ").arg(kMethodGotovo);
  if (banka != kAllBanks) f += "{dPlata.plaBanka} = {Naslov.Broj5} and ";
  f += "{dPlata.plaDelEdinica} >= {Naslov.Broj6} and {dPlata.plaDelEdinica} <= {Naslov.Broj7} ";
  return f;
}

QString payListTemplate(PayListPrint p) {
  switch (p) {
    case PayListPrint::PlatenSpisok: return "j:\\Plata\\crPlatenSpisok.rpt";
    case PayListPrint::Komplet: return "j:\\Plata\\crPlatenSpisokJKP.rpt";
    case PayListPrint::HranaPrevoz: return "j:\\Plata\\crHranaPrevoz.rpt";
    case PayListPrint::Socijalno: return "j:\\Plata\\crPlatenSpisokSoc.rpt";
    case PayListPrint::ZaBanka: return "J:\\Plata\\crSpisokZaBanka.rpt";
    case PayListPrint::Tutunska: return "J:\\Plata\\crSpisokTutunska.rpt";
  }
  return {};
}

report::Launch payListPrintLaunch(PayListPrint p, const PayListPrintState& s) {
  report::Launch l = report::Launch::forSession(payListTemplate(p));
  const QString company = report::companyData(), naslov = report::parameterData();
  switch (p) {
    case PayListPrint::Komplet: l.dataFiles = {company, company, company, naslov, company}; break;
    case PayListPrint::ZaBanka: l.dataFiles = {company, company, company, naslov}; break;
    case PayListPrint::Tutunska: l.dataFiles = {company}; break;
    default: l.dataFiles = {company, naslov, company}; break;
  }
  l.naslov = report::Params{{"Broj1", s.mesec},   {"Broj2", s.godina}, {"Broj3", s.broj},
                            {"Broj4", s.nacin},   {"Broj5", s.banka},  {"Broj6", s.delEd1},
                            {"Broj7", s.delEd2},  {"Tekst1", s.bankName},
                            {"Iznos5", Money::fromDenars(s.vidIsplata)}};
  l.formula = payListFormula(s.banka, s.nacin, isBankPaper(p));
  l.sortFields[0] = "+{dPlata.plaVraboten}";
  return l;
}

}  // namespace dx::payroll
