// The cash receipt and payment window's rules apart from its widgets: the
// next number of a desk's side, the checks of a save in their order, the
// rules of desk 1, and what a refused or failed save leaves.
#include <gtest/gtest.h>

#include "cash_fixture.h"
#include "cashdesk/core/cash_form.h"

using dx::cashdesk::CashForm;
using dx::cashdesk::CashSide;
using dx::cashdesk::cashSide;
using dx::cashdesk::Step;

namespace cash_form_test {

class CashFormTest : public cash_test::CashTest {
 protected:
  void SetUp() override {
    CashTest::SetUp();
    sql("DELETE FROM dDobkup");
    sql("DELETE FROM dPatnik");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (1, 'firmata'), (17, 'kupuvac')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'centrala')");
    sql("INSERT INTO dVidBlagajna (blvKluc, blvOpis) VALUES (1, 'dneven pazar'), (2, ' tro{kovna blagajna')");
    sql("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (2, ' materijalni tro{oci', '4000'), "
        "(10, 'pazar', '6000'), (11, 'pazar stoki', '6000'), (12, 'pazar uslugi', '6010'), "
        "(66, 'kancelariski', '4020'), (110, 'polog', '1000')");
    sql("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('4000', 'Materijal'), ('6000', 'Pazar'), "
        "('6010', 'Uslugi'), ('4020', 'Kancelariski'), ('1000', 'Polog')");
  }
  static QStringList texts(const Step& s) {
    QStringList out;
    for (const auto& m : s.messages) out << m.text;
    return out;
  }
  // A form of the side, opened on 15-03-2013, walked to a proposal.
  static CashForm form(CashSide side, const QString& desk = "2", const QString& kind = {}) {
    CashForm f(db(), cashSide(side));
    f.open(QDate(2013, 3, 15));
    f.set("txtVidBlag", desk);
    f.enter("txtVidDokBlag");
    if (!kind.isEmpty()) f.set("txtVidDokBlag", kind);
    f.enter("txtBrojKasaPrimi");
    return f;
  }
  // Walks the rest of the boxes with the amounts given and saves.
  static Step fillAndSave(CashForm& f, const QString& denari, const QString& cekovi = "0", int level = 4,
                          bool* printAsked = nullptr) {
    for (const char* b : {"txtUplatil", "txtDelEdinica", "txtDatum", "txtOsnov", "txtDnevnik"}) {
      f.enter(b);
      f.leave(b);
    }
    f.enter("txtDenari");
    f.set("txtDenari", denari);
    f.leave("txtDenari");
    f.enter("txtCekovi");
    f.set("txtCekovi", cekovi);
    f.leave("txtCekovi");
    f.enter("cmdPisi");
    return f.save(level, [printAsked] {
      if (printAsked) *printAsked = true;
      return false;
    });
  }
};

TEST_F(CashFormTest, TheNextNumberIsTheHighestLeadingDigitsOfTheDeskAndSidePlusOne) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, const char*>> stored;  // desk, kind, number
    CashSide side;
    QString proposed;
  };
  const std::vector<Case> cases{
      {"none", {}, CashSide::Receipts, "00001/KP"},
      {"every receipt kind counts", {{2, 2, "00012/KP"}, {2, 11, "00007/KP"}}, CashSide::Receipts, "00013/KP"},
      {"typed by hand", {{2, 2, "00012/KP"}, {2, 3, "57"}}, CashSide::Receipts, "00058/KP"},
      {"payments and other desks do not count", {{2, 66, "00040/KI"}, {3, 2, "00090/KP"}}, CashSide::Receipts,
       "00001/KP"},
      {"payments in numeric order", {{2, 66, "00001/KI"}, {2, 66, "00002/KI"}, {2, 70, "7/KI"}}, CashSide::Payments,
       "00008/KI"},
      {"a hand-typed letter after the digits", {{2, 66, "00007/KI"}, {2, 66, "12A/KI"}}, CashSide::Payments,
       "00013/KI"},
      {"no wrap past 99999", {{2, 2, "99999/KP"}}, CashSide::Receipts, ""},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dBlagajna");
    for (const auto& [desk, kind, broj] : c.stored) document(desk, kind, broj);
    CashForm f(db(), cashSide(c.side));
    f.open(QDate(2013, 3, 15));
    f.enter("txtVidDokBlag");
    const Step s = f.enter("txtBrojKasaPrimi");
    EXPECT_EQ(f.text("txtBrojKasaPrimi"), c.proposed) << c.name;
    if (c.proposed.isEmpty()) {
      EXPECT_EQ(texts(s), QStringList{dx::cashdesk::kMsgNumbersUsedUp}) << c.name;
      EXPECT_EQ(s.focus, "txtBrojKasaPrimi");
    } else {
      EXPECT_TRUE(s.messages.empty()) << c.name;
    }
  }
  // A payment typed with the receipts' next number: proposed, and told taken.
  sql("DELETE FROM dBlagajna");
  document(2, 66, "00001/KP");
  CashForm f = form(CashSide::Receipts);
  EXPECT_EQ(f.text("txtBrojKasaPrimi"), "00001/KP");
  const Step again = f.enter("txtBrojKasaPrimi");
  EXPECT_EQ(texts(again), QStringList{dx::cashdesk::kMsgTaken});
}

