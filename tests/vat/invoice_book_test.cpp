// The invoice book: the lines an entry posts, the roundings of the VAT, and
// saving, re-posting and deleting entries with their journal lines.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <functional>
#include <optional>

#include "codelists/core/code_lists.h"
#include "common/core/cyrillic.h"
#include "finance/ui/journal_ui.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/core/codelist/entry.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/ui/report/report_output.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "drive.h"
#include "finance/core/journal_writer.h"
#include "outage.h"
#include "testenv.h"
#include "vat/core/invoice_book.h"
#include "vat/core/kniga_form.h"
#include "vat/ui/frmkniga.h"

namespace {

using dx::Money;
using dx::vat::BookEntry;
using dx::vat::BookRefusal;
using dx::vat::Side;

Money m(double v) { return Money::fromDouble(v); }

QString show(Money v) { return QString::number(v.toDouble(), 'f', 2); }

// A line as "account D|P amount p<partner> u<unit> <document> [currency amount] <text>".
QString show(const dx::finance::JournalLine& l) {
  const bool debit = !l.dolzi.isZero() || l.pobaruva.isZero();
  QString s = QString("%1 %2 %3 p%4 u%5 %6")
                  .arg(l.konto, debit ? "D" : "P", show(debit ? l.dolzi : l.pobaruva))
                  .arg(l.partner)
                  .arg(l.patnik)
                  .arg(l.dokument);
  if (l.deviza != "MKD") s += QString(" [%1 D%2 P%3]").arg(l.deviza, show(l.devDolzi), show(l.devPobaruva));
  return s + " '" + l.opis + "'";
}

QStringList show(const std::vector<dx::finance::JournalLine>& lines) {
  QStringList out;
  for (const auto& l : lines) out << show(l);
  return out;
}

// An incoming invoice of 1,180.00: 1,000.00 on 66000, VAT 180.00, base 1,000.00.
BookEntry incoming() {
  BookEntry e;
  e.side = Side::Vlezni;
  e.stavka = 1;
  e.vidNalog = "TF";
  e.nalog = 12;
  e.datumNalog = QDate(2013, 3, 5);
  e.arhDatum = QDate(2013, 3, 5);
  e.fraBroj = "F-100";
  e.fraDatum = QDate(2013, 3, 1);
  e.fraDospeva = QDate(2013, 3, 31);
  e.partner = 25;
  e.partnerIme = "  Dobavuvac 25  ";
  e.patnik = 3;
  e.kontoVk = "22000";
  e.iznosVk = m(1180);
  e.konto[0] = "66000";
  e.iznos[0] = m(1000);
  e.kontoDdv18 = "13001";
  e.kontoDdv5 = "13002";
  e.osnov18 = m(1000);
  e.ddv18 = m(180);
  e.zabeleska = "Materijal";
  return e;
}

BookEntry outgoing() {
  BookEntry e = incoming();
  e.side = Side::Izlezni;
  e.vidNalog = "IF";
  e.kontoVk = "12000";
  e.konto[0] = "74000";
  e.kontoDdv18 = "23001";
  e.kontoDdv5 = "23002";
  return e;
}

// ---- the lines of a posting ----------------------------------------------------------

TEST(InvoiceBookLines, EachSideWritesItsTableInOrder) {
  struct Case {
    const char* name;
    BookEntry entry;
    QStringList lines;
  };
  BookEntry gaps = incoming();  // a third counter of 0 and a fourth below 0 write no line
  gaps.konto[2] = "66001";
  gaps.konto[3] = "66002";
  gaps.iznos[3] = m(-5);
  gaps.konto[1] = "66003";
  gaps.iznos[1] = m(200);
  gaps.iznos[0] = m(800);
  gaps.osnov5 = m(40);
  gaps.ddv5 = m(2);
  BookEntry zero = outgoing();  // a total of 0 still writes the partner line; an empty note gives it two blanks
  zero.iznosVk = Money();
  zero.iznos[0] = Money();
  zero.ddv18 = Money();
  zero.zabeleska = "   ";
  BookEntry longNote = outgoing();
  longNote.zabeleska = "   " + QString(55, 'x');
  longNote.ddv18 = Money();
  const QString x40(40, 'x');
  std::vector<Case> cases{
      {"incoming",
       incoming(),
       {"66000 D 1000.00 p1 u3 F-100 'Materijal'", "13001 D 180.00 p25 u3 F-100 'Materijal'",
        "22000 P 1180.00 p25 u3 F-100 'Dobavuvac 25'", "99018 D 1000.00 p25 u3 F-100 'Materijal'",
        "99518 P 1000.00 p25 u3 F-100 'Materijal'"}},
      {"outgoing",
       outgoing(),
       {"12000 D 1180.00 p25 u3 F-100 'Materijal'", "74000 P 1000.00 p1 u3 F-100 'Materijal'",
        "23001 P 180.00 p25 u3 F-100 'Materijal'"}},
      {"gaps and the 5 % rate",
       gaps,
       {"66000 D 800.00 p1 u3 F-100 'Materijal'", "66003 D 200.00 p1 u3 F-100 'Materijal'",
        "13001 D 180.00 p25 u3 F-100 'Materijal'", "13002 D 2.00 p25 u3 F-100 'Materijal'",
        "22000 P 1180.00 p25 u3 F-100 'Dobavuvac 25'", "99018 D 1000.00 p25 u3 F-100 'Materijal'",
        "99518 P 1000.00 p25 u3 F-100 'Materijal'", "99005 D 40.00 p25 u3 F-100 'Materijal'",
        "99505 P 40.00 p25 u3 F-100 'Materijal'"}},
      {"zero total", zero, {"12000 D 0.00 p25 u3 F-100 '  '"}},
      {"long note",
       longNote,
       {"12000 D 1180.00 p25 u3 F-100 '" + x40 + "'", "74000 P 1000.00 p1 u3 F-100 '" + x40 + "'"}},
  };
  for (const Case& c : cases) EXPECT_EQ(show(dx::vat::postingLines(c.entry)), c.lines) << c.name;
  // Every line carries the journal date and the invoice's dates.
  for (const auto& l : dx::vat::postingLines(incoming())) {
    EXPECT_EQ(l.datum, QDate(2013, 3, 5));
    EXPECT_EQ(l.datIzd, QDate(2013, 3, 1));
    EXPECT_EQ(l.datDos, QDate(2013, 3, 31));
  }
}

TEST(InvoiceBookLines, CurrencyGoesOnThePartnerLineOfForeignAccountsOnly) {
  BookEntry out = outgoing();
  out.kontoVk = "12100";
  BookEntry in = incoming();
  in.kontoVk = "22100";
  BookEntry crossed = outgoing();  // 221 on the outgoing side asks nothing
  crossed.kontoVk = "22100";
  EXPECT_TRUE(dx::vat::asksCurrency(out));
  EXPECT_TRUE(dx::vat::asksCurrency(in));
  EXPECT_FALSE(dx::vat::asksCurrency(crossed));
  EXPECT_FALSE(dx::vat::asksCurrency(incoming()));

  const dx::vat::Currency eur{"EURO", m(19.5)};
  auto outLines = dx::vat::postingLines(out, eur);
  EXPECT_EQ(show(outLines.front()), "12100 D 1180.00 p25 u3 F-100 [EUR D19.50 P0.00] 'Materijal'");
  for (size_t i = 1; i < outLines.size(); ++i) EXPECT_EQ(outLines[i].deviza, "MKD");
  auto inLines = dx::vat::postingLines(in, {"US", m(20)});
  EXPECT_EQ(show(inLines[2]), "22100 P 1180.00 p25 u3 F-100 [US  D0.00 P20.00] 'Dobavuvac 25'");
  EXPECT_EQ(dx::vat::postingLines(crossed, eur).front().deviza, "MKD");
  EXPECT_EQ(dx::vat::currencyCode("EURUS"), "EUR");
  EXPECT_EQ(dx::vat::currencyCode(""), "   ");
}

TEST(InvoiceBookRounding, ZaokruziAndTheVatProposal) {
  struct Case {
    double in, out;
  };
  for (Case c : {Case{2.5, 3}, {-2.5, -2}, {2.4999, 2}, {-2.5001, -3}, {0.5, 1}, {7, 7}})
    EXPECT_EQ(dx::vat::zaokruzi(m(c.in)), m(c.out)) << c.in;
  EXPECT_EQ(dx::vat::predlogDdv(m(10000), 18), m(1800));
  EXPECT_EQ(dx::vat::predlogDdv(m(102.78), 18), m(19));  // 18.5004
  EXPECT_EQ(dx::vat::predlogDdv(m(102.75), 18), m(18));  // 18.495
  EXPECT_EQ(dx::vat::predlogDdv(m(50), 5), m(3));        // 2.5 up
}

TEST(InvoiceBookCheck, TotalMustEqualCountersPlusVat) {
  dx::vat::Check c = dx::vat::proveri(incoming());
  EXPECT_TRUE(c.ok);
  EXPECT_EQ(c.dolzi, m(2180));
  EXPECT_EQ(c.pobaruva, m(2180));
  BookEntry off = incoming();
  off.iznosVk = m(1000);
  EXPECT_FALSE(dx::vat::proveri(off).ok);
  BookEntry empty;
  EXPECT_FALSE(dx::vat::proveri(empty).ok);  // 0 = 0 is no invoice
}

// ---- saving and posting -------------------------------------------------------------------

class InvoiceBookTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "kniga"));
    for (const char* k : {"22000", "22100", "12000", "12100", "66000", "66003", "74000", "13001", "13002", "23001",
                          "23002", "99018", "99518", "99005", "99505"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (25, 'Dobavuvac 25')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (3, 'Edinica 3')");
    access.rights.open = access.rights.hasRow = true;
    setLevel(4);
  }
  void setLevel(int level) { access.rights.levels[dx::rightsFieldIndex("dozNalozi")] = level; }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // "line|account|debit|credit|document" of the journal, by line number.
  static QStringList journal(const QString& vid = "TF", qint64 broj = 12) {
    QSqlQuery q = dx::exec(dx::bazaFirma(),
                           "SELECT nalStavka, nalKonto, nalDolzi, nalPobaruva, nalDokument FROM dNalog "
                           "WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka",
                           {vid, broj});
    QStringList out;
    while (q.next())
      out << QString("%1|%2|%3|%4|%5")
                 .arg(q.value(0).toLongLong())
                 .arg(q.value(1).toString())
                 .arg(q.value(2).toLongLong())
                 .arg(q.value(3).toLongLong())
                 .arg(q.value(4).toString());
    return out;
  }
  static QStringList book() {
    return dxtest::rows(dx::bazaFirma(),
                        "SELECT kniVid, kniStavka, kniArhBroj, kniFraBroj, kniIznosVk, kniIznos1, kniDDV18, "
                        "kniZabeleska FROM dKniga ORDER BY kniVid, kniStavka");
  }
  dx::ResultOf<dx::vat::Saved> save(const BookEntry& e, bool stored = false, bool post = true, qint64 counter = 0) {
    return dx::vat::saveEntry(dx::bazaFirma(), access, {e, stored, post, counter, {}});
  }
  dx::finance::Access access;
};

