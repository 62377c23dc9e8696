#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <string>

#include "common/ui/key_filter.h"
#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/grid_header.h"
#include "testenv.h"

namespace cyr_test {

struct CyrMapCase {
  const char* stored;
  const char* shown;  // UTF-8
};

// The layout, written out as the user sees it.
const CyrMapCase kCyrMapCases[] = {
    {"abcdefghijklmnopqrstuvwxyz", "абцдефгхијклмнопљрстувњџѕз"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "АБЦДЕФГХИЈКЛМНОПЉРСТУВЊЏЅЗ"},
    {"{[~^`@|\\}]", "шШчЧжЖѓЃќЌ"},
    {"0123456789 .,-/!\"#$%&'()*+:;<=>?_", "0123456789 .,-/!\"#$%&'()*+:;<=>?_"},
    {"Otka`i se", "Откажи се"},
    {"zavr{i", "заврши"},
};

TEST(CyrillicMapping, BothWaysForEveryCharacterOfTheLayout) {
  for (const auto& c : kCyrMapCases) {
    const QString stored = QString::fromLatin1(c.stored);
    const QString shown = QString::fromUtf8(c.shown);
    EXPECT_EQ(dx::cyr::toDisplay(stored), shown) << c.stored;
    EXPECT_EQ(dx::cyr::fromDisplay(shown), stored) << c.stored;
    ASSERT_EQ(stored.size(), shown.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
      EXPECT_EQ(dx::cyr::toDisplay(stored.at(i)), shown.at(i));
      EXPECT_EQ(dx::cyr::fromDisplay(shown.at(i)), stored.at(i));
    }
  }
}

TEST(CyrillicMapping, AllPrintableSevenBitCharactersRoundTripAndStayDistinct) {
  QString all;
  for (char16_t u = 32; u < 127; ++u) all.append(QChar(u));
  const QString shown = dx::cyr::toDisplay(all);
  EXPECT_EQ(dx::cyr::fromDisplay(shown), all);
  std::set<char16_t> distinct;
  for (QChar c : shown) distinct.insert(c.unicode());
  EXPECT_EQ(distinct.size(), static_cast<size_t>(all.size()));
}

// Latin letters with diacritics read from outside are the 7-bit forms of
// the Macedonian letters they stand for, whether written as one character
// or as a letter and its combining mark.
TEST(CyrillicMapping, LatinLettersWithDiacriticsAreTheirMacedonianLetters) {
  EXPECT_EQ(dx::cyr::fromDisplay(QString::fromUtf8("Štip Šećer")), "[tip [e}er");
  EXPECT_EQ(dx::cyr::fromDisplay(QString::fromUtf8("ŠšČčŽžĆćḰḱĐđǴǵ")), "[{^~@`]}]}\\|\\|");
  EXPECT_EQ(dx::cyr::fromDisplay(QString::fromUtf8("S\u030Ctip")), "[tip");
  EXPECT_EQ(dx::cyr::fromDisplay(QString::fromUtf8("Штип")), "[tip");
  // A letter of no Macedonian letter stays as it is.
  EXPECT_EQ(dx::cyr::fromDisplay(QString::fromUtf8("Müller")), QString::fromUtf8("Müller"));
}

// An e-mail, a web address and a file name show as typed, alone or in a
// text; the words beside them in the display font.
TEST(CyrillicMapping, AddressesAndFileNamesShowAsTyped) {
  const std::pair<const char*, const char*> cases[] = {
      {"info@pekarasonce.mk", "info@pekarasonce.mk"},
      {"www.pekarasonce.mk", "www.pekarasonce.mk"},
      {"https://ujp.gov.mk/e-danoci", "https://ujp.gov.mk/e-danoci"},
      {"C:\\PLATI\\AB-w9.txt", "C:\\PLATI\\AB-w9.txt"},
      {"PARTNERI.xlsx", "PARTNERI.xlsx"},
      {"Uspesno zapisan fajl C/PLATI/AB-w9.txt.", "Успесно записан фајл C/PLATI/AB-w9.txt."},
      {"pi{ete na info@pekara.mk", "пишете на info@pekara.mk"},
      {"@ito d.o.o. Bitola", "Жито д.о.о. Битола"},
      {"Ko~ani", "Кочани"},
  };
  for (const auto& [stored, shown] : cases)
    EXPECT_EQ(dx::cyr::toDisplay(QString(stored)), QString::fromUtf8(shown)) << stored;
}

TEST(CyrillicMapping, FromDisplayLeavesCharactersOutsideTheLayout) {
  // Russian letters and accented Latin have no place on the layout.
  const QString other = QString::fromUtf8("ыэЁёé€");
  EXPECT_EQ(dx::cyr::fromDisplay(other), other);
  EXPECT_EQ(dx::cyr::toDisplay(other), other);
}

class CyrWidgetsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    dxtest::DxTest::SetUp();
    box = new dx::CyrLineEdit(&window);
    other = new QLineEdit(&window);
    other->move(0, 40);
    window.resize(300, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QWidget window;
  dx::CyrLineEdit* box = nullptr;
  QLineEdit* other = nullptr;
};

TEST_F(CyrWidgetsTest, LineEditStoresTypedTextAndShowsCyrillic) {
  box->setFocus();
  QTest::keyClicks(box, "Skopje {[1");
  EXPECT_EQ(box->value(), "Skopje {[1");
  EXPECT_EQ(box->text(), QString::fromUtf8("Скопје шШ1"));

  box->setValue("Otka`i se");
  EXPECT_EQ(box->text(), QString::fromUtf8("Откажи се"));
  EXPECT_EQ(box->value(), "Otka`i se");

  // Backspace and cursor keys work on the shown text as usual.
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->value(), "Otka`i s");
}

