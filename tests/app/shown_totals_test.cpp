// The totals and amount boxes of the document windows, their reviews and
// the pay and asset windows read in the one number format from the moment
// the window opens: "0.00" for an amount, never "0,00" or a bare "0" that
// turns into "1,234.00" (or "1,234.0000") once a line is shown.  A review's
// totals keep the format after a listing that finds nothing.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>
#include <gtest/gtest.h>

#include "all_windows_fixture.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/session.h"

using namespace dx;

namespace shown_totals_test {

class ShownTotalsTest : public dxtest::AllWindowsTest {};

struct Shown {
  const char* control;
  const char* text;
};

struct WindowTotals {
  const char* window;
  std::vector<Shown> shown;
  const char* list = nullptr;  // the button that lists, for a review
  const char* loaded = nullptr;  // the total once the stored note of one line is opened
  std::vector<Shown> header = {};  // the boxes typed, with Enter, before its number
};

// One line of 2 at 617.25 under the number "T-1" in every store and kind the
// document windows read: whichever rows a window sums, its note is worth
// 1,234.50.
void storeOneLineNotes(const QSqlDatabase& c) {
  const QVariant price = QVariant::fromValue(617'2500LL);  // money in ten-thousandths
  for (int store : {1, 2, 3, 20, 21, 22}) {
    dx::exec(c, "INSERT INTO dDelObj (delKluc, delIme) SELECT ?, 'Objekt' WHERE NOT EXISTS "
                "(SELECT 1 FROM dDelObj WHERE delKluc = ?)",
             {store, store});
    for (int kind : {4, 6, 8, 44, 45, 46, 47, 48}) {
      if (store == 1)
        dx::exec(c, "INSERT INTO dDokum (dokKluc, dokOpis) SELECT ?, 'Dokument' WHERE NOT EXISTS "
                    "(SELECT 1 FROM dDokum WHERE dokKluc = ?)",
                 {kind, kind});
      dx::exec(c,
               "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
               "matArtikal, matEdm, matKolicina, matGrupa, matFaktCena, matZavTros, matProdazna, matDanok, matTarifa, "
               "matProcent) VALUES (?, ?, 'T-1', 1, '2013-03-10', '2013-03-10', 99998, '123456789012345', 'kom', 2, "
               "999, ?, 0, ?, 0, 1, 0)",
               {store, kind, price, price});
    }
  }
}

// Types `text` into the box `name` and leaves it with Enter.
void typeInto(QWidget* w, const char* name, const QString& text) {
  auto* b = w->findChild<QLineEdit*>(name);
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isEnabled()) << name;
  b->setFocus();
  QApplication::processEvents();
  b->setText(text);
  QTest::keyClick(b, Qt::Key_Return);
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

QString textOf(QWidget* w, const char* name) {
  if (auto* b = w->findChild<QLineEdit*>(name)) return b->text();
  // A label given its text through the display layer holds it as given.
  if (auto* l = w->findChild<QLabel*>(name)) return cyr::caption(l).isEmpty() ? l->text() : cyr::caption(l);
  ADD_FAILURE() << "no control " << name;
  return {};
}

// A number grouped by "," with as many decimals after "." as `zero` has.
QRegularExpression shapeOf(const QString& zero) {
  const qsizetype dot = zero.indexOf('.');
  const QString decimals = dot < 0 ? QString() : QString("\\.\\d{%1}").arg(zero.size() - dot - 1);
  return QRegularExpression(QString("^-?\\d{1,3}(,\\d{3})*%1$").arg(decimals));
}

TEST_F(ShownTotalsTest, TotalsAndAmountBoxesShowTheirFormatFromOpening) {
  const char* amount = "0.00";
  const char* price = "0.0000";
  const std::vector<WindowTotals> cases = {
      {"frmUgoProdazba", {{"txtVkupno", amount}}, nullptr, "1,234.50", {{"txtSifMag", "20"}, {"txtVidDok", "47"}}},
      {"frmUgoPrenosnica", {{"txtVkupno", amount}, {"txtIznos", price}}, nullptr, "1,234.50"},
      {"frmUgoPoluProizvod", {{"txtVkupno", amount}, {"txtIznos", amount}}, nullptr, "1,234.50", {{"txtMagacin", "20"}}},
      {"frmProizvodstvo", {{"txtVkupno", amount}, {"txtIznos", amount}}, nullptr, "1,234.50"},
      {"frmTrebuvanje", {{"txtVkupno", amount}, {"txtIznos", price}}, nullptr, "1,234.50"},
      {"frmNormativi", {{"txtVkupno", "0.00000000"}}},
      {"frmZadrska", {{"txtIznos", amount}, {"txtVkIznos", amount}}},
      {"frmOsnFinan", {{"txtSegasna", amount}, {"txtVkOsnovica", amount}, {"txtVkOtpis", amount}}},
      {"frmProdPriMag",
       {{"lblNabavna", amount}, {"lblRazlika", amount}, {"lblBezDDV", amount}, {"lblDDV", amount},
        {"lblProdazna", amount}},
       "cmdPrikazi"},
      {"frmUgoPriemPregl",
       {{"lblFakt", amount}, {"lblZavTros", amount}, {"lblBezDDV", amount}, {"lblDDV", amount},
        {"lblNabavna", amount}},
       "cmdPrikazi"},
      {"frmUslugiPregl", {{"lblDDV", amount}, {"lblProdazna", amount}}, "cmdPrikazi"},
      {"frmProizPregl", {{"lblNabavna", amount}}, "cmdPrikazi"},
      {"frmTrebPregl", {{"lblNabavna", amount}}, "cmdPrikazi"},
      {"frmUgoPrenosPregl", {{"lblNabavna", amount}}, "cmdPrikazi"},
      {"frmProizvSecenjePregl", {{"lblNabavna", amount}}, "cmdPrikazi"},
      {"frmPlataList",
       {{"lblVkCasovi", "0"},  // hours, a whole number
        {"lblVkNeto", amount},
        {"lblNeto", amount},
        {"lblOslobod", amount},
        {"lblPers15", amount},
        {"lblVkPridonesi", amount},
        {"lblBruto", amount},
        {"lblHrana", amount},
        {"lblPrevoz", amount},
        {"lblVkNadomestoci", amount},
        {"lblVkZadrski", amount},
        {"lblZaIsplata", amount}},
       "cmdPrikazi"},
      {"frmPDisplataPregled",
       {{"lblBruto", amount}, {"lblOdbitoci", amount}, {"lblOslobod", amount}, {"lblPersDan", amount},
        {"lblNeto", amount}},
       "cmdPrikazi"},
      {"frmCekovi", {{"txtVkIznos", amount}}},
      {"frmKPIpregled", {{"lblDenari", amount}}},
      {"frmBlagDnevnik", {{"lblPocet", amount}, {"lblVlez", amount}, {"lblIzlez", amount}, {"lblSaldo", amount}}},
      {"frmOsnAmort", {{"lblOsnovica", amount}, {"lblOtpis", amount}, {"lblSegasna", amount}}},
      {"frmOsnPregled", {{"lblOsnovica", amount}, {"lblOtpis", amount}, {"lblSegasna", amount}}},
  };
  storeOneLineNotes(bazaFirma());
  for (const WindowTotals& c : cases) {
    SCOPED_TRACE(c.window);
    QWidget* w = open(c.window);
    ASSERT_NE(w, nullptr);
    for (const Shown& s : c.shown) EXPECT_EQ(textOf(w, s.control), QString(s.text)) << s.control << " at opening";
    if (c.list) {
      auto* show = w->findChild<QPushButton*>(c.list);
      ASSERT_NE(show, nullptr);
      if (show->isEnabled()) {
        show->click();
        settle();
      }
      // Whatever the listing found, each total keeps the shape of its zero.
      for (const Shown& s : c.shown) {
        const QString t = textOf(w, s.control);
        EXPECT_TRUE(shapeOf(s.text).match(t).hasMatch()) << s.control << ": " << t.toStdString();
      }
    }
    if (c.loaded) {
      for (const Shown& h : c.header) typeInto(w, h.control, h.text);
      typeInto(w, "txtBrojDok", "T-1");
      EXPECT_EQ(textOf(w, "txtVkupno"), QString(c.loaded)) << "the note opened";
    }
    closeAll();
  }
}

}  // namespace shown_totals_test
