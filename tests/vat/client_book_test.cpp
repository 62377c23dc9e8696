// The client invoice book: the lines an entry posts on each side with the
// invoice's currency, the proposals, saving into a journal whose number is
// taken when writing, saving a shown entry again (one set of lines), deleting
// with the journal the entry kept, and the refusals (rights, locks, bad
// entries) that write nothing.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"
#include "vat/core/client_book.h"

namespace {

using dx::Money;
using dx::vat::BookRefusal;
using dx::vat::Side;
using dx::vat::client::ClientEntry;
using dx::vat::client::ClientSave;

Money cm(double v) { return Money::fromDouble(v); }
QString cshow(Money v) { return QString::number(v.toDouble(), 'f', 2); }

// "account D|P amount p<partner> [currency D P] 'text'".
QStringList cshow(const std::vector<dx::finance::JournalLine>& lines) {
  QStringList out;
  for (const auto& l : lines) {
    const bool debit = !l.dolzi.isZero() || l.pobaruva.isZero();
    QString s = QString("%1 %2 %3 p%4").arg(l.konto, debit ? "D" : "P", cshow(debit ? l.dolzi : l.pobaruva)).arg(l.partner);
    if (l.deviza != "MKD") s += QString(" [%1 D%2 P%3]").arg(l.deviza, cshow(l.devDolzi), cshow(l.devPobaruva));
    out << s + " '" + l.opis + "'";
  }
  return out;
}

// An incoming invoice of 1,180.00: 1,000.00 on 66000, VAT 180.00 at 18 %.
ClientEntry incomingInvoice() {
  ClientEntry c;
  dx::vat::BookEntry& e = c.book;
  e.side = Side::Vlezni;
  e.stavka = 1;
  e.vidNalog = "TF";
  e.nalog = 1;
  e.datumNalog = QDate(2013, 3, 5);
  e.arhDatum = QDate(2013, 3, 5);
  e.fraBroj = "F-100/25";
  e.fraDatum = QDate(2013, 3, 1);
  e.fraDospeva = QDate(2013, 3, 1);
  e.partner = 25;
  e.partnerIme = " Dobavuvac 25 ";
  e.patnik = 2001;
  e.kontoVk = "22000";
  e.iznosVk = cm(1180);
  e.konto[0] = "66000";
  e.iznos[0] = cm(1000);
  e.kontoDdv18 = "13001";
  e.kontoDdv5 = "13002";
  e.osnov18 = cm(1000);
  e.ddv18 = cm(180);
  e.zabeleska = "Materijal";
  c.arhBroj = 7;
  return c;
}

ClientEntry outgoingInvoice() {
  ClientEntry c = incomingInvoice();
  c.book.side = Side::Izlezni;
  c.book.vidNalog = "IF";
  c.book.kontoVk = "12000";
  c.book.konto[0] = "74000";
  c.book.kontoDdv18 = "23001";
  c.book.kontoDdv5 = "23002";
  return c;
}

TEST(ClientBookLines, EachSideAndTheCurrencyOfTheTotal) {
  ClientEntry foreign = incomingInvoice();
  foreign.book.kontoVk = "22100";
  foreign.deviza = "eur";
  foreign.devizenIznos = cm(19.2);
  ClientEntry foreignOut = outgoingInvoice();  // the currency whatever the account
  foreignOut.deviza = "EUR";
  foreignOut.devizenIznos = cm(19.2);
  ClientEntry bez = incomingInvoice();  // no VAT line, the memo pair stays
  bez.book.ddv18 = Money();
  bez.book.iznos[0] = cm(1180);
  ClientEntry cents = incomingInvoice();  // amounts of half denars and less: posted as they stand
  cents.book.iznosVk = cm(1180.55);
  cents.book.iznos[0] = cm(1000.47);
  cents.book.ddv18 = cm(180.08);
  cents.book.osnov18 = cm(1000.47);
  // The whole-denar rounding a denar apart (263 against 250 + 12): the
  // balancing line takes it, on either side.
  ClientEntry apart = outgoingInvoice();
  apart.book.fraBroj = "VF-102";
  apart.book.iznosVk = cm(263);
  apart.book.iznos[0] = cm(250);
  apart.book.osnov18 = cm(250);
  apart.book.ddv18 = cm(12);
  ClientEntry apartIn = incomingInvoice();
  apartIn.book.iznosVk = cm(1179);
  const struct {
    const char* name;
    ClientEntry entry;
    QStringList lines;
  } cases[] = {
      {"outgoing a denar apart",
       apart,
       {"12000 D 263.00 p25 'Materijal'", "74000 P 250.00 p1 'Materijal'", "23001 P 12.00 p25 'Materijal'",
        "76904 P 1.00 p1 'Usloglasuvawe nalog'"}},
      {"incoming a denar apart",
       apartIn,
       {"66000 D 1000.00 p1 'Materijal'", "13001 D 180.00 p25 'Materijal'", "22000 P 1179.00 p25 'Dobavuvac 25'",
        "99018 D 1000.00 p25 'Materijal'", "99518 P 1000.00 p25 'Materijal'", "76904 P 1.00 p1 'Usloglasuvawe nalog'"}},
      {"incoming",
       incomingInvoice(),
       {"66000 D 1000.00 p1 'Materijal'", "13001 D 180.00 p25 'Materijal'", "22000 P 1180.00 p25 'Dobavuvac 25'",
        "99018 D 1000.00 p25 'Materijal'", "99518 P 1000.00 p25 'Materijal'"}},
      {"outgoing",
       outgoingInvoice(),
       {"12000 D 1180.00 p25 'Materijal'", "74000 P 1000.00 p1 'Materijal'", "23001 P 180.00 p25 'Materijal'"}},
      {"foreign incoming",
       foreign,
       {"66000 D 1000.00 p1 'Materijal'", "13001 D 180.00 p25 'Materijal'",
        "22100 P 1180.00 p25 [EUR D0.00 P19.20] 'Dobavuvac 25'", "99018 D 1000.00 p25 'Materijal'",
        "99518 P 1000.00 p25 'Materijal'"}},
      {"foreign outgoing on 12000",
       foreignOut,
       {"12000 D 1180.00 p25 [EUR D19.20 P0.00] 'Materijal'", "74000 P 1000.00 p1 'Materijal'",
        "23001 P 180.00 p25 'Materijal'"}},
      {"without deduction",
       bez,
       {"66000 D 1180.00 p1 'Materijal'", "22000 P 1180.00 p25 'Dobavuvac 25'", "99018 D 1000.00 p25 'Materijal'",
        "99518 P 1000.00 p25 'Materijal'"}},
      {"cents: nothing rounded, no balancing line",
       cents,
       {"66000 D 1000.47 p1 'Materijal'", "13001 D 180.08 p25 'Materijal'", "22000 P 1180.55 p25 'Dobavuvac 25'",
        "99018 D 1000.47 p25 'Materijal'", "99518 P 1000.47 p25 'Materijal'"}},
  };
  for (const auto& c : cases) EXPECT_EQ(cshow(dx::vat::client::clientPostingLines(c.entry)), c.lines) << c.name;
}

TEST(ClientBookLines, KindsAndTheCheck) {
  for (const auto& [typed, kind] : std::vector<std::pair<const char*, const char*>>{
           {" tf ", "TF"}, {"uvoz", "UVOZ"}, {"IF", "IF"}, {"F", ""}, {"", ""}, {"TFX", ""}})
    EXPECT_EQ(dx::vat::client::journalKind(typed), QString(kind)) << typed;
  EXPECT_EQ(dx::vat::client::domesticKind(Side::Izlezni), "IF");
  EXPECT_EQ(dx::vat::client::domesticKind(Side::Vlezni), "TF");
  const dx::vat::Check c = dx::vat::client::clientCheck(incomingInvoice().book, true);
  EXPECT_TRUE(c.ok);
  EXPECT_EQ(c.dolzi, cm(2180));
  EXPECT_FALSE(dx::vat::client::clientCheck(incomingInvoice().book, false).ok);  // no workbook invoice taken yet
  ClientEntry credit = incomingInvoice();  // a balanced credit note does not pass
  credit.book.iznosVk = cm(-1180);
  credit.book.iznos[0] = cm(-1000);
  credit.book.ddv18 = cm(-180);
  credit.book.osnov18 = cm(-1000);
  EXPECT_FALSE(dx::vat::client::clientCheck(credit.book, true).ok);
  // A denar apart passes, two do not.
  ClientEntry apart = incomingInvoice();
  apart.book.iznosVk = cm(1181);
  EXPECT_TRUE(dx::vat::client::clientCheck(apart.book, true).ok);
  apart.book.iznosVk = cm(1182);
  EXPECT_FALSE(dx::vat::client::clientCheck(apart.book, true).ok);
}

class ClientBookTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "klient"));
    for (const char* k : {"22000", "22100", "12000", "66000", "74000", "13001", "13002", "23001", "23002", "99018",
                          "99518", "99005", "99505"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
    sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES ('660', 'Sintetika', 0)");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (25, 'Dobavuvac 25')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (2001, 'Prodavnica 1')");
    access.rights.open = access.rights.hasRow = true;
    setLevel(4);
  }
  void setLevel(int level) { access.rights.levels[dx::rightsFieldIndex("dozNalozi")] = level; }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // "line|account|debit|credit|document" of a journal.
  static QStringList journal(const QString& vid, qint64 broj) {
    return dxtest::rows(dx::bazaFirma(),
                        QString("SELECT nalStavka, nalKonto, nalDolzi, nalPobaruva, nalDokument FROM dNalog "
                                "WHERE nalVid = '%1' AND nalBroj = %2 ORDER BY nalStavka")
                            .arg(vid)
                            .arg(broj));
  }
  static QStringList book() {
    return dxtest::rows(dx::bazaFirma(),
                        "SELECT kniVid, kniStavka, kniArhBroj, kniFraBroj, kniIznosVk, kniVidNalog, kniBrojNalog "
                        "FROM dKniga ORDER BY kniVid, kniStavka");
  }
  dx::ResultOf<dx::vat::client::ClientSaved> save(const ClientSave& req) {
    return dx::vat::client::saveClientEntry(dx::bazaFirma(), access, req);
  }
  dx::finance::Access access;
};

