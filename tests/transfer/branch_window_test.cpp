// The branch transfer window and the article take-over window as a user
// meets them: the files of the profile, a folder clicked, the name check,
// the two questions under the branch's name, the messages of the run, the
// progress label; the take-over once per opening.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "branch_fixture.h"
#include "common/core/db/db_place.h"
#include "common/ui/windows.h"
#include "look.h"
#include "transfer/core/article_takeover.h"
#include "transfer/core/branch_transfer.h"
#include "transfer/ui/transfer_windows.h"

using namespace dx;
using namespace dx::transfer;

class BranchWindowTest : public dxtest::BranchFixture {
 protected:
  void SetUp() override {
    BranchFixture::SetUp();
    registerTransferWindows();
  }
  void TearDown() override {
    closeAllWindows();
    BranchFixture::TearDown();
  }
  static QStringList items(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  static void pick(QListWidget* l, const QString& text) {
    const QList<QListWidgetItem*> found = l->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    l->setCurrentItem(found.first());
    emit l->itemClicked(found.first());
  }
};

TEST_F(BranchWindowTest, TheProfilesFilesTheNameCheckAndARunWithBothQuestions) {
  firma().ProfilFirma = "ProfilHupo";
  const QString branch = makeBranch("HUPO_zapad.db");
  makeBranch("VYX1.db");
  QDir().mkpath(exchangeFolder() + "/stari");
  QFile(exchangeFolder() + "/stari/VYX_star.db").open(QIODevice::WriteOnly);
  QSqlDatabase b = writeBranch(branch);
  sql(b, "INSERT INTO dDanok (danKluc, danOpis) VALUES (5, 'Od podruznica')");
  line(b, 1, 41, "00012/24", 1, "2024-01-10");
  line(b, 2, 41, "00099/24", 1, "2024-02-10");

  QWidget* w = showWindow(kBranchWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), kBranchCaption);
  auto* dir = w->findChild<QListWidget*>("Dir1");
  auto* files = w->findChild<QListWidget*>("filDatoteki");
  auto* txt = w->findChild<QLineEdit*>("txtFirma");
  auto* run = w->findChild<QPushButton*>("cmdPrevzemi");
  auto* progress = w->findChild<QLabel*>("lblDoKade");
  ASSERT_TRUE(dir && files && txt && run && progress);
  EXPECT_EQ(items(files), QStringList{"HUPO_zapad.db"});
  EXPECT_EQ(items(dir).size(), 2);
  dxtest::shoot(w, "frmPrevzArtVyx");

  // Nothing chosen; then another company's file of a clicked folder.
  run->click();
  EXPECT_EQ(msgs.lastText(), kMsgChooseBranch);
  pick(dir, "stari");
  EXPECT_EQ(items(files), QStringList{"VYX_star.db"});
  pick(dir, QDir::toNativeSeparators(exchangeFolder()));
  EXPECT_EQ(items(files), (QStringList{"HUPO_zapad.db", "VYX1.db"}));
  pick(files, "VYX1.db");
  msgs.clear();
  run->click();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgWrongBranch);
  EXPECT_EQ(msgs.shown[0].title, wrongBranchTitle(companyPath, exchangeFolder() + "/VYX1.db"));

  pick(files, "HUPO_zapad.db");
  EXPECT_EQ(QDir::fromNativeSeparators(txt->text()), exchangeFolder() + "/HUPO_zapad.db");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes, MsgAnswer::No};
  run->click();
  ASSERT_GE(msgs.shown.size(), 3u);
  EXPECT_EQ(msgs.shown[0].text, kMsgAskDeleteStock);
  EXPECT_EQ(msgs.shown[0].title, "Zabranetite meseci vo bazata od HUPO_zapad NEMA DA SE BRISAT !!!");
  EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(msgs.shown[1].text, kMsgAskDeleteJournals);
  EXPECT_EQ(msgs.shown[2].text, "Grupite od koi prevzemate se prazni !!!");
  EXPECT_EQ(msgs.lastText(), kMsgTransferDone);
  EXPECT_EQ(progress->text(), "2-41-00099/24");
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dMater"), QStringList{"2"});
  EXPECT_EQ(companyRows("SELECT danOpis FROM dDanok"), QStringList{"Od podruznica"});
  // A second press works on its own connections and doubles nothing.
  msgs.clear();
  run->click();
  EXPECT_EQ(msgs.lastText(), kMsgTransferDone);
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dMater"), QStringList{"2"});
}

TEST_F(BranchWindowTest, ArticlesOnceAnOpeningAndNothingChangedOfThoseThere) {
  company("INSERT INTO dArtikal (artKluc, artOpis, artProdCena1) VALUES ('A1', 'Nas', 1000)");
  const QString companion = companionPath(companyPath);
  QString error;
  ASSERT_TRUE(schema::createDatabase(schema::DbKind::Company, companion, &error)) << error.toStdString();
  {
    const DbOpenResult o = openDatabase("magacin", companion);
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    sql(QSqlDatabase::database("magacin"),
        "INSERT INTO dArtikal (artKluc, artOpis, artEdm, artProdCena1) VALUES ('A1', 'Nivni', 'lit', 5), "
        "('B2', 'Nov', 'paket', 70)");
    closeDatabase("magacin");
  }
  QWidget* w = showWindow(kArticleWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), kArticleCaption);
  dxtest::shoot(w, "frmPrevzArtikli");
  auto* run = w->findChild<QPushButton*>("cmdPrevzemi");
  run->click();
  EXPECT_EQ(msgs.lastText(), QString("Prevzemanjeto zavrsi\n") + QString(kNoteArticlesPresent).arg(1));
  EXPECT_FALSE(run->isEnabled());
  EXPECT_EQ(companyRows("SELECT artKluc, artOpis, artEdm, artProdCena1 FROM dArtikal ORDER BY artKluc"),
            (QStringList{"A1|Nas||1000", "B2|Nov|paket|70"}));
  closeWindow(w);

  // Opened again: a second take-over adds nothing.
  QWidget* again = showWindow(kArticleWindow);
  msgs.clear();
  again->findChild<QPushButton*>("cmdPrevzemi")->click();
  // Nothing taken, and why.
  EXPECT_EQ(msgs.texts(), QStringList{QString("Nitu eden artikl ne e prevzemen.\n") + QString(kNoteArticlesPresent).arg(2)});
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dArtikal"), QStringList{"2"});
}

TEST_F(BranchWindowTest, ArticlesRefusedWithoutTheCompanionOrTheRightAndAnEmptyOneSaysSo) {
  ResultOf<ArticleOutcome> none = takeOverArticles(bazaFirma(), firma().DozvoliKorisnik, companyPath);
  EXPECT_TRUE(none.refusedBecause(ArticleRefusal::NoCompanion));
  QString error;
  ASSERT_TRUE(schema::createDatabase(schema::DbKind::Company, companionPath(companyPath), &error)) << error.toStdString();
  setLevel(1);
  EXPECT_TRUE(takeOverArticles(bazaFirma(), firma().DozvoliKorisnik, companyPath).refusedBecause(ArticleRefusal::NoRight));
  setLevel(2);
  QWidget* w = showWindow(kArticleWindow);
  msgs.clear();
  w->findChild<QPushButton*>("cmdPrevzemi")->click();
  EXPECT_EQ(msgs.texts(),
            (QStringList{kMsgArticlesEmpty, QString("Nitu eden artikl ne e prevzemen.\n") + kMsgArticlesEmpty}));
}