TEST_F(InvoiceBookTest, NewEntryStoresTheRowAndPostsItsLines) {
  BookEntry e = incoming();
  e.zabeleska = "";
  auto r = save(e);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value.lastLine, 5);
  EXPECT_EQ(book(), QStringList{"2|1|12|F-100|11800000|10000000|1800000| "});
  EXPECT_EQ(journal(), (QStringList{"1|66000|10000000|0|F-100", "2|13001|1800000|0|F-100", "3|22000|0|11800000|F-100",
                                    "4|99018|10000000|0|F-100", "5|99518|0|10000000|F-100"}));
  auto next = dx::vat::nextNumbers(dx::bazaFirma(), Side::Vlezni);
  EXPECT_EQ(next.value.stavka, 2);
  EXPECT_EQ(next.value.arhBroj, 12);
  EXPECT_EQ(dx::vat::nextNumbers(dx::bazaFirma(), Side::Izlezni).value.stavka, 1);
  auto found = dx::vat::findEntry(dx::bazaFirma(), Side::Vlezni, 1);
  ASSERT_TRUE(found.value.has_value());
  EXPECT_EQ(found.value->iznosVk, m(1180));
  EXPECT_EQ(found.value->fraDospeva, QDate(2013, 3, 31));
  EXPECT_FALSE(dx::vat::findEntry(dx::bazaFirma(), Side::Izlezni, 1).value.has_value());
  EXPECT_TRUE(dx::vat::invoiceInSide(dx::bazaFirma(), Side::Vlezni, "F-100").value);
  EXPECT_FALSE(dx::vat::invoiceInSide(dx::bazaFirma(), Side::Vlezni, "F-100", 1).value);
}

TEST_F(InvoiceBookTest, LinesAreNumberedAboveTheCounterAndTheJournal) {
  // Another invoice's journal lines up to 7.
  for (int s : {1, 7})
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDokument, nalDolzi, "
        "nalPobaruva, nalDeviza) VALUES ('TF', 12, ?, ?, '66000', 1, 'X', 0, 0, 'MKD')",
        {s, QDate(2013, 3, 5)});
  struct Case {
    qint64 counter;
    qint64 first;
  };
  qint64 stavka = 1;
  for (Case c : {Case{0, 8}, {20, 21}}) {
    BookEntry e = incoming();
    e.stavka = stavka++;
    e.fraBroj = QString("F-%1").arg(c.counter);
    auto r = save(e, false, true, c.counter);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_EQ(r.value.lastLine, c.first + 4) << c.counter;
    const QStringList mine = journal().filter("|" + e.fraBroj);
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_TRUE(mine.first().startsWith(QString::number(c.first) + "|")) << mine.first().toStdString();
  }
  // Past the largest line number: refused, nothing written, the book row neither.
  BookEntry e = incoming();
  e.stavka = 9;
  auto r = save(e, false, true, 32763);
  EXPECT_TRUE(r.refusedBecause(BookRefusal::TooManyLines));
  EXPECT_EQ(r.message(), dx::vat::kMsgPremnoguStavki);
  EXPECT_FALSE(dx::vat::findEntry(dx::bazaFirma(), Side::Vlezni, 9).value.has_value());
  EXPECT_TRUE(save(e, false, true, 32762).isOk());  // the fifth line is 32767
}

TEST_F(InvoiceBookTest, RefusalsWriteNothing) {
  ASSERT_TRUE(save(incoming()).isOk());
  const QStringList bookBefore = book();
  const QStringList journalBefore = journal();
  BookEntry unbalanced = incoming();
  unbalanced.stavka = 2;
  unbalanced.iznosVk = m(1000);
  BookEntry noNumber = incoming();
  noNumber.stavka = 0;
  BookEntry taken = incoming();
  BookEntry locked = incoming();
  locked.stavka = 2;
  locked.datumNalog = QDate(2013, 4, 2);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)");
  BookEntry badAccount = incoming();  // the writer refuses an account without a row
  badAccount.stavka = 2;
  badAccount.konto[0] = "55555";
  struct Case {
    const char* name;
    BookEntry entry;
    BookRefusal why;
    QString text;
  };
  const std::vector<Case> cases{
      {"unbalanced", unbalanced, BookRefusal::Unbalanced, "Ne se slozuvaat DOLZI so POBARUVA ???"},
      {"no number", noNumber, BookRefusal::NoNumber, "Vnesete broj na stavka. Sleden sloboden broj: 2"},
      {"number taken", taken, BookRefusal::NumberTaken, "Taa STAVKA veke postoi vo Knigata. Sleden sloboden broj: 2"},
      {"locked month", locked, BookRefusal::Locked,
       "Toj Period ( Mesec/Godina ) e zabranet za promeni / brisenje !!!"},
  };
  for (const Case& c : cases) {
    auto r = save(c.entry);
    EXPECT_TRUE(r.refusedBecause(c.why)) << c.name << ": " << r.message().toStdString();
    EXPECT_EQ(r.message(), c.text) << c.name;
  }
  EXPECT_FALSE(save(badAccount).isOk());
  EXPECT_EQ(book(), bookBefore);
  EXPECT_EQ(journal(), journalBefore);
  // A locked month refuses the delete too.
  auto d = dx::vat::deleteEntry(dx::bazaFirma(), access, Side::Vlezni, 1, true, "TF", QDate(2013, 4, 2));
  EXPECT_TRUE(d.refusedBecause(BookRefusal::Locked));
  EXPECT_EQ(book(), bookBefore);
}

