// Every window of the program, and every list and picker as the window that
// asks it opens it, on a real desktop: the frame the window manager drew
// around it lies within the free screen below the main window's menu, when
// the window manager answers at once and when it answers late, and so it
// does after the window's main action has filled it.  The working windows
// are laid out for a laptop's screen (1366 x 768, its task bar below them)
// at least; the lists and pickers fit a smaller one as well.
#include <QDate>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <cstdio>

#include "cashdesk/ui/frmkpipregled.h"
#include "common/core/answer_registry.h"
#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_preview.h"
#include "common/ui/windows.h"
#include "desktop_fixture.h"

namespace window_frames_test {

using namespace dxdesk;

class WindowFramesTest : public DesktopTest, public ::testing::WithParamInterface<bool> {};

// The visible exit button of a window ("cmdIzlez..."), if it has one.
QPushButton* exitButton(QWidget* w) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->isVisible() && b->objectName().startsWith("cmdIzlez", Qt::CaseInsensitive)) return b;
  return nullptr;
}

// The button of a window's main action: the one that fills its list.
QPushButton* mainAction(QWidget* w) {
  for (const char* name : {"cmdIzvrsi", "cmdPrikazi"})
    if (auto* b = w->findChild<QPushButton*>(name); b && b->isVisible() && b->isEnabled()) return b;
  return nullptr;
}

// Whether this desktop is as large as a laptop's screen, which the working
// windows are laid out for.
bool laptopScreen() { return currentDesktop().size.width() >= 1366 && currentDesktop().size.height() >= 768; }

