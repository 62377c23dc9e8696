// The tables of the fixed-asset register: one master row per asset
// (dOsnSr), its value movements (dAmort), and the three code lists the
// register reads: the depreciation groups with their annual rates (dNomen),
// the kinds of change (dVidPromeni) and the revaluation rates (dRevalProc).
//
// No value is kept on an asset: its base, written-off and present value are
// summed from its movements by kind (value_rule.h).  A movement copies the
// asset's account, group, unit and rates as they stood when it was written.
//
// Of an asset, columns whose names keep an older meaning:
//   osnPolisa       the expense account of the depreciation (the debit side
//                   of its posting), not an insurance policy
//   osnOsigureno    the kind of insurance, 0 to 5 (value_rule.h)
//   osnStatus       "1" active, "2" written off, "3" sold
// The defaults are what a new asset starts with in the asset window; its
// dates start with the work date there.
//
// A movement has no key of its own in the register's sense (one asset may
// have several rows of one month and kind): amoId is its row identity, by
// which the card changes or deletes the very row it shows.
#include "assets/core/movement_sums.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"

#include <QSqlQuery>

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

// The two kinds the program writes itself, whose names must be in the list.
bool fillAssetKinds(const QSqlDatabase& db, const QString&, QString* error) {
  QSqlQuery q(db);
  q.prepare("INSERT INTO dVidPromeni (vdpKluc, vdpOpis) VALUES (?, ?)");
  for (const auto& [kind, name] : {std::pair{1, "Fakturna Vrednost"}, std::pair{41, "amortizacija"}}) {
    q.addBindValue(kind);
    q.addBindValue(QString::fromLatin1(name));
    if (!q.exec()) {
      if (error) *error = q.lastError().text();
      return false;
    }
  }
  return true;
}