TEST_F(InvoiceBookTest, TheCodesARowWritesAreOnRecordAlsoWhenItIsNotPosted) {
  using dx::codelists::kAccounts;
  using dx::codelists::kPartners;
  using dx::codelists::kUnits;
  ASSERT_TRUE(save(incoming()).isOk());
  const QStringList bookBefore = book();
  struct Case {
    const char* name;
    bool stored;  // a change of entry 1, else a new entry 2
    std::function<void(BookEntry&)> change;
    QString message, focus;  // empty message: saved
  };
  const std::vector<Case> cases{
      {"partner 999999", false, [](BookEntry& e) { e.partner = 999999; }, QString(kPartners.missing).arg(999999),
       "txtPartner"},
      {"unit 99", false, [](BookEntry& e) { e.patnik = 99; }, QString(kUnits.missing).arg(99), "txtPatnik"},
      {"the total's account", false, [](BookEntry& e) { e.kontoVk = "22999"; }, QString(kAccounts.missing).arg("22999"),
       "txtKontoVk"},
      {"a counter account", false, [](BookEntry& e) { e.konto[1] = "55555"; }, QString(kAccounts.missing).arg("55555"),
       "txtKonto2"},
      {"a stored entry's new partner", true, [](BookEntry& e) { e.partner = 999999; },
       QString(kPartners.missing).arg(999999), "txtPartner"},
      {"no partner, no unit", false,
       [](BookEntry& e) {
         e.partner = 0;
         e.patnik = 0;
       },
       {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookEntry e = incoming();
    if (!c.stored) {
      e.stavka = 2;
      e.fraBroj = "F-200";
    }
    c.change(e);
    const auto r = save(e, c.stored, false);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(r.isOk()) << r.message().toStdString();
      EXPECT_EQ(book().size(), 2);
      continue;
    }
    ASSERT_TRUE(r.isRefused()) << r.errorText().toStdString();
    EXPECT_TRUE(r.refusedBecause(dx::CodeRefusal::Missing));
    EXPECT_EQ(r.messages(), QStringList{c.message});
    EXPECT_EQ(r.focus(), c.focus);
    EXPECT_EQ(book(), bookBefore);
  }
}

TEST_F(InvoiceBookTest, RightsOfSavingChangingAndDeleting) {
  ASSERT_TRUE(save(incoming()).isOk());
  BookEntry second = incoming();
  second.stavka = 2;
  second.fraBroj = "F-200";
  struct Case {
    int level;
    bool add, change, remove;
  };
  for (Case c : {Case{1, false, false, false}, {2, true, false, false}, {3, true, true, false}, {4, true, true, true}}) {
    setLevel(c.level);
    EXPECT_EQ(save(second, false, false).isOk(), c.add) << c.level;
    EXPECT_EQ(save(incoming(), true, false).isOk(), c.change) << c.level;
    auto d = dx::vat::deleteEntry(dx::bazaFirma(), access, Side::Vlezni, 2, false, "TF", QDate(2013, 3, 5));
    EXPECT_EQ(d.isOk(), c.remove) << c.level;
    if (!c.remove) EXPECT_EQ(d.message(), dx::finance::kMsgNoRightDelete);
    if (c.add && !c.remove) sql("DELETE FROM dKniga WHERE kniStavka = 2");
  }
}

TEST_F(InvoiceBookTest, RepostingReplacesTheEntrysLinesOnly) {
  ASSERT_TRUE(save(incoming()).isOk());
  BookEntry other = incoming();  // another invoice of the same journal
  other.stavka = 2;
  other.fraBroj = "F-200";
  ASSERT_TRUE(save(other, false, true, 5).isOk());

  // A change without posting keeps the amounts as first stored.
  BookEntry changed = incoming();
  changed.iznosVk = m(590);
  changed.iznos[0] = m(500);
  changed.osnov18 = m(500);
  changed.ddv18 = m(90);
  changed.zabeleska = "Nova";
  ASSERT_TRUE(save(changed, true, false).isOk());
  EXPECT_EQ(book().first(), "2|1|12|F-100|11800000|10000000|1800000|Materijal");

  // Posted again under a new invoice number: the earlier lines go, the
  // amounts posted are stored, the other invoice stays.
  changed.fraBroj = "F-101";
  auto r = save(changed, true, true, 10);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(book().first(), "2|1|12|F-101|5900000|5000000|900000|Nova");
  const QStringList lines = journal();
  EXPECT_EQ(lines.filter("|F-100").size(), 0);
  EXPECT_EQ(lines.filter("|F-200").size(), 5);
  EXPECT_EQ(lines.filter("|F-101"), (QStringList{"11|66000|5000000|0|F-101", "12|13001|900000|0|F-101",
                                                 "13|22000|0|5900000|F-101", "14|99018|5000000|0|F-101",
                                                 "15|99518|0|5000000|F-101"}));
}

TEST_F(InvoiceBookTest, DeletingTakesTheInvoicesLinesOnRequest) {
  ASSERT_TRUE(save(incoming()).isOk());
  BookEntry other = incoming();
  other.stavka = 2;
  other.fraBroj = "F-200";
  ASSERT_TRUE(save(other, false, true, 5).isOk());
  BookEntry third = incoming();
  third.stavka = 3;
  third.fraBroj = "F-300";
  ASSERT_TRUE(save(third, false, true, 10).isOk());

  auto del = [&](qint64 stavka, bool withLines) {
    return dx::vat::deleteEntry(dx::bazaFirma(), access, Side::Vlezni, stavka, withLines, "TF", QDate(2013, 3, 5));
  };
  ASSERT_TRUE(del(1, false).isOk());
  EXPECT_EQ(journal().filter("|F-100").size(), 5);  // the journal stays
  ASSERT_TRUE(del(2, true).isOk());
  EXPECT_EQ(journal().filter("|F-200").size(), 0);
  EXPECT_EQ(journal().filter("|F-300").size(), 5);
  EXPECT_EQ(book(), QStringList{"2|3|12|F-300|11800000|10000000|1800000|Materijal"});
  EXPECT_TRUE(del(2, true).refusedBecause(BookRefusal::NotFound));
}

// ---- the window's state and field rules -------------------------------------------------

TEST(InvoiceBookFields, EnterMovesAndKeys) {
  struct Case {
    const char* field;
    bool bez;
    const char* next;
  };
  for (Case c : {Case{"txtVidNalog", false, "txtNalog"}, {"txtFraDospeva", false, "txtPartner"},
                 {"txtIznosVk", false, "txtKonto1"}, {"txtIznos4", false, "txtKonto5"},
                 {"txtIznos5", false, "txtOsnov18"}, {"txtOsnov18", false, "txtDDV18"},
                 {"txtOsnov18", true, "txtOsnov5"}, {"txtOsnov5", true, "txtOsnov0"}, {"txtOsnov0", true, "cmdProveri"},
                 {"txtStavka", false, "txtArhBroj"}}) {
    const dx::vat::FieldRule* r = dx::vat::fieldRule(c.field);
    ASSERT_NE(r, nullptr) << c.field;
    EXPECT_STREQ(c.bez && r->nextBez ? r->nextBez : r->next, c.next) << c.field << " bez " << c.bez;
  }
  using dx::vat::Keys;
  struct Key {
    Keys keys;
    char in;
    char out;  // 0: dropped
  };
  for (Key k : {Key{Keys::Amount, ',', '.'}, {Keys::Amount, '-', 0}, {Keys::Amount, '7', '7'}, {Keys::Digits, '.', 0},
                {Keys::Digits, 'a', 0}, {Keys::Free, 'a', 'A'}, {Keys::Digits, '\b', '\b'}}) {
    auto got = dx::vat::filterKey(k.keys, QChar(k.in));
    if (k.out == 0)
      EXPECT_FALSE(got.has_value()) << k.in;
    else
      EXPECT_EQ(got.value_or(QChar()), QChar(k.out)) << k.in;
  }
}

class InvoiceBookFormTest : public InvoiceBookTest {
 protected:
  void SetUp() override {
    InvoiceBookTest::SetUp();
    form_.emplace(dx::bazaFirma());  // on the company the base opened
  }
  std::optional<dx::vat::KnigaForm> form_;
  // An incoming invoice of 1,180.00 (1,000.00 at 18 %) from partner 25 in
  // the boxes, after the journal's.
  void fillInvoice(const char* fraBroj) {
    form_->set("txtFraBroj", fraBroj);
    form_->set("txtFraDatum", "01-03-2013");
    form_->set("txtFraDospeva", "31-03-2013");
    form_->set("txtPartner", "25");
    form_->enter("txtPatnik");
    form_->set("txtPatnik", "3");
    form_->set("txtIznosVk", "1,180.00");
    form_->set("txtKonto1", "66000");
    form_->set("txtIznos1", "1,000.00");
    form_->set("txtOsnov18", "1,000.00");
    form_->enter("txtDDV18");
  }
  void journalLine(const QString& vid, qint64 broj, qint64 stavka, const QDate& d) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDokument, nalDolzi, "
        "nalPobaruva, nalDeviza) VALUES (?, ?, ?, ?, '66000', 1, 'X', 0, 0, 'MKD')",
        {vid, broj, stavka, d});
  }
};

