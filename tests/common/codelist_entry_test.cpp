// The entry-window logic of the code-list frame, on a view without widgets:
// states, navigation at the ends, search, key test, save, delete, rights and
// each setting in which code lists differ.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <map>

#include "common/core/codelist/entry.h"
#include "common/core/db/db_error.h"
#include "common/core/key_sets.h"
#include "common/core/db/db.h"
#include "common/core/db/server.h"
#include "common/core/session.h"
#include "outage.h"
#include "testenv.h"

using namespace dx::codelist;

namespace codelist_entry_test {

constexpr const char* kFirst = "Toa e prviot zapis vo Sifrarnikot";
constexpr const char* kLast = "Toa e posledniot zapis vo Sifrarnikot";

class FakeView : public EntryView {
 public:
  std::map<QString, QVariant> boxes;
  QStringList focus;

  QVariant boxValue(const QString& c) const override {
    auto it = boxes.find(c.toLower());
    return it == boxes.end() ? QVariant(QString()) : it->second;
  }
  void setBoxValue(const QString& c, const QVariant& v) override { boxes[c.toLower()] = v; }
  void focusControl(const QString& c) override { focus << c; }

  QString text(const QString& c) const { return boxValue(c).toString(); }
  void type(const QString& c, const QString& v) { boxes[c.toLower()] = v; }
};

// A text-keyed list (the journal-kind table) and a number-keyed one.
EntryDef textDef(Variant v = Variant::kplanStyle()) {
  EntryDef s;
  s.window = "frmProba";
  s.table = "dVidNal";
  s.fields = {{.column = "vdnKluc", .box = "txtKluc", .maxLength = 5, .allowed = dx::kSetJournalKind,
               .upperCase = true, .next = "txtNaziv"},
              {.column = "vdnOpis", .box = "txtNaziv", .maxLength = 30, .next = "cmdSnimi"}};
  s.nameColumn = "vdnOpis";
  s.requiredColumn = "vdnOpis";
  s.texts.searchPrompt = "Baraj:";
  s.texts.searchTitle = "Proba";
  s.texts.emptyList = "PRAZEN";
  s.texts.notFound = "NEMA";
  s.texts.deleteQuestion = "Brisi?";
  s.texts.duplicate = "DUPLO";
  s.texts.duplicateTitle = "DUPLO !!!";
  s.variant = v;
  return s;
}

EntryDef numberDef(Variant v = Variant::mestoStyle()) {
  EntryDef s = textDef(v);
  s.table = "tBroj";
  s.keyKind = KeyKind::Number;
  s.keyMin = 0;
  s.keyMax = 999;
  s.searchRange = std::pair<qint64, qint64>{0, 99};
  s.fields = {{.column = "brKluc", .box = "txtKluc", .maxLength = 3, .allowed = dx::kSetDigits, .upperCase = true},
              {.column = "brOpis", .box = "txtNaziv", .maxLength = 30}};
  s.nameColumn = "brOpis";
  s.requiredColumn = "brOpis";
  return s;
}

class CodeListEntryTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    using dx::schema::ColType;
    dxtest::createTable(dx::bazaFirma(),
                        {"tBroj", {{"brKluc", ColType::Long, "NOT NULL"}, {"brOpis", ColType::Text}}, {"brKluc"}});
    setLevel(4);
  }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozSifrarnici")] = level;
  }
  static void addKinds(std::initializer_list<std::pair<QString, QString>> rows) {
    for (const auto& [k, o] : rows) dx::exec(dx::bazaFirma(), "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES (?, ?)", {k, o});
  }
  static void addNumbers(std::initializer_list<std::pair<int, QString>> rows) {
    for (const auto& [k, o] : rows) dx::exec(dx::bazaFirma(), "INSERT INTO tBroj (brKluc, brOpis) VALUES (?, ?)", {k, o});
  }
  static QStringList kinds() {
    QStringList out;
    QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT vdnKluc || '=' || vdnOpis FROM dVidNal ORDER BY rowid");
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  // Opens and cancels: browse state on the first row.
  static void browse(Entry& e) {
    e.open();
    e.exitOrCancel();
  }
};