TEST_F(ClientBookTest, ProposalsFollowTheLastEntryAndTheKind) {
  auto p = dx::vat::client::propose(dx::bazaFirma(), Side::Vlezni, "TF");
  ASSERT_TRUE(p.isOk());
  EXPECT_EQ(p.value.stavka, 1);
  EXPECT_EQ(p.value.arhBroj, 1);
  EXPECT_EQ(p.value.nalog, 1);
  // Entries 1..7, the 7th with archive number 30; a TF journal 41.
  for (int s = 1; s <= 7; ++s)
    sql("INSERT INTO dKniga (kniVid, kniStavka, kniArhBroj) VALUES (2, ?, ?)", {s, s == 7 ? 30 : 50 + s});
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDolzi, nalPobaruva) "
      "VALUES ('TF', 41, 3, ?, '66000', 1, 0, 0)",
      {QDate(2013, 2, 9)});
  p = dx::vat::client::propose(dx::bazaFirma(), Side::Vlezni, "TF");
  EXPECT_EQ(p.value.stavka, 8);
  EXPECT_EQ(p.value.arhBroj, 31);
  EXPECT_EQ(p.value.nalog, 42);
  EXPECT_EQ(dx::vat::client::propose(dx::bazaFirma(), Side::Vlezni, "UVOZ").value.nalog, 1);
  auto j = dx::vat::client::findJournal(dx::bazaFirma(), "TF", 41);
  EXPECT_TRUE(j.value.exists);
  EXPECT_EQ(j.value.lastLine, 3);
  EXPECT_EQ(j.value.datum, QDate(2013, 2, 9));
  EXPECT_FALSE(dx::vat::client::findJournal(dx::bazaFirma(), "TF", 42).value.exists);
}

