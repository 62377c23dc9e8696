// The partner entry window's logic on a view without widgets: the checks of
// a save with their messages in order, the blank filling, the key proposals,
// the rights, and the checks as the cursor enters and leaves the boxes.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <map>

#include "codelists/core/partners.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"

using dx::Caller;
using dx::MsgIcon;
using dx::codelists::PartnerForm;
namespace box = dx::codelists::partner_box;

namespace partner_form_test {

class FakeView : public dx::codelists::PartnerView {
 public:
  std::map<QString, QString> boxes;
  QStringList focus;
  QStringList picks;  // "PovikuvacSifrarnik=1 frmMesto1"

  QVariant boxValue(const QString& c) const override {
    auto it = boxes.find(c.toLower());
    return it == boxes.end() ? QString() : it->second;
  }
  void setBoxValue(const QString& c, const QVariant& v) override { boxes[c.toLower()] = v.toString(); }
  void focusControl(const QString& c) override { focus << c; }
  bool requestPick(Caller c, std::uint8_t value, const QString& list) override {
    dx::firma().caller(c) = value;
    picks << QString("%1=%2 %3").arg(dx::callerName(c)).arg(value).arg(list);
    return true;
  }
  QString text(const char* c) const { return boxValue(c).toString(); }
  void type(const char* c, const QString& v) { boxes[QString(c).toLower()] = v; }
};

class PartnerFormTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    sql("DELETE FROM dDobkup");
    setLevel(4);
  }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozCenovnik")] = level;
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static void addPartner(int key, const QString& name, const QString& ziro = {}, const QString& tax = {},
                         int odlozeno = 0) {
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobZiro, dobDanBroj, dobOdlozeno) VALUES (?, ?, ?, ?, ?)",
        {key, name, ziro, tax, odlozeno});
  }
  static QStringList stored(const QString& select) {
    QStringList out;
    QSqlQuery q = dx::exec(dx::bazaFirma(), select);
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  // Every box a save needs, filled.
  static void fill(FakeView& v, const QString& key, const QString& name) {
    v.type(box::kKluc, key);
    v.type(box::kIme1, name);
    v.type(box::kMesto, "SKOPJE");
    v.type(box::kZiro, "300-1");
    v.type(box::kDanBroj, "MK1");
    v.type(box::kCena, "1");
    v.type(box::kRabat, "0");
    v.type(box::kOdlozeno, "15");
    v.type(box::kPatnik, "0");
  }
};