TEST_F(CodeListEntryTest, OpensEmptyForANewRowAndCancelShowsTheFirstRow) {
  {
    const EntryDef def = textDef();
    FakeView v;
    Entry e(def, v);
    e.open();
    EXPECT_EQ(e.state(), State::Entry);
    EXPECT_EQ(e.states().exitCaption(), "Otka`i se");
    EXPECT_FALSE(e.states().isEnabled("cmdPrv"));
    EXPECT_FALSE(e.states().isEnabled("cmdBaraj"));  // this list does not search while a row is entered
    EXPECT_TRUE(e.states().isEnabled("cmdSnimi"));
    EXPECT_TRUE(e.addMode());
    EXPECT_EQ(v.focus.last(), "txtKluc");
    EXPECT_FALSE(e.exitOrCancel());  // cancels
    EXPECT_EQ(e.states().exitCaption(), "Izlezi");
    EXPECT_TRUE(e.states().isEnabled("cmdPrv"));
    EXPECT_TRUE(e.states().isEnabled("cmdBaraj"));
    EXPECT_EQ(v.text("vdnKluc"), "");  // the empty table leaves empty boxes
    e.first();
    e.last();
    EXPECT_TRUE(msgs.shown.empty());
  }
  addKinds({{"AB", "prv"}, {"CD", "vtor"}});
  const EntryDef def = textDef();
  FakeView v;
  Entry e(def, v);
  e.open();
  EXPECT_EQ(v.text("vdnKluc"), "");  // opened in entry state with empty boxes
  e.exitOrCancel();
  EXPECT_EQ(v.text("vdnKluc"), "AB");
  EXPECT_FALSE(e.addMode());
  EXPECT_TRUE(e.exitOrCancel());  // "Izlezi" closes
}

