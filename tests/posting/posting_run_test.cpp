// The posting run: which listed documents it posts, which it leaves out and
// names, its closing message, the kind table, and that a document it
// refuses leaves no line.
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "finance/core/journal_writer.h"
#include "posting/core/posting_kinds.h"
#include "posting/core/posting_texts.h"
#include "posting_fixture.h"
#include "server_trace.h"
#include "testenv.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PostingTest;

namespace {

constexpr int kRequestsPerInvoice = 4;

class PostingRunTest : public PostingTest {
 protected:
  // A goods invoice of one line that balances: 1 x 100 + 18 VAT, cost 60.
  static Row invoice(const QString& broj, const QDate& datum = QDate(2013, 3, 1)) {
    Row r;
    r.broj = broj;
    r.datum = datum;
    r.prod = 100;
    r.danok = 18;
    r.fakt = 60;
    return r;
  }
};

TEST_F(PostingRunTest, ADocumentWithAJournalIsLeftAsItIs) {
  put(invoice("00001/13"));
  put(invoice("00002/13"));
  put(invoice("00003/13"));
  // 00001/13's journal has no line on the control account (the list shows
  // 0.00); 00002/13's total shows 1.00 or more.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi) "
      "VALUES ('F', 1, 1, '2013-03-01', '66000', 0)");
  std::vector<ListedDoc> listed = {{"00001/13", {}}, {"00002/13", Money::fromDenars(118)}, {"00003/13", {}}};
  ResultOf<RunOutcome> r = postListed(bazaFirma(), firma().DozvoliKorisnik, ctx, listed);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.posted, 1);
  // Both are named: the one whose journal the run found, the one whose
  // journal the list found.
  EXPECT_EQ(r.value.notes, (QStringList{"00001/13 - veke ima nalog F / 1", "00002/13 - veke ima nalog F / 2"}));
  EXPECT_EQ(closingMessage(r.value).text,
            "Proknizeni dokumenti: 1 od 3\n\nNe se proknizeni dokumentite:\n00001/13 - veke ima nalog F / 1\n"
            "00002/13 - veke ima nalog F / 2");
  EXPECT_EQ(count("nalBroj = 1"), 1);
  EXPECT_EQ(count("nalBroj = 2"), 0);
  EXPECT_EQ(count("nalBroj = 3"), 5);

  // A second press over the same list writes nothing more.
  r = postListed(bazaFirma(), firma().DozvoliKorisnik, ctx, listed);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.posted, 0);
  EXPECT_EQ(r.value.notes, (QStringList{"00001/13 - veke ima nalog F / 1", "00002/13 - veke ima nalog F / 2",
                                        "00003/13 - veke ima nalog F / 3"}));
  EXPECT_EQ(count(), 6);

  // Nothing posted: said first, never "successfully".
  showClosingMessage(r.value);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "Nitu eden dokument ne e proknizen.\n\nNe se proknizeni dokumentite:\n00001/13 - veke ima nalog F / 1\n"
            "00002/13 - veke ima nalog F / 2\n00003/13 - veke ima nalog F / 3");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
}