// A name shown beside its code is read from its beginning, however long;
// a box the user types into keeps the cursor after the value.
TEST_F(CyrWidgetsTest, AReadOnlyBoxShowsTheBeginningOfALongValue) {
  const QString name = "Dobavuva~ so mnogu dolgo ime na firmata DOOEL uvoz-izvoz Bitola";
  box->resize(80, box->height());
  box->setReadOnly(true);
  box->setValue(name);
  EXPECT_EQ(box->cursorPosition(), 0);
  box->setReadOnly(false);
  box->setValue(name);
  EXPECT_EQ(box->cursorPosition(), name.size());
}

TEST_F(CyrWidgetsTest, KeyRuleSeesTheTypedCharacterBeforeItIsShown) {
  dx::setKeyRule(box, dx::KeyRule{dx::kSetJournalKind});
  box->setFocus();
  QTest::keyClicks(box, "ab{[");
  EXPECT_EQ(box->value(), "AB[");
  EXPECT_EQ(box->text(), QString::fromUtf8("АБШ"));
  EXPECT_EQ(msgs.beeps, 1);
}

TEST_F(CyrWidgetsTest, PastedTextIsShownInDisplayForm) {
  box->setFocus();
  QGuiApplication::clipboard()->setText("zora~");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->text(), QString::fromUtf8("зорач"));
  EXPECT_EQ(box->value(), "zora~");
}

TEST_F(CyrWidgetsTest, CaptionIsShownInCyrillicAndKeptAsWritten) {
  QPushButton button(&window);
  QLabel label(&window);
  QGroupBox group(&window);
  dx::cyr::setCaption(&button, "&Izlezi");
  dx::cyr::setCaption(&label, "Datum od:");
  dx::cyr::setCaption(&group, "zavr{i");

  EXPECT_EQ(button.text(), QString::fromUtf8("&Излези"));
  EXPECT_EQ(dx::cyr::caption(&button), "&Izlezi");
  EXPECT_EQ(button.shortcut(), QKeySequence(Qt::ALT | Qt::Key_I));
  EXPECT_EQ(label.text(), QString::fromUtf8("Датум од:"));
  EXPECT_EQ(dx::cyr::caption(&label), "Datum od:");
  EXPECT_EQ(group.title(), QString::fromUtf8("заврши"));
  EXPECT_EQ(dx::cyr::caption(&group), dx::kCaptionZavrsi);

  dx::cyr::setCaption(&button, dx::kCaptionOtkazi);
  EXPECT_EQ(dx::cyr::caption(&button), "Otka`i se");
  EXPECT_EQ(button.text(), QString::fromUtf8("Откажи се"));
}