// Previous and next at the ends, for each setting.
TEST_F(CodeListEntryTest, NavigationAtTheEnds) {
  addKinds({{"A", "a"}, {"B", "b"}, {"C", "c"}});
  struct Case {
    const char* name;
    Variant variant;
    bool silentStep;  // the first press past the end shows nothing
    bool refilled;    // the end message shows the row again
  };
  const Case cases[] = {{"kplan", Variant::kplanStyle(), true, true},
                        {"mesto", Variant::mestoStyle(), true, false},
                        {"patnik", Variant::patnikStyle(), false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EntryDef def = textDef(c.variant);
    FakeView v;
    Entry e(def, v);
    browse(e);
    msgs.clear();
    e.previous();  // on the first row
    if (c.silentStep) {
      EXPECT_TRUE(msgs.shown.empty());
      EXPECT_FALSE(e.rows().hasCurrent());
      EXPECT_EQ(v.text("vdnKluc"), "A");
      v.type("vdnOpis", "typed");
      e.previous();
    }
    ASSERT_EQ(msgs.texts(), QStringList{kFirst});
    EXPECT_EQ(e.rows().value("vdnKluc"), "A");  // the first row is current
    if (c.silentStep) EXPECT_EQ(v.text("vdnOpis"), c.refilled ? "a" : "typed");

    msgs.clear();
    e.last();
    EXPECT_EQ(v.text("vdnKluc"), "C");
    e.next();
    if (c.silentStep) {
      EXPECT_TRUE(msgs.shown.empty());
      e.next();
    }
    EXPECT_EQ(msgs.texts(), QStringList{kLast});
    EXPECT_EQ(e.rows().value("vdnKluc"), "C");  // the last row is current
    e.previous();
    EXPECT_EQ(v.text("vdnKluc"), "B");
  }
}

// "Otka`i se" after a step before the first row: the first row, or (per
// setting) no row current and empty boxes.
TEST_F(CodeListEntryTest, CancelBeforeTheFirstRow) {
  addKinds({{"A", "a"}, {"B", "b"}});
  for (const Variant& variant : {Variant::kplanStyle(), Variant::mestoStyle()}) {
    SCOPED_TRACE(variant.cancelKeepsBeforeFirst ? "stays" : "first row");
    const EntryDef def = textDef(variant);
    FakeView v;
    Entry e(def, v);
    browse(e);
    e.previous();  // before the first row
    e.newRecord();
    v.type("vdnKluc", "X");
    e.exitOrCancel();
    EXPECT_EQ(e.state(), State::Browse);
    EXPECT_EQ(e.rows().hasCurrent(), !variant.cancelKeepsBeforeFirst);
    EXPECT_EQ(v.text("vdnKluc"), variant.cancelKeepsBeforeFirst ? "" : "A");
    if (variant.cancelKeepsBeforeFirst) EXPECT_FALSE(e.save());  // no row to change
    EXPECT_EQ(kinds(), (QStringList{"A=a", "B=b"}));
  }
}

TEST_F(CodeListEntryTest, SearchComparesTheKeyAsAValue) {
  addKinds({{"AB", "prv"}, {"O'B", "navodnik"}, {" PS", "pocetna"}});
  const EntryDef def = textDef();
  FakeView v;
  Entry e(def, v);
  browse(e);
  for (const char* key : {"o'b", " ps", "ab"}) {
    msgs.inputs = {QString(key)};
    e.search();
    EXPECT_TRUE(msgs.shown.empty()) << key;
    EXPECT_EQ(v.text("vdnKluc").toLower(), QString(key)) << key;
  }
  EXPECT_EQ(e.lastCriterion(), "vdnKluc = 'ab'");
  msgs.inputs = {QString("PS")};  // the leading blank counts
  e.next();
  e.search();
  EXPECT_EQ(msgs.texts(), QStringList{"NEMA"});
  EXPECT_EQ(v.text("vdnKluc"), "AB");  // the first row is shown and current
  EXPECT_EQ(e.rows().value("vdnKluc"), "AB");
  EXPECT_EQ(v.focus.last(), "cmdBaraj");
  msgs.clear();
  msgs.inputs = {QString()};
  e.search();
  msgs.inputs = {std::nullopt};
  e.search();
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(CodeListEntryTest, SearchOfANumberKeyOnlyInsideItsRange) {
  addNumbers({{1, "eden"}, {50, "pedeset"}, {98, "devedeset i osum"}, {99, "devedeset i devet"}});
  const EntryDef def = numberDef();
  FakeView v;
  Entry e(def, v);
  browse(e);
  e.next();  // on 50
  for (const char* answer : {"99", "0", "150", "abc", "", "-5"}) {
    msgs.inputs = {QString(answer)};
    e.search();
    EXPECT_TRUE(msgs.shown.empty()) << answer;
    EXPECT_EQ(v.text("brKluc"), "50") << answer;
  }
  for (const char* answer : {"98", "1", " 50 "}) {
    msgs.inputs = {QString(answer)};
    e.search();
    EXPECT_EQ(v.text("brKluc").toInt(), QString(answer).trimmed().toInt());
  }
}

TEST_F(CodeListEntryTest, SearchMissShowsTheFirstRowOrStaysPastTheEnd) {
  addNumbers({{1, "eden"}, {2, "dva"}, {3, "tri"}});
  Variant stay = Variant::mestoStyle();
  stay.searchMiss = SearchMiss::StayPastEnd;
  const EntryDef def = numberDef(stay);
  FakeView v;
  Entry e(def, v);
  browse(e);
  e.next();
  msgs.inputs = {QString("7")};
  e.search();
  EXPECT_EQ(msgs.texts(), QStringList{"NEMA"});
  EXPECT_EQ(v.text("brKluc"), "2");  // the boxes keep what they showed
  EXPECT_FALSE(e.rows().hasCurrent());
  // Nothing is current: save and delete change nothing, without a message.
  msgs.clear();
  EXPECT_FALSE(e.save());
  EXPECT_FALSE(e.remove());
  EXPECT_TRUE(msgs.shown.empty());  // no question either
  EXPECT_EQ(e.rows().count(), 3);
  msgs.clear();
  e.next();
  EXPECT_EQ(msgs.texts(), QStringList{kLast});
  EXPECT_EQ(e.rows().value("brKluc").toInt(), 3);  // the last row is current
  msgs.inputs = {QString("7")};
  e.search();
  e.previous();
  EXPECT_EQ(v.text("brKluc"), "3");

  // On an empty table the search does not search.
  dx::exec(dx::bazaFirma(), "DELETE FROM tBroj");
  Entry empty(def, v);
  browse(empty);
  msgs.clear();
  msgs.inputs = {QString("5")};
  empty.search();
  EXPECT_EQ(msgs.texts(), QStringList{"PRAZEN"});
}

TEST_F(CodeListEntryTest, SearchWhileEnteringOnlyWhereTheListAllowsIt) {
  addNumbers({{5, "pet"}});
  for (bool allowed : {false, true}) {
    Variant var = Variant::mestoStyle();
    var.searchInEntryState = allowed;
    const EntryDef def = numberDef(var);
    FakeView v;
    Entry e(def, v);
    e.open();
    msgs.inputs = {QString("5")};
    e.search();
    EXPECT_EQ(v.text("brKluc"), allowed ? "5" : "");
    EXPECT_EQ(e.state(), State::Entry);  // the search does not change the state
    EXPECT_TRUE(e.addMode());
  }
}

TEST_F(CodeListEntryTest, KeyTestWhenTheNameBoxIsEntered) {
  addKinds({{"AB", "prv"}, {"CD", "vtor"}});
  const EntryDef def = textDef();
  FakeView v;
  Entry e(def, v);
  e.open();
  v.type("vdnKluc", "CD");
  v.type("vdnOpis", "staro");
  e.nameBoxEntered();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "DUPLO");
  EXPECT_EQ(msgs.shown[0].title, "DUPLO !!!");
  EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Question);
  EXPECT_EQ(v.focus.last(), "txtKluc");
  EXPECT_EQ(v.text("vdnOpis"), "staro");
  // A new key empties the name box each time it is entered.
  msgs.clear();
  v.type("vdnKluc", "EF");
  e.nameBoxEntered();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(v.text("vdnOpis"), "");
  EXPECT_EQ(e.rows().value("vdnKluc"), "AB");  // the first row is current
  // Browse state: no test.
  e.exitOrCancel();
  v.type("vdnKluc", "CD");
  e.nameBoxEntered();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(v.text("vdnOpis"), "prv");
}