// The warehouse transfer and the outlet transfer share the journal kind
// "PREN": a warehouse transfer whose journal the outlet transfer of the
// same number holds is refused and the holder named; the rest is posted,
// an outlet's store on its own stock account; the closing message opens
// with what was posted.
TEST_F(PostingRunTest, ATransferWhoseJournalAnotherTransferHoldsIsRefusedAndNamed) {
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (21, 'Kujna'), (22, 'Surovini')");
  ctx.magacin = 22;
  ctx.vidDok = 45;
  ctx.VidNalog = "PREN";
  auto note = [](const char* broj, qint64 to) {
    Row r;
    r.mag = 22;
    r.vid = 45;
    r.broj = broj;
    r.partner = to;
    r.kol = 2;
    r.fakt = 95;
    return r;
  };
  put(note("20001/13", 1));
  put(note("20002/13", 21));
  Row outlet = note("20001/13", 21);
  outlet.vid = 46;
  put(outlet);
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
      "nalDolzi, nalPobaruva) VALUES ('PREN', 20001, 1, '2013-03-01', '31001', 1, 0, '20001/13', 1900000, 0), "
      "('PREN', 20001, 2, '2013-03-01', '31002', 1, 0, '20001/13', 0, 1900000)");
  ResultOf<RunOutcome> r = post({"20001/13", "20002/13"});
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.posted, 1);
  const QString held = "20001/13 - nalogot PREN / 20001 go ima dokumentot 20001/13 (vid na dokument 46, deloven objekt 22)";
  EXPECT_EQ(r.value.notes, QStringList{held});
  EXPECT_EQ(journal("PREN", 20002),
            (QStringList{"31001 D190 p1 u21 20002/13 /1 Stoki vo sklad", "31002 C190 p1 u22 20002/13 /1 Stoki vo sklad"}));
  EXPECT_EQ(count("nalBroj = 20001"), 2);
  EXPECT_EQ(closingMessage(r.value).text, "Proknizeni dokumenti: 1 od 2\n\nNe se proknizeni dokumentite:\n" + held);

  // Listed again with the journal the list found: not posted again, and
  // still named, never passed over in silence.
  r = postListed(bazaFirma(), firma().DozvoliKorisnik, ctx,
                 {{"20001/13", Money::fromDenars(190)}, {"20002/13", Money::fromDenars(190)}});
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.posted, 0);
  EXPECT_EQ(r.value.notes, (QStringList{held, "20002/13 - veke ima nalog PREN / 20002"}));
  EXPECT_TRUE(closingMessage(r.value).text.startsWith("Nitu eden dokument ne e proknizen.\n\n"));
}

TEST_F(PostingRunTest, LockedMonthsAndZeroPricesAreNamed) {
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  put(invoice("00001/13"));                      // March: locked
  Row zero = invoice("00002/13", QDate(2013, 4, 2));
  zero.fakt = 0;                                 // group 12: refused
  put(zero);
  Row second = zero;
  second.stavka = 2;
  second.fakt = 50;
  put(second);
  put(invoice("00003/13", QDate(2013, 4, 3)));   // posted
  ResultOf<RunOutcome> r = post({"00001/13", "00002/13", "00003/13"});
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.posted, 1);
  EXPECT_TRUE(r.value.zeroPrice);
  EXPECT_TRUE(ctx.CeniVoRed);  // the last document was posted
  EXPECT_EQ(r.value.notes, (QStringList{"00001/13 - datumot 01-03-2013 e vo zabranet period za knizenje",
                                        "00002/13 - artikl so nabavna cena = 0"}));
  EXPECT_EQ(count("nalBroj <> 3"), 0);
  const ClosingMessage m = closingMessage(r.value);
  EXPECT_TRUE(m.text.startsWith("Proknizeni dokumenti: 1 od 3\nVo neproknizenite dokumenti, nekoj od artiklite e so "
                                 "nabavna cena = 0 !!!\n\n"));
  EXPECT_EQ(m.title, "Koregirajte gi nabavnite ceni !!!");

  // Nothing left out: the plain message; nothing to post: said so.
  RunOutcome all;
  all.posted = 2;
  EXPECT_EQ(closingMessage(all).text, "Uspesno proknizeni dokumenti");
  EXPECT_EQ(closingMessage(all).title, "");
  EXPECT_EQ(closingMessage(RunOutcome{}).text, "Nema dokumenti za kontiranje: nitu eden dokument ne e proknizen.");
}

