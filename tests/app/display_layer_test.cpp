// Stored texts as every registered window shows them: in the display font.
// The company's code lists hold names of letters that all change in that
// font ("Blagajna vo denari i devizi na", "Tro{oci za slu`beni ..."); each
// window is opened as the program opens it and its code boxes are typed
// with the codes of those rows, one after the other as the user goes from
// box to box, so that the window looks up and shows their names.  No
// label, box, grid cell or grid header may then show a stored text in its
// 7-bit letters.  A stored name is recognised by its own words, so a text
// the window means to show as typed (a code, a path) is never taken for
// one.
#include <QAbstractItemModel>
#include <QApplication>
#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "all_windows_fixture.h"
#include "look.h"
#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"

using namespace dx;

namespace display_layer_test {

// Words of the stored names the fixture writes, which only a text shown in
// its stored letters holds.
const QStringList kStoredWords{"Blagajna vo", "Tro{oci za", "patuvawa vo"};

bool showsStoredRaw(const QString& shown) {
  for (const QString& w : kStoredWords)
    if (shown.contains(w, Qt::CaseInsensitive)) return true;
  return false;
}

// Texts the windows draw as written, in Latin letters, by their own
// choice: whole windows whose titles are English, and single controls
// (window/control) whose caption is a word of another program or the
// program's own name.
const QStringList kLatinWindows{"frmMISpoMesec", "frmMisBankBallance"};
const QStringList kLatinControls{
    "frmAvtor/lblIme",              // the program's name
    "frmFirma/cmdIzbor",            // "OK", in the window's own font
    "frmDelPar/lblEmail",           // "E-mail:", in Arial
    "frmPSbilansi/cmdExcel",        // "export", the workbook's word
    "frmPlatenSpisok/cmdTutEksel",  // the bank's file, named as the bank names it
};

// A caption typed for the display font and shown in its stored letters: a
// text with a word of two or more Latin letters and no Cyrillic letter.  A
// text holding a path or a sheet's columns ("/") is data, shown as written.
bool captionRaw(const QString& shown) {
  if (shown.contains('/')) return false;
  int run = 0;
  bool word = false;
  for (QChar c : shown) {
    if (c.script() == QChar::Script_Cyrillic) return false;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      if (++run >= 2) word = true;
    } else {
      run = 0;
    }
  }
  return word;
}

// The code a box of this name takes, from the rows the fixture wrote.
QString codeFor(const QString& name) {
  static const std::pair<const char*, const char*> kCodes[] = {
      {"partner", "99998"}, {"dobkup", "99998"}, {"kupuva", "99998"}, {"dobavuva", "99998"},
      {"patnik", "99998"},  {"konto", "100000"}, {"artikal", "123456789012345"},
      {"vidnal", "TFXYZ"},  {"deviza", "EUR"},   {"vidtros", "999"},
      {"obvrznik", "99998"}, {"zasto", "AH"},
  };
  const QString n = name.toLower();
  if (!n.startsWith("txt")) return {};
  for (const auto& [part, code] : kCodes)
    if (n.contains(part)) return code;
  return {};
}

class DisplayLayerTest : public dxtest::AllWindowsTest {
 protected:
  void SetUp() override {
    AllWindowsTest::SetUp();
    // The codes of the payments outside employment, named as the rest.
    const QSqlDatabase c = dx::bazaFirma();
    const QString name = "Blagajna vo denari i devizi na";
    dx::exec(c, "INSERT INTO PDZaSto (pdStoSifra, PDStoOpis, PDStoVid) VALUES ('AH', ?, 8)", {name});
    dx::exec(c, "INSERT INTO PDvidIsplata (PDvidKluc, PDvidOpis) VALUES (8, ?)", {name});
    dx::exec(c, "INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, pdobvAdresa, pdobvMesto) "
                "VALUES ('99998', 'Blagajna vo', 'denari', ?, ?)", {name, name});
  }