TEST_F(CodeListEntryTest, EmptyKeyWhenTheNameBoxIsEntered) {
  addNumbers({{0, "nula"}});
  Variant refuse = Variant::kplanStyle();
  refuse.emptyKey = EmptyKey::Refuse;
  refuse.emptyKeyInBrowse = true;
  EntryDef def = numberDef(refuse);
  def.texts.emptyKey = "Vnesete sifra";
  FakeView v;
  Entry e(def, v);
  browse(e);
  v.type("brKluc", " ");
  e.nameBoxEntered();
  EXPECT_EQ(msgs.texts(), QStringList{"Vnesete sifra"});
  EXPECT_EQ(v.focus.last(), "txtKluc");

  Variant zero = Variant::mestoStyle();
  zero.emptyKey = EmptyKey::SetZero;
  zero.emptyKeyInBrowse = true;
  const EntryDef zdef = numberDef(zero);
  Entry z(zdef, v);
  z.open();
  msgs.clear();
  v.type("brKluc", "");
  z.nameBoxEntered();
  EXPECT_EQ(v.text("brKluc"), "0");
  EXPECT_EQ(msgs.texts(), QStringList{"DUPLO"});  // and 0 is taken
}

TEST_F(CodeListEntryTest, SaveAddsAndChangesButNeverTheKey) {
  addKinds({{"AB", "prv"}});
  const EntryDef def = textDef();
  FakeView v;
  Entry e(def, v);
  e.open();
  v.type("vdnKluc", "ZZ");
  v.type("vdnOpis", "nov");
  EXPECT_TRUE(e.save());
  EXPECT_EQ(e.state(), State::Browse);
  EXPECT_FALSE(e.addMode());
  EXPECT_EQ(v.text("vdnKluc"), "ZZ");  // the stored row stays on screen
  EXPECT_TRUE(e.visit().addedDuringVisit);
  // In browse state a save changes the shown row, not its key.
  v.type("vdnKluc", "XX");
  v.type("vdnOpis", "promenet");
  EXPECT_TRUE(e.save());
  EXPECT_EQ(v.text("vdnKluc"), "ZZ");
  EXPECT_EQ(kinds(), (QStringList{"AB=prv", "ZZ=promenet"}));
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(CodeListEntryTest, SaveWithTheRequiredBoxEmptyWritesNothing) {
  addKinds({{"AB", "prv"}});
  const EntryDef def = textDef();
  FakeView v;
  Entry e(def, v);
  e.open();
  v.type("vdnKluc", "ZZ");
  EXPECT_FALSE(e.save());
  EXPECT_EQ(e.state(), State::Browse);
  EXPECT_FALSE(e.addMode());
  EXPECT_EQ(kinds(), QStringList{"AB=prv"});
  // The boxes show the row that a next save would change.
  EXPECT_EQ(v.text("vdnKluc"), "AB");
  EXPECT_TRUE(msgs.shown.empty());
}

// A key the table refuses: reported as a save error; what the boxes show
// afterwards is a setting.
TEST_F(CodeListEntryTest, RefusedSaveIsReportedAndWritesNothing) {
  addKinds({{"AB", "prv"}, {"CD", "vtor"}});
  for (AfterFailedSave after : {AfterFailedSave::ShowCurrentRow, AfterFailedSave::KeepTyped}) {
    Variant var = Variant::kplanStyle();
    var.afterFailedSave = after;
    const EntryDef def = textDef(var);
    FakeView v;
    Entry e(def, v);
    browse(e);
    e.newRecord();
    for (const char* key : {"CD", ""}) {  // a duplicate, an empty key
      msgs.clear();
      e.newRecord();
      v.type("vdnKluc", key);
      v.type("vdnOpis", "tret");
      EXPECT_FALSE(e.save());
      ASSERT_EQ(msgs.shown.size(), 1u) << key;
      if (QString(key) == "CD") {
        // A stored key: the key test's words.
        EXPECT_EQ(msgs.shown[0].text, "DUPLO");
        EXPECT_EQ(msgs.shown[0].title, "DUPLO !!!");
      } else {
        EXPECT_EQ(msgs.shown[0].title, dx::kTitleGreskaZapisuvanje);
        EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Critical);
        EXPECT_TRUE(msgs.shown[0].text.startsWith(dx::kLabelGreskaBroj));
      }
      // Boxes that keep what was typed stay in entry state, so that it does
      // not look stored; the others show the stored row.  A key taken keeps
      // what was typed under either setting: the user changes the key.
      const bool kept = after == AfterFailedSave::KeepTyped || QString(key) == "CD";
      EXPECT_EQ(e.state(), kept ? State::Entry : State::Browse);
      EXPECT_EQ(e.addMode(), kept);
      EXPECT_EQ(v.text("vdnOpis"), kept ? "tret" : "prv");
    }
    EXPECT_EQ(kinds(), (QStringList{"AB=prv", "CD=vtor"}));
  }
}