TEST_F(PostingRunTest, ARefusedDocumentLeavesNoLine) {
  struct Case {
    const char* name;
    const char* profil;
    int kind;
    std::function<void(Row&)> change;
    QString note;
  };
  const std::vector<Case> cases = {
      {"a partner missing from the register", "ProfilOsnoven", 41, [](Row& r) { r.partner = 99; },
       "00001/13 - partnerot 99 go nema vo sifrarnikot na partneri"},
      {"a tariff above 30", "ProfilOsnoven", 41, [](Row& r) { r.tarifa = 31; }, "00001/13 - tarifa 31 nadvor od 0 do 30"},
      {"revenue of tariff 0", "ProfilOsnoven", 41, [](Row& r) { r.tarifa = 0; },
       "00001/13 - prihod ili DDV na tarifa 0 nema konto za knizenje"},
      {"VAT of tariff 11 in a ZumRak bill", "ProfilZumRak", 47, [](Row& r) { r.tarifa = 11; },
       "00001/13 - prihod ili DDV na tarifa 11 nema konto za knizenje"},
      {"revenue of tariff 15 in a Praxo consignment", "ProfilPraxo", 42, [](Row& r) { r.tarifa = 15; },
       "00001/13 - prihod ili DDV na tarifa 15 nema konto za knizenje"},
      {"tariff 11 in raw materials into a shop", "ProfilOsnoven", 72, [](Row& r) { r.tarifa = 11; },
       "00001/13 - tarifa 11 nadvor od 0 do 10"},
      {"an account the chart of accounts lacks: the writer refuses the whole journal", "ProfilOsnoven", 41,
       [](Row& r) {
         r.prod = 100.40;  // 119 against 100 + 18: a balancing line on 76904
         r.danok = 18.40;
       },
       "00001/13 - Kontoto 76904 ne postoi vo kontniot plan !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dMater");
    sql("DELETE FROM dNalog");
    sql("DELETE FROM dKplan WHERE kplKonto = '76904'");
    ctx.profil = c.profil;
    ctx.vidDok = c.kind;
    ctx.VidNalog = "F";
    Row r = invoice("00001/13");
    r.vid = c.kind;
    r.danok = 18.07;
    c.change(r);
    put(r);
    ResultOf<RunOutcome> out = post({"00001/13"});
    ASSERT_TRUE(out.isOk()) << out.message().toStdString();
    EXPECT_EQ(out.value.posted, 0);
    EXPECT_FALSE(out.value.zeroPrice);
    EXPECT_EQ(out.value.notes, QStringList{c.note});
    EXPECT_EQ(count(), 0);
  }
}

// On a server an invoice of a run is four requests, each answered once, as
// many as its bare SQL needs (BEGIN, its lines, its journal's INSERT,
// COMMIT): the BEGIN with the writer lock, the invoice's lines, whether its
// journal has lines and its customer go together; the journal writer's
// checks (period lock, codes, the journal's own lines) follow in one, the
// lines in one statement, then the COMMIT.  Every statement with values runs as
// prepared once for the connection.
TEST_F(PostingRunTest, AnInvoiceOnTheServerIsFewRequests) {
  if (!dxtest::onServer()) GTEST_SKIP() << "round trips are a server's";
  put(invoice("00001/13"));
  put(invoice("00002/13"));
  put(invoice("00003/13"));
  // The first run prepares the statements the connection keeps.
  ASSERT_TRUE(post({"00001/13"}).isOk());

  dxtest::ServerTrace trace(bazaFirma());
  ResultOf<RunOutcome> r = post({"00002/13", "00003/13"});
  ASSERT_TRUE(trace.stop());
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.posted, 2);
  EXPECT_TRUE(r.value.notes.isEmpty());
  // The locked months, read once for the run, and each invoice's requests.
  EXPECT_EQ(trace.answered(), 1 + 2 * kRequestsPerInvoice) << trace.sentText();
  // Nothing parsed again: the reads and the INSERT run by name.
  for (const QString& s : trace.sent())
    for (const char* text : {"EXECUTE", "dMater", "dNalog", "dDobkup", "dKplan"})
      EXPECT_FALSE(s.contains(text, Qt::CaseInsensitive)) << trace.sentText();
  EXPECT_EQ(count("nalBroj = 2"), 5);
  EXPECT_EQ(count("nalBroj = 3"), 5);
}