TEST_F(CashFormTest, TheKindBoxChecksTheSideAndTheKindBeforeProposing) {
  // A payment kind in the receipt window: the message, no proposal.
  CashForm r = form(CashSide::Receipts, "2", "55");
  EXPECT_EQ(r.text("txtBrojKasaPrimi"), "");
  Step s = r.enter("txtBrojKasaPrimi");
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_EQ(s.messages[0].text, "Kasa Primi se sifrirani od 1-49");
  EXPECT_EQ(s.messages[0].title, "Molam odberete Kasa Primi");
  // An empty kind becomes 0 without a message; an unknown one asks the list.
  r.set("txtVidDokBlag", "");
  EXPECT_TRUE(r.enter("txtBrojKasaPrimi").messages.empty());
  EXPECT_EQ(r.text("txtVidDokBlag"), "0");
  r.set("txtVidDokBlag", "5");
  EXPECT_EQ(r.enter("txtBrojKasaPrimi").pickList, "frmVidDokBlag1");
  // Found: its name and account.
  r.set("txtVidDokBlag", "2");
  r.enter("txtBrojKasaPrimi");
  EXPECT_EQ(r.text("lblKonto"), "4000");
  EXPECT_EQ(r.text("txtBrojKasaPrimi"), "00001/KP");

  // The payment window: 49 and an empty kind are refused; 66 puts five
  // blanks and the kind's name into the basis.
  CashForm p = form(CashSide::Payments, "2", "49");
  EXPECT_EQ(p.text("txtBrojKasaPrimi"), "");
  p.set("txtVidDokBlag", "");
  s = p.enter("txtBrojKasaPrimi");
  EXPECT_EQ(texts(s), QStringList{"Kasa Isplati se sifrirani od 50-99"});
  p.set("txtVidDokBlag", "66");
  p.enter("txtBrojKasaPrimi");
  EXPECT_EQ(p.text("txtOsnov"), "     kancelariski");
  EXPECT_EQ(p.text("txtBrojKasaPrimi"), "00001/KI");
}

TEST_F(CashFormTest, SaveChecksRunInOrderAndTheLastFailureTakesTheFocus) {
  CashForm r = form(CashSide::Receipts);
  r.set("txtVidBlag", "0");
  r.set("txtVidDokBlag", "");
  r.set("txtBrojKasaPrimi", "");
  r.set("txtUplatil", "0");
  Step s = r.save(4);
  EXPECT_EQ(texts(s), (QStringList{"Molam vnesete VID BLAGAJNA", "Molam vnesete VID  KASA  PRIMI ",
                                   "Molam vnesete BROJ na KASA PRIMI", "Molam vnesete koj gi UPLATIL parite",
                                   "Molam vnesete  DENARSKI  IZNOS  "}));
  EXPECT_EQ(s.messages[4].title, "NEPRAVILEN  IZNOS !!!");
  EXPECT_EQ(s.messages[0].icon, dx::MsgIcon::Question);
  EXPECT_EQ(s.focus, "txtDenari");
  EXPECT_EQ(countOf("dBlagajna"), 0);

  // The payment window leaves the focus where it is when the amount is last.
  CashForm p = form(CashSide::Payments);
  p.set("txtVidBlag", "0");
  p.set("txtUplatil", "0");
  p.set("txtDenari", "100");
  s = p.save(4);
  EXPECT_EQ(texts(s), (QStringList{"Molam vnesete VID BLAGAJNA", "Molam vnesete koj gi UPLATIL parite"}));
  EXPECT_EQ(s.focus, "txtUplatil");
  p.set("txtVidBlag", "2");
  p.set("txtUplatil", "1");
  p.set("txtDenari", "0");
  s = p.save(4);
  EXPECT_EQ(texts(s), QStringList{"Molam vnesete  DENARSKI  IZNOS  "});
  EXPECT_EQ(s.focus, "");
}

