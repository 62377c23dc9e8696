// A restaurant's month in a company made from the program's template, as
// its windows save and post it: ingredients bought into outlet 22 with a
// transport cost spread over them, moved to outlet 21, sold there on bills
// and on an invoice; each document posted into a journal of its own, and
// the hospitality book of the month holding every bill and invoice.  Then
// one document of every kind the template gives a journal kind is posted,
// each its first, numbered as its window numbers it: no journal kind and
// number is taken twice, and the books and reviews that read them find
// them.
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <set>

#include "app/core/company_template.h"
#include "common/core/db/db.h"
#include "common/core/numbering.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "hospitality/core/purchase_costs.h"
#include "hospitality/core/purchase_document.h"
#include "hospitality/core/purchase_posting.h"
#include "hospitality/core/sale.h"
#include "hospitality/core/sale_posting.h"
#include "hospitality/core/transfer.h"
#include "hospitality/core/transfer_posting.h"
#include "materials/core/journal_number.h"
#include "materials/core/receipt_document.h"
#include "posting/core/posting_frame.h"
#include "posting/core/posting_kinds.h"
#include "posting/core/posting_run.h"
#include "posting/core/window_postings.h"
#include "retail/core/hospitality_book.h"
#include "walk_fixture.h"

using namespace dx;