TEST_F(PostingRunTest, PostingNeedsLevelTwo) {
  put(invoice("00001/13"));
  setLevel(1);
  ResultOf<RunOutcome> r = post({"00001/13"});
  EXPECT_TRUE(r.isRefused());
  EXPECT_EQ(r.message(), "Nemate dozvola za kontiranje na dokumenti od Materijalno");
  EXPECT_EQ(count(), 0);
  setLevel(2);
  ASSERT_TRUE(post({"00001/13"}).isOk());
  EXPECT_EQ(count(), 5);
}

TEST_F(PostingRunTest, KindsThatPostNothing) {
  struct Case {
    const char* profil;
    int kind;
    QStringList notes;
  };
  const std::vector<Case> cases = {
      {"ProfilOsnoven", 46, {}},  // nothing is posted for the kind
      {"ProfilOsnoven", 60, {}},
      {"ProfilPelmora", 42, {}},
      {"ProfilPelmora", 45, {}},
      {"ProfilPelmora", 55, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profil) + " " + std::to_string(c.kind));
    sql("DELETE FROM dMater");
    ctx.profil = c.profil;
    ctx.vidDok = c.kind;
    Row r = invoice("00001/13");
    r.vid = c.kind;
    put(r);
    ResultOf<RunOutcome> out = post({"00001/13"});
    ASSERT_TRUE(out.isOk());
    EXPECT_EQ(out.value.notes, c.notes);
    EXPECT_EQ(count(), 0);
    // And the closing message says why nothing was written.
    EXPECT_EQ(closingMessage(out.value).text,
              QString("Dokumentite od vid %1 ne se knizat vo nalog: nitu eden dokument ne e proknizen.").arg(c.kind));
  }
}

TEST_F(PostingRunTest, TheKindTableAndTheJournalKindsTheListCompares) {
  struct Case {
    int kind;
    const char* profil;
    const char* procedure;  // nullptr: nothing posted
    bool storno;
    const char* listed;     // the journal kind for a dokVidNalog of "K"
  };
  const Case cases[] = {
      {1, "ProfilOsnoven", "KniziPriem", false, "PRIEM"},
      {3, "ProfilOsnoven", "KniziFaktura", true, "K"},
      {3, "ProfilSovrel", "KniziFaktura", true, "FM"},
      {17, "ProfilOsnoven", "KniziFaktura", true, "K"},
      {21, "ProfilOsnoven", "KniziPLT", false, "PLT"},
      {31, "ProfilOsnoven", "KniziSmetkiXelu", true, "K"},
      {41, "ProfilPraxo", "KniziFaktura", false, "FM"},
      {42, "ProfilPraxo", "KniziFakturaPraxo", false, "K"},
      {42, "ProfilOsnoven", "KniziOdnesenoObjekt", false, "K"},
      {44, "ProfilOsnoven", "KniziTreb", false, "TREB"},
      {46, "ProfilJovtRek", nullptr, false, "K"},
      {46, "ProfilPelmora", "KniziProizvPelmora", false, "K"},
      {47, "ProfilZumRak", "KniziSmetki", false, "K"},
      {47, "ProfilQapsend", "KniziFaktura", false, "FM"},
      {48, "ProfilVyxTarn", "KniziFaktura", false, "K"},
      {48, "ProfilOsnoven", "KniziGotoviProizvodi", false, "K"},
      {52, "ProfilOsnoven", "KniziNalog", false, "TREB"},
      {56, "ProfilOsnoven", "KniziPrenosProdavnica", true, "K"},
      {72, "ProfilOsnoven", "Knizi72", false, "RAZN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profil) + " " + std::to_string(c.kind));
    const ProcedureDef* def = procedureFor(c.kind, c.profil);
    EXPECT_EQ(def ? QString(def->name) : QString(), c.procedure ? QString(c.procedure) : QString());
    EXPECT_EQ(stornoFor(c.kind), c.storno);
    EXPECT_EQ(listedJournalKind(c.kind, c.profil, "K"), c.listed);
  }
  EXPECT_EQ(procedureFor(57, "ProfilOsnoven"), nullptr);
}

}  // namespace