TEST_F(CashFormTest, AReceiptIsStoredWithEveryColumnAndTheWindowClearsForTheNext) {
  CashForm r = form(CashSide::Receipts);
  ASSERT_EQ(r.text("txtBrojKasaPrimi"), "00001/KP");
  r.set("txtUplatil", "17");
  bool asked = false;
  const Step s = fillAndSave(r, "0", "500.00", 4, &asked);
  ASSERT_TRUE(s.saved) << (s.failure ? s.failure->message().toStdString() : "");
  EXPECT_TRUE(asked);
  EXPECT_EQ(dxtest::rows(db(), "SELECT blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, "
                               "blaPartner, blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, "
                               "blaDeviza, blaKurs, blaDevIznos, blaKonto, blaZatvVid, blaZatvDok FROM dBlagajna"),
            QStringList{"2|2|00001/KP|3|2013-03-15|17|1| |kupuvac| materijalni tro{oci|0|5000000|MKD|1|0|4000|1| "});
  // Cleared for the next receipt of the desk and kind; the exit reads "Izlezi".
  EXPECT_EQ(r.text("txtVidBlag"), "2");
  EXPECT_EQ(r.text("txtVidDokBlag"), "2");
  EXPECT_EQ(r.text("txtUplatil"), "1");
  EXPECT_EQ(r.text("txtDenari"), "0");
  EXPECT_FALSE(r.entering());
  EXPECT_FALSE(r.saveEnabled());
  EXPECT_EQ(s.focus, "txtBrojKasaPrimi");
  r.enter("txtBrojKasaPrimi");
  EXPECT_EQ(r.text("txtBrojKasaPrimi"), "00002/KP");
}

TEST_F(CashFormTest, DeskOneSetsItsKindAndOnlyItsTakingsOfKind11CarryTheRate) {
  struct Case {
    CashSide side;
    QString desk, kind;
    int chosen;
    QString kindAfterEntering;
    int stored;
  };
  for (const Case& c : {Case{CashSide::Receipts, "1", "11", 5, "10", 5}, Case{CashSide::Receipts, "1", "11", 18, "10", 18},
                        Case{CashSide::Receipts, "1", "12", 5, "10", 1}, Case{CashSide::Receipts, "2", "11", 5, "44", 1},
                        Case{CashSide::Payments, "1", "66", 1, "110", 1}, Case{CashSide::Payments, "2", "66", 5, "44", 5}}) {
    sql("DELETE FROM dBlagajna");
    CashForm f(db(), cashSide(c.side));
    f.open(QDate(2013, 3, 15));
    f.set("txtVidBlag", c.desk);
    f.set("txtVidDokBlag", "44");
    f.enter("txtVidDokBlag");
    EXPECT_EQ(f.text("txtVidDokBlag"), c.kindAfterEntering) << c.desk.toStdString() << "/" << c.kind.toStdString();
    f.set("txtVidDokBlag", c.kind);
    f.enter("txtBrojKasaPrimi");
    f.setVat(c.chosen);
    const Step s = fillAndSave(f, "100");
    ASSERT_TRUE(s.saved) << c.kind.toStdString();
    EXPECT_EQ(scalar("SELECT blaZatvVid FROM dBlagajna").toInt(), c.stored) << c.desk.toStdString() << "/" << c.kind.toStdString();
  }
}