namespace outlet_month_test {

const QDate kToday(2026, 12, 1);

class OutletMonthTest : public dxtest::TemplateCompanyTest {
 protected:
  void SetUp() override {
    TemplateCompanyTest::SetUp();
    openTemplateCompany(2026, "restoran");
    if (HasFatalFailure()) return;
    // What a new user types in: the company's own data, the stores, the
    // partners, the articles (ingredients, a dish, a drink) and the recipes.
    sql("UPDATE dDobkup SET dobIme1 = 'Restoran Dumarix DOOEL', dobMesto = 'Skopje', "
        "dobZiro = '300000000012345', dobDanBroj = '4030999123456', dobBanka = 5 WHERE dobKluc = 1");
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin'), (2, 'Proizvodstvo'), (3, 'Gotovi proizvodi'), "
        "(10, 'Prodavnica'), (20, 'Restoran'), (21, 'Kujna'), (22, 'Surovini')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto) VALUES (200, 'Dobavuva~', 'Skopje'), "
        "(300, 'Prevoznik', 'Skopje'), (500, 'Gostin DOO', 'Bitola')");
    // The cost kind 1, "Transport", comes with the template.
    sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa, artProdCena1) VALUES "
        "('S1', 'Bra{no', 'kg', 1, 2, 0), ('S2', 'Meso', 'kg', 1, 1, 0), ('S3', 'Pivo {i{e', 'kom', 1, 1, 0), "
        "('1005', 'Pica', 'por', 5, 1, 350), ('2010', 'Pivo', 'kom', 6, 1, 120)");
    recipe("1005", {{"S1", 0.3}, {"S2", 0.2}});
    recipe("2010", {{"S3", 1}});
  }

  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = exec(bazaFirma(), text, values);
    ASSERT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static void recipe(const QString& product, const std::vector<std::pair<QString, double>>& lines) {
    int n = 0;
    for (const auto& [s, q] : lines)
      sql("INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
          "VALUES (?, 1, ?, 'standard', ?, ?)",
          {product, ++n, s, q});
  }
  static QString journalKind(int kind) {
    return scalar(bazaFirma(), "SELECT dokVidNalog FROM dDokum WHERE dokKluc = ?", {kind}).toString();
  }
  static qint64 linesOf(const QString& vid, qint64 broj) {
    return scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalVid = ? AND nalBroj = ?", {vid, broj}).toLongLong();
  }
  static const RightsRow& rights() { return firma().DozvoliKorisnik; }

  // A purchase of outlet 22 as its window saves it, line by line.
  static hospitality::PurchaseHead purchase(const QDate& datum) {
    const ResultOf<QString> broj = numbering::proposeOutletNumber(bazaFirma(), 22, 5, kToday);
    EXPECT_TRUE(broj.isOk());
    hospitality::PurchaseDocHead h;
    h.head.magacin = 22;
    h.head.vidDok = 5;
    h.head.brojDok = broj.value;
    h.head.vidNalog = journalKind(5);
    h.head.datum = h.head.dospeva = h.orgDatum = datum;
    h.head.partner = 200;
    h.head.imePartner = "Dobavuva~";
    h.head.orgDokum = "F-1201";
    struct In {
      const char* art;
      const char* edm;
      double kol, cena;
      int tarifa;
      double procent;
    };
    int stavka = 0;
    for (const In& i : {In{"S1", "kg", 20, 50, 2, 5}, In{"S2", "kg", 10, 400, 1, 18}, In{"S3", "kom", 48, 60, 1, 18}}) {
      hospitality::PurchaseLineInput in;
      in.artikal = i.art;
      in.edm = i.edm;
      in.grupa = 1;
      in.kolicina = i.kol;
      in.faktCena = Money::fromDouble(i.cena);
      in.ddv = Money::fromDouble(i.cena * i.procent / 100);
      in.tarifa = i.tarifa;
      in.procent = i.procent;
      doc::Document d(hospitality::purchaseDocumentDef(hospitality::purchaseRules(rights(), h.head.vidNalog, kToday)));
      EXPECT_TRUE(d.load(bazaFirma(), materials::documentKey({22, 5, h.head.brojDok})).isOk());
      d.addLine(hospitality::toPurchaseDocLine(hospitality::purchaseRow(h, ++stavka, in)));
      const Result r = d.save(bazaFirma());
      EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    }
    return h.head;
  }

  static hospitality::SaleHead sale(int kind, const QDate& datum, qint64 partner,
                                    const std::vector<std::pair<QString, double>>& lines, double unitPrice = 0) {
    hospitality::SaleHead h;
    h.magacin = 21;
    h.vidDok = kind;
    const ResultOf<QString> broj = numbering::proposeOutletSaleNumber(bazaFirma(), 21, kind);
    EXPECT_TRUE(broj.isOk());
    h.brojDok = broj.value;
    h.vidNalog = journalKind(kind);
    h.datum = h.dospeva = h.orgDatum = datum;
    h.partner = partner;
    bool first = true;
    doc::AsRead read;
    for (const auto& [art, kol] : lines) {
      const double cena = unitPrice > 0 ? unitPrice : art == "1005" ? 350 : 120;
      hospitality::SaleLineOptions o;
      o.newDocument = first;
      o.read = read;
      const ResultOf<hospitality::SavedSaleLine> s =
          hospitality::saveSaleLine(bazaFirma(), rights(), h, {art, kol, Money::fromDouble(cena)}, o);
      EXPECT_TRUE(s.isOk()) << art.toStdString() << ": " << s.message().toStdString() << s.errorText().toStdString();
      read = s.value.read;
      first = false;
    }
    return h;
  }
};

