// The windows of the client's workbooks through their dispatch entries: the
// take-over window's frame (no workbook chosen, the state it shows), the
// distribution windows' file check, and the scan viewer beside a stand-in
// of the client's invoice book: its pages by click, back to the book's
// amount box on a double click, a stem that would leave its folder refused;
// its size on a laptop's screen of any density.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "cashbook_fixture.h"
#include "common/ui/windows.h"
#include "common/ui/placement.h"
#include "look.h"
#include "screen.h"
#include "transfer/core/scan_pages.h"
#include "transfer/ui/frmprevzqelvan.h"
#include "transfer/ui/frmprevzqelvanraspored.h"
#include "transfer/ui/frmslika.h"
#include "transfer/ui/transfer_windows.h"

namespace cashbook_test {

using namespace dx;
using namespace dx::transfer;

class CashbookWindowsTest : public CashbookTest {
 protected:
  void SetUp() override {
    CashbookTest::SetUp();
    registerTransferWindows();
  }
  void TearDown() override {
    closeAllWindows();
    QApplication::processEvents();
    CashbookTest::TearDown();
  }
};

TEST_F(CashbookWindowsTest, RegisteredUnderTheirDispatchNames) {
  for (const char* name : {"frmPrevzQelvan", "frmPrevzQelvanRaspored", "frmPrevzQelvanRasporedVlezni", "frmSlika"})
    EXPECT_TRUE(windowBuilt(name)) << name;
  auto* w = showWindow<FrmPrevzQelvan>(kImportWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Prevzemanje Podatoci od Qelvan");
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdKontiraj")->isEnabled());
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdPecati")->isEnabled());
  EXPECT_FALSE(w->findChild<QWidget*>("txtDatPoc")->isVisibleTo(w));
  w->prevzemi();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete EXCEL dokument od koja ke prevzemate !!!"});
  dxtest::shoot(w, "frmprevzqelvan");

  auto* r = showWindow<FrmPrevzQelvanRaspored>("frmPrevzQelvanRasporedVlezni");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->windowTitle(), "Rasporedi Vlezni Fakturi po Presmetki");
  msgs.clear();
  r->rasporedi();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete go Excelot 'Rashodi po Presmetka'"});
}

TEST_F(CashbookWindowsTest, ScanPagesClickOnAndBackToTheBook) {
  // The client's invoice book, as a stand-in with its two boxes.
  registerWindow(kBookWindow, [] {
    auto* book = new QWidget;
    book->setObjectName(kBookWindow);
    auto* stem = new QLineEdit("F_77_2013           ", book);
    stem->setObjectName("txtFakturaTire");
    auto* amount = new QLineEdit("0", book);
    amount->setObjectName("txtIznosVk");
    amount->move(0, 30);
    return book;
  });
  QWidget* book = showWindow(kBookWindow);
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(QDir().mkpath(scanFolder()));
  QImage page(40, 60, QImage::Format_RGB32);
  for (int p : {1, 2, 4}) {
    page.fill(QColor(10 * p, 100, 200));
    ASSERT_TRUE(page.save(scanPagePath("F_77_2013", p), "JPG"));
  }
  auto* v = showWindow<FrmSlika>(kScanWindow);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->stem(), "F_77_2013");
  EXPECT_EQ(v->windowTitle(),
            "Prikazana e Fakturata broj: F_77_2013_1.jpg       So 1 KLIK prikazi ja narednata strana, so DUPLI KLIK "
            "vrati se vo Knigata na Vlezni Fakturi.");
  auto* picture = v->findChild<QLabel*>("Picture1");
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->pixmap().isNull());
  QTest::mouseClick(picture, Qt::LeftButton);
  EXPECT_EQ(v->page(), 2);
  EXPECT_TRUE(v->windowTitle().contains("F_77_2013_2.jpg       So 1 KLIK"));
  QTest::mouseClick(picture, Qt::LeftButton);  // page 3 is missing: page 4 is never reached
  EXPECT_EQ(v->page(), 2);
  dxtest::shoot(v, "frmslika");
  QTest::mouseDClick(picture, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(findWindow(kScanWindow), nullptr);
  EXPECT_EQ(book->focusWidget(), book->findChild<QWidget*>("txtIznosVk"));

  // A stem that would leave the folder is refused.
  book->findChild<QLineEdit*>("txtFakturaTire")->setText("../../K/2013/x");
  v = showWindow<FrmSlika>(kScanWindow);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(msgs.lastText().startsWith(QString::fromLatin1(kMsgBadScanStem))) << msgs.lastText().toStdString();
  EXPECT_FALSE(scanStemAllowed("a/b"));
  EXPECT_TRUE(scanStemAllowed(" IF_0456_13  "));
}

// The viewer takes most of a laptop's screen, frame included, counted in
// the pixels of the screen it stands on.
TEST_F(CashbookWindowsTest, ScanViewerTakesMostOfALaptopScreen) {
  auto* v = showWindow<FrmSlika>(kScanWindow);
  ASSERT_NE(v, nullptr);
  QApplication::processEvents();
  const QSize most = smallestScreen(v);
  EXPECT_LE(v->frameGeometry().width(), most.width());
  EXPECT_LE(v->frameGeometry().height(), most.height());
  EXPECT_GT(2 * v->width(), most.width()) << v->width() << " of " << most.width();
  EXPECT_GT(2 * v->height(), most.height()) << v->height() << " of " << most.height();
}

// So also on a screen of three times a laptop's dots that Qt does not scale.
TEST(CashbookWindowsOnADenseScreen, TheScanViewerAsOnALaptop) {
  if (dxtest::testScreenDpi() != 96) GTEST_SKIP() << "this program runs on the dense screen already";
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(QSize(4098, 2304), "CashbookWindowsTest.ScanViewerTakesMostOfALaptopScreen", &output,
                                  288, false))
      << output.toStdString();
}

}  // namespace cashbook_test