TEST_F(ClientBookTest, EntriesPostIntoOneJournalNumberedOnAndKeepIt) {
  // A TF journal 3 exists with lines up to 7: a new journal is number 4.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDolzi, nalPobaruva) "
      "VALUES ('TF', 3, 7, ?, '66000', 1, 0, 0)",
      {QDate(2013, 3, 5)});
  ClientSave first{incomingInvoice()};
  first.newJournal = true;
  auto r = save(first);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.nalog, 4);
  EXPECT_EQ(r.value.lastLine, 5);
  ClientSave second{incomingInvoice()};
  second.entry.book.stavka = 2;
  second.entry.book.fraBroj = "F-101/25";
  second.entry.book.nalog = r.value.nalog;
  auto r2 = save(second);
  ASSERT_TRUE(r2.isOk()) << r2.message().toStdString();
  EXPECT_EQ(r2.value.lastLine, 10);
  EXPECT_EQ(book(), (QStringList{"2|1|7|F-100/25|11800000|TF|4", "2|2|7|F-101/25|11800000|TF|4"}));
  const QStringList lines = journal("TF", 4);
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines.first(), "1|66000|10000000|0|F-100/25");
  EXPECT_EQ(lines[5], "6|66000|10000000|0|F-101/25");
  // Into the existing journal 3: after its line 7.
  ClientSave third{incomingInvoice()};
  third.entry.book.stavka = 3;
  third.entry.book.fraBroj = "F-102/25";
  third.entry.book.nalog = 3;
  auto r3 = save(third);
  ASSERT_TRUE(r3.isOk());
  EXPECT_EQ(journal("TF", 3).at(1), "8|66000|10000000|0|F-102/25");

  // Shown, changed and saved again: its lines replaced in the journal it kept.
  auto shown = dx::vat::client::findClientEntry(dx::bazaFirma(), Side::Vlezni, 1);
  ASSERT_TRUE(shown.value.has_value());
  EXPECT_EQ(shown.value->vidNalog, "TF");
  EXPECT_EQ(shown.value->nalog, 4);
  EXPECT_EQ(shown.value->arhBroj, 7);
  ClientSave again{incomingInvoice()};
  again.stored = true;
  again.entry.book.nalog = 4;
  again.entry.book.iznosVk = cm(2360);
  again.entry.book.iznos[0] = cm(2000);
  again.entry.book.osnov18 = cm(2000);
  again.entry.book.ddv18 = cm(360);
  auto r4 = save(again);
  ASSERT_TRUE(r4.isOk()) << r4.message().toStdString();
  const QStringList after = journal("TF", 4);
  EXPECT_EQ(after.size(), 10);
  EXPECT_EQ(after.filter("F-100/25").size(), 5);
  EXPECT_TRUE(after.contains("11|66000|20000000|0|F-100/25")) << after.join(" ").toStdString();
  EXPECT_EQ(book().first(), "2|1|7|F-100/25|23600000|TF|4");

  // Saved again without posting: header only, the journal untouched.
  ClientSave header{incomingInvoice()};
  header.stored = true;
  header.post = false;
  header.entry.arhBroj = 9;
  header.entry.book.iznosVk = cm(1);
  ASSERT_TRUE(save(header).isOk());
  EXPECT_EQ(book().first(), "2|1|9|F-100/25|23600000|TF|4");
  EXPECT_EQ(journal("TF", 4), after);

  // Deleted with its lines: those of its own journal only.
  ASSERT_TRUE(dx::vat::client::deleteClientEntry(dx::bazaFirma(), access, Side::Vlezni, 1, true).isOk());
  EXPECT_EQ(journal("TF", 4).size(), 5);
  EXPECT_TRUE(journal("TF", 4).filter("F-100/25").isEmpty());
  ASSERT_TRUE(dx::vat::client::deleteClientEntry(dx::bazaFirma(), access, Side::Vlezni, 2, false).isOk());
  EXPECT_EQ(journal("TF", 4).size(), 5);
  EXPECT_EQ(book().size(), 1);
  EXPECT_EQ(dx::vat::client::entryOfInvoice(dx::bazaFirma(), "F-102/25").value, 3);
  EXPECT_EQ(dx::vat::client::entryOfInvoice(dx::bazaFirma(), "F-100/25").value, 0);
}