TEST_F(OutletMonthTest, APurchaseATransferAndTheSalesPostAndTheBookHoldsEveryBillAndInvoice) {
  // The purchase with a transport cost spread over its lines, posted under
  // the outlet purchases' own journal kind.
  const hospitality::PurchaseHead p = purchase(QDate(2026, 12, 1));
  ASSERT_EQ(p.brojDok, "20001/26");
  materials::CostRow transport;
  transport.vidTrosok = 1;
  transport.partner = 300;
  transport.dokument = "T-77";
  transport.datum = transport.dospeva = p.datum;
  transport.iznos = Money::fromDouble(1000);
  transport.danok = Money::fromDouble(180);
  ASSERT_TRUE(hospitality::savePurchaseCost(bazaFirma(), rights(), p, transport).isOk());
  ASSERT_TRUE(hospitality::spreadPurchaseCosts(bazaFirma(), rights(), p).isOk());
  const ResultOf<finance::Posted> bought = hospitality::postPurchase(bazaFirma(), rights(), p, {});
  ASSERT_TRUE(bought.isOk()) << bought.message().toStdString() << bought.errorText().toStdString();
  EXPECT_EQ(p.vidNalog, "UGO");
  EXPECT_GT(linesOf("UGO", 20001), 0);

  // The ingredients move from 22 to 21 under the same number, and the
  // transfer posts under its own kind: the purchase's journal does not
  // stand in its way.
  hospitality::TransferHead t;
  t.giving = 22;
  t.taking = 21;
  t.datum = QDate(2026, 12, 2);
  const ResultOf<QString> tb = numbering::proposeTransferNumber(bazaFirma(), 22, hospitality::kKindTransferOut, kToday);
  ASSERT_TRUE(tb.isOk());
  t.brojDok = tb.value;
  ASSERT_EQ(t.brojDok, "20001/26");
  doc::AsRead read;
  bool first = true;
  for (const auto& [art, kol] : std::vector<std::pair<QString, double>>{{"S1", 10}, {"S2", 5}, {"S3", 24}}) {
    const ResultOf<hospitality::SavedTransferLine> s =
        hospitality::saveTransferLine(bazaFirma(), rights(), t, {art, kol}, first, kToday, read);
    ASSERT_TRUE(s.isOk()) << s.message().toStdString();
    read = s.value.read;
    first = false;
  }
  const ResultOf<finance::Posted> moved = hospitality::postTransfer(bazaFirma(), rights(), t);
  ASSERT_TRUE(moved.isOk()) << moved.message().toStdString();
  EXPECT_GT(linesOf("PREN", 20001), 0);
  EXPECT_GT(linesOf("UGO", 20001), 0);

  // The sales of two days at 21: bills and an invoice, each posted.
  const hospitality::SaleHead bill1 = sale(47, QDate(2026, 12, 15), 1, {{"1005", 5}, {"2010", 10}});
  const hospitality::SaleHead invoice = sale(41, QDate(2026, 12, 15), 500, {{"1005", 2}});
  const hospitality::SaleHead bill2 = sale(47, QDate(2026, 12, 16), 1, {{"2010", 2}});
  for (const hospitality::SaleHead& s : {bill1, invoice, bill2}) {
    SCOPED_TRACE(s.brojDok.toStdString());
    const ResultOf<finance::Posted> posted = hospitality::postSale(bazaFirma(), rights(), s);
    ASSERT_TRUE(posted.isOk()) << posted.message().toStdString() << posted.errorText().toStdString();
  }
  EXPECT_EQ(bill1.vidNalog, "SF");
  EXPECT_EQ(invoice.vidNalog, "F");

  // The book of December: both days, every bill and the invoice.
  ResultOf<retail::HospitalityBook> b =
      retail::readHospitalityBook(bazaFirma(), {21, "21", QDate(2026, 12, 1), QDate(2026, 12, 31)});
  ASSERT_TRUE(b.isOk());
  ASSERT_EQ(b.value.days.size(), 2u);
  using retail::BookColumn;
  const auto amounts = [](const retail::BookAmounts& a) {
    QStringList out;
    for (const Money& m : a) out << value::amount(m);
    return out.join(" ");
  };
  EXPECT_EQ(amounts(b.value.days[0].amounts), "1,750.00 700.00 1,200.00 0.00 0.00 0.00 3,650.00");
  EXPECT_EQ(amounts(b.value.days[1].amounts), "0.00 0.00 240.00 0.00 0.00 0.00 240.00");
  EXPECT_EQ(amounts(b.value.period), "1,750.00 700.00 1,440.00 0.00 0.00 0.00 3,890.00");
  EXPECT_TRUE(b.value.printable());
  EXPECT_TRUE(b.value.unread.empty());
  EXPECT_EQ(retail::unreadKindsNote(b.value), "");

  // A bill posted under a kind the book does not read (as the template of
  // an earlier build gave kind 47): the book says so, with its amount.
  sql("UPDATE dDokum SET dokVidNalog = 'SM' WHERE dokKluc = 47");
  const hospitality::SaleHead old = sale(47, QDate(2026, 12, 17), 1, {{"2010", 3}});
  ASSERT_TRUE(hospitality::postSale(bazaFirma(), rights(), old).isOk());
  b = retail::readHospitalityBook(bazaFirma(), {21, "21", QDate(2026, 12, 1), QDate(2026, 12, 31)});
  ASSERT_TRUE(b.isOk());
  EXPECT_EQ(b.value.days.size(), 2u);
  EXPECT_EQ(retail::unreadKindsNote(b.value), QString(retail::kNoteUnreadKinds) + "SM 1 nalog 360.00");
  // Another outlet's month holds nothing of it.
  b = retail::readHospitalityBook(bazaFirma(), {22, "22", QDate(2026, 12, 1), QDate(2026, 12, 31)});
  ASSERT_TRUE(b.isOk());
  EXPECT_TRUE(b.value.unread.empty());
}