TEST_F(InvoiceBookFormTest, SideSwitchAndTheJournal) {
  auto s = form_->chooseSide(Side::Vlezni);
  EXPECT_EQ(s.focus, "txtVidNalog");
  EXPECT_EQ(form_->text("txtVidNalog"), "TF");
  EXPECT_EQ(form_->text("txtKontoVk"), "22000");
  EXPECT_EQ(form_->text("txtKontoDDV18") + form_->text("txtKontoDDV5"), "1300113002");
  EXPECT_EQ(form_->text("txtStavka"), "1");
  sql("INSERT INTO dKniga (kniVid, kniStavka, kniArhBroj, kniFraBroj) VALUES (1, 7, 12, 'A-1')");
  form_->chooseSide(Side::Izlezni);
  EXPECT_EQ(form_->text("txtStavka"), "8");
  EXPECT_EQ(form_->text("txtArhBroj"), "12");
  EXPECT_EQ(form_->text("txtVidNalog") + form_->text("txtKontoVk") + form_->text("txtKontoDDV18"), "IF1200023001");

  // Journal kind: trimmed and upper-cased; only TF and IF.
  form_->set("txtVidNalog", " if ");
  EXPECT_TRUE(form_->leave("txtVidNalog").messages.isEmpty());
  EXPECT_EQ(form_->text("txtVidNalog"), "IF");
  form_->set("txtVidNalog", "xx");
  s = form_->leave("txtVidNalog");
  EXPECT_EQ(s.messages, QStringList{"Dozvoleni VIDOVI NALOZI se: TF i IF"});
  EXPECT_EQ(s.focus, "optVlezni");
  form_->set("txtVidNalog", "IF");

  // The number proposal is the highest journal plus 1, not the count.
  for (int b : {1, 2, 5}) journalLine("IF", b, 1, QDate(2013, 3, 5));
  journalLine("IF", 5, 7, QDate(2013, 3, 6));
  form_->setToday(QDate(2013, 3, 20));
  form_->enter("txtNalog");
  EXPECT_EQ(form_->text("txtNalog"), "6");
  EXPECT_EQ(form_->text("txtDatumNalog"), "20-03-2013");
  s = form_->leave("txtNalog");  // a new journal: its date is typed
  EXPECT_EQ(s.focus, "txtDatumNalog");
  EXPECT_EQ(form_->najdeno(), 0);
  EXPECT_EQ(form_->stavkaNalog(), 0);
  form_->set("txtNalog", "5");  // an existing one lends its date and next line
  s = form_->leave("txtNalog");
  EXPECT_EQ(s.focus, "txtArhBroj");
  EXPECT_EQ(form_->text("txtDatumNalog"), "06-03-2013");
  EXPECT_EQ(form_->stavkaNalog(), 8);
  EXPECT_EQ(form_->najdeno(), 1);
  EXPECT_FALSE(form_->datumNalogEnabled());

  // The journal date's month locked: save and delete disabled on the archive number.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  s = form_->enter("txtArhBroj");
  EXPECT_EQ(s.messages, QStringList{"Toj Period ( Mesec/Godina ) e zabranet za promeni / brisenje !!!"});
  EXPECT_FALSE(form_->pisiEnabled());
  EXPECT_FALSE(form_->brisiEnabled());
  sql("DELETE FROM dZabrana");
  form_->enter("txtArhBroj");
  EXPECT_TRUE(form_->pisiEnabled());
  form_->leave("txtArhBroj");
  EXPECT_EQ(form_->najdeno(), 0);
  form_->chooseSide(Side::Vlezni);  // the counter starts again
  EXPECT_EQ(form_->stavkaNalog(), 0);
}

TEST_F(InvoiceBookFormTest, FieldRules) {
  form_->chooseSide(Side::Izlezni);
  sql("INSERT INTO dKniga (kniVid, kniStavka, kniArhBroj, kniFraBroj) VALUES (1, 1, 3, 'A-1'), (2, 1, 3, 'B-1')");
  // A repeated outgoing invoice number is reported; an incoming one may repeat.
  form_->set("txtFraBroj", "A-1");
  auto s = form_->enter("txtFraDatum");
  EXPECT_EQ(s.messages, QStringList{"Taa FAKTURA BROJ e veke zapisana !!!"});
  EXPECT_EQ(s.focus, "txtFraBroj");
  EXPECT_EQ(form_->najdeno(), 1);
  form_->chooseSide(Side::Vlezni);
  form_->set("txtFraBroj", "B-1");
  EXPECT_TRUE(form_->enter("txtFraDatum").messages.isEmpty());
  form_->set("txtFraBroj", " ");
  EXPECT_EQ(form_->leave("txtFraBroj").messages, QStringList{"Zadolzitelno vnesete BROJ na FAKTURA"});

  // VAT accounts follow the account of the total.
  form_->set("txtKontoVk", "22100");
  form_->enter("txtKonto1");
  EXPECT_EQ(form_->text("txtKontoDDV18") + form_->text("txtKontoDDV5"), "1300313004");
  form_->set("txtArhDatum", "05-03-2013");
  form_->leave("txtArhDatum");
  EXPECT_EQ(form_->text("txtKontoDDV18"), "13001");

  // The VAT proposal: whole denars, half up; none without the right of deduction.
  struct Vat {
    const char* base;
    bool bez;
    const char* ddv;
  };
  for (Vat v : {Vat{"10,000.00", false, "1800"}, {"102.78", false, "19"}, {"102.75", false, "18"}, {"500", true, "0"}}) {
    form_->setBez(v.bez);
    form_->set("txtOsnov18", v.base);
    form_->enter("txtDDV18");
    EXPECT_EQ(form_->text("txtDDV18"), v.ddv) << v.base;
  }
  form_->set("txtOsnov5", "100");
  s = form_->pressEnter("txtOsnov5");  // without deduction Enter skips the VAT and zeroes it
  EXPECT_EQ(s.focus, "txtOsnov0");
  EXPECT_EQ(form_->text("txtDDV5"), "0");
  EXPECT_EQ(form_->text("txtOsnov5"), "100.00");
  form_->setBez(false);
  // Running totals as the bases and the VAT are typed.
  form_->set("txtIznos1", "100.00");
  form_->set("txtIznos2", "20.50");
  form_->set("txtDDV18", "18");
  form_->enter("txtOsnov0");
  form_->set("txtOsnov0", "7");
  form_->leave("txtOsnov0");
  EXPECT_EQ(form_->text("lblVkProtiv") + "/" + form_->text("lblVkDDV") + "/" + form_->text("lblVkOsn"),
            "120.50/18.00/607.00");  // bases 500 + 100 + 7

  // Amounts: formatted; 0 beside an account asks for one; no number is
  // refused before any look-up; an account closed for posting is reported;
  // one not in the chart opens the list for its code.
  sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES ('100', 'Grupa', 0)");
  struct Amount {
    const char* konto;
    const char* iznos;
    QStringList messages;
    bool pick;
    const char* shown;
  };
  const std::vector<Amount> amounts{
      {"66000", "1234.5", {}, false, "1,234.50"},
      {"66000", "", {"Molam vnesete IZNOS !!!"}, false, "0.00"},
      {"66000", "12..3", {"Molam vnesete IZNOS !!!"}, false, "12..3"},
      {"100", "5", {"Toa konto ne e dozvoleno za knizenje !!!"}, false, "5.00"},
      {"", "5", {}, true, "5.00"},
  };
  for (const Amount& a : amounts) {
    form_->set("txtKonto3", a.konto);
    form_->set("txtIznos3", a.iznos);
    s = form_->leave("txtIznos3");
    EXPECT_EQ(s.messages, a.messages) << a.iznos;
    EXPECT_EQ(s.pickAccount, a.pick) << a.iznos;
    if (a.pick) EXPECT_EQ(s.opsto, 13);
    EXPECT_EQ(form_->text("txtIznos3"), a.shown);
  }
  form_->set("txtKonto3", "66000");
  form_->enter("txtIznos3");
  EXPECT_EQ(form_->text("lblKonto3"), "Konto 66000");
  EXPECT_EQ(form_->text("txtZabeleska"), "Konto 66000");
  form_->set("txtPartner", "99");
  EXPECT_TRUE(form_->enter("txtPatnik").pickPartner);
  form_->set("txtPartner", "25");
  form_->enter("txtPatnik");
  EXPECT_EQ(form_->text("lblPartner"), "Dobavuvac 25");
}