const Registration assets(
    DbKind::Company,
    [] {
      Table osnSr{"dOsnSr",
                  {c("osnKluc", T::Long, "NOT NULL", 6),
                   c("osnNaziv", T::Text, "", 50),
                   c("osnStatus", T::Text, "DEFAULT '1'", 1),
                   c("osnDatumStatus", T::Date),
                   c("osnKonto", T::Text, "DEFAULT '02'", 6),
                   c("osnKontoOtpis", T::Text, "DEFAULT '029'", 6),
                   c("osnNomen", T::Text, "DEFAULT ' '", 6),
                   c("osnDelEdinica", T::Long, "DEFAULT 1", 3),
                   c("osnProfCentar", T::Text, "DEFAULT ' '", 10),
                   c("osnInventBroj", T::Text, "DEFAULT ' '", 20),
                   c("osnNadPropis", T::Double, "DEFAULT 0", 5),
                   c("osnDatumNabavka", T::Date),
                   c("osnDatumAktiviranje", T::Date),
                   c("osnProizvoditel", T::Long, "DEFAULT 1", 5),
                   c("osnMarkaTip", T::Text, "DEFAULT ' '", 50),
                   c("osnFabrickiBroj", T::Text, "", 20),
                   c("osnGodinaProizv", T::Text, "DEFAULT '2000'", 4),
                   c("osnRokUpotreba", T::Text, "DEFAULT '60'", 2),
                   c("osnGarancija", T::Text, "DEFAULT ' '", 2),
                   c("osnTehnPodatoci", T::Text, "DEFAULT ' '", 50),
                   c("osnDobavuvac", T::Long, "DEFAULT 1", 5),
                   c("osnOsigureno", T::Long, "DEFAULT 0", 1),
                   c("osnOsiguritel", T::Long, "DEFAULT 1", 5),
                   c("osnPolisa", T::Text, "DEFAULT '432'", 6),
                   c("osnDatumOsigur", T::Date),
                   c("osnIznosOsigur", T::Money, "DEFAULT 0")},
                  {"osnKluc"},
                  {},
                  {{"osnNaziv"}, {"osnKonto"}, {"osnNomen"}, {"osnDelEdinica"}, {"osnInventBroj"}, {"osnDatumNabavka"}}};
      osnSr.version = 25;
      Table amort{"dAmort",
                  {c("amoSifra", T::Long, "NOT NULL", 6),
                   c("amoMesec", T::Date),
                   c("amoVidPromena", T::Long, "DEFAULT 0", 2),
                   c("amoDatumPresmetka", T::Date),
                   c("amoKonto", T::Text, "", 6),
                   c("amoNomen", T::Text, "", 6),
                   c("amoDelEdinica", T::Long, "DEFAULT 0", 3),
                   c("amoProcentAmort", T::Double, "DEFAULT 0", 3),
                   c("amoProcentNadPropis", T::Double, "DEFAULT 0", 5),
                   c("amoOpis", T::Text, "", 30),
                   c("amoIznos", T::Money, "DEFAULT 0"),
                   c("amoId", T::Long, "PRIMARY KEY AUTOINCREMENT")},
                  {},
                  {},
                  {{"amoSifra", "amoMesec", "amoVidPromena"}, {"amoMesec"}}};
      amort.version = 25;
      Table nomen{"dNomen",
                  {c("nomKluc", T::Text, "NOT NULL", 6), c("nomOpis", T::Text, "", 30), c("nomNaziv", T::Text, "", 150),
                   c("nomProcent", T::Double, "DEFAULT 0", 3)},
                  {"nomKluc"},
                  {},
                  {}};
      nomen.version = 25;
      Table vidPromeni{"dVidPromeni",
                       {c("vdpKluc", T::Long, "NOT NULL", 2), c("vdpOpis", T::Text, "", 30)},
                       {"vdpKluc"},
                       {},
                       {}};
      vidPromeni.version = 25;
      Table revalProc{"dRevalProc", {c("revDatum", T::Date, "NOT NULL"), c("revProcent", T::Double, "DEFAULT 0", 5)},
                      {"revDatum"},
                      {},
                      {}};
      revalProc.version = 25;
      // The sums of the movements per asset, year and the account, group
      // and unit they carry (movement_sums.h), kept by the database itself
      // with every insert, change and delete of a movement: the readers of
      // every asset's value take the years from these rows.  A company of an
      // earlier build gains them filled from its movements.
      Table sums{"dAmortGod",
                 {c("agSifra", T::Long, "NOT NULL", 6), c("agGodina", T::Long, "NOT NULL", 4),
                  c("agKonto", T::Text, "NOT NULL", 6), c("agNomen", T::Text, "NOT NULL", 6),
                  c("agDelEdinica", T::Long, "NOT NULL", 3), c("agBroj", T::Long, "DEFAULT 0"),
                  c("agOsnova", T::Money, "DEFAULT 0"), c("agInvest", T::Money, "DEFAULT 0"),
                  c("agOtpis", T::Money, "DEFAULT 0"), c("agAmort", T::Money, "DEFAULT 0"),
                  c("agDrugo", T::Money, "DEFAULT 0"), c("agBrojDodatok", T::Long, "DEFAULT 0"),
                  c("agDodatok", T::Money, "DEFAULT 0")},
                 {"agSifra", "agGodina", "agKonto", "agNomen", "agDelEdinica"},
                 {},
                 {}};
      for (int i = 0; i < Dialect::kRowTriggerStatements; ++i)
        sums.statements.push_back([i](const Dialect& d) {
          return d.changedRowsTriggerSql("dx_amort_god", "dAmort", [&d](const QString& rows, bool removed) {
                    return assets::movementSumsTriggerSql(d, rows, removed);
                  }).value(i);
        });
      sums.statements.push_back([](const Dialect&) { return QStringLiteral("DELETE FROM dAmortGod"); });
      sums.statements.push_back([](const Dialect& d) { return assets::movementSumsFillSql(d); });
      sums.version = 27;
      return std::vector<Table>{osnSr, amort, nomen, vidPromeni, revalProc, sums};
    },
    fillAssetKinds);

}  // namespace

}  // namespace dx::schema