TEST_F(PartnerFormTest, ValidateRecordShowsEveryFailedCheckInOrder) {
  struct Case {
    const char* name;
    std::vector<const char*> emptied;  // boxes emptied after filling every box
    QString kind = "1";
    std::vector<std::pair<QString, QString>> messages;  // text, title
    int result;
    QString focus;  // empty: the focus stays
  };
  const QString kKind = "Molam vnesete vid Firma:   1-Profitna (Firma)    2-Ne Profitna (Zdruzenie na Gragani)";
  const Case cases[] = {
      {"key and kind empty", {box::kKluc, box::kCena}, "",
       {{"Molam vnesete SIFRA na delovniot partner", "NEPRAVILNA SIFRA !!!"},
        {"Molam vnesete CENOVNIK na delovniot partner", "NEPRAVILEN CENOVNIK !!!"},
        {kKind, dx::kAppTitle}},
       10, "txtCenovnik"},
      {"only the name", {box::kIme1}, "1", {{"Molam vnesete IME na delovniot partner", "NEPRAVILNO IME !!!"}}, 2, ""},
      {"everything",
       {box::kKluc, box::kIme1, box::kMesto, box::kZiro, box::kDanBroj, box::kCena, box::kRabat, box::kOdlozeno,
        box::kPatnik},
       "",
       {{"Molam vnesete SIFRA na delovniot partner", "NEPRAVILNA SIFRA !!!"},
        {"Molam vnesete IME na delovniot partner", "NEPRAVILNO IME !!!"},
        {"Molam vnesete MESTO na delovniot partner", "NEPRAVILNO MESTO !!!"},
        {"Molam vnesete ZIRO SMETKA na delovniot partner", "NEPRAVILNA ZIRO SMETKA !!!"},
        {"Molam vnesete DANOCEN BROJ na delovniot partner", "NEPRAVILEN DANOCEN BROJ !!!"},
        {"Molam vnesete CENOVNIK na delovniot partner", "NEPRAVILEN CENOVNIK !!!"},
        {"Molam vnesete generalen RABAT vo % za delovniot partner", "NEPRAVILEN RABAT !!!"},
        {"Molam vnesete kolku dena ima ODLOZENO PLAKANjE za delovniot partner", "NEPRAVILNO ODLOZENO PLAKANjE !!!"},
        {kKind, dx::kAppTitle},
        {"Molam vnesete patnik/komercijalist", dx::kAppTitle}},
       11, "txtPatnik"},
      {"a kind pasted in", {}, "3", {{kKind, dx::kAppTitle}}, 10, "txtCenovnik"},
      {"the last check wins the focus", {box::kZiro, box::kRabat}, "1",
       {{"Molam vnesete ZIRO SMETKA na delovniot partner", "NEPRAVILNA ZIRO SMETKA !!!"},
        {"Molam vnesete generalen RABAT vo % za delovniot partner", "NEPRAVILEN RABAT !!!"}},
       8, "txtRabat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeView v;
    PartnerForm f(v);
    f.entry().open();
    fill(v, "5", "Kupuvac");
    for (const char* e : c.emptied) v.type(e, "");
    v.type(box::kCena, c.kind);
    msgs.clear();
    v.focus.clear();
    f.save();
    ASSERT_EQ(msgs.shown.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(msgs.shown[i].text, c.messages[i].first) << i;
      EXPECT_EQ(msgs.shown[i].title, c.messages[i].second) << i;
    }
    EXPECT_EQ(msgs.shown.front().icon, c.messages.front().second == dx::kAppTitle ? MsgIcon::Information
                                                                                   : MsgIcon::Question);
    EXPECT_EQ(v.focus.isEmpty() ? QString() : v.focus.last(), c.focus);
    EXPECT_EQ(f.ValidateRecord(), c.result);
    // Nothing written, still entering.
    EXPECT_EQ(stored("SELECT count(*) FROM dDobkup"), QStringList{"0"});
    EXPECT_EQ(f.entry().state(), dx::codelist::State::Entry);
  }
}

TEST_F(PartnerFormTest, SaveFillsBlanksAndDefaultsAndNeedsItsRights) {
  FakeView v;
  PartnerForm f(v);
  f.entry().open();
  fill(v, "7", "O'Neil");
  v.type(box::kRabat1, "");
  v.type(box::kKontiraj, "");
  v.type(box::kBanka, "");
  f.save();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  // The first empty optional box takes three blanks, the others stay empty;
  // the posting code is the partner's own key, the discount 0.
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT dobIme1, dobIme2, dobAdresa, dobPtt, dobRabat2, dobRabat1, dobBanka, "
                                         "dobOdlozeno FROM dDobkup"),
            QStringList{"O'Neil|   |||7|0|0|15"});
  EXPECT_EQ(f.entry().state(), dx::codelist::State::Browse);
  EXPECT_FALSE(f.entryMode());

  // Level 1 may not write: the message, browse state, the typed values kept.
  setLevel(1);
  f.newRecord();
  fill(v, "8", "Drug");
  f.save();
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za vnes, promena i brisenje !!!");
  EXPECT_EQ(f.entry().state(), dx::codelist::State::Browse);
  EXPECT_EQ(v.text(box::kIme1), "Drug");
  EXPECT_EQ(stored("SELECT count(*) FROM dDobkup"), QStringList{"1"});

  // A discount that is no number is refused, never written.
  setLevel(2);
  f.newRecord();
  fill(v, "9", "Treti");
  v.type(box::kRabat, "pet");
  f.save();
  EXPECT_EQ(msgs.lastText(), "Generalniot rabat mora da bide broj (so tocka za decimali) !!!");
  EXPECT_EQ(v.focus.last(), "txtRabat");
  EXPECT_EQ(stored("SELECT count(*) FROM dDobkup"), QStringList{"1"});

  // Deleting needs level 4: 2 and 3 are refused, 4 asks.
  f.exitOrCancel();
  for (int level : {2, 3}) {
    setLevel(level);
    msgs.clear();
    f.remove();
    EXPECT_EQ(msgs.lastText(), "Nemate dozvola za brisenje del.partneri !!!");
  }
  setLevel(4);
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::No};
  f.remove();
  EXPECT_EQ(msgs.lastText(), "Dali sakate da go izbrisete prikazaniot deloven partner ?");
  EXPECT_EQ(stored("SELECT count(*) FROM dDobkup"), QStringList{"1"});
}

