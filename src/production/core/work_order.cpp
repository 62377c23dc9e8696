#include "production/core/work_order.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/numbering.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "common/core/value.h"

namespace dx::production {

namespace {

const char* const kDateColumns[] = {"rabDatum", "rabPocetok"};

Result lockedRefusal() {
  return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Critical);
}

}  // namespace

doc::DocumentDef workOrderDef(int activeYear) {
  doc::DocumentDef def;
  def.table = "DrabNalozi";
  def.keyColumns = {"rabBrojNalog"};
  def.lineColumn = "rabStavka";
  def.lineColumns = {"rabDatum",   "rabIzdavac",  "rabIzvrsitel", "rabArtikal",
                     "rabEdm",     "rabKolicina", "rabNormativ",  "rabPocetok"};
  // The head every line repeats: a line added after another station changed
  // it is refused and the order read again.
  def.sharedColumns = {"rabDatum", "rabIzdavac", "rabIzvrsitel"};
  def.blankLine = {{"rabKolicina", 0.0}, {"rabNormativ", 1}};
  def.order = doc::LineOrder::NewestFirst;
  def.beforeWrite = [activeYear](doc::SaveContext& ctx) -> Result {
    const doc::Document& d = ctx.document();
    const QSqlDatabase& db = ctx.db();
    if (Result r = materials::checkDocRight(firma().DozvoliKorisnik, kWorkOrderRights, levelNeeded(d)); !r) return r;
    const QString broj = ctx.head("rabBrojNalog").toString();
    if (Result r = refuseIfWorkOrderPosted(db, broj); !r) return r;
    // Every date the save writes, and every date it replaces or deletes.
    const ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db, kTitleGreskaZapisuvanje);
    if (!locks) return locks;
    auto lockedLine = [&](const doc::Line& l) {
      for (const char* c : kDateColumns)
        if (locks.value.isLocked(value::dateFromDb(l.value(c)))) return true;
      return false;
    };
    for (const doc::Line& l : d.removedLines())
      if (lockedLine(l)) return lockedRefusal();
    CodeCheck codes;
    for (int i : d.unsavedLines()) {
      if (lockedLine(d.line(i))) return lockedRefusal();
      if (d.lineState(i) == doc::LineState::Changed && lockedLine(d.storedLine(i))) return lockedRefusal();
      codes.need(codelists::kArticles, d.line(i).value("rabArtikal"));
      // The issuer and the executor on record; an executor left empty
      // (kNoExecutor) names nobody.
      codes.need(codelists::kPersons, d.line(i).value("rabIzdavac"), "txtIzdavac");
      if (d.line(i).value("rabIzvrsitel").toLongLong() != kNoExecutor)
        codes.need(codelists::kPersons, d.line(i).value("rabIzvrsitel"), "txtIzvrsitel");
    }
    if (Result r = codes.run(db); !r) return r;
    // A new order whose number another station has used since it was
    // proposed takes the next free number.
    if (!d.isStored() && !d.unsavedLines().empty()) {
      const ResultOf<bool> used = numbering::inUse(db, numbering::workOrderScope(), broj);
      if (!used) return used;
      if (used.value) {
        const ResultOf<QString> n = numbering::takeWorkOrderNumber(db, activeYear);
        if (!n) return n;
        ctx.setHead("rabBrojNalog", n.value);
      }
    }
    return Result::ok();
  };
  return def;
}

QVariantMap workOrderKey(const QString& broj) { return {{"rabBrojNalog", broj}}; }

std::vector<BoxRefusal> workOrderLineRefusals(const WorkOrderBoxes& b) {
  std::vector<BoxRefusal> out;
  auto wholeCode = [](const QString& t) {
    const std::optional<qint64> v = value::readWhole(t);
    return v && *v >= 0 && *v <= 2147483647;
  };
  if (b.artikal.isEmpty())
    out.push_back({"vnesete sifra na ARTIKAL", "POGRESNA SIFRA NA ARTIKAL", "txtArtikal"});
  if (b.broj == "0" || b.broj.trimmed().isEmpty())
    out.push_back({"vnesete BROJ NA DOKUMENT", "POGRESEN BROJ NA DOKUMENT", "txtBrojDok"});
  if (b.izdavac.isEmpty() || !wholeCode(b.izdavac))
    out.push_back({"vnesete sifra na IZDAVAC NA NALOGOT", "POGRESNA SIFRA NA NALOGODAVAC", "txtIzdavac"});
  if (b.izvrsitel.isEmpty() || !wholeCode(b.izvrsitel))
    out.push_back({"vnesete sifra na IZVRSITEL NA NALOGOT", "POGRESNA SIFRA NA IZVRSITEL", "txtIzvrsitel"});
  const std::optional<double> q = value::readNumber(b.kolicina);
  if (!q || !value::isQuantity(*q)) out.push_back({"vnesete KOLICINA", "POGRESNA KOLICINA", "txtKolicina"});
  const std::optional<qint64> v = value::readWhole(b.normativ);
  if (!v || *v < 1 || *v > 32767) out.push_back({"vnesete NORMATIV", "POGRESEN NORMATIV", "txtNormativ"});
  if (!value::readDate(b.datum).isValid())
    out.push_back({"Pogresen datum: " + b.datum, "POGRESEN DATUM", "txtDatum"});
  if (!value::readDate(b.pocetok).isValid())
    out.push_back({"Pogresen datum: " + b.pocetok, "POGRESEN DATUM", "txtPocetok"});
  return out;
}