// The Latin letters of a text typed for the display font: the letters with
// a Latin key of their own stay, the others take their Macedonian Latin form.
TEST(CyrLatin, EveryLetterInItsLatinForm) {
  EXPECT_EQ(dx::cyr::toLatin("Fri`ider"), QString::fromUtf8("Frižider"));
  EXPECT_EQ(dx::cyr::toLatin("{[~^`@|\\}]"), QString::fromUtf8("šŠčČžŽǵǴḱḰ"));
  EXPECT_EQ(dx::cyr::toLatin("qQwWxXyY"), QString::fromUtf8("ljLjnjNjdžDždzDz"));
  EXPECT_EQ(dx::cyr::toLatin("Ohrid 12-A, c.h.j"), "Ohrid 12-A, c.h.j");
}

TEST(CyrItemDelegate, ShowsTextCellsInCyrillicAndWritesBackSevenBit) {
  QStandardItemModel model(1, 2);
  model.setData(model.index(0, 0), "Bitola");
  model.setData(model.index(0, 1), 1250);
  dx::CyrItemDelegate delegate;
  const QLocale c = QLocale::c();
  EXPECT_EQ(delegate.displayText(model.index(0, 0).data(), c), QString::fromUtf8("Битола"));
  EXPECT_EQ(delegate.displayText(model.index(0, 1).data(), c), "1250");

  QWidget parent;
  QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0));
  auto* box = qobject_cast<dx::CyrLineEdit*>(editor);
  ASSERT_NE(box, nullptr);
  delegate.setEditorData(box, model.index(0, 0));
  EXPECT_EQ(box->text(), QString::fromUtf8("Битола"));
  box->setValue("Ohrid");
  delegate.setModelData(box, &model, model.index(0, 0));
  EXPECT_EQ(model.index(0, 0).data().toString(), "Ohrid");
}

// The delegate as the style alone paints and measures its cells.
class StyleDrawnDelegate : public dx::CyrItemDelegate {
 public:
  using dx::CyrItemDelegate::CyrItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QStyledItemDelegate::paint(p, o, i);
  }
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    return QStyledItemDelegate::sizeHint(o, i);
  }
};