// The server stopped under an open window, in every frame setting: a list
// that cannot be read says so when the window opens and proposes no key; a
// save says that nothing was written and why, and keeps what was typed in
// entry state; once the server is back the next save writes it.
TEST_F(CodeListEntryTest, AServerStoppedUnderTheWindowWritesNothingAndTheNextSaveDoes) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  addNumbers({{1, "STOPANSKA"}});
  const QString down = QString(dx::server::kMsgServerDown).arg(dx::server::where());
  auto toldLost = [&](const char* title) {
    ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(msgs.shown[0].title, title);
    const QString& text = msgs.shown[0].text;
    EXPECT_TRUE(text.startsWith(dx::kLabelGreskaBroj + QString("8006 - ") + dx::connectionLostHead() + "\n" + down))
        << text.toStdString();
  };
  for (Variant var : {Variant::kplanStyle(), Variant::mestoStyle()}) {
    var.proposeKey = true;
    const EntryDef def = numberDef(var);
    dx::exec(dx::bazaFirma(), "DELETE FROM tBroj WHERE brKluc > 1");
    for (const bool downAtOpen : {true, false}) {
      SCOPED_TRACE(downAtOpen ? "stopped when the window opens" : "stopped after it opened");
      FakeView v;
      Entry e(def, v);
      msgs.clear();
      if (downAtOpen) {
        outage.stop();
        e.open();
        toldLost(dx::kTitleGreskaCitanje);
        EXPECT_EQ(v.text("brKluc"), "");  // no key proposed from a list not read
      } else {
        e.open();
        EXPECT_EQ(v.text("brKluc"), "2");
        outage.stop();
      }
      v.type("brKluc", "7");
      v.type("brOpis", "KOMERCIJALNA");
      msgs.clear();
      EXPECT_FALSE(e.save());
      toldLost(dx::kTitleGreskaZapisuvanje);
      EXPECT_EQ(e.state(), State::Entry);
      EXPECT_TRUE(e.addMode());
      EXPECT_EQ(v.text("brOpis"), "KOMERCIJALNA");
      outage.start();
      msgs.clear();
      EXPECT_TRUE(e.save());
      EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
      EXPECT_EQ(e.state(), State::Browse);
      EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT brKluc, brOpis FROM tBroj ORDER BY brKluc"),
                (QStringList{"1|STOPANSKA", "7|KOMERCIJALNA"}));
      dx::exec(dx::bazaFirma(), "DELETE FROM tBroj WHERE brKluc = 7");
    }
  }
}

// A box looked up in another list as it is left, while the server is
// stopped: the failed read is told once and is no unknown code: the box and
// the name beside it keep what they held, and no list opens.
TEST_F(CodeListEntryTest, ALookUpThatCannotReadKeepsTheBoxAndOpensNoList) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  addKinds({{"AB", "prv"}});
  EntryDef def = numberDef();
  def.fields.push_back({.column = "brVid", .box = "txtVid", .maxLength = 5});
  def.fields.push_back({.column = "vidIme", .box = "txtVidIme", .maxLength = 30, .display = true});
  def.lookups = {{.column = "brVid", .table = "dVidNal", .keyColumn = "vdnKluc", .nameColumn = "vdnOpis",
                  .nameInto = "vidIme", .unknown = "NEMA TAKOV", .listWindow = "frmVidNal1"}};
  struct ListView : FakeView {
    QStringList lists;
    void openWindow(const QString& window) override { lists << window; }
  } v;
  Entry e(def, v);
  e.open();
  v.type("brVid", "AB");
  v.type("vidIme", "prv");
  outage.stop();
  msgs.clear();
  e.boxLeft("brVid");
  EXPECT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(v.text("brVid"), "AB");
  EXPECT_EQ(v.text("vidIme"), "prv");
  EXPECT_TRUE(v.lists.isEmpty());
  outage.start();
  // Back: an unknown code is one again.
  v.type("brVid", "ZZ");
  msgs.clear();
  e.boxLeft("brVid");
  EXPECT_EQ(msgs.texts(), QStringList{"NEMA TAKOV"});
  EXPECT_EQ(v.text("brVid"), "");
  EXPECT_EQ(v.lists, QStringList{"frmVidNal1"});
}