// Every window as its menu item opens it, then every list its list button
// opens over it ("Pregled" of a code list's entry window and the like), then
// the window filled by its main action.
TEST_P(WindowFramesTest, EveryWindowAndItsListButtonsAsTheUserOpensThem) {
  const bool held = GetParam();
  const bool working = laptopScreen();
  QStringList faults;
  int lists = 0;
  const QString opened = held ? "opened late" : "opened";
  for (const QString& name : windows()) {
    QWidget* w = openAsMenu(name, held);
    if (!w) {
      faults << name + ": not shown";
      continue;
    }
    if (working) faults << faultsOf(name, w, opened);
    QList<QPointer<QPushButton>> buttons;
    if (auto* entry = dynamic_cast<dx::codelist::EntryWindow*>(w)) buttons << entry->button(entry->def().buttons.list.name);
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->objectName().compare("cmdPregled", Qt::CaseInsensitive) == 0 && !buttons.contains(b)) buttons << b;
    for (const QPointer<QPushButton>& b : buttons) {
      // An entry window opens on a new row, its list button closed until
      // the entry is called off ("Otka`i se", its exit button's first
      // press), as the user does.
      if (b && b->isVisible() && !b->isEnabled())
        if (QPushButton* exit = exitButton(w)) {
          exit->click();
          runFor(50);
          if (!dx::findWindow(name)) break;
        }
      if (!b || !b->isVisible() || !b->isEnabled() || !waitActive(w)) continue;
      const QWidgetList before = QApplication::topLevelWidgets();
      opening(held, [&] { b->click(); });
      QWidget* list = nullptr;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (!before.contains(t) && t->isVisible() && dx::placedAsList(t)) list = t;
      if (!list) continue;
      ++lists;
      faults << faultsOf(QString("%1 from %2's %3").arg(list->objectName(), name, b->objectName()), list, opened);
      if (transientFor(list) != xWindow(w))
        faults << QString("%1 from %2's %3: belongs to another window").arg(list->objectName(), name, b->objectName());
      dx::closeWindow(list);
      if (!dx::findWindow(name)) break;
    }
    if (!dx::findWindow(name)) {
      closeAllAndSettle();
      continue;
    }
    if (QPushButton* show = mainAction(w); show && working) {
      show->click();
      settleAll();
      faults << faultsOf(name, w, "filled");
    }
    closeAllAndSettle();
  }
  std::printf("%d lists from the list buttons of their windows\n", lists);
  EXPECT_GE(lists, 30);
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Each list, opened from each window that asks it (as the window's button or
// box asks it: its caller code set, the list shown over the asking window,
// which is the active window).
TEST_P(WindowFramesTest, EveryListAsTheWindowThatAsksItOpensIt) {
  const bool held = GetParam();
  struct Ask {
    QString list;
    dx::Caller caller;
    std::uint8_t value;
  };
  // The asking windows in the order of their names, each with the lists it
  // asks (once each).
  QMap<QString, QList<Ask>> asks;
  QSet<QString> pairs;
  for (const dx::RegisteredAnswerTable& t : dx::registeredAnswerTables()) {
    if (t.use != "pick" || !dx::hasWindowFactory(t.window)) continue;
    for (const dx::PickAnswer& a : t.table().entries) {
      if (!dx::hasWindowFactory(a.window) || a.window.compare(t.window, Qt::CaseInsensitive) == 0) continue;
      const QString pair = a.window.toLower() + ">" + t.window.toLower();
      if (pairs.contains(pair)) continue;
      pairs.insert(pair);
      asks[a.window.toLower()] << Ask{t.window, a.caller, a.value};
    }
  }
  QStringList faults;
  int lists = 0;
  for (auto it = asks.cbegin(); it != asks.cend(); ++it) {
    QWidget* asker = openAsMenu(it.key(), false);
    if (!asker) continue;
    for (const Ask& ask : it.value()) {
      // The list stands over the asking window, the active one.
      if (!waitActive(asker)) {
        faults << it.key() + ": not active again after its last list closed";
        break;
      }
      QWidget* list = nullptr;
      opening(held, [&] { list = dx::requestPick(ask.caller, ask.value, ask.list, asker); });
      if (!list || list == asker) continue;
      ++lists;
      faults << faultsOf(QString("%1 from %2").arg(ask.list, it.key()), list, held ? "opened late" : "opened");
      // A picker belongs to the window that asked it: the desktop keeps it
      // in front of that window.
      if (transientFor(list) != xWindow(asker))
        faults << QString("%1 from %2: belongs to another window").arg(ask.list, it.key());
      dx::closeWindow(list);
      if (!dx::findWindow(it.key())) break;  // the list took its asker with it
    }
    closeAllAndSettle();
  }
  std::printf("%d lists from %d windows that ask them\n", lists, static_cast<int>(asks.size()));
  EXPECT_GE(lists, 100);
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// A list a window opens as the user answers its message (a refused code:
// the message box was the active window) stands clear of that window's exit
// button, as one opened from the window itself does.
TEST_P(WindowFramesTest, AListOpenedAsAMessageIsAnsweredStandsClearOfTheAskersExit) {
  const bool held = GetParam();
  QStringList faults;
  for (const auto& [askerName, listName] : {std::pair{"frmNalog", "frmVidNalog1"}, {"frmNalog", "frmKplan1"}}) {
    QWidget* asker = openAsMenu(askerName, false);
    ASSERT_NE(asker, nullptr);
    auto* box = new QMessageBox(QMessageBox::Information, "Dumarix", "Vidot na nalog 'ZZ' ne postoi !!!", QMessageBox::Ok,
                                asker);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    waitActive(box);
    QWidget* list = nullptr;
    opening(held, [&] {
      box->accept();
      list = dx::requestPick(dx::Caller::Nalog, 1, listName, asker);
    });
    ASSERT_NE(list, nullptr);
    faults << faultsOf(listName, list, held ? "opened late" : "opened");
    const QRect exit = dx::exitButtonsRect(asker);
    if (realFrame(list).intersects(exit))
      faults << QString("%1 (frame %2, Qt believes %3) covers the exit button of %4 (frame %5) at %6")
                    .arg(listName, rectText(realFrame(list)), rectText(list->frameGeometry()), askerName,
                         rectText(realFrame(asker)), rectText(exit));
    closeAllAndSettle();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The print preview shown now, if one is.
dx::report::ReportPreviewWindow* shownPreview() {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<dx::report::ReportPreviewWindow*>(t); p && p->isVisible()) return p;
  return nullptr;
}

// The two windows as high as the free screen of a laptop leaves them: the
// cash-slip review, filled with slips of the longest values, and the print
// preview of its list and of one slip, each shown over it.
TEST_P(WindowFramesTest, TheCashSlipReviewFilledAndWhatItsPrintsShow) {
  if (!laptopScreen()) GTEST_SKIP() << "the working windows are laid out for a laptop's screen";
  const bool held = GetParam();
  // The prints go to the preview, as on a workstation without a printer.
  dx::report::setReportSinkForTests({});
  auto* w = qobject_cast<dx::cashdesk::FrmKPIpregled*>(openAsMenu(dx::cashdesk::FrmKPIpregled::kName, held));
  ASSERT_NE(w, nullptr);
  const int desk = w->findChild<QLineEdit*>("txtVidBlag")->text().toInt();
  for (int i = 1; i <= 40; ++i)
    dx::exec(dx::bazaFirma(),
             "INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
             "blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, blaDevIznos, "
             "blaKonto, blaZatvVid, blaZatvDok) VALUES (?, 2, ?, 3, ?, 99998, 99998, ' ', 'opis', 'osnov', ?, ?, 'MKD', "
             "1, 0, '100000', 1, ' ')",
             {desk, QString("%1/KP").arg(i, 5, 10, QChar('0')), dx::value::dateToDb(QDate(2013, 3, i % 28 + 1)),
              dx::Money::fromDouble(99999999.99).toDb(), dx::Money::fromDouble(9999999.99).toDb()});
  w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
  w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
  const QString late = held ? " late" : "";
  QStringList faults;
  opening(held, [&] { w->findChild<QPushButton*>("cmdPrikazi")->click(); });
  ASSERT_EQ(w->totals().count, 40);
  faults << faultsOf(w->objectName(), w, "filled" + late);
  msgs.answers = {dx::MsgAnswer::No, dx::MsgAnswer::No};
  for (const char* print : {"cmdPecati", "cmdFaktura"}) {
    if (QString(print) == "cmdFaktura") w->chooseRow(0);
    auto* b = w->findChild<QPushButton*>(print);
    ASSERT_TRUE(b && b->isEnabled()) << print;
    opening(held, [&] { b->click(); });
    dx::report::ReportPreviewWindow* preview = shownPreview();
    if (!preview) {
      faults << QString("%1 of the review: no preview (%2)").arg(print, msgs.texts().join("; "));
      continue;
    }
    faults << faultsOf(QString("the preview of the review's %1").arg(print), preview, "opened" + late);
    preview->close();
    settleAll();
  }
  faults << faultsOf(w->objectName(), w, "after its previews");
  closeAllAndSettle();
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktop, WindowFramesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WindowManagerLate" : "WindowManagerAtOnce"; });

}  // namespace window_frames_test