TEST_F(ClientBookTest, RefusalsWriteNothing) {
  ClientSave base{outgoingInvoice()};
  ASSERT_TRUE(save(base).isOk());
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)");
  const QStringList bookBefore = book();
  const QStringList journalBefore = journal("IF", 1);

  auto with = [](auto change) {
    ClientSave s{outgoingInvoice()};
    s.entry.book.stavka = 2;
    s.entry.book.fraBroj = "F-200";
    change(s);
    return s;
  };
  const struct {
    const char* name;
    ClientSave req;
    int level;
    QString text;
  } cases[] = {
      {"no entry number", with([](ClientSave& s) { s.entry.book.stavka = 0; }), 4, "Vnesete broj na stavka !!!"},
      {"kind", with([](ClientSave& s) { s.entry.book.vidNalog = "F"; }), 4,
       "Dozvoleni VIDOVI NALOZI se: TF, UVOZ i IF"},
      {"unbalanced", with([](ClientSave& s) { s.entry.book.iznosVk = cm(1000); }), 4,
       "Ne se slozuvaat DOLZI so POBARUVA ???"},
      {"no invoice taken", with([](ClientSave& s) { s.invoiceTaken = false; }), 4,
       "Ne se slozuvaat DOLZI so POBARUVA ???"},
      {"outgoing number twice", with([](ClientSave& s) { s.entry.book.fraBroj = "F-100/25"; }), 4,
       "Taa FAKTURA BROJ e veke zapisana !!!"},
      {"locked month", with([](ClientSave& s) { s.entry.book.datumNalog = QDate(2013, 4, 2); }), 4,
       "Toj Period ( Mesec/Godina ) e zabranet za promeni / brisenje !!!"},
      {"account closed", with([](ClientSave& s) { s.entry.book.konto[0] = "660"; }), 4,
       "Toa konto ne e dozvoleno za knizenje !!!"},
      {"unknown account", with([](ClientSave& s) { s.entry.book.konto[0] = "55555"; }), 4,
       "Ne postoi takvo konto: 55555"},
      {"unknown partner", with([](ClientSave& s) { s.entry.book.partner = 999; }), 4, ""},
      {"no right to add", with([](ClientSave&) {}), 1, "Nemate dozvola za Zapisuvanje Nalozi"},
      {"no right to change", with([](ClientSave& s) {
         s.stored = true;
         s.entry.book.stavka = 1;
       }),
       2, "Nemata dozvola za promena na Nalog !!!"},
  };
  for (const auto& c : cases) {
    setLevel(c.level);
    auto r = save(c.req);
    EXPECT_TRUE(r.isRefused()) << c.name;
    if (!c.text.isEmpty()) EXPECT_EQ(r.message(), c.text) << c.name;
    EXPECT_EQ(book(), bookBefore) << c.name;
    EXPECT_EQ(journal("IF", 1), journalBefore) << c.name;
  }
  // Deleting: level 4, and not out of a locked month.
  setLevel(3);
  EXPECT_EQ(dx::vat::client::deleteClientEntry(dx::bazaFirma(), access, Side::Izlezni, 1, true).message(),
            "Nemate dozvola za brisenje na Nalog !!!");
  setLevel(4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_TRUE(dx::vat::client::deleteClientEntry(dx::bazaFirma(), access, Side::Izlezni, 1, true)
                  .refusedBecause(BookRefusal::Locked));
  EXPECT_EQ(book(), bookBefore);
  EXPECT_EQ(journal("IF", 1), journalBefore);
}

}  // namespace
