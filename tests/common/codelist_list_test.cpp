// The list-window side of the code-list frame: listings with typed text as
// bound values, the printout's sort field and formula, the window's options,
// pick and in-grid editing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "common/core/admin.h"
#include "common/core/codelist/list.h"
#include "common/core/codelist/list_model.h"
#include "common/ui/codelist/list_window.h"
#include "common/core/db/db_error.h"
#include "common/core/db/db.h"
#include "common/core/cyrillic.h"
#include "common/core/report/formula.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/core/session.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "testenv.h"

using namespace dx::codelist;

namespace codelist_list_test {

ListDef kindsList(Variant v = Variant::mestoStyle()) {
  ListDef s;
  s.window = "frmProba1";
  s.caption = "Proba";
  s.table = "dVidNal";
  s.keyColumn = "vdnKluc";
  s.columns = {{"vid", "vdnKluc", 900}, {"opis", "vdnOpis", 3000}};
  s.orders = {{.option = "optSifra", .caption = "vid", .column = "vdnKluc", .sortField = "+{Dvidnal.vdnKluc}",
               .formulaField = "{Dvidnal.vdnKluc}", .lettersPrompt = "Bukvi od sifrata:"},
              {.option = "optNaziv", .caption = "opis", .column = "vdnOpis", .sortField = "+{Dvidnal.vdnOpis}",
               .formulaField = "{Dvidnal.vdnOpis}", .lettersPrompt = "Bukvi od opisot:"}};
  s.filters = {{.option = "optSite", .caption = "site", .kind = FilterKind::All},
               {.option = "optPocBuk", .caption = "pocetni", .kind = FilterKind::StartsWith},
               {.option = "optSodrzi", .caption = "sodrzi", .kind = FilterKind::Contains, .column = "vdnOpis",
                .formulaField = "{Dvidnal.vdnOpis}", .prompt = "Bukvi vo opisot:"},
               {.option = "optBezPS", .caption = "bez PS", .kind = FilterKind::Condition,
                .condition = "vdnKluc <> ' PS'", .printsSortField = false}};
  s.inputTitle = "Pregled proba";
  s.templatePath = "j:\\sifrarnici\\crVidNal.rpt";
  s.variant = v;
  s.answers = {{{.caller = dx::Caller::Opsto, .value = 77, .window = "frmAsk",
                 .writes = {dx::into("txtVid", "vdnKluc"), dx::into("lblVid", "vdnOpis")}, .focus = "txtVid"}}};
  s.adminEditing = true;
  s.deleteQuestion = "Brisi?";
  return s;
}

class CodeListListTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozSifrarnici")] = 4;
    for (auto [k, o] : {std::pair{"ZAV", "zavrsen"}, {"O'B", "so navodnik"}, {" PS", "pocetna sostojba"},
                        {"OB", "obicen 100%"}, {"TF", "zavrsen"}, {"AA", "banka"}})
      dx::exec(dx::bazaFirma(), "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES (?, ?)", {k, o});
  }
  void TearDown() override {
    dx::closeAllWindows();
    DxTest::TearDown();
  }
  static QStringList keysOf(const ListQuery& q) {
    ListModel m("dVidNal", {{"vid", "vdnKluc"}});
    EXPECT_TRUE(m.load(dx::bazaFirma(), q));
    QStringList keys;
    for (int i = 0; i < m.rowCount(); ++i) keys << m.data(m.index(i, 0)).toString();
    return keys;
  }
};

