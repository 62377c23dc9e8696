#pragma once
// The organisation code lists under test: the code-list fixture with the
// price-list level too, and short ways to fill their tables and to move the
// focus as a user does.
#include <QRadioButton>
#include <QTableView>

#include "codelists/core/orglists.h"
#include "codelists_fixture.h"

// Readable texts in the failures of these tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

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