TEST_F(CodeListEntryTest, NumberKeyOutsideItsRangeIsRefused) {
  const EntryDef def = numberDef();
  FakeView v;
  Entry e(def, v);
  e.open();
  for (const char* pasted : {"12a", "1000", "-1"}) {
    msgs.clear();
    v.type("brKluc", pasted);
    v.type("brOpis", "opis");
    EXPECT_FALSE(e.save()) << pasted;
    EXPECT_EQ(msgs.texts(), QStringList{def.texts.badKey}) << pasted;
    EXPECT_EQ(e.state(), State::Entry);  // the typed row can be corrected
  }
  v.type("brKluc", "007");
  EXPECT_TRUE(e.save());
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT brKluc FROM tBroj").toInt(), 7);
}

// Boxes of number columns are stored as numbers of their column's type; a
// text that is no number is refused on its own box and nothing is written.
TEST_F(CodeListEntryTest, BoxesAreStoredAsTheirColumnsType) {
  dx::exec(dx::bazaFirma(), "DELETE FROM dDobkup");  // without the company's own row 1
  EntryDef def = numberDef();
  def.table = "dDobkup";
  def.keyMax = 99999;
  def.fields = {{.column = "dobKluc", .box = "txtKluc", .allowed = dx::kSetDigits},
                {.column = "dobIme1", .box = "txtNaziv"},
                {.column = "dobRabat", .box = "txtRabat"},
                {.column = "dobBanka", .box = "txtBanka"}};
  def.nameColumn = def.requiredColumn = "dobIme1";
  FakeView v;
  Entry e(def, v);
  e.open();
  v.type("dobKluc", "5");
  v.type("dobIme1", "Partner");
  v.type("dobBanka", "2");
  for (const char* bad : {"abc", "1.2.3"}) {
    msgs.clear();
    v.type("dobRabat", bad);
    EXPECT_FALSE(e.save()) << bad;
    EXPECT_EQ(msgs.texts(), QStringList{def.texts.badNumber}) << bad;
    EXPECT_EQ(v.focus.last(), "txtRabat");
  }
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dDobkup").toInt(), 0);

  v.type("dobRabat", "1,234.5");
  v.type("dobBanka", " ");
  ASSERT_TRUE(e.save());
  // A number, not a text (a server column holds its one type anyway).
  if (!dxtest::onServer())
    EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT typeof(dobRabat) FROM dDobkup").toString(), "real");
  QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT dobRabat, dobBanka IS NULL FROM dDobkup");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toDouble(), 1234.5);
  EXPECT_TRUE(q.value(1).toBool());
  // Shown again for typing over: without grouping, so that it reads back.
  EXPECT_EQ(v.text("dobRabat"), "1234.5");
}

TEST_F(CodeListEntryTest, RightsOfSaveAndDelete) {
  addKinds({{"AB", "prv"}});
  const EntryDef def = textDef();
  struct Case {
    int level;
    bool add, change, remove;
  };
  for (const Case& c : {Case{0, false, false, false}, Case{1, false, false, false}, Case{2, true, false, false},
                        Case{3, true, true, false}, Case{4, true, true, true}}) {
    SCOPED_TRACE(c.level);
    setLevel(c.level);
    FakeView v;
    Entry e(def, v);
    e.open();
    msgs.clear();
    v.type("vdnKluc", QString("N%1").arg(c.level));
    v.type("vdnOpis", "nov");
    EXPECT_EQ(e.save(), c.add);
    EXPECT_EQ(msgs.texts(), c.add ? QStringList{} : QStringList{def.rights.insertRefused});
    if (!c.add) e.exitOrCancel();
    e.first();
    msgs.clear();
    v.type("vdnOpis", "izmenet");
    EXPECT_EQ(e.save(), c.change);
    EXPECT_EQ(msgs.texts(), c.change ? QStringList{} : QStringList{def.rights.updateRefused});
    msgs.clear();
    msgs.answers = {dx::MsgAnswer::No};
    e.remove();
    EXPECT_EQ(msgs.texts(), c.remove ? QStringList{"Brisi?"} : QStringList{def.rights.removeRefused});
  }
  EXPECT_EQ(kinds(), (QStringList{"AB=izmenet", "N2=nov", "N3=nov", "N4=nov"}));
}

