// Quantities below a hundredth through every writer of a stock line: a
// transfer, a receipt line, an invoice line, a warehouse issue, a
// requisition, finished goods, a recipe's component, a shop receipt and a
// price levelling each store 0.0001 and 0.005 as given and work their
// amounts out on them exactly; 0, a negative quantity and 0.00004 (0 to the
// four decimals a quantity keeps) are refused with the writer's own message
// and leave nothing written.
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "materials/core/invoice.h"
#include "materials/core/receipt.h"
#include "materials/core/receipt_document.h"
#include "materials/core/transfer.h"
#include "production/core/bom.h"
#include "production/core/finished_goods.h"
#include "production/core/requisition.h"
#include "retail/core/levelling.h"
#include "retail/core/shop_receipt.h"
#include "testenv.h"
#include "warehouse/core/issue_document.h"

using namespace dx;

namespace small_quantities_test {

const QDate kDate(2013, 3, 10);
const QDate kToday(2026, 5, 4);

// The price of every line: four decimals, so that a product with a small
// quantity has digits to lose.
Money unitPrice() { return Money::fromDouble(1234.5678); }

class SmallQuantitiesTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "kolicini"));
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels.fill(4);
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin'), (2, 'Proizvodstvo'), (3, 'Gotovi'), "
        "(10, 'Prodavnica')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PM'), (5, 'Prenos', 'PR5'), "
        "(45, 'Prenos izlez', 'PR45'), (41, 'Faktura', 'F'), (4, 'Priem vo proizvodstvo', 'TREB'), "
        "(44, 'Trebuvanje', 'TREB'), (21, 'Priem vo prodavnica', 'PP'), (81, 'Nivelacija', 'NIVEL')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Dobavuvac')");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18)");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
        "('A1', 'Kvasec', 'Kvasec', 'kg', 10, 1), ('P1', 'Leb', 'Leb', 'kom', 21, 1), "
        "('P2', 'Kifla', 'Kifla', 'kom', 22, 1)");
    // Stock of the raw material in store 1, in both books; the bread's
    // bill takes 2 kg of it a piece.
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena) VALUES (1, 1, 'R1', 1, '2013-03-01', 5, 'A1', 100, ?)",
        {unitPrice().toDb()});
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina) "
        "VALUES (1, 1, 'R1', 1, '2013-03-01', 'A1', 100)");
    sql("INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
        "VALUES ('P1', 1, 1, 'standard', 'A1', 2)");
  }
  static QSqlDatabase db() { return bazaFirma(); }
  static const RightsRow& rights() { return firma().DozvoliKorisnik; }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = exec(db(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // The quantities a query reads, in its order.
  static std::vector<double> quantities(const QString& text, const QVariantList& values) {
    QSqlQuery q = exec(db(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    std::vector<double> out;
    while (q.next()) out.push_back(q.value(0).toDouble());
    return out;
  }
  static Result saveDocument(doc::Document& d) {
    Result r = d.save(db());
    if (!r) d.revert();
    return r;
  }
  static materials::MaterLine materLine(int store, int vid, const QString& broj, double q, Money cena) {
    materials::MaterLine l;
    l.matMagacin = store;
    l.matVidDok = vid;
    l.matBrojDok = broj;
    l.matStavka = 1;
    l.matDatum = l.matDospeva = l.matOrgDatum = kDate;
    l.matPartner = 5;
    l.matVidNalog = "PM";
    l.matArtikal = "A1";
    l.matEdm = "kg";
    l.matKolicina = q;
    l.matFaktCena = cena;
    l.matGrupa = 10;
    l.matTarifa = 1;
    l.matProcent = 18;
    return l;
  }

  // ---- the writers, each a line of quantity `q` into its document `n` ----

  static Result transfer(double q, const QString& broj) {
    materials::TransferLine t;
    t.kinds = &materials::kWarehouseTransfer;
    t.giving = 1;
    t.receiving = 3;
    t.broj = broj;
    t.datum = kDate;
    t.artikal = "A1";
    t.edm = "kg";
    t.kolicina = q;
    t.grupa = 10;
    t.tarifa = 1;
    t.procent = 18;
    return materials::saveTransferLine(db(), rights(), t, true, kToday, {});
  }
  static Money transferTotal(const QString& broj) {
    return materials::transferDocInfo(db(), 1, materials::kWarehouseTransfer, broj).value.purchaseTotal;
  }

  static Result receipt(double q, const QString& broj) {
    auto rules = std::make_shared<materials::ReceiptRules>(
        materials::ReceiptRules{rights(), "ProfilOsnoven", kToday, "PM", {}});
    doc::Document d(materials::receiptDocumentDef(rules));
    d.startNew(materials::documentKey({1, 1, broj}));
    d.addLine(materials::toDocLine(materLine(1, 1, broj, q, unitPrice())));
    return saveDocument(d);
  }
  static Money receiptTotal(const QString& broj) {
    return materials::totalsOf(materials::readDocument(db(), {1, 1, broj}).value).bezDdv;
  }

  // An invoice line at a price with VAT of four decimals.
  static materials::SaleAmounts sale(double q) {
    return materials::computeSale({q, Money::fromDouble(1456.7891), 0, 18});
  }
  static Result invoice(double q, const QString& broj) {
    auto rules = materials::invoiceRules(rights(), "ProfilOsnoven", kToday);
    rules->vidNalog = "F";
    doc::Document d(materials::invoiceDocumentDef(rules));
    materials::InvoiceHead h;
    h.magacin = 1;
    h.broj = broj;
    h.datum = h.dospeva = h.orgDatum = kDate;
    h.partner = 5;
    h.vidNalog = "F";
    d.startNew(materials::documentKey(h.key()));
    materials::InvoiceLineInput in;
    in.artikal = "A1";
    in.edm = "kg";
    in.grupa = 10;
    in.tarifa = 1;
    in.procent = 18;
    in.kolicina = q;
    in.faktCena = unitPrice();
    in.sale = sale(q);
    d.addLine(materials::toDocLine(materials::invoiceLine(h, 1, in)));
    return saveDocument(d);
  }
  static Money invoiceTotal(const QString& broj) {
    return materials::invoiceTotals(materials::readDocument(db(), {1, materials::kKindInvoice, broj}).value).bezDdv;
  }

  static std::shared_ptr<warehouse::DocRules> issueRules() {
    return std::make_shared<warehouse::DocRules>(warehouse::DocRules{rights(), "IF", true});
  }
  static Result issue(double q, const QString& broj) {
    doc::Document d(warehouse::warehouseDocumentDef(issueRules()));
    warehouse::Head h;
    h.magacin = 1;
    h.vidDok = 41;
    h.brojDok = broj;
    h.datum = h.dospeva = h.orgDatum = kDate;
    h.partner = 5;
    d.startNew(warehouse::headValues(h, true));
    doc::Line l = d.blankLine();
    warehouse::IssueLine in;
    in.artikal = "A1";
    in.edm = "kg";
    in.kolicina = q;
    in.grupa = 10;
    in.tarifa = 1;
    in.values = warehouse::issueLineValues({118, 18, 0, q, 41});
    warehouse::setIssueLine(l, in);
    d.addLine(l);
    return saveDocument(d);
  }
  static Money issueTotal(const QString& broj) {
    doc::Document d(warehouse::warehouseDocumentDef(issueRules()));
    EXPECT_TRUE(d.load(db(), warehouse::warehouseKey(1, 41, broj)).isOk());
    return d.total("iznos");
  }

  static std::shared_ptr<production::RequisitionRules> requisitionRules() {
    auto rules = std::make_shared<production::RequisitionRules>();
    rules->rights = rights();
    rules->today = kToday;
    return rules;
  }
  static Result requisition(double q, const QString& broj) {
    doc::Document d(production::requisitionDocumentDef(requisitionRules()));
    d.startNew(production::requisitionKey(1, broj));
    production::RequisitionLine l;
    l.broj = broj;
    l.datum = kDate;
    l.artikal = "A1";
    l.edm = "kg";
    l.kolicina = q;
    l.grupa = 10;
    l.tarifa = 1;
    l.procent = 18;
    l.cena = unitPrice();
    d.addLine(materials::toDocLine(production::requisitionRows(l, int(d.proposedLineNumber())).first));
    return saveDocument(d);
  }
  static Money requisitionTotal(const QString& broj) {
    doc::Document d(production::requisitionDocumentDef(requisitionRules()));
    EXPECT_TRUE(d.load(db(), production::requisitionKey(1, broj)).isOk());
    return production::requisitionTotal(d);
  }

  // The amount of each product line saved, by its number.
  std::map<QString, Money> productionAmounts;
  Result production(double q, const QString& broj) {
    production::ProductionLine l;
    l.broj = broj;
    l.datum = kDate;
    l.artikal = "P1";
    l.edm = "kom";
    l.kolicina = q;
    l.grupa = 21;
    l.tarifa = 1;
    l.procent = 18;
    l.nabavna = unitPrice();
    const ResultOf<production::Explosion> e = production::explodeBill(db(), "P1", 1, q, l.issuing, kDate);
    EXPECT_TRUE(e.isOk());
    production::ProductionRules rules{rights(), {}, kToday};
    const ResultOf<production::SavedProductionLine> s = production::saveProductionLine(db(), rules, l, e.value, true);
    if (s) productionAmounts[broj] = s.value.iznos;
    return s;
  }

  // A component of the bun's variant `broj`, typed as the window's box
  // holds it: the boxes' test and the save say the same.
  static Result recipe(double q, const QString& broj) {
    const production::BomBoxes b{"P2", broj, "standard", "A1", value::exact(q, 0)};
    const std::vector<production::BoxRefusal> boxes = production::bomLineRefusals(b);
    doc::Document bill(production::bomDef());
    EXPECT_TRUE(bill.load(db(), production::bomKey("P2", broj.toInt())).isOk());
    bill.addLine(production::bomLine(bill, b));
    const Result r = saveDocument(bill);
    EXPECT_EQ(boxes.empty(), r.isOk()) << b.quantity.toStdString();
    if (!boxes.empty()) EXPECT_EQ(boxes.front().text, r.message());
    return r;
  }
  static Money recipeTotal(const QString& broj) {
    doc::Document bill(production::bomDef());
    EXPECT_TRUE(bill.load(db(), production::bomKey("P2", broj.toInt())).isOk());
    return production::bomTotal(bill);
  }

  static Result shop(double q, const QString& broj) {
    retail::ShopHead h;
    h.magacin = 10;
    h.vidDok = 21;
    h.brojDok = broj;
    h.vidNalog = "PP";
    h.datum = h.dospeva = kDate;
    h.partner = 5;
    retail::ShopLineInput in;
    in.orgDatum = kDate;
    in.artikal = "A1";
    in.edm = "kg";
    in.grupa = 10;
    in.kolicina = q;
    in.faktCena = unitPrice();
    in.prodazna = Money::fromDenars(2000);
    in.tarifa = 1;
    in.procent = 18;
    return retail::addShopLine(db(), rights(), retail::shopRow(h, 1, in), true, "PP");
  }
  static Money shopTotal(const QString& broj) {
    doc::Document d(retail::shopDocumentDef(retail::shopRules(rights(), "PP")));
    EXPECT_TRUE(d.load(db(), materials::documentKey({10, 21, broj})).isOk());
    return retail::shopTotals(d).bezDdv;
  }

  static std::shared_ptr<retail::LevellingRules> levellingRules() {
    return std::make_shared<retail::LevellingRules>(retail::LevellingRules{rights(), "NIVEL", false});
  }
  // Old price 1,000, new one 1,000 + unitPrice().
  static Result levelling(double q, const QString& broj) {
    doc::Document d(retail::levellingDocumentDef(levellingRules()));
    d.startNew(retail::levellingHead({10, broj, kDate}));
    doc::Line l = d.blankLine();
    retail::setLevellingLine(l, {"A1", "kg", q, 10, 1, 18, Money::fromDenars(1000),
                                 Money::fromDenars(1000) + unitPrice()});
    d.addLine(l);
    return saveDocument(d);
  }
  static Money levellingTotal(const QString& broj) {
    doc::Document d(retail::levellingDocumentDef(levellingRules()));
    EXPECT_TRUE(d.load(db(), retail::levellingKey(10, broj)).isOk());
    return d.total("vkupno");
  }
};

TEST_F(SmallQuantitiesTest, EveryWriterTakesTheQuantitiesItsColumnKeepsAndRefusesTheRest) {
  struct Writer {
    const char* name;
    std::function<Result(double q, const QString& broj)> write;
    // The line's quantities as stored (both rows of a pair).
    std::function<std::vector<double>(const QString& broj)> stored;
    // The writer's own total of the document, and what one unit adds to it
    // (as printed, to two decimals, where the document's total is the sum of
    // its printed lines).
    std::function<Money(const QString& broj)> total;
    Money unit;
    bool toTwoDecimals;
    // The refusal as the writer words it.
    QString message;
    MsgIcon icon;
    QString title;
    // A recipe's component may lie below 0; a stock line's quantity may not.
    value::QuantitySign sign = value::QuantitySign::AboveZero;
  };
  auto rowsOf = [](const char* sql) {
    return [sql](const QString& broj) { return quantities(sql, {broj}); };
  };
  const Writer writers[] = {
      {"transfer", transfer, rowsOf("SELECT matKolicina FROM dMater WHERE matVidDok IN (45, 5) AND matBrojDok = ?"),
       transferTotal, unitPrice(), true, materials::kMsgNoQuantity, MsgIcon::Information,
       materials::kTitleBadQuantity},
      {"receipt line", receipt,
       rowsOf("SELECT matKolicina FROM dMater WHERE matVidDok = 1 AND matBrojDok = ?"),
       receiptTotal, unitPrice(), true, materials::kMsgNoQuantity, MsgIcon::Information,
       materials::kTitleBadQuantity},
      {"invoice line", invoice, rowsOf("SELECT matKolicina FROM dMater WHERE matVidDok = 41 AND matBrojDok = ?"),
       invoiceTotal, sale(1).prodazna, true, materials::kMsgNoQuantity, MsgIcon::Information,
       materials::kTitleBadQuantity},
      {"warehouse issue", issue, rowsOf("SELECT magKolicina FROM dMagac WHERE magVidDok = 41 AND magBrojDok = ?"),
       issueTotal, Money::fromDenars(118), true, warehouse::kMsgNoQuantity, MsgIcon::Critical,
       warehouse::kTitleNoQuantity},
      {"requisition", requisition,
       rowsOf("SELECT matKolicina FROM dMater WHERE matVidDok IN (44, 4) AND matBrojDok = ?"), requisitionTotal,
       unitPrice(), false, materials::kMsgNoQuantity, MsgIcon::Information, materials::kTitleBadQuantity},
      {"finished goods",
       [this](double q, const QString& broj) { return production(q, broj); },
       rowsOf("SELECT matKolicina FROM dMater WHERE matVidDok = 6 AND matBrojDok = ?"),
       [this](const QString& broj) { return productionAmounts[broj]; }, unitPrice(), true,
       materials::kMsgNoQuantity, MsgIcon::Information, materials::kTitleBadQuantity},
      {"recipe component", recipe,
       [](const QString& broj) {
         return quantities("SELECT norKolicina FROM dNormativi WHERE norGotovProizvod = 'P2' AND norVarijanta = ?",
                           {broj.toInt()});
       },
       recipeTotal, Money::fromDenars(1), false, production::kMsgNoBomQuantity, MsgIcon::Critical,
       production::kTitleNoBomQuantity, production::kBomQuantitySign},
      {"shop receipt", shop,
       rowsOf("SELECT matKolicina FROM dMater WHERE matMagacin = 10 AND matVidDok = 21 AND matBrojDok = ?"),
       shopTotal, unitPrice(), true, materials::kMsgNoQuantity, MsgIcon::Information,
       materials::kTitleBadQuantity},
      {"levelling", levelling,
       rowsOf("SELECT matKolicina FROM dMater WHERE matMagacin = 10 AND matVidDok = 81 AND matBrojDok = ?"),
       levellingTotal, unitPrice(), false, retail::kMsgNoQuantity, MsgIcon::Critical, retail::kTitleNoQuantity},
  };
  const struct {
    double q;
    bool taken;
  } quantitiesTyped[] = {{0.0001, true}, {0.005, true}, {0, false}, {-1, false}, {0.00004, false}};

  int n = 0;
  for (const Writer& w : writers)
    for (const auto& c : quantitiesTyped) {
      // Each case a document of its own: a recipe's variant, or a number.
      const QString broj = QString::number(++n);
      SCOPED_TRACE(std::string(w.name) + " " + value::exact(c.q, 0).toStdString());
      const Result r = w.write(c.q, broj);
      const std::vector<double> stored = w.stored(broj);
      const bool taken = c.taken || (c.q < 0 && w.sign == value::QuantitySign::NotZero);
      if (!taken) {
        EXPECT_TRUE(r.isRefused()) << r.errorText().toStdString();
        EXPECT_EQ(r.message(), w.message);
        EXPECT_EQ(r.icon(), w.icon);
        EXPECT_EQ(r.title(), w.title);
        EXPECT_TRUE(stored.empty());
        continue;
      }
      EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_FALSE(stored.empty());
      if (!r.isOk()) continue;
      for (double s : stored) EXPECT_EQ(s, c.q);
      Money want = w.unit.times(c.q);
      if (w.toTwoDecimals) want = want.roundHalfAwayFromZero(2);
      EXPECT_EQ(w.total(broj), want) << value::exact(w.total(broj), 4).toStdString();
    }
  // The bread's component goes out at 2 kg a piece: 0.0002 and 0.01.
  EXPECT_EQ(quantities("SELECT matKolicina FROM dMater WHERE matVidDok = 46 ORDER BY matKolicina", {}),
            (std::vector<double>{0.0002, 0.01}));
}

}  // namespace small_quantities_test
