// The writes beside the frame's write, as the tests note them: a statement
// that writes, run on the session's connection while nothing framed runs,
// is noted with its text; one run in a framed write and a read are not,
// another station's write is noted as its connection's, and nothing is
// noted when nobody notes.
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/db/flight.h"
#include "common/core/db/write_note.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "testenv.h"

namespace write_note_test {

class WriteNoteTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "note"));
  }
  static QStringList noted(const dx::writenote::Noting& n, const QSqlDatabase& db) {
    QStringList out;
    for (const dx::writenote::Written& w : n.outside(db)) out << w.sql;
    return out;
  }
};

TEST_F(WriteNoteTest, AWriteBesideAFramedWriteIsNotedWithItsStatement) {
  const QSqlDatabase db = dx::bazaFirma();
  dx::exec(db, "INSERT INTO dBanka (banKluc, banIme) VALUES (1, 'PRVA')");  // nobody notes
  const QSqlDatabase other = anotherStation();
  const dx::writenote::Noting noting;
  EXPECT_TRUE(noted(noting, db).isEmpty());
  dx::scalar(db, "SELECT COUNT(*) FROM dBanka");
  {
    const dx::writenote::Framed framed;
    dx::exec(db, "UPDATE dBanka SET banIme = 'VTORA' WHERE banKluc = 1");
    ASSERT_TRUE(dx::inTransaction(db, dx::TxMode::Immediate, [&] {
      QSqlQuery q(db);
      return dx::run(q, "DELETE FROM dBanka WHERE banKluc = ?", {7});
    }));
  }
  dx::exec(other, "UPDATE dBanka SET banIme = 'DRUGA' WHERE banKluc = 1");
  EXPECT_TRUE(noted(noting, db).isEmpty());
  // Beside the frame, through each of the helpers.
  dx::exec(db, "UPDATE dBanka SET banIme = ?  WHERE banKluc = 1", {"TRETA"});
  QSqlQuery q(db);
  ASSERT_TRUE(dx::run(q, "  insert INTO dBanka (banKluc, banIme) VALUES (?, ?)", {2, "X"}));
  ASSERT_TRUE(dx::runWrite(db, "DELETE FROM dBanka WHERE banKluc = ?", {2}));
  dx::Flight f(db);
  f.add("UPDATE dBanka SET banIme = ? WHERE banKluc = ?", {"CETVRTA", 1});
  ASSERT_TRUE(f.run());
  EXPECT_EQ(noted(noting, db), (QStringList{"UPDATE dBanka SET banIme = ? WHERE banKluc = 1",
                                            "insert INTO dBanka (banKluc, banIme) VALUES (?, ?)",
                                            "DELETE FROM dBanka WHERE banKluc = ?",
                                            "UPDATE dBanka SET banIme = ? WHERE banKluc = ?"}));
  // Another station's write is its connection's, not the session's.
  EXPECT_EQ(noted(noting, other), QStringList{"UPDATE dBanka SET banIme = 'DRUGA' WHERE banKluc = 1"});
}

TEST(WriteNoteWords, WhatWrites) {
  struct Case {
    const char* sql;
    bool writes;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"INSERT INTO t VALUES (1)", true},
           {"  update t SET n = 1", true},
           {"-- a note\nDELETE FROM t", true},
           {"/* x */ REPLACE INTO t VALUES (1)", true},
           {"WITH x AS (SELECT 1) UPDATE t SET n = 2", true},
           {"SELECT * FROM t", false},
           {"WITH x AS (SELECT 1) SELECT * FROM x", false},
           {"SELECT updated FROM t", false},
           {"BEGIN IMMEDIATE", false},
           {"SAVEPOINT dx_sp_2", false},
       })
    EXPECT_EQ(dx::writenote::writes(c.sql), c.writes) << c.sql;
}

}  // namespace write_note_test