TEST_F(InvoiceBookFormTest, TypeCheckSaveFetchAndDelete) {
  form_->chooseSide(Side::Vlezni);
  form_->set("txtNalog", "12");
  form_->leave("txtNalog");
  form_->set("txtDatumNalog", "05-03-2013");
  form_->set("txtArhBroj", "40");
  fillInvoice("F-100");
  form_->set("txtZabeleska", "Materijal");
  auto s = form_->proveri();
  EXPECT_EQ(s.focus, "cmdPisi");
  EXPECT_EQ(form_->text("lblVkDolzi") + "/" + form_->text("lblVkPobaruva"), "2,180.00/2,180.00");
  s = form_->save(access, false);
  ASSERT_TRUE(s.messages.isEmpty()) << s.messages.join("; ").toStdString();
  EXPECT_EQ(s.focus, "txtArhBroj");
  EXPECT_EQ(form_->text("txtStavka"), "2");
  EXPECT_EQ(form_->text("txtArhBroj"), "41");
  EXPECT_EQ(form_->text("txtZabeleska"), "Materijal");  // the note and the journal stay
  EXPECT_EQ(form_->text("txtNalog"), "12");
  EXPECT_EQ(form_->text("txtIznosVk"), "0");
  EXPECT_EQ(form_->stavkaNalog(), 5);
  EXPECT_EQ(journal().size(), 5);
  EXPECT_EQ(journal()[2], "3|22000|0|11800000|F-100");

  // Unbalanced: refused, the boxes kept.
  form_->set("txtIznosVk", "1,000.00");
  form_->set("txtIznos1", "900.00");
  form_->set("txtFraBroj", "F-101");
  EXPECT_EQ(form_->proveri().messages, QStringList{"Ne se slozuvaat DOLZI so POBARUVA ???"});
  s = form_->save(access, false);
  EXPECT_EQ(s.messages, QStringList{"Ne se slozuvaat DOLZI so POBARUVA ???"});
  EXPECT_EQ(form_->text("txtFraBroj"), "F-101");

  // Fetch: unknown numbers; then entry 1 with its journal.
  for (const char* typed : {"40", "", "x"}) {
    form_->set("txtStavka", typed);
    EXPECT_EQ(form_->fetch().messages, QStringList{"Taa STAVKA ne postoi vo Knigata !!!"}) << typed;
    EXPECT_EQ(form_->mode(), dx::vat::EntryMode::New);
  }
  sql("UPDATE dKniga SET kniPatnik = 0");
  form_->set("txtStavka", "1");
  s = form_->fetch();
  EXPECT_EQ(s.focus, "cmdBrisi");
  EXPECT_EQ(form_->mode(), dx::vat::EntryMode::Stored);
  EXPECT_EQ(form_->text("txtIznosVk"), "1,180.00");
  EXPECT_EQ(form_->text("lblPartner"), "Dobavuvac 25");
  EXPECT_EQ(form_->text("lblPatnik"), " ??? ");
  EXPECT_EQ(form_->stavkaNalog(), 6);
  EXPECT_EQ(form_->text("txtDatumNalog"), "05-03-2013");

  s = form_->remove(access, true);
  EXPECT_EQ(s.messages, (QStringList{"zavrsi", "Uspesno izbrisana stavka"}));
  EXPECT_TRUE(book().isEmpty());
  EXPECT_TRUE(journal().isEmpty());
}

// The sums under the boxes are those of the entry shown: "0" for a new
// entry (after a save, a delete, a side switch), a stored entry's own when
// it is shown, never the figures of the entry typed or shown before.
TEST_F(InvoiceBookFormTest, TheSumsAreThoseOfTheEntryShown) {
  BookEntry big = incoming();
  big.iznosVk = m(590);
  big.iznos[0] = m(500);
  big.osnov18 = m(500);
  big.ddv18 = m(90);
  ASSERT_TRUE(save(big).isOk());  // entry 1: 500 / 90
  const QStringList sums{"lblVkProtiv", "lblVkOsn", "lblVkDDV", "lblVkDolzi", "lblVkPobaruva"};
  auto shown = [&] {
    QStringList out;
    for (const QString& l : sums) out << form_->text(l);
    return out.join("/");
  };
  form_->chooseSide(Side::Vlezni);
  EXPECT_EQ(shown(), "0/0/0/0/0");
  form_->set("txtNalog", "12");
  form_->leave("txtNalog");
  fillInvoice("F-2");
  form_->proveri();
  EXPECT_EQ(shown(), "1,000.00/1,000.00/180.00/2,180.00/2,180.00");
  ASSERT_TRUE(form_->save(access, false).messages.isEmpty());  // entry 2
  EXPECT_EQ(shown(), "0/0/0/0/0");
  form_->set("txtStavka", "1");
  form_->fetch();
  EXPECT_EQ(shown(), "500.00/500.00/90.00/1,090.00/1,090.00");
  form_->set("txtStavka", "2");
  form_->fetch();
  EXPECT_EQ(shown(), "1,000.00/1,000.00/180.00/2,180.00/2,180.00");
  ASSERT_TRUE(form_->remove(access, false).failure.isOk());
  EXPECT_EQ(shown(), "0/0/0/0/0");
}

// After a save the entry number offered is free as the book stands: the
// saved number plus 1 while no entry holds it, else the highest plus 1.
TEST_F(InvoiceBookFormTest, TheNumberOfferedAfterASaveIsFree) {
  for (qint64 n : {1, 2, 3}) {
    BookEntry e = incoming();
    e.stavka = n;
    e.fraBroj = QString("F-%1").arg(n);
    ASSERT_TRUE(save(e).isOk());
  }
  form_->chooseSide(Side::Vlezni);
  EXPECT_EQ(form_->text("txtStavka"), "4");
  // A change of entry 2: 3 is taken.
  form_->set("txtStavka", "2");
  form_->fetch();
  form_->set("txtFraBroj", "F-22");
  ASSERT_TRUE(form_->save(access, false).messages.isEmpty());
  EXPECT_EQ(form_->text("txtStavka"), "4");
  // A new entry typed under a free number past the last: the next one.
  form_->set("txtNalog", "12");
  form_->leave("txtNalog");
  form_->set("txtStavka", "40");
  fillInvoice("F-40");
  ASSERT_TRUE(form_->save(access, false).messages.isEmpty());
  EXPECT_EQ(form_->text("txtStavka"), "41");
  // Another station took the number offered and the one after it
  // meanwhile: the refusal names a free one, and so does the offer after
  // the save under the number typed then.
  for (qint64 n : {41, 43}) {
    BookEntry theirs = incoming();
    theirs.stavka = n;
    theirs.fraBroj = QString("F-%1").arg(n);
    ASSERT_TRUE(save(theirs).isOk());
  }
  fillInvoice("F-42");
  const dx::vat::Step s = form_->save(access, false);
  EXPECT_EQ(s.messages, QStringList{QString(dx::vat::kMsgStavkaPostoi) + "44"});
  EXPECT_EQ(form_->text("txtStavka"), "44");  // the number named is the entry's
  form_->set("txtStavka", "42");
  ASSERT_TRUE(form_->save(access, false).messages.isEmpty());
  EXPECT_EQ(form_->text("txtStavka"), "44");
}

