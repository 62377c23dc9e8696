// What is checked of a chosen branch file before anything is asked or
// written: a file chosen, the same first three letters as the company's
// file, the delete level, not the company itself, a company database whose
// stock lines and locks can be read; and the files the window lists.
#include <QFile>
#include <gtest/gtest.h>

#include "branch_fixture.h"
#include "transfer/core/branch_transfer.h"

using namespace dx;
using namespace dx::transfer;

class BranchCheckTest : public dxtest::BranchFixture {
 protected:
  ResultOf<BranchCheck> check(const QString& path) { return checkBranch(companyPath, firma().DozvoliKorisnik, path); }
};

TEST(BranchFiles, PatternByProfileAndFirstLetters) {
  EXPECT_EQ(branchFilePattern("ProfilHupo"), "HUPO*.db");
  EXPECT_EQ(branchFilePattern("profilvyxtarn"), "VYX*.db");
  EXPECT_EQ(branchFilePattern("ProfilJwq"), "JWQ*.db");
  EXPECT_EQ(branchFilePattern("ProfilJovtRek"), "JOVT*.db");
  EXPECT_EQ(branchFilePattern("ProfilQelvan"), "QELV*.db");
  EXPECT_EQ(branchFilePattern("ProfilOsnoven"), "*.db");
  // The names of the files, whatever folders they lie in.
  EXPECT_TRUE(sameFirstLetters("/r/J/Prenos/alf_west.db", "/r/K/2024/ALFA.db"));
  EXPECT_TRUE(sameFirstLetters("/r/J/Prenos/zapad/ALFA2.db", "/r/K/2024/alfa.db"));
  EXPECT_FALSE(sameFirstLetters("/r/J/Prenos/BETA1.db", "/r/K/2024/ALFA.db"));
  EXPECT_FALSE(sameFirstLetters("/r/J/Prenos/alfa/BETA1.db", "/r/K/2024/ALFA.db"));
  EXPECT_EQ(wrongBranchTitle("/K/2024/ALFA.db", "/J/Prenos/BETA1.db"), "/K/2024/ALFA.db  <->  /J/Prenos/BETA1.db");
  EXPECT_EQ(branchName("/J/Prenos/HUPO_zapad.db"), "HUPO_zapad");
}

TEST_F(BranchCheckTest, TheWindowListsTheFilesOfThePattern) {
  for (const char* f : {"HUPO_zapad.db", "hupo_istok.db", "VYX1.db", "HUPO_kopija.txt"}) {
    QDir().mkpath(exchangeFolder());
    QFile file(exchangeFolder() + "/" + f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(matchingFiles(exchangeFolder(), branchFilePattern("ProfilHupo")),
            (QStringList{"hupo_istok.db", "HUPO_zapad.db"}));
  EXPECT_EQ(matchingFiles(exchangeFolder(), "*.db"), (QStringList{"hupo_istok.db", "HUPO_zapad.db", "VYX1.db"}));
}

TEST_F(BranchCheckTest, EachRefusalBeforeAnythingIsRead) {
  EXPECT_TRUE(check("").refusedBecause(BranchRefusal::NoBranch));
  EXPECT_EQ(check(" ").message(), kMsgChooseBranch);

  ResultOf<BranchCheck> wrong = check(makeBranch("BETA1.db"));
  ASSERT_TRUE(wrong.refusedBecause(BranchRefusal::WrongBranch));
  EXPECT_EQ(wrong.message(), kMsgWrongBranch);
  EXPECT_TRUE(wrong.title().contains("  <->  "));

  // A file of the right name that is no database, and a database of
  // another program.
  QFile text(exchangeFolder() + "/HUPO_tekst.db");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("ne e baza");
  text.close();
  EXPECT_TRUE(check(text.fileName()).refusedBecause(BranchRefusal::NotCompany));
  const QString other = makeBranch("HUPO_drugo.db");
  sql(writeBranch(other), "DROP TABLE dDobkup");
  EXPECT_TRUE(check(other).refusedBecause(BranchRefusal::NotCompany));
  const QString noLocks = makeBranch("HUPO_bez.db");
  sql(writeBranch(noLocks), "DROP TABLE dZabrana");
  EXPECT_TRUE(check(noLocks).refusedBecause(StockRefusal::BranchUnreadable));

  const QString good = makeBranch();
  sql(writeBranch(good), "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2024, 5)");
  ResultOf<BranchCheck> ok = check(good);
  ASSERT_TRUE(ok.isOk()) << ok.message().toStdString();
  EXPECT_EQ(ok.value.name, "HUPO_zapad");
  EXPECT_EQ(ok.value.stock.locks, (std::vector<access::Period>{{2024, 5}}));

  setLevel(3);
  EXPECT_TRUE(check(good).refusedBecause(BranchRefusal::NoRight));
  setLevel(4);
  if (!dxtest::onServer()) EXPECT_TRUE(check(companyPath).refusedBecause(BranchRefusal::OwnCompany));
}