TEST_F(CodeListListTest, TypedTextIsMatchedAsAValue) {
  const ListDef def = kindsList();
  ListLogic l(def);
  struct Case {
    int order, filter;
    QString typed;
    QStringList keys;
  };
  const Case cases[] = {
      {0, 0, "", {" PS", "AA", "O'B", "OB", "TF", "ZAV"}},
      {0, 1, "o'", {"O'B"}},              // a quote is part of the letters; case does not count
      {0, 1, "o", {"O'B", "OB"}},
      {0, 1, " ", {" PS"}},               // a leading blank counts
      {0, 1, "", {" PS", "AA", "O'B", "OB", "TF", "ZAV"}},
      {1, 1, "zav", {"ZAV", "TF"}},       // by description; equal ones in stored order
      {0, 2, "100%", {"OB"}},             // wildcards typed are plain characters
      {0, 2, "%", {"OB"}},
      {0, 2, "_", {}},
      {0, 2, "ban", {"AA"}},
      {0, 3, "", {"AA", "O'B", "OB", "TF", "ZAV"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1/%2/%3").arg(c.order).arg(c.filter).arg(c.typed).toStdString());
    l.select(c.order, c.filter);
    msgs.inputs = {c.typed};
    const ListQuery q = l.PrikaziRedosled();
    if (c.filter == 1 && !c.typed.isEmpty()) EXPECT_TRUE(q.params.contains(c.typed));  // bound, not spliced
    EXPECT_EQ(keysOf(q), c.keys);
  }
  // The letters are asked with the order's or the filter's prompt.
  EXPECT_EQ(QStringList(msgs.prompts.begin(), msgs.prompts.end()), (QStringList{"Bukvi od sifrata:", "Bukvi od sifrata:", "Bukvi od sifrata:",
                                       "Bukvi od sifrata:", "Bukvi od opisot:", "Bukvi vo opisot:",
                                       "Bukvi vo opisot:", "Bukvi vo opisot:", "Bukvi vo opisot:"}));
}

TEST_F(CodeListListTest, PrintFormulaPerSetting) {
  struct Case {
    const char* name;
    Variant variant;
    int order, filter;
    std::optional<QString> typed;  // nullopt: Cancel
    QString sort, formula;
  };
  const Variant kplan = Variant::kplanStyle(), mesto = Variant::mestoStyle();
  const Case cases[] = {
      {"mesto all", mesto, 0, 0, {}, "+{Dvidnal.vdnKluc}", ""},
      {"mesto letters", mesto, 0, 1, QString("O'"), "+{Dvidnal.vdnKluc}", "{Dvidnal.vdnKluc} like'O''*'"},
      {"mesto cancel", mesto, 1, 1, std::nullopt, "+{Dvidnal.vdnOpis}", "{Dvidnal.vdnOpis} like'*'"},
      {"kplan letters", kplan, 1, 1, QString("ab"), "+{Dvidnal.vdnOpis}", "{Dvidnal.vdnOpis} like 'ab*'"},
      {"kplan cancel", kplan, 0, 1, std::nullopt, "+{Dvidnal.vdnKluc}", ""},
      {"kplan contains", kplan, 1, 2, QString("a'b"), "+{Dvidnal.vdnOpis}", "{Dvidnal.vdnOpis} like '*a''b*'"},
      {"condition", kplan, 1, 3, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListDef def = kindsList(c.variant);
    ListLogic l(def);
    l.select(c.order, c.filter);
    msgs.inputs = {c.typed};
    l.PrikaziRedosled();
    const PrintRequest r = l.printRequest();
    EXPECT_EQ(r.sortField, c.sort);
    EXPECT_EQ(r.formula, c.formula);
    EXPECT_EQ(r.templatePath, def.templatePath);
    EXPECT_EQ(r.dataFile0, dx::firma().PatekaFirma);
    EXPECT_EQ(r.windowTitle, "proba.db");
    if (!r.formula.isEmpty()) {
      // The report reads the typed text only as a literal.
      QString error;
      auto resolve = [](const QString&, const QString& col, QString*) {
        return std::optional<dx::report::ColumnInfo>({dx::quoteIdent(col), dx::schema::ColType::Text});
      };
      const auto sql = dx::report::compileCondition(r.formula, resolve, &error);
      ASSERT_TRUE(sql) << error.toStdString();
      ASSERT_FALSE(sql->params.isEmpty());
      if (c.typed && !c.typed->isEmpty()) EXPECT_FALSE(sql->sql.contains(*c.typed));
    }
  }
}

// Whatever the user types, the printout selects exactly the rows the list
// shows: wildcard and escape signs of the formulas, SQL wildcards, quotes and
// the signs that stand for Cyrillic letters are matched as typed.
TEST_F(CodeListListTest, PrintSelectsTheRowsTheListShows) {
  dx::exec(dx::bazaFirma(), "DELETE FROM dVidNal");
  const std::pair<const char*, const char*> rows[] = {
      {"A*1", "zvezda * vo opisot"}, {"AB1", "obicen"},          {"A?1", "prasanje ? vo opisot"},
      {"A%1", "sto 100% opis"},      {"A_1", "crta _ opis"},     {"O'B", "navodnik ' opis"},
      {"Q\"B", "dvoen \" navodnik"}, {"\\X", "\\or|i"},          {"|X", "|or|e"},
      {"{A", "{i{kov"},              {"[A", "[I{KOV"},           {"~A", "~a{a"},
      {"^A", "^A{A"},                {"`A", "`ena"},             {"@A", "@ENA"},
      {"}A", "}e}e"},                {"]A", "]E]E"},             {" PS", " pocetna"},
      {"a*x", nullptr},              {"\\*", "\\ zvezda \\*"},   {"*", "*"},
      {"\\\\", "\\\\ dvojno"},       {"?", "? prasanje"},
  };
  for (const auto& [key, opis] : rows)
    dx::exec(dx::bazaFirma(), "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES (?, ?)",
             {QString(key), opis ? QVariant(QString(opis)) : QVariant()});

  auto printedKeys = [](const ListLogic& l) {
    QStringList keys;
    dx::report::CaptureOutput out([&keys](const dx::report::ReportRun& run) {
      for (const QStringList& row : run.rows()) keys << dx::cyr::fromDisplay(row.value(0));
    });
    EXPECT_TRUE(dx::report::runReport(l.printLaunch(), out));
    keys.sort();
    return keys;
  };
  struct Filter {
    const char* name;
    Variant variant;
    int order, filter;
  };
  const Filter filters[] = {
      {"key starts", Variant::kplanStyle(), 0, 1},
      {"description starts", Variant::kplanStyle(), 1, 1},
      {"description contains", Variant::kplanStyle(), 1, 2},
      {"key starts, empty matches all", Variant::mestoStyle(), 0, 1},
      {"description starts, empty matches all", Variant::mestoStyle(), 1, 1},
  };
  const std::optional<QString> typed[] = {
      QString("*"), QString("?"), QString("%"), QString("_"), QString("'"), QString("\""), QString("\\"),
      QString("A*"), QString("a?"), QString("A%"), QString("a_"), QString("O'"), QString("q\""), QString("{"),
      QString("["), QString("~"), QString("^"), QString("`"), QString("@"), QString("|"), QString("}"),
      QString("]"), QString("\\*"), QString("\\\\"), QString(" "), QString("a"), QString("\\or"),
      QString("{i{"), QString("100%"), QString(""), std::nullopt};
  for (const Filter& f : filters) {
    const ListDef def = kindsList(f.variant);
    for (const std::optional<QString>& t : typed) {
      SCOPED_TRACE(QString("%1: [%2]").arg(f.name, t.value_or("Cancel")).toStdString());
      ListLogic l(def);
      l.select(f.order, f.filter);
      msgs.inputs = {t};
      QStringList shown = keysOf(l.PrikaziRedosled());
      shown.sort();
      EXPECT_EQ(printedKeys(l), shown);
    }
  }

  // The rows themselves, for a few of them.
  struct Case {
    int order, filter;
    QString typed;
    QStringList keys;
  };
  const Case cases[] = {
      {0, 1, "A*", {"A*1", "a*x"}},
      {0, 1, "*", {"*"}},
      {0, 1, "?", {"?"}},
      {0, 1, "\\", {"\\*", "\\X", "\\\\"}},
      {0, 1, "\\*", {"\\*"}},
      {0, 1, "{", {"{A"}},
      {0, 1, "[", {"[A"}},
      {0, 1, " ", {" PS"}},
      {1, 2, "?", {"?", "A?1"}},
      {1, 2, "%", {"A%1"}},
      {1, 2, "\\*", {"\\*"}},
      {1, 2, "'", {"O'B"}},
  };
  const ListDef def = kindsList(Variant::kplanStyle());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    ListLogic l(def);
    l.select(c.order, c.filter);
    msgs.inputs = {c.typed};
    QStringList shown = keysOf(l.PrikaziRedosled());
    shown.sort();
    EXPECT_EQ(shown, c.keys);
    EXPECT_EQ(printedKeys(l), c.keys);
  }
}

TEST_F(CodeListListTest, LettersKeptPerOrderWhereTheListSaysSo) {
  for (bool perOrder : {false, true}) {
    Variant v = Variant::mestoStyle();
    v.lettersPerOrder = perOrder;
    const ListDef def = kindsList(v);
    ListLogic l(def);
    l.select(0, 1);
    msgs.inputs = {QString("Z")};
    l.PrikaziRedosled();
    l.select(1, 1);
    if (perOrder) EXPECT_FALSE(l.letters());
    else EXPECT_EQ(l.letters(), QString("Z"));
    msgs.inputs = {QString("P")};
    l.PrikaziRedosled();
    l.select(0, 1);
    EXPECT_EQ(l.letters(), QString(perOrder ? "Z" : "P"));
  }
}

// An asking window with a code box, a name label and a button.
QWidget* makeAsker(const QString& name) {
  auto* w = new QWidget;
  w->setObjectName(name);
  auto* e = new QLineEdit(w);
  e->setObjectName("txtVid");
  auto* l = new QLabel(w);
  l->setObjectName("lblVid");
  l->move(0, 30);
  dx::trackWindow(w, name);
  w->show();
  return w;
}

TEST_F(CodeListListTest, WindowListsByItsOptionsAndPicks) {
  ListDef def = kindsList();
  def.openListsAll = true;
  def.initialFilter = 3;
  def.focusGridAfterOption = true;
  auto* list = new ListWindow(def);
  dx::trackWindow(list, def.window);
  list->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
  EXPECT_EQ(list->model()->rowCount(), 6);  // every row, although the filter shown leaves " PS" out
  EXPECT_TRUE(list->filterOption(3)->isChecked());
  EXPECT_EQ(list->grid()->currentIndex().row(), 0);
  // "Prika`i" applies the filter shown.
  list->findChild<QPushButton*>("cmdIzvrsi")->click();
  EXPECT_EQ(list->model()->rowCount(), 5);

  msgs.inputs = {QString("z")};
  list->filterOption(1)->click();
  EXPECT_EQ(msgs.prompts.back(), "Bukvi od sifrata:");
  EXPECT_EQ(list->model()->rowCount(), 1);
  msgs.inputs = {QString("z")};
  list->orderOption(1)->click();  // asks again, under the new order
  EXPECT_EQ(msgs.prompts.back(), "Bukvi od opisot:");
  EXPECT_EQ(list->model()->rowCount(), 2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(list));
  EXPECT_TRUE(list->grid()->hasFocus());

  // The pick answers the asking window and closes the list.
  QWidget* asker = makeAsker("frmAsk");
  dx::firma().caller(dx::Caller::Opsto) = 77;
  list->grid()->setCurrentIndex(list->model()->index(1, 0));  // TF "zavrsen"
  list->pick();
  EXPECT_EQ(asker->findChild<QLineEdit*>("txtVid")->text(), "TF");
  EXPECT_EQ(dx::controlValue(asker->findChild<QLabel*>("lblVid")).toString(), "zavrsen");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), 0);
  EXPECT_EQ(dx::findWindow("frmProba1"), nullptr);
}