// A company whose template gave the outlets' purchases the transfers'
// journal kind (as the template of an earlier build did): the purchase
// 20001/26 of outlet 22 took the journal PREN 20001, so the transfer
// 20001/26 from 22 cannot be posted; its refusal names the purchase.
TEST_F(OutletMonthTest, APostingRefusedForATakenJournalSaysWhichDocumentHoldsIt) {
  sql("UPDATE dDokum SET dokVidNalog = 'PREN' WHERE dokKluc = 5");
  const hospitality::PurchaseHead p = purchase(QDate(2026, 12, 1));
  ASSERT_TRUE(hospitality::postPurchase(bazaFirma(), rights(), p, {}).isOk());
  const qint64 purchaseLines = linesOf("PREN", 20001);
  hospitality::TransferHead t{22, 21, "20001/26", QDate(2026, 12, 2)};
  // A new transfer may not take the number: its journal is the purchase's.
  const ResultOf<hospitality::SavedTransferLine> refused =
      hospitality::saveTransferLine(bazaFirma(), rights(), t, {"S1", 2}, true, kToday);
  EXPECT_TRUE(refused.refusedBecause(hospitality::TransferRefusal::NumberTaken));
  EXPECT_EQ(refused.messages(), QStringList{"Brojot 20001/26 ne moze da se zeme za ovoj dokument:\nNalogot 20001 / PREN "
                                            "go ima dokumentot 20001/26 (vid na dokument 5, deloven objekt 22).\n"
                                            "Predlozen e sledniot sloboden broj: 20002/26"});
  // One stored under it before (its lines taken as a stored transfer's) is
  // not posted: its posting is refused, the purchase named.
  ASSERT_TRUE(hospitality::saveTransferLine(bazaFirma(), rights(), t, {"S1", 2}, false, kToday).isOk());
  msgs.clear();
  EXPECT_FALSE(hospitality::kontirajUgoPrenos(bazaFirma(), rights(), t));
  ASSERT_EQ(msgs.texts(), QStringList{"Toj nalog e veke proknizen vo Dizivevazto !!!\n"
                                      "Nalogot 20001 / PREN go ima dokumentot 20001/26 (vid na dokument 5, deloven "
                                      "objekt 22)."});
  EXPECT_EQ(msgs.shown[0].title, "Nalog broj:20001 / PREN");
  EXPECT_EQ(linesOf("PREN", 20001), purchaseLines);  // nothing written
}

