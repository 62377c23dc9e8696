#pragma once
// The organisation code lists under test: the code-list fixture with the
// price-list level too, and short ways to fill their tables and to move the
// focus as a user does.
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <QTableView>

#include "codelists/core/orglists.h"
#include "codelists_fixture.h"


namespace orglists_test {

class OrgListsTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    setPriceLevel(4);
  }

  static void setPriceLevel(int level) {
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozCenovnik")] = level;
  }
  static void addUnit(int key, const QString& name, const QString& prof = {}, const QVariant& ski = 0,
                      const QVariant& fri = 0) {
    sql("INSERT INTO dPatnik (patKluc, patIme, patProfCentar, patRabatSki, patRabatFri) VALUES (?, ?, ?, ?, ?)",
        {key, name, prof, ski, fri});
  }
  static void addProfitCentre(const QString& key, const QString& name) {
    sql("INSERT INTO dProfCentar (prfKluc, prfNaziv) VALUES (?, ?)", {key, name});
  }
  static void addObject(int key, const QString& name, const QString& place = {}, const QString& phone = {}) {
    sql("INSERT INTO dDelObj (delKluc, delIme, delMesto, delTelefon) VALUES (?, ?, ?, ?)", {key, name, place, phone});
  }
  static void addKind(int key, const QString& name, const QString& journal = {}) {
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (?, ?, ?)", {key, name, journal});
  }
  static void addPerson(int key, const QString& name) {
    sql("INSERT INTO dProdavaci (prdKluc, prdIme) VALUES (?, ?)", {key, name});
  }

  // Moves the focus into a box as Tab does, with the callbacks it runs.
  static void enter(dx::codelist::EntryWindow* w, const QString& column) {
    w->textBox(column)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  static bool hasFocus(dx::codelist::EntryWindow* w, const QString& column) {
    QApplication::processEvents();
    return w->textBox(column)->hasFocus();
  }
  // Prints the list as it stands and returns the one run.
  static dx::report::ReportRun printList(dx::codelist::ListWindow* l, std::vector<dx::report::ReportRun>& runs) {
    runs.clear();
    l->findChild<QPushButton*>("cmdPecati")->click();
    EXPECT_EQ(runs.size(), 1u);
    return runs.empty() ? dx::report::ReportRun{} : runs.front();
  }

  // One filter of a list: the option that asks for a text, the order chosen
  // after it with the text typed, and what the question, the grid and the
  // print show.
  struct FilterCase {
    const char* name;
    const char* filter;
    const char* order;
    std::optional<QString> text;
    QString prompt;
    QStringList keys;
    QString sort, formula;
  };
  // Chooses the filter (its question answered with a throwaway text), then
  // the order, whose question gets the case's text.
  void expectFilterCase(dx::codelist::ListWindow* l, const FilterCase& c, const QString& templateFile) {
    SCOPED_TRACE(c.name);
    msgs.inputs = {QString("x")};
    option(l, c.filter);
    msgs.inputs = {c.text};
    msgs.prompts.clear();
    option(l, c.order);
    EXPECT_EQ(msgs.prompts, std::vector<QString>{c.prompt});
    EXPECT_EQ(gridColumn(l), c.keys);
    const dx::report::ReportRun run = printList(l, runs);
    EXPECT_EQ(run.templateFile, templateFile);
    EXPECT_EQ(run.sortFields[0], c.sort);
    EXPECT_EQ(run.selectionFormula, c.formula);
    EXPECT_EQ(run.rows().size(), static_cast<size_t>(c.keys.size()));
  }

  static void option(dx::codelist::ListWindow* l, const char* name) {
    auto* o = l->findChild<QRadioButton*>(name);
    if (!o) {
      ADD_FAILURE() << "no option " << name;
      return;
    }
    o->click();
  }
};

}  // namespace orglists_test