  // Types the code boxes of `w` in their focus order, leaving each as the
  // user does.
  static void typeCodes(QWidget* w) {
    QList<QLineEdit*> boxes;
    for (QWidget* f = w->nextInFocusChain(); f && f != w; f = f->nextInFocusChain())
      if (auto* e = qobject_cast<QLineEdit*>(f); e && e->window() == w) boxes << e;
    for (QLineEdit* e : boxes) {
      if (!w->isVisible()) return;
      const QString code = codeFor(e->objectName());
      if (code.isEmpty() || !e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
      e->setFocus();
      settle();
      if (!e->hasFocus()) continue;
      e->selectAll();
      QTest::keyClicks(e, code);
      QTest::keyClick(e, Qt::Key_Tab);
      settle();
    }
  }

  // What `w` shows of the stored names in their stored letters.
  static QStringList rawTexts(const QString& window, QWidget* w) {
    QStringList raw;
    const bool latinWindow = kLatinWindows.contains(w->objectName());
    auto latin = [&](const QWidget* c) {
      return latinWindow || kLatinControls.contains(w->objectName() + "/" + c->objectName());
    };
    auto at = [&](const QWidget* c, const QString& text) {
      raw << QString("%1/%2 \"%3\"").arg(window, c->objectName().isEmpty() ? c->metaObject()->className()
                                                                           : c->objectName(), text);
    };
    for (QLabel* l : w->findChildren<QLabel*>())
      if (l->isVisibleTo(w) && showsStoredRaw(l->text())) at(l, l->text());
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(w)) continue;
      QString t;
      if (auto* l = qobject_cast<QLabel*>(c)) t = l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(c)) t = b->text();
      else if (auto* g = qobject_cast<QGroupBox*>(c)) t = g->title();
      if (captionRaw(t) && !latin(c)) at(c, "caption " + t);
    }
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
      if (e->isVisibleTo(w) && showsStoredRaw(e->text())) at(e, e->text());
    for (QTableView* v : w->findChildren<QTableView*>()) {
      QAbstractItemModel* m = v->model();
      if (!m || !v->isVisibleTo(w)) continue;
      for (int c = 0; c < m->columnCount(); ++c) {
        if (v->isColumnHidden(c)) continue;
        const QString head = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (captionRaw(head) && !latin(v)) at(v, "header " + head);
        const bool layer = qobject_cast<CyrItemDelegate*>(v->itemDelegateForColumn(c)) ||
                           (!v->itemDelegateForColumn(c) && qobject_cast<CyrItemDelegate*>(v->itemDelegate()));
        for (int r = 0; r < std::min(m->rowCount(), 50); ++r) {
          const QString t = m->data(m->index(r, c), Qt::DisplayRole).toString();
          if (!layer && showsStoredRaw(t)) at(v, t);
        }
      }
    }
    return raw;
  }
};

TEST_F(DisplayLayerTest, NoWindowShowsAStoredNameInItsStoredLetters) {
  QStringList raw;
  int looked = 0, filled = 0;
  for (const QString& name : windows()) {
    QWidget* w = open(name);
    if (!w) continue;
    typeCodes(w);
    // Its list filled by its main action, as the window fit test fills it.
    for (const char* show : {"cmdIzvrsi", "cmdPrikazi"})
      if (auto* b = w->findChild<QPushButton*>(show); b && w->isVisible() && b->isVisible() && b->isEnabled()) {
        b->click();
        settle();
        ++filled;
        break;
      }
    if (name.startsWith("frmKniga")) dxtest::shoot(w, name + "-names");  // a look, with DX_SHOT
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top != main.get()) {
        raw << rawTexts(name, top);
        ++looked;
      }
    closeAll();
  }
  EXPECT_GE(looked, 100);
  EXPECT_GE(filled, 10);  // the lists and the reviews
  raw.removeDuplicates();
  EXPECT_TRUE(raw.isEmpty()) << raw.join("\n").toStdString();
}

}  // namespace display_layer_test