// The server stopped under the book: a save and a delete are said as the
// database's failure (never as nothing); the typed entry and the stored one
// stay as they were, and the same save once the server is back writes once.
TEST_F(InvoiceBookFormTest, ASaveOrDeleteWhileTheServerIsStoppedIsSaidAndKeepsTheEntry) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  form_.emplace(dx::bazaFirma());
  form_->chooseSide(Side::Vlezni);
  form_->set("txtNalog", "12");
  form_->leave("txtNalog");
  form_->set("txtDatumNalog", "05-03-2013");
  form_->set("txtArhBroj", "40");
  fillInvoice("F-100");
  auto s = form_->save(access, false);
  ASSERT_TRUE(s.failure.isOk());
  ASSERT_EQ(book().size(), 1);
  fillInvoice("F-101");
  outage.stop();
  s = form_->save(access, false);
  EXPECT_TRUE(s.failure.isDbError());
  EXPECT_EQ(form_->text("txtFraBroj"), "F-101");
  EXPECT_EQ(form_->text("txtIznosVk"), "1,180.00");
  outage.start();
  auto invoices = [this] {
    return dxtest::rows(anotherStation("stanica3"), "SELECT kniFraBroj FROM dKniga ORDER BY kniStavka");
  };
  EXPECT_EQ(invoices(), QStringList{"F-100"});
  // The same save once the server is back writes the entry and its lines once.
  s = form_->save(access, false);
  EXPECT_TRUE(s.failure.isOk()) << s.messages.join("; ").toStdString();
  EXPECT_EQ(invoices(), (QStringList{"F-100", "F-101"}));
  EXPECT_EQ(journal().size(), 10);
  form_->set("txtStavka", "1");
  form_->fetch();
  ASSERT_EQ(form_->mode(), dx::vat::EntryMode::Stored);
  outage.stop();
  s = form_->remove(access, true);
  EXPECT_TRUE(s.failure.isDbError());
  EXPECT_EQ(form_->mode(), dx::vat::EntryMode::Stored);
  outage.start();
}

// The journal the form posts into, deleted or given a new date by another
// station since the form read it: the posting is refused with the message
// and writes nothing, the form reads the journal again (a deleted one is
// begun anew under the date typed, a moved one lends its new date), and the
// next posting goes through.
TEST_F(InvoiceBookFormTest, APostingIntoAJournalChangedElsewhereIsRefusedAndReadAgain) {
  QSqlDatabase other = anotherStation();
  for (const bool deleted : {true, false}) {
    SCOPED_TRACE(deleted ? "deleted" : "moved");
    sql("DELETE FROM dNalog");
    sql("DELETE FROM dKniga");
    form_->chooseSide(Side::Vlezni);
    auto fill = [&](const char* fraBroj) {
      fillInvoice(fraBroj);
      EXPECT_EQ(form_->proveri().focus, "cmdPisi");
    };
    form_->set("txtNalog", "12");
    form_->leave("txtNalog");
    form_->set("txtDatumNalog", "05-03-2013");
    form_->set("txtArhBroj", "40");
    fill("F-100");
    auto s = form_->save(access, false);
    ASSERT_TRUE(s.messages.isEmpty()) << s.messages.join("; ").toStdString();
    ASSERT_EQ(journal().size(), 5);
    if (deleted)
      ASSERT_EQ(dx::finance::unpostJournal(other, access, "TF", 12).value, 5);
    else
      ASSERT_EQ(dx::exec(other, "UPDATE dNalog SET nalDatum = ? WHERE nalVid = 'TF' AND nalBroj = 12",
                         {dx::value::dateToDb(QDate(2013, 3, 9))})
                    .numRowsAffected(),
                5);
    const QStringList bookBefore = book();
    fill("F-101");
    s = form_->save(access, false);
    EXPECT_TRUE(s.messages.contains(dx::doc::kMsgDocumentChanged)) << s.messages.join("; ").toStdString();
    EXPECT_EQ(journal().size(), deleted ? 0 : 5);
    EXPECT_EQ(book(), bookBefore);
    EXPECT_EQ(form_->najdeno(), deleted ? 0 : 1);
    EXPECT_EQ(form_->datumNalogEnabled(), deleted);
    if (!deleted) EXPECT_EQ(form_->text("txtDatumNalog"), "09-03-2013");
    s = form_->save(access, false);
    ASSERT_TRUE(s.messages.isEmpty()) << s.messages.join("; ").toStdString();
    EXPECT_EQ(journal().size(), deleted ? 5 : 10);
    EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(DISTINCT nalDatum) FROM dNalog").toInt(), 1);
  }
}

TEST_F(InvoiceBookTest, WindowAsksTheCurrencyBeforeItSaves) {
  dx::ScopedRecordingMessages msgs;
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozNalozi")] = 2;
  auto* w = new dx::vat::FrmKniga;
  w->show();
  // It opens on the incoming book; the controls the pickers answer into exist.
  EXPECT_EQ(w->findChild<QLineEdit*>("txtVidNalog")->text(), "TF");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtKontoVk")->text(), "22000");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtKontoDDV18")->text(), "13001");
  for (const char* c : {"txtPartner", "lblPartner", "txtPatnik", "lblPatnik", "txtKonto5", "lblKonto5", "txtIznos5",
                        "txtZabeleska", "cmdBrisi", "cmdPisi", "optVlezni"})
    EXPECT_NE(w->findChild<QWidget*>(c), nullptr) << c;

  w->findChild<QRadioButton*>("optIzlezni")->setChecked(true);
  auto set = [&](const char* box, const QString& text) { w->findChild<QLineEdit*>(box)->setText(text); };
  set("txtNalog", "3");
  set("txtDatumNalog", "05-03-2013");
  set("txtFraBroj", "E-1");
  set("txtFraDatum", "01-03-2013");
  set("txtFraDospeva", "31-03-2013");
  set("txtPartner", "25");
  set("txtPatnik", "3");
  set("txtKontoVk", "12100");
  set("txtIznosVk", "118.00");
  set("txtKonto1", "74000");
  set("txtIznos1", "100.00");
  set("txtDDV18", "18.00");
  auto* pisi = w->findChild<QPushButton*>("cmdPisi");
  // Cancelled, or an amount that is no number: nothing saved, the boxes kept.
  msgs.inputs = {std::nullopt};
  pisi->click();
  msgs.inputs = {QString("EUR"), QString("x1")};
  pisi->click();
  EXPECT_EQ(msgs.lastText(), dx::vat::kMsgLosaDeviza) << msgs.texts().join("; ").toStdString();
  EXPECT_TRUE(book().isEmpty());
  EXPECT_EQ(w->findChild<QLineEdit*>("txtIznosVk")->text(), "118.00");
  msgs.inputs = {QString("EU"), QString("10.50")};
  pisi->click();
  EXPECT_EQ(book().size(), 1) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT nalKonto, nalDeviza, nalDevDolzi FROM dNalog WHERE nalStavka = 1"),
            QStringList{"12100|EU |105000"});
  EXPECT_EQ(w->findChild<QLineEdit*>("txtStavka")->text(), "2");
  if (qEnvironmentVariableIsSet("DX_SHOT")) {  // a look at the window with long values
    set("txtFraBroj", QString(20, 'W'));
    set("txtIznosVk", "888,888,888,888.88");
    set("txtZabeleska", QString(70, 'W'));
    w->grab().save(qEnvironmentVariable("DX_SHOT"));
  }
  // Any key on the check button moves on to the save button without the check.
  msgs.clear();
  auto* proveri = w->findChild<QPushButton*>("cmdProveri");
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(proveri, &key);
  QApplication::processEvents();
  EXPECT_TRUE(msgs.shown.empty());
  // Closing resets the codes the pickers set.
  dx::firma().caller(dx::Caller::Opsto) = 12;
  dx::firma().caller(dx::Caller::Nalog) = 10;
  w->close();
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), 0);
  EXPECT_EQ(dx::firma().caller(dx::Caller::Nalog), 0);
}