// The grid's cells look and measure as the style would make them: texts
// aligned as the model says, a selected row, the current cell's focus frame,
// a text too wide for its column, an empty cell, a colour and a font of the
// model's.
TEST_F(CyrWidgetsTest, GridCellsPaintAndMeasureAsTheStyleMakesThem) {
  QStandardItemModel model(4, 4);
  const char* texts[4][4] = {{"Bitola", "1,445,433.00", "01-03-2013", "ova e mnogu dolg tekst na stavka"},
                             {"Ohrid", "0.00", "", "kratok"},
                             {"{tip", "-12.50", "31-12-2013", "x"},
                             {"", "7", "Ko~ani", "Prilep i Struga zaedno"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      model.setData(model.index(r, c), texts[r][c]);
      if (c == 1) model.setData(model.index(r, c), int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
      if (c == 2) model.setData(model.index(r, c), int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
  model.setData(model.index(1, 3), QColor(Qt::red), Qt::ForegroundRole);
  QFont bold = QApplication::font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  model.setData(model.index(2, 0), bold, Qt::FontRole);
  model.setData(model.index(2, 2), bold, Qt::FontRole);
  QTableView view(&window);
  view.setModel(&model);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.horizontalHeader()->resizeSection(3, 60);  // the long texts do not fit
  view.resize(300, 100);
  view.show();
  view.setFocus();
  view.setCurrentIndex(model.index(2, 1));
  QApplication::processEvents();

  auto grabWith = [&](QAbstractItemDelegate* d) {
    view.setItemDelegate(d);
    QApplication::processEvents();
    return view.grab().toImage();
  };
  dx::CyrItemDelegate ours;
  StyleDrawnDelegate style;
  const QImage a = grabWith(&ours), b = grabWith(&style);
  EXPECT_TRUE(a == b);
  view.clearSelection();
  view.clearFocus();
  EXPECT_TRUE(grabWith(&ours) == grabWith(&style)) << "without selection or focus";
  // Painted again and again, the cells come from the texts kept painted,
  // in the colours of an enabled and of a disabled grid.
  for (bool enabled : {true, false}) {
    view.setEnabled(enabled);
    const QImage styles = grabWith(&style);
    for (int round = 0; round < 3; ++round)
      EXPECT_TRUE(grabWith(&ours) == styles) << (enabled ? "enabled" : "disabled") << ", painted " << round + 1;
  }
  view.setEnabled(true);

  QStyleOptionViewItem opt;
  opt.initFrom(&view);
  opt.font = view.font();
  opt.fontMetrics = view.fontMetrics();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(ours.sizeHint(opt, model.index(r, c)), style.sizeHint(opt, model.index(r, c))) << texts[r][c];
  // The grid fitter's measure of a plain cell is the width sizeHint gives,
  // in one font after another (a text shown in one is not taken for the
  // other's).
  QFont larger = view.font();
  larger.setPointSize(larger.pointSize() + 4);
  for (const QFont& f : {view.font(), larger, view.font()}) {
    QStyleOptionViewItem o = opt;
    o.font = f;
    o.fontMetrics = QFontMetrics(f);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        const QModelIndex i = model.index(r, c);
        const int expected = style.sizeHint(o, i).width();
        ours.sizeHint(o, i);
        for (int round = 0; round < 2; ++round) {
          const int w = ours.plainCellWidth(o, i);
          if (w >= 0) EXPECT_EQ(w, expected) << texts[r][c] << ", " << f.pointSize() << " pt";
        }
      }
  }
  view.setItemDelegate(nullptr);

  // The cell lines the delegate draws for its view stand where, and in the
  // colour, the view draws its own: with and without headers, scrolled,
  // selected or not, and an editor keeps clear of them.
  struct Case {
    const char* name;
    bool rowHeaders, columnHeaders, scrolled, selected;
  } cases[] = {{"column headers only", false, true, false, true},
               {"both headers", true, true, false, false},
               {"no headers", false, false, false, true},
               {"scrolled across", false, true, true, true}};
  for (const Case& k : cases) {
    QTableView grid(&window);
    grid.setModel(&model);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.horizontalHeader()->resizeSection(3, 60);
    grid.verticalHeader()->setVisible(k.rowHeaders);
    grid.horizontalHeader()->setVisible(k.columnHeaders);
    grid.resize(k.scrolled ? 160 : 300, 100);
    grid.show();
    grid.setFocus();
    if (k.selected) grid.setCurrentIndex(model.index(1, 2));
    if (k.scrolled) grid.horizontalScrollBar()->setValue(30);
    grid.setItemDelegate(&style);
    QApplication::processEvents();
    const QImage viewsOwn = grid.grab().toImage();
    auto editorPlace = [&](QAbstractItemDelegate* d) {
      QLineEdit editor(grid.viewport());
      QStyleOptionViewItem cell;
      cell.initFrom(&grid);
      cell.widget = &grid;
      cell.rect = grid.visualRect(model.index(1, 1));
      d->updateEditorGeometry(&editor, cell, model.index(1, 1));
      return editor.geometry();
    };
    const QRect editorBefore = editorPlace(&style);
    auto* drawing = new dx::CyrItemDelegate(&grid);
    EXPECT_FALSE(grid.showGrid()) << k.name;
    grid.setItemDelegate(drawing);
    QApplication::processEvents();
    EXPECT_TRUE(grid.grab().toImage() == viewsOwn) << k.name;
    EXPECT_EQ(editorPlace(drawing), editorBefore) << k.name;
    grid.setItemDelegate(nullptr);
  }
}

// Texts painted again and again come from their kept copies, which draw
// only the pixels their letters reach: blank texts, texts flush against
// their cell's edge, cells cut by the grid's edge as it scrolls across by a
// few pixels, each painted as the style paints it.
TEST_F(CyrWidgetsTest, KeptTextCopiesPaintAsTheStyleWhereverTheCellStands) {
  QStandardItemModel model(3, 4);
  const char* texts[3][4] = {{" ", "1,028.00", "F-00001", "   "},
                             {"Ko~ani", " ", "31-12-2013", "gj"},
                             {"-91,515.00", "WWWW", "", "/|\\"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      model.setData(model.index(r, c), texts[r][c]);
      const Qt::Alignment a = c == 1 ? Qt::AlignRight : c == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
      model.setData(model.index(r, c), int(a | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
  QTableView view(&window);
  view.setModel(&model);
  view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view.resize(220, 110);
  view.show();
  QApplication::processEvents();
  // Columns just wide enough for their widest text, then scrolled across.
  dx::CyrItemDelegate ours;
  StyleDrawnDelegate style;
  auto grabWith = [&](QAbstractItemDelegate* d) {
    view.setItemDelegate(d);
    QApplication::processEvents();
    return view.grab().toImage();
  };
  view.setItemDelegate(&style);
  view.resizeColumnsToContents();
  for (int scrolled : {0, 3, 7}) {
    view.horizontalScrollBar()->setValue(scrolled);
    const QImage styles = grabWith(&style);
    for (int round = 0; round < 3; ++round)
      EXPECT_TRUE(grabWith(&ours) == styles) << "scrolled " << scrolled << ", painted " << round + 1;
  }
  view.setItemDelegate(nullptr);
}

// A grid header that keeps its painted sections paints as the view's own
// header: painted the first time, copied when painted again, a selected
// row's highlighted sections, scrolled across, disabled, with a caption
// changed, and narrower than its caption; its sections measured as the view's own header measures them,
// again after the rows are read anew and after its font changes.
TEST_F(CyrWidgetsTest, KeptHeaderSectionsPaintAsTheViewsOwnHeader) {
  QStandardItemModel model(3, 5);
  const char* captions[] = {"konto", "partner", "dol`i", "pobaruva", "saldo"};
  for (int c = 0; c < 5; ++c) {
    model.setHeaderData(c, Qt::Horizontal, dx::cyr::toDisplay(captions[c]));
    for (int r = 0; r < 3; ++r) model.setData(model.index(r, c), QString::number(r * 10 + c));
  }
  auto build = [&](QTableView& grid, bool kept) {
    if (kept) dx::useGridHeader(&grid);
    grid.setModel(&model);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.resize(260, 110);
    grid.show();
  };
  QTableView own(&window), kept(&window);
  build(own, false);
  build(kept, true);
  ASSERT_NE(qobject_cast<dx::GridHeader*>(kept.horizontalHeader()), nullptr);
  EXPECT_TRUE(kept.horizontalHeader()->sectionsClickable());
  EXPECT_TRUE(kept.horizontalHeader()->highlightSections());
  QApplication::processEvents();
  // Painted into an image of the screen's kind, as the window is.
  auto image = [](QTableView& grid) {
    QImage i(grid.size(), QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::white);
    grid.render(&i);
    return i;
  };
  struct Step {
    const char* name;
    std::function<void(QTableView&)> change;
  } steps[] = {{"plain", [](QTableView&) {}},
               {"a row selected", [&](QTableView& g) { g.setCurrentIndex(model.index(1, 2)); }},
               {"scrolled across", [](QTableView& g) { g.horizontalScrollBar()->setValue(40); }},
               {"disabled", [](QTableView& g) { g.setEnabled(false); }},
               {"caption changed", [&](QTableView& g) {
                  g.setEnabled(true);
                  model.setHeaderData(1, Qt::Horizontal, dx::cyr::toDisplay("del.partner"));
                }},
               {"rows read anew", [&](QTableView&) {}},
               {"font changed", [](QTableView& g) {
                  QFont f = g.horizontalHeader()->font();
                  f.setPointSize(f.pointSize() + 3);
                  g.horizontalHeader()->setFont(f);
                }},
               // The caption reaches over the sections beside it.
               {"a section narrower than its caption", [](QTableView& g) { g.setColumnWidth(3, 16); }}};
  for (const Step& s : steps) {
    if (std::string(s.name) == "rows read anew") {
      model.setRowCount(0);
      model.setRowCount(3);
    }
    s.change(own);
    s.change(kept);
    QApplication::processEvents();
    EXPECT_EQ(kept.horizontalHeader()->sizeHint(), own.horizontalHeader()->sizeHint()) << s.name;
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(kept.horizontalHeader()->sectionSizeHint(c), own.horizontalHeader()->sectionSizeHint(c)) << s.name;
    const QImage want = image(own);
    for (int round = 0; round < 2; ++round) EXPECT_TRUE(image(kept) == want) << s.name << ", painted " << round + 1;
    EXPECT_TRUE(kept.grab().toImage() == own.grab().toImage()) << s.name;
  }
}

}  // namespace cyr_test