TEST_F(CashFormTest, RefusedOrFailedSavesWriteNothingAndKeepEveryBox) {
  struct Case {
    const char* name;
    std::function<void(CashForm&)> setUp;
    int level;
    QString message;
    QString focus;
  };
  const std::vector<Case> cases{
      {"a user who may only look", [](CashForm&) {}, 1, dx::cashdesk::kMsgNoRightWrite, ""},
      {"a locked month", [](CashForm&) { lock(2013, 3); }, 4, dx::access::kMsgPeriodLocked, "txtDatum"},
      {"a payment kind in a receipt",
       [](CashForm& f) { f.set("txtVidDokBlag", "66"); }, 4,
       QString(dx::cashdesk::kMsgKindOutOfRange).arg(66), "txtVidDokBlag"},
      {"a taken number", [](CashForm&) { document(2, 3, "00001/KP"); }, 4, dx::cashdesk::kMsgTaken,
       "txtBrojKasaPrimi"},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dBlagajna");
    sql("DELETE FROM dZabrana");
    CashForm f = form(CashSide::Receipts);
    f.set("txtUplatil", "17");
    for (const char* b : {"txtUplatil", "txtDelEdinica", "txtDatum", "txtOsnov", "txtDnevnik"}) f.enter(b);
    f.set("txtDenari", "250");
    f.enter("txtCekovi");
    f.leave("txtCekovi");
    c.setUp(f);
    const qint64 before = countOf("dBlagajna");
    bool asked = false;
    const Step s = f.save(c.level, [&asked] {
      asked = true;
      return true;
    });
    EXPECT_FALSE(s.saved) << c.name;
    ASSERT_TRUE(s.failure.has_value()) << c.name;
    EXPECT_EQ(s.failure->message(), c.message) << c.name;
    EXPECT_EQ(s.focus, c.focus) << c.name;
    EXPECT_FALSE(asked) << c.name;  // no slip question
    EXPECT_EQ(countOf("dBlagajna"), before) << c.name;
    EXPECT_EQ(f.text("txtDenari"), "250.00") << c.name;
    EXPECT_EQ(f.text("txtUplatil"), "17") << c.name;
  }

  // A receipt number without digits is no number either.
  sql("DELETE FROM dBlagajna");
  CashForm r = form(CashSide::Receipts);
  r.set("txtDenari", "10");
  r.set("txtBrojKasaPrimi", " ");
  const Step blank = r.save(4);
  ASSERT_TRUE(blank.failure.has_value());
  EXPECT_EQ(blank.failure->message(), dx::cashdesk::kMsgBadNumber);
  EXPECT_EQ(blank.focus, "txtBrojKasaPrimi");

  // Boxes that hold no number: refused before anything is written.
  sql("DELETE FROM dZabrana");
  sql("DELETE FROM dBlagajna");
  CashForm p = form(CashSide::Payments);
  p.set("txtDenari", "12a");
  p.set("txtCekovi", "5");
  Step s = p.save(4);
  EXPECT_EQ(texts(s), QStringList{QString(dx::cashdesk::kMsgBadAmount).arg("12a")});
  EXPECT_EQ(s.focus, "txtDenari");
  // A payment number not above 0 is refused, not passed over in silence.
  p.set("txtDenari", "10");
  p.set("txtBrojKasaPrimi", "abc");
  s = p.save(4);
  ASSERT_TRUE(s.failure.has_value());
  EXPECT_EQ(s.failure->message(), dx::cashdesk::kMsgBadNumber);
  p.set("txtBrojKasaPrimi", "00001/KI");
  p.journalTyped();
  p.set("txtDnevnik", "x");
  s = p.save(4);
  EXPECT_EQ(texts(s), QStringList{QString(dx::cashdesk::kMsgBadJournal).arg("x")});
  EXPECT_EQ(countOf("dBlagajna"), 0);
}

TEST_F(CashFormTest, TheJournalFollowsTheDateUnlessTypedAndThePlaceholderIsNeverStored) {
  // The journal box filled in March, the date then moved to May: May.
  CashForm r = form(CashSide::Receipts);
  r.enter("txtDnevnik");
  EXPECT_EQ(r.text("txtDnevnik"), "3");
  r.set("txtDatum", "02-05-2013");
  r.leave("txtDatum");
  EXPECT_EQ(r.text("txtDnevnik"), "5");
  r.set("txtDenari", "10");
  ASSERT_TRUE(r.save(4).saved);
  // The description still the opening placeholder: the partner's name.
  EXPECT_EQ(dxtest::rows(db(), "SELECT blaDnevnik, blaOpis FROM dBlagajna"), QStringList{"5|firmata"});

  // Typed: it stays, whatever the date.
  sql("DELETE FROM dBlagajna");
  CashForm t = form(CashSide::Receipts);
  t.enter("txtDnevnik");
  t.set("txtDnevnik", "7");
  t.journalTyped();
  t.set("txtDatum", "02-05-2013");
  t.leave("txtDatum");
  t.set("txtDenari", "10");
  ASSERT_TRUE(t.save(4).saved);
  EXPECT_EQ(scalar("SELECT blaDnevnik FROM dBlagajna").toInt(), 7);

  // Never entered: the month of the date all the same.
  sql("DELETE FROM dBlagajna");
  CashForm n = form(CashSide::Payments);
  n.set("txtDatum", "20-11-2013");
  n.set("txtDenari", "10");
  ASSERT_TRUE(n.save(4).saved);
  EXPECT_EQ(dxtest::rows(db(), "SELECT blaDnevnik, blaOpis, blaOsnov FROM dBlagajna"), QStringList{"11| |     kancelariski"});
}

}  // namespace cash_form_test