// The note is typed for the display font and the names beside the codes
// show in it: what is typed and stored stays 7-bit ("~" is "ч" on the
// screen), and what the window takes back from a box or a label is the
// stored text.
TEST_F(InvoiceBookTest, TheNoteAndTheNamesShowInTheDisplayFont) {
  dx::ScopedRecordingMessages msgs;
  auto* w = new dx::vat::FrmKniga;
  w->show();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto* note = w->findChild<QLineEdit*>("txtZabeleska");
  note->setFocus();
  QTest::keyClicks(note, "Dobavuva~i");
  EXPECT_EQ(note->text(), QString::fromUtf8("Добавувачи"));
  EXPECT_EQ(dx::finance::boxValue(note), "Dobavuva~i");
  auto* partner = w->findChild<QLineEdit*>("txtPartner");
  partner->setFocus();
  partner->selectAll();
  QTest::keyClicks(partner, "25");
  QTest::keyClick(partner, Qt::Key_Tab);
  dxtest::settle();
  auto* name = w->findChild<QLabel*>("lblPartner");
  EXPECT_EQ(name->text(), QString::fromUtf8("Добавувац 25")) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(dx::cyr::labelText(name), "Dobavuvac 25");
  // The window's form holds the stored texts.
  w->findChild<QLineEdit*>("txtKontoVk")->setFocus();
  dxtest::settle();
  EXPECT_EQ(w->form().text("txtZabeleska"), "Dobavuva~i");
  EXPECT_EQ(w->form().text("lblPartner"), "Dobavuvac 25");
  w->close();
}

TEST_F(InvoiceBookTest, PrintsTheBookOfTheChosenSide) {
  dx::ScopedRecordingMessages msgs;
  std::vector<dx::report::ReportRun> runs;
  dx::report::setReportSinkForTests([&](const dx::report::ReportRun& r) { runs.push_back(r); });
  ASSERT_TRUE(save(incoming()).isOk());
  BookEntry out = outgoing();
  out.fraBroj = "IZ-" + QString(17, '9');  // the widest invoice number
  out.nalog = 13;
  out.iznosVk = m(888888888.88);
  out.iznos[0] = m(753295668.54);
  out.ddv18 = m(135593220.34);
  ASSERT_TRUE(save(out).isOk());
  auto* w = new dx::vat::FrmKniga;
  struct Case {
    const char* option;
    const char* formula;
    const char* title;
    const char* invoice;
  };
  for (Case c : {Case{"optIzlezni", "{dKniga.kniVid} = 1", "Kniga na Izlezni Fakturi", "IZ-99999999999999999"},
                 {"optVlezni", "{dKniga.kniVid} = 2", "Kniga na Vlezni Fakturi", "F-100"}}) {
    w->findChild<QRadioButton*>(c.option)->setChecked(true);
    runs.clear();
    w->findChild<QPushButton*>("cmdPregled")->click();
    ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("; ").toStdString();
    EXPECT_EQ(runs[0].selectionFormula, c.formula);
    EXPECT_EQ(dxtest::rows(dx::bazaNaslov(), "SELECT Tekst1, Tekst2, Broj1 FROM Naslov"),
              QStringList{QString(c.title) + "| |0"});
    const auto rows = runs[0].rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].join("|").contains(c.invoice)) << rows[0].join("|").toStdString();
    if (qEnvironmentVariableIsSet("DX_PDF") && QString(c.option) == "optIzlezni")
      dx::report::PdfOutput(qEnvironmentVariable("DX_PDF")).deliver(runs[0], nullptr);
  }
  dx::report::setReportSinkForTests({});
  w->close();
}

TEST_F(InvoiceBookTest, EnterOnTheJournalNumberGoesToTheDateOfANewJournal) {
  dx::ScopedRecordingMessages msgs;
  auto* w = new dx::vat::FrmKniga;
  w->show();
  QApplication::setActiveWindow(w);
  auto* nalog = w->findChild<QLineEdit*>("txtNalog");
  nalog->setFocus();
  QApplication::processEvents();
  nalog->setText("77");
  QTest::keyClick(nalog, Qt::Key_Return);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("; ").toStdString();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtDatumNalog");
  w->close();
}

TEST_F(InvoiceBookTest, AShownEntryKeepsItsDatesWhenTheyAreEntered) {
  ASSERT_TRUE(save(incoming()).isOk());
  dx::ScopedRecordingMessages msgs;
  auto* w = new dx::vat::FrmKniga;
  w->show();
  QApplication::setActiveWindow(w);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  auto* stavka = w->findChild<QLineEdit*>("txtStavka");
  stavka->setFocus();
  stavka->setText("1");
  auto* fraDatum = w->findChild<QLineEdit*>("txtFraDatum");
  fraDatum->setFocus();  // leaving the number shows the entry
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  fraDatum->setFocus();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(fraDatum->text(), "01-03-2013") << msgs.texts().join("; ").toStdString();
  w->close();
}

// An entry another station changes while the window shows it: the window
// shows it as stored when it comes back (on a server as the change is told)
// and its status line says so; over an entry the user typed into nothing is
// read; an entry deleted elsewhere leaves a new entry under its number.
TEST_F(InvoiceBookTest, AnEntryAnotherStationChangedIsReadAgainAndSaidSo) {
  ASSERT_TRUE(save(incoming()).isOk());
  dx::ScopedRecordingMessages msgs;
  auto* w = new dx::vat::FrmKniga;
  w->show();
  QApplication::setActiveWindow(w);
  dxtest::settle();
  auto* stavka = w->findChild<QLineEdit*>("txtStavka");
  stavka->setFocus();
  stavka->setText("1");
  w->findChild<QLineEdit*>("txtFraDatum")->setFocus();  // leaving the number shows the entry
  dxtest::settle();
  auto* fraBroj = w->findChild<QLineEdit*>("txtFraBroj");
  ASSERT_EQ(fraBroj->text(), "F-100") << msgs.texts().join("; ").toStdString();
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  const QSqlDatabase other = anotherStation();
  auto changeElsewhere = [&](const QString& sql, const QVariantList& values = {}) {
    dx::doc::ChangeNotice::of(w)->hideStatus();
    ASSERT_FALSE(dx::exec(other, sql, values).lastError().isValid()) << sql.toStdString();
  };

  changeElsewhere("UPDATE dKniga SET kniFraBroj = 'F-200', kniIznosVk = ? WHERE kniStavka = 1",
                  {QVariant::fromValue<qint64>(m(1190).raw())});
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(fraBroj->text(), "F-200");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtIznosVk")->text(), "1,190.00");
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), dx::codelist::kMsgRowChangedElsewhere);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("; ").toStdString();

  fraBroj->setText("F-300");
  changeElsewhere("UPDATE dKniga SET kniZabeleska = 'Drugo' WHERE kniStavka = 1");
  QTest::qWait(200);
  dxtest::changeReaches(w, false);
  EXPECT_EQ(fraBroj->text(), "F-300");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtZabeleska")->text(), dx::cyr::toDisplay("Materijal"));

  fraBroj->setText("F-200");
  changeElsewhere("DELETE FROM dKniga WHERE kniStavka = 1");
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(fraBroj->text(), "");
  EXPECT_EQ(w->form().mode(), dx::vat::EntryMode::New);
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("; ").toStdString();
  w->close();
}