TEST_F(PartnerFormTest, KeyProposals) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int opening;
    int nov;
  };
  std::vector<int> low;
  for (int k = 1; k <= 120; ++k) low.push_back(k);
  std::vector<int> withHigh = low;
  for (int k = 9800; k <= 9805; ++k) withHigh.push_back(k);
  std::vector<int> fifty;
  for (int k = 1; k <= 50; ++k) fifty.push_back(k);
  fifty.push_back(9800);
  const Case cases[] = {
      {"keys from 9800 are passed over on opening", withHigh, 121, 9806},
      {"1..50 and 9800", fifty, 51, 9801},
      {"empty register", {}, 1, 1},
      {"only high keys", {9800, 9801}, 1, 9802},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dDobkup");
    dx::Transaction tx(dx::bazaFirma());
    for (int k : c.keys) addPartner(k, QString("P%1").arg(k));
    tx.commit();
    FakeView v;
    PartnerForm f(v);
    f.entry().open();
    EXPECT_EQ(v.text(box::kKluc), QString::number(c.opening));
    EXPECT_EQ(v.focus.last(), "txtIme1");
    f.newRecord();
    EXPECT_EQ(v.text(box::kKluc), QString::number(c.nov));
  }
  EXPECT_TRUE(msgs.shown.empty());

  // A proposal that is taken: the three lines, then the name box entered
  // finds the key and sends the focus back to the key box.
  sql("DELETE FROM dDobkup");
  for (int k : {9799, 9800}) addPartner(k, "X");
  FakeView v;
  PartnerForm f(v);
  f.entry().open();
  EXPECT_EQ(v.text(box::kKluc), "9800");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Taa sifra e veke zafatena.\r\nProverete go redosledot na sifrite.\r\nRacno vnesete druga sifra !!!");
  f.boxEntered(box::kIme1);
  EXPECT_EQ(msgs.lastText(), "Taa SIFRA e veke VNESENA !!!");
  EXPECT_EQ(msgs.shown.back().title, "DUPLA SIFRA NA DELOVEN PARTNER !!!");
  EXPECT_EQ(v.focus.last(), "txtKluc");

  // "Nov" follows the partners saved since the window opened.
  sql("DELETE FROM dDobkup");
  for (int k : {1, 5}) addPartner(k, QString("P%1").arg(k));
  FakeView w;
  PartnerForm g(w);
  g.entry().open();
  for (const char* key : {"6", "4"}) {
    g.newRecord();
    fill(w, key, QString("N%1").arg(key));
    g.save();
  }
  msgs.clear();
  g.newRecord();
  EXPECT_EQ(w.text(box::kKluc), "5");
  EXPECT_EQ(msgs.lastText(), "Taa sifra e veke zafatena.\r\nProverete go redosledot na sifrite.\r\nRacno vnesete druga sifra !!!");
}