doc::Line workOrderLine(const doc::Document& order, const WorkOrderBoxes& b) {
  doc::Line l = order.blankLine();
  l.set("rabDatum", value::dateToDb(value::readDate(b.datum)));
  l.set("rabIzdavac", value::readWhole(b.izdavac).value_or(0));
  l.set("rabIzvrsitel", value::readWhole(b.izvrsitel).value_or(kNoExecutor));
  l.set("rabArtikal", b.artikal);
  l.set("rabEdm", b.edm);
  l.set("rabKolicina", value::readNumber(b.kolicina).value_or(0));
  l.set("rabNormativ", value::readWhole(b.normativ).value_or(1));
  l.set("rabPocetok", value::dateToDb(value::readDate(b.pocetok)));
  return l;
}

ResultOf<QString> proposeWorkOrder(const QSqlDatabase& db, int activeYear) {
  return numbering::proposeWorkOrderNumber(db, activeYear);
}

OrderHead orderHead(const doc::Document& order) {
  OrderHead h;
  h.nextStavka = order.proposedLineNumber();
  if (order.lineCount() == 0) return h;
  const doc::Line& top = order.line(0);  // highest first
  h.exists = true;
  h.datum = value::dateFromDb(top.value("rabDatum"));
  h.izdavac = top.value("rabIzdavac").toLongLong();
  h.izvrsitel = top.value("rabIzvrsitel").toLongLong();
  return h;
}

ResultOf<std::optional<QString>> personName(const QSqlDatabase& db, const QString& code) {
  const std::optional<qint64> k = value::readWhole(code);
  if (!k) return ResultOf<std::optional<QString>>::okWith(std::nullopt);
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT prdIme FROM dProdavaci WHERE prdKluc = ?", {*k}, kTitleGreskaCitanje); !r) return r;
  if (!q.next()) return ResultOf<std::optional<QString>>::okWith(std::nullopt);
  return ResultOf<std::optional<QString>>::okWith(q.value(0).toString());
}

// ---- the review --------------------------------------------------------------------------

OrderListSql orderListSql(const OrderFilter& f) {
  OrderListSql s;
  QString where = "r.rabDatum >= ? AND r.rabDatum <= ?";
  s.params << value::dateToDb(f.od) << value::dateToDb(f.doo);
  if (f.izdavac < kAllPersons) {
    where += " AND r.rabIzdavac = ?";
    s.params << f.izdavac;
  }
  if (f.izvrsitel < kAllPersons) {
    where += " AND r.rabIzvrsitel = ?";
    s.params << f.izvrsitel;
  }
  const char* order = "r.rabDatum";
  switch (f.sort) {
    case OrderSort::Dokument: order = "r.rabBrojNalog"; break;
    case OrderSort::Datum: order = "r.rabDatum"; break;
    case OrderSort::Izdavac: order = "r.rabIzdavac"; break;
    case OrderSort::Izvrsitel: order = "r.rabIzvrsitel"; break;
  }
  s.sql = QString("SELECT r.rabBrojNalog, r.rabDatum, r.rabIzdavac, i.prdIme, e.prdIme, r.rabIzvrsitel "
                  "FROM DrabNalozi r JOIN dProdavaci i ON i.prdKluc = r.rabIzdavac "
                  "JOIN dProdavaci e ON e.prdKluc = r.rabIzvrsitel WHERE %1 "
                  "GROUP BY r.rabBrojNalog, r.rabDatum, r.rabIzdavac, r.rabIzvrsitel, i.prdIme, e.prdIme "
                  "ORDER BY %2, r.rabBrojNalog, r.rabDatum, r.rabIzdavac, r.rabIzvrsitel")
              .arg(where, order);
  return s;
}