// One document of every kind the posting window posts, in the store its
// window keeps it and numbered as that window numbers a store's first
// (transfers and requisitions by the giving store's digit, cutting by the
// receiving store's), together with the outlets' purchase, return to the
// supplier, transfer and sales: every posting writes its journal, no two
// under one journal kind and number, and each document reads as posted.
TEST_F(OutletMonthTest, EveryKindOfTheTemplatePostsItsFirstDocumentUnderAJournalOfItsOwn) {
  const QString profil = firma().ProfilFirma;
  struct Kind {
    int kind, store;
    QString broj;
    qint64 partner;
  };
  // The warehouse 1, production 2 and finished goods 3, the shop 10 (kind
  // 52 is left out: no window writes its documents).
  const Kind kinds[] = {
      {1, 1, "00001/26", 200},   {3, 1, "00001/26", 500},  {21, 10, "00001/26", 200}, {31, 10, "00001/26", 1},
      {41, 1, "00001/26", 500},  {42, 1, "00001/26", 500}, {43, 1, "00001/26", 500},  {44, 1, "10001/26", 2},
      {45, 1, "10001/26", 3},    {47, 1, "00001/26", 500}, {48, 2, "30001/26", 3},    {50, 1, "00001/26", 500},
      {51, 10, "00001/26", 1},   {53, 1, "00001/26", 1},   {55, 1, "10001/26", 10},
      {56, 10, "00001/26", 1},   {72, 10, "00001/26", 1},
  };
  // Stock to take from, at a price: every store holds the ingredients.
  for (int store : {1, 2, 10})
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matEdm, matKolicina, "
        "matGrupa, matFaktCena, matTarifa, matProcent, matVidNalog) VALUES (?, 1, '09999/26', 1, ?, 'S2', 'kg', 100, 1, "
        "?, 1, 18, 'PRIEM')",
        {store, value::dateToDb(QDate(2026, 12, 1)), Money::fromDouble(400).toDb()});
  struct Journal {
    QString vid;
    qint64 broj;
    QString what;
  };
  std::vector<Journal> journals;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.kind);
    const posting::ProcedureDef* def = posting::procedureFor(k.kind, profil);
    ASSERT_NE(def, nullptr);
    ASSERT_FALSE(def->empty);
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
        "matPatnik, matOrgDokum, matArtikal, matEdm, matKolicina, matGrupa, matFaktCena, matProdazna, matDanok, "
        "matTarifa, matProcent, matVidNalog) VALUES (?, ?, ?, 1, ?, ?, ?, 1, 'ORG-1', 'S2', 'kg', 2, 1, ?, ?, ?, 1, "
        "18, ?)",
        {k.store, k.kind, k.broj, value::dateToDb(QDate(2026, 12, 5)), value::dateToDb(QDate(2026, 12, 20)),
         k.partner, Money::fromDouble(400).toDb(), Money::fromDouble(590).toDb(), Money::fromDouble(72).toDb(),
         journalKind(k.kind)});
    posting::PostingContext ctx;
    ctx.profil = profil;
    ctx.magacin = k.store;
    ctx.vidDok = k.kind;
    ctx.VidNalog = journalKind(k.kind);
    ctx.DatumOd = QDate(2026, 1, 1);
    ctx.DatumDo = QDate(2026, 12, 31);
    const ResultOf<posting::RunOutcome> run = posting::postListed(bazaFirma(), rights(), ctx, {{k.broj, {}}});
    ASSERT_TRUE(run.isOk()) << run.message().toStdString();
    EXPECT_EQ(run.value.posted, 1) << run.value.notes.join("\n").toStdString();
    const QString vid = posting::listedJournalKind(k.kind, profil, journalKind(k.kind));
    journals.push_back({vid, posting::journalNumberFor(k.broj, def->number, profil), QString("kind %1").arg(k.kind)});
    // Its window reads it as posted.
    const ResultOf<bool> posted = materials::isPosted(bazaFirma(), k.broj, vid, k.kind, profil);
    ASSERT_TRUE(posted.isOk());
    EXPECT_TRUE(posted.value);
  }

  // The outlets: a purchase into 22 and a return of part of it, the
  // transfer to 21, a bill and an invoice there.
  const hospitality::PurchaseHead p = purchase(QDate(2026, 12, 1));
  ASSERT_TRUE(hospitality::postPurchase(bazaFirma(), rights(), p, {}).isOk());
  journals.push_back({p.vidNalog, hospitality::outletJournalNumber(22, p.brojDok), "purchase"});
  hospitality::PurchaseHead back = p;
  back.vidDok = 61;
  back.vidNalog = journalKind(61);
  const ResultOf<QString> backNumber = numbering::proposeOutletNumber(bazaFirma(), 22, 61, kToday);
  ASSERT_TRUE(backNumber.isOk());
  back.brojDok = backNumber.value;
  back.datum = back.dospeva = QDate(2026, 12, 3);
  {
    hospitality::PurchaseDocHead h{back, back.datum, {}, {}, 0};
    hospitality::PurchaseLineInput in;
    in.artikal = "S3";
    in.edm = "kom";
    in.grupa = 1;
    in.kolicina = 4;
    in.faktCena = Money::fromDouble(60);
    in.ddv = Money::fromDouble(10.8);
    in.tarifa = 1;
    in.procent = 18;
    doc::Document d(hospitality::purchaseDocumentDef(hospitality::purchaseRules(rights(), back.vidNalog, kToday)));
    ASSERT_TRUE(d.load(bazaFirma(), materials::documentKey({22, 61, back.brojDok})).isOk());
    d.addLine(hospitality::toPurchaseDocLine(hospitality::purchaseRow(h, 1, in)));
    const Result saved = d.save(bazaFirma());
    ASSERT_TRUE(saved.isOk()) << saved.message().toStdString();
  }
  const ResultOf<finance::Posted> returned = hospitality::postPurchase(bazaFirma(), rights(), back, {});
  ASSERT_TRUE(returned.isOk()) << returned.message().toStdString();
  journals.push_back({back.vidNalog, hospitality::outletJournalNumber(22, back.brojDok), "return"});

  hospitality::TransferHead t{22, 21, "20001/26", QDate(2026, 12, 4)};
  const ResultOf<hospitality::SavedTransferLine> moved =
      hospitality::saveTransferLine(bazaFirma(), rights(), t, {"S2", 4}, true, kToday);
  ASSERT_TRUE(moved.isOk());
  ASSERT_TRUE(hospitality::saveTransferLine(bazaFirma(), rights(), t, {"S3", 20}, false, kToday, moved.value.read).isOk());
  ASSERT_TRUE(hospitality::postTransfer(bazaFirma(), rights(), t).isOk());
  journals.push_back({hospitality::kTransferJournalKind, hospitality::transferJournalNumber(22, t.brojDok), "transfer"});
  for (const hospitality::SaleHead& s :
       {sale(47, QDate(2026, 12, 15), 1, {{"2010", 2}}), sale(41, QDate(2026, 12, 15), 500, {{"2010", 1}})}) {
    ASSERT_TRUE(hospitality::postSale(bazaFirma(), rights(), s).isOk()) << s.brojDok.toStdString();
    journals.push_back({s.vidNalog, hospitality::outletJournalNumber(21, s.brojDok), s.brojDok});
  }

  // No journal kind and number twice, each journal written.
  std::set<std::pair<QString, qint64>> seen;
  for (const Journal& j : journals) {
    SCOPED_TRACE(j.what.toStdString());
    EXPECT_TRUE(seen.insert({j.vid.trimmed(), j.broj}).second) << j.vid.toStdString() << " " << j.broj;
    EXPECT_GT(linesOf(j.vid, j.broj), 0) << j.vid.toStdString() << " " << j.broj;
  }
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(DISTINCT nalVid || '/' || CAST(nalBroj AS TEXT)) FROM dNalog").toLongLong(),
            qint64(journals.size()));

  // The hospitality book of outlet 21 reads its bill and its invoice, and
  // nothing the month holds there is under a kind it leaves out.
  const ResultOf<retail::HospitalityBook> b =
      retail::readHospitalityBook(bazaFirma(), {21, "21", QDate(2026, 12, 1), QDate(2026, 12, 31)});
  ASSERT_TRUE(b.isOk());
  EXPECT_EQ(b.value.period[retail::kDrinksCash], Money::fromDenars(240));
  EXPECT_EQ(b.value.period[retail::kDrinksNonCash], Money::fromDenars(120));
  EXPECT_TRUE(b.value.unread.empty());
  // The outlets' own tests read their documents as posted.
  EXPECT_TRUE(hospitality::isPurchasePosted(bazaFirma(), p).value);
  EXPECT_TRUE(hospitality::isPurchasePosted(bazaFirma(), back).value);
  EXPECT_TRUE(hospitality::isTransferPosted(bazaFirma(), t).value);
}

}  // namespace outlet_month_test