TEST_F(PartnerFormTest, ChecksAsTheCursorEntersAndLeavesBoxes) {
  addPartner(12, "Kupuvac", "300-12", "MK12", 30);
  sql("INSERT INTO dMesta (mesNaziv, mesRegion) VALUES ('SKOPJE', 'CENTAR')");
  sql("INSERT INTO dBanka (banKluc, banIme) VALUES (7, 'KOMERCIJALNA')");
  FakeView v;
  PartnerForm f(v);
  f.entry().open();
  auto expectMsg = [this](const QString& text, const QString& title) {
    EXPECT_EQ(msgs.lastText(), text);
    if (!msgs.shown.empty()) EXPECT_EQ(msgs.shown.back().title, title);
    msgs.clear();
  };

  // Key: taken, not a number, free (the name box is emptied on entry).
  v.type(box::kKluc, "12");
  f.boxEntered(box::kIme1);
  expectMsg("Taa SIFRA e veke VNESENA !!!", "DUPLA SIFRA NA DELOVEN PARTNER !!!");
  v.type(box::kKluc, "12a");
  f.boxEntered(box::kIme1);
  expectMsg("Sifrata na delovniot partner mora da bide cel broj od 1 do 99998 !!!", dx::kAppTitle);
  EXPECT_EQ(v.focus.last(), "txtKluc");
  v.type(box::kKluc, "13");
  v.type(box::kIme1, "staro");
  f.boxEntered(box::kIme1);
  EXPECT_EQ(v.text(box::kIme1), "");
  f.boxLeft(box::kKluc);
  EXPECT_EQ(v.text(box::kKontiraj), "13");

  // Name: a stored name (without regard to case) names its partner's key.
  v.type(box::kIme1, "KUPUVAC");
  f.boxLeft(box::kIme1);
  expectMsg("Toa IME na delovniot partner e veke VNESENO: 12", "DUPLO IME NA DELOVEN PARTNER !!!");
  EXPECT_EQ(v.focus.last(), "txtIme1");
  v.type(box::kIme1, "Nov kupuvac");
  v.type(box::kIme2, "vtor red");
  f.boxLeft(box::kIme1);
  EXPECT_EQ(v.text(box::kIme2), "");
  EXPECT_TRUE(msgs.shown.empty());

  // Place: a known place stays, any other opens the place picker.
  v.type(box::kMesto, "skopje");
  f.boxLeft(box::kMesto);
  EXPECT_TRUE(v.picks.isEmpty());
  // The small forms of the 7-bit layout's letters find the place held in
  // the capital ones, each of the five.
  for (const auto& [heldPlace, typed] : std::vector<std::pair<QString, QString>>{
           {"KO^ANI", "Ko~ani"}, {"RADOVI[", "Radovi{"}, {"@ELINO", "`elino"}, {"\\OR^E", "|or~e"}, {"]AFASAN", "}afasan"}}) {
    sql("INSERT INTO dMesta (mesNaziv, mesRegion) VALUES (?, ' ')", {heldPlace});
    v.type(box::kMesto, typed);
    f.boxLeft(box::kMesto);
    EXPECT_EQ(v.text(box::kMesto), typed);
    EXPECT_TRUE(v.picks.isEmpty()) << typed.toStdString();
  }
  v.type(box::kMesto, "BITOLA");
  f.boxLeft(box::kMesto);
  EXPECT_EQ(v.text(box::kMesto), "");
  EXPECT_EQ(v.picks, QStringList{"PovikuvacSifrarnik=1 frmMesto1"});
  dx::firma().IzbranoMesto = "OHRID";
  f.boxEntered(box::kPtt);
  EXPECT_EQ(v.text(box::kMesto), "OHRID");

  // Bank: emptied on entry; a known key shows its name; 0 opens the picker.
  v.type(box::kBanka, "7");
  f.boxEntered(box::kBanka);
  EXPECT_EQ(v.text(box::kBanka), "");
  v.type(box::kBanka, "7");
  f.boxLeft(box::kBanka);
  EXPECT_EQ(v.text(box::kBanIme), "KOMERCIJALNA");
  v.picks.clear();
  v.type(box::kBanka, "");
  f.boxLeft(box::kBanka);
  EXPECT_EQ(v.text(box::kBanka), "");
  EXPECT_EQ(v.text(box::kBanIme), "");
  EXPECT_EQ(v.picks, QStringList{"PovikuvacSifrarnik=1 frmBanka1"});

  // No tax number before a bank.
  f.boxEntered(box::kDanBroj);
  EXPECT_EQ(v.text(box::kBanka), "0");
  EXPECT_EQ(v.focus.last(), "txtBanka");

  // Giro account and tax number of another partner.
  v.type(box::kZiro, "300-12");
  f.boxLeft(box::kZiro);
  expectMsg("Taa ZIRO SMETKA e veke VNESENA: 12", "DUPLA ZIRO SMETKA !!!");
  EXPECT_EQ(v.focus.last(), "txtBanka");
  v.type(box::kDanBroj, "mk12");
  f.boxLeft(box::kDanBroj);
  expectMsg("Toj DANOCEN BROJ e veke VNESEN: 12", "DUPLI DANOCEN BROJ !!!");
  EXPECT_EQ(v.focus.last(), "txtZiro");

  // Kind of company, and the general discount.
  v.type(box::kCena, "");
  f.boxLeft(box::kCena);
  expectMsg("Molam vnesete:   1-Profitna (Firma)    2-Ne Profitna (Zdruzenie na Gragani)", dx::kAppTitle);
  EXPECT_EQ(v.focus.last(), "txtEmail");
  f.boxEntered(box::kRabat);
  expectMsg("Molam odberete 1 ili 2", dx::kAppTitle);
  EXPECT_EQ(v.focus.last(), "txtCenovnik");
  v.type(box::kCena, "2");
  v.type(box::kOdlozeno, "");
  f.boxEntered(box::kRabat);
  EXPECT_EQ(v.text(box::kOdlozeno), "0");

  // A stored partner: no duplicate tests, its deferral days kept, but an
  // empty name is refused on leaving.
  f.exitOrCancel();
  ASSERT_FALSE(f.entryMode());
  EXPECT_EQ(v.text(box::kOdlozeno), "30");
  f.boxEntered(box::kRabat);
  EXPECT_EQ(v.text(box::kOdlozeno), "30");
  v.type(box::kZiro, "300-12");
  f.boxLeft(box::kZiro);
  EXPECT_TRUE(msgs.shown.empty());
  v.type(box::kIme1, "");
  v.type(box::kIme2, "x");
  f.boxLeft(box::kIme1);
  expectMsg("Molam vnesete IME na delovniot partner", "VNESETE IME NA DELOVNIOT PARTNER !!!");
  EXPECT_EQ(v.text(box::kIme2), "");
  EXPECT_EQ(v.focus.last(), "txtIme1");
}

}  // namespace partner_form_test