TEST_F(CodeListListTest, PickInAnEmptyListOrWithoutRequestWritesNothing) {
  const ListDef def = kindsList();
  QWidget* asker = makeAsker("frmAsk");
  for (bool emptyList : {true, false}) {
    auto* list = new ListWindow(def);
    dx::trackWindow(list, def.window);
    list->show();
    if (emptyList) {
      dx::firma().caller(dx::Caller::Opsto) = 77;
      msgs.inputs = {QString("nema takov")};
      list->filterOption(1)->click();
      ASSERT_EQ(list->model()->rowCount(), 0);
    } else {
      dx::firma().caller(dx::Caller::Opsto) = 0;
    }
    QTest::keyClick(list->grid(), Qt::Key_F1);
    EXPECT_EQ(asker->findChild<QLineEdit*>("txtVid")->text(), "");
    EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), emptyList ? 77 : 0);  // the request stays
    EXPECT_EQ(dx::findWindow("frmProba1"), nullptr);
  }
  // The exit button closes without answering.
  auto* list = new ListWindow(def);
  dx::trackWindow(list, def.window);
  dx::firma().caller(dx::Caller::Opsto) = 77;
  list->findChild<QPushButton*>("cmdIzlez")->click();
  EXPECT_EQ(dx::findWindow("frmProba1"), nullptr);
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), 77);
}