OrderListSql orderLinesSql(const QString& broj) {
  return {"SELECT r.rabStavka, r.rabArtikal, a.artOpis, r.rabEdm, r.rabKolicina, r.rabNormativ, r.rabPocetok "
          "FROM DrabNalozi r JOIN dArtikal a ON a.artKluc = r.rabArtikal WHERE r.rabBrojNalog = ? "
          "ORDER BY r.rabStavka",
          {broj}};
}

ResultOf<int> deleteWorkOrder(const QSqlDatabase& db, const QString& broj) {
  int deleted = 0;
  const Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result e = materials::checkDocRight(firma().DozvoliKorisnik, kWorkOrderRights, 4); !e) return e;
        if (Result e = refuseIfWorkOrderPosted(db, broj); !e) return e;
        const ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db, kTitleGreskaBrisenje);
        if (!locks) return locks;
        if (!locks.value.empty()) {
          QSqlQuery q(db);
          if (Result e = run(q, "SELECT rabDatum, rabPocetok FROM DrabNalozi WHERE rabBrojNalog = ?", {broj},
                             kTitleGreskaBrisenje);
              !e)
            return e;
          while (q.next())
            if (locks.value.isLocked(value::dateFromDb(q.value(0))) ||
                locks.value.isLocked(value::dateFromDb(q.value(1))))
              return lockedRefusal();
        }
        QSqlQuery q(db);
        if (Result e = run(q, "DELETE FROM DrabNalozi WHERE rabBrojNalog = ?", {broj}, kTitleGreskaBrisenje); !e)
          return e;
        deleted = q.numRowsAffected();
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

QString deleteWorkOrderQuestion(const QString& broj) {
  return QString("Dali sakate da go izbrisete prikazaniot raboten nalog:  '%1' ?").arg(broj);
}

// ---- prints --------------------------------------------------------------------------------

QString orderListFormula(qint64 izdavac, qint64 izvrsitel) {
  QString f = "{DrabNalozi.rabDatum} >= {Naslov.Datum1} and {DrabNalozi.rabDatum} <= {Naslov.Datum2}";
  if (izdavac < kAllPersons) f += " and {DrabNalozi.rabIzdavac} = {Naslov.Broj1}";
  if (izvrsitel < kAllPersons) f += " and {DrabNalozi.rabIzvrsitel} = {Naslov.Broj2}";
  return f;
}

report::Launch orderListLaunch(const OrderListPrint& p) {
  report::Launch l = report::Launch::forSession("J:\\Materijalno\\crRabNaloziPregl.rpt");
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData(), report::companyData()};
  const qint64 izd = value::leadingWhole(p.izdavac), izv = value::leadingWhole(p.izvrsitel);
  l.naslov = report::Params{{"Datum1", p.od},           {"Datum2", p.doo},
                            {"Broj1", izd},             {"Broj2", izv},
                            {"Tekst1", p.imeIzdavac},   {"Tekst2", p.imeIzvrsitel},
                            {"Tekst7", p.picked.isEmpty() ? QString(" ") : p.picked}};
  l.sortFields[0] = "+{DrabNalozi.rabBrojNalog}";
  l.formula = orderListFormula(izd, izv);
  return l;
}

report::Launch orderLaunch(const OrderPrint& p) {
  report::Launch l = report::Launch::forSession("J:\\Materijalno\\crRabNalog.rpt");
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), QString()};
  l.naslov = report::Params{{"Datum1", p.od},         {"Datum2", p.doo},
                            {"Broj1", p.izdavac},     {"Broj2", p.izvrsitel},
                            {"Tekst1", p.imeIzdavac}, {"Tekst2", p.imeIzvrsitel},
                            {"Tekst7", p.broj.isEmpty() ? QString(" ") : p.broj}};
  l.sortFields[0] = "+{DrabNalozi.rabStavka}";
  l.formula = "{DrabNalozi.rabBrojNalog} = {Naslov.Tekst7}";
  return l;
}

bool fillIzlez(const Needs& needs) {
  std::vector<QStringList> rows;
  for (const IzlezRow& z : izlezRows(needs))
    rows.push_back({z.tekst2, z.tekst3, z.tekst4, z.iznos1 ? value::exact(*z.iznos1, 4) : QString(" ")});
  return report::polniIzlez(rows, {{0, "Tekst2"}, {1, "Tekst3"}, {2, "Tekst4"}, {3, "Iznos1"}});
}

}  // namespace dx::production