// Entry 1 shown; the user types another invoice number; another station
// saves its own change of the entry meanwhile and the window comes to the
// front with the typing pending: the save is refused with the frame's
// words before its posting question is asked, the other station's change
// stays, the entry shows as stored and the status line says the typed
// change was not written.  Typed again over what is shown, the save changes
// the entry: no entry added, its journal's lines replaced, not doubled.
TEST_F(InvoiceBookTest, ASaveOverAnotherStationsChangeIsRefusedAndTheNextChangesTheEntry) {
  ASSERT_TRUE(save(incoming()).isOk());
  const QStringList lines = journal();
  // The window saves under the session's rights.
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozNalozi")] = 4;
  dx::ScopedRecordingMessages msgs;
  auto* w = new dx::vat::FrmKniga;
  w->show();
  QApplication::setActiveWindow(w);
  dxtest::settle();
  auto* stavka = w->findChild<QLineEdit*>("txtStavka");
  stavka->setFocus();
  stavka->setText("1");
  w->findChild<QLineEdit*>("txtFraDatum")->setFocus();
  dxtest::settle();
  auto* fraBroj = w->findChild<QLineEdit*>("txtFraBroj");
  ASSERT_EQ(fraBroj->text(), "F-100") << msgs.texts().join("; ").toStdString();
  fraBroj->setText("F-202");
  // As the other station's save leaves it: the entry and its journal's lines.
  const QSqlDatabase other = anotherStation();
  ASSERT_FALSE(dx::exec(other, "UPDATE dKniga SET kniFraBroj = 'F-201' WHERE kniStavka = 1").lastError().isValid());
  ASSERT_FALSE(dx::exec(other, "UPDATE dNalog SET nalDokument = 'F-201' WHERE nalDokument = 'F-100'")
                   .lastError()
                   .isValid());
  const QStringList theirs = journal();
  if (dxtest::onServer()) QTest::qWait(300);
  dxtest::changeReaches(w, false);
  EXPECT_EQ(fraBroj->text(), "F-202");
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  w->zapisi();
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::doc::kMsgDocumentChanged});
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga"), QStringList{"1|F-201"});
  EXPECT_EQ(journal(), theirs);
  EXPECT_EQ(fraBroj->text(), "F-201");
  QLabel* status = dx::doc::ChangeNotice::of(w)->statusLine();
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(status->text().contains(dx::doc::kMsgTypedNotWritten)) << status->text().toStdString();

  fraBroj->setText("F-202");
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  w->zapisi();
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Dali ke kontirate vo DIZIVEVAZ ? "});
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga"), QStringList{"1|F-202"});
  const QStringList now = journal();
  EXPECT_EQ(now.size(), lines.size());
  EXPECT_EQ(now.filter("F-202").size(), lines.filter("F-100").size()) << now.join("; ").toStdString();
  EXPECT_FALSE(status->isVisible());
  w->close();
}

// Answers the questions of the window and, at the question `at`, has
// another station change what the window shows: a change made while the
// question is up.
struct ChangedAtQuestion : dx::ScopedRecordingMessages {
  QString at;
  std::function<void()> change;
  dx::MsgAnswer show(const QString& text, dx::MsgIcon icon, const QString& title, dx::MsgButtons buttons) override {
    if (text == at && change) std::exchange(change, {})();
    return RecordingMessages::show(text, icon, title, buttons);
  }
};

// The delete of a stored entry typed over while another station changed it
// is refused before its question, nothing deleted and the entry read again;
// a change made while a question is up is refused at the write.
TEST_F(InvoiceBookTest, AnActionOverAnotherStationsChangeAsksNothingAndTheWriteTestsItAgain) {
  ASSERT_TRUE(save(incoming()).isOk());
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozNalozi")] = 4;
  ChangedAtQuestion msgs;
  auto* w = new dx::vat::FrmKniga;
  w->show();
  QApplication::setActiveWindow(w);
  dxtest::settle();
  auto showEntry = [&] {
    auto* stavka = w->findChild<QLineEdit*>("txtStavka");
    stavka->setFocus();
    stavka->setText("1");
    w->findChild<QLineEdit*>("txtFraDatum")->setFocus();
    dxtest::settle();
  };
  showEntry();
  auto* fraBroj = w->findChild<QLineEdit*>("txtFraBroj");
  ASSERT_EQ(fraBroj->text(), "F-100") << msgs.texts().join("; ").toStdString();
  const QSqlDatabase other = anotherStation();
  auto changeElsewhere = [&](const char* to) {
    ASSERT_FALSE(dx::exec(other, "UPDATE dKniga SET kniFraBroj = ? WHERE kniStavka = 1", {to}).lastError().isValid());
  };
  fraBroj->setText("F-202");
  changeElsewhere("F-201");
  msgs.clear();
  w->izbrisi();
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::doc::kMsgDocumentChanged});
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga"), QStringList{"1|F-201"});
  EXPECT_EQ(fraBroj->text(), "F-201");

  // Read as it stands now, typed over, and changed elsewhere while the
  // posting question is up: the save is refused all the same.
  fraBroj->setText("F-203");
  msgs.clear();
  msgs.at = "Dali ke kontirate vo DIZIVEVAZ ? ";
  msgs.change = [&] { changeElsewhere("F-204"); };
  msgs.answers = {dx::MsgAnswer::No};
  w->zapisi();
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), (QStringList{msgs.at, dx::doc::kMsgDocumentChanged}));
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga"), QStringList{"1|F-204"});
  EXPECT_EQ(fraBroj->text(), "F-204");
  w->close();
}

// The number offered taken by another station meanwhile: the save is
// refused naming a free number, which the entry number box then holds.
// The first press of the save button then saves the entry typed as a new
// entry under that number, or under a free one typed over it, and says
// nothing; a number typed that another entry holds shows that entry, the
// focus on the delete button, and the press saves nothing.
TEST_F(InvoiceBookTest, AfterARefusalOfTheNumberTakenTheFirstPressSavesTheEntryTyped) {
  ASSERT_TRUE(save(incoming()).isOk());
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozNalozi")] = 4;
  struct Case {
    const char* typed;    // over the number named; nullptr: kept
    QStringList book;     // "number|invoice" of the incoming side
    const char* stavka;   // the boxes after the press
    const char* fraBroj;
  };
  const std::vector<Case> cases{
      {nullptr, {"1|F-100", "2|F-200", "3|F-300"}, "4", ""},
      {"5", {"1|F-100", "2|F-200", "5|F-300"}, "6", ""},
      {"1", {"1|F-100", "2|F-200"}, "1", "F-100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "kept");
    sql("DELETE FROM dKniga WHERE kniStavka > 1");
    dx::ScopedRecordingMessages msgs;
    auto* w = new dx::vat::FrmKniga;
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    dxtest::settle();
    auto* stavka = w->findChild<QLineEdit*>("txtStavka");
    ASSERT_EQ(stavka->text(), "2");
    auto set = [&](const char* box, const QString& text) { w->findChild<QLineEdit*>(box)->setText(text); };
    set("txtNalog", "12");
    set("txtDatumNalog", "05-03-2013");
    set("txtFraBroj", "F-300");
    set("txtFraDatum", "01-03-2013");
    set("txtFraDospeva", "31-03-2013");
    set("txtPartner", "25");
    set("txtPatnik", "3");
    set("txtIznosVk", "1,180.00");
    set("txtKonto1", "66000");
    set("txtIznos1", "1,000.00");
    set("txtOsnov18", "1,000.00");
    set("txtDDV18", "180.00");
    // Another station's entry 2, after this window offered 2.
    BookEntry theirs = incoming();
    theirs.stavka = 2;
    theirs.fraBroj = "F-200";
    ASSERT_TRUE(save(theirs).isOk());
    auto* pisi = w->findChild<QPushButton*>("cmdPisi");
    QTest::mouseClick(pisi, Qt::LeftButton);
    dxtest::settle();
    ASSERT_EQ(msgs.texts(), QStringList{QString(dx::vat::kMsgStavkaPostoi) + "3"});
    EXPECT_EQ(stavka->text(), "3");
    EXPECT_TRUE(stavka->hasFocus());
    EXPECT_EQ(w->findChild<QLineEdit*>("txtFraBroj")->text(), "F-300");
    if (c.typed) {
      stavka->selectAll();
      QTest::keyClicks(stavka, c.typed);
    }
    msgs.clear();
    QTest::mouseClick(pisi, Qt::LeftButton);
    dxtest::settle();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("; ").toStdString();
    EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniStavka, kniFraBroj FROM dKniga WHERE kniVid = 2 "
                                            "ORDER BY kniStavka"),
              c.book);
    EXPECT_EQ(stavka->text(), c.stavka);
    EXPECT_EQ(w->findChild<QLineEdit*>("txtFraBroj")->text(), c.fraBroj);
    w->close();
    dxtest::settle();
  }
}

}  // namespace