TEST_F(CodeListListTest, OnlyTheAdministratorWithTheRightEditsTheGrid) {
  dx::setAdministratorName(" admin ");
  EXPECT_EQ(dx::administratorName(), "ADMIN");
  struct Case {
    QString user;
    int level;
    bool editable;
  };
  for (const Case& c : {Case{"ana", 4, false}, Case{"  Admin", 2, false}, Case{"  Admin", 3, true}}) {
    SCOPED_TRACE(c.user.toStdString());
    dx::firma().Korisnik = c.user;
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozSifrarnici")] = c.level;
    ListWindow list(kindsList());
    EXPECT_EQ(list.model()->isEditable(), c.editable);
    EXPECT_EQ(list.grid()->editTriggers() != QAbstractItemView::NoEditTriggers, c.editable);
    if (!c.editable) {
      EXPECT_FALSE(list.model()->setData(list.model()->index(0, 1), "x"));
      continue;
    }
    // A change goes straight into the table; an empty or duplicate key is refused.
    ListModel* m = list.model();
    EXPECT_TRUE(m->setData(m->index(0, 1), "novo"));
    EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT vdnOpis FROM dVidNal WHERE vdnKluc = ' PS'").toString(), "novo");
    msgs.clear();
    EXPECT_FALSE(m->setData(m->index(0, 0), "zav"));
    EXPECT_FALSE(m->setData(m->index(0, 0), "  "));
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].title, dx::kTitleGreskaZapisuvanje);
    // Deleting needs the delete level.
    msgs.clear();
    list.grid()->setCurrentIndex(m->index(0, 0));
    QTest::keyClick(list.grid(), Qt::Key_Delete);
    EXPECT_EQ(msgs.texts(), (QStringList{"Brisi?", ListDef().rights.removeRefused}));
    EXPECT_EQ(m->rowCount(), 6);
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozSifrarnici")] = 4;
    QTest::keyClick(list.grid(), Qt::Key_Delete);
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dVidNal").toInt(), 5);
  }
}

}  // namespace codelist_list_test