TEST_F(CodeListEntryTest, DeleteShowsTheFollowingRowOrPerSetting) {
  struct Case {
    const char* name;
    AfterDeletingLast afterLast;
    WhenEmptied emptied;
  };
  for (const Case& c : {Case{"previous/clear", AfterDeletingLast::PreviousRow, WhenEmptied::ClearBoxes},
                        Case{"first/keep", AfterDeletingLast::FirstRow, WhenEmptied::KeepBoxes}}) {
    SCOPED_TRACE(c.name);
    dx::exec(dx::bazaFirma(), "DELETE FROM dVidNal");
    addKinds({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    Variant var = Variant::kplanStyle();
    var.afterDeletingLast = c.afterLast;
    var.whenEmptied = c.emptied;
    const EntryDef def = textDef(var);
    FakeView v;
    Entry e(def, v);
    browse(e);
    msgs.clear();
    msgs.answers = {dx::MsgAnswer::No};
    EXPECT_FALSE(e.remove());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::None);
    EXPECT_EQ(msgs.shown[0].buttons, dx::MsgButtons::YesNo);
    EXPECT_EQ(kinds().size(), 3);
    EXPECT_TRUE(e.remove());  // A: the following row
    EXPECT_EQ(v.text("vdnKluc"), "B");
    e.last();
    EXPECT_TRUE(e.remove());  // C, the last row
    EXPECT_EQ(v.text("vdnKluc"), "B");  // B is both the previous and the first row here
    EXPECT_TRUE(e.remove());  // the only row
    EXPECT_EQ(v.text("vdnKluc"), c.emptied == WhenEmptied::ClearBoxes ? "" : "B");
    EXPECT_TRUE(kinds().isEmpty());
  }
  // Previous or first after deleting the last of three.
  for (AfterDeletingLast afterLast : {AfterDeletingLast::PreviousRow, AfterDeletingLast::FirstRow}) {
    dx::exec(dx::bazaFirma(), "DELETE FROM dVidNal");
    addKinds({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    Variant var = Variant::kplanStyle();
    var.afterDeletingLast = afterLast;
    const EntryDef def = textDef(var);
    FakeView v;
    Entry e(def, v);
    browse(e);
    e.last();
    EXPECT_TRUE(e.remove());
    EXPECT_EQ(v.text("vdnKluc"), afterLast == AfterDeletingLast::PreviousRow ? "B" : "A");
  }
}

// A row another station changed since the window read it is not written
// over nor deleted: the write is refused, the row read again and shown in
// browse state, said in one message without an error number; the next
// write goes through.  A row deleted there gives its place to the next.
TEST_F(CodeListEntryTest, RowChangedElsewhereIsNotOverwrittenAndIsReadAgain) {
  addKinds({{"AB", "prv"}, {"CD", "vtor"}});
  const EntryDef def = textDef();
  FakeView v;
  Entry e(def, v);
  browse(e);
  const QSqlDatabase other = anotherStation();
  dx::exec(other, "UPDATE dVidNal SET vdnOpis = 'od drug' WHERE vdnKluc = 'AB'");
  v.type("vdnOpis", "moj");
  EXPECT_FALSE(e.save());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, dx::kTitleGreskaZapisuvanje);
  EXPECT_EQ(msgs.shown[0].text, kMsgRowReadAgain);
  EXPECT_EQ(kinds(), (QStringList{"AB=od drug", "CD=vtor"}));
  EXPECT_EQ(v.text("vdnOpis"), "od drug");
  EXPECT_EQ(e.state(), State::Browse);
  EXPECT_FALSE(e.hasUnsavedEntry());
  v.type("vdnOpis", "moj");
  msgs.clear();
  EXPECT_TRUE(e.save());
  EXPECT_EQ(kinds(), (QStringList{"AB=moj", "CD=vtor"}));

  dx::exec(other, "UPDATE dVidNal SET vdnOpis = 'pak drug' WHERE vdnKluc = 'AB'");
  msgs.clear();
  EXPECT_FALSE(e.remove());
  ASSERT_EQ(msgs.shown.size(), 2u);  // the question, then the refusal
  EXPECT_EQ(msgs.shown.back().title, dx::kTitleGreskaBrisenje);
  EXPECT_EQ(msgs.shown.back().text, kMsgRowReadAgain);
  EXPECT_EQ(kinds(), (QStringList{"AB=pak drug", "CD=vtor"}));
  EXPECT_EQ(v.text("vdnOpis"), "pak drug");

  // Read again before the user acts: unchanged, changed, deleted.
  bool changed = true;
  ASSERT_TRUE(e.readAgainIfChanged(dx::bazaFirma(), &changed, {}));
  EXPECT_FALSE(changed);
  dx::exec(other, "UPDATE dVidNal SET vdnOpis = 'treto' WHERE vdnKluc = 'AB'");
  ASSERT_TRUE(e.readAgainIfChanged(dx::bazaFirma(), &changed, {}));
  EXPECT_TRUE(changed);
  EXPECT_EQ(v.text("vdnOpis"), "treto");
  // Not over what is typed.
  v.type("vdnOpis", "moe");
  dx::exec(other, "UPDATE dVidNal SET vdnOpis = 'cetvrto' WHERE vdnKluc = 'AB'");
  ASSERT_TRUE(e.readAgainIfChanged(dx::bazaFirma(), &changed, {}));
  EXPECT_FALSE(changed);
  EXPECT_EQ(v.text("vdnOpis"), "moe");
  v.type("vdnOpis", "treto");
  dx::exec(other, "DELETE FROM dVidNal WHERE vdnKluc = 'AB'");
  ASSERT_TRUE(e.readAgainIfChanged(dx::bazaFirma(), &changed, {}));
  EXPECT_TRUE(changed);
  EXPECT_EQ(v.text("vdnKluc"), "CD");
  EXPECT_EQ(v.text("vdnOpis"), "vtor");
}

// A new key another station stored after this window's key test: the save
// is refused in the key test's own words, the focus in the key box, with
// no engine text; the typed row is kept or dropped per setting.
TEST_F(CodeListEntryTest, AKeyAnotherStationTookMeanwhileIsRefusedInTheKeyTestsWords) {
  addKinds({{"AB", "prv"}});
  for (Variant var : {Variant::kplanStyle(), Variant::mestoStyle()}) {
    SCOPED_TRACE(var.afterFailedSave == AfterFailedSave::KeepTyped ? "keeps typed" : "shows a row");
    var.duplicateRefusedAtSave = false;
    const EntryDef def = textDef(var);
    FakeView v;
    Entry e(def, v);
    e.open();
    v.type("vdnKluc", "CD");
    v.type("vdnOpis", "moj");
    dx::exec(anotherStation(), "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('CD', 'od drug')");
    msgs.clear();
    v.focus.clear();
    EXPECT_FALSE(e.save());
    ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(msgs.shown[0].text, "DUPLO");
    EXPECT_EQ(msgs.shown[0].title, "DUPLO !!!");
    ASSERT_FALSE(v.focus.isEmpty());
    EXPECT_EQ(v.focus.back(), "txtKluc");
    EXPECT_EQ(kinds(), (QStringList{"AB=prv", "CD=od drug"}));
    if (var.afterFailedSave == AfterFailedSave::KeepTyped) {
      EXPECT_EQ(e.state(), State::Entry);
      EXPECT_EQ(v.text("vdnOpis"), "moj");
    }
    dx::exec(dx::bazaFirma(), "DELETE FROM dVidNal WHERE vdnKluc = 'CD'");
  }
}

TEST_F(CodeListEntryTest, RereadAfterSaveShowsTheFirstRow) {
  addKinds({{"B", "b"}});
  Variant var = Variant::kplanStyle();
  var.rereadAfterSave = true;
  const EntryDef def = textDef(var);
  FakeView v;
  Entry e(def, v);
  e.open();
  addKinds({{"A", "od drug"}});  // written meanwhile at another workstation
  v.type("vdnKluc", "C");
  v.type("vdnOpis", "c");
  EXPECT_TRUE(e.save());
  EXPECT_EQ(v.text("vdnKluc"), "B");
  EXPECT_EQ(e.rows().count(), 3);
}

TEST_F(CodeListEntryTest, ProposesTheNextKey) {
  Variant var = Variant::patnikStyle();
  var.proposeKey = true;
  const EntryDef def = numberDef(var);  // rows in stored order
  FakeView v;
  {
    Entry e(def, v);
    e.open();
    EXPECT_EQ(v.text("brKluc"), "1");
    EXPECT_EQ(v.focus.last(), "txtNaziv");
  }
  addNumbers({{5, "pet"}, {3, "tri"}});
  Entry e(def, v);
  e.open();
  EXPECT_EQ(v.text("brKluc"), "4");  // the last row read, 3, plus one
  EXPECT_TRUE(msgs.shown.empty());
  // A row written meanwhile at another workstation counts at the next
  // proposal: 5, 3, 4 in stored order proposes 5, which is taken.
  addNumbers({{4, "cetiri"}});
  e.newRecord();
  EXPECT_EQ(v.text("brKluc"), "5");
  EXPECT_EQ(msgs.texts(), QStringList{def.texts.keyTaken});
}

TEST_F(CodeListEntryTest, LeavingABoxCopiesItsTextCut) {
  EntryDef def = textDef();
  def.fields.push_back({.column = "vdnKratko", .box = "txtKratko", .maxLength = 4});
  def.fields[1].copyOnLeave = "vdnKratko";
  FakeView v;
  Entry e(def, v);
  e.open();
  v.type("vdnOpis", "dolg opis");
  e.boxLeft("vdnOpis");
  EXPECT_EQ(v.text("vdnKratko"), "dolg");
  e.boxLeft("vdnKluc");
  EXPECT_EQ(v.text("vdnKratko"), "dolg");
}

}  // namespace codelist_entry_test
